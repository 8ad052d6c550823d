// A button that finishes a phase still takes its tap when its picture is
// missing or broken: an invisible stand-in sits where the picture would.
#include <gtest/gtest.h>

#include "phases/hair/hair_salon.h"
#include "tests/dressup/dressup_fixture.h"
#include "tests/makeup/makeup_fixture.h"
#include "tests/spa/spa_fixture.h"

namespace {

// A point on the button a little off its centre: on the picture or on its
// stand-in, but not on a button of no size at all.
eng::Vec2 onButton(const eng::Node* b) { return b->parent()->convertToWorldSpace(b->position() + eng::Vec2(20, -20)); }

// Opens the scene of View with the named pictures broken and lets it settle.
template <class View>
View* openWithBroken(GameWorld& w, std::initializer_list<const char*> broken) {
    for (const char* p : broken) w.addFile(p, "not a picture");
    w.run(View::scene());
    View* v = w.byClass<View>();
    if (v) w.advance(1.5);
    return v;
}

TEST(BrokenButtonPicture, TheMakeUpTablesDoneButtonStillFinishesTheLook) {
    GameWorld w;
    makeup_test::addStandIns(w);
    makeup_view* view = openWithBroken<makeup_view>(w, {"btn_done.png"});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->doneButton->texture());
    w.tap(onButton(view->doneButton));
    w.advance(0.3);
    EXPECT_EQ(view->doneButton->opacity(), 254) << "done did not answer";
    EXPECT_TRUE(w.logged("btn_done.png"));
}

TEST(BrokenButtonPicture, TheWardrobesDoneButtonStillFinishesTheLook) {
    dressup_test::WardrobeVisit t;
    t.w.addFile("btn_done.png", "not a picture");
    ASSERT_NE(t.open(), nullptr);
    EXPECT_FALSE(t.dress->doneButton->texture());
    t.w.tap(onButton(t.dress->doneButton));
    EXPECT_EQ(t.played("Other button.mp3"), 1u);
    EXPECT_EQ(t.dress->doneButton->opacity(), 0) << "done did not answer";
}

TEST(BrokenButtonPicture, TheSpasArrowsStillTurnThePage) {
    GameWorld w;
    SpaFixture::addPictures(w);
    SpaView* spa = openWithBroken<SpaView>(w, {"next_arrow.png", "previous_arow.png"});
    ASSERT_NE(spa, nullptr);
    EXPECT_FALSE(spa->nextArrow->texture());
    w.tap(onButton(spa->nextArrow));
    EXPECT_EQ(spa->currentPage, 2);
    w.advance(1.0);
    w.tap(onButton(spa->previousArrow));
    EXPECT_EQ(spa->currentPage, 1);
}

TEST(BrokenButtonPicture, ASalonToolInTheTrayIsStillPickedUp) {
    GameWorld w;
    w.addPicture("Straight_Hair_1.png", 20, 100);
    w.addPicture("Black_Dot.png", 24, 24);
    HairSalon* salon = openWithBroken<HairSalon>(w, {"Panel_Towel.png"});
    ASSERT_NE(salon, nullptr);
    eng::Sprite* towel = salon->tools[1].tool;
    EXPECT_FALSE(towel->texture());
    w.tap(onButton(towel));
    EXPECT_EQ(salon->activeTool, HairTool::Towel);
}

}  // namespace
