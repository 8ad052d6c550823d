// The game's host calls as the host's Java classes receive them: the right
// method of the right class with the right argument, and nothing at all (but
// one log line) when the class or method is missing or the method throws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "app/android/device_language.h"
#include "app/android/jni_host.h"
#include "app/host.h"
#include "engine/base/log.h"
#include "tests/jni/jvm_fixture.h"

using android_host::HostClasses;
using android_host::JniHost;

namespace {
struct GameCall {
    const char* what;
    std::function<void()> make;
    const char* javaSees;  // as the stand-ins record it
};

// Each row must reach Java exactly once, since the tests compare the whole record with a single
// entry. Some calls gain or lose an argument on the way: keepPicture passes nothing but Java gets
// Image_Save.png, while the popup's bool picks between two methods that take no argument.
const std::vector<GameCall>& gameCalls() {
    static const std::vector<GameCall> calls = {
        {"language 22", [] { demoClass::My_LanguageCodeIs(22); }, "activity.call_multilang:22"},
        {"language 0", [] { demoClass::My_LanguageCodeIs(0); }, "activity.call_multilang:0"},
        {"language 54", [] { demoClass::My_LanguageCodeIs(54); }, "activity.call_multilang:54"},
        {"keep", [] { demoClass::keepPicture(); }, "bridge.KeepImageAndroidJNI:Image_Save.png"},
        {"share", [] { demoClass::Open_Share_Sheet(); }, "bridge.SaveImageAndroidJNI:Image_Save.png"},
        {"more on", [] { demoClass::ORVPromotion_ShowMoreButton(); }, "activity.showMore"},
        {"more off", [] { demoClass::ORVPromotion_HideMoreButton(); }, "activity.hideMore"},
        {"popup true", [] { demoClass::ORVPromotion_ShowHomeScreenPopup(true); }, "activity.mainScreenTrue"},
        {"popup false", [] { demoClass::ORVPromotion_ShowHomeScreenPopup(false); }, "activity.mainScreenFalse"},
        {"full-screen ad", [] { demoClass::ShowFullScreenAd(); }, "base.showInterstitialAd"},
        {"get instance", [] { demoClass::getInstance(); }, "activity.getInstance"},
        {"tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1234-5"); },
         "analytics.setTrackerWithTrackingId:UA-1234-5"},
        {"title", [] { GoogleAnalytics::sendScreen("Moonpetal_MainScreen"); },
         "analytics.sendScreen:Moonpetal_MainScreen"},
        {"salon", [] { GoogleAnalytics::sendScreen("Moonpetal_HairSalon"); },
         "analytics.sendScreen:Moonpetal_HairSalon"},
        {"spa", [] { GoogleAnalytics::sendScreen("Moonpetal_SpaView"); }, "analytics.sendScreen:Moonpetal_SpaView"},
        {"make-up", [] { GoogleAnalytics::sendScreen("Moonpetal_makeup_view"); },
         "analytics.sendScreen:Moonpetal_makeup_view"},
        {"dress-up", [] { GoogleAnalytics::sendScreen("Moonpetal_DreesUp"); },
         "analytics.sendScreen:Moonpetal_DreesUp"},
        {"message box", [] { app::host().messageBox("AdColony ad Available", "AdColony ad Available"); },
         "activity.showMessageBox:AdColony ad Available|AdColony ad Available"},
    };
    return calls;
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host goes in before the records are emptied, so whatever came earlier is not counted
        // against this test.
        use(HostClasses::fromBuild());
        jvm::takeCalls();
        jvm::takeVmOutput();
    }
    void TearDown() override {
        // The failing switch belongs to the one VM that all the tests share, so it must be off
        // again before the next test.
        jvm::setStandInsFailing(false);
        app::installHost(nullptr);
        // Read after the host is removed, so a warning raised during the removal still fails this
        // test.
        EXPECT_EQ(jvm::takeVmOutput(), "") << "the VM warned about JNI misuse";
    }
    // Replaces whatever host is installed, so a test can switch class sets midway.
    void use(const HostClasses& classes) { app::installHost(std::make_unique<JniHost>(classes)); }
};
}  // namespace

TEST_F(JniHostTest, EachGameCallReachesItsJavaMethod) {
    for (const GameCall& c : gameCalls()) {
        LogCapture log;
        c.make();
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{c.javaSees}) << c.what;
        EXPECT_EQ(jvm::pendingException(), "") << c.what;
        // The message part is evaluated only when the check fails, so at(0) is reached only when
        // there is a line to show.
        EXPECT_TRUE(log.lines.empty()) << c.what << ": " << log.lines.at(0);
    }
}

