// The desktop host: the device language from the locale, and shared pictures
// kept in the pictures folder without ever overwriting one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/testing/test_world.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/locale_language.h"
#include "platform/desktop/picture_share.h"

namespace fs = std::filesystem;

namespace {

using Env = std::map<std::string, std::string>;
// The lambda keeps a reference to the map, and the strings it returns point into it. A map written
// inside the call lasts until the end of that whole expression, which is long enough as long as
// the getter is not stored for later.
auto getter(const Env& env) {
    return [&env](const char* n) -> const char* {
        auto it = env.find(n);
        // An unset variable gives a null pointer, as getenv does, which differs from one set to an
        // empty string.
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads everything up to the end-of-stream iterator that {} stands for. Binary mode leaves the
    // bytes as they are for comparing.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(LocaleLanguage, TwoLetterCodeOfTheLocale) {
    // The code is what comes before the first separator, in lower case. Names that do not start
    // with a two-letter language, such as C, POSIX, a single letter or digits, fall back to
    // English.
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_CA", "fr"}, {"zh_CN.GB2312", "zh"}, {"sr_RS@latin", "sr"}, {"pt-BR", "pt"},
        {"EN_us", "en"},       {"ja", "ja"},    {"C", "en"},            {"POSIX", "en"},       {"C.UTF-8", "en"},
        {"", "en"},            {"x", "en"},     {"12_34", "en"},
    };
    for (auto& c : cases) EXPECT_EQ(plat::languageOfLocale(c.locale), c.code) << c.locale;
}

TEST(LocaleLanguage, LcAllThenLcMessagesThenLang) {
    EXPECT_EQ(plat::localeLanguage(getter({{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}})), "it");
    // An LC_ALL that is set but empty counts as unset, so the next variable decides.
    EXPECT_EQ(plat::localeLanguage(getter({{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}})), "es");
    EXPECT_EQ(plat::localeLanguage(getter({{"LANG", "hr_HR.UTF-8"}})), "hr");
    EXPECT_EQ(plat::localeLanguage(getter({})), "en");
    // A language handed to the host is used as it is, whatever the environment of the test machine
    // says.
    EXPECT_EQ(plat::DesktopHost("ko").deviceLanguage(), "ko");
}

TEST(PictureShare, PicturesFolderFromUserDirsElseHomePictures) {
    eng::testing::TestWorld w;
    std::string cfg = w.writableDir() + "/config";
    fs::create_directories(cfg);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. The desktop entry comes first to show that the right key is picked, not just the
    // first folder.
    std::ofstream(cfg + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // $HOME in the file is replaced by the value the getter gives, not by the real home of whoever
    // runs the test.
    EXPECT_EQ(plat::picturesFolder(getter({{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", cfg}})), "/home/ana/Bilder");
    EXPECT_EQ(plat::picturesFolder(getter({{"HOME", "/home/ana"}})), "/home/ana/Pictures");
}

TEST(PictureShare, TwoSharesMakeTwoFilesAndNothingIsOverwritten) {
    eng::testing::TestWorld w;
    // Not a real PNG: sharing has to copy the bytes without decoding them.
    const std::string picture = "\x89PNG pretend picture";
    std::ofstream(w.writableDir() + "/Image_Save.png", std::ios::binary) << picture;
    // Neither this folder nor its parent exists yet, so the first share has to create both.
    std::string folder = w.writableDir() + "/Pictures/Moonpetal Glow";
    plat::DesktopHost host("", folder);
    host.call("Open_Share_Sheet", std::string("Image_Save.png"));
    // This most likely falls within the same second as the call before, so the time alone cannot
    // keep the two names apart.
    host.call("Open_Share_Sheet", std::string("Image_Save.png"));

    std::vector<fs::path> kept;
    // Directory order is unspecified, so the checks below are ones that hold for both files.
    for (auto& e : fs::directory_iterator(folder)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 2u);
    for (auto& p : kept) {
        EXPECT_EQ(slurp(p), picture);
        // rfind from position 0 can only match at the very start, so this tests for a prefix.
        EXPECT_EQ(p.filename().string().rfind("Moonpetal Glow ", 0), 0u) << p;
    }
    EXPECT_TRUE(w.logged("share: picture kept as " + folder));

    // Within one second the names count up; an existing file is left as it was.
    const std::string when = plat::pictureStamp(1700000000, false);
    EXPECT_EQ(when, "2023-11-14 22-13-20");
    auto a = plat::keepSharedPicture(w.writableDir() + "/Image_Save.png", folder, when);
    // Puts other contents into the first file, so that a later share writing over it would be
    // noticed.
    std::ofstream(*a, std::ios::binary | std::ios::trunc) << "the child's earlier picture";
    auto b = plat::keepSharedPicture(w.writableDir() + "/Image_Save.png", folder, when);
    auto c = plat::keepSharedPicture(w.writableDir() + "/Image_Save.png", folder, when);
    ASSERT_TRUE(a && b && c);
    // Takes off the four characters of .png and puts the number before the extension; the first
    // file has no number, so the second gets 2.
    EXPECT_EQ(*b, a->substr(0, a->size() - 4) + "-2.png");
    EXPECT_EQ(*c, a->substr(0, a->size() - 4) + "-3.png");
    EXPECT_EQ(slurp(*a), "the child's earlier picture");
}

TEST(PictureShare, NoPictureToShareIsOneLogLine) {
    eng::testing::TestWorld w;
    plat::DesktopHost host("", w.writableDir() + "/Pictures");
    host.call("Open_Share_Sheet", std::string("Image_Save.png"));
    EXPECT_TRUE(w.logged("share: there is no picture to keep"));
    // With nothing to keep, not even an empty folder is left behind.
    EXPECT_FALSE(fs::exists(w.writableDir() + "/Pictures"));
}

TEST(PictureShare, KeptPictureIsNamedByTheStampGivenAndReported) {
    eng::testing::TestWorld w;
    std::ofstream(w.writableDir() + "/Image_Save.png", std::ios::binary) << "\x89PNG";
    const std::string folder = w.writableDir() + "/Pictures";
    plat::DesktopHost host("", folder);
    // A fixed stamp makes both shares fall in the same second every time, so the full names can be
    // compared exactly.
    host.setPictureStamp([] { return std::string("1970-01-01 00-00-12"); });
    std::vector<std::string> kept;
    host.setOnPictureKept([&](const std::string& p) { kept.push_back(p); });
    host.call("Open_Share_Sheet", std::string("Image_Save.png"));
    host.call("Open_Share_Sheet", std::string("Image_Save.png"));
    // The callback runs once per kept picture, in order, with the full path that was really used,
    // including the added number.
    EXPECT_EQ(kept, (std::vector<std::string>{folder + "/Moonpetal Glow 1970-01-01 00-00-12.png",
                                              folder + "/Moonpetal Glow 1970-01-01 00-00-12-2.png"}));
    for (auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}
