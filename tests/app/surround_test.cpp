// The room in a window's margins: each screen comes with its own, drawn first
// and only where there are margins, and a round fade shows the room of the
// scene on show, the old one's until the veil closes and the new one's after.
#include <gtest/gtest.h>

#include <functional>

#include "app/scenes.h"
#include "app/transition_round_fade.h"
#include "screens/language_selection.h"
#include "screens/share_gate.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
// The picture the frame's first batch drew, or nothing.
Texture* firstDrawn(GameWorld& w) {
    w.frame(0);
    const auto& b = w.renderer().batches();
    return b.empty() ? nullptr : b.front().page;
}
void designShapedWindow() {
    Director::get().setWindow(768, 1024);
    Director::get().setViewport(Rect(0, 0, 768, 1024));
}
Texture* roomOf(Scene* s) {
    auto* sprite = dynamic_cast<Sprite*>(s->surround());
    return sprite && sprite->texture() ? sprite->texture()->page() : nullptr;
}
}  // namespace

TEST(Surround, EveryScreenHasItsOwnRoom) {
    GameWorld w;
    for (int i = 0; i < app::kScreenCount; ++i) {
        auto screen = app::Screen(i);
        Ptr<Scene> s = app::makeScene(screen);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(roomOf(s.get()), nullptr) << app::surroundPicture(screen);
        // Drawn enlarged from its half-size picture over the whole range of window shapes.
        Rect box = s->surround()->boundingBox();
        EXPECT_FLOAT_EQ(box.size.width, Scene::kSurroundWidth);
        EXPECT_FLOAT_EQ(box.size.height, Scene::kSurroundHeight);
        EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 384);
        EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 512);
    }
}

TEST(Surround, DrawnFirstOnlyWhereThereAreMarginsAndOfTheSceneOnShow) {
    GameWorld w;
    Director& d = Director::get();
    Ptr<Scene> title = app::makeScene(app::Screen::Title);
    w.run(title);
    w.advance(0.5);
    EXPECT_NE(firstDrawn(w), roomOf(title.get()));  // 3:4: no margins, no room
    d.setWindow(1920, 1080);
    d.setViewport(Rect(555, 0, 810, 1080));
    EXPECT_EQ(firstDrawn(w), roomOf(title.get()));

    Ptr<Scene> phases = app::makeScene(app::Screen::PhaseSelection);
    d.replaceScene(TransitionRoundFade::create(1.0f, phases.get()));
    w.advance(0.2);
    EXPECT_EQ(firstDrawn(w), roomOf(title.get()));
    w.advance(0.6);
    EXPECT_EQ(firstDrawn(w), roomOf(phases.get()));
    w.advance(1.0);
    EXPECT_EQ(w.scene(), phases.get());
    EXPECT_EQ(firstDrawn(w), roomOf(phases.get()));
}

// A room is a picture of megabytes: in a window of the design's shape, which
// shows none, it is not loaded until something asks for it.
TEST(Surround, LoadedOnlyOnceAWindowHasMarginsToShowItIn) {
    GameWorld w;
    Director& d = Director::get();
    auto& cache = TextureCache::shared();
    designShapedWindow();
    Ptr<Scene> title = app::makeScene(app::Screen::Title);
    w.run(title);
    w.advance(0.2);
    EXPECT_FALSE(cache.holds("surround_title.png"));
    d.setWindow(1920, 1080);
    d.setViewport(Rect(555, 0, 810, 1080));
    EXPECT_EQ(firstDrawn(w), roomOf(title.get()));
    EXPECT_TRUE(cache.holds("surround_title.png"));
    // Made with margins on screen, a scene's room comes with it.
    Ptr<Scene> phases = app::makeScene(app::Screen::PhaseSelection);
    EXPECT_TRUE(cache.holds("surround_phases.png"));
}

// A popup's veil (the language picker's, the grown-up's gate's) dims the
// margins' room as it dims the design area, and goes with it; in a window of
// the design's shape the room is not made for it.
TEST(Surround, APopupsVeilCoversTheRoomWhileItIsUp) {
    struct Case {
        const char* name;
        std::function<void(Scene*)> open, close;
    };
    Ptr<LanguageSelection> picker;
    const Case cases[] = {
        {"picker",
         [&](Scene* title) {
             picker = LanguageSelection::create();
             title->children().front()->addChild(picker.get(), 100);
         },
         [&](Scene*) { picker->close(); }},
        {"gate", [](Scene*) { ShareGate::open(nullptr); },
         [](Scene* title) {
             for (const Ptr<Node>& c : title->children())
                 if (auto* g = dynamic_cast<ShareGate*>(c.get())) {
                     g->backKey();
                     return;
                 }
             ADD_FAILURE() << "no gate";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        Director& d = Director::get();
        designShapedWindow();
        Ptr<Scene> title = app::makeScene(app::Screen::Title);
        w.run(title);
        w.advance(0.5);
        c.open(title.get());
        w.frame();
        EXPECT_FALSE(TextureCache::shared().holds("surround_title.png"));
        c.close(title.get());

        d.setWindow(1080, 1920);
        d.setViewport(Rect(0, 240, 1080, 1440));
        Node* room = title->surround();
        ASSERT_NE(room, nullptr);
        const size_t bare = room->children().size();
        c.open(title.get());
        ASSERT_EQ(room->children().size(), bare + 1);
        Node* veil = room->children().back().get();
        EXPECT_EQ(veil->boundingBox().size, room->contentSize());
        c.close(title.get());
        EXPECT_EQ(room->children().size(), bare);
    }
}
