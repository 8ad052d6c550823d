// Where the program reads its assets and keeps shared pictures: the order of
// the choices, and the assets folders it refuses to start from.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Started by a service or `env -i`, without HOME: the account's own home from
// the password database, never a folder every account shares.
TEST(Folders, DataFolderWithoutHomeIsTheAccountsHomeNeverTmp) {
    const struct passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const std::string account = std::string(pw->pw_dir) + "/.local/share/moonpetal-glow";
    struct Case {
        Env env;
        std::string expected;
    } cases[] = {
        {{{"HOME", "/home/kim"}}, "/home/kim/.local/share/moonpetal-glow"},
        {{{"HOME", "/home/kim"}, {"XDG_DATA_HOME", "/data"}}, "/data/moonpetal-glow"},
        {{}, account},
        {{{"HOME", ""}}, account},
        {{{"HOME", "relative"}, {"XDG_DATA_HOME", "also-relative"}}, account},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::resolveDataDir("", getter(c.env)), c.expected);
    EXPECT_EQ(plat::resolveDataDir("/given", getter({})), "/given");
}

// Where the game cannot save (no folder at all, one others could plant files
// in, one another account owns) it plays in a scratch folder of its own and
// says why; a folder of its own is locked for the session.
TEST(Folders, TheGameSavesOnlyInAFolderOfItsOwnThatIsNotInUse) {
    eng::testing::TestWorld w;
    const std::string open = w.writableDir() + "/open", mine = w.writableDir() + "/mine";
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all);
    std::string theirs = "/";
    if (::geteuid() == 0) {  // root owns "/": a folder handed to nobody instead
        theirs = w.writableDir() + "/theirs";
        fs::create_directories(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    }
    struct Case {
        std::string wanted;
        bool saves;
        const char* why;
    } cases[] = {
        {"", false, "this account has no home folder"},
        {open, false, "can be written by other accounts"},
        {theirs, false, "belongs to another account"},
        {mine + "/new", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        plat::DataFolder f;
        f.open(c.wanted);
        EXPECT_EQ(f.saves(), c.saves);
        if (c.saves) {
            EXPECT_EQ(f.path(), c.wanted);
            EXPECT_EQ(fs::status(c.wanted).permissions() & fs::perms::all, fs::perms::owner_all);
            plat::DataFolder second;
            second.open(c.wanted);
            EXPECT_FALSE(second.saves());
            EXPECT_EQ(second.settingsFrom(), c.wanted);
            EXPECT_NE(second.path(), c.wanted);
            EXPECT_TRUE(w.logged("another game is playing on " + c.wanted));
        } else {
            EXPECT_NE(f.whyUnsaved().find(c.why), std::string::npos) << f.whyUnsaved();
            EXPECT_NE(f.path(), c.wanted);
            EXPECT_TRUE(fs::is_directory(f.path()));
        }
    }
}

// What the libraries are told before they start: a bus named outright or
// none (so D-Bus starts no dbus-launch), and caches inside a given data folder.
TEST(Folders, LibrariesStartNoHelperAndKeepTheirCachesInTheDataFolder) {
    eng::testing::TestWorld w;
    const std::string run = w.writableDir() + "/run", open = w.writableDir() + "/open", d = w.writableDir() + "/d";
    fs::create_directories(run);
    fs::create_directories(d);
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all);
    ASSERT_EQ(::mkfifo((run + "/not-a-socket").c_str(), 0600), 0);
    using Vars = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string dataDir;
        Env env;
        Vars expected;
    } cases[] = {
        {"", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}}, {}},
        {"", {}, {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
        {"", {{"XDG_RUNTIME_DIR", run}}, {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}},
        {d, {{"DBUS_SESSION_BUS_ADDRESS", "x"}},
         {{"XDG_CACHE_HOME", d + "/cache"}, {"MESA_SHADER_CACHE_DIR", d + "/cache/mesa_shader_cache"}}},
        {open, {{"DBUS_SESSION_BUS_ADDRESS", "x"}}, {{"MESA_SHADER_CACHE_DISABLE", "true"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::libraryEnvironment(c.dataDir, getter(c.env)), c.expected) << c.dataDir;
}
