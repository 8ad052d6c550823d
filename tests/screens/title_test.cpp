// The splash and the title screen: build order, taps and their guards, the
// settings drawer and the back key.
#include <gtest/gtest.h>

#include <fstream>

#include "app/transition_round_fade.h"
#include "engine/store/settings_store.h"
#include "screens/language_selection.h"
#include "engine/skeleton/skeleton_node.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "tests/support/button_overlap.h"
#include "tests/support/game_world.h"

using namespace eng;

namespace {
// Fixture for the splash and title tests: open() puts the title on screen, and the tests then
// drive it with taps and simulated time, reading the results from the screen, the recorded sounds
// and the recorded host calls. The title pointer is borrowed from the running scene, so it must
// not be used once a test runs another scene.
struct Title : ::testing::Test {
    GameWorld w;
    MainScreen* title = nullptr;
    // Language 13 gives a picture title, while the label tests pass 44 or 50. The choice has to be
    // in place before the scene is built. The ASSERT at the end leaves only this helper, not the
    // calling test.
    void open(int language = 13) {
        // As after a pick in the language picker: the text lookups read the choice back.
        SettingsStore::shared().setBool("IsLocalAppLanguage", true);
        SettingsStore::shared().setInt("MyMultiLanguageID", language);
        LanguageID = language;
        w.run(MainScreen::scene().get());
        title = w.byClass<MainScreen>();
        ASSERT_NE(title, nullptr);
    }
    // Counts the plays since the world began, and opening the title plays sounds of its own, so
    // tap tests take a count first and compare against it.
    size_t plays(const std::string& file) { return w.audio().effects(file).size(); }
    // The cast is unchecked: the tag must belong to an image button. A missing tag gives null. The
    // tests use 1000 for the gear, 1002 for music, 1003 for effects and 1004 for share.
    MenuItemImage* drawerButton(int tag) { return static_cast<MenuItemImage*>(title->drawer()->getChildByTag(tag)); }
};
}  // namespace

TEST_F(Title, SplashShowsHalfASecondThenTheTitle) {
    w.run(SplashScreen::scene().get());
    EXPECT_NE(w.byPicture("Splash_ipad_Potrait@Normal.png"), nullptr);
    // Compares the whole list, so an extra host call or a changed order fails too.
    EXPECT_EQ(w.hostCalls(), (std::vector<std::string>{"ORVPromotion_HideMoreButton",
                                                       "ORVPromotion_ShowHomeScreenPopup:false"}));
    // Stops one frame short of the half second, at about 0.483 s, and the next step goes one frame
    // past it, to about 0.517 s. Together they pin the change of scene to within a frame or so.
    w.advance(0.5 - 1.0 / 60);
    EXPECT_NE(w.byClass<SplashScreen>(), nullptr);
    w.advance(2.0 / 60);
    EXPECT_NE(w.byClass<MainScreen>(), nullptr);
}

TEST_F(Title, BuildsInOrderWithItsOneShots) {
    // Both globals start out dirty, so the cleared values below can only come from opening the
    // title.
    preValue[3] = 7;
    istopdress = true;
    open();
    EXPECT_EQ(preValue[3], 0);
    EXPECT_FALSE(istopdress);
    EXPECT_TRUE(isMainScreen);
    EXPECT_EQ(w.audio().currentMusic(), "MAIN SCREEN.mp3");
    EXPECT_EQ(w.host->callsTo("sendScreen").at(0).arg, "Moonpetal_MainScreen");
    // Touch and keys are off while the title makes its entrance and are on again by 3.0 s, which
    // is why the tests that tap the title itself first advance 3 seconds.
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_FALSE(title->isKeypadEnabled());
    ASSERT_NE(title->princess(), nullptr);
    EXPECT_EQ(title->princess()->zOrder(), 2);
    w.advance(1.0);
    EXPECT_EQ(plays("moonpetal glow.mp3"), 1u);
    EXPECT_EQ(w.host->callsTo("ORVPromotion_ShowMoreButton").size(), 1u);
    w.advance(2.0);
    EXPECT_TRUE(title->isTouchEnabled());
    EXPECT_TRUE(title->isKeypadEnabled());
    EXPECT_EQ(title->playButton()->position(), Vec2(384, 180));
    EXPECT_EQ(title->languageButton()->position(), Vec2(700, 70));
    EXPECT_EQ(title->princess()->position(), Vec2(380, -300));
    EXPECT_FLOAT_EQ(title->title()->scale(), 1.0f);
}

