// The desktop's side of a share: the game keeps its picture first and asks
// for the share sheet only past the grown-up's gate; one picture is kept
// either way, and the sheet (the page's share or download) is told only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/test_world.h"
#include "platform/desktop/desktop_host.h"

namespace fs = std::filesystem;

TEST(ShareSheetHost, APictureIsKeptOnceWhetherOrNotTheSheetFollows) {
    struct Case {
        const char* name;
        std::vector<const char*> calls;
        size_t kept, sheets;
    };
    const Case cases[] = {
        {"kept, then the sheet past the gate", {"keepPicture", "Open_Share_Sheet"}, 1, 1},
        {"kept, the gate not passed", {"keepPicture"}, 1, 0},
        {"the sheet asked for alone", {"Open_Share_Sheet"}, 1, 1},
        {"two shares through the gate", {"keepPicture", "Open_Share_Sheet", "keepPicture", "Open_Share_Sheet"}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::TestWorld w;
        std::ofstream(w.writableDir() + "/Image_Save.png", std::ios::binary) << "\x89PNG";
        const std::string folder = w.writableDir() + "/Pictures";
        plat::DesktopHost host("", folder);
        size_t kept = 0, sheets = 0;
        host.setOnPictureKept([&](const std::string&) { ++kept; });
        host.setOnShareSheet([&] { ++sheets; });
        for (const char* call : c.calls) host.call(call, std::string("Image_Save.png"));
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(sheets, c.sheets);
        size_t files = 0;
        for (auto& e : fs::directory_iterator(folder)) files += e.is_regular_file();
        EXPECT_EQ(files, c.kept);
    }
}
