// The entries the host's Java code calls, made from Java through the natives
// the library bound when it was loaded, reach the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/android/host_classes.h"
#include "app/android/jni_host.h"
#include "app/android/native_entries.h"
#include "app/app_delegate.h"
#include "app/globals.h"
#include "engine/director/director.h"
#include "engine/director/game_thread.h"
#include "engine/store/settings_store.h"
#include "tests/jni/jvm_fixture.h"

using android_host::HostClasses;
using android_host::JniHost;

namespace {
class NativeEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::installHost(std::make_unique<JniHost>());
        app::resetGlobals();
        app::resetEntries();
        jvm::takeCalls();
        jvm::takeVmOutput();
    }
    void TearDown() override {
        // Drops any binding and queued entries, which the test of entries before nativeInit relies
        // on to find no game thread.
        eng::GameThread::shared().reset();
        jvm::setStandInsFailing(false);
        eng::Director::get().reset();
        app::resetEntries();
        app::resetGlobals();
        app::installHost(nullptr);
        // Comes last, so warnings from the clean-up above count against this test as well.
        EXPECT_EQ(jvm::takeVmOutput(), "") << "the VM warned about JNI misuse";
    }
};
}  // namespace

// Asks for what was noted at load time, because SetUp has since installed a host of its own.
TEST_F(NativeEntriesTest, LoadingTheLibraryInstalledTheAndroidHost) { EXPECT_TRUE(jvm::hostInstalledOnLoad()); }

TEST_F(NativeEntriesTest, BindingToABridgeWithoutTheNativesLogsOnceAndCarriesOn) {
    // The second class exists but lacks the natives, and its single log line must list the missing
    // ones by name and signature. The third was bound when the library loaded, and JNI allows
    // natives to be registered again.
    const struct {
        std::string bridge;
        bool bound;
        const char* logs;
    } cases[] = {
        {"org/moonpetal/glow/Gone", false, "no bridge class"},
        // A host class that declares none of them.
        {HostClasses::fromBuild().analytics, false, "nativeInit (II)V, ScaleMyView (Ljava/lang/String;)V, saveShareCallback ()V"},
        {HostClasses::fromBuild().bridge, true, nullptr},  // bound again
    };
    for (const auto& c : cases) {
        const std::string& bridge = c.bridge;
        LogCapture log;
        EXPECT_EQ(android_host::registerGameNatives(jvm::env(), bridge), c.bound) << bridge;
        // A failed class lookup or registration raises a Java exception, which registerGameNatives
        // must clear before it returns.
        EXPECT_EQ(jvm::pendingException(), "") << bridge;
        EXPECT_EQ(log.lines.size(), c.logs ? 1u : 0u) << bridge;
        if (c.logs) {
            EXPECT_EQ(log.count(c.logs), 1u) << log.lines.at(0);
        }
    }
}

TEST_F(NativeEntriesTest, RendererInitLaunchesTheGameOnceThenSignalsTheForeground) {
    // Set before the launch, because the launch reads it: "hr" is what makes the game report
    // language 22 below.
    std::string language = jvm::setDefaultLocale("hr");
    // The arguments pass through C varargs, so they have to match the signature exactly: (II)V
    // takes two jints.
    jvm::callBridge("nativeInit", "(II)V", jint(720), jint(1280));
    EXPECT_EQ(jvm::pendingException(), "");
    std::vector<std::string> calls = jvm::takeCalls();
    // Guards the indexing below. The launch may make further host calls, and only the first two,
    // tracker and then language, are fixed.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::string("analytics.setTrackerWithTrackingId:") + MPG_TRACKING_ID);
    EXPECT_EQ(calls[1], "activity.call_multilang:22");
    EXPECT_EQ(eng::Director::get().windowWidth(), 720);
    EXPECT_EQ(eng::Director::get().windowHeight(), 1280);

    int back = 0;
    // The address of the counter serves as the observer's key. It must be removed before the
    // counter goes out of scope, since the callback writes to it.
    eng::Director::get().notifications().addObserver(&back, "event_come_to_foreground", [&] { ++back; });
    // The second nativeInit must signal the foreground and not launch again, so it reports no
    // language, though other host calls are allowed.
    jvm::callBridge("nativeInit", "(II)V", jint(720), jint(1280));
    EXPECT_EQ(jvm::pendingException(), "");
    EXPECT_EQ(back, 1);
    for (const std::string& c : jvm::takeCalls()) EXPECT_NE(c.rfind("activity.call_multilang", 0), 0u) << c;
    eng::Director::get().notifications().removeAllObservers(&back);
    jvm::setDefaultLocale(language);
}