TEST_F(JniHostTest, MissingClassOrMethodDoesNothingButLogOnce) {
    // The sets fail at different steps: the first at finding the class, the second at finding the
    // method, because java/lang/Object exists in any VM but has none of these methods.
    const struct {
        const char* what;
        HostClasses classes;
        const char* logs;
    } setups[] = {
        {"no such classes",
         {"org/moonpetal/glow/Gone", "org/moonpetal/glow/Gone", "org/moonpetal/glow/Gone", "org/moonpetal/glow/Gone"},
         "no Java class"},
        {"classes without the methods", {"java/lang/Object", "java/lang/Object", "java/lang/Object", "java/lang/Object"},
         "has no static"},
        // The right names with the wrong shape: every method is there, but not
        // with the signature its role asks for.
        {"roles swapped",
         {HostClasses::fromBuild().analytics, HostClasses::fromBuild().analytics, HostClasses::fromBuild().analytics,
          HostClasses::fromBuild().activity},
         "has no static"},
    };
    for (const auto& s : setups) {
        use(s.classes);
        // All the calls of a setup go through one host, so a lookup that failed before must be
        // reported again. The five sendScreen rows, for example, miss the same method and still
        // log a line each.
        for (const GameCall& c : gameCalls()) {
            LogCapture log;
            c.make();
            // Taking the calls empties the record, so they are kept here for both the check and
            // its message.
            std::vector<std::string> reached = jvm::takeCalls();
            EXPECT_TRUE(reached.empty()) << s.what << " / " << c.what << ": " << reached.at(0);
            EXPECT_EQ(jvm::pendingException(), "") << s.what << " / " << c.what;
            EXPECT_EQ(log.lines.size(), 1u) << s.what << " / " << c.what;
            // With the line count above, this proves that the only line is the expected one.
            EXPECT_EQ(log.count(s.logs), 1u) << s.what << " / " << c.what;
        }
    }
}

