// The phase selection: the strip and its arrows, the pause after a step, the
// page tap, the back button and back key, and the language picker over it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "screens/language_selection.h"
#include "screens/level_screen.h"
#include "tests/screens/scene_requests.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
// Tap points in design units. kPageInView sits on the x where the strip parks the chosen page: 620
// * i - 236 - 620 * (phase - 1) comes to 384 whenever i equals phase.
constexpr Vec2 kNext{716, 512}, kPrevious{53, 512}, kBack{65, 970}, kLanguage{570, 970}, kPageInView{384, 512};

// whichlevel goes in before the scene is made because the screen takes its opening phase from it.
// The pointer handed back is borrowed from the running scene, so it must not outlive the world.
level_screen* openOn(GameWorld& w, int phase) {
    whichlevel = phase;
    w.run(level_screen::scene().get());
    return w.byClass<level_screen>();
}

size_t effectsOf(GameWorld& w, const char* file) { return w.audio().effects(file).size(); }
}  // namespace

TEST(LevelScreen, OpensOnThePhaseLastPlayed) {
    struct Case { int phase; uint8_t previous, next; };
    // An arrow with no phase beyond it is dimmed to opacity 150: previous on phase 1, next on
    // phase 4. In between both stay at 255.
    const Case cases[] = {{1, 150, 255}, {2, 255, 255}, {3, 255, 255}, {4, 255, 150}};
    for (const Case& c : cases) {
        GameWorld w;
        level_screen* l = openOn(w, c.phase);
        ASSERT_NE(l, nullptr);
        w.advance(1.0);
        for (int i = 1; i <= 4; ++i) {
            // Pages stand 620 apart and the strip shifts by 620 per phase. For phase 3, pages 1 to
            // 4 land at -856, -236, 384 and 1004, so page 3 is centred.
            EXPECT_FLOAT_EQ(l->page(i)->x(), 620.0f * float(i) - 236 - 620.0f * float(c.phase - 1)) << c.phase;
            EXPECT_FLOAT_EQ(l->page(i)->scale(), i == c.phase ? 1.0f : 0.8f) << c.phase << " page " << i;
        }
        EXPECT_EQ(l->previousButton()->opacity(), c.previous) << c.phase;
        EXPECT_EQ(l->nextButton()->opacity(), c.next) << c.phase;
        EXPECT_EQ(whichlevel, c.phase);
    }
}

TEST(LevelScreen, BuildAsksForTheAdvertAfterASecond) {
    GameWorld w;
    // Set to true first, so that finding it false afterwards proves the build cleared it.
    isMainScreen = true;
    openOn(w, 1);
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(w.hostCalls(), std::vector<std::string>{"ORVPromotion_ShowHomeScreenPopup:false"});
    w.advance(1.0);
    // The whole list is compared, so the order of the calls counts and an extra or repeated call
    // fails the test as well.
    EXPECT_EQ(w.hostCalls(), (std::vector<std::string>{"ORVPromotion_ShowHomeScreenPopup:false", "ShowFullScreenAd",
                                                       "ORVPromotion_ShowMoreButton"}));
}

TEST(LevelScreen, BadPhaseOnBuildShowsTheFirstAndSaysSo) {
    GameWorld w;
    level_screen* l = openOn(w, 9);
    // The bad number is replaced in the global itself, not just on screen, so a later tap starts
    // from a phase that exists.
    EXPECT_EQ(whichlevel, 1);
    EXPECT_FLOAT_EQ(l->page(1)->scale(), 1.0f);
    EXPECT_TRUE(w.logged("no phase 9"));
}

