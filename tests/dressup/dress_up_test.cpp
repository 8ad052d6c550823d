// The wardrobe's build: the entrance of the column and the panel, the opening
// sounds, the look carried from the store, the eyes, the ways out, the share's
// exact restore, and buttons a child can always reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/particles/particle_system.h"
#include "screens/settings_panel.h"
#include "tests/dressup/dressup_fixture.h"
#include "tests/screens/scene_requests.h"
#include "tests/support/button_overlap.h"
#include "toolkit/particle_setup.h"

using namespace eng;
using dressup_test::centreOf;
using dressup_test::DressUp;

namespace {
// Adds up the thumbnails' own visible flags over the whole wardrobe, not just the current
// category, so a picture left showing in a category that is not open raises the count too.
// Categories and items both count from 1.
int visibleThumbs(DreesUp* d) {
    int n = 0;
    for (int c = 1; c <= kWardrobeCategories; ++c)
        for (int k = 1; k <= kWardrobeItems; ++k) n += d->thumb(c, k)->isVisible();
    return n;
}
}  // namespace

TEST_F(DressUp, OpensOnTheHairWhileTheColumnAndThePanelComeIn) {
    // A settle time of 0 makes the fixture skip its waiting, so the checks up to the first advance
    // read the wardrobe as it was built, before its entrance has moved anything.
    open(0);
    EXPECT_EQ(whichlevel, 4);
    EXPECT_EQ(setting_dressup, dress->panel);
    EXPECT_EQ(particle_dressup, dress->particles);
    auto calls = w.hostCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ORVPromotion_HideMoreButton"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sendScreen:Moonpetal_DreesUp"), 1);

    EXPECT_EQ(dress->currentCategory, 1);
    EXPECT_EQ(visibleThumbs(dress), 4);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(dress->thumb(1, k)->isVisible()) << k;
    // All ten buttons wait stacked at one spot off the left edge, and just the first five, the
    // column's first page, are visible. The other five make the same entrance while hidden, which
    // the position check after the entrance relies on.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(dress->categoryButtons[i]->position(), Vec2(-200, 513)) << i;
        EXPECT_EQ(dress->categoryButtons[i]->isVisible(), i <= 5) << i;
    }
    EXPECT_EQ(dress->categoryButtons[1]->opacity(), 254);
    // Both panels open on their first page, so the up arrows are dimmed to 150, while the column's
    // down arrow is at full opacity because a second page follows.
    EXPECT_EQ(dress->panelUp->opacity(), 150);
    EXPECT_EQ(dress->columnUp->opacity(), 150);
    EXPECT_EQ(dress->columnDown->opacity(), 255);
    // The lock marker is drawn behind the background, far off the screen.
    EXPECT_EQ(dress->lockMarker->zOrder(), DreesUp::kLockFree);
    EXPECT_LT(dress->lockMarker->zOrder(), dress->background->zOrder());
    EXPECT_EQ(dress->flySprite, dress->flyPlaceholder);
    EXPECT_EQ(dress->panelLayer->position(), DreesUp::kPanelOut);
    EXPECT_EQ(dress->character->scaleY(), 0.9f);
    EXPECT_EQ(dress->menuButton->tag(), 1001);

    // The advances add up: this one stops at 1.45 s and the next at 1.55 s, so the panel has to
    // arrive between the two. The arrows must be full size by 2.05 s and the buttons in their rows
    // by 2.55 s.
    w.advance(1.45);
    EXPECT_EQ(dress->columnUp->scale(), 0);
    EXPECT_NE(dress->panelLayer->position(), DreesUp::kPanelIn);
    w.advance(0.1);
    EXPECT_EQ(dress->panelLayer->position(), DreesUp::kPanelIn);
    w.advance(0.5);
    EXPECT_FLOAT_EQ(dress->columnUp->scale(), 1);
    EXPECT_FLOAT_EQ(dress->columnDown->scale(), 1);
    w.advance(0.5);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(dress->categoryButtons[i]->position(), Vec2(66, DreesUp::kRowY[(i - 1) % 5])) << i;
    // The selected button pulses between 0.9 and 1.
    float smallest = 1;
    // One reading could catch the pulse at any size, so the smallest scale over sixty frames is
    // kept. Since the search starts from 1, only the lower end of the pulse is checked.
    for (int f = 0; f < 60; ++f, w.frame()) smallest = std::min(smallest, dress->categoryButtons[1]->scale());
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
}

