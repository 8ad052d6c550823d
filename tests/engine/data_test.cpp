// Property lists, the settings store and the file finder.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>

#include "engine/data/file_finder.h"
#include "engine/data/plist.h"
#include "engine/store/settings_store.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

// Checks the property list reader, the settings store and the file finder against real files in
// the writable folder of a TestWorld, and reads its log to see that refusals leave a reason. The
// store is one shared object, so a test that wants to know what reached the disk calls open on the
// folder again after flush, or compares the raw bytes of settings.json through slurp. Failure
// cases are made with real obstacles: a folder or pipe in the file's place, or a read-only mount
// seen by a child process.
static std::string slurp(const std::string& p) {
    std::ifstream in(p);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Plist, ReadsNestedValues) {
    Value v = parsePlist(R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>Name</key><array><string>English</string><string>Deutsch</string></array>
        <key>inner</key><dict><key>n</key><integer>-7</integer><key>r</key><real>2.5</real>
            <key>yes</key><true/><key>no</key><false/></dict>
        </dict></plist>)");
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v["Name"].size(), 2u);
    EXPECT_EQ(v["Name"][1].asString(), "Deutsch");
    EXPECT_EQ(v["inner"]["n"].asInt(), -7);
    EXPECT_DOUBLE_EQ(v["inner"]["r"].asDouble(), 2.5);
    EXPECT_TRUE(v["inner"]["yes"].asBool());
    // The default passed here is true, so a false answer can come only from the <false/> element
    // and not from a fallback.
    EXPECT_FALSE(v["inner"]["no"].asBool(true));
    // A lookup that finds nothing gives a none value that can itself be indexed, so callers may
    // chain keys without checking each step.
    EXPECT_TRUE(v["missing"]["deeper"].isNone());
}

// 1e30 lies far above the 64-bit maximum of about 9.2e18, and converting such a double to an
// integer is undefined in C++, so asInt has to test the range first and hand back the caller's
// default, here -1.
TEST(Plist, RealsBeyondAnIntegerGiveTheDefault) {
    Value huge = parsePlist("<plist><real>1e30</real></plist>"), inf = parsePlist("<plist><string>-inf</string></plist>");
    EXPECT_EQ(huge.asInt(-1), -1);
    EXPECT_EQ(inf.asInt(-1), -1);
    // The largest 64-bit value must come through exactly; a detour through double would round it
    // up to 9223372036854775808, which no longer fits.
    EXPECT_EQ(parsePlist("<plist><integer>9223372036854775807</integer></plist>").asInt(), INT64_MAX);
}

TEST(Plist, MalformedReadsAsNothingWithALogLine) {
    TestWorld w;
    const char* bad[] = {
        "<plist><dict><key>a</key>",                         // cut short
        "<plist><dict><string>no key</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key></dict></plist>",           // key without value
        "<plist><dict><key>a</key><integer>x</integer></dict></plist>",
        "<plist><blob/></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",  // beyond 64 bits
        "not xml at all",
    };
    // One bad element voids the whole document: the dict with <integer>x</integer> reads as none,
    // not as a dict lacking that entry. The second argument is the name that the log line carries.
    for (const char* b : bad) EXPECT_TRUE(parsePlist(b, "fixture.plist").isNone()) << b;
    EXPECT_TRUE(w.logged("fixture.plist"));
    EXPECT_TRUE(loadPlist("absent.plist").isNone());
    EXPECT_TRUE(w.logged("\"absent.plist\" not found"));
}

