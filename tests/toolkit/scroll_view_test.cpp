// The scrolling list: spring-back, over-pull, taps, the scroll bar and clipping.
#include <gtest/gtest.h>

#include "tests/support/game_world.h"
#include "toolkit/scroll_view.h"

using namespace eng;

namespace {
// The view is 600 by 524 and centred on (384, 512), so it covers x from 84 to 684 and y from 250
// to 774. Touches must start inside that area to drag the list.
struct ScrollView : ::testing::Test {
    GameWorld w;
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> owner = Layer::create();
    Ptr<VEScrollView> view = VEScrollView::create();
    std::vector<Node*> tapped;
    void SetUp() override {
        // This flag is static and outlives each view, so it is put back before every test.
        VEScrollView::barAnchoredAtStart = true;
        w.addPicture("cell.png", 580, 96);
        w.addPicture("scrollbar_vertical.png", 11, 11);
        view->scrollType = 2;
        view->setPosition(384, 512);
        view->setViewSize({600, 524});
        view->tapTarget = owner.get();
        view->tapCallback = [this](Node* n) { tapped.push_back(n); };
        owner->addChild(view.get());
        scene->addChild(owner.get());
    }
    // Adds n cells tagged from 10000 upwards, then runs the scene, so every test calls this once
    // before it advances time.
    void cells(int n) {
        for (int i = 0; i < n; ++i) {
            Ptr<Sprite> c = Sprite::create("cell.png");
            c->setTag(10000 + i);
            view->addCell(c.get());
        }
        w.run(scene.get());
    }
    float offset() { return view->getContentOffset().y; }
};
}  // namespace

TEST_F(ScrollView, CellsStackFromTheTopAndContentIsTheirSummedLength) {
    cells(55);
    auto all = view->getAllCells();
    ASSERT_EQ(all.size(), 55u);
    // The view's top edge is at 524 / 2 = 262 and a cell is 96 high, so the centres lie 48 and 144
    // below it. The total is 55 * 96 = 5280.
    EXPECT_FLOAT_EQ(all[0]->y(), 262 - 48);
    EXPECT_FLOAT_EQ(all[1]->y(), 262 - 144);
    EXPECT_EQ(view->scrollContentSize(), Size(600, 5280));
}

// Three cells make 288 points against a view of 524, so there is nothing to scroll and any offset
// is past an end.
TEST_F(ScrollView, AListShorterThanTheViewSpringsBackAndShowsNoBar) {
    cells(3);
    w.drag({384, 600}, {384, 700}, 0.2);
    EXPECT_GT(offset(), 0);
    EXPECT_EQ(view->scrollBar(), nullptr);
    w.advance(1.0);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(view->speed(), 0);
}

TEST_F(ScrollView, OverPullIsHeavierTheFurtherItGoesAndShrinksTheBar) {
    cells(55);
    w.down({384, 700});
    float before = offset();
    std::vector<float> steps;
    for (int i = 1; i <= 10; ++i) {
        w.frame();
        w.move({384, 700 - 20.0f * float(i)});
        // The list is pulled down, so the offset falls and each step is stored as a positive
        // distance. The first is the full 20 points; the second is 20 * (1 - 40 / 524), about
        // 18.5.
        steps.push_back(before - offset());
        before = offset();
    }
    EXPECT_LT(offset(), 0);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1] + 1e-3);  // heavier each step
    EXPECT_GT(-offset(), 0);
    EXPECT_LT(-offset(), 200);
    // The bar is scaled in the per-frame update, not in the touch handler, so a frame has to pass
    // first.
    w.frame();
    ASSERT_NE(view->scrollBar(), nullptr);
    EXPECT_LT(view->scrollBar()->scaleY(), 1.0f);
    w.up({384, 500});
    w.advance(1.5);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(view->speed(), 0);
}

TEST_F(ScrollView, ADragGlidesAndSlowsByOnePointAFrame) {
    cells(55);
    w.drag({384, 300}, {384, 600}, 0.5);  // 10 points a frame
    float atRelease = offset();
    EXPECT_EQ(view->speed(), 10);
    w.frame();
    // The speed drops from 10 to 9 before the list is moved.
    EXPECT_FLOAT_EQ(offset(), atRelease + 9);
    w.advance(1.0);
    EXPECT_FLOAT_EQ(offset(), atRelease + 45);  // 9 + 8 + ... + 1
}

TEST_F(ScrollView, AShortDragCountsAsATapOnTheCellUnderItsEnd) {
    cells(55);
    // The drag scrolls the list by 6 points along with the finger, so the point stays over the
    // second cell.
    w.drag({384, 630}, {384, 636}, 0.1);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0]->tag(), 10001);
    w.drag({384, 630}, {384, 660}, 0.1);  // a real drag is no tap
    EXPECT_EQ(tapped.size(), 1u);
    view->tapCallback = nullptr;
    EXPECT_EQ(view->touchCheck({384, 630})->tag(), 10001);
    // The cells reach 290 points either side of x = 384, so x = 20 misses them.
    EXPECT_EQ(view->touchCheck({20, 630}), nullptr);
}

TEST_F(ScrollView, TheBarIsAtLeast30PointsAndItsTravelShrinksToFit) {
    cells(200);
    w.drag({384, 600}, {384, 610}, 0.1);
    ASSERT_NE(view->scrollBar(), nullptr);
    // 200 cells are 19200 points long. The natural bar would be 14 points, so the ratio gives up
    // the 16 points added to reach 30.
    float r = 524.0f / 19200.0f;
    EXPECT_FLOAT_EQ(view->barSize().height, 30);
    EXPECT_FLOAT_EQ(view->barRatio(), r - (30 - std::trunc(524 * r)) / 19200.0f);
    w.advance(1.5);
    EXPECT_EQ(view->scrollBar()->opacity(), 0);  // faded after the drag
}

TEST_F(ScrollView, RemovingAllCellsKeepsTheOldLengthUntilTheNextArrange) {
    cells(10);
    view->removeAllCells();
    EXPECT_TRUE(view->getAllCells().empty());
    EXPECT_EQ(view->scrollContentSize().height, 960);
    view->reArrange();
    EXPECT_EQ(view->scrollContentSize().height, 0);
}

TEST_F(ScrollView, WrongScrollTypeLogsAndStopsForGood) {
    view->scrollType = 0;
    cells(3);
    // About thirty frames pass but the line is logged once, because the first update takes the
    // view off the schedule.
    w.advance(0.5);
    int lines = 0;
    for (auto& l : w.logs()) lines += l == "wrong scroll type";
    EXPECT_EQ(lines, 1);
    view->scrollType = 2;
    view->setContentOffset({0, -50});
    w.advance(0.5);
    EXPECT_FLOAT_EQ(offset(), -50);  // no more spring-back
}

TEST_F(ScrollView, ChildrenAreClippedToTheViewRectangleInWindowPixels) {
    cells(55);
    Director::get().setWindow(384, 512);  // half-size window
    w.frame();
    // Guards against the loop passing only because no batch was clipped.
    bool sawScissor = false;
    for (auto& b : w.renderer().batches()) {
        if (!b.scissor) continue;
        sawScissor = true;
        EXPECT_EQ(b.scissor->x, 42);   // (384 - 300) / 2
        EXPECT_EQ(b.scissor->y, 125);  // (512 - 262) / 2
        EXPECT_EQ(b.scissor->w, 300);
        EXPECT_EQ(b.scissor->h, 262);
    }
    EXPECT_TRUE(sawScissor);
}
