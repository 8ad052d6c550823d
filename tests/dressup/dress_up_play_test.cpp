// The wardrobe's play: putting items on and taking them off under the
// dress-or-separates rule, paging, switching category, the praise and its
// lock, the done pulse and the end of the game with its closing line.
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "screens/settings_panel.h"
#include "tests/dressup/dressup_fixture.h"
#include "toolkit/particle_setup.h"

using namespace eng;
using dressup_test::centreOf;
using dressup_test::DressUp;

namespace {
constexpr int kNecklace = int(Wardrobe::Necklace), kDress = int(Wardrobe::Dress), kTop = int(Wardrobe::Top),
              kBottom = int(Wardrobe::Bottom), kHair = int(Wardrobe::Hair), kHand = int(Wardrobe::HandObject);

// The drawn box of a node, on the screen.
Rect screenBox(const Node* n) {
    // Two opposite corners are converted, and the minimum and absolute difference keep the size
    // positive when a scale is negative. For a rotated node these corners would not give its full
    // bounds.
    Vec2 a = n->convertToWorldSpace({0, 0});
    Vec2 b = n->convertToWorldSpace({n->contentSize().width, n->contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Effects started after the call at index `from` of the recording.
std::vector<std::string> effectsSince(AudioRecorder& a, size_t from) {
    // The caller reads the size of the recording just before an action and passes it as `from`.
    // Calls with another op, such as a stop, are left out, so the result holds file names in the
    // order they were started.
    std::vector<std::string> out;
    for (size_t i = from; i < a.calls().size(); ++i)
        if (a.calls()[i].op == "effect") out.push_back(a.calls()[i].file);
    return out;
}
}  // namespace

TEST_F(DressUp, TheNecklaceComesOffAndGoesBackOnWithItsFlightAndSparkle) {
    open();
    w.random().script({1});  // an odd draw: the necklace's own praise
    choose(kNecklace);
    Sprite* necklace = worn(Wardrobe::Necklace);
    tapNode(dress->thumb(kNecklace, 2));
    Sprite* flight = dress->flySprite;
    EXPECT_TRUE(look::isFlying(flight));
    EXPECT_EQ(flight->parent(), dress->character);
    // preValue holds the number of the item chosen in each category, with 0 for none. Slot 11 is
    // the necklace's; the tests also read 9 for hair, 10 for ear rings, 13 for the dress and 16
    // for the top. It changes at the tap, before the flight has landed.
    EXPECT_EQ(preValue[11], 2);
    EXPECT_FALSE(necklace->isVisible()) << "it lands after the flight";
    w.advance(0.55);
    EXPECT_TRUE(necklace->isVisible());
    EXPECT_EQ(necklace->pictureName(), "Dressup_neckleas_ (2).png");
    EXPECT_EQ(flight->position(), necklace->position());
    EXPECT_FALSE(flight->isVisible());
    EXPECT_EQ(played("dress up sparkle.mp3"), 1u);
    EXPECT_EQ(played("PERFECT NECKLESS.mp3"), 1u);
    // The sparkle is on the necklace as the squashed layer shows it.
    ASSERT_EQ(dress->particles->childCount(), 1u);
    // The necklace is at y 745 in a layer squashed to 0.9 about the middle line at 512, so it is
    // seen at 512 + 233 * 0.9 = 721.7. The sparkle is held by another node and has to use that
    // height, not 745.
    EXPECT_NEAR(dress->particles->children()[0]->y(), 512 + (745 - 512) * 0.9f, 0.01);
    // Categories count from 1 and these flags from 0, hence the step down by one.
    EXPECT_TRUE(dress->usedFlags.used(kNecklace - 1));

    tapNode(dress->thumb(kNecklace, 2));
    EXPECT_FALSE(necklace->isVisible());
    EXPECT_EQ(preValue[11], 0);
    EXPECT_EQ(dress->flySprite, flight) << "nothing flies off";
    w.advance(1.0);
    EXPECT_EQ(played("dress up sparkle.mp3"), 1u);

    // The count is taken while the hidden sprite of the landed flight is still a child. An equal
    // count after the tap means one sprite left as one came, so repeated dressing does not pile up
    // sprites.
    size_t inLayer = dress->character->childCount();
    tapNode(dress->thumb(kNecklace, 2));
    EXPECT_TRUE(look::isFlying(dress->flySprite));
    EXPECT_EQ(dress->character->childCount(), inLayer) << "the landed flight's sprite made way for the new one";
    w.advance(0.55);
    EXPECT_TRUE(necklace->isVisible());
    EXPECT_EQ(preValue[11], 2);
    EXPECT_EQ(played("dress up sparkle.mp3"), 2u);
}

TEST_F(DressUp, TheDressAndTheSeparatesTakeTurns) {
    open();
    wear(kDress, 2);
    EXPECT_TRUE(worn(Wardrobe::Dress)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Dress)->pictureName(), "Dressup_dress_ (2).png");
    EXPECT_FALSE(worn(Wardrobe::Top)->isVisible());
    EXPECT_FALSE(worn(Wardrobe::Bottom)->isVisible());
    EXPECT_FALSE(istopdress);

    wear(kTop, 5);
    EXPECT_TRUE(istopdress);
    EXPECT_FALSE(worn(Wardrobe::Dress)->isVisible());
    EXPECT_TRUE(worn(Wardrobe::Top)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Top)->pictureName(), "Dressup_top_ (5).png");
    // No bottom was chosen, so the top brings one in its default picture; the separates are shown
    // as a pair.
    EXPECT_TRUE(worn(Wardrobe::Bottom)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Bottom)->pictureName(), "Dressup_botom_ (DEF).png");
    // The dress keeps its number while it is out of sight. The numbers remember the choice for
    // each garment, and istopdress tells which outfit is on show.
    EXPECT_EQ(preValue[13], 2);
    EXPECT_EQ(preValue[16], 5);
}