TEST_F(Title, PictureTitlesCarryTheSparkleAndOtherLanguagesALabel) {
    open(13);
    EXPECT_FALSE(title->titleIsLabel());
    EXPECT_EQ(static_cast<Sprite*>(title->title())->pictureName(), "title.png");
    EXPECT_NE(w.byPicture("spark_1.png", title->title()), nullptr);
    EXPECT_EQ(title->title()->zOrder(), 12);
}

TEST_F(Title, LabelTitlesShrinkToFit) {
    // With the fixed-advance test metrics a character is half the font size wide.
    std::string entries;
    // Only entry 50 is long, so the shrunken font also shows that the language number picks the
    // entry: 10 characters x 40 = 400 would not pass the limit of 1500.
    for (int i = 0; i < 55; ++i)
        entries += "<string>" + std::string(i == 50 ? 60 : 10, 'x') + "</string>";
    w.addFile("MultiLanguage.plist", "<plist><dict><key>Moonpetal Glow</key><array>" + entries + "</array></dict></plist>");
    open(50);
    ASSERT_TRUE(title->titleIsLabel());
    auto* label = static_cast<Label*>(title->title());
    EXPECT_EQ(label->fontName(), "GROBOLD");
    EXPECT_FLOAT_EQ(label->fontSize(), 50);  // 60 characters x 40 = 2400 > 1500
    EXPECT_FLOAT_EQ(label->lineWidth(), 600);
    EXPECT_EQ(label->color(), Color3B(255, 0, 0));
    EXPECT_EQ(label->zOrder(), 2);
}

TEST_F(Title, LabelTitlesStayInsideThePictureTitlesBox) {
    // 45 characters at size 80 make three lines 300 tall with the fixed-advance
    // metrics (too narrow for the width rule to shrink them): the label
    // draws them smaller, keeping its font size, inside the 660 x 226 box whose
    // middle lies 25 below the title's position (above it, the valance).
    std::string entries;
    for (int i = 0; i < 55; ++i) entries += "<string>" + std::string(45, 'x') + "</string>";
    w.addFile("MultiLanguage.plist", "<plist><dict><key>Moonpetal Glow</key><array>" + entries + "</array></dict></plist>");
    open(44);
    w.advance(2.0);
    auto* label = static_cast<Label*>(title->title());
    EXPECT_FLOAT_EQ(label->fontSize(), 80);
    EXPECT_TRUE(label->paint().painted());
    Rect box = label->boundingBox();
    EXPECT_LE(box.size.width, 660);
    // The box is 226 tall, so 113 is half of it: its bottom edge lies at 810 - 25 - 113 = 672 and
    // its top at 898. The half unit allows for rounding.
    EXPECT_GE(box.minY(), 810 - 25 - 113 - 0.5f);
    EXPECT_LE(box.maxY() - 2 * 25, 810 - 25 + 113 + 0.5f);  // the rows above the words are empty
}

TEST_F(Title, TitleTapsWaitTwoSeconds) {
    open(13);
    w.advance(3.0);
    // The entrance has already played this sound once, so the count is taken after it.
    size_t before = plays("moonpetal glow.mp3");
    w.tap(384, 810);
    // No time passes between the two taps, so the second falls inside the wait and adds no play.
    w.tap(384, 810);
    EXPECT_EQ(plays("moonpetal glow.mp3"), before + 1);
    w.advance(2.0);
    w.tap(384, 810);
    EXPECT_EQ(plays("moonpetal glow.mp3"), before + 2);
}

TEST_F(Title, LabelTapsWaitWhileItsOpacityIsDown) {
    w.addFile("MultiLanguage.plist", "<plist><dict><key>Moonpetal Glow</key><array></array></dict></plist>");
    open(44);
    w.advance(3.0);
    auto* label = static_cast<Label*>(title->title());
    EXPECT_EQ(label->text(), "Moonpetal Glow");  // nothing in the file: the key itself
    size_t before = plays("moonpetal glow.mp3");
    w.tap(384, 810);
    // The tap lowers the opacity slightly, and that lowered value is itself the guard: the next
    // tap is ignored until the opacity is back at 255, which takes about two seconds.
    EXPECT_EQ(label->opacity(), 253);
    w.tap(384, 810);
    EXPECT_EQ(plays("moonpetal glow.mp3"), before + 1);
    w.advance(2.1);
    EXPECT_EQ(label->opacity(), 255);
}

