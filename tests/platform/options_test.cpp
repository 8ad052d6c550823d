// The program's command line: every option read, and bad values refused with a reason.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/options.h"

namespace {

// Command lines written as brace lists pass through here into the real parser, and the tests
// compare the filled Options or the exact error text; help text and session seed are checked by
// calling their functions directly. The list is taken by value because the program name has to be
// inserted as argv[0], which the parser does not treat as an option. The caller's const case
// tables therefore stay unchanged.
bool parse(std::vector<const char*> args, plat::Options& o, std::string& err) {
    args.insert(args.begin(), "moonpetal-glow");
    return plat::parseOptions(int(args.size()), args.data(), o, err);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
    plat::Options o;
    std::string err;
    // Values are accepted both as the next argument and after an equals sign, and the language
    // code is lowered, so "DE" reads back as "de".
    ASSERT_TRUE(parse({"--headless", "--size", "600x800", "--seed", "42", "--lang", "DE", "--data-dir", "/d",
                       "--assets=/a", "--mute", "--script", "s.txt", "--trace", "t.jsonl", "--record", "r.txt"},
                      o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 800);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.lang, "de");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_FALSE(o.fullscreen || o.kiosk || o.help);

    // Window options get a command line of their own because the parser refuses --fullscreen or
    // --kiosk together with --headless.
    plat::Options w;
    ASSERT_TRUE(parse({"--fullscreen", "--kiosk", "--pictures-dir=/p", "-h"}, w, err)) << err;
    EXPECT_TRUE(w.fullscreen);
    EXPECT_TRUE(w.kiosk);
    EXPECT_TRUE(w.help);
    EXPECT_EQ(w.picturesDir, "/p");

    // --monkey needs --headless and excludes --script, so it cannot join the first command line.
    plat::Options m;
    ASSERT_TRUE(parse({"--headless", "--monkey", "20000", "--monkey-shot=f.png", "--design-shots"}, m, err)) << err;
    EXPECT_EQ(m.monkey, 20000);
    EXPECT_EQ(m.monkeyShot, "f.png");
    EXPECT_TRUE(m.designShots);
    EXPECT_FALSE(o.designShots);
}

TEST(Options, RefusesBadValues) {
    // Messages are compared whole, so rewording one in the parser means changing it here. "0x10"
    // is width 0 and height 10, not hexadecimal, and fails because 0 is below 1.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--size", "768"}, "--size \"768\" is not WxH (1..8192 each)"},
        {{"--size", "0x10"}, "--size \"0x10\" is not WxH (1..8192 each)"},
        {{"--seed", "-4"}, "--seed \"-4\" is not a whole number"},
        {{"--lang", "german"}, "--lang \"german\" is not a language code such as de"},
        {{"--script"}, "--script needs a file"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--assets"}, "--assets needs a folder"},
        {{"--seed"}, "--seed needs a number"},
        {{"--kiosk=yes"}, "--kiosk takes no value"},
        {{"--headless", "--kiosk"}, "--kiosk needs a window; it does not go with --headless"},
        {{"--fullscreen", "--headless"}, "--fullscreen needs a window; it does not go with --headless"},
        {{"--monkey", "100"}, "--monkey plays headless only; add --headless"},
        {{"--headless", "--monkey", "0"}, "--monkey \"0\" is not a number of events (1..1000000000)"},
        {{"--headless", "--monkey", "lots"}, "--monkey \"lots\" is not a number of events (1..1000000000)"},
        {{"--headless", "--monkey"}, "--monkey needs a number of events"},
        {{"--headless", "--monkey", "5", "--script", "s.txt"}, "--monkey does not go with --script"},
        {{"--headless", "--monkey-shot", "f.png"}, "--monkey-shot needs --monkey"},
    };
    for (auto& c : cases) {
        plat::Options o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.error;
        EXPECT_EQ(err, c.error);
    }
}

TEST(Options, HelpDescribesEveryOptionOfTheSynopsisWithinEightyColumns) {
    std::string usage = plat::usageText(), help = plat::helpText();
    EXPECT_EQ(help.rfind(usage, 0), 0u);  // the help starts with the synopsis
    std::istringstream words(usage);
    int options = 0;
    // Splitting at spaces turns "[--name VALUE]" into "[--name" and "VALUE]", and only the first
    // is kept. With no closing bracket in the word, find_first_of gives npos and substr runs to
    // the end.
    for (std::string w; words >> w;) {
        if (w.rfind("[--", 0) != 0) continue;
        std::string name = w.substr(1, w.find_first_of(" ]") - 1);
        ++options;
        // The trailing space keeps a longer option such as --monkey-shot from counting as the
        // description of --monkey.
        EXPECT_NE(help.find("\n  " + name + " "), std::string::npos) << name << " has no description";
    }
    // Without this floor, a synopsis in another notation would match nothing and the loop would
    // pass unnoticed.
    EXPECT_GE(options, 14);
    std::istringstream lines(help);
    for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 79u) << l;
    for (const char* must : {"Ctrl+Alt+Shift+Q", "Exit status", "SIGTERM"})
        EXPECT_NE(help.find(must), std::string::npos) << must;
}

TEST(Options, SeedIsTheOptionElseZeroHeadlessElseTheClock) {
    plat::Options window, headless, given;
    headless.headless = true;
    given.seed = 7;
    // The same clock value goes in each time, so the result shows which source won: 123456 is the
    // clock, 0 headless, 7 the option.
    EXPECT_EQ(plat::sessionSeed(window, 123456), 123456u);
    EXPECT_EQ(plat::sessionSeed(headless, 123456), 0u);
    EXPECT_EQ(plat::sessionSeed(given, 123456), 7u);
}