TEST(SettingsStore, ValuesSurviveANewStore) {
    TestWorld w;
    SettingsStore& s = SettingsStore::shared();
    s.setBool("IsLocalAppLanguage", true);
    s.setInt("MyMultiLanguageID", 41);
    ASSERT_TRUE(s.flush());
    // Opening the same folder again makes the store read settings.json, so the checks below test
    // the file and not values left in memory.
    s.open(w.writableDir());
    EXPECT_TRUE(s.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(s.getInt("MyMultiLanguageID"), 41);
    EXPECT_EQ(s.getInt("absent", 7), 7);
}

// Wrapped to 32 bits, 18446744073709551615 would become -1 and -9223372036854775808 would become
// 0, both believable settings. Such keys count as absent, while the rest of the file, like "ok",
// is still read.
TEST(SettingsStore, NumbersPastAnIntAreIgnoredNotWrapped) {
    TestWorld w;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before open reads it.
    std::ofstream(w.writableDir() + "/settings.json")
        << R"({"MyMultiLanguageID": 18446744073709551615, "big": -9223372036854775808, "ok": 12})";
    SettingsStore& s = SettingsStore::shared();
    s.open(w.writableDir());
    EXPECT_FALSE(s.has("MyMultiLanguageID"));
    EXPECT_FALSE(s.has("big"));
    EXPECT_EQ(s.getInt("ok"), 12);
    EXPECT_TRUE(w.logged("out of range"));
}

TEST(SettingsStore, ADamagedFileReadsEmptyAndIsKeptUntilTheNextFlush) {
    TestWorld w;
    std::string path = w.writableDir() + "/settings.json";
    std::ofstream(path) << "{\"MyMultiLanguageID\": 4";  // cut off mid-write by someone else
    SettingsStore& s = SettingsStore::shared();
    s.open(w.writableDir());
    EXPECT_FALSE(s.has("MyMultiLanguageID"));
    EXPECT_TRUE(w.logged("damaged"));
    s.setInt("x", 1);
    // setInt changes memory alone; the damaged bytes stay on disk until flush replaces them.
    EXPECT_EQ(slurp(path), "{\"MyMultiLanguageID\": 4");
    ASSERT_TRUE(s.flush());
    s.open(w.writableDir());
    EXPECT_EQ(s.getInt("x"), 1);
}

// Flushes the shared settings store in a child process that sees `dir` as a
// read-only mount (a user and mount namespace of its own, so even root cannot
// write there); says what happened.
static std::string flushInReadOnlyFolder(const std::string& dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    // The child gets a copy of the shared store, unsaved values included, and its mounts stay its
    // own, so the parent's view of the folder does not change.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // Sends the verdict and ends the child on the spot. _exit skips destructors and exit
        // handlers, which would otherwise run a second time on state copied from the parent.
        auto say = [&](const std::string& what) {
            (void)!::write(pipeFds[1], what.data(), what.size());
            ::_exit(0);
        };
        // The ids are read before unshare, because inside the new namespace they show as the
        // overflow id until the maps are written.
        uid_t uid = ::geteuid();
        gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) say(std::string("unshare: ") + std::strerror(errno));
        // The kernel refuses an unprivileged write to gid_map until setgroups is denied, so this
        // line must come before it.
        std::ofstream("/proc/self/setgroups") << "deny";
        // The fields are inside id, outside id and count: for user 1000, "0 1000 1" makes that
        // user root inside the namespace.
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        // The order matters: private propagation keeps the mounts from spreading, the bind turns
        // the folder into a mount point, and a separate remount makes it read-only, since a first
        // bind ignores MS_RDONLY.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            say(std::string("mount: ") + std::strerror(errno));
        // Only EROFS proves that the mount is what blocks writing; errno is looked at only when
        // access has failed.
        if (::access(dir.c_str(), W_OK) == 0 || errno != EROFS) say("the folder is still writable");
        say(SettingsStore::shared().flush() ? "flush succeeded" : "flush failed");
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[256];
    // The read returns 0 once every write end is closed: the parent's was closed above, the
    // child's closes when it exits.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Nothing received means that the child died before reaching say, for instance by a crash
    // inside flush.
    return out.empty() ? "the child ended without a word" : out;
}

TEST(SettingsStore, AWriteCutBeforeTheRenameLeavesTheOldFileWhole) {
    TestWorld w;
    SettingsStore& s = SettingsStore::shared();
    s.setInt("MyMultiLanguageID", 22);
    ASSERT_TRUE(s.flush());
    std::string path = w.writableDir() + "/settings.json";
    std::string before = slurp(path);
    // A crash after writing the temporary file but before the rename leaves it behind.
    std::ofstream(path + ".tmp") << "{\"MyMulti";
    s.open(w.writableDir());
    EXPECT_EQ(s.getInt("MyMultiLanguageID"), 22);
    EXPECT_EQ(slurp(path), before);
    // A folder that cannot be written fails the flush and keeps the old file.
    s.setInt("MyMultiLanguageID", 5);
    // Comparing the exact text keeps a setup failure, such as "unshare: ...", from passing as a
    // failed flush.
    EXPECT_EQ(flushInReadOnlyFolder(w.writableDir()), "flush failed");
    EXPECT_EQ(slurp(path), before);
}

// Whatever sits where a file should be, a read returns nothing with a reason in
// the log, at once: no exception, no wait on a pipe, no endless read.
TEST(FileFinder, ReadsOnlyRegularFilesUnderTheLimit) {
    TestWorld w;
    std::string dir = w.writableDir();
    std::filesystem::create_directories(dir + "/folder.json");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir + "/pipe.json").c_str(), 0600), 0);
    std::ofstream(dir + "/big.json") << std::string(2000, 'x');
    std::ofstream(dir + "/fine.json") << "{}";
    struct Case {
        const char* name;
        size_t limit;
        bool read;
        const char* log;
    } cases[] = {
        {"folder.json", FileFinder::kMaxFileBytes, false, "not a regular file"},
        {"pipe.json", FileFinder::kMaxFileBytes, false, "not a regular file"},
        {"/dev/zero", FileFinder::kMaxFileBytes, false, "not a regular file"},
        {"big.json", 1000, false, "over the 1000-byte limit"},
        {"fine.json", 1000, true, nullptr},
        {"missing.json", 1000, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name starting with a slash is used as it stands, so /dev/zero is the real device,
        // whose data never ends.
        std::string path = c.name[0] == '/' ? c.name : dir + "/" + c.name;
        auto bytes = FileFinder::readFile(path, c.limit);
        EXPECT_EQ(bytes.has_value(), c.read);
        // A null log means that no log line is asked for, not that none may appear.
        if (c.log) {
            EXPECT_TRUE(w.logged(c.log));
        }
    }
}