TEST(LevelScreen, AStepPausesTouchAndRescalesAfterTheSlide) {
    GameWorld w;
    level_screen* l = openOn(w, 1);
    w.advance(1.0);

    w.tap(kNext);
    EXPECT_EQ(whichlevel, 2);  // already the new phase while the strip slides
    EXPECT_TRUE(l->isBusy());
    EXPECT_FALSE(l->isTouchEnabled());
    EXPECT_EQ(l->previousButton()->opacity(), 255);
    EXPECT_EQ(effectsOf(w, "Other button.mp3"), 1u);

    // Half of the one-second slide. With touch off, neither the arrow nor the page may react,
    // which the unchanged sound counts below confirm.
    w.advance(0.5);
    w.tap(kNext);  // during the slide: nothing
    w.tap(kPageInView);
    EXPECT_EQ(whichlevel, 2);
    EXPECT_EQ(effectsOf(w, "Other button.mp3"), 1u);
    EXPECT_EQ(effectsOf(w, "dress up sparkle.mp3"), 0u);

    w.advance(0.5);  // the slide is over, the scales are not changed yet
    EXPECT_FLOAT_EQ(l->page(2)->x(), 384);
    EXPECT_FLOAT_EQ(l->page(1)->scale(), 1.0f);
    EXPECT_FLOAT_EQ(l->page(2)->scale(), 0.8f);
    // The scales swap 0.1 after the slide ends, and touch returns by then too. A step therefore
    // takes 1.1 seconds from tap to tap.
    w.advance(0.1);
    EXPECT_FLOAT_EQ(l->page(1)->scale(), 0.8f);
    EXPECT_FLOAT_EQ(l->page(2)->scale(), 1.0f);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_FALSE(l->isBusy());

    // Both ways: up to the wardrobe, where next dims, and back down to the salon.
    for (int i = 0; i < 2; ++i) {
        w.tap(kNext);
        // Waits out the slide and the rescale. A shorter wait would leave touch off and the next
        // tap would be lost.
        w.advance(1.1);
    }
    EXPECT_EQ(whichlevel, 4);
    EXPECT_EQ(l->nextButton()->opacity(), 150);
    for (int i = 0; i < 3; ++i) {
        w.tap(kPrevious);
        w.advance(1.1);
    }
    EXPECT_EQ(whichlevel, 1);
    EXPECT_EQ(l->previousButton()->opacity(), 150);
    EXPECT_EQ(l->nextButton()->opacity(), 255);
    // After three steps up and three down the strip is back exactly where phase 1 puts it, so
    // steps must not add up small errors.
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(l->page(i)->x(), 620.0f * float(i) - 236);
}

TEST(LevelScreen, AStepDuringTheOpeningSlideStillEndsOnAPage) {
    GameWorld w;
    level_screen* l = openOn(w, 2);
    w.advance(0.5);  // the strip is halfway to page 2
    w.tap(kNext);
    w.advance(1.1);
    EXPECT_EQ(whichlevel, 3);
    // The step has to aim at the page's own place. Moving 620 on from the halfway point would
    // leave page 3 at 694, which is 310 off centre.
    EXPECT_FLOAT_EQ(l->page(3)->x(), 384);
}

TEST(LevelScreen, ADimmedArrowIsNoStepAndTheTapGoesOnToThePage) {
    struct Case { int phase; Vec2 arrow; };
    const Case cases[] = {{4, kNext}, {1, kPrevious}};
    for (const Case& c : cases) {
        GameWorld w;
        // Pages wide enough to lie under the arrows.
        for (int i = 1; i <= 4; ++i) w.addPicture("LevelChar_" + std::to_string(i) + ".png", 900, 740);
        // Declared after the world so that it is destroyed first and takes itself off the director
        // while the world still stands.
        SceneRequests changes;
        // With its centre at 384, a picture 900 wide reaches from -66 to 834, which covers both
        // arrows at x 53 and 716.
        level_screen* l = openOn(w, c.phase);
        w.advance(1.0);
        w.tap(c.arrow);
        EXPECT_EQ(whichlevel, c.phase);
        EXPECT_FALSE(l->isBusy());
        EXPECT_EQ(effectsOf(w, "Other button.mp3"), 0u);
        EXPECT_EQ(effectsOf(w, "dress up sparkle.mp3"), 1u) << "the page test did not run";
        w.advance(1.0);
        EXPECT_EQ(changes.phaseAsked(w), c.phase);
    }
}

