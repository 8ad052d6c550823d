// The look a child leaves on at the make-up table is the look the wardrobe
// shows, reached by the table's own next button.
#include <gtest/gtest.h>

#include "phases/makeup/makeup_view.h"
#include "screens/settings_panel.h"
#include "tests/dressup/dressup_fixture.h"
#include "tests/makeup/makeup_fixture.h"

using namespace eng;

TEST(LookCarried, TheMakeUpTablesNextButtonOpensTheWardrobeWearingItsItemsByNumber) {
    GameWorld w;
    // One world passes through both screens, so the pictures of both are needed before the first
    // one opens.
    makeup_test::addStandIns(w);
    dressup_test::addStandIns(w);
    w.run(makeup_view::scene());
    makeup_view* table = w.byClass<makeup_view>();
    ASSERT_NE(table, nullptr);
    w.advance(1.5);
    // Blush is left out on purpose, so the wardrobe must also carry over that nothing was chosen.
    // The numbers all differ, which would reveal two categories being mixed up.
    struct Item { MakeupCategory c; int k; } items[] = {
        {MakeupCategory::EyeColour, 7}, {MakeupCategory::Lips, 3},   {MakeupCategory::EyeShadow, 2},
        {MakeupCategory::EyeLash, 5},   {MakeupCategory::Hair, 4},   {MakeupCategory::EarRings, 6},
    };
    for (const Item& i : items) {
        // The items are chosen by calling the table directly, since its touch handling is not the
        // subject. The next button below gets a real tap, because that way into the wardrobe is.
        table->tapItem(i.c, i.k);
        w.advance(0.7);
    }
    table->completePhase();
    w.advance(1.0);
    MenuItemImage* next = makeup_setting->nextButton();
    w.tap(dressup_test::centreOf(next));
    // The wait covers the change of scene. From here on only the wardrobe is used, not the table.
    w.advance(2.0);

    DreesUp* dress = w.byClass<DreesUp>();
    ASSERT_NE(dress, nullptr) << "the next button leads to the wardrobe";
    EXPECT_EQ(whichlevel, 4);
    struct Shown { int sprite; const char* picture; } shown[] = {
        {kEyeballA, "Dressup_eye_colour_ (7).png"}, {kEyeballB, "Dressup_eye_colour_ (7).png"},
        {kLips, "Dressup_lips_ (3).png"},           {kEyeShadow, "Dressup_eye_shadow_ (2).png"},
        {kEyeLash, "Dressup_eye_lash_ (5).png"},
    };
    // Eye colour 7 is one choice at the table but has to appear on both eyeballs.
    for (const Shown& s : shown) {
        EXPECT_TRUE(dress->carried[s.sprite]->isVisible()) << s.picture;
        EXPECT_EQ(dress->carried[s.sprite]->pictureName(), s.picture);
    }
    EXPECT_FALSE(dress->carried[kBlush]->isVisible()) << "no blush was chosen";
    EXPECT_EQ(dress->worn(int(Wardrobe::Hair))->pictureName(), "Dressup_hair_ (4).png");
    EXPECT_TRUE(dress->worn(int(Wardrobe::EarRings))->isVisible());
    EXPECT_EQ(dress->worn(int(Wardrobe::EarRings))->pictureName(), "Dressup_ear_ring_ (6).png");
}
