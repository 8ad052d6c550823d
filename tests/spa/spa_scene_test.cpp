// The spa scene: its build, the panel's paging, the hand, the eyes, the reset on
// a page change, the end of the phase, the ways out, the share and the buttons.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/scenes.h"
#include "engine/actions/actions.h"
#include "tests/screens/scene_requests.h"
#include "tests/spa/spa_fixture.h"
#include "tests/support/button_overlap.h"
#include "toolkit/particle_setup.h"

using namespace eng;

namespace {
// Taking the centre in the node's own space and converting it lets the world transform account for
// the spa's 0.75 squash and for panel offsets, so a tap lands on the middle of the button as
// shown.
Vec2 centreOf(Node* n) { return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2}); }
}  // namespace

// Runs the whole build twice, once for each value of the random bit, in a fresh world each time,
// because the gap is drawn at the build and then kept.
TEST(SpaBuild, SetsThePhaseUpSquashedAndBareWithItsBlinkGapFixedForTheVisit) {
    for (uint32_t bit : {0u, 1u}) {
        SCOPED_TRACE(bit);
        GameWorld w;
        SpaFixture::addPictures(w);
        // The globals start with values other than those the build must leave, so each check below
        // proves a write: preValue[3] goes from 7 to 0, istopdress from true to false and
        // whichlevel from 1 to 2.
        preValue[3] = 7;
        istopdress = true;
        whichlevel = 1;
        // The first draw of the build is the blink gap.
        w.random().script({bit});
        w.run(SpaView::scene());
        SpaView* spa = w.byClass<SpaView>();
        ASSERT_NE(spa, nullptr);
        EXPECT_EQ(whichlevel, 2);
        EXPECT_EQ(preValue[3], 0);
        EXPECT_FALSE(istopdress);
        EXPECT_EQ(spaSetting, spa->panel);
        EXPECT_EQ(particle, w.byClass<ParticleSetup>());
        // The squash keeps the layer centred: 1024 x 0.75 = 768 leaves 256 over, half of it below,
        // which is the 128 in the next check. For y = 1000 that gives 128 + 750 = 878.
        EXPECT_FLOAT_EQ(spa->scaleY(), 0.75f);
        EXPECT_FLOAT_EQ(spa->scaleX(), 1.0f);
        // A layer point (x, y) shows at (x, 128 + 0.75 y).
        EXPECT_NEAR(spa->convertToWorldSpace({100, 1000}).y, 878, 1e-3);
        // Bit 0 gives a gap of 2 s and bit 1 a gap of 3 s.
        EXPECT_FLOAT_EQ(spa->blinkGap, 2.0f + float(bit));
        EXPECT_EQ(spa->rightEyeball->isFlippedX(), true);
        EXPECT_EQ(spa->previousArrow->opacity(), 150);
        // Towels are indexed by page less one. Page 3 has none, so index 2 is null and must be
        // left out of any loop that dereferences them.
        for (Sprite* towel : {spa->towelItems[0], spa->towelItems[1], spa->towelItems[3], spa->towelItems[4]})
            EXPECT_EQ(towel->opacity(), 150);
        EXPECT_EQ(spa->towelItems[2], nullptr);
        EXPECT_TRUE(spa->maskPicture->isVisible() == false);
        EXPECT_EQ(spa->markers[0]->zOrder(), -1080);
        // With a source factor of zero the stamp adds no colour of its own; the target is
        // multiplied by one minus its own alpha, so a fully opaque snapshot pixel becomes 0.
        EXPECT_EQ(spa->eraser->blendFunc(), (BlendFunc{blend::kZero, blend::kOneMinusDstAlpha}));
        // The blinking: closed for half a second every 2.5 s or 3.5 s.
        double period = 0.5 + spa->blinkGap;
        // Samples the middle of the closed half second, then the open gap at 0.75 s, then 0.25 s
        // into the next cycle. For bit 0 the period is 2.5 s and the last sample falls at 2.75 s.
        w.advance(0.25);
        EXPECT_TRUE(spa->blinkSprite->isVisible());
        w.advance(0.5);
        EXPECT_FALSE(spa->blinkSprite->isVisible());
        w.advance(period - 0.5);
        EXPECT_TRUE(spa->blinkSprite->isVisible());
        EXPECT_EQ(w.hostCalls().back(), "sendScreen:Moonpetal_SpaView");
    }
}

