// The browser build's pack rules, and scripts handed over while the game runs
// (the page's runScript): times count from the hand-over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_delegate.h"
#include "app/transition_round_fade.h"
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
        // Nothing waits for the title's music or the menus' rooms; the splash
        // fetches the menus (which the title's buttons need) and then them. An English title needs
        // no other pack; any other language's title comes from the picker's pack.
        {"SplashScreen", "en", false, {}, {"menu", "rooms", "music"}},
        {"", "de", false, {"picker"}, {"menu", "rooms", "music"}},
        {"SplashScreen", "ru", false, {"picker"}, {"menu", "rooms", "music"}},
        // Other writings: the splash waits for the language's fonts (the title is drawn in them).
        {"SplashScreen", "ja", false, {"fonts-cjk", "picker"}, {"menu", "rooms", "music"}},
        {"SplashScreen", "ur", false, {"fonts-arabic", "picker"}, {"menu", "rooms", "music"}},
        {"SplashScreen", "ta", false, {"fonts-indic", "picker"}, {"menu", "rooms", "music"}},
        {"SplashScreen", "th", false, {"fonts-more", "picker"}, {"menu", "rooms", "music"}},
        // The title's buttons open the menus, and the picker and the phases come
        // while it waits; the phase selection needs the phases.
        {"MainScreen", "en", false, {"menu"}, {"rooms", "music", "picker", "play"}},
        {"level_screen", "en", false, {"menu", "play"}, {"rooms", "music", "picker"}},
        {"HairSalon", "he", false, {"fonts-arabic", "picker", "menu", "play"}, {"rooms", "music"}},
        // A choice in the picker waits for its pack and every writing's fonts.
        {"MainScreen", "en", true, {"menu", "picker", "fonts-cjk", "fonts-arabic", "fonts-indic", "fonts-more"}, {"rooms", "music", "play"}},
        {"level_screen", "ko", true,
         {"fonts-cjk", "picker", "menu", "fonts-cjk", "fonts-arabic", "fonts-indic", "fonts-more", "play"}, {"rooms", "music"}},
    };
    for (const Case& c : cases) {
        plat::PackNeeds n = plat::packsFor(c.scene, lang(c.code), c.picker);
        EXPECT_EQ(n.now, c.now) << c.scene << " " << c.code << " picker " << c.picker;
        EXPECT_EQ(n.ahead, c.ahead) << c.scene << " " << c.code << " picker " << c.picker;
    }
}

// A room that comes in a later pack: nothing (and no missing-picture warning)
// while neither is there, its stand-in once that is, the room once it is, on
// both sides of a fade; a room already there is left alone.
TEST(WebRooms, StandInThenTheRoomAsTheyArrive) {
    eng::testing::TestWorld w;
    auto room = [](eng::Scene* s) {
        auto* sp = dynamic_cast<eng::Sprite*>(s->surround());
        return sp && sp->texture() ? sp->texture()->name() : std::string("none");
    };
    eng::Ptr<eng::Scene> old = eng::Scene::create(), next = eng::Scene::create(), kept = eng::Scene::create();
    w.addPicture("kept_room.png", 12, 9);
    EXPECT_TRUE(kept->setSurroundPicture("kept_room.png"));
    EXPECT_FALSE(old->setSurroundPicture("late_room.png"));
    EXPECT_FALSE(next->setSurroundPicture("later_room.png"));
    EXPECT_FALSE(w.logged("not found")) << "a room on its way is no damaged install";
    w.run(old);
    plat::settleRooms(w.scene());
    EXPECT_EQ(room(old.get()), "none");
    w.addPicture("soon_late_room.png", 3, 2);
    w.addPicture("soon_later_room.png", 3, 2);
    plat::settleRooms(w.scene());
    EXPECT_EQ(room(old.get()), "soon_late_room.png");
    // Drawn over the same span as the room it stands in for.
    EXPECT_FLOAT_EQ(old->surround()->boundingBox().size.width, eng::Scene::kSurroundWidth);
    w.run(TransitionRoundFade::create(1.5f, next.get()));
    plat::settleRooms(w.scene());
    EXPECT_EQ(room(next.get()), "soon_later_room.png");
    w.addPicture("late_room.png", 12, 9);
    w.addPicture("later_room.png", 12, 9);
    plat::settleRooms(w.scene());
    EXPECT_EQ(room(old.get()), "late_room.png");
    EXPECT_EQ(room(next.get()), "later_room.png");
    eng::Node* before = kept->surround();
    plat::settleRooms(kept.get());
    EXPECT_EQ(kept->surround(), before);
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