TEST_F(DressUp, TheOpeningTapsAndTheLineCutToItsLength) {
    open(0);
    // Each sound is caught between two readings of a running clock. The spoken line is absent at
    // 0.45 s and has been played once by 0.55 s, so it starts about half a second in.
    w.advance(0.45);
    EXPECT_EQ(played("TIME TO DRESS UP NOW.mp3"), 0u);
    w.advance(0.1);
    ASSERT_EQ(played("TIME TO DRESS UP NOW.mp3"), 1u);
    // The id names this one playback, so the later checks ask whether this very line still sounds
    // and not whether its file was ever played.
    uint32_t line = w.audio().effects("TIME TO DRESS UP NOW.mp3")[0].id;
    EXPECT_EQ(played("Tap Button.mp3"), 0u);
    w.advance(0.5);   // 1.05 s
    EXPECT_EQ(played("Tap Button.mp3"), 1u);
    w.advance(0.25);  // 1.3 s
    EXPECT_EQ(played("Tap Button.mp3"), 2u);
    w.advance(0.25);  // 1.55 s
    EXPECT_EQ(played("Tap Button.mp3"), 3u);
    w.advance(0.65);  // 2.2 s
    EXPECT_TRUE(w.audio().isPlaying(line));
    // The clock now reads 2.3 s. A line begun near 0.5 s and cut after 1.75 s ends near 2.25 s,
    // between this reading and the one at 2.2 s.
    w.advance(0.1);
    EXPECT_FALSE(w.audio().isPlaying(line)) << "cut at 1.75 s";
    // A further second of silence from the taps shows that the opening has exactly three of them
    // and does not go on repeating.
    w.advance(1.0);
    EXPECT_EQ(played("Tap Button.mp3"), 3u);
}

TEST_F(DressUp, TheMakeUpChosenAtTheTableIsDrawnHereByItsNumbers) {
    // The store has to be filled before the scene opens, because the build picks the pictures from
    // it. Each entry gets a different number, so two entries read in the wrong order would show up
    // as a wrong picture.
    preValue[2] = 7;  // eye colour
    preValue[7] = 3;  // lips
    preValue[3] = 5;  // eye shadow
    preValue[4] = 9;  // eye lash
    open(0);
    EXPECT_EQ(dress->carried[kEyeballA]->pictureName(), "Dressup_eye_colour_ (7).png");
    EXPECT_EQ(dress->carried[kEyeballB]->pictureName(), "Dressup_eye_colour_ (7).png");
    // One picture serves both eyes, so the second eyeball is mirrored. A change of eye colour has
    // to reach both sprites.
    EXPECT_TRUE(dress->carried[kEyeballB]->isFlippedX());
    EXPECT_FALSE(dress->carried[kEyeballA]->isFlippedX());
    EXPECT_EQ(dress->carried[kLips]->pictureName(), "Dressup_lips_ (3).png");
    EXPECT_FALSE(dress->carried[kBlush]->isVisible()) << "no blush was chosen";
    EXPECT_TRUE(dress->carried[kEyeShadow]->isVisible());
    EXPECT_EQ(dress->carried[kEyeShadow]->pictureName(), "Dressup_eye_shadow_ (5).png");
    EXPECT_EQ(dress->carried[kEyeLash]->pictureName(), "Dressup_eye_lash_ (9).png");
    // The eyes rest where the store's pictures put them.
    EXPECT_EQ(dress->eyes.leftRest, Vec2(331, 872));
    EXPECT_EQ(dress->eyes.rightRest, Vec2(392, 872));
}