TEST_F(Title, PlayLeadsToThePhaseSelectionAfterItsWobble) {
    open();
    w.advance(3.0);
    w.tap(384, 180);
    EXPECT_EQ(plays("dress up sparkle.mp3"), 1u);
    // Touch goes off with the tap itself, before the wobble ends, so a second tap cannot start the
    // change of scene again.
    EXPECT_FALSE(title->isTouchEnabled());
    EXPECT_EQ(w.host->calls().back().name, "ORVPromotion_HideMoreButton");
    w.advance(0.45);
    // At 0.45 s the wobble is still running; by 0.55 s the transition has become the current
    // scene, so the destination is read from its incoming scene.
    EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(w.scene()), nullptr);
    w.advance(0.1);
    auto* t = dynamic_cast<TransitionRoundFade*>(w.scene());
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->duration(), 1.0f);
    EXPECT_STREQ(t->inScene()->sceneClass(), "level_screen");
}

TEST_F(Title, PickerBlocksTheSceneAndTheDrawerAndOpensOnce) {
    open();
    w.advance(3.0);
    w.tap(700, 70);
    w.advance(0.6);
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(isopen_multi_lang, 1);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // A reinterpret_cast adjusts no address, so this holds only while the Node part lies at the
    // very start of the object.
    EXPECT_EQ(reinterpret_cast<Node*>(lang)->zOrder(), 100000);
    w.advance(2.0);
    // Opening the picker may click as well, so the count is taken once it is up; the three taps
    // below must leave it unchanged.
    size_t clicks = plays("Other button.mp3");
    w.tap(700, 70);   // the language button again
    w.tap(384, 180);  // play
    w.tap(60, 970);   // the gear
    w.advance(1.0);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
    EXPECT_EQ(plays("Other button.mp3"), clicks);
    EXPECT_FALSE(title->drawerOpen());
    EXPECT_EQ(plays("dress up sparkle.mp3"), 0u);
    // The back key closes it.
    w.back();
    EXPECT_EQ(lang, nullptr);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 0u);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(isopen_multi_lang, 0);
    // With the picker gone, the second press reaches the title's own back handling, seen here as
    // the last host call.
    w.back();
    EXPECT_EQ(w.host->calls().back().name, "getInstance");
}

TEST_F(Title, DrawerOpensClosesAndSwitchesSound) {
    // Set before opening, because the title reads it while building: no music starts and the
    // button shows its off picture.
    music = 0;
    open();
    EXPECT_TRUE(w.audio().currentMusic().empty());
    MenuItemImage* gear = drawerButton(1000);
    MenuItemImage* musicButton = drawerButton(1002);
    ASSERT_TRUE(gear && musicButton);
    EXPECT_EQ(musicButton->normalPicture(), "btn_sound_off.png");
    // The drawer's buttons are disabled while it is closed, so a tap cannot reach one tucked
    // behind the gear.
    EXPECT_FALSE(musicButton->isEnabled());
    w.tap(60, 970);  // the drawer works from the first frame
    EXPECT_TRUE(title->drawerOpen());
    w.advance(1.0);
    EXPECT_TRUE(musicButton->isEnabled());
    // The button slides right from x = 60 by its own width plus 15: one 100 wide would stop at
    // 175.
    EXPECT_FLOAT_EQ(musicButton->x(), 60 + musicButton->contentSize().width + 15);
    Vec2 at = musicButton->convertToWorldSpace({musicButton->contentSize().width / 2, musicButton->contentSize().height / 2});
    w.tap(at);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(w.audio().musicVolume(), 1);
    EXPECT_TRUE(w.audio().currentMusic().empty());  // only the volume changes
    EXPECT_EQ(musicButton->normalPicture(), "btn_sound_on.png");
    MenuItemImage* vocal = drawerButton(1003);
    w.tap(vocal->convertToWorldSpace({vocal->contentSize().width / 2, vocal->contentSize().height / 2}));
    EXPECT_EQ(effects, 0);
    // The default of -1 tells a stored 0 from a setting that was not written at all.
    EXPECT_EQ(SettingsStore::shared().getInt("sound_UI", -1), 0);
    // Each click stops the one before it.
    auto clicks = w.audio().effects("Other button.mp3");
    ASSERT_GE(clicks.size(), 2u);
    // Looks at the last click but one, which the newest must have stopped; the ASSERT above keeps
    // the index in range.
    EXPECT_FALSE(w.audio().isPlaying(clicks[clicks.size() - 2].id));
    w.tap(60, 970);
    EXPECT_FALSE(title->drawerOpen());
    EXPECT_FALSE(musicButton->isEnabled());
    w.advance(1.0);
    EXPECT_EQ(musicButton->position(), Vec2(60, 700));
}