TEST_F(SpaFixture, TheOpeningVoiceTheHandAndTheBackKeyGuard) {
    // Built a second ago: the voice is already due, the hand waits for 2 s.
    EXPECT_EQ(spa->hand->position(), SpaView::kParked);
    // With the fixture's first second this makes 2.05 s, just past the hand's 2 s.
    w.advance(1.05);
    EXPECT_NE(spa->hand->position(), SpaView::kParked);
    EXPECT_FLOAT_EQ(spa->hand->rotation(), 150);
    EXPECT_TRUE(spa->hand->isFlippedX());
    EXPECT_EQ(spa->hint.from(), Vec2(218, 240));
    EXPECT_EQ(spa->hint.to(), Vec2(218, 300));
    SceneRequests requests;
    w.back();
    EXPECT_TRUE(requests.changes().empty());  // the back key waits for 5 s
    // Brings the visit to about 5.05 s, so the same key press that was ignored at 2.05 s is now
    // accepted.
    w.advance(3.0);
    w.back();
    EXPECT_EQ(requests.changes(), std::vector<std::string>{"level_screen@1.5"});
}

// Builds its own world instead of using the fixture, whose setup passes the first second, stops
// the effects and clears the record of them. The two samples, at 0.95 s and 1.05 s, bracket the
// moment the line is due.
TEST(SpaBuild, PlaysTheOpeningLineOnceAfterASecond) {
    GameWorld w;
    SpaFixture::addPictures(w);
    w.run(SpaView::scene());
    w.advance(0.95);
    EXPECT_TRUE(w.audio().effects("TIME TO TAKE THE SPA TREATMENT.mp3").empty());
    w.advance(0.1);
    EXPECT_EQ(w.audio().effects("TIME TO TAKE THE SPA TREATMENT.mp3").size(), 1u);
}

TEST_F(SpaFixture, ArrowsTurnOnlyWherePagesAreAndTouchWaitsOutEachTurn) {
    tapAt(spa->previousArrow->position());
    EXPECT_EQ(spa->currentPage, 1);  // dim on the first page
    EXPECT_EQ(effectCount("Tap Button.mp3"), 0);
    tapAt(spa->nextArrow->position());
    EXPECT_EQ(spa->currentPage, 2);
    EXPECT_FALSE(spa->isTouchEnabled());
    // 0.65 s and then 0.75 s bracket the 0.7 s for which a turn keeps touch off.
    w.advance(0.65);
    EXPECT_FALSE(spa->isTouchEnabled());
    w.advance(0.1);
    EXPECT_TRUE(spa->isTouchEnabled());
    // A page that has been passed rests 786 units to the left, more than the 768 width of the
    // screen, so none of it shows.
    EXPECT_EQ(spa->pages[0]->position(), Vec2(-786, 0));
    EXPECT_EQ(spa->pages[1]->position(), Vec2(0, 0));
    EXPECT_EQ(spa->previousArrow->opacity(), 255);
    goToPage(5);
    EXPECT_EQ(spa->nextArrow->opacity(), 150);
    // A tap on the dim arrow starts no turn, so touch stays on, unlike after a real turn.
    tapAt(spa->nextArrow->position());
    EXPECT_EQ(spa->currentPage, 5);
    EXPECT_TRUE(spa->isTouchEnabled());
    goToPage(1);
    EXPECT_EQ(spa->previousArrow->opacity(), 150);
    EXPECT_EQ(spa->nextArrow->opacity(), 255);
    // One click for each real turn: 1 to 2, three more up to page 5 and four back to page 1 make
    // 8. The taps on dim arrows at either end add none.
    EXPECT_EQ(effectCount("Tap Button.mp3"), 8);
}