TEST_F(JniHostTest, AJavaMethodThatThrowsLeavesNothingPending) {
    jvm::setStandInsFailing(true);
    for (const GameCall& c : gameCalls()) {
        LogCapture log;
        c.make();
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{c.javaSees}) << c.what;
        // Nothing in the test catches the Java exception, so the host itself has to clear it. Left
        // pending, it would make most of the JNI calls that follow invalid.
        EXPECT_EQ(jvm::pendingException(), "") << c.what;
        EXPECT_EQ(log.count("threw"), 1u) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

TEST_F(JniHostTest, CallsItCannotMapAreIgnoredWithALogLine) {
    // The rows are an unknown name, a popup value that is neither true nor false, and calls that
    // lack the argument they need (nullopt).
    const struct {
        const char* name;
        std::optional<std::string> arg;
    } calls[] = {
        {"teleport", std::nullopt},
        {"ORVPromotion_ShowHomeScreenPopup", std::string("maybe")},
        {"ORVPromotion_ShowHomeScreenPopup", std::nullopt},
        {"sendScreen", std::nullopt},
        {"My_LanguageCodeIs", std::nullopt},
    };
    for (const auto& c : calls) {
        LogCapture log;
        app::host().call(c.name, c.arg);
        EXPECT_TRUE(jvm::takeCalls().empty()) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

TEST_F(JniHostTest, TextArrivesAsTheSameUnicode) {
    // Malformed input gets one U+FFFD (ef bf bd) for each bad byte, not one for each sequence.
    // "ab" followed by e2 9c, a three-byte character missing its last byte, gives "ab" and two
    // replacements, and the four bytes past U+10FFFF give four.
    const struct {
        const char* sent;
        const char* received;
    } cases[] = {
        {"Moonpetal_SpaView", "Moonpetal_SpaView"},
        {"", ""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        // Beyond the basic plane, where modified UTF-8 differs from UTF-8.
        {"Prinzessin \xe2\x9c\xa8\xf0\x9f\x91\x91", "Prinzessin \xe2\x9c\xa8\xf0\x9f\x91\x91"},
        {"bad\xff", "bad\xef\xbf\xbd"},
        {"ab\xe2\x9c", "ab\xef\xbf\xbd\xef\xbf\xbd"},                          // cut short
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                               // overlong "/"
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},               // a lone surrogate
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        GoogleAnalytics::sendScreen(c.sent);
        // An empty text still counts as an argument, so its record ends in the colon.
        EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{std::string("analytics.sendScreen:") + c.received})
            << c.sent;
    }
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedThenDetached) {
    // Taken before the thread starts, so a thread that stays attached shows up as one too many.
    int before = jvm::javaThreadCount();
    // A new native thread has no JNI environment of its own until it is attached. Joining it
    // before the checks means that both calls, and any detaching at thread exit, are over by then.
    std::thread([] {
        demoClass::ShowFullScreenAd();
        GoogleAnalytics::sendScreen("Moonpetal_SpaView");
    }).join();
    EXPECT_EQ(jvm::takeCalls(),
              (std::vector<std::string>{"base.showInterstitialAd", "analytics.sendScreen:Moonpetal_SpaView"}));
    EXPECT_EQ(jvm::javaThreadCount(), before) << "the thread is still attached to the VM";
}

// Every call runs on the test's main thread, which is attached to the VM but
// never returns to Java, so nothing frees a local reference it leaves behind.
// The VM's own count of JNI local references (through JVMTI) must be the same
// after 10,000 rounds as before.
TEST_F(JniHostTest, TenThousandRoundsGrowNoLocalReferences) {
    JniHost good(HostClasses::fromBuild());
    // Mixes absent classes with a class that lacks the methods, so both failure paths are checked
    // for leaks too.
    JniHost missing({"org/moonpetal/glow/Gone", "java/lang/Object", "org/moonpetal/glow/Gone", "java/lang/Object"});
    size_t logged = 0;
    // Only counts the lines, because keeping them would store 60,000 strings.
    eng::setLogSink([&](const std::string&) { ++logged; });
    const int kRounds = 10000;
    // With "en" the language lookup below succeeds without logging, so the line count comes from
    // the missing classes alone.
    jvm::setDefaultLocale("en");
    long before = jvm::liveLocalRefs();
    for (int round = 0; round < kRounds; ++round) {
        for (JniHost* h : {&good, &missing}) {
            // Runs through the codes 0 to 54 and starts over: round 54 sends 54 and round 55 sends
            // 0.
            h->call("My_LanguageCodeIs", std::to_string(round % 55));
            h->call("ORVPromotion_ShowMoreButton", std::nullopt);
            h->call("getInstance", std::nullopt);
            h->call("ShowFullScreenAd", std::nullopt);
            h->call("sendScreen", std::string("Moonpetal_HairSalon"));
            h->messageBox("AdColony ad Available", "AdColony ad Available");
        }
        EXPECT_EQ(good.deviceLanguage().size(), 2u);
        if (round % 1000 == 0) jvm::takeCalls();  // keeps the stand-ins' record small
    }
    // The sink refers to a local variable, so it must be gone before the test returns.
    eng::setLogSink(nullptr);
    EXPECT_EQ(logged, size_t(kRounds) * 6);  // one line per call to the missing classes
    EXPECT_EQ(jvm::pendingException(), "");
    // Exact equality catches even a single leaked reference, and a leak in each round would show
    // as 10,000.
    EXPECT_EQ(jvm::liveLocalRefs(), before);
}

// Uses no fixture and installs no host, as it asks its own JniHost directly.
TEST(JniHostLanguage, TheVmsDefaultLocaleGivesTheDeviceLanguage) {
    JniHost host;
    // A locale without a two-letter language, such as "" or "fil", falls back to "en" and logs it.
    const struct {
        const char* locale;
        const char* language;
        bool logs;
    } cases[] = {
        {"hr", "hr", false}, {"de", "de", false}, {"ZH", "zh", false},
        {"iw", "he", false},  // the old code for Hebrew, still reported by older devices
        {"", "en", true},     {"fil", "en", true},
    };
    // The default locale is shared by the whole VM, so the original is put back at the end.
    std::string original = jvm::setDefaultLocale("en");
    for (const auto& c : cases) {
        jvm::setDefaultLocale(c.locale);
        LogCapture log;
        EXPECT_EQ(host.deviceLanguage(), c.language) << c.locale;
        EXPECT_EQ(log.lines.size(), c.logs ? 1u : 0u) << c.locale;
    }
    jvm::setDefaultLocale(original);
    EXPECT_EQ(jvm::pendingException(), "");

    // Older devices still report the withdrawn codes, which this VM no longer makes.
    const struct {
        const char* reported;
        const char* code;
    } legacy[] = {{"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"EN", "en"}, {"e1", ""}, {"eng", ""}};
    // Text that is not two letters gives an empty string: "eng" is too long and "e1" has a digit.
    // The fallback to "en" is not made at this level.
    for (const auto& c : legacy) EXPECT_EQ(android_host::twoLetterLanguage(c.reported), c.code) << c.reported;
}