TEST(SettingsStore, AFolderInThePlaceOfTheFileStartsFromDefaultsAndFailsToSaveWithAReason) {
    TestWorld w;
    std::filesystem::create_directories(w.writableDir() + "/settings.json");
    SettingsStore& s = SettingsStore::shared();
    s.open(w.writableDir());
    EXPECT_FALSE(s.has("MyMultiLanguageID"));
    s.setInt("MyMultiLanguageID", 3);
    // A plain file cannot be renamed over a folder, so the save fails at its last step and must
    // clear up its temporary.
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(w.logged("could not put"));
    EXPECT_EQ(s.getInt("MyMultiLanguageID"), 3);  // kept for the rest of the session
    EXPECT_FALSE(std::filesystem::exists(w.writableDir() + "/settings.json.tmp"));
}

TEST(FileFinder, RefusesNamesThatLeaveTheGameFolders) {
    TestWorld w;
    struct Case { const char* name; bool safe; };
    // Two dots count only as a whole path part, so "a..b.png" passes while "a/../../b" does not. A
    // backslash separates parts too, and an empty name is refused.
    const Case cases[] = {{"Image_Save.png", true}, {"sub/dir/file.png", true}, {"a..b.png", true},
                          {"../secret", false},     {"a/../../b", false},        {"/etc/passwd", false},
                          {"..", false},            {"", false},                 {"x\\..\\y", false}};
    for (const Case& c : cases) EXPECT_EQ(FileFinder::isSafeName(c.name), c.safe) << c.name;
    EXPECT_FALSE(FileFinder::shared().find("../data/settings.json"));
    EXPECT_FALSE(FileFinder::shared().writablePath("../../evil.png"));
    EXPECT_TRUE(w.logged("refused"));
}

TEST(FileFinder, AssetsComeBeforeTheWritableFolder) {
    TestWorld w;
    w.addFile("both.txt", "fixture");
    std::ofstream(w.writableDir() + "/both.txt") << "writable";
    std::ofstream(w.writableDir() + "/only.txt") << "writable";
    // The name exists in both places with different contents, so the text read tells which folder
    // won.
    EXPECT_EQ(slurp(*FileFinder::shared().find("both.txt")), "fixture");
    EXPECT_EQ(slurp(*FileFinder::shared().find("only.txt")), "writable");
}

// Settings that would not fit the limit the next start reads are not saved:
// the old file stays whole and the values live on for this session.
TEST(SettingsStore, ValuesPastTheReadLimitAreNotSavedAndTheOldFileStays) {
    TestWorld w;
    SettingsStore& s = SettingsStore::shared();
    s.open(w.writableDir());
    s.setInt("MyMultiLanguageID", 22);
    ASSERT_TRUE(s.flush());
    const std::string path = w.writableDir() + "/settings.json", before = slurp(path);
    // The entries come to nearly 978,000 bytes of JSON even without spaces, enough to pass the
    // limit.
    for (int i = 0; i < 40000; ++i) s.setInt("key number " + std::to_string(i), i);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(w.logged("byte limit the game reads; not saved"));
    EXPECT_EQ(slurp(path), before);
    s.open(w.writableDir());
    EXPECT_EQ(s.getInt("MyMultiLanguageID"), 22);
}

// Each write goes through a name of its own: another writer's temporary (or
// a user's file that happens to end in .tmp) is never written or removed.
TEST(FileFinder, WritesGoThroughTemporariesOfTheirOwnAndTheStartRemovesOnlyStaleOnes) {
    TestWorld w;
    const std::string dir = w.writableDir();
    const std::string a = FileFinder::temporaryName(dir + "/settings.json"), b = FileFinder::temporaryName(dir + "/settings.json");
    EXPECT_NE(a, b);
    // The check takes a bare file name, so the folder is stripped first.
    EXPECT_TRUE(FileFinder::isOwnTemporary(std::filesystem::path(a).filename().string())) << a;
    // Built with this process's own id, which is certainly alive, so the cleanup must take its
    // writer for a running one.
    const std::string running = "." + std::string("settings.json.") + std::to_string(::getpid()) + "-abcdef.mpg-tmp";
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {".settings.json.4194305-abcdef.mpg-tmp", true},  // past any process id: its writer is gone
        {"settings.json.tmp", true},                       // the older fixed name
        {"Image_Save.png.tmp", true},
        {running, false},                                  // a writer still at work
        {"chapter1.tmp", false},
        {"report.docx.tmp", false},
        {".notes.1-abc.mpg-tmp", false},                   // not a tag the game makes
        {"settings.json.tmp.bak", false},
    };
    // The files exist before the write, so both the write and the later cleanup are tested against
    // them.
    for (const Case& c : cases) std::ofstream(dir + "/" + c.name) << "x";
    ASSERT_TRUE(FileFinder::writeFileAtomic(dir + "/settings.json", "{}", 2));
    EXPECT_EQ(slurp(dir + "/" + running), "x");
    FileFinder::removeStaleTemporaries(dir);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir + "/" + c.name), !c.removed) << c.name;
    EXPECT_EQ(slurp(dir + "/settings.json"), "{}");
}
