// The language picker and localised text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/settings_store.h"
#include "screens/language_selection.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "tests/support/game_world.h"
#include "toolkit/scroll_view.h"

using namespace eng;

namespace {
// The device language is German, so the list opens on cell 10 unless a test stores another pick.
// The picker hangs under a layer of its own rather than directly under the scene.
struct Picker : ::testing::Test {
    GameWorld w{"de"};
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> opener = Layer::create();
    LanguageSelection* picker = nullptr;
    // Ptr p ends with this method, so from then on the opener's child list keeps the picker alive
    // and the plain pointer only borrows it. Once a test has closed the picker or chosen a
    // language, the pointer must not be used.
    void SetUp() override {
        scene->addChild(opener.get());
        Ptr<LanguageSelection> p = LanguageSelection::create();
        picker = p.get();
        opener->addChild(p.get(), 100);
        w.run(scene.get());
    }
};
}  // namespace

// A cell's index is its language ID, and its tag is 10000 plus that: index 41 gives 10041. The
// flag pictures count from one, so the same cell shows number 42.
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
    // Calls the handler directly, with no touch involved; the tap test below covers the way
    // through the scroll view.
    picker->scrollTouchHandler(cell);
    EXPECT_EQ(LanguageID, 22);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(isopen_multi_lang, 0);
    SettingsStore::shared().open(w.writableDir());
    EXPECT_TRUE(SettingsStore::shared().getBool("IsLocalAppLanguage"));
    EXPECT_EQ(SettingsStore::shared().getInt("MyMultiLanguageID"), 22);
    EXPECT_EQ(w.host->callsTo("My_LanguageCodeIs").back().arg, "22");
    // The title is looked up only after a frame has run. By then no picker is left, so neither the
    // cell nor the picker pointer may be used from here on.
    w.frame();
    EXPECT_NE(w.byClass<MainScreen>(), nullptr);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 0u);
}

// Y grows upwards and the cells stack downwards, so a higher point means a lower index. German
// spans 464 to 560 and Danish 560 to 656; the tap at 608 hits Danish in its middle.
TEST_F(Picker, ATapOnACellThroughTheScrollViewChoosesIt) {
    // German (10) opens in the middle of the view; Danish (9) sits a cell above it.
    w.tap(384, 512 + 96);
    EXPECT_EQ(LanguageID, 9);
}

