// Playing at the make-up table: choosing tools, scrolling thumbnails, putting
// items on and taking them off by the store rule or the tag rule, the sounds
// and praise that answer, and the done button.
#include <gtest/gtest.h>

#include "screens/settings_panel.h"
#include "tests/makeup/makeup_fixture.h"
#include "toolkit/particle_setup.h"

using namespace eng;
using makeup_test::Table;

namespace {
// The next draw of the random source; a value a silent praise left unread goes first.
void draw(std::initializer_list<uint32_t> v) {
    Random::shared().clearScript();
    Random::shared().script(v);
}
}  // namespace

// Lips go by the tag rule: a tap puts an item on unless that same item was the last one put on.
// Steps 3, 5, 3 all apply, the next 3 takes the lips back to bare picture 11 with store 0, and the
// last 3 applies again.
TEST_F(Table, TheTagRuleAppliesThreeFiveThreeAndTogglesThreeThreeThree) {
    open();
    choose(MakeupCategory::Lips);
    struct Step { int k; const char* picture; int store; };
    const Step steps[] = {
        {3, "Makup_lips_ (3).png", 3}, {5, "Makup_lips_ (5).png", 5}, {3, "Makup_lips_ (3).png", 3},
        {3, "Makup_lips_ (11).png", 0}, {3, "Makup_lips_ (3).png", 3},
    };
    // The steps run on one open table, because each expected result depends on the tap before it;
    // reordering them changes what a 3 does.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.k);
        tapItem(s.k);
        EXPECT_EQ(view->lips->pictureName(), s.picture);
        EXPECT_EQ(preValue[7], s.store);
    }
    // Five taps hold one removal, and this sound is expected just once.
    EXPECT_EQ(played("tap sound.mp3"), 1u);
    // The tag joins category and item: 7000 for the lips plus item 3.
    EXPECT_EQ(view->lips->tag(), 7003);
}

TEST_F(Table, TheStoreRuleRemovesWornHairOnAFreshVisitWhileTheTagRuleAppliesEyeColourAgain) {
    // The store must be filled before open(), which dresses the face from it. Entry 9 is the hair
    // and entry 2 the eye colour.
    preValue[9] = 2;
    preValue[2] = 4;
    open();
    // No choose() is needed, since open() waits 1.5 s and the hair tool is in by then. The store
    // already says 2, so the first tap on 2 removes the hair instead of applying it.
    tapItem(2);
    EXPECT_EQ(view->hair->pictureName(), "Makup_hair_ (11).png");
    EXPECT_EQ(preValue[9], 0);
    EXPECT_EQ(view->flySprite->scale(), 0) << "nothing flies when an item comes off";
    choose(MakeupCategory::EyeColour);
    // The store says 4 here too, yet this first tap applies colour 4 again and sets tag 2004. The
    // second tap finds that tag and takes the colour off both eyes.
    tapItem(4);
    EXPECT_EQ(preValue[2], 4);
    EXPECT_EQ(view->eyeballA->tag(), 2004);
    EXPECT_EQ(view->eyeballB->pictureName(), "Makup_eye_colour_ (4).png");
    tapItem(4);
    EXPECT_EQ(view->eyeballA->pictureName(), "Makup_eye_colour_ (11).png");
    EXPECT_EQ(view->eyeballB->pictureName(), "Makup_eye_colour_ (11).png");
    EXPECT_EQ(preValue[2], 0);
}

TEST_F(Table, EarRingsAndLipsShareTagsAndArrowsButEachPanelReadsOnlyItsOwn) {
    open();
    choose(MakeupCategory::EarRings);
    tapItem(3);
    EXPECT_TRUE(view->earRings->isVisible());
    EXPECT_EQ(preValue[10], 3);
    choose(MakeupCategory::Lips);
    tapItem(3);  // same tag 7003, other category: applied, not taken off
    EXPECT_EQ(preValue[7], 3);
    EXPECT_EQ(preValue[10], 3);
    // The eye lash's down arrow carries the ear rings' tag 501 and turns only its own panel.
    choose(MakeupCategory::EyeLash);
    tapNode(view->downArrows[int(MakeupCategory::EyeLash)]);
    w.advance(0.3);
    // Both down arrows answer to the same tag, so the turn has to be checked on both shelves: the
    // eye lashes move to page 1 and the ear rings stay on page 0.
    EXPECT_EQ(view->catalogue.shelf(int(MakeupCategory::EyeLash)).page, 1);
    EXPECT_EQ(view->catalogue.shelf(int(MakeupCategory::EarRings)).page, 0);
    EXPECT_EQ(view->upArrows[int(MakeupCategory::EarRings)]->tag(), 500);
    EXPECT_EQ(view->upArrows[int(MakeupCategory::EyeLash)]->tag(), 500);
}