TEST_F(NativeEntriesTest, ScaleMyViewHandsTheStringToTheGame) {
    // The game stores the sent number plus one, so "-91" gives -90 and "49" gives 50. For null it
    // changes nothing and logs a line, and the 0 in that row is not used.
    const struct {
        const char* value;  // nullptr: the host passes null
        float pixels;
        bool animates;
        size_t logLines;
    } cases[] = {
        {"-91", -90, true, 0},
        {"49", 50, true, 0},
        {nullptr, 0, false, 1},
    };
    eng::GameThread::shared().bindToThisThread();  // as nativeInit left it
    for (const auto& c : cases) {
        // Clears the animation flag that the earlier rows set, or the null row would find it still
        // true.
        app::resetGlobals();
        float startPixels = ScalePixels;
        LogCapture log;
        jstring value = c.value ? jvm::env()->NewStringUTF(c.value) : nullptr;
        jvm::callBridge("ScaleMyView", "(Ljava/lang/String;)V", value);
        EXPECT_EQ(jvm::pendingException(), "");
        // The test never returns to Java, so it has to free its own local references.
        if (value) jvm::env()->DeleteLocalRef(value);
        EXPECT_EQ(ScalePixels, c.value ? c.pixels : startPixels) << (c.value ? c.value : "null");
        EXPECT_EQ(IsScaleWithAnimation, c.animates) << (c.value ? c.value : "null");
        EXPECT_EQ(log.lines.size(), c.logLines) << (c.value ? c.value : "null");
    }
}

// An entry the host makes from another of its threads waits for the game
// thread's next frame: nothing of the game is touched from the host's thread.
TEST_F(NativeEntriesTest, EntriesFromAnotherThreadRunOnTheGameThreadAtTheNextFrame) {
    // A writable array, because mkdtemp replaces the X's in place.
    char dir[] = "/tmp/mpg-jni-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    eng::SettingsStore::shared().open(dir);
    eng::GameThread::shared().bindToThisThread();  // this test's thread runs the frames
    const float startPixels = ScalePixels;
    jstring entry = jvm::env()->NewStringUTF("ScaleMyView"), value = jvm::env()->NewStringUTF("49");
    jvm::callBridge("fromAnotherThread", "(Ljava/lang/String;Ljava/lang/String;)V", entry, value);
    EXPECT_EQ(jvm::pendingException(), "");
    jstring ad = jvm::env()->NewStringUTF("isAdColonyAdAvailable");
    // The Java helper takes a value for any entry, so one is passed here too, although this entry
    // has no parameter.
    jvm::callBridge("fromAnotherThread", "(Ljava/lang/String;Ljava/lang/String;)V", ad, value);
    EXPECT_EQ(jvm::pendingException(), "");
    // Freed while the entries are still waiting, so a queued entry must hold its own copy of the
    // text and not the Java reference.
    for (jstring s : {entry, value, ad}) jvm::env()->DeleteLocalRef(s);

    EXPECT_EQ(ScalePixels, startPixels);
    EXPECT_TRUE(jvm::takeCalls().empty()) << "the host's box was shown from the host's thread";
    // Both entries are queued by the time the Java helper returns, and the checks above show that
    // neither has run.
    EXPECT_EQ(eng::GameThread::shared().pending(), 2u);
    // Runs both entries on this thread, so the pixels, the box and the stored flag all change
    // here.
    eng::GameThread::shared().drain();  // the start of the game thread's next frame
    EXPECT_EQ(ScalePixels, 50);
    EXPECT_TRUE(IsScaleWithAnimation);
    EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"activity.showMessageBox:AdColony ad Available|AdColony ad Available"});
    EXPECT_TRUE(eng::SettingsStore::shared().getBool("isAdColonyAdAvailable"));
}

