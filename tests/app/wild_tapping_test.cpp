// A child let loose on the game: minutes of random taps, scrubs and back-key
// presses from launch, through every screen the game has, must never break it
// or let it pile up nodes without end.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "engine/particles/particle_system.h"
#include "tests/support/game_world.h"

using namespace eng;

class WildTapping : public ::testing::TestWithParam<uint32_t> {};

TEST_P(WildTapping, MinutesOfRandomTouchesLeaveAWorkingGame) {
    GameWorld w;
    w.random().seed(GetParam());
    app::entryRendererInit(768, 1024);
    w.frame();
    std::mt19937 pick(GetParam());  // the child's choices; the game keeps its own random source
    auto anywhere = [&] {
        return Vec2(float(std::uniform_int_distribution<int>(0, 767)(pick)),
                    float(std::uniform_int_distribution<int>(0, 1023)(pick)));
    };
    std::set<std::string> visited;
    size_t mostNodes = 0;
    for (int step = 0; step < 2400; ++step) {
        int what = std::uniform_int_distribution<int>(0, 99)(pick);
        if (what < 55) w.tap(anywhere());
        else if (what < 90) w.drag(anywhere(), anywhere(), 0.05 + 0.01 * (what - 55));
        else if (what < 94) w.back();
        w.advance(std::uniform_int_distribution<int>(1, 8)(pick) / 60.0);
        ASSERT_NE(w.scene(), nullptr);
        visited.insert(w.scene()->sceneClass());
        mostNodes = std::max(mostNodes, w.findAll([](Node*) { return true; }).size());
    }
    // The child got around: past the title into the phase selection and the salon.
    EXPECT_TRUE(visited.count("MainScreen"));
    EXPECT_TRUE(visited.count("level_screen"));
    EXPECT_TRUE(visited.count("HairSalon")) << "visited " << visited.size() << " screens";
    EXPECT_LT(mostNodes, 3000u);
    EXPECT_LT(w.allOf<ParticleSystem>().size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Children, WildTapping, ::testing::Values(20261222u, 7u, 424242u));