TEST(SpaBuild, ANextTapWhilePageOneStillRisesLeavesOnePageOnShow) {
    GameWorld w;
    SpaFixture::addPictures(w);
    w.run(SpaView::scene());
    SpaView* spa = w.byClass<SpaView>();
    w.advance(0.2);  // page 1 waits below the screen until 0.5 s, then rises until 0.8 s
    w.tap(spa->convertToWorldSpace(spa->nextArrow->position()));
    ASSERT_EQ(spa->currentPage, 2);
    // Runs well past 0.8 s, when page 1's rise would have ended, so a rise that outlived the turn
    // would have had time to bring the page back.
    w.advance(2.0);
    int onShow = 0;
    // Only x is looked at: a page left at x 0 counts as on show whatever its height.
    for (Layer* page : spa->pages) onShow += page->position().x > -700 && page->position().x < 700;
    EXPECT_EQ(onShow, 1);
    EXPECT_EQ(spa->pages[1]->position(), Vec2(0, 0));
}

// Sets the state by hand to values that differ from the reset ones, so a field the page change
// misses shows up. Flags for finished steps must survive, while whatever belongs to a treatment in
// progress must not.
TEST_F(SpaFixture, APageChangeResetsTheTreatmentButKeepsTheSteps) {
    spa->mask1Done = spa->wash1Done = true;
    spa->showerHeld = spa->cucumberHeld = spa->shower5Armed = true;
    spa->dropCount = 12;
    spa->mask1State = 2;
    spa->cucumberChoice = 2;
    spa->leftEyeCovered = true;
    spa->snapshot1Ready = true;
    spa->towelItems[0]->setOpacity(255);
    spa->markers[4]->setPosition(SpaView::kParked);
    spa->drops[4]->setVisible(true);
    // Shrinks the blink picture to scale 0, so the later scale check proves that the page change
    // opened the eyes again.
    spa->closeEye();
    tapAt(spa->nextArrow->position());
    EXPECT_TRUE(spa->mask1Done && spa->wash1Done);
    EXPECT_FALSE(spa->showerHeld || spa->cucumberHeld || spa->shower5Armed || spa->snapshot1Ready);
    EXPECT_EQ(spa->dropCount, 0);
    EXPECT_EQ(spa->mask1State, 0);
    EXPECT_EQ(spa->cucumberChoice, -1);
    EXPECT_FALSE(spa->leftEyeCovered);
    EXPECT_EQ(spa->towelItems[0]->opacity(), 150);
    EXPECT_EQ(spa->markers[4]->position(), SpaView::kFacePoints[4]);
    EXPECT_FALSE(spa->drops[4]->isVisible());
    EXPECT_FALSE(spa->closedEyes->isVisible());
    EXPECT_FLOAT_EQ(spa->blinkSprite->scaleX(), spa->s);
    // Back on page 1 with mask 1 unused, the hand comes back half a second later.
    w.advance(0.8);
    // Parks the hand first, so that its leaving kParked below can only come from the return to
    // page 1. The samples at 0.4 s and 0.6 s bracket the half second.
    spa->hideIndication();
    tapAt(spa->previousArrow->position());
    w.advance(0.4);
    EXPECT_EQ(spa->hand->position(), SpaView::kParked);
    w.advance(0.2);
    EXPECT_NE(spa->hand->position(), SpaView::kParked);
}

// Closing the eyes hides the blink by scale, not by visibility, which the running blink switches
// itself. The two don't disturb each other, and opening the eyes only has to put the scale back to
// s.
TEST_F(SpaFixture, ClosingTheEyesLeavesTheBlinkRunning) {
    spa->closeEye();
    EXPECT_TRUE(spa->closedEyes->isVisible());
    EXPECT_FLOAT_EQ(spa->blinkSprite->scaleX(), 0);
    EXPECT_GT(spa->blinkSprite->numberOfRunningActions(), 0);
    spa->openEye();
    EXPECT_FALSE(spa->closedEyes->isVisible());
    EXPECT_FLOAT_EQ(spa->blinkSprite->scaleX(), spa->s);
}