TEST_F(Table, TheFlightAndTheBurstLandOnTheItemThroughTheCharactersSquash) {
    open();
    choose(MakeupCategory::Lips);
    // Taken in world space, so the character's vertical squash and offset are already in the
    // target that the flying sprite must reach.
    Vec2 lipsOnScreen = centreOf(view->lips);
    // Tapped directly and not through tapItem(), whose 0.7 s wait would outlast the flight that
    // the next checks want to see in the air.
    tapNode(view->thumbOf(MakeupCategory::Lips, 3));
    Sprite* flying = view->flySprite;
    EXPECT_TRUE(look::isFlying(flying));
    EXPECT_EQ(flying->pictureName(), "Makup_lips_ (3).png");
    w.advance(0.6);
    EXPECT_NEAR(flying->x(), lipsOnScreen.x, 0.5);
    EXPECT_NEAR(flying->y(), lipsOnScreen.y, 0.5);
    // An assertion and not an expectation, because the next line reads the first child and must
    // not run on an empty list.
    ASSERT_EQ(Ph3_PartObj->childCount(), 1u);
    Vec2 burst = Ph3_PartObj->convertToWorldSpace(Ph3_PartObj->children()[0]->position());
    EXPECT_NEAR(burst.y, lipsOnScreen.y, 0.5);
    EXPECT_EQ(played("dress up sparkle.mp3"), 1u);
    // Eye colour: two pictures, one to each eye, and the burst on the lashes.
    choose(MakeupCategory::EyeColour);
    tapNode(view->thumbOf(MakeupCategory::EyeColour, 5));
    w.advance(0.6);
    // The flight to the eyes uses more than one sprite, so the landed ones are found by what marks
    // them: direct children of the view, at z order 5, with thumbnail picture 5.
    auto landed = w.allOf<Sprite>(view);
    int onEyes = 0;
    for (Sprite* s : landed)
        if (s->parent() == view && s->zOrder() == 5 && s->pictureName() == "Makup_eye_thumb_ (5).png") ++onEyes;
    EXPECT_EQ(onEyes, 2);
    EXPECT_EQ(view->eyeballA->pictureName(), "Makup_eye_colour_ (5).png");
}

TEST_F(Table, OddItemsSparkleEvenOnesPraiseUnlessALineStartedInTheLastThreeSeconds) {
    open();
    choose(MakeupCategory::Blush);
    tapItem(1);
    EXPECT_EQ(played("particle 1.mp3"), 1u);
    // Draw 0 picks the first praise line. It has to be scripted before the tap that reads it.
    draw({0});
    tapItem(2);
    EXPECT_EQ(played("VERY BEAUTIFUL .mp3"), 1u);
    draw({1});
    tapItem(4);  // 0.7 s later: the lock still holds
    EXPECT_EQ(played("LOOKS GOOD .mp3"), 0u);
    // With the 0.7 s waits after items 2 and 4 this makes 3.9 s since the praise began, past the
    // three-second lock.
    w.advance(2.5);
    // The draw wraps round at 18, so 19 picks the same line as a draw of 1 would.
    draw({18 + 1});
    tapItem(6);
    EXPECT_EQ(played("LOOKS GOOD .mp3"), 1u);
    // Still one sparkle, from item 1: the even items 2, 4 and 6 added none.
    EXPECT_EQ(played("particle 1.mp3"), 1u);
}

