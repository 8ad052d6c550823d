// The language picker and localised text.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "screens/language_selection.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "tests/support/game_world.h"
#include "toolkit/scroll_view.h"

using namespace eng;

namespace {
struct Picker : ::testing::Test {
    GameWorld w{"de"};
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> opener = Layer::create();
    LanguageSelection* picker = nullptr;
    void SetUp() override {
        scene->addChild(opener.get());
        Ptr<LanguageSelection> p = LanguageSelection::create();
        picker = p.get();
        opener->addChild(p.get(), 100);
        w.run(scene.get());
    }
};
}  // namespace

TEST_F(Picker, ListsEveryLanguageWithItsFlagCodeAndName) {
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    auto cells = picker->scrollView()->getAllCells();
    ASSERT_EQ(cells.size(), 55u);
    Node* ru = cells[41];
    EXPECT_EQ(ru->tag(), 10041);
    EXPECT_EQ(ru->color(), Color3B(27, 181, 247));
    EXPECT_NE(w.byPicture("FlagNo_42.png", ru), nullptr);
    auto labels = w.allOf<Label>(ru);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), "ru");
    EXPECT_EQ(labels[0]->fontName(), "Arial Bold");
    EXPECT_EQ(labels[1]->fontName(), "Arial");
    EXPECT_EQ(picker->scrollView()->viewSize(), Size(600, 524));
    EXPECT_EQ(picker->closeButton()->position(), Vec2(700, 800));
}

TEST_F(Picker, ChoosingStoresTellsTheHostAndOpensAFreshTitle) {
    isopen_multi_lang = 1;
    Node* cell = picker->scrollView()->getAllCells()[22];
    picker->scrollTouchHandler(cell);
    EXPECT_EQ(LanguageID, 22);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(isopen_multi_lang, 0);
    SettingsStore::shared().open(w.writableDir());
    EXPECT_TRUE(SettingsStore::shared().getBool("IsLocalAppLanguage"));
    EXPECT_EQ(SettingsStore::shared().getInt("MyMultiLanguageID"), 22);
    EXPECT_EQ(w.host->callsTo("My_LanguageCodeIs").back().arg, "22");
    w.frame();
    EXPECT_NE(w.byClass<MainScreen>(), nullptr);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 0u);
}

TEST_F(Picker, ATapOnACellThroughTheScrollViewChoosesIt) {
    // Cell 1 sits a cell below the top of the view (774 - 96 - 48).
    w.tap(384, 630);
    EXPECT_EQ(LanguageID, 1);
}

TEST_F(Picker, CloseNeedsTheTouchToEndOnTheButton) {
    w.down({700, 800});
    w.up({500, 500});
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
    isMainScreen = true;
    w.tap(700, 800);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 0u);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(w.hostCalls(), (std::vector<std::string>{"ORVPromotion_ShowHomeScreenPopup:true",
                                                       "ORVPromotion_ShowMoreButton"}));
    EXPECT_EQ(w.audio().effects("Other button.mp3").size(), 1u);
}

TEST(LocalisedText, FollowsTheChoiceAndFallsBackToEnglishThenTheKey) {
    GameWorld w("fr");
    std::string arr = "<array>";
    for (int i = 0; i < 14; ++i) arr += "<string>t" + std::to_string(i) + "</string>";
    arr += "</array>";
    w.addFile("MultiLanguage.plist", "<plist><dict><key>k</key>" + arr + "</dict></plist>");
    EXPECT_EQ(OrvMultiLanguageString("k"), "t13");  // French (19) is past the short array
    EXPECT_EQ(LanguageID, 19);
    SettingsStore::shared().setBool("IsLocalAppLanguage", true);
    SettingsStore::shared().setInt("MyMultiLanguageID", 2);
    EXPECT_EQ(OrvMultiLanguageString("k"), "t2");
    SettingsStore::shared().setInt("MyMultiLanguageID", 999);  // damaged store
    EXPECT_EQ(OrvMultiLanguageString("k"), "t13");
    EXPECT_EQ(LanguageID, 19);
    EXPECT_EQ(OrvMultiLanguageString("missing"), "missing");
}

TEST(LocalisedText, TheRealTableHasTheTitleInEveryLanguage) {
    GameWorld w;
    for (int id = 0; id < 55; ++id) {
        SettingsStore::shared().setBool("IsLocalAppLanguage", true);
        SettingsStore::shared().setInt("MyMultiLanguageID", id);
        std::string t = OrvMultiLanguageString("Moonpetal Glow");
        EXPECT_FALSE(t.empty()) << id;
    }
    EXPECT_FALSE(w.logged("no text"));
}

TEST(LocalisedText, APickFromThePhaseSelectionLandsOnTheTitleAndThePickerOpensAgainNextVisit) {
    GameWorld w;
    w.run(level_screen::scene().get());
    w.advance(1.5);
    w.tap(570, 970);  // the language button
    auto pickers = w.allOf<LanguageSelection>();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(isLevelmulti, 1);
    pickers[0]->scrollTouchHandler(pickers[0]->scrollView()->getAllCells()[41]);
    w.frame();
    ASSERT_NE(w.byClass<MainScreen>(), nullptr);
    EXPECT_EQ(LanguageID, 41);
    EXPECT_EQ(isLevelmulti, 0);
    EXPECT_STREQ(static_cast<Sprite*>(w.byClass<MainScreen>()->title())->pictureName().c_str(), "Russian.png");
    // The next visit to the phase selection opens the picker again.
    w.run(level_screen::scene().get());
    w.advance(1.5);
    w.tap(570, 970);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
}