TEST_F(SpaFixture, TheEndIsCelebratedOnceWithOneLastVoiceAndNoRemarkAfterIt) {
    // Twelve of the thirteen steps; wash5Done is held back to show that one missing step is enough
    // to prevent the celebration. The flags are set directly, with no gesture, so the spa must
    // notice the end by itself as time runs.
    for (bool* f : {&spa->mask1Done, &spa->dry1Done, &spa->wash1Done, &spa->mask2Done, &spa->dry2Done,
                    &spa->wash2Done, &spa->pimplesDone, &spa->browsDone, &spa->steamDone, &spa->dry4Done,
                    &spa->cucumbersDone, &spa->dry5Done})
        *f = true;
    w.advance(0.5);
    EXPECT_FALSE(spa->spaCelebrated);
    // The last step is a towel whose remark is due 0.3 s later, after the last line's 0.2 s.
    spa->voices.say("AHA LOVELY .mp3", 2.2f, 0.3f);
    spa->wash5Done = true;
    w.advance(3.0);
    EXPECT_TRUE(spa->spaCelebrated);
    EXPECT_EQ(effectCount("MY FACE IS GLOWING NOW .mp3"), 1);
    EXPECT_EQ(effectCount("particle 1.mp3"), 1);
    EXPECT_EQ(effectCount("AHA LOVELY .mp3"), 0);
    EXPECT_GT(spa->panel->nextButton()->numberOfRunningActions(), 0);
    // No effect may start after the last voice, so the particle sound counted above must have come
    // before it, and the remark queued for 0.3 s must have been dropped, not merely delayed.
    const auto& calls = w.audio().calls();
    auto last = std::find_if(calls.begin(), calls.end(),
                             [](const AudioRecorder::Call& c) { return c.file == "MY FACE IS GLOWING NOW .mp3"; });
    for (auto it = last + 1; it != calls.end(); ++it) EXPECT_NE(it->op, "effect") << it->file;
}

TEST_F(SpaFixture, TheMenuButtonLeavesOnceAndNothingStartsASecondChange) {
    SceneRequests requests;
    // With the fixture's second this is 5.5 s, past the back key's 5 s wait. Otherwise the ignored
    // key presses below would prove nothing.
    w.advance(4.5);  // the back key is on
    ASSERT_TRUE(spa->isKeypadEnabled());
    w.tap(centreOf(spa->menuButton));
    EXPECT_EQ(requests.changes(), std::vector<std::string>{"level_screen@1.5"});
    // The stop is the last audio call but one: exactly one call follows it, since a sound started
    // before the stop would be cut off.
    EXPECT_EQ(w.audio().calls()[w.audio().calls().size() - 2].op, "effect_stop_all");
    EXPECT_EQ(effectCount("Other button.mp3"), 1);
    EXPECT_TRUE(KeyBKfalse);
    EXPECT_FALSE(spa->isKeypadEnabled());
    EXPECT_FALSE(spa->isTouchEnabled());
    // Pressed at once and again half a second later, while the first change is still pending;
    // neither press may add a request.
    w.back();
    w.advance(0.5);
    w.back();
    EXPECT_EQ(requests.changes().size(), 1u);
}

// Asks only the scene factories and runs neither scene: phase 2 must give a SpaView, and the Spa
// screen must give a scene at all.
TEST_F(SpaFixture, TheSpaOpensFromThePhaseSelectionsSecondPhaseAndFromTheSalonsNext) {
    Ptr<Scene> s = app::makePhaseScene(2);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->sceneClass(), "SpaView");
    EXPECT_NE(app::makeScene(app::Screen::Spa), nullptr);
}