TEST(LevelScreen, ANeighboursVisibleEdgeStartsThePhaseInView) {
    // Page 2 covers x 64 to 704. Its neighbours are 640 * 0.8 = 512 wide, so page 1 ends at 20 and
    // page 3 begins at 748. The taps at 10 and 760 thus hit a neighbour, yet phase 2 must start.
    const Vec2 edges[] = {{10, 300}, {760, 300}};  // pages 1 and 3 peeking in around page 2
    for (Vec2 at : edges) {
        GameWorld w;
        for (int i = 1; i <= 4; ++i) w.addPicture("LevelChar_" + std::to_string(i) + ".png", 640, 740);
        SceneRequests changes;
        level_screen* l = openOn(w, 2);
        w.advance(1.0);
        w.tap(at);
        EXPECT_FALSE(l->isTouchEnabled()) << at.x;
        EXPECT_FALSE(l->isKeypadEnabled());
        EXPECT_TRUE(l->fireworks()->isActive());
        EXPECT_EQ(effectsOf(w, "dress up sparkle.mp3"), 1u);
        EXPECT_EQ(w.host->callsTo("ORVPromotion_HideMoreButton").size(), 1u);
        w.advance(0.9);
        EXPECT_EQ(changes.phaseAsked(w), 0) << "a phase started before its second was up";
        w.advance(0.1);
        EXPECT_EQ(changes.phaseAsked(w), 2) << at.x;
        EXPECT_EQ(whichlevel, 2);
    }
}

TEST(LevelScreen, APhaseThatCannotStartLeavesTheScreenWorking) {
    GameWorld w;
    SceneRequests changes;
    level_screen* l = openOn(w, 1);
    // Runs past the opening waits, one second for the advert and five for the back key, so what is
    // checked below comes from the tap.
    w.advance(5.0);
    whichlevel = 7;  // nothing to start
    size_t lines = w.logs().size();
    w.tap(kPageInView);
    w.advance(1.0);
    EXPECT_TRUE(changes.requests.empty());
    // Exactly one line is logged for the failed start, and the switches turned off by the tap must
    // come back on, or the player would be stuck.
    EXPECT_EQ(w.logs().size(), lines + 1);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_TRUE(l->isKeypadEnabled());
}

TEST(LevelScreen, BackButtonReturnsToTheTitle) {
    GameWorld w;
    SceneRequests changes;
    level_screen* l = openOn(w, 1);
    w.advance(2.0);  // the button has grown in
    w.tap(kBack);
    EXPECT_EQ(changes.changes(), std::vector<std::string>{"MainScreen@1.5"});
    EXPECT_FALSE(l->isTouchEnabled());
    EXPECT_FALSE(l->isKeypadEnabled());
    EXPECT_EQ(effectsOf(w, "Other button.mp3"), 1u);
    // The tap on the button must not reach the page test as well, or a phase would start while the
    // title is on its way.
    EXPECT_EQ(effectsOf(w, "dress up sparkle.mp3"), 0u);
}

TEST(LevelScreen, BackKeyWaitsFiveSecondsAndClosesThePickerFirst) {
    GameWorld w;
    SceneRequests changes;
    level_screen* l = openOn(w, 1);
    w.advance(4.9);
    w.back();
    EXPECT_TRUE(changes.requests.empty());
    // True means the back key is still ignored. The steps of 4.9 and 0.1 pin the change to the
    // five-second mark.
    EXPECT_TRUE(KeyBKfalse);
    w.advance(0.1);
    EXPECT_FALSE(KeyBKfalse);

    w.tap(kLanguage);
    ASSERT_NE(l->picker(), nullptr);
    EXPECT_EQ(isLevelmulti, 1);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
    w.tap(kLanguage);  // under the picker: no second one
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);

    size_t shown = w.host->callsTo("ORVPromotion_ShowMoreButton").size();
    // With the picker open, back closes it and goes no further: the advert button is asked for
    // again and no scene change is requested.
    w.back();
    EXPECT_TRUE(w.allOf<LanguageSelection>().empty());
    EXPECT_EQ(isLevelmulti, 0);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(w.host->callsTo("ORVPromotion_ShowMoreButton").size(), shown + 1);
    EXPECT_TRUE(changes.requests.empty());

    w.back();
    EXPECT_EQ(changes.changes(), std::vector<std::string>{"MainScreen@1.5"});
    auto& calls = w.audio().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](auto& c) { return c.op == "effect_stop_all"; }));
    // The first press has already asked for the title, so this one must not add a second request.
    w.back();  // a second press before the change takes place
    EXPECT_EQ(changes.requests.size(), 1u);
}
