// What the program writes, as a careless or a hostile neighbour meets it: a
// share killed mid-copy, a start beside the user's own files, a second game on
// the same folder, links and pipes planted where the game writes, outputs that
// cannot be written, and touches from far outside the screen in every phase.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/shell/program_runner.h"

namespace fs = std::filesystem;
using shell::Ended;
using shell::Launch;
using shell::TempDir;

namespace {

// The title's drawer: the gear opens it, its third button shares the picture.
constexpr const char* kShare = "6 tap 60 970\n8 tap 375 970\n9 quit\n";
const std::string kPicture = "Moonpetal Glow 1970-01-01 00-00-08.png";

Launch headless(const TempDir& d, const std::string& script, std::vector<std::string> more = {}) {
    shell::writeFile(d / "script.txt", script);
    Launch l{{"--headless", "--script", d / "script.txt", "--data-dir", d / "data", "--pictures-dir", d / "pics"}};
    l.args.insert(l.args.end(), more.begin(), more.end());
    l.env["HOME"] = d / "home";
    return l;
}

std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool hasPart(const std::vector<std::string>& names, const std::string& part) {
    for (const auto& n : names)
        if (n.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// The copy into the pictures folder is killed (SIGKILL, injected by strace) at
// its first write to the picture's own name, or as the finished copy is put in
// place. Either way no picture under its real name is cut short, and the next
// start takes away the game's own leftovers, and nothing of the user's.
TEST(FilesSafety, AShareKilledMidCopyLeavesNoBrokenPictureAndTheNextStartTidiesOnlyItsOwn) {
    const char* kills[] = {"write", "renameat2,link"};
    for (const char* at : kills) {
        SCOPED_TRACE(at);
        TempDir d;
        Launch l = headless(d, kShare);
        l.args.insert(l.args.begin(), {"-f", "-qq", "-o", "/dev/null", "-P", d / ("pics/" + kPicture),
                                       std::string("-e") + "trace=" + at, std::string("-e") + "inject=" + at +
                                       ":signal=SIGKILL", MPG_PROGRAM});
        l.program = "/usr/bin/strace";
        shell::run(l);
        const std::string whole = shell::readFile(d / "data/Image_Save.png");
        ASSERT_FALSE(whole.empty()) << "the share never began";
        if (fs::exists(d / ("pics/" + kPicture))) {
            EXPECT_EQ(shell::readFile(d / ("pics/" + kPicture)), whole) << "a broken picture under its real name";
        }

        // The user's own files beside the game's, and what the game left behind.
        const char* users[] = {"data/chapter1.tmp", "data/report.docx.tmp", "data/.notes.tmp", "pics/holiday.png.tmp",
                               "pics/.Moonpetal Glow 2020.png.tmp"};
        for (const char* f : users) shell::writeFile(d / f, "the user's");
        shell::writeFile(d / "data/settings.json.tmp", "{");
        Ended e = shell::run(headless(d, "1 quit\n"));
        ASSERT_EQ(e.code, 0) << e.err;
        for (const char* f : users) EXPECT_EQ(shell::readFile(d / f), "the user's") << f;
        EXPECT_FALSE(fs::exists(d / "data/settings.json.tmp"));
        EXPECT_FALSE(hasPart(listing(d / "pics"), "mpg-tmp")) << e.err;
    }
}

// A second game on a data folder that another holds (the lock taken here as
// the first game takes it) plays, says why it saves nothing, and leaves the
// folder as it was; its shared picture is still kept.
TEST(FilesSafety, ASecondGameOnTheSameDataFolderPlaysWithoutSaving) {
    TempDir d;
    fs::create_directories(d / "data");
    const std::string settings = "{\n  \"MyMultiLanguageID\": 7\n}\n";
    shell::writeFile(d / "data/settings.json", settings);
    int lock = ::open((d / "data/.moonpetal-glow.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const auto before = listing(d / "data");
    Ended e = shell::run(headless(d, kShare));
    ::close(lock);
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_NE(e.err.find("another game is playing on " + (d / "data") + "; this game plays without saving"),
              std::string::npos) << e.err;
    EXPECT_EQ(listing(d / "data"), before);
    EXPECT_EQ(shell::readFile(d / "data/settings.json"), settings);
    EXPECT_TRUE(fs::exists(d / ("pics/" + kPicture))) << e.err;
}

// A data folder another account could write to (a shared /tmp one, where a
// neighbour made it first) with links planted at the names the game wrote
// through: the game saves nothing there and writes through no link.
TEST(FilesSafety, ADataFolderOthersCanWriteIsNotSavedIn) {
    TempDir d;
    fs::create_directories(d / "data");
    fs::permissions(d / "data", fs::perms::all);
    for (const char* name : {"settings.json.tmp", "Image_Save.png.tmp", "Image_Save.png", "settings.json"})
        fs::create_symlink(d / (std::string("victim-") + name), d / (std::string("data/") + name));
    Ended e = shell::run(headless(d, kShare));
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_NE(e.err.find("can be written by other accounts; this game plays without saving"), std::string::npos)
        << e.err;
    EXPECT_FALSE(hasPart(listing(d.path()), "victim-")) << "written through a planted link";
}

// Pipes planted at every name the game writes through, and at the picture's
// own name: nothing waits on them, the game plays on and the share goes to the
// next free name; a pipe at the saved picture's name fails that file alone.
TEST(FilesSafety, PipesWhereTheGameWritesNeverHoldItUp) {
    struct Case {
        const char* name;
        std::vector<std::string> pipes;
        const char* kept;  // the picture kept, or nullptr: the share fails and is traced
    } cases[] = {
        {"temporary names", {"data/settings.json.tmp", "data/Image_Save.png.tmp", std::string("pics/") + kPicture},
         "Moonpetal Glow 1970-01-01 00-00-08-2.png"},
        {"the saved picture", {"data/Image_Save.png"}, nullptr},
        // A script's own outputs.
        {"a screenshot and a dump", {"shot.png", "tree.json"}, kPicture.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        fs::create_directories(d / "data");
        fs::create_directories(d / "pics");
        for (const auto& p : c.pipes) ASSERT_EQ(::mkfifo((d / p).c_str(), 0600), 0) << p;
        const std::string script = std::string("7 screenshot ") + (d / "shot.png") + "\n7 dump " + (d / "tree.json") + "\n" + kShare;
        Ended e = shell::run(headless(d, script, {"--trace", d / "trace.jsonl"}), 60);
        ASSERT_EQ(e.code, 0) << e.err;
        const std::string trace = shell::readFile(d / "trace.jsonl");
        if (c.kept) {
            EXPECT_TRUE(fs::is_regular_file(d / (std::string("pics/") + c.kept))) << e.err;
        } else {
            EXPECT_NE(trace.find(R"("ev":"file_failed","name":"Image_Save.png")"), std::string::npos) << trace;
            EXPECT_NE(e.err.find("not a regular file"), std::string::npos) << e.err;
        }
        for (const auto& p : c.pipes) EXPECT_TRUE(fs::is_fifo(d / p)) << p << " is the user's to remove";
    }
}

// A trace or recording that cannot be written whole ends the run with status
// 4 and says which; the play itself is not cut short.
TEST(FilesSafety, ATraceOrRecordingLostOnAFullDiskFailsTheRun) {
    const char* options[] = {"--trace", "--record"};
    for (const char* option : options) {
        SCOPED_TRACE(option);
        TempDir d;
        Ended e = shell::run(headless(d, "2 tap 384 180\n3 quit\n", {option, "/dev/full"}));
        EXPECT_EQ(e.code, 4) << e.err;
        EXPECT_NE(e.err.find("writing /dev/full failed (No space left on device)"), std::string::npos) << e.err;
    }
}

// Touches from far outside the screen (past what a float holds as a whole
// number, and past an int) in every phase, the spa's mask brush among them:
// the game plays on and ends normally.
TEST(FilesSafety, FarTouchesInEveryPhasePlayOn) {
    const std::string far =
        "move 100000000 100000000\n@ move -1e30 -1e30\n@ move 384 512\n@ move 3e38 -3e38\n@ up 1e30 1e30\n";
    struct Case {
        const char* phase;
        const char* reach;  // launch to the phase, then a finger down on its tool
        double at;          // when the far moves start
    } cases[] = {
        {"salon", "4.5 tap 384 180\n8 tap 384 512\n11 down 250 700\n11.1 move 300 700\n", 11.2},
        {"spa", "4.5 tap 384 180\n7 tap 716 512\n9 tap 384 512\n12 down 181 166\n12.05 move 238 574\n", 12.1},
        {"makeup", "4.5 tap 384 180\n7 tap 716 512\n8.5 tap 716 512\n10 tap 384 512\n14.5 down 250 700\n", 14.6},
        {"dressup", "4.5 tap 384 180\n8 tap 716 512\n9.5 tap 716 512\n11 tap 716 512\n12.5 tap 384 512\n"
                    "16 down 703 595\n", 16.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        std::string script = c.reach;
        double t = c.at;
        std::string rest = far;
        for (size_t at; (at = rest.find('@')) != std::string::npos;) rest.replace(at, 1, std::to_string(t += 0.05));
        script += std::to_string(c.at) + " " + rest + std::to_string(t + 1) + " quit\n";
        TempDir d;
        Ended e = shell::run(headless(d, script, {"--trace", d / "trace.jsonl"}));
        EXPECT_FALSE(e.signalled) << e.err;
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_NE(shell::readFile(d / "trace.jsonl").find(R"("ev":"scene","name":")"), std::string::npos);
    }
}
