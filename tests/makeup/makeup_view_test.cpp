// The make-up table's scene: the bare first visit and the look read back from
// the store, the start line, the tool bar's paging, the ways out, the share,
// and buttons that stay tappable in every state.
#include <gtest/gtest.h>

#include "screens/settings_panel.h"
#include "tests/makeup/makeup_fixture.h"
#include "tests/screens/scene_requests.h"
#include "tests/support/button_overlap.h"
#include "toolkit/particle_setup.h"

using namespace eng;
using makeup_test::Table;

TEST_F(Table, TheFirstVisitIsBareAndTheHairToolComesInAfterASecond) {
    // Opened without settling, so these checks see the table before any timed step has run.
    open(0);
    EXPECT_EQ(whichlevel, 3);
    EXPECT_EQ(makeup_setting, view->panel);
    EXPECT_EQ(Ph3_PartObj, w.byClass<ParticleSetup>());
    // at() throws when no screen was reported, so a missing call fails the test here.
    EXPECT_EQ(w.host->callsTo("sendScreen").at(0).arg, "Moonpetal_makeup_view");
    // Picture 11 is the bare state of the parts that always show: hair, eyes, lashes and lips. The
    // other four parts have no bare picture here and are hidden instead.
    EXPECT_EQ(view->hair->pictureName(), "Makup_hair_ (11).png");
    EXPECT_EQ(view->eyeballA->pictureName(), "Makup_eye_colour_ (11).png");
    EXPECT_EQ(view->eyeballB->pictureName(), "Makup_eye_colour_ (11).png");
    EXPECT_TRUE(view->eyeballB->isFlippedX());
    EXPECT_EQ(view->eyeLash->pictureName(), "Makup_eye_lash_ (11).png");
    EXPECT_EQ(view->lips->pictureName(), "Makup_lips_ (11).png");
    for (Sprite* s : {view->eyeShadow, view->blush, view->earRings, view->necklace}) EXPECT_FALSE(s->isVisible());
    EXPECT_FLOAT_EQ(view->character->scaleY(), 0.85f);
    EXPECT_FLOAT_EQ(view->character->y(), -75);
    EXPECT_EQ(view->currentCategory, MakeupCategory::None);

    w.advance(1.1);
    EXPECT_EQ(view->currentCategory, MakeupCategory::Hair);
    // The tool in use is switched off, so a second tap cannot choose it again while its panel is
    // on show.
    EXPECT_FALSE(view->tools[0]->isEnabled());
    w.advance(0.4);
    EXPECT_EQ(view->panels[0]->position(), Vec2(0, 0));
    // Panels not in use wait at x 1000, beyond the 768 wide screen.
    EXPECT_EQ(view->panels[1]->position(), Vec2(1000, 0));
    EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, 1)->position(), Vec2(700, 741));
    // Item 5 belongs to the second page, so it is parked below the screen until that page is
    // turned to.
    EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, 5)->position(), Vec2(700, -500));
    EXPECT_EQ(view->thumbOf(MakeupCategory::Lips, 3)->tag(), 7003);
    // The same tag as lips item 3 above: a tag alone does not tell these two categories apart, so
    // code that reads it must also know the category on show.
    EXPECT_EQ(view->thumbOf(MakeupCategory::EarRings, 3)->tag(), 7003);
}

TEST_F(Table, TheLookInTheStoreIsOnTheFaceIncludingTheWardrobesNecklace) {
    // Every entry gets a different item number, so two mixed-up entries would show as a wrong
    // picture. Entry 11 is the necklace, which has no tool on this table.
    const struct { int entry, k; } store[] = {{9, 6}, {2, 7}, {3, 5}, {4, 9}, {10, 8}, {6, 2}, {7, 3}, {11, 4}};
    for (auto s : store) preValue[s.entry] = s.k;
    open(0);
    EXPECT_EQ(view->hair->pictureName(), "Makup_hair_ (6).png");
    EXPECT_EQ(view->eyeballA->pictureName(), "Makup_eye_colour_ (7).png");
    EXPECT_EQ(view->eyeballB->pictureName(), "Makup_eye_colour_ (7).png");
    EXPECT_EQ(view->eyeShadow->pictureName(), "Makup_eye_shasdow_ (5).png");
    EXPECT_EQ(view->eyeLash->pictureName(), "Makup_eye_lash_ (9).png");
    EXPECT_EQ(view->earRings->pictureName(), "Makup_ear_ring_ (8).png");
    EXPECT_EQ(view->blush->pictureName(), "Makup_blush_ (2).png");
    EXPECT_EQ(view->lips->pictureName(), "Makup_lips_ (3).png");
    EXPECT_EQ(view->necklace->pictureName(), "Makeup_necklace_ (4).png");
    // These four start hidden on a bare visit, so the right picture alone would not prove that
    // they can be seen.
    for (Sprite* s : {view->eyeShadow, view->blush, view->earRings, view->necklace}) EXPECT_TRUE(s->isVisible());
}