// The first and last languages can't reach the middle, as the list has nothing beyond them to
// scroll in. The last row has a German device with 41 stored, and the stored pick must win.
TEST(PickerOpening, TheCurrentLanguageIsInViewAndMarked) {
    struct Case {
        const char* device;
        int stored;  // the player's earlier pick, or -1
        int current;
        const char* where;  // the cell in the view's middle, or at the end the list allows
    } cases[] = {
        {"de", -1, 10, "middle"}, {"ad", -1, 0, "top"}, {"zh", -1, 54, "bottom"}, {"de", 41, 41, "middle"},
    };
    for (const Case& c : cases) {
        GameWorld w{c.device};
        // A pick has to be in the store before the picker is created, because the opening position
        // is what is tested. With -1 nothing is written and the device code decides.
        if (c.stored >= 0) {
            SettingsStore::shared().setBool("IsLocalAppLanguage", true);
            SettingsStore::shared().setInt("MyMultiLanguageID", c.stored);
        }
        Ptr<Scene> scene = Scene::create();
        Ptr<LanguageSelection> p = LanguageSelection::create();
        scene->addChild(p.get(), 100);
        w.run(scene.get());
        w.advance(0.5);  // no glide or spring-back moves it afterwards

        Node* cell = p->currentCell();
        ASSERT_NE(cell, nullptr) << c.device;
        EXPECT_EQ(cell->tag(), 10000 + c.current) << c.device;
        // The view spans y 250 .. 774 around its centre 512; cells are 96 high.
        float y = cell->convertToWorldSpace({0, cell->contentSize().height / 2}).y;
        // The middle of an end cell lies half a cell inside the view: 774 - 48 = 726 at the top,
        // 250 + 48 = 298 at the bottom. Any other height becomes its number as text, so a failure
        // prints where the cell really was.
        std::string where = std::abs(y - 512) < 1 ? "middle" : std::abs(y - (774 - 48)) < 1 ? "top"
                            : std::abs(y - (250 + 48)) < 1                                ? "bottom"
                                                                                           : std::to_string(y);
        EXPECT_EQ(where, c.where) << c.device;
        // Marked: a gold rim and a star on that cell alone; the cell keeps the list's colour.
        EXPECT_EQ(cell->color(), Color3B(27, 181, 247));
        // Looks at direct children only and returns the first sprite with that picture; the cast
        // passes over labels and other nodes.
        auto markOf = [](Node* n, const char* picture) -> Sprite* {
            for (auto& child : n->children())
                if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->pictureName() == picture) return s;
            return nullptr;
        };
        // Counts cells, not marks: a cell with both star and rim adds one, and a stray star
        // elsewhere would already make two.
        int marked = 0;
        for (Node* other : p->scrollView()->getAllCells())
            if (markOf(other, "particle_star.png") || markOf(other, "RoundBox.png")) ++marked;
        EXPECT_EQ(marked, 1) << c.device;
        Sprite* rim = markOf(cell, "RoundBox.png");
        ASSERT_NE(rim, nullptr);
        EXPECT_LT(rim->zOrder(), 0);  // behind the cell
        EXPECT_NE(markOf(cell, "particle_star.png"), nullptr);
        // Being drawn behind, the rim shows only where it is wider than the cell.
        EXPECT_GT(rim->boundingBox().size.width, cell->contentSize().width);
    }
}

TEST_F(Picker, CloseNeedsTheTouchToEndOnTheButton) {
    w.down({700, 800});
    w.up({500, 500});
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
    isMainScreen = true;
    w.tap(700, 800);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 0u);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    // The whole list is compared, so an extra call or another order fails too.
    EXPECT_EQ(w.hostCalls(), (std::vector<std::string>{"ORVPromotion_ShowHomeScreenPopup:true",
                                                       "ORVPromotion_ShowMoreButton"}));
    EXPECT_EQ(w.audio().effects("Other button.mp3").size(), 1u);
}

TEST(LocalisedText, FollowsTheChoiceAndFallsBackToEnglishThenTheKey) {
    GameWorld w("fr");
    std::string arr = "<array>";
    // Fourteen entries, t0 to t13: English (13) is the last one present.
    for (int i = 0; i < 14; ++i) arr += "<string>t" + std::to_string(i) + "</string>";
    arr += "</array>";
    w.addFile("MultiLanguage.plist", "<plist><dict><key>k</key>" + arr + "</dict></plist>");
    EXPECT_EQ(OrvMultiLanguageString("k"), "t13");  // French (19) is past the short array
    EXPECT_EQ(LanguageID, 19);
    SettingsStore::shared().setBool("IsLocalAppLanguage", true);
    SettingsStore::shared().setInt("MyMultiLanguageID", 2);
    EXPECT_EQ(OrvMultiLanguageString("k"), "t2");
    // The text alone can't tell whether 999 was refused, since it too lies past the array and
    // would end at t13. LanguageID being 19 shows that the device's French was taken instead.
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
    // A fallback to English or to the key is not empty either, so the check in the loop can't
    // notice a gap; the log is searched once for all 55 lookups.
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
    // The title is a picture chosen by language, so its file name shows that the new screen was
    // built with 41.
    EXPECT_STREQ(static_cast<Sprite*>(w.byClass<MainScreen>()->title())->pictureName().c_str(), "Russian.png");
    // The next visit to the phase selection opens the picker again.
    w.run(level_screen::scene().get());
    w.advance(1.5);
    w.tap(570, 970);
    EXPECT_EQ(w.allOf<LanguageSelection>().size(), 1u);
}
