// The headless loop on simulated time: when it stops, and that a recorded
// session replays to the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/testing/test_world.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/trace_hooks.h"
#include "tests/platform/tiny_scene.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    long frames = 0;
    std::string trace, recorded;
    int drawn = 0;        // frames that reached the renderer
    std::string drawnAt;  // and the director's frame number of each
};

// A renderer that notes which frames it is given.
struct FrameCounter : eng::NullRenderer {
    RunResult* into = nullptr;
    void onBeginFrame() override {
        ++into->drawn;
        into->drawnAt += std::to_string(eng::Director::get().frames()) + " ";
    }
};

// Runs the tiny scene under a script in a fresh world, traced and recorded.
RunResult runSession(const std::string& scriptText) {
    eng::testing::TestWorld w;
    RunResult r;
    FrameCounter counter;
    counter.into = &r;
    eng::Director::get().setRenderer(&counter);
    auto parsed = plat::parseScript(scriptText);
    EXPECT_TRUE(std::holds_alternative<std::vector<plat::ScriptCommand>>(parsed));
    double clock = 0;
    plat::TraceWriter trace;
    plat::TraceObserver observer(trace);
    std::string tracePath = w.writableDir() + "/trace.jsonl", recordPath = w.writableDir() + "/session.txt";
    trace.open(tracePath);
    trace.setClock([&] { return clock; });
    plat::installTracing(trace, observer, std::make_unique<eng::AudioRecorder>(),
                         std::make_unique<app::RecordingHost>());
    plat::SessionRecorder recorder;
    recorder.open(recordPath);
    plat::TouchInput input;
    input.setClock([&] { return clock; });
    input.setRecorder(&recorder);
    plat::ScriptPlayer player(std::get<std::vector<plat::ScriptCommand>>(parsed), input);
    eng::Director::get().runWithScene(tiny::TinyScreen::scene().get());

    r.frames = plat::runHeadless({player, clock, &recorder, nullptr, nullptr});
    eng::Director::get().setRenderer(&w.renderer());
    trace.close();
    plat::uninstallTracing();
    app::installHost(nullptr);
    eng::AudioEngine::install(nullptr);
    r.trace = readAll(tracePath);
    r.recorded = readAll(recordPath);
    return r;
}

}  // namespace

TEST(HeadlessLoop, StopsOneSimulatedSecondAfterTheLastCommandOrAtQuit) {
    // A tap at 0.5 is over one frame later; frames 0..90 are drawn (90/60 < 1.5167 <= 91/60).
    EXPECT_EQ(runSession("0.5 tap 10 10\n").frames, 91);
    // A drag lasts its duration.
    EXPECT_EQ(runSession("0 drag 10 10 20 20 1\n").frames, 120);
    // quit draws its own frame and stops: frames 0..15.
    EXPECT_EQ(runSession("0.25 quit\n9 back\n").frames, 16);
    EXPECT_EQ(runSession("").frames, 60);
}

// Frames nothing reads go through the director's null renderer: only the
// frames of a screenshot or a dump are drawn, and the clock runs on alike.
TEST(HeadlessLoop, DrawsOnlyTheFramesAScreenshotOrDumpReads) {
    const std::string dump = (std::filesystem::temp_directory_path() / "headless-loop-frames.json").string();
    RunResult r = runSession("0.5 screenshot a.png\n1 dump " + dump + "\n1 screenshot c.png\n");
    std::filesystem::remove(dump);
    EXPECT_EQ(r.frames, 120);
    EXPECT_EQ(r.drawnAt, "30 60 ");
    EXPECT_EQ(runSession("0.5 tap 10 10\n").drawn, 0);
}

TEST(HeadlessLoop, ScriptTimesMapToFramesAndCommandsKeepTheirOrder) {
    auto r = runSession(
        "0.017 down 100 100\n"   // three decimals still land in frame 1
        "0.017 up 100 100\n"
        "0.1 back\n");
    EXPECT_EQ(r.trace,
              "{\"t\":0.000,\"ev\":\"replace\",\"to\":\"TinyScreen\",\"transition\":null}\n"
              "{\"t\":0.000,\"ev\":\"scene\",\"name\":\"TinyScreen\"}\n"
              "{\"t\":0.017,\"ev\":\"effect\",\"file\":\"left.wav\",\"id\":1,\"loop\":false}\n"
              "{\"t\":0.017,\"ev\":\"store\",\"key\":\"moves\",\"value\":0}\n"
              "{\"t\":0.017,\"ev\":\"store\",\"key\":\"high\",\"value\":false}\n"
              "{\"t\":0.017,\"ev\":\"flush\"}\n"
              "{\"t\":0.100,\"ev\":\"host\",\"call\":\"Open_Share_Sheet\",\"arg\":\"Image_Save.png\"}\n"
              "{\"t\":0.100,\"ev\":\"replace\",\"to\":\"OtherScreen\",\"transition\":null}\n"
              "{\"t\":0.100,\"ev\":\"scene\",\"name\":\"OtherScreen\"}\n");
}

TEST(Record, RecordedSessionReplaysToTheSameTrace) {
    auto first = runSession(
        "# taps, a drag that stops its sound, a lone move, and the back key\n"
        "0.5 tap 100 700\n"
        "0.5 tap 600 100\n"
        "1 drag 400 100 700 900 0.3\n"
        "1.2 move 5 5\n"  // during the drag: counted with its moves

        "1.6 down 10.25 20.125\n"
        "1.75 move 30 40\n"
        "1.9 up 50 60\n"
        "2 back\n");
    ASSERT_NE(first.trace.find("\"ev\":\"effect_stop\""), std::string::npos) << first.trace;
    ASSERT_NE(first.trace.find("\"key\":\"moves\",\"value\":19"), std::string::npos) << first.trace;
    // The recording is plain script: downs, moves, ups and the back key, ending in a quit.
    EXPECT_NE(first.recorded.find("1.600 down 10.25 20.125\n"), std::string::npos) << first.recorded;
    EXPECT_NE(first.recorded.find("2.000 back\n"), std::string::npos) << first.recorded;
    EXPECT_EQ(first.recorded.substr(first.recorded.rfind('\n', first.recorded.size() - 2) + 1), "2.983 quit\n");

    auto replay = runSession(first.recorded);
    EXPECT_EQ(replay.trace, first.trace);
    EXPECT_EQ(replay.frames, first.frames);
    EXPECT_EQ(replay.recorded, first.recorded);
}
