// Parsing automation scripts: what a good script becomes, and the line and
// message of every kind of malformed line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/test_world.h"

#include "platform/headless/script.h"

using plat::ScriptCommand;
using Kind = plat::ScriptCommand::Kind;

namespace {

// Script text goes in and either time-ordered commands or one error with its line number comes
// out; the tests check both results, for text in memory and for files on disk. Tests of good
// scripts come through this helper, while those of bad input read the error from the variant
// themselves. A parse error here is recorded as a failure without stopping the test, and an empty
// list is returned, so callers assert the size before indexing where a wrong count would read past
// the end.
std::vector<ScriptCommand> parseOk(const std::string& text) {
    auto r = plat::parseScript(text);
    if (auto* e = std::get_if<plat::ScriptError>(&r)) ADD_FAILURE() << plat::formatScriptError(*e);
    auto* v = std::get_if<std::vector<ScriptCommand>>(&r);
    return v ? *v : std::vector<ScriptCommand>{};
}

}  // namespace

// Commands are sorted by time and those with equal times keep their file order: down, move and up
// at 0 come first although written late, then the four at 1 as written, then the tap at 1.5 and
// the quit at 2.
TEST(Script, GoodScriptInTimeOrderWithFileOrderAtTheSameTime) {
    auto cmds = parseOk(
        "# a session\n"
        "\n"
        "2 quit\n"
        "  1.5 tap 100 200.5\n"
        "1 drag 10 20 300 400 0.5\n"
        "1 screenshot out/shot one.png\n"
        "1 back\n"
        "0 down 1 2\n"
        "0 move -3 4e1\n"
        "0 up 5 6\n"
        "1 dump tree.json\n");
    ASSERT_EQ(cmds.size(), 9u);
    std::vector<Kind> kinds;
    for (auto& c : cmds) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up, Kind::Drag, Kind::Screenshot, Kind::Back,
                                        Kind::Dump, Kind::Tap, Kind::Quit}));
    // Coordinates may be negative or in exponent form: 4e1 is 40.
    EXPECT_EQ(cmds[1].a, eng::Vec2(-3, 40));
    const ScriptCommand& drag = cmds[3];
    EXPECT_EQ(drag.line, 5);
    EXPECT_EQ(drag.a, eng::Vec2(10, 20));
    EXPECT_EQ(drag.b, eng::Vec2(300, 400));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    // A path runs to the end of the line, so it may contain spaces without quoting.
    EXPECT_EQ(cmds[4].path, "out/shot one.png");
    EXPECT_EQ(cmds[6].path, "tree.json");
    EXPECT_DOUBLE_EQ(cmds[7].t, 1.5);
    EXPECT_EQ(cmds[7].a, eng::Vec2(100, 200.5f));
}

TEST(Script, MalformedLinesNameTheLineAndTheFault) {
    // Each text breaks one rule, and the expected string fixes both the line, counted from 1, and
    // the wording.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 tap 10\n", "script:1: tap needs X Y"},
        {"# fine\n1 tap 1 2\nsoon tap 1 2\n", "script:3: time \"soon\" is not a number"},
        {"-1 back\n", "script:1: time -1 is before the launch"},
        {"1\n", "script:1: missing command after the time"},
        {"\n\n1 jump 1 2\n", "script:3: unknown command \"jump\""},
        {"1 tap 1 two\n", "script:1: \"two\" is not a number"},
        {"1 tap 1 2 3\n", "script:1: tap needs X Y"},
        {"1 drag 1 2 3 4\n", "script:1: drag needs X1 Y1 X2 Y2 D"},
        {"1 drag 1 2 3 4 -1\n", "script:1: drag duration -1 is negative"},
        {"1 back now\n", "script:1: back takes no arguments"},
        {"1 quit 2\n", "script:1: quit takes no arguments"},
        {"1 screenshot\n", "script:1: screenshot needs PATH"},
        {"1 dump   \n", "script:1: dump needs PATH"},
        {"nan tap 1 2\n", "script:1: time \"nan\" is not a number"},
        {"1 move inf 2\n", "script:1: \"inf\" is not a number"},
        {"1 TAP 1 2\n", "script:1: unknown command \"TAP\""},
        // Times that would never come: the run must end.
        {"1 tap 1 2\n1e300 quit\n", "script:2: time 1e300 is past the longest run a script may ask for (86400 s)"},
        {"1 drag 1 2 3 4 1e9\n", "script:1: drag duration 1e9 is past the longest run a script may ask for (86400 s)"},
        // A byte-order mark anywhere but at the very start is still no time.
        {"1 tap 1 2\n\xEF\xBB\xBF" "2 quit\n", "script:2: time \"\xEF\xBB\xBF" "2\" is not a number"},
    };
    for (const Case& c : cases) {
        auto r = plat::parseScript(c.text);
        auto* e = std::get_if<plat::ScriptError>(&r);
        // The pointer is null when the parser accepts the text, so the test must stop here before
        // dereferencing it.
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(plat::formatScriptError(*e), c.error) << c.text;
    }
}

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the "1" would become part of it. The quit at 86400 also shows that the longest allowed
    // time is itself accepted.
    auto cmds = parseOk("\xEF\xBB\xBF" "1 tap 1 2\n86400 quit\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, Kind::Tap);
    EXPECT_EQ(cmds[1].t, 86400);
}

TEST(Script, CommandEndCoversTapsAndDrags) {
    auto cmds = parseOk("1 tap 0 0\n2 drag 0 0 1 1 0.5\n3 back\n4 drag 0 0 1 1 0\n");
    // A tap lasts one frame, so it ends at 1 + 1/60; a drag ends after its duration, 2 + 0.5; back
    // ends at its own time. A drag of zero duration still takes one frame, ending at 4 + 1/60.
    const double f = 1.0 / 60;
    EXPECT_DOUBLE_EQ(plat::commandEnd(cmds[0], f), 1 + f);
    EXPECT_DOUBLE_EQ(plat::commandEnd(cmds[1], f), 2.5);
    EXPECT_DOUBLE_EQ(plat::commandEnd(cmds[2], f), 3);
    EXPECT_DOUBLE_EQ(plat::commandEnd(cmds[3], f), 4 + f);
}

TEST(Script, FileThatIsAFolderOrMissingIsRefusedLikeABadLine) {
    eng::testing::TestWorld w;
    const std::string d = w.writableDir();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadScript reads it.
    std::ofstream(d + "/run.txt") << "0.5 tap 1 2\n";
    std::filesystem::create_directories(d + "/scripts");
    auto good = plat::loadScript(d + "/run.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(good));
    EXPECT_EQ(std::get<std::vector<ScriptCommand>>(good).size(), 1u);
    struct Case {
        std::string path, error;
    } cases[] = {
        {d + "/scripts", "script:0: cannot read " + d + "/scripts (it is a folder)"},
        {d + "/none.txt", "script:0: cannot read " + d + "/none.txt (No such file or directory)"},
        // Endless input is cut at the cap, not read until the memory is gone.
        {"/dev/zero", "script:1: /dev/zero is larger than 64 MiB; a script is a text of commands"},
    };
    for (const Case& c : cases) {
        auto r = plat::loadScript(c.path);
        auto* e = std::get_if<plat::ScriptError>(&r);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(plat::formatScriptError(*e), c.error);
    }
}
