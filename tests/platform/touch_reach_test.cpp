// Touches from wherever they come (a window, a script, the page) reach the
// game within a sane distance of the screen, and the recording replays what
// the game was given.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/director/director.h"
#include "engine/testing/test_world.h"
#include "platform/headless/session_recorder.h"
#include "platform/headless/touch_input.h"

TEST(TouchReach, FarAndBrokenPointsAreClampedBeforeTheGameOrTheRecordingSeesThem) {
    eng::testing::TestWorld w;
    const std::string path = w.writableDir() + "/session.txt";
    plat::SessionRecorder recorder;
    ASSERT_TRUE(recorder.open(path));
    plat::TouchInput input;
    input.setRecorder(&recorder);
    input.down({100, 200});
    input.move({1e30f, -1e30f});
    input.move({NAN, 5});
    input.move({-INFINITY, 1e8f});
    input.up({3e38f, 700});
    ASSERT_TRUE(recorder.finish(1));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# moonpetal-glow session; replay with --script\n"
              "0.000 down 100 200\n"
              "0.000 move 8192 -8192\n"
              "0.000 move 0 5\n"
              "0.000 move -8192 8192\n"
              "0.000 up 8192 700\n"
              "1.000 quit\n");
    eng::Director::get().reset();
}
