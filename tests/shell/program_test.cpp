// The program from the outside: what it refuses and how it says so, --help,
// the seed in the log, a headless run stopped by a signal, shares kept in the
// data folder, and full-screen and kiosk windows on a virtual display.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/shell/program_runner.h"

namespace fs = std::filesystem;
using shell::Child;
using shell::Ended;
using shell::Launch;
using shell::TempDir;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Waits (within a guard) until `file` holds `part`.
bool waitFor(const std::string& file, const std::string& part, double guardSeconds = 60) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (shell::readFile(file).find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// An X server of our own, for the windowed cases (skipped where there is none).
struct VirtualDisplay {
    TempDir d;
    std::unique_ptr<Child> server;
    std::string display;
    VirtualDisplay() {
        if (!fs::exists("/usr/bin/Xvfb")) return;
        // -displayfd writes the number of the display it found free.
        Launch l{{"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, "/usr/bin/Xvfb", d.path()};
        server = std::make_unique<Child>(l);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && display.empty()) {
            std::string n = server->out();
            if (!n.empty() && n.back() == '\n') display = ":" + n.substr(0, n.size() - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~VirtualDisplay() {
        if (!server) return;
        server->signal(SIGTERM);  // lets it take its socket and lock file away
        server->wait(20);
    }
    Launch windowed(std::vector<std::string> args) const {
        Launch l{std::move(args)};
        l.env["DISPLAY"] = display;
        l.env["SDL_VIDEODRIVER"] = std::nullopt;
        return l;
    }
};

}  // namespace

TEST(Program, RefusesWhatItCannotRunAndSaysWhy) {
    TempDir d;
    fs::create_directories(d / "empty");
    fs::create_directories(d / "scripts");
    const std::string data = d / "data";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--script", d / "scripts"}, "script:0: cannot read " + d / "scripts" + " (it is a folder)\n"},
        {{"--script", d / "none.txt"}, "script:0: cannot read " + d / "none.txt" + " (No such file or directory)\n"},
        {{"--assets", d / "empty"}, "moonpetal-glow: the assets folder " + d / "empty" + " is empty;"},
        {{"--assets", d / "gone"}, "moonpetal-glow: the assets folder " + d / "gone" + " does not exist;"},
        {{"--kiosk"}, "moonpetal-glow: --kiosk needs a window; it does not go with --headless\n"},
        {{"--frobnicate"}, "moonpetal-glow: unknown option \"--frobnicate\"\nusage: moonpetal-glow"},
    };
    for (const Case& c : cases) {
        Launch l{{"--headless", "--data-dir", data}};
        l.args.insert(l.args.end(), c.args.begin(), c.args.end());
        Ended e = shell::run(l);
        EXPECT_FALSE(e.signalled);
        EXPECT_EQ(e.code, 2) << c.message;
        EXPECT_EQ(e.err.rfind(c.message, 0), 0u) << e.err;
        EXPECT_FALSE(fs::exists(data)) << "started before refusing: " << c.message;
    }
}

TEST(Program, HelpGoesToStandardOutput) {
    Ended e = shell::run({{"--help"}});
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.err, "");
    EXPECT_NE(e.out.find("  --kiosk"), std::string::npos);
    EXPECT_NE(e.out.find("Ctrl+Alt+Shift+Q"), std::string::npos);
}

TEST(Program, HeadlessSeedIsZeroUnlessGivenAndAlwaysLogged) {
    TempDir d;
    shell::writeFile(d / "quit.txt", "0.1 quit\n");
    Ended plain = shell::run({{"--headless", "--script", d / "quit.txt", "--data-dir", d / "data"}});
    Ended given = shell::run({{"--headless", "--seed", "42", "--script", d / "quit.txt", "--data-dir", d / "data"}});
    EXPECT_EQ(plain.code, 0);
    EXPECT_NE(plain.err.find("random: seed 0\n"), std::string::npos) << plain.err;
    EXPECT_NE(given.err.find("random: seed 42\n"), std::string::npos) << given.err;
}

TEST(Program, HeadlessRunStopsOnSigtermOrSigintWithTheTraceAndRecordingWritten) {
    for (int sig : {SIGTERM, SIGINT}) {
        const std::string name = sig == SIGTERM ? "SIGTERM" : "SIGINT";
        TempDir d;
        shell::writeFile(d / "hour.txt", "0.5 tap 384 300\n3600 quit\n");  // an hour of simulated time
        Child run({{"--headless", "--script", d / "hour.txt", "--trace", d / "trace.jsonl", "--record",
                    d / "session.txt", "--data-dir", d / "data"}});
        ASSERT_TRUE(waitFor(d / "trace.jsonl", R"("ev":"scene")")) << name;
        run.signal(sig);
        Ended e = run.wait();
        EXPECT_TRUE(e.signalled) << name;
        EXPECT_EQ(e.code, sig) << name;
        EXPECT_NE(e.err.find("stopped by " + name), std::string::npos) << e.err;

        auto trace = lines(shell::readFile(d / "trace.jsonl"));
        ASSERT_GE(trace.size(), 2u) << name;
        for (auto& l : trace) EXPECT_TRUE(nlohmann::json::accept(l)) << l;
        auto last = nlohmann::json::parse(trace.back());
        EXPECT_EQ(last["ev"], "stop");
        EXPECT_EQ(last["signal"], name);
        double stoppedAt = last["t"];
        EXPECT_LT(stoppedAt, 3600);
        // The recording replays the session up to where it stopped.
        auto recorded = lines(shell::readFile(d / "session.txt"));
        ASSERT_FALSE(recorded.empty());
        std::ostringstream quit;
        quit.setf(std::ios::fixed);
        quit.precision(3);
        quit << stoppedAt << " quit";
        EXPECT_EQ(recorded.back(), quit.str()) << name;
    }
}

TEST(Program, HeadlessShareStaysInTheDataFolderAndIsTraced) {
    TempDir d;
    // The title's drawer: open it with the gear, then its third button shares.
    shell::writeFile(d / "share.txt", "6 tap 60 970\n8 tap 375 970\n9 quit\n");
    Launch l{{"--headless", "--script", d / "share.txt", "--trace", d / "trace.jsonl", "--data-dir", d / "data"}};
    l.env["HOME"] = d / "home";  // where the user's own pictures would be
    l.env["XDG_CONFIG_HOME"] = std::nullopt;
    Ended e = shell::run(l);
    ASSERT_EQ(e.code, 0) << e.err;
    const std::string kept = d / "data/Pictures/Moonpetal Glow 1970-01-01 00-00-08.png";
    EXPECT_TRUE(fs::exists(kept)) << e.err;
    EXPECT_FALSE(fs::exists(d / "home"));
    bool traced = false;
    for (auto& line : lines(shell::readFile(d / "trace.jsonl"))) {
        auto j = nlohmann::json::parse(line);
        if (j["ev"] == "picture") traced = j["path"] == kept;
    }
    EXPECT_TRUE(traced);

    // --pictures-dir puts them where it says.
    l.args.insert(l.args.end(), {"--pictures-dir", d / "elsewhere"});
    ASSERT_EQ(shell::run(l).code, 0);
    EXPECT_TRUE(fs::exists(d / "elsewhere/Moonpetal Glow 1970-01-01 00-00-08.png"));
}

// A window of another shape: screenshots hold the whole window (or, asked, the
// design area alone at the window's scale), while a share is the design area.
TEST(Program, ScreenshotsHoldTheWholeWindowAndSharesTheDesignArea) {
    auto pngSize = [](const std::string& path) {
        std::string b = shell::readFile(path);
        if (b.size() < 24) return std::pair<int, int>{0, 0};
        auto be = [&](size_t at) {
            return int((unsigned char)b[at]) << 24 | int((unsigned char)b[at + 1]) << 16 |
                   int((unsigned char)b[at + 2]) << 8 | int((unsigned char)b[at + 3]);
        };
        return std::pair<int, int>{be(16), be(20)};
    };
    TempDir d;
    shell::writeFile(d / "shots.txt", "1 screenshot " + (d / "shot.png") + "\n6 tap 60 970\n8 tap 375 970\n9 quit\n");
    Launch l{{"--headless", "--size", "640x360", "--script", d / "shots.txt", "--data-dir", d / "data"}};
    Ended e = shell::run(l);
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(pngSize(d / "shot.png"), (std::pair<int, int>{640, 360}));
    EXPECT_EQ(pngSize(d / "data/Pictures/Moonpetal Glow 1970-01-01 00-00-08.png"), (std::pair<int, int>{768, 1024}));
    l.args.push_back("--design-shots");
    ASSERT_EQ(shell::run(l).code, 0);
    EXPECT_EQ(pngSize(d / "shot.png"), (std::pair<int, int>{270, 360}));
}

// Under a file-size limit the share's write fails and the game goes on: no
// signal ends it, no temporary file is left, and none from an earlier cut-off
// write survives the start.
TEST(Program, AShareOverTheFileSizeLimitFailsQuietlyAndLeavesNoLitter) {
    TempDir d;
    fs::create_directories(d / "data");
    shell::writeFile(d / "data/Image_Save.png.tmp", "left by a killed share");
    shell::writeFile(d / "data/settings.json.tmp", "{");
    shell::writeFile(d / "share.txt", "6 tap 60 970\n8 tap 375 970\n9 quit\n");
    Launch l{{"--fsize=60000", MPG_PROGRAM, "--headless", "--script", d / "share.txt", "--trace", d / "trace.jsonl",
              "--data-dir", d / "data"}};
    l.program = "/usr/bin/prlimit";
    l.env["HOME"] = d / "home";
    Ended e = shell::run(l);
    ASSERT_FALSE(e.signalled) << e.err;
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_NE(e.err.find("File too large"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("removed Image_Save.png.tmp"), std::string::npos) << e.err;
    for (const char* litter : {"data/Image_Save.png.tmp", "data/settings.json.tmp", "data/Image_Save.png"})
        EXPECT_FALSE(fs::exists(d / litter)) << litter;
    const std::string trace = shell::readFile(d / "trace.jsonl");
    EXPECT_EQ(trace.find("Open_Share_Sheet"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"file_failed","name":"Image_Save.png")"), std::string::npos) << trace;
}

// A share onto a full disk or into a folder that is read-only (each a tmpfs
// mounted in a mount namespace of the run's own, so no root is needed, and
// private to the account as a data folder must be): the write fails with the
// system's own reason, no share sheet opens for the broken file, the lost file
// is traced, nothing is left behind and the game plays on (the gear still
// answers a tap afterwards).
TEST(Program, AShareOntoAFullDiskOrAReadOnlyFolderFailsQuietly) {
    ASSERT_EQ(shell::run({{"-rm", "true"}, "/usr/bin/unshare"}).code, 0)
        << "/usr/bin/unshare -rm (util-linux) cannot make a user and mount namespace here";
    struct Case {
        const char* name;
        const char* mount;   // shell commands run in the namespace before the game
        const char* reason;  // as the log says it
        bool savedInData;    // the picture itself was saved; only keeping it failed
        const char* leftInPictures;
    };
    const Case cases[] = {
        {"full data folder",
         "mount -t tmpfs -o size=64k,mode=0700 tmpfs data && head -c 61440 /dev/zero > data/filler",
         "No space left on device", false, ""},
        {"read-only data folder", "mount -t tmpfs -o ro,mode=0700 tmpfs data", "Read-only file system", false, ""},
        {"read-only pictures folder", "mount -t tmpfs -o ro tmpfs pictures", "Read-only file system", true, ""},
        // The copy into the pictures folder runs out of room half way.
        {"full pictures folder",
         "mount -t tmpfs -o size=64k tmpfs pictures && head -c 61440 /dev/zero > pictures/filler",
         "No space left on device", true, "filler\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        fs::create_directories(d / "data");
        fs::permissions(d / "data", fs::perms::owner_all);
        fs::create_directories(d / "pictures");
        shell::writeFile(d / "share.txt", "6 tap 60 970\n8 tap 375 970\n10 tap 60 970\n11 quit\n");
        // What is left in the mounted folders is listed before the namespace (and they) go.
        // Without the grown-up's gate: the tap at 10 s is for the gear, not for the gate.
        const std::string run = std::string(c.mount) + " && { \"$0\" --headless --no-share-gate --script share.txt --trace " +
                                "trace.jsonl --data-dir data --pictures-dir pictures; code=$?; ls -A data > " +
                                "left-data.txt; ls -A pictures > left-pictures.txt; exit $code; }";
        Launch l{{"-rm", "sh", "-c", run, MPG_PROGRAM}, "/usr/bin/unshare", d.path()};
        l.env["HOME"] = d / "home";
        Ended e = shell::run(l);
        ASSERT_FALSE(e.signalled) << e.err;
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_NE(e.err.find(c.reason), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("Input/output error"), std::string::npos) << e.err;
        const std::string trace = shell::readFile(d / "trace.jsonl");
        EXPECT_EQ(trace.find(R"("ev":"picture")"), std::string::npos) << trace;
        EXPECT_EQ(shell::readFile(d / "left-pictures.txt"), c.leftInPictures);
        const std::string left = shell::readFile(d / "left-data.txt");
        EXPECT_EQ(left.find("tmp"), std::string::npos) << left;
        EXPECT_EQ(left.find("Image_Save.png") != std::string::npos, c.savedInData) << left;
        size_t failures = 0;
        for (size_t at = trace.find(R"("ev":"file_failed")"); at != std::string::npos;
             at = trace.find(R"("ev":"file_failed")", at + 1))
            ++failures;
        EXPECT_EQ(failures, 1u) << trace;
        if (!c.savedInData) {
            EXPECT_EQ(trace.find("Open_Share_Sheet"), std::string::npos) << trace;
        } else {
            EXPECT_NE(trace.find(R"("ev":"file_failed","name":"pictures/Moonpetal Glow 1970-01-01 00-00-08.png")"),
                      std::string::npos) << trace;
        }
        EXPECT_NE(trace.find(R"({"t":10.017,"ev":"effect")"), std::string::npos) << trace;
    }
}

// The monkey from the command line: it reports where it went on standard
// output, plays the same for the same seed, and leaves its scratch folder behind
// neither in the temporary folder nor anywhere else.
TEST(Program, TheMonkeyPlaysInAFolderOfItsOwnAndReportsWhereItWent) {
    TempDir d;
    fs::create_directories(d / "tmp");
    Launch l{{"--headless", "--monkey", "300", "--seed", "4"}};
    l.env["TMPDIR"] = d / "tmp";
    l.env["HOME"] = d / "home";
    l.env["XDG_DATA_HOME"] = std::nullopt;
    Ended a = shell::run(l), b = shell::run(l);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out.rfind("monkey: seed 4, 300 events in ", 0), 0u) << a.out;
    EXPECT_NE(a.out.find("MainScreen"), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(fs::is_empty(d / "tmp"));
    EXPECT_FALSE(fs::exists(d / "home"));
}

// A windowed game given a data folder, started without a session bus (as a
// service or a bare X session starts it), watched by strace: it starts no
// helper program (D-Bus's dbus-launch searched through PATH), and neither it
// nor its libraries (Mesa's shader cache) write anywhere but its folders.
TEST(Program, AWindowedGameStartsNoHelperAndWritesOnlyInsideItsFolders) {
    VirtualDisplay x;
    ASSERT_FALSE(x.display.empty()) << "no Xvfb (scripts/setup.sh installs it)";
    TempDir d;
    shell::writeFile(d / "quit.txt", "1 quit\n");
    Launch l = x.windowed({"-f", "-qq", "-o", d / "calls.txt", "-e", "trace=execve,openat,mkdir,rename,unlink",
                           MPG_PROGRAM, "--mute", "--script", d / "quit.txt", "--data-dir", d / "data"});
    l.program = "/usr/bin/strace";
    l.env["HOME"] = d / "home";
    l.env["DBUS_SESSION_BUS_ADDRESS"] = std::nullopt;
    l.env["XDG_RUNTIME_DIR"] = std::nullopt;
    l.env["XDG_CACHE_HOME"] = std::nullopt;
    Ended e = shell::run(l);
    ASSERT_EQ(e.code, 0) << e.err;
    int execs = 0;
    for (const std::string& call : lines(shell::readFile(d / "calls.txt"))) {
        if (call.find("execve(") != std::string::npos) {
            ++execs;
            EXPECT_NE(call.find(std::string("execve(\"") + MPG_PROGRAM + "\""), std::string::npos) << call;
        }
        bool writes = call.find("O_WRONLY") != std::string::npos || call.find("O_RDWR") != std::string::npos ||
                      call.find("O_CREAT") != std::string::npos || call.find("mkdir(") != std::string::npos ||
                      call.find("rename(") != std::string::npos || call.find("unlink(") != std::string::npos;
        if (!writes || call.find(" = -1 ") != std::string::npos) continue;
        size_t q = call.find('"');
        const std::string path = call.substr(q + 1, call.find('"', q + 1) - q - 1);
        EXPECT_TRUE(path.rfind(d.path(), 0) == 0 || path.rfind("/dev/", 0) == 0) << call;
    }
    EXPECT_EQ(execs, 1);
}

TEST(Program, WindowsSeedFromTheClockAndFillTheScreenWhenAsked) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_FAIL() << "no Xvfb (xvfb is installed by scripts/setup.sh)";
    TempDir d;
    shell::writeFile(d / "quit.txt", "0.3 quit\n");
    std::vector<std::string> seeds;
    for (const char* mode : {"", "--fullscreen"}) {
        Launch l = x.windowed({"--mute", "--script", d / "quit.txt", "--data-dir", d / "data"});
        if (*mode) l.args.push_back(mode);
        Ended e = shell::run(l);
        ASSERT_EQ(e.code, 0) << e.err;
        auto at = e.err.find("random: seed ");
        ASSERT_NE(at, std::string::npos) << e.err;
        seeds.push_back(e.err.substr(at, e.err.find('\n', at) - at));
        EXPECT_EQ(e.err.find("window: 800x600 full screen") != std::string::npos, *mode != 0) << e.err;
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

TEST(Program, KioskFillsTheScreenAndStillEndsOnSigterm) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_FAIL() << "no Xvfb (xvfb is installed by scripts/setup.sh)";
    TempDir d;
    shell::writeFile(d / "hour.txt", "3600 quit\n");
    Child run(x.windowed({"--kiosk", "--mute", "--script", d / "hour.txt", "--trace", d / "trace.jsonl",
                          "--data-dir", d / "data"}));
    ASSERT_TRUE(waitFor(d / "trace.jsonl", R"("ev":"scene")"));
    run.signal(SIGTERM);
    Ended e = run.wait();
    EXPECT_TRUE(e.signalled);
    EXPECT_EQ(e.code, SIGTERM);
    EXPECT_NE(e.err.find("window: 800x600 full screen"), std::string::npos) << e.err;
    EXPECT_NE(shell::readFile(d / "trace.jsonl").find(R"("ev":"stop","signal":"SIGTERM")"), std::string::npos);
}

TEST(Program, KioskIgnoresTheKeysThatWouldLeaveItAndEndsOnTheHeldChord) {
    VirtualDisplay x;
    if (x.display.empty()) GTEST_FAIL() << "no Xvfb (xvfb is installed by scripts/setup.sh)";
    if (!fs::exists("/usr/bin/xdotool")) GTEST_FAIL() << "no xdotool (scripts/setup.sh installs it)";
    TempDir d;
    shell::writeFile(d / "hour.txt", "3600 quit\n");
    Child game(x.windowed({"--kiosk", "--mute", "--script", d / "hour.txt", "--trace", d / "trace.jsonl",
                           "--data-dir", d / "data"}));
    ASSERT_TRUE(waitFor(d / "trace.jsonl", R"("ev":"scene")"));
    auto keys = [&](std::vector<std::string> args) {
        Launch l{std::move(args), "/usr/bin/xdotool"};
        l.env["DISPLAY"] = x.display;
        EXPECT_EQ(shell::run(l).code, 0);
    };
    auto pause = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    keys({"key", "alt+F4", "F11", "alt+Tab", "super", "ctrl+q", "ctrl+alt+shift+q"});
    keys({"keydown", "ctrl+alt+shift+q"});
    pause(1.0);
    keys({"keyup", "q"});  // let go too soon
    pause(1.5);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(shell::readFile(d / "trace.jsonl").find(R"("ev":"stop")"), std::string::npos);
    keys({"keydown", "q"});
    pause(2.5);
    keys({"keyup", "ctrl+alt+shift+q"});
    Ended e = game.wait();
    EXPECT_FALSE(e.signalled);
    EXPECT_EQ(e.code, 0);
    EXPECT_NE(e.err.find("kiosk: quit chord held"), std::string::npos) << e.err;
}