TEST_F(DressUp, TheAccessoriesAndHairKeptInTheStoreAreWornAgain) {
    // Entries 13, 16 and 17 are left out on purpose: they hold the dress, the top and the bottom,
    // which depend on each other and on a flag and have their own table of cases below.
    preValue[9] = 2;
    preValue[10] = 3;
    preValue[11] = 4;
    preValue[12] = 5;
    preValue[14] = 6;
    preValue[15] = 7;
    preValue[18] = 8;
    preValue[6] = 1;  // blush
    open(0);
    struct Row { Wardrobe c; const char* picture; } rows[] = {
        {Wardrobe::Hair, "Dressup_hair_ (2).png"},        {Wardrobe::EarRings, "Dressup_ear_ring_ (3).png"},
        {Wardrobe::Necklace, "Dressup_neckleas_ (4).png"}, {Wardrobe::Bracelet, "Dressup_breceleat_ (5).png"},
        {Wardrobe::Socks, "Dressup_sox_ (6).png"},        {Wardrobe::Shoes, "Dressup_shoes_ (7).png"},
        {Wardrobe::HandObject, "Dressup_hand_object_ (8).png"},
    };
    // Visibility and picture are checked separately, since a sprite can hold the right picture and
    // still be hidden.
    for (const Row& r : rows) {
        EXPECT_TRUE(worn(r.c)->isVisible()) << r.picture;
        EXPECT_EQ(worn(r.c)->pictureName(), r.picture);
    }
    EXPECT_TRUE(dress->carried[kBlush]->isVisible());
    EXPECT_EQ(dress->carried[kBlush]->pictureName(), "Dressup_blush_ (1).png");
}

