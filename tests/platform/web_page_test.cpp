// The browser build's pack rules, and scripts handed over while the game runs
// (the page's runScript): times count from the hand-over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_delegate.h"
#include "engine/testing/test_world.h"
#include "platform/headless/script_player.h"
#include "platform/web/web_packs.h"

namespace {

using V = std::vector<std::string>;

int lang(const char* code) { return app::AppDelegate::languageIdForCode(code); }

}  // namespace

TEST(WebPacks, EachScreenWaitsForWhatItsTouchesOpen) {
    struct Case {
        const char* scene;
        const char* code;
        bool picker;
        V now, ahead;
    };
    const Case cases[] = {
        // The splash waits for the title's music and fetches the menus ahead; an
        // English title needs no font pack.
        {"SplashScreen", "en", false, {"music"}, {"menu"}},
        {"", "de", false, {"music"}, {"menu"}},
        // Other writings: the splash waits for the language's fonts (the title is drawn in them).
        {"SplashScreen", "ja", false, {"music", "fonts-cjk"}, {"menu"}},
        {"SplashScreen", "ur", false, {"music", "fonts-arabic"}, {"menu"}},
        {"SplashScreen", "ta", false, {"music", "fonts-indic"}, {"menu"}},
        {"SplashScreen", "th", false, {"music", "fonts-more"}, {"menu"}},
        {"SplashScreen", "ru", false, {"music"}, {"menu"}},
        // The title's buttons open the menus; the phases come with the phase selection.
        {"MainScreen", "en", false, {"music", "menu"}, {}},
        {"level_screen", "en", false, {"music", "menu", "play"}, {}},
        {"HairSalon", "he", false, {"music", "fonts-arabic", "menu", "play"}, {}},
        // A choice in the picker waits for every writing's fonts.
        {"MainScreen", "en", true, {"music", "menu", "fonts-cjk", "fonts-arabic", "fonts-indic", "fonts-more"}, {}},
        {"level_screen", "ko", true,
         {"music", "fonts-cjk", "menu", "fonts-cjk", "fonts-arabic", "fonts-indic", "fonts-more", "play"}, {}},
    };
    for (const Case& c : cases) {
        plat::PackNeeds n = plat::packsFor(c.scene, lang(c.code), c.picker);
        EXPECT_EQ(n.now, c.now) << c.scene << " " << c.code << " picker " << c.picker;
        EXPECT_EQ(n.ahead, c.ahead) << c.scene << " " << c.code << " picker " << c.picker;
    }
}

TEST(ScriptPlayer, AppendedCommandsCountFromTheHandOverAndJoinThoseToCome) {
    eng::testing::TestWorld w;
    double clock = 0;
    plat::SessionRecorder recorder;
    std::string path = w.writableDir() + "/got.txt";
    ASSERT_TRUE(recorder.open(path));
    plat::TouchInput input;
    input.setClock([&] { return clock; });
    input.setRecorder(&recorder);
    auto first = plat::parseScript("0.1 down 1 1\n2 up 9 9\n");
    plat::ScriptPlayer player(std::get<std::vector<plat::ScriptCommand>>(first), input);
    auto step = [&](double t) {
        clock = t;
        player.beforeFrame(t);
        player.afterFrame(t, nullptr);
    };
    step(0.5);
    auto more = plat::parseScript("1 move 5 5\n0 back\n");
    player.append(std::get<std::vector<plat::ScriptCommand>>(more), 0.5);
    EXPECT_FALSE(player.finished());
    EXPECT_DOUBLE_EQ(player.lastEnd(), 2.0);
    for (double t : {0.5, 1.0, 1.5, 2.0}) step(t);
    EXPECT_TRUE(player.finished());
    recorder.finish(2.0);
    std::ifstream in(path);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(),
              "# moonpetal-glow session; replay with --script\n"
              "0.500 down 1 1\n"  // the first script's down, due at 0.1
              "0.500 back\n"      // 0 after the hand-over at 0.5
              "1.500 move 5 5\n"  // 1 after it
              "2.000 up 9 9\n"    // the first script's own time
              "2.000 quit\n");
}
