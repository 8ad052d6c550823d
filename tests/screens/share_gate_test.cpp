// The grown-up's gate: only the numerals shown, tapped in their order, pass it;
// anything else closes it; the scene below stays still while it is up; random
// taps do not get through; and it has no words to read.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"
#include "engine/scene/label.h"
#include "screens/share_gate.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {

// A scene with a button and a layer of its own, to see that the gate holds them still.
struct Below {
    Layer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* button = nullptr;
    int taps = 0;
};

Below openScene(GameWorld& w) {
    Below b;
    w.addPicture("below_button.png", 120, 120);
    Ptr<Scene> s = Scene::create();
    Ptr<Layer> l = Layer::create();
    l->setTouchEnabled(true);
    l->setKeypadEnabled(true);
    Ptr<MenuItemImage> item =
        MenuItemImage::create("below_button.png", "below_button.png", [&b](MenuItemImage*) { ++b.taps; });
    item->setPosition(384, 440);  // under the gate's middle key
    Ptr<Menu> m = Menu::create(item.get());
    m->setPosition(0, 0);
    l->addChild(m.get());
    s->addChild(l.get());
    w.run(s.get());
    b.layer = l.get();
    b.menu = m.get();
    b.button = item.get();
    return b;
}

Vec2 centreOf(Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); }

struct Outcome {
    int told = 0;
    bool passed = false;
};

ShareGate* openGate(Outcome& o) {
    return ShareGate::open([&o](bool passed) {
        ++o.told;
        o.passed = passed;
    });
}

int wrongFor(const ShareGate& g, int step) {
    for (int n = 1; n <= 9; ++n)
        if (n != g.asked()[size_t(step)]) return n;
    return 0;
}

}  // namespace

TEST(ShareGate, OnlyTheNumeralsInTheirOrderPassEverythingElseClosesIt) {
    enum class Then { Right, WrongFirst, WrongLast, Miss, Close, Back };
    struct Case {
        const char* name;
        Then then;
        bool passes;
    };
    const Case cases[] = {{"in order", Then::Right, true},         {"wrong first key", Then::WrongFirst, false},
                          {"wrong last key", Then::WrongLast, false}, {"tap beside the keys", Then::Miss, false},
                          {"close button", Then::Close, false},      {"back key", Then::Back, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        Below below = openScene(w);
        Outcome o;
        ShareGate* g = openGate(o);
        ASSERT_NE(g, nullptr);
        const auto asked = g->asked();
        switch (c.then) {
            case Then::Right:
                for (int n : asked) w.tap(centreOf(g->key(n)));
                break;
            case Then::WrongFirst: w.tap(centreOf(g->key(wrongFor(*g, 0)))); break;
            case Then::WrongLast:
                w.tap(centreOf(g->key(asked[0])));
                w.tap(centreOf(g->key(asked[1])));
                w.tap(centreOf(g->key(wrongFor(*g, 2))));
                break;
            case Then::Miss: w.tap({384, 60}); break;
            case Then::Close: w.tap(centreOf(g->closeButton())); break;
            case Then::Back: w.back(); break;
        }
        w.advance(0.1);
        EXPECT_EQ(o.told, 1);
        EXPECT_EQ(o.passed, c.passes);
        EXPECT_EQ(w.byClass<ShareGate>(), nullptr) << "the gate stays up";
        // The scene below has its button and its input back.
        EXPECT_TRUE(below.menu->isEnabled());
        EXPECT_TRUE(below.layer->isTouchEnabled());
        EXPECT_TRUE(below.layer->isKeypadEnabled());
        w.tap(centreOf(below.button));
        EXPECT_EQ(below.taps, 1);
    }
}

TEST(ShareGate, HoldsTheSceneBelowStillEvenWhenATimerWakesIt) {
    GameWorld w;
    Below below = openScene(w);
    Outcome o;
    ShareGate* g = openGate(o);
    EXPECT_FALSE(below.menu->isEnabled());
    EXPECT_FALSE(below.layer->isKeypadEnabled());
    below.menu->setEnabled(true);  // as a scene's own timer would
    w.advance(0.1);
    w.tap(centreOf(below.button));  // lands on the gate's middle key too: the gate decides
    EXPECT_EQ(below.taps, 0);
    if (g->asked()[0] == 5) EXPECT_EQ(g->tappedSoFar(), 1);
    else EXPECT_EQ(o.told, 1);
}

// A share tapped in the same moment as the grown-up's switch (two fingers):
// the second gate takes over from the first, which is told it did not pass,
// and the one left up answers its keys.
TEST(ShareGate, ASecondGateTakesOverFromTheFirst) {
    GameWorld w;
    Below below = openScene(w);
    Outcome first, second;
    openGate(first);
    ShareGate* g = openGate(second);
    w.advance(0.1);
    EXPECT_EQ(first.told, 1);
    EXPECT_FALSE(first.passed);
    EXPECT_EQ(second.told, 0);
    EXPECT_TRUE(g->isTouchEnabled());
    for (int n : g->asked()) w.tap(centreOf(g->key(n)));
    w.advance(0.1);
    EXPECT_EQ(second.told, 1);
    EXPECT_TRUE(second.passed);
    EXPECT_EQ(w.byClass<ShareGate>(), nullptr);
    EXPECT_TRUE(below.menu->isEnabled());
    EXPECT_TRUE(below.layer->isTouchEnabled());
}

TEST(ShareGate, AsksThreeDifferentNumeralsInANewOrderEachTimeWithNoWordsToRead) {
    GameWorld w;
    openScene(w);
    std::set<std::array<int, ShareGate::kKeys>> orders;
    for (int i = 0; i < 20; ++i) {
        Outcome o;
        ShareGate* g = openGate(o);
        const auto a = g->asked();
        EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 3u);
        for (int n : a) EXPECT_TRUE(n >= 1 && n <= 9) << n;
        EXPECT_EQ(w.findAll([](Node* n) { return dynamic_cast<Label*>(n) != nullptr; }, g).size(), 0u);
        orders.insert(a);
        w.back();
        w.advance(0.05);
    }
    EXPECT_GT(orders.size(), 10u);
}

// A seeded random player taps, drags and presses back all over the screen,
// opening the gate again whenever it closes: it never gets through.
TEST(ShareGate, RandomTapsNeverPassIt) {
    GameWorld w;
    openScene(w);
    Random player;
    player.seed(2027);
    auto anywhere = [&] { return Vec2(float(player.next() % 768), float(player.next() % 1024)); };
    int passed = 0, opened = 0;
    for (int event = 0; event < 20000; ++event) {
        if (!w.byClass<ShareGate>()) {
            ShareGate::open([&passed](bool ok) { passed += ok; });
            ++opened;
        }
        switch (player.next() % 8) {
            case 0: w.back(); break;
            case 1: w.drag(anywhere(), anywhere(), 0.1); break;
            default: w.tap(anywhere()); break;
        }
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GT(opened, 1000);
}