TEST_F(DressUp, AGarmentUnderTheOtherOutfitIsPutOnNotTakenOffUnseen) {
    open();
    // Top 3 under dress 2: tapping top 3 again brings it back.
    wear(kTop, 3);
    wear(kDress, 2);
    ASSERT_FALSE(worn(Wardrobe::Top)->isVisible());
    choose(kTop);
    // The stored top is already 3, so the number alone would make this tap a taking off. What
    // decides is that top 3 is not visible.
    tapNode(dress->thumb(kTop, 3));
    EXPECT_TRUE(look::isFlying(dress->flySprite)) << "it flies on like any item put on";
    w.advance(0.6);
    EXPECT_TRUE(istopdress);
    EXPECT_TRUE(worn(Wardrobe::Top)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Top)->pictureName(), "Dressup_top_ (3).png");
    EXPECT_FALSE(worn(Wardrobe::Dress)->isVisible());
    EXPECT_EQ(preValue[16], 3);
    // Dress 2 under the separates: tapping it shows dress 2, not the plain one.
    wear(kDress, 2);
    EXPECT_TRUE(worn(Wardrobe::Dress)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Dress)->pictureName(), "Dressup_dress_ (2).png");
    EXPECT_EQ(preValue[13], 2);
    EXPECT_FALSE(istopdress);
}

TEST_F(DressUp, TheGarmentOnShowTappedAgainComesOff) {
    open();
    wear(kDress, 2);
    // This time the number matches and the dress is on show, so the second tap takes it off.
    // Unlike the necklace, a garment does not vanish: the default picture replaces it and the
    // stored number goes to 0.
    wear(kDress, 2);
    EXPECT_FALSE(istopdress);
    EXPECT_TRUE(worn(Wardrobe::Dress)->isVisible());
    EXPECT_EQ(worn(Wardrobe::Dress)->pictureName(), "Dressup_dress_ (def).png");
    EXPECT_EQ(preValue[13], 0);

    wear(kTop, 4);
    wear(kTop, 4);
    EXPECT_TRUE(istopdress);
    EXPECT_TRUE(worn(Wardrobe::Top)->isVisible()) << "taking off shows and hides nothing";
    EXPECT_EQ(worn(Wardrobe::Top)->pictureName(), "Dressup_top_ (def).png");
    EXPECT_EQ(preValue[16], 0);
}