TEST_F(Table, ADrawOfTwelvePraisesOnlyEarRingsAndElsewhereKeepsTheLockSilentlyForThreeSeconds) {
    open();
    choose(MakeupCategory::EarRings);
    draw({12});
    tapItem(2);
    EXPECT_EQ(played("GREAT EAR RINGS.mp3"), 1u);
    // Lets the ear ring praise's lock run out, so that the silence that follows comes from the
    // draw of 12 and not from the lock.
    w.advance(3.1);
    choose(MakeupCategory::EyeShadow);
    draw({12});
    tapItem(2);
    EXPECT_EQ(played("GREAT EAR RINGS.mp3"), 1u);
    // Only 0.7 s after the silent draw. Draw 9 has a line for the eye shadow, so hearing nothing
    // shows that the lock was taken without a sound.
    draw({9});
    tapItem(4);
    w.advance(1.0);
    EXPECT_EQ(played("FANTASTIC .mp3"), 0u) << "the silent draw still holds the lock";
    // Now 0.7 + 0.7 + 1.0 + 1.5 = 3.9 s lie behind the silent draw, and the same draw of 9 is
    // heard.
    w.advance(1.5);
    draw({9});
    tapItem(6);
    EXPECT_EQ(played("FANTASTIC .mp3"), 1u);
    // Hair has its own five lines.
    choose(MakeupCategory::Hair);
    w.advance(3.1);
    draw({3});
    tapItem(8);
    EXPECT_EQ(played("MY FAVORITE .mp3"), 1u);
}

TEST_F(Table, TapsWhileAThumbnailBumpsOrAnItemFliesAreIgnored) {
    open();
    choose(MakeupCategory::Lips);
    // The count starts here because opening the table and choosing a tool may already have played
    // this sound.
    size_t taps = played("Tap Button.mp3");
    tapNode(view->thumbOf(MakeupCategory::Lips, 2));
    tapNode(view->thumbOf(MakeupCategory::Lips, 2));  // within 0.2 s
    tapNode(view->thumbOf(MakeupCategory::Lips, 4));  // within 0.5 s, while 2 flies
    w.advance(0.7);
    EXPECT_EQ(preValue[7], 2);
    EXPECT_EQ(view->lips->pictureName(), "Makup_lips_ (2).png");
    // Three taps, one sound: the two refused taps must be silent as well as without effect.
    EXPECT_EQ(played("Tap Button.mp3"), taps + 1);
    // The same item 4 is accepted once the flight has landed, so the earlier refusal was
    // temporary.
    tapItem(4);
    EXPECT_EQ(preValue[7], 4);
}

TEST_F(Table, ThumbnailsScrollDownDownUpAndHiddenOnesNeverAnswer) {
    open();
    int hair = int(MakeupCategory::Hair);
    tapNode(view->downArrows[hair]);
    w.advance(0.3);
    tapNode(view->downArrows[hair]);
    w.advance(0.3);
    // Pages count from 0 and hold four items, so the ten hair items need pages 0 to 2, and the
    // last one shows just 9 and 10 in the top two places.
    EXPECT_EQ(view->thumbPage, 2);
    EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, 9)->position(), Vec2(700, 741));
    EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, 10)->position(), Vec2(700, 580));
    // Dimmed, since no page follows.
    EXPECT_EQ(view->downArrows[hair]->opacity(), 100);
    w.tap(view->panels[hair]->convertToWorldSpace({700, 431}));  // an empty place
    w.advance(0.6);
    EXPECT_EQ(preValue[9], 0);
    tapNode(view->upArrows[hair]);
    w.advance(0.3);
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, k)->position().x, 700);
    EXPECT_EQ(view->thumbOf(MakeupCategory::Hair, 5)->position(), Vec2(700, 741));
    // Two turns down and one up; the tap on the empty place adds no sound.
    EXPECT_EQ(played("Other button.mp3"), 3u);
}

