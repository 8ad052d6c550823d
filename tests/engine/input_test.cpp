// Touch routing: menus before layers, buttons firing only when the touch ends
// on them, disabled buttons letting the touch through, and the back key.
#include <gtest/gtest.h>

#include "engine/scene/menu.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {
struct Recorder : Layer {
    std::vector<std::string> seen;
    void touchBegan(const Touch& t) override { seen.push_back("began " + std::to_string(int(t.location.x))); }
    void touchMoved(const Touch&) override { seen.push_back("moved"); }
    void touchEnded(const Touch&) override { seen.push_back("ended"); }
    void backKey() override { seen.push_back("back"); }
};

struct InputTest : ::testing::Test {
    TestWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<Recorder> layer = make<Recorder>();
    Ptr<Menu> menu = Menu::create();
    Ptr<MenuItemImage> button;
    int fired = 0;
    void SetUp() override {
        w.addPicture("button.png", 100, 100);
        button = MenuItemImage::create("button.png", "button.png", [this](MenuItemImage*) { ++fired; });
        button->setPosition(200, 200);  // covers 150..250
        menu->addChild(button.get());
        layer->setTouchEnabled(true);
        layer->addChild(menu.get());
        scene->addChild(layer.get());
        w.run(scene.get());
    }
};
}  // namespace

TEST_F(InputTest, MenusTakeTheirTouchesBeforeLayers) {
    w.tap(200, 200);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(layer->seen.empty());
    w.tap(400, 400);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 400", "ended"}));
}

TEST_F(InputTest, AButtonFiresOnlyWhenTheTouchEndsOnIt) {
    w.down({200, 200});
    w.move({400, 400});
    w.up({400, 400});
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(layer->seen.empty());  // the menu kept the touch
    w.down({200, 200});
    w.move({400, 400});
    w.move({210, 190});
    w.up({210, 190});
    EXPECT_EQ(fired, 1);
}

TEST_F(InputTest, DisabledOrHiddenButtonsLetTheTouchThrough) {
    button->setEnabled(false);
    w.tap(200, 200);
    button->setEnabled(true);
    menu->setVisible(false);
    w.tap(201, 200);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 200", "ended", "began 201", "ended"}));
}

TEST_F(InputTest, TouchOffLayersHearNothingAndTheBackKeyNeedsItsSwitch) {
    layer->setTouchEnabled(false);
    w.tap(400, 400);
    w.back();
    EXPECT_TRUE(layer->seen.empty());
    layer->setKeypadEnabled(true);
    w.back();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"back"}));
}

TEST_F(InputTest, FrontMostLayerHearsFirstAndTouchesConvertFromWindowPixels) {
    Ptr<Recorder> front = make<Recorder>();
    front->setTouchEnabled(true);
    std::vector<std::string>* order = &layer->seen;
    struct Tagger : Recorder {
        std::vector<std::string>* log;
        void touchBegan(const Touch&) override { log->push_back("front"); }
    };
    Ptr<Tagger> t = make<Tagger>();
    t->log = order;
    t->setTouchEnabled(true);
    scene->addChild(t.get(), 10);
    w.tap(400, 400);
    EXPECT_EQ(layer->seen.front(), "front");

    Director& d = Director::get();
    d.setWindow(384, 512);
    Vec2 p = d.windowToDesign({96, 128});  // a quarter across, a quarter down
    EXPECT_NEAR(p.x, 192, 1e-3);
    EXPECT_NEAR(p.y, 768, 1e-3);
}

TEST_F(InputTest, ATouchWhoseEndWasLostIsCancelledByTheNextOne) {
    Director& d = Director::get();
    d.touchBegan(1, {400, 400});
    d.touchBegan(2, {500, 500});  // the end of touch 1 never came
    d.touchEnded(2, {500, 500});
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 400", "ended", "began 500", "ended"}));
    // A held button is let go without firing.
    d.touchBegan(3, {200, 200});
    d.touchBegan(4, {400, 400});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->isSelected());
}

// The director keeps its list of touch layers between events; every change to
// the tree's layers must reach the next event all the same.
TEST_F(InputTest, LayersAddedRemovedOrReorderedMidTouchAreSeenByTheNextEvent) {
    Ptr<Recorder> late = make<Recorder>();
    late->setTouchEnabled(true);
    Ptr<Node> plain = Node::create();  // a layer deep inside a plain node
    w.down({400, 400});
    plain->addChild(late.get());
    scene->addChild(plain.get(), 5);
    w.move({410, 400});
    EXPECT_EQ(late->seen, (std::vector<std::string>{"moved"}));
    plain->setZOrder(-5);  // now behind the first layer: it hears the touch second
    layer->seen.clear();
    late->seen.clear();
    w.move({420, 400});
    EXPECT_EQ(late->seen.size(), 1u);
    late->removeFromParent();
    w.up({420, 400});
    EXPECT_EQ(late->seen.size(), 1u);  // gone before the end
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"moved", "ended"}));
    // Order: the front-most layer first.
    std::vector<std::string> order;
    struct Ordered : Layer {
        std::vector<std::string>* log;
        std::string name;
        void touchBegan(const Touch&) override { log->push_back(name); }
    };
    Ptr<Ordered> a = make<Ordered>(), b = make<Ordered>();
    for (auto [l, n] : {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}}) {
        l->log = &order;
        l->name = n;
        l->setTouchEnabled(true);
        scene->addChild(l, 10);
    }
    w.tap(400, 400);
    a->setZOrder(20);
    w.tap(400, 400);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "a", "b"}));
}