TEST_F(SpaFixture, AShareHidesThePanelMovesTheFaceAndRestoresEveryNodeExactly) {
    // On page 3 the pages lie at different offsets, some already passed, so restoring them all to
    // one place would fail the position checks.
    goToPage(3);
    // Restoring has to bring back each node's earlier visibility; simply showing everything would
    // reveal this hand.
    spa->hand->setVisible(false);  // hidden by the spa itself: stays hidden
    Vec2 pageAt[5];
    for (int k = 0; k < 5; ++k) pageAt[k] = spa->pages[k]->position();
    spa->blinkSprite->setVisible(true);  // caught mid-blink
    spa->hideForShare();
    EXPECT_FALSE(spa->blinkSprite->isVisible()) << "her eyes are shut in the picture";
    EXPECT_FALSE(spa->menu->isVisible()) << "the menu button is in the picture";
    for (Node* n : {static_cast<Node*>(spa->panelBackground), static_cast<Node*>(spa->nextArrow),
                    static_cast<Node*>(spa->previousArrow)})
        EXPECT_FALSE(n->isVisible());
    for (Layer* page : spa->pages) EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(spa->faceLayer->position(), Vec2(0, -71));
    spa->restoreAfterShare();
    for (Node* n : {static_cast<Node*>(spa->panelBackground), static_cast<Node*>(spa->nextArrow),
                    static_cast<Node*>(spa->previousArrow)})
        EXPECT_TRUE(n->isVisible());
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(spa->pages[k]->isVisible());
        EXPECT_EQ(spa->pages[k]->position(), pageAt[k]);
    }
    EXPECT_FALSE(spa->hand->isVisible());
    EXPECT_EQ(spa->faceLayer->position(), Vec2(0, 0));
}

TEST(SpaButtons, EveryButtonStaysTappableInEveryStateOfThePanel) {
    GameWorld w;
    SpaFixture::addPictures(w);
    w.run(SpaView::scene());
    SpaView* spa = w.byClass<SpaView>();
    Scene* s = w.scene();
    // Asks the spa for its buttons afresh at each call, since pages, drawer and items move between
    // states. An empty list of faults is a pass, and the state's name tells which step failed.
    auto check = [&](const std::string& state) {
        EXPECT_EQ(button_check::faults(s, spa->spriteButtons()), std::vector<std::string>{}) << state;
    };
    w.advance(1.0);
    check("at the start");
    // Layer point (384, 600) shows at (384, 578), as 128 + 0.75 x 600 = 578. The same point later
    // serves as the place where each item is dragged.
    auto face = spa->convertToWorldSpace({384, 600});
    w.drag(face, face + Vec2(40, 40), 0.2);
    check("drawer closed");
    w.tap(centreOf(spa->panel->gearButton()));
    w.advance(1.6);
    // Stops the test here if the drawer is shut, because the checks that follow would then pass or
    // fail for the wrong state.
    ASSERT_TRUE(spa->panel->drawerOpen());
    check("drawer open");
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        // Each wait of 0.8 s outlasts the 0.7 s without touch; a shorter one would lose the next
        // tap. Page 1 needs no turn.
        while (spa->currentPage < page) {
            w.tap(spa->convertToWorldSpace(spa->nextArrow->position()));
            w.advance(0.8);
        }
        check("page");
        // One item is dragged on each page. Pages 1, 2 and 5 first get their towel here and then
        // have it replaced by a mask or the left cucumber slice; page 3 must take the pimple
        // remover, as its towel entry is null.
        Sprite* item = page == 3 ? spa->pimpleRemoverItem : page == 4 ? spa->steamerItem : spa->towelItems[page - 1];
        if (page == 1) item = spa->mask1Item;
        if (page == 2) item = spa->mask2Item;
        if (page == 5) item = spa->leftSlice;
        // The press goes to itemSpot, the point the fixture also uses to pick items up, and a
        // frame runs after the press and after the move, so the check sees the item already away
        // from the panel.
        w.down(spa->convertToWorldSpace(spa->itemSpot(item)));
        w.frame();
        w.move(face);
        w.frame();
        check("during a drag");
        w.up(face);
        w.advance(1.6);
        check("after a drag");
    }
}