TEST(DressUpOutfitKept, TheNextVisitShowsTheOutfitTheChildLeft) {
    using Taps = std::vector<std::pair<int, int>>;
    // Each pair is a category and an item, tapped in order. The rows end in different ways:
    // separates brought back from under a dress, a dress brought back from under separates, and a
    // dress taken off to its default.
    const Taps sequences[] = {
        {{kTop, 3}, {kDress, 2}, {kTop, 3}},
        {{kDress, 2}, {kTop, 5}, {kDress, 2}},
        {{kTop, 3}, {kBottom, 4}, {kDress, 1}, {kBottom, 4}},
        {{kDress, 2}, {kDress, 2}},
        {{kBottom, 6}, {kDress, 7}, {kBottom, 6}, {kTop, 2}},
    };
    for (const Taps& taps : sequences) {
        SCOPED_TRACE(taps.size());
        dressup_test::WardrobeVisit t;
        t.open();
        for (auto [c, k] : taps) t.wear(c, k);
        // The view is reached through t on every call, so after the second open the same lambda
        // describes the new visit and does not hold on to sprites of the first.
        auto look = [&] {
            std::vector<std::pair<bool, std::string>> out;
            // A garment out of sight may keep any picture.
            for (int c : {kDress, kTop, kBottom}) {
                Sprite* s = t.dress->worn(c);
                out.push_back({s->isVisible(), s->isVisible() ? s->pictureName() : ""});
            }
            return out;
        };
        auto left = look();
        t.open();
        EXPECT_EQ(look(), left);
    }
}

TEST_F(DressUp, PraiseIsAtMostOneLineInThreeSecondsAndTheLockFreesOnlyFromItsOwnTaking) {
    open();
    // Each row: the item put on (hair k) at a time after the first, and the line heard.
    w.random().script({1, 1, 2, 1});
    auto hear = [&](int k, const char* expected) {
        size_t from = w.audio().calls().size();
        tapNode(dress->thumb(kHair, k));
        w.advance(0.55);
        std::vector<std::string> heard;
        for (const std::string& f : effectsSince(w.audio(), from))
            if (f != "Tap Button.mp3" && f != "dress up sparkle.mp3") heard.push_back(f);
        EXPECT_EQ(heard, expected ? std::vector<std::string>{expected} : std::vector<std::string>{}) << k;
    };
    // A line is due 0.5 s after its tap, when the item lands, and the lock holds for 3 s from
    // there: from 0.5 to 3.5 here, and from 3.8 to 6.8 for the third item.
    hear(1, "GOOD HAIR STYLE .mp3");  // t = 0.55: lock taken until 3.5
    w.advance(1.45);
    hear(2, nullptr);                  // t = 2.55: held
    EXPECT_TRUE(dress->lockTaken());
    w.advance(0.75);
    hear(3, "GOOD HAIR STYLE .mp3");  // t = 3.85: free again, taken until 6.8
    w.advance(1.45);
    // This item lands at 5.8. Had the silent one at 2.5 set a release of its own, the lock would
    // have opened at 5.5 and a line would be heard here.
    hear(4, nullptr);                  // t = 5.85: still held; the 2.55 tap set no release
    w.advance(1.45);
    hear(1, "PERFECT .mp3");          // t = 7.85: an even draw, then s = 1
    // The lock's state is kept as the z-order of a marker node, which is why the test reads a
    // z-order to see whether it is taken.
    EXPECT_EQ(dress->lockMarker->zOrder(), DreesUp::kLockTaken);
    w.advance(3.0);
    EXPECT_EQ(dress->lockMarker->zOrder(), DreesUp::kLockFree);
}