TEST_F(Table, TheStartLineBeginsAtHalfASecondAndIsCutAt2Point2) {
    open(0);
    // Just short of the half second; the next step of 0.1 s crosses it.
    w.advance(0.45);
    EXPECT_EQ(played("TIME FOR THE MAKE OVER .mp3"), 0u);
    w.advance(0.1);
    auto line = w.audio().effects("TIME FOR THE MAKE OVER .mp3");
    ASSERT_EQ(line.size(), 1u);
    // The clock is at 2.65 s. The cut comes 2.2 s after the start at 0.5 s, so at 2.7 s, and the
    // line must still sound here and be silent at 2.8 s.
    w.advance(2.1);
    EXPECT_TRUE(w.audio().isPlaying(line[0].id));
    w.advance(0.15);
    EXPECT_FALSE(w.audio().isPlaying(line[0].id));
}

TEST_F(Table, TheToolBarPagesToBothEndsAndNeverShowsTwoPages) {
    open(0);
    auto pagesInView = [&] {
        int n = 0;
        // A page counts as in view when its offset is less than one screen in both directions, so
        // a page caught halfway through a slide counts too.
        for (Layer* p : view->toolPages) n += std::abs(p->x()) < 768 && std::abs(p->y()) < 1024;
        return n;
    };
    // Early and doubled taps while page 1 is still rising.
    w.advance(0.4);
    tapNode(view->nextArrow);
    tapNode(view->nextArrow);  // still bumping: ignored
    EXPECT_EQ(view->toolPage, 2);
    // Long enough for the rise of page 1 and the slide to page 2 to finish; if the two moves
    // clashed, page 1 would still be in view.
    w.advance(1.2);
    EXPECT_EQ(pagesInView(), 1);
    EXPECT_EQ(view->toolPages[1]->position(), Vec2(0, 0));
    // The last tap comes on the last page and must leave the table at 4, not wrap or run past the
    // end.
    for (int expect : {3, 4, 4}) {
        tapNode(view->nextArrow);
        w.advance(0.4);
        EXPECT_EQ(view->toolPage, expect);
        EXPECT_EQ(pagesInView(), 1);
    }
    EXPECT_EQ(view->nextArrow->opacity(), ToolPanel::kDimmed);
    EXPECT_EQ(view->previousArrow->opacity(), 255);
    // The same at the other end: the fourth tap finds page 1 and stays there.
    for (int expect : {3, 2, 1, 1}) {
        tapNode(view->previousArrow);
        w.advance(0.4);
        EXPECT_EQ(view->toolPage, expect);
    }
    EXPECT_EQ(view->previousArrow->opacity(), ToolPanel::kDimmed);
    EXPECT_EQ(view->toolPages[0]->position(), Vec2(0, 0));
    EXPECT_EQ(pagesInView(), 1);
    // The first page's tools are the ones in reach.
    tapNode(view->tools[int(MakeupCategory::EyeColour)]);
    EXPECT_EQ(view->currentCategory, MakeupCategory::EyeColour);
}

namespace {
// Leaves the table by the back key or by its menu button, after the guard's
// five seconds, and presses back again during the fade.
void leavesOnce(Table& t, bool byBackKey) {
    SceneRequests seen;
    t.open(0);
    // Pressed at once, inside the guard, so it must neither leave nor be remembered for later.
    t.w.back();
    t.w.advance(4.9);
    EXPECT_TRUE(seen.changes().empty());
    // The clock now stands at 5.1 s, just past the guard.
    t.w.advance(0.2);
    if (byBackKey) t.w.back();
    else t.tapNode(t.view->menuButton);
    // Follows the first request with no time between; together with the press half a second later
    // it must not ask for a second scene change.
    t.w.back();
    t.w.advance(0.5);
    t.w.back();
    // The whole list is compared, so a repeated request fails as surely as a wrong target.
    EXPECT_EQ(seen.changes(), std::vector<std::string>{"level_screen@1.5"});
    EXPECT_TRUE(KeyBKfalse);
}
}  // namespace

TEST_F(Table, TheBackKeyWaitsFiveSecondsThenLeavesOnce) { leavesOnce(*this, true); }
TEST_F(Table, TheMenuButtonLeavesOnceAndEndsTheGuard) { leavesOnce(*this, false); }

TEST_F(Table, TheSpaAndThePhaseSelectionsThirdPageOpenTheTable) {
    EXPECT_NE(app::makePhaseScene(3), nullptr);
    w.run(app::makePhaseScene(3));
    EXPECT_NE(w.byClass<makeup_view>(), nullptr);
}

