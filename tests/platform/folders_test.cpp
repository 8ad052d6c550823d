// Where the program reads its assets and keeps shared pictures: the order of
// the choices, and the assets folders it refuses to start from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/testing/test_world.h"
#include "platform/desktop/folders.h"

namespace fs = std::filesystem;

namespace {

using Env = std::map<std::string, std::string>;
auto getter(const Env& env) {
    return [env](const char* n) -> const char* {
        auto it = env.find(n);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace

TEST(Folders, AssetsFromTheOptionThenTheEnvironmentThenBesideTheProgramThenTheBuild) {
    eng::testing::TestWorld w;
    const fs::path prefix = fs::path(w.writableDir()) / "prefix";
    fs::create_directories(prefix / "share/moonpetal-glow/assets");
    fs::create_directories(prefix / "bin");
    const std::string installedExe = (prefix / "bin/moonpetal-glow").string();
    const std::string installed = fs::weakly_canonical(prefix / "share/moonpetal-glow/assets").string();
    const std::string buildExe = w.writableDir() + "/build/platform/moonpetal-glow";
    struct Case {
        std::string option, exe;
        Env env;
        std::string builtIn, expected;
    } cases[] = {
        {"/opt", installedExe, {{"MPG_ASSETS_DIR", "/env"}}, "/src/assets", "/opt"},
        {"", installedExe, {{"MPG_ASSETS_DIR", "/env"}}, "/src/assets", "/env"},
        // An installed program reads its own assets even where its source tree still stands.
        {"", installedExe, {{"MPG_ASSETS_DIR", ""}}, "/src/assets", installed},
        {"", buildExe, {}, "/src/assets", "/src/assets"},
        {"", "", {}, "", "assets"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::resolveAssetsDir(c.option, c.builtIn, c.exe, getter(c.env)), c.expected) << c.exe;
}

TEST(Folders, AssetsFolderThatIsMissingEmptyOrAFileIsRefused) {
    eng::testing::TestWorld w;
    const std::string d = w.writableDir();
    fs::create_directories(d + "/empty");
    fs::create_directories(d + "/one");
    std::ofstream(d + "/one/Background.png") << "x";
    std::ofstream(d + "/file") << "x";
    EXPECT_EQ(plat::assetsDirProblem(d + "/missing"), "does not exist");
    EXPECT_EQ(plat::assetsDirProblem(d + "/file"), "is not a folder");
    EXPECT_EQ(plat::assetsDirProblem(d + "/empty"), "is empty");
    // Any file at all will do: a single missing one is the game's to log.
    EXPECT_EQ(plat::assetsDirProblem(d + "/one"), std::nullopt);
}

TEST(Folders, SharedPicturesStayInTheDataFolderWhenHeadless) {
    EXPECT_EQ(plat::resolvePicturesDir("", true, "/data"), "/data/Pictures");
    EXPECT_EQ(plat::resolvePicturesDir("/p", true, "/data"), "/p");
    EXPECT_EQ(plat::resolvePicturesDir("/p", false, "/data"), "/p");
    EXPECT_EQ(plat::resolvePicturesDir("", false, "/data"), "");  // the user's own pictures folder
}

TEST(Folders, ProgramPathIsTheRunningProgramNotTheCommandTyped) {
    std::string self = plat::executablePath("moonpetal_tests");
    EXPECT_TRUE(fs::path(self).is_absolute()) << self;
    EXPECT_TRUE(fs::exists(self)) << self;
}
