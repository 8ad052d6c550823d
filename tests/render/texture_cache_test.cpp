// The picture cache keeps pictures nothing uses only up to its budget, drops
// the least recently used first and never one a node still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {

constexpr size_t kPicture = 64 * 64 * 4;  // bytes of each fixture picture

struct CacheBudget : ::testing::Test {
    TestWorld w;
    TextureCache& cache = TextureCache::shared();
    CacheBudget() {
        for (const char* f : {"a.png", "b.png", "c.png", "d.png"}) w.addPicture(f, 64, 64);
    }
    ~CacheBudget() override { cache.setIdleBudget(TextureCache::kDefaultIdleBudget); }
};

}  // namespace

TEST_F(CacheBudget, ReleasesTheLeastRecentlyUsedIdlePicturesPastItsBudget) {
    struct Case {
        const char* name;
        size_t budgetPictures;
        std::vector<std::string> asks;  // in this order; nothing holds them after
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"all fit", 4, {"a.png", "b.png", "c.png", "d.png"}, {"a.png", "b.png", "c.png", "d.png"}},
        {"oldest goes", 2, {"a.png", "b.png", "c.png"}, {"b.png", "c.png"}},
        {"asked again is young again", 2, {"a.png", "b.png", "a.png", "c.png"}, {"a.png", "c.png"}},
        {"the picture asked for stays even over budget", 0, {"a.png", "b.png"}, {"b.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache.clear();
        cache.setIdleBudget(c.budgetPictures * kPicture);
        for (const auto& f : c.asks) ASSERT_TRUE(cache.get(f));
        for (const char* f : {"a.png", "b.png", "c.png", "d.png"}) {
            bool kept = std::find(c.kept.begin(), c.kept.end(), f) != c.kept.end();
            EXPECT_EQ(cache.holds(f), kept) << f;
        }
        EXPECT_LE(cache.idleBytes(), std::max(c.budgetPictures, size_t(1)) * kPicture);
    }
}

TEST_F(CacheBudget, APictureOnScreenIsNeverReleasedAndComesBackAfterRelease) {
    cache.setIdleBudget(0);
    Ptr<Sprite> shown = Sprite::create("a.png");
    ASSERT_TRUE(shown);
    Texture* onScreen = shown->texture();
    for (const char* f : {"b.png", "c.png", "d.png"}) ASSERT_TRUE(cache.get(f));
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_EQ(cache.get("a.png").get(), onScreen);  // the same picture, not a second copy
    EXPECT_FALSE(cache.holds("b.png"));

    // Once released, a picture asked for again is read and decoded again.
    shown = nullptr;
    cache.trim();
    EXPECT_FALSE(cache.holds("a.png"));
    Ptr<Texture> again = cache.get("a.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 64);
    EXPECT_EQ(again->pixels().size(), kPicture);
}

// A share empties the cache while the phase still shows its pictures: asked for
// again, a picture on screen must be the same one, not a second decoded copy.
TEST_F(CacheBudget, EmptyingTheCacheKeepsThePicturesInUseKnownByName) {
    Ptr<Sprite> shown = Sprite::create("a.png");
    ASSERT_TRUE(shown && cache.get("b.png"));
    cache.clear();
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_FALSE(cache.holds("b.png"));
    EXPECT_EQ(cache.get("a.png").get(), shown->texture());
}

// Decodes wait for room in the bytes they may hold at once; a picture bigger
// than all that room still decodes (alone), and so do the others behind it.
TEST_F(CacheBudget, PicturesBiggerThanTheDecodesInFlightMayHoldStillDecode) {
    for (const char* f : {"big1.png", "big2.png", "big3.png"}) w.addPicture(f, 2000, 1700);  // 13.6 MB each
    std::vector<Ptr<Texture>> held;
    for (const char* f : {"big1.png", "a.png", "big2.png", "big3.png", "b.png"}) held.push_back(cache.get(f));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (auto& t : held) {
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->pixelsReadyBy(until)) << t->name();
        EXPECT_EQ(t->pixels().size(), size_t(t->width()) * t->height() * 4) << t->name();
    }
}