TEST_F(Title, ShareSavesAPictureAndCallsTheHostOnce) {
    // With the gate switched off, the share tap goes straight to the sheet, so the picture and the
    // host call can be checked without tapping numerals.
    share_gate::setSwitchedOffForRun(true);
    open();
    w.tap(60, 970);
    w.advance(1.0);
    MenuItemImage* share = drawerButton(1004);
    ScalePixels = 80;
    title->setScaleY(0.8f);
    w.tap(share->convertToWorldSpace({share->contentSize().width / 2, share->contentSize().height / 2}));
    EXPECT_EQ(w.host->callsTo("keepPicture").size(), 1u);
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 1u);
    // No time has passed since the tap, so the scale and the drawer must be as they were by the
    // time the share returns.
    EXPECT_FLOAT_EQ(title->scaleY(), 0.8f);
    EXPECT_TRUE(title->drawer()->isVisible());
    std::ifstream png(w.writableDir() + "/Image_Save.png");
    EXPECT_TRUE(png.good());
}

// Every button of the title and the phase selection can be tapped: on the
// screen and on no other, with the drawer closed and open, on every page.
TEST_F(Title, EveryButtonOfTheTitleAndThePhaseSelectionCanBeTapped) {
    open();
    const std::vector<std::string> none;
    // Reads the current scene at each call, so the same check serves the closed and the open
    // drawer. Comparing with an empty list makes a failure print the faults found.
    auto titleFaults = [&] {
        return button_check::faults(w.scene(), {title->playButton(), title->languageButton()});
    };
    w.advance(1.0);
    EXPECT_EQ(titleFaults(), none) << "drawer closed";
    w.tap(60, 970);
    w.advance(1.5);
    ASSERT_TRUE(title->drawerOpen());
    EXPECT_EQ(titleFaults(), none) << "drawer open";

    // The title is replaced here, so its pointer and titleFaults are not used from this point on.
    w.run(level_screen::scene().get());
    level_screen* levels = w.byClass<level_screen>();
    ASSERT_NE(levels, nullptr);
    for (int page = 1; page <= 4; ++page) {
        // Lets the page settle before its buttons are checked; the tap that ends each pass turns
        // to the next page.
        w.advance(1.5);
        SCOPED_TRACE(page);
        EXPECT_EQ(button_check::faults(w.scene(), {levels->nextButton(), levels->previousButton(),
                                                   levels->backButton(), levels->languageButton()}),
                  none);
        Node* next = levels->nextButton();
        w.tap(next->convertToWorldSpace({next->contentSize().width / 2, next->contentSize().height / 2}));
    }
}

// The title's share goes through the grown-up's gate like the phases': kept at
// once, the sheet only for the numerals in their order.
TEST_F(Title, TheTitlesShareOpensTheSheetOnlyPastTheGate) {
    open();
    w.tap(60, 970);
    w.advance(1.0);
    MenuItemImage* share = drawerButton(1004);
    w.tap(share->convertToWorldSpace({share->contentSize().width / 2, share->contentSize().height / 2}));
    // The picture is kept by the tap itself, before the gate is answered, while the sheet still
    // waits.
    EXPECT_EQ(w.host->callsTo("keepPicture").size(), 1u);
    ShareGate* gate = w.byClass<ShareGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 0u);
    // Each key is looked up just before its tap, while the gate is still up. The last tap opens
    // the sheet at once, with no time to advance.
    for (int n : gate->asked()) w.tap(gate->key(n)->convertToWorldSpace({60, 60}));
    EXPECT_EQ(w.host->callsTo("Open_Share_Sheet").size(), 1u);
}
