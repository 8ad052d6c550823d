// The monkey's checks catch the faults they stand for (a picker flag left up,
// a screen deaf to every touch, the salon with no tool, globals out of range),
// and the monkey itself roams the game from launch the same way for a seed.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "phases/hair/hair_salon.h"
#include "platform/headless/monkey.h"
#include "tests/support/game_world.h"

using namespace eng;
using plat::GameInvariants;
using plat::Monkey;

namespace {

// Runs `seconds` of frames, checking after each like the monkey does after an event.
std::optional<std::string> checkFor(GameWorld& w, GameInvariants& inv, double seconds, bool touchEnded = false) {
    for (int f = 0; f < w.framesFor(seconds); ++f) {
        w.frame();
        if (auto bad = inv.check(w.scene() ? Director::get().totalTime() : 0, touchEnded)) return bad;
    }
    return std::nullopt;
}

}  // namespace

TEST(GameInvariants, HoldOnEveryScreenLeftAlone) {
    for (int k = 0; k < app::kScreenCount; ++k) {
        GameWorld w;
        auto scene = app::makeScene(app::Screen(k));
        if (!scene) continue;
        SCOPED_TRACE(scene->sceneClass());
        w.run(scene);
        GameInvariants inv;
        EXPECT_EQ(checkFor(w, inv, 12), std::nullopt);
    }
}

TEST(GameInvariants, CatchTheStatesThatBreakTheGame) {
    struct Case {
        const char* name;
        app::Screen screen;
        std::function<void(GameWorld&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"picker flag outlives its picker", app::Screen::Title, [](GameWorld&) { isMultiLanguagePopupOpen = true; },
         "isMultiLanguagePopupOpen is up with no language picker in MainScreen"},
        {"language id wrapped", app::Screen::Title, [](GameWorld&) { LanguageID = -1; },
         "global LanguageID is -1, out of its range"},
        {"an item worn past the last", app::Screen::PhaseSelection, [](GameWorld&) { preValue[3] = 11; },
         "global preValue[] is 11"},
        {"every handler switched off", app::Screen::PhaseSelection,
         [](GameWorld& w) {
             for (auto* l : w.allOf<Layer>()) l->setTouchEnabled(false);
             for (auto* m : w.allOf<Menu>()) m->setEnabled(false);
         },
         "every touch handler of level_screen has been off for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        w.run(app::makeScene(c.screen));
        GameInvariants inv;
        ASSERT_EQ(checkFor(w, inv, 1), std::nullopt);
        c.spoil(w);
        auto bad = checkFor(w, inv, GameInvariants::kMaxDeafSeconds + 1);
        ASSERT_TRUE(bad);
        EXPECT_NE(bad->find(c.says), std::string::npos) << *bad;
    }
}

TEST(GameInvariants, TheSalonHoldsExactlyOneToolWhenATouchEnds) {
    GameWorld w;
    w.run(HairSalon::scene());
    GameInvariants inv;
    EXPECT_EQ(checkFor(w, inv, 1, true), std::nullopt);
    auto* salon = w.byClass<HairSalon>();
    ASSERT_TRUE(salon);
    salon->ResetAllFlag();  // the reset of a panel tap, with no selection after it
    auto bad = checkFor(w, inv, 0.1, true);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->find("the salon holds 0 tools"), std::string::npos) << *bad;
    // Mid-touch the same state is allowed: the tool is picked when the touch ends.
    GameInvariants midTouch;
    EXPECT_EQ(checkFor(w, midTouch, 0.1, false), std::nullopt);
}

TEST(Monkey, RoamsFromLaunchAndPlaysTheSameForASeed) {
    auto play = [](uint64_t seed) {
        GameWorld w;
        w.random().seed(seed);
        app::entryRendererInit(768, 1024);
        Monkey m(seed, [&] { w.frame(); });
        auto failure = m.run(600);
        EXPECT_EQ(failure, std::nullopt) << failure->event << ": " << failure->invariant;
        return m.report();
    };
    plat::MonkeyReport a = play(11), b = play(11), c = play(12);
    EXPECT_EQ(a.events, 600);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.eventsPerScene, b.eventsPerScene);
    EXPECT_NE(a.frames, c.frames);
    EXPECT_GE(a.eventsPerScene.size(), 4u);
    EXPECT_TRUE(a.eventsPerScene.count("HairSalon") || c.eventsPerScene.count("HairSalon"));
    EXPECT_GT(a.eventsInPicker + c.eventsInPicker, 0);  // the language picker is played too
}

TEST(Monkey, StopsAtTheFirstBrokenCheckWithTheEventNumber) {
    GameWorld w;
    w.run(app::makeScene(app::Screen::Title));
    long frames = 0;
    Monkey m(3, [&] {
        w.frame();
        if (++frames == 200) LanguageID = 99;  // the game breaks during some event
    });
    auto failure = m.run(10000);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->event, m.report().events);
    EXPECT_LT(failure->event, 200);
    EXPECT_NE(failure->invariant.find("LanguageID is 99"), std::string::npos);
    EXPECT_FALSE(failure->lastEvent.empty());
}