TEST_F(Table, AShareLeavesOnlyThePrincessAndRestoresExactlyBeforeAndAfterDone) {
    open();
    std::vector<Node*> tools{view->bottomBar, view->toolPages[0], view->panels[0], view->doneButton, view->menu};
    view->panels[3]->setVisible(false);  // hidden by the table itself: stays hidden
    // Hiding has to note what was visible at this moment; showing everything again afterwards
    // would bring up panel 3, which was hidden before the share.
    view->hideForShare();
    for (Node* n : tools) EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(view->hair->isVisible());
    view->restoreAfterShare();
    for (Node* n : tools) EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(view->panels[3]->isVisible());

    tapNode(view->doneButton);
    w.advance(0.1);
    // Done has already put these parts away, so a share taken now must not bring them back.
    view->hideForShare();
    view->restoreAfterShare();
    for (Node* n : std::vector<Node*>{view->bottomBar, view->toolPages[0], view->panels[0]}) EXPECT_FALSE(n->isVisible());
}

// Every shown, listening button lies on the screen and on no other, in every
// state of the table.
TEST_F(Table, EveryButtonStaysTappableInEveryState) {
    open();
    Scene* s = w.scene();
    auto check = [&](const std::string& state) {
        // Comparing with an empty list, and not just its size, prints the faults themselves when
        // the check fails.
        EXPECT_EQ(button_check::faults(s, view->spriteButtons()), std::vector<std::string>{}) << state;
    };
    check("drawer closed, hair catalogue");
    tapNode(view->panel->gearButton());
    // The drawer needs time to slide; a check in between would measure buttons on the move.
    w.advance(1.6);
    ASSERT_TRUE(view->panel->drawerOpen());
    check("drawer open");
    tapNode(view->panel->gearButton());
    w.advance(1.6);
    for (int c = 0; c < kMakeupCategories; ++c) {
        choose(MakeupCategory(c));
        check("tool-bar page " + std::to_string(view->toolPage) + ", catalogue " + std::to_string(c));
        // Page 0 was checked just above, and two turns reach pages 1 and 2, so all three pages of
        // each catalogue are covered.
        for (int page = 1; page <= 2; ++page) {
            tapNode(view->downArrows[c]);
            w.advance(0.3);
            check("catalogue " + std::to_string(c) + " page " + std::to_string(page));
        }
    }
    // Every category used: the done button pulses; its widest moment too.
    for (int c = 0; c < kMakeupCategories; ++c) {
        choose(MakeupCategory(c));
        // Item 9 sits on page (9 - 1) / 4 = 2, where the loop above left each catalogue; tapItem()
        // turns the page if it is elsewhere.
        tapItem(9);
    }
    ASSERT_TRUE(view->donePulseStarted());
    // Samples the pulse every 0.1 s, since a button that fits at rest may touch a neighbour when
    // it grows.
    for (int i = 0; i < 6; ++i) {
        w.advance(0.1);
        check("done pulsing " + std::to_string(i));
    }
    tapNode(view->doneButton);
    w.advance(1.6);
    check("after done");
}

TEST_F(Table, TheEyesFollowTheFingerInsideTheSquashAndGoHomeWhenItLifts) {
    open();
    Vec2 restA = view->eyeballA->position(), restB = view->eyeballB->position();
    Vec2 finger{600, 300};
    // The eyes' positions are given inside the squashed character, so the finger has to be brought
    // into that space before the two can be compared.
    Vec2 there = view->character->convertToNodeSpace(finger);
    w.down({300, 500});
    w.move(finger);
    // An eye goes one hundredth of the way from its rest place to the finger: 200 units off moves
    // it by 2.
    EXPECT_NEAR(view->eyeballA->x(), restA.x + (there.x - restA.x) * 0.01f, 1e-3);
    EXPECT_NEAR(view->eyeballA->y(), restA.y + (there.y - restA.y) * 0.01f, 1e-3);
    EXPECT_NEAR(view->eyeballB->x(), restB.x + (there.x - restB.x) * 0.01f, 1e-3);
    w.up(finger);
    w.advance(0.25);
    // Exact equality on purpose: any remainder would add up over many touches and let the eyes
    // drift.
    EXPECT_EQ(view->eyeballA->position(), restA);
    EXPECT_EQ(view->eyeballB->position(), restB);
}

TEST_F(Table, AWaitingScaleRequestShrinksTheTableAtOnceAndTapsStillLand) {
    // The two requests here give the size over 100 with the sign dropped: -90 makes a scale of
    // 0.9, and 80 makes 0.8.
    ScalePixels = -90;
    IsScaleWithAnimation = true;
    open();
    EXPECT_FLOAT_EQ(view->scaleY(), 0.9f);
    // Anchored at the bottom centre, so the table shrinks towards the lower edge of the screen.
    EXPECT_EQ(view->anchor(), Vec2(0.5f, 0.0f));
    // The flag is cleared once the request is taken, so it must be set again for the second one
    // below.
    EXPECT_FALSE(IsScaleWithAnimation);
    tapItem(2);
    EXPECT_EQ(preValue[9], 2);
    // A later request animates over half a second.
    ScalePixels = 80;
    IsScaleWithAnimation = true;
    // A little over the half second, so the scale is read after the animation has ended.
    w.advance(0.6);
    EXPECT_FLOAT_EQ(view->scaleY(), 0.8f);
    tapNode(view->doneButton);
    EXPECT_EQ(view->doneButton->opacity(), 254);
}
