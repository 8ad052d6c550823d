// The program's command line: every option read, and bad values refused with a reason.
#include <gtest/gtest.h>

#include "platform/headless/options.h"

namespace {

bool parse(std::vector<const char*> args, plat::Options& o, std::string& err) {
    args.insert(args.begin(), "moonpetal-glow");
    return plat::parseOptions(int(args.size()), args.data(), o, err);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
    plat::Options o;
    std::string err;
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
}

TEST(Options, RefusesBadValues) {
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
    };
    for (auto& c : cases) {
        plat::Options o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.error;
        EXPECT_EQ(err, c.error);
    }
}