TEST(DressUpOutfit, TheStoredOutfitIsTheDressOrTheSeparatesOnlyWhenTheStoreHoldsThem) {
    // The separates show only when the flag is set and a top or a bottom is stored. With the flag
    // set and both at 0 the default dress stays, and with the flag clear a stored top 3 is ignored
    // and keeps its default picture. One piece is enough: bottom 4 alone shows the separates, with
    // the top in its default picture.
    struct Case {
        bool topDress;
        int dress, top, bottom;
        bool dressShown;
        const char *dressPic, *topPic, *bottomPic;
    } cases[] = {
        {false, 0, 0, 0, true, "Dressup_dress_ (def).png", "Dressup_top_ (def).png", "Dressup_botom_ (DEF).png"},
        {true, 0, 0, 0, true, "Dressup_dress_ (def).png", "Dressup_top_ (def).png", "Dressup_botom_ (DEF).png"},
        {false, 0, 3, 0, true, "Dressup_dress_ (def).png", "Dressup_top_ (def).png", "Dressup_botom_ (DEF).png"},
        {false, 2, 3, 4, true, "Dressup_dress_ (2).png", "Dressup_top_ (def).png", "Dressup_botom_ (DEF).png"},
        {true, 2, 3, 0, false, "Dressup_dress_ (def).png", "Dressup_top_ (3).png", "Dressup_botom_ (DEF).png"},
        {true, 0, 0, 4, false, "Dressup_dress_ (def).png", "Dressup_top_ (def).png", "Dressup_botom_ (4).png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.topDress << " " << c.dress << " " << c.top << " " << c.bottom);
        // Each row gets a world of its own, which is why this is a plain test without the fixture:
        // the outfit is settled while the scene is built, so a row needs a fresh opening.
        GameWorld w;
        dressup_test::addStandIns(w);
        istopdress = c.topDress;
        preValue[13] = c.dress;
        preValue[16] = c.top;
        preValue[17] = c.bottom;
        w.run(DreesUp::scene());
        DreesUp* d = w.byClass<DreesUp>();
        ASSERT_NE(d, nullptr);
        Sprite* dress = d->worn(int(Wardrobe::Dress));
        Sprite* top = d->worn(int(Wardrobe::Top));
        Sprite* bottom = d->worn(int(Wardrobe::Bottom));
        EXPECT_EQ(dress->isVisible(), c.dressShown);
        EXPECT_EQ(top->isVisible(), !c.dressShown);
        EXPECT_EQ(bottom->isVisible(), !c.dressShown);
        // The scene's own record of which outfit is on has to agree with the three sprites.
        EXPECT_EQ(d->separatesShown, !c.dressShown);
        EXPECT_EQ(istopdress, c.topDress) << "the build only reads the flag";
        EXPECT_EQ(dress->pictureName(), c.dressPic);
        EXPECT_EQ(top->pictureName(), c.topPic);
        EXPECT_EQ(bottom->pictureName(), c.bottomPic);
    }
}

TEST_F(DressUp, AStoreEntryThatIsNoItemIsLoggedAndShowsNothing) {
    // One value lies above the item numbers and one below zero, so both ends of the range check
    // are covered. Neither may be turned into a picture name.
    preValue[13] = 42;
    preValue[11] = -3;
    open(0);
    EXPECT_TRUE(w.logged("store entry 13 holds 42"));
    EXPECT_TRUE(w.logged("store entry 11 holds -3"));
    // What a refused entry leaves behind depends on the category: the dress keeps the default
    // picture it was built with, while the necklace stays hidden.
    EXPECT_EQ(worn(Wardrobe::Dress)->pictureName(), "Dressup_dress_ (def).png");
    EXPECT_FALSE(worn(Wardrobe::Necklace)->isVisible());
}

TEST_F(DressUp, TheEyesFollowTheFingerAnywhereAndRestWhenItLifts) {
    open();
    Sprite* a = dress->carried[kEyeballA];
    Sprite* b = dress->carried[kEyeballB];
    // The eyes move by a hundredth of the finger's distance from this point. For a finger at (10,
    // 10) the left eye goes to 331 - 3.74 = 327.26 across and 872 - 5.07 = 866.93 up, and a finger
    // on the point itself leaves the eyes at rest.
    const Vec2 centre{384, 517};
    for (Vec2 finger : {Vec2(10, 10), Vec2(760, 1000), Vec2(384, 517), Vec2(700, 300)}) {
        // Every round presses at the same spot and then moves, so the expected place depends on
        // where the finger is and not on how far it has travelled since the press.
        w.down({400, 500});
        w.move(finger);
        EXPECT_NEAR(a->x(), 331 + (finger.x - centre.x) * 0.01f, 1e-3) << finger.x;
        EXPECT_NEAR(a->y(), 872 + (finger.y - centre.y) * 0.01f, 1e-3) << finger.y;
        EXPECT_NEAR(b->x(), 392 + (finger.x - centre.x) * 0.01f, 1e-3);
        w.up(finger);
        // Exact equality matters here: the eyes have to return to their stored rest, or small
        // errors would add up from one touch to the next.
        EXPECT_EQ(a->position(), Vec2(331, 872));
        EXPECT_EQ(b->position(), Vec2(392, 872));
        EXPECT_EQ(dress->lockMarker->position(), DreesUp::kFarAway);
    }
}

TEST(DressUpWaysOut, LeaveOnceByTheRoundFade) {
    // Each way out is a function run on a fresh wardrobe, so the checks before and after it are
    // the same for all three. The last one must finish the look first and wait for the settings
    // panel's menu button before tapping it.
    struct Case {
        const char* name;
        std::function<void(GameWorld&, DreesUp*)> leave;
    } cases[] = {
        {"back key after the guard", [](GameWorld& w, DreesUp*) { w.back(); }},
        {"the menu button", [](GameWorld& w, DreesUp* d) { w.tap(centreOf(d->menuButton)); }},
        {"the settings menu once the look is done",
         [](GameWorld& w, DreesUp* d) {
             w.tap(centreOf(d->doneButton));
             w.advance(1.6);
             w.tap(centreOf(d->panel->menuButton()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        dressup_test::addStandIns(w);
        SceneRequests requests;
        w.run(DreesUp::scene());
        DreesUp* d = w.byClass<DreesUp>();
        ASSERT_NE(d, nullptr);
        // Pressed as soon as the scene opens, this back key must neither leave at once nor be
        // remembered and acted on when the guard ends.
        w.back();
        w.advance(4.9);
        EXPECT_TRUE(requests.changes().empty()) << "the back key waits 5 s";
        // The total is now 5.1 s, just past the guard, so the way out under test is free to work.
        w.advance(0.2);
        c.leave(w, d);
        EXPECT_EQ(requests.changes(), std::vector<std::string>{"level_screen@1.5"});
        w.advance(0.5);
        // Half a second into the 1.5 s fade the old scene is still there, so both the back key and
        // the menu button are tried again and must add no request.
        w.back();
        w.tap(centreOf(d->menuButton));
        EXPECT_EQ(requests.changes().size(), 1u) << "nothing starts a second scene change during the fade";
        w.advance(1.5);
        // The fade is over and the wardrobe has been destroyed, so d must not be used from here
        // on. The scene is looked up by class and the globals are read directly.
        EXPECT_EQ(w.byClass<DreesUp>(), nullptr);
        EXPECT_EQ(setting_dressup, nullptr) << "no global outlives the wardrobe";
        EXPECT_EQ(particle_dressup, nullptr);
    }
}

// A child double-taps done: a second tap on the same spot, anywhere on done, up
// to a second later, never leaves the finished look nor cuts its closing line.
TEST(DressUpEnd, ADoubleTapOnDoneStaysOnTheFinishedLook) {
    // Five gaps and four spots make twenty runs, each in a new world, because the first tap on
    // done cannot be taken back.
    for (double gap : {0.1, 0.3, 0.6, 0.8, 1.0}) {
        for (Vec2 corner : {Vec2(0.5f, 0.5f), Vec2(0.05f, 0.1f), Vec2(0.95f, 0.1f), Vec2(0.05f, 0.9f)}) {
            SCOPED_TRACE(::testing::Message() << gap << " s at " << corner.x << "," << corner.y);
            GameWorld w;
            dressup_test::addStandIns(w);
            SceneRequests requests;
            w.run(DreesUp::scene());
            DreesUp* d = w.byClass<DreesUp>();
            ASSERT_NE(d, nullptr);
            w.advance(5.5);
            Size size = d->doneButton->contentSize();
            // The fractions are turned into a screen point before the first tap, so the second tap
            // lands on the same place on the screen whatever the button has done in between.
            Vec2 spot = d->doneButton->convertToWorldSpace({size.width * corner.x, size.height * corner.y});
            w.tap(spot);
            // If the first tap missed, the rest would pass without testing anything, so the run
            // stops here.
            ASSERT_EQ(d->doneButton->opacity(), 0) << "done took the first tap";
            w.advance(gap);
            w.tap(spot);
            w.advance(1.0);
            EXPECT_TRUE(requests.changes().empty());
            // The closing line, once, and nothing stops it.
            const auto& calls = w.audio().calls();
            // Either of the two closing lines is accepted, so the test does not depend on which
            // one the scene chose.
            auto line = std::find_if(calls.begin(), calls.end(), [](const AudioRecorder::Call& c) {
                return c.op == "effect" && (c.file == "I LOOK VERY PRETTY AND GORGEOUS .mp3" ||
                                            c.file == "HEY I AM COMPLETELY READY NOW .mp3");
            });
            ASSERT_NE(line, calls.end());
            // Only the calls after the line count. Stopping all effects would cut it, and so would
            // a stop with its own id, while stopping any other single effect is allowed.
            for (auto c = line + 1; c != calls.end(); ++c) {
                EXPECT_NE(c->op, "effect_stop_all");
                EXPECT_FALSE(c->op == "effect_stop" && c->id == line->id);
            }
        }
    }
}

// Visibility, place, draw order and opacity of every node of the wardrobe.
std::map<Node*, std::tuple<bool, Vec2, int, int>> snapshot(DressUp& t) {
    // The map is keyed by node, so comparing two snapshots also fails when a node was added or
    // removed in between. It holds plain pointers and keeps no node alive.
    std::map<Node*, std::tuple<bool, Vec2, int, int>> out;
    for (Node* n : t.w.findAll([](Node*) { return true; }, t.dress))
        out[n] = {n->isVisible(), n->position(), n->zOrder(), n->opacity()};
    return out;
}

TEST_F(DressUp, AShareRestoresEveryNodeExactlyInPlayAndAfterTheEnd) {
    open(1.2);  // the panel still slides in
    // At 1.2 s the panel is between its two resting places, so a restore that simply put it in or
    // out would fail. It has to return to the very point where it was interrupted.
    auto before = snapshot(*this);
    dress->hideForShare();
    EXPECT_FALSE(dress->doneButton->isVisible());
    EXPECT_EQ(dress->panelLayer->position(), DreesUp::kPanelOut);
    EXPECT_FALSE(dress->columnUp->isVisible());
    EXPECT_EQ(dress->categoryButtons[4]->zOrder(), -1);
    dress->restoreAfterShare();
    // No time passes between hiding and restoring, so any difference comes from the restore itself
    // and not from a running action.
    EXPECT_EQ(snapshot(*this), before);

    // After the end the column, the arrows and the panel are gone: the share
    // must not bring them back.
    w.advance(1.5);
    tapNode(dress->doneButton);
    w.advance(1.6);
    // A new snapshot is needed because the finished look is now the state to keep. A restore that
    // made everything visible would bring back the parts that went away with done.
    before = snapshot(*this);
    share_gate::setSwitchedOffForRun(true);
    tapNode(dress->panel->shareButton());
    // Compared before another frame runs, so whatever the tap hid for the picture must already be
    // back when the tap returns.
    EXPECT_EQ(snapshot(*this), before);
    w.frame();  // the picture is answered once it is whole
    auto calls = w.hostCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Open_Share_Sheet:Image_Save.png"), 1);
}

// Every shown button lies on the screen and on no other, in every state of
// the wardrobe, also when the host squashes the view to 0.9 about either edge.
TEST(DressUpButtons, EveryButtonStaysTappableInEveryState) {
    for (float request : {100.0f, -90.0f, 90.0f}) {
        SCOPED_TRACE(request);
        GameWorld w;
        dressup_test::addStandIns(w);
        // Both globals are set before the scene opens, so the wardrobe is laid out and tapped
        // under the requested view from its first frame.
        ScalePixels = request;
        IsScaleWithAnimation = true;
        w.run(DreesUp::scene());
        DreesUp* d = w.byClass<DreesUp>();
        ASSERT_NE(d, nullptr);
        w.advance(2.5);
        // Comparing the list of faults with an empty one makes a failure print each fault, and the
        // state's name tells at which step it arose.
        auto check = [&](const std::string& state) {
            EXPECT_EQ(button_check::faults(w.scene(), d->spriteButtons()), std::vector<std::string>{}) << state;
        };
        check("at the start");
        // Going upwards from 1, the first five categories are already on show and the column has
        // to be turned when category 6 is reached.
        for (int c = 1; c <= kWardrobeCategories; ++c) {
            if (!d->categoryButtons[c]->isVisible()) {
                w.tap(centreOf(c > 5 ? d->columnDown : d->columnUp));
                w.advance(0.3);
                check("column turned");
            }
            // The category that is already open is not tapped. For the others the wait lets the
            // panel come back before its buttons are checked.
            if (c != d->currentCategory) {
                w.tap(centreOf(d->categoryButtons[c]));
                w.advance(1.1);
            }
            ASSERT_EQ(d->currentCategory, c);
            // Three pages need two turns, so the down arrow is left alone after the last page has
            // been checked.
            for (int page = 0; page < 3; ++page) {
                check("category " + std::to_string(c) + " page " + std::to_string(page));
                if (page < 2) {
                    w.tap(centreOf(d->panelDown));
                    w.advance(0.25);
                }
            }
        }
        // The gear is on show from the start, as at the make-up table, and its
        // drawer opens and closes with a tap.
        ASSERT_TRUE(button_check::shownOnScreen(d->panel->gearButton()));
        w.tap(centreOf(d->panel->gearButton()));
        w.advance(1.6);
        check("drawer open");
        EXPECT_TRUE(button_check::shownOnScreen(d->panel->musicButton()));
        EXPECT_TRUE(button_check::shownOnScreen(d->panel->effectsButton()));
        w.tap(centreOf(d->panel->gearButton()));
        w.advance(1.6);
        check("drawer closed");
        w.tap(centreOf(d->doneButton));
        w.advance(1.6);
        ASSERT_EQ(d->doneButton->opacity(), 0);
        check("after the end");
        EXPECT_TRUE(d->panel->menuButton()->isVisible());
        EXPECT_TRUE(d->panel->shareButton()->isVisible());
    }
}

// A tap on her face in the wardrobe gets a giggle and a hop and counts for
// nothing: no category used, no item worn, nothing in the store.
TEST_F(DressUp, ATapOnHerFaceAnswersAndCountsForNothing) {
    open(5.5);
    Vec2 home = dress->character->position();
    // A full copy of the store is taken, so a change to any entry is noticed and not just one to
    // the entries this test knows about.
    auto store = std::vector<int>(std::begin(preValue), std::end(preValue));
    Rect face = dress->faceBox();
    // The face box is given in the wardrobe's own coordinates, while a tap needs a point in the
    // world.
    Vec2 centre = dress->convertToWorldSpace({face.origin.x + face.size.width / 2, face.origin.y + face.size.height / 2});
    // The opening plays the tap sound three times, so the record is emptied first. After that a
    // tap sound could only mean that the touch had reached a button.
    w.audio().clear();
    w.tap(centre);
    EXPECT_EQ(played("giggle.mp3"), 1u);
    EXPECT_EQ(played("Tap Button.mp3"), 0u);
    w.advance(1.2);
    // By now the hop is over, and she must stand exactly where she stood, or repeated taps would
    // make her drift.
    EXPECT_EQ(dress->character->position(), home);
    EXPECT_EQ(std::vector<int>(std::begin(preValue), std::end(preValue)), store);
    EXPECT_EQ(dress->currentCategory, 1);
    EXPECT_NE(dress->doneButton->opacity(), 0);
}

// The end of the game: after the closing line has begun, confetti and a ring of
// sparkles round her, her hop (landing where she stood), the finale's tune, and
// a glow behind the menu and the share.
TEST_F(DressUp, TheFinaleShowsOffTheLookThenInvitesTheMenuAndShare) {
    open(5.5);
    // Her place is noted before done is tapped, as the hop of the finale has to end on it.
    Vec2 home = dress->character->position();
    tapNode(dress->doneButton);
    w.advance(1.2);
    auto systems = w.findAll([](Node* n) { return dynamic_cast<ParticleSystem*>(n) && n->isVisible(); }, dress);
    bool confetti = false, ring = false;
    for (Node* n : systems) {
        const ParticleConfig& c = static_cast<ParticleSystem*>(n)->config();
        // Confetti is known by its picture and the ring by its radius emitter. Both must be set to
        // last at least three seconds, so a short burst from an ordinary tap cannot pass for the
        // finale.
        confetti |= c.textureFileName == "particle_confetti.png" && c.duration >= 3;
        ring |= c.emitterType == EmitterType::Radius && c.duration >= 3;
    }
    EXPECT_TRUE(confetti);
    EXPECT_TRUE(ring);
    EXPECT_EQ(played("finale.mp3"), 1u);
    w.advance(2.0);
    EXPECT_EQ(dress->character->position(), home);
    for (MenuItemImage* b : {dress->panel->menuButton(), dress->panel->shareButton()}) {
        bool glows = false;
        // The glow is looked for among the button's siblings: a visible node scaled above its
        // natural size. The button itself is left out, so enlarging it does not count.
        for (auto& c : b->parent()->children())
            glows |= c.get() != b && c->isVisible() && c->scaleX() > 1.0f;
        EXPECT_TRUE(glows) << b->normalPicture();
        // The pulse has to run on the glow and not on the button, whose touch area would otherwise
        // change with it.
        EXPECT_EQ(b->numberOfRunningActions(), 0) << "its tap stays free";
    }
}
