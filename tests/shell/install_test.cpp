// `cmake --install`: the program, its assets, a desktop entry and the icon at
// every size, and an installed program that reads its own installed assets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "tests/shell/program_runner.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header, or 0 x 0.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    std::string b = shell::readFile(path);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
               uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

}  // namespace

TEST(Install, DesktopEntryIconsAndAProgramThatFindsItsInstalledAssets) {
    shell::TempDir d;
    const std::string prefix = d / "prefix";
    shell::Ended installed = shell::run({{"--install", MPG_BUILD_DIR, "--prefix", prefix}, MPG_CMAKE});
    ASSERT_EQ(installed.code, 0) << installed.err;

    const std::string entry = shell::readFile(prefix + "/share/applications/moonpetal-glow.desktop");
    for (const char* line : {"\nExec=moonpetal-glow\n", "\nIcon=moonpetal-glow\n", "\nType=Application\n",
                             "\nExec=moonpetal-glow --kiosk\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    if (fs::exists("/usr/bin/desktop-file-validate")) {
        shell::Ended v = shell::run({{prefix + "/share/applications/moonpetal-glow.desktop"}, "/usr/bin/desktop-file-validate"});
        EXPECT_EQ(v.code, 0) << v.out << v.err;
    }
    for (uint32_t n : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        std::string size = std::to_string(n) + "x" + std::to_string(n);
        EXPECT_EQ(pngSize(prefix + "/share/icons/hicolor/" + size + "/apps/moonpetal-glow.png"),
                  std::make_pair(n, n))
            << size;
    }

    // Started from elsewhere, with no hint where its assets are, while the
    // source tree it was built from still stands.
    const std::string assets = fs::weakly_canonical(prefix + "/share/moonpetal-glow/assets").string();
    ASSERT_TRUE(fs::exists(assets + "/MultiLanguage.plist"));
    shell::writeFile(d / "quit.txt", "0.2 quit\n");
    shell::Launch l{{"--headless", "--script", d / "quit.txt", "--data-dir", d / "data"}, prefix + "/bin/moonpetal-glow",
                    d.path()};
    l.env["MPG_ASSETS_DIR"] = std::nullopt;
    shell::Ended e = shell::run(l);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_NE(e.err.find("files: assets from " + assets + ","), std::string::npos) << e.err;
    EXPECT_EQ(e.err.find("cannot"), std::string::npos) << e.err;
}