TEST_F(NativeEntriesTest, AdvertisementCallbacksShowTheHostsBoxAndStoreTheFlag) {
    char dir[] = "/tmp/mpg-jni-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    eng::SettingsStore& store = eng::SettingsStore::shared();
    store.open(dir);
    eng::GameThread::shared().bindToThisThread();  // as nativeInit left it
    const struct {
        const char* entry;
        const char* box;
        bool flag;
        bool hostThrows;
    } cases[] = {
        {"isAdColonyAdAvailable", "activity.showMessageBox:AdColony ad Available|AdColony ad Available", true, false},
        {"AdColonyVideoShown", "activity.showMessageBox:AdColony Video Compelte|AdColony Video Compelte", false, false},
        // The host's box fails: the game still stores the flag and Java sees no exception.
        {"isAdColonyAdAvailable", "activity.showMessageBox:AdColony ad Available|AdColony ad Available", true, true},
    };
    for (const auto& c : cases) {
        jvm::setStandInsFailing(c.hostThrows);
        // Starts from the opposite value, so the check passes only if the entry really writes the
        // flag. For AdColonyVideoShown that means true before and false after.
        store.setBool("isAdColonyAdAvailable", !c.flag);
        jvm::callBridge(c.entry, "()V");
        EXPECT_EQ(jvm::pendingException(), "") << c.entry;
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{c.box}) << c.entry;
        // A second store reads the directory afresh, so the flag must have reached the disk. The
        // opposite value as default makes a missing key fail too.
        eng::SettingsStore reread;
        reread.open(dir);
        EXPECT_EQ(reread.getBool("isAdColonyAdAvailable", !c.flag), c.flag) << c.entry;
    }
    // This entry must be callable without an exception and makes no host call.
    jvm::callBridge("saveShareCallback", "()V");
    EXPECT_EQ(jvm::pendingException(), "");
    EXPECT_TRUE(jvm::takeCalls().empty());
    std::filesystem::remove_all(dir);
}

// Entries the host makes before nativeInit (before there is a game thread or
// a game) touch nothing on the host's thread: they wait, and run on the game
// thread at its first frame, after the launch.
TEST_F(NativeEntriesTest, EntriesBeforeNativeInitWaitForTheGameThreadsFirstFrame) {
    char dir[] = "/tmp/mpg-jni-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    eng::SettingsStore::shared().open(dir);
    // The game thread is deliberately not bound here, unlike in the tests above, so that the
    // entries have nowhere to run yet.
    const float startPixels = ScalePixels;
    LogCapture log;
    jstring value = jvm::env()->NewStringUTF("49");
    jvm::callBridge("ScaleMyView", "(Ljava/lang/String;)V", value);
    EXPECT_EQ(jvm::pendingException(), "");
    jvm::env()->DeleteLocalRef(value);
    jvm::callBridge("isAdColonyAdAvailable", "()V");
    EXPECT_EQ(jvm::pendingException(), "");
    EXPECT_EQ(ScalePixels, startPixels);
    EXPECT_TRUE(jvm::takeCalls().empty()) << "the host's box was shown before the game existed";
    EXPECT_EQ(eng::GameThread::shared().pending(), 2u);
    // One line for each of the two waiting entries.
    EXPECT_EQ(log.count("came before nativeInit; it waits for the game's first frame"), 2u);

    jvm::callBridge("nativeInit", "(II)V", jint(720), jint(1280));
    EXPECT_EQ(jvm::pendingException(), "");
    // nativeInit launches the game but leaves the queue alone, so the waiting value must not have
    // been applied yet.
    EXPECT_EQ(ScalePixels, startPixels);  // the launch first
    // Drops the launch's own host calls, so that the check after the frame sees only the box.
    jvm::takeCalls();
    // Only now do the waiting entries run: "49" becomes 50, the box is shown and the flag is
    // stored.
    eng::GameThread::shared().drain();  // the start of the first frame
    EXPECT_EQ(ScalePixels, 50);
    EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"activity.showMessageBox:AdColony ad Available|AdColony ad Available"});
    EXPECT_TRUE(eng::SettingsStore::shared().getBool("isAdColonyAdAvailable"));
    std::filesystem::remove_all(dir);
}
