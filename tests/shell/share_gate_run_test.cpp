// A share in the salon as the program plays it: the picture is kept at once,
// and the share sheet opens only with --no-share-gate; the back key closes the
// gate without leaving the salon.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/program_runner.h"

using shell::TempDir;

TEST(ShareGateRun, TheSheetOpensOnlyWithoutTheGateAndTheBackKeyOnlyClosesIt) {
    for (bool gate : {true, false}) {
        SCOPED_TRACE(gate ? "gate on (the default)" : "--no-share-gate");
        TempDir d;
        // Launch, the salon, a stroke (the gear comes in), the gear, the share, the back key.
        shell::writeFile(d / "share.txt",
                         "4.5 tap 384 180\n8 tap 384 512\n11 drag 250 700 520 700 1.0\n14 tap 715 984\n"
                         "16 tap 315 984\n17.5 back\n19 quit\n");
        shell::Launch l{{"--headless", "--mute", "--script", d / "share.txt", "--trace", d / "trace.jsonl",
                         "--data-dir", d / "data", "--pictures-dir", d / "pictures"}};
        if (!gate) l.args.push_back("--no-share-gate");
        l.env["HOME"] = d / "home";
        shell::Ended e = shell::run(l);
        ASSERT_FALSE(e.signalled) << e.err;
        EXPECT_EQ(e.code, 0) << e.err;
        const std::string trace = shell::readFile(d / "trace.jsonl");
        EXPECT_NE(trace.find(R"("call":"keepPicture")"), std::string::npos) << trace;
        EXPECT_NE(trace.find(R"("ev":"picture")"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("Open_Share_Sheet") != std::string::npos, !gate) << trace;
        // Under the gate the back key closes it; without it the back key leaves the salon.
        EXPECT_EQ(trace.find(R"("name":"level_screen")", trace.find("keepPicture")) == std::string::npos, gate) << trace;
    }
}