TEST_F(DressUp, PraiseLinesByTheDrawAndTheCategory) {
    // An odd first draw asks for the category's own line, and categories without one stay silent,
    // as the bracelet and the socks do. An even first draw is followed by a second that picks a
    // general line or none: 0 then 25 gives a line, 2 then 4 does not.
    struct Case {
        int c, k;
        std::vector<uint32_t> draws;
        const char* line;  // none: nothing is heard, yet the lock is taken
    } cases[] = {
        {int(Wardrobe::Bracelet), 1, {3}, nullptr},
        {int(Wardrobe::EarRings), 2, {5}, "GREAT EAR RINGS.mp3"},
        {int(Wardrobe::Shoes), 1, {77}, "STYLISH FOOT WARE .mp3"},
        {kHand, 3, {99}, "MY FAVORITE HAND BAG .mp3"},
        {kDress, 4, {1}, "LOVELY DRESS .mp3"},
        {kDress, 5, {0, 25}, "GORGEOUS .mp3"},
        {kTop, 1, {2, 4}, nullptr},
        {int(Wardrobe::Socks), 2, {1}, nullptr},
        {kBottom, 3, {98, 31}, "LOVE THEM .mp3"},
        {kBottom, 4, {8, 32}, nullptr},
    };
    open();
    for (const Case& c : cases) {
        // Category and item are packed into one number for the trace, so category 5 with item 4
        // reads 504.
        SCOPED_TRACE(c.c * 100 + c.k);
        choose(c.c);
        // Only thumbnails of the page on show answer a tap, so item 5 needs its page turned up
        // first.
        pageTo(c.k);
        w.advance(3.1);  // the last lock is free
        for (uint32_t v : c.draws) w.random().script({v});
        size_t from = w.audio().calls().size();
        tapNode(dress->thumb(c.c, c.k));
        w.advance(0.55);
        std::vector<std::string> heard;
        for (const std::string& f : effectsSince(w.audio(), from))
            if (f != "Tap Button.mp3" && f != "dress up sparkle.mp3") heard.push_back(f);
        EXPECT_EQ(heard, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_TRUE(dress->lockTaken());
    }
}

TEST_F(DressUp, ThePraiseIsForTheItemPutOnEvenWhenTheCategoryChangesBeforeIt) {
    open();
    w.random().script({1});
    tapNode(dress->thumb(kHair, 2));
    // The hair is still in the air when the category changes, and lands after it. A praise chosen
    // from currentCategory at landing would speak of ear rings.
    w.advance(0.2);
    tapNode(dress->categoryButtons[int(Wardrobe::EarRings)]);
    w.advance(0.4);
    EXPECT_EQ(dress->currentCategory, int(Wardrobe::EarRings));
    EXPECT_EQ(played("GOOD HAIR STYLE .mp3"), 1u);
    EXPECT_EQ(played("GREAT EAR RINGS.mp3"), 0u);
}

TEST_F(DressUp, AllTenCategoriesWornStartTheDonePulseAndTheLastPraiseIsHeardWhole) {
    preValue[18] = 1;  // the hand object from an earlier visit
    open();
    for (int c = 1; c <= 9; ++c) wear(c, 1);
    // Taking off the stored hand object does not count as wearing one.
    wear(kHand, 1);
    EXPECT_FALSE(worn(Wardrobe::HandObject)->isVisible());
    // The wait also lets the last praise lock run out, so the hand object's line can be heard
    // below.
    w.advance(3.0);
    EXPECT_FALSE(dress->donePulseStarted());
    EXPECT_EQ(dress->doneButton->numberOfRunningActions(), 0);

    w.random().script({1});
    wear(kHand, 1, 0.55);
    EXPECT_TRUE(dress->donePulseStarted());
    auto lines = w.audio().effects("MY FAVORITE HAND BAG .mp3");
    ASSERT_EQ(lines.size(), 1u);
    w.advance(1.0);
    EXPECT_TRUE(w.audio().isPlaying(lines[0].id)) << "the pulse does not cut the last category's praise";
    EXPECT_NE(w.audio().calls().back().op, "effect_stop_all");
    // The pulse: 0.9 over 0.3 s, then back to its own scale over 0.1 s, for ever.
    float widest = 0, tallest = 0;
    // The peaks are gathered over many frames because one sample could fall anywhere in the pulse.
    // In x the button's own scale of 1.0 is the peak; in y it is the pulse's 0.9, which shows that
    // its own height scale is no larger than that.
    for (int f = 0; f < 48; ++f, w.frame()) {
        widest = std::max(widest, dress->doneButton->scaleX());
        tallest = std::max(tallest, dress->doneButton->scaleY());
    }
    EXPECT_NEAR(widest, 1.0f, 0.01f);
    EXPECT_NEAR(tallest, 0.9f, 0.01f);
}

TEST(DressUpEnd, TheDoneButtonEndsTheGameWithOneClosingLineHeardWhole) {
    struct Case {
        uint32_t draw;
        const char* line;
    } cases[] = {{1, "I LOOK VERY PRETTY AND GORGEOUS .mp3"}, {2, "HEY I AM COMPLETELY READY NOW .mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dressup_test::WardrobeVisit t;
        t.open();
        GameWorld& w = t.w;
        DreesUp* d = t.dress;
        // An item just put on: its sparkle and its praise are still due.
        t.tapNode(d->thumb(kHair, 2));
        w.advance(0.2);
        w.random().script({c.draw});
        size_t from = w.audio().calls().size();
        t.tapNode(d->doneButton);
        // The stop has to be the very first call after the tap. If it came later, it would cut off
        // the button's own sound or the closing line.
        EXPECT_EQ(w.audio().calls()[from].op, "effect_stop_all");
        EXPECT_EQ(t.played("Other button.mp3"), 1u);
        EXPECT_EQ(d->doneButton->opacity(), 0);
        EXPECT_EQ(d->menu->position(), Vec2(1e8f, 1e8f));
        w.advance(0.25);
        auto closing = w.audio().effects(c.line);
        ASSERT_EQ(closing.size(), 1u);
        size_t lineAt = 0;
        // The assertion above leaves exactly one match, so this index marks the closing line and
        // all later calls can be checked against it.
        for (size_t i = 0; i < w.audio().calls().size(); ++i)
            if (w.audio().calls()[i].op == "effect" && w.audio().calls()[i].file == c.line) lineAt = i;
        w.advance(4.0);
        // Nothing after it but the finale's tune: no praise, no sparkle, no stop.
        for (size_t i = lineAt + 1; i < w.audio().calls().size(); ++i) {
            const AudioRecorder::Call& c = w.audio().calls()[i];
            if (c.op != "effect" || c.file != "finale.mp3") ADD_FAILURE() << "after the closing line: " << c.op << " " << c.file;
        }
        EXPECT_EQ(t.played("finale.mp3"), 1u);
        EXPECT_TRUE(w.audio().isPlaying(closing[0].id));
        EXPECT_EQ(t.played("GOOD HAIR STYLE .mp3"), 0u);
        EXPECT_EQ(t.played("dress up sparkle.mp3"), 0u);
        EXPECT_EQ(t.played("particle 1.mp3"), 1u) << "the phase-complete burst";
        EXPECT_EQ(d->worn(kHair)->pictureName(), "Dressup_hair_ (2).png") << "the item in the air still lands";

        // Column, panel and done button are gone; the settings panel offers menu and share.
        for (int i = 1; i <= kWardrobeCategories; ++i) {
            EXPECT_FALSE(d->categoryButtons[i]->isVisible()) << i;
            // Ten buttons share five rows, so the row repeats after five: button 7 has row index
            // (7 - 1) % 5 = 1, the same as button 2.
            EXPECT_EQ(d->categoryButtons[i]->position(), Vec2(-166, DreesUp::kRowY[(i - 1) % 5])) << i;
        }
        EXPECT_EQ(d->columnUp->position(), Vec2(-110, 840));
        EXPECT_EQ(d->columnDown->position(), Vec2(-110, 180));
        EXPECT_FALSE(d->panelPicture->isVisible());
        EXPECT_FALSE(d->panelUp->isVisible());
        EXPECT_FALSE(d->panelDown->isVisible());
        EXPECT_EQ(d->panelLayer->position(), DreesUp::kPanelOut);
        EXPECT_EQ(d->doneButton->position(), DreesUp::kFarAway);
        for (int k = 1; k <= kWardrobeItems; ++k) EXPECT_FALSE(d->thumb(kHair, k)->isVisible());
        EXPECT_TRUE(d->panel->menuButton()->isVisible());
        EXPECT_TRUE(d->panel->shareButton()->isVisible());
        EXPECT_EQ(d->panel->nextButton()->opacity(), 0);
        EXPECT_TRUE(d->isTouchEnabled());

        // Nothing changes the look any more; the eyes still follow.
        int store[20];
        std::copy(std::begin(preValue), std::end(preValue), store);
        size_t taps = t.played("Tap Button.mp3");
        // Where the thumbnails, the column and its arrows and the lower panel arrow were (the
        // upper one gives way to the share button).
        for (Vec2 p : {Vec2(703, 745), Vec2(66, 737), Vec2(66, 289), Vec2(60, 840), Vec2(703, 150)}) {
            w.tap(p);
            w.advance(0.3);
        }
        EXPECT_EQ(t.played("Tap Button.mp3"), taps);
        EXPECT_EQ(t.played("Other button.mp3"), 1u);
        EXPECT_TRUE(std::equal(std::begin(preValue), std::end(preValue), store));
        w.down({100, 100});
        w.move({700, 900});
        // The eyes are checked while the finger is still down, after a move from one corner of the
        // screen to the other.
        EXPECT_NE(d->carried[kEyeballA]->position(), d->eyes.leftRest);
        w.up({700, 900});
    }
}

TEST_F(DressUp, TheColumnTurnsItsPagesAndAButtonOnTheSecondChoosesItsCategory) {
    open();
    tapNode(dress->columnDown);
    EXPECT_EQ(played("Tap Button.mp3"), 4u);  // three at the opening, one now
    EXPECT_EQ(dress->columnDown->opacity(), 150);
    EXPECT_EQ(dress->columnUp->opacity(), 255);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(dress->categoryButtons[i]->isVisible(), i > 5) << i;
    // The hidden selected button keeps its mark and pulse, and its panel stays.
    EXPECT_EQ(dress->categoryButtons[1]->opacity(), 254);
    EXPECT_EQ(dress->categoryButtons[1]->numberOfRunningActions(), 1);
    EXPECT_TRUE(dress->thumb(kHair, 1)->isVisible());
    tapNode(dress->columnDown);
    EXPECT_EQ(played("Tap Button.mp3"), 4u) << "a dimmed arrow does nothing";

    w.advance(0.3);
    tapNode(dress->categoryButtons[7]);
    EXPECT_EQ(dress->currentCategory, 7);
    // A change of category takes about a second. The old thumbnails go at once, the new ones are
    // there by 0.55 s, and touch comes back by 1.05 s, so a tap in between cannot start another
    // change.
    EXPECT_FALSE(dress->isTouchEnabled());
    EXPECT_FALSE(dress->thumb(kHair, 1)->isVisible());
    EXPECT_FALSE(dress->thumb(7, 1)->isVisible());
    w.advance(0.55);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(dress->thumb(7, k)->isVisible(), k <= 4) << k;
    EXPECT_EQ(dress->categoryButtons[1]->opacity(), 255);
    EXPECT_EQ(dress->categoryButtons[1]->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(dress->categoryButtons[1]->scale(), 1);
    EXPECT_EQ(dress->categoryButtons[7]->opacity(), 254);
    w.advance(0.5);
    EXPECT_TRUE(dress->isTouchEnabled());
    EXPECT_EQ(dress->panelLayer->position(), DreesUp::kPanelIn);

    tapNode(dress->columnUp);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(dress->categoryButtons[i]->isVisible(), i <= 5) << i;
    EXPECT_EQ(dress->columnUp->opacity(), 150);
}

TEST_F(DressUp, ChoosingACategoryWhileTheColumnStillComesInStrandsNoButton) {
    open(1.65);  // button 2 has arrived, 3 to 5 are still on their way
    tapNode(dress->categoryButtons[2]);
    ASSERT_EQ(dress->currentCategory, 2);
    tapNode(dress->categoryButtons[2]);
    w.advance(0.5);
    tapNode(dress->categoryButtons[3]);
    EXPECT_EQ(dress->currentCategory, 2) << "touch is off for a second";
    w.advance(1.0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(dress->categoryButtons[i]->position(), Vec2(66, DreesUp::kRowY[(i - 1) % 5])) << i;
    size_t taps = played("Tap Button.mp3");
    tapNode(dress->categoryButtons[2]);
    EXPECT_EQ(played("Tap Button.mp3"), taps) << "the selected category's button does nothing";
}

TEST_F(DressUp, ThumbnailPagesShareOnePlaceAndOnlyThePageOnShowAnswers) {
    open();
    Vec2 spot = centreOf(dress->thumb(kHair, 1));
    ASSERT_TRUE(screenBox(dress->thumb(kHair, 5)).contains(spot)) << "item 5 waits under item 1";
    w.tap(spot);
    EXPECT_EQ(preValue[9], 1);
    w.advance(0.6);

    tapNode(dress->panelDown);
    EXPECT_EQ(dress->thumbPage, 1);
    EXPECT_EQ(dress->panelUp->opacity(), 255);
    // Pages count from 0 with four items each, so page p shows items 4p + 1 to 4p + 4: 5 to 8 on
    // page 1. Page 2 has only 9 and 10, and the down arrow is dimmed there.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(dress->thumb(kHair, k)->isVisible(), k >= 5 && k <= 8) << k;
    w.advance(0.25);
    w.tap(spot);
    EXPECT_EQ(preValue[9], 5);
    w.advance(0.6);
    tapNode(dress->panelDown);
    w.advance(0.25);
    EXPECT_EQ(dress->thumbPage, 2);
    EXPECT_EQ(dress->panelDown->opacity(), 150);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(dress->thumb(kHair, k)->isVisible(), k >= 9) << k;
    tapNode(dress->panelDown);
    EXPECT_EQ(dress->thumbPage, 2);
    tapNode(dress->panelUp);
    w.advance(0.25);
    EXPECT_EQ(dress->thumbPage, 1);
    EXPECT_EQ(dress->panelDown->opacity(), 255);

    // Another category's thumbnails in the same place never answer either.
    choose(int(Wardrobe::EarRings));
    // The same spot now belongs to ear ring 1. The hair stays at 5, which shows that a hidden
    // thumbnail from another category did not take the tap.
    w.tap(spot);
    EXPECT_EQ(preValue[9], 5);
    EXPECT_EQ(preValue[10], 1);
}

TEST_F(DressUp, TheFingerIsTestedInThePanelsOwnSpace) {
    open();
    // The panel sits 15 below the screen's origin: its children's boxes are in
    // its space, 15 above where they are drawn.
    Rect box = screenBox(dress->thumb(kHair, 4));
    w.tap({box.midX(), box.minY() + 5});
    EXPECT_EQ(preValue[9], 4) << "the drawn thumbnail's lower edge is part of it";
    w.advance(0.6);
    // Against boxes left unconverted, which lie 15 higher, this point would count as a hit. It
    // would then take item 4 off and leave 0, so the unchanged 4 proves the miss.
    w.tap({box.midX(), box.maxY() + 5});
    EXPECT_EQ(preValue[9], 4) << "above the drawn thumbnail is not";

    Rect arrow = screenBox(dress->panelDown);
    // The miss is tried first, while the page is still 0; the tap just inside the lower edge then
    // turns it to 1.
    w.tap({arrow.midX(), arrow.maxY() + 5});
    EXPECT_EQ(dress->thumbPage, 0);
    w.tap({arrow.midX(), arrow.minY() + 4});
    EXPECT_EQ(dress->thumbPage, 1);
}