TEST_F(Table, EveryCategoryTappedOnceEvenToRemoveStartsTheDonePulse) {
    preValue[9] = 1;  // the first hair tap takes the worn hair off
    open();
    for (int c = 0; c < kMakeupCategories; ++c) {
        // Checked before every category, so the pulse must still be off after six of the seven
        // have been used.
        EXPECT_FALSE(view->donePulseStarted());
        choose(MakeupCategory(c));
        tapItem(1);
    }
    EXPECT_EQ(preValue[9], 0);
    EXPECT_TRUE(view->donePulseStarted());
    float widest = 0;
    // The width swings during the pulse, so the largest of 40 frames is kept; a single frame could
    // miss the peak. The tolerance below allows for a peak that falls between two frames.
    for (int f = 0; f < 40; ++f) {
        w.frame();
        widest = std::max(widest, view->doneButton->scaleX());
    }
    EXPECT_NEAR(widest, 1.2f, 0.02);
}

TEST_F(Table, DoneAnswersOnceAndTheClosingLineIsHeardWholeEvenRightAfterAnItem) {
    open();
    choose(MakeupCategory::Lips);
    tapNode(view->thumbOf(MakeupCategory::Lips, 2));  // its burst and praise still to come
    w.advance(0.1);
    tapNode(view->doneButton);
    tapNode(view->doneButton);
    w.advance(0.3);
    auto line = w.audio().effects("I LOOK VERY BEAUTIFUL NOW .mp3");
    ASSERT_EQ(line.size(), 1u);
    // Marks the end of the call log after the line has begun, so that a stop made by the done
    // button before its own line does not count.
    size_t after = w.audio().calls().size();
    w.advance(6.0);
    EXPECT_TRUE(w.audio().isPlaying(line[0].id));
    for (size_t i = after; i < w.audio().calls().size(); ++i)
        EXPECT_NE(w.audio().calls()[i].op, "effect_stop_all") << "something cut the closing line";
    // The lips were tapped 0.1 s before done, so their landing was still ahead; done must cancel
    // its sound while keeping the choice in the store and on the face.
    EXPECT_EQ(played("dress up sparkle.mp3"), 0u);
    // To the eye 254 equals full opacity, but it tells an answered button from an untouched one at
    // 255.
    EXPECT_EQ(view->doneButton->opacity(), 254);
    EXPECT_EQ(view->currentCategory, MakeupCategory::None);
    EXPECT_EQ(preValue[7], 2) << "the item tapped before done is kept";
    EXPECT_EQ(view->lips->pictureName(), "Makup_lips_ (2).png");
    EXPECT_TRUE(view->panel->nextButton()->isVisible());
    EXPECT_FALSE(view->bottomBar->isVisible());
}

TEST_F(Table, AfterDoneTheLookNoLongerChangesEvenByTheLateHairTool) {
    // A settle time of 0 leaves the clock at the start, so done can be tapped before the hair tool
    // arrives.
    open(0);
    w.advance(0.3);
    tapNode(view->doneButton);  // before the hair tool comes in at 1 s
    w.advance(1.5);
    EXPECT_EQ(view->currentCategory, MakeupCategory::None);
    // Where the hair thumbnails would be: nothing answers.
    w.tap(704, 741);
    // As long as tapItem() waits, so an item picked by mistake would have reached the store by
    // now.
    w.advance(0.7);
    EXPECT_EQ(preValue[9], 0);
    EXPECT_EQ(view->hair->pictureName(), "Makup_hair_ (11).png");
    EXPECT_EQ(w.audio().effects("TIME FOR THE MAKE OVER .mp3").size(), 0u) << "the start line gives way";
}

TEST_F(Table, TheLookWrittenHereReachesTheNextVisit) {
    open();
    tapItem(6);
    choose(MakeupCategory::EyeShadow);
    tapItem(3);
    choose(MakeupCategory::Lips);
    tapItem(9);
    // Opens a second table in the same world. The look can reach it through the global store,
    // which is not reset in between.
    w.run(makeup_view::scene());
    makeup_view* again = w.byClass<makeup_view>();
    // The old view is compared by address and not read, as its scene has been replaced.
    ASSERT_NE(again, view);
    EXPECT_EQ(again->hair->pictureName(), "Makup_hair_ (6).png");
    EXPECT_EQ(again->eyeShadow->pictureName(), "Makup_eye_shasdow_ (3).png");
    EXPECT_TRUE(again->eyeShadow->isVisible());
    EXPECT_EQ(again->lips->pictureName(), "Makup_lips_ (9).png");
}
