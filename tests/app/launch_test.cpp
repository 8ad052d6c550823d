// Launch order, the language it settles, and background/foreground volumes.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"
#include "tests/support/game_world.h"

using eng::SettingsStore;

// Runs the whole launch for a device set to "hr" and reads back, in order, what the host was told;
// 22 is the id that code settles on.
TEST(Launch, TellsAnalyticsThenTheLanguageThenRunsTheFirstScene) {
    GameWorld w("hr");
    app::entryRendererInit(768, 1024);
    auto calls = w.hostCalls();
    // An ASSERT, because the next two checks index the list and would read past its end if launch
    // had made fewer calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("setTrackerWithTrackingId:", 0), 0u);
    EXPECT_EQ(calls[1], "My_LanguageCodeIs:22");
    EXPECT_EQ(LanguageID, 22);
    EXPECT_EQ(eng::Director::get().designSize(), eng::Size(768, 1024));
    EXPECT_EQ(eng::Director::get().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(eng::Director::get().displayStats());
    w.frame();
    EXPECT_NE(w.scene(), nullptr);
    // A second surface only tells the game it is back.
    int back = 0;
    // The counter's address is the observer's key, and the handler holds a reference to that
    // local, so it is removed again before the test returns.
    eng::Director::get().notifications().addObserver(&back, "event_come_to_foreground", [&] { ++back; });
    app::entryRendererInit(768, 1024);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(w.host->callsTo("My_LanguageCodeIs").size(), 1u);
    eng::Director::get().notifications().removeAllObservers(&back);
}

TEST(Launch, LanguageFromDeviceOrStoredChoice) {
    struct Case { const char* device; bool stored; int storedId; int expect; bool logs; };
    // A stored id wins over the device: 41 beats "en". The stored ids 55 and -3 are refused and
    // logged, and the device's language is used instead, 10 for "de". An unknown device code gives
    // 13 without a log line.
    const Case cases[] = {
        {"xx", false, 0, 13, false}, {"hr", false, 0, 22, false}, {"zh", false, 0, 54, false},
        {"ad", false, 0, 0, false},  {"en", true, 41, 41, false}, {"de", true, 55, 10, true},
        {"de", true, -3, 10, true},
    };
    for (const Case& c : cases) {
        GameWorld w(c.device);
        if (c.stored) {
            SettingsStore::shared().setBool("IsLocalAppLanguage", true);
            SettingsStore::shared().setInt("MyMultiLanguageID", c.storedId);
        }
        app::AppDelegate::shared().applicationDidFinishLaunching();
        EXPECT_EQ(LanguageID, c.expect) << c.device << " " << c.storedId;
        EXPECT_EQ(w.host->callsTo("My_LanguageCodeIs").at(0).arg, std::to_string(c.expect));
        EXPECT_EQ(w.logged("not a language"), c.logs);
    }
}

TEST(Launch, BackgroundSilencesAndForegroundFollowsTheSwitches) {
    GameWorld w;
    auto& audio = w.audio();
    app::AppDelegate& a = app::AppDelegate::shared();
    a.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::get().isAnimating());
    EXPECT_EQ(audio.musicVolume(), 0);
    EXPECT_EQ(audio.effectsVolume(), 0);
    // The switch changes while the game is in the background, so a return that merely restored the
    // old volumes would bring the music back and fail here; effects was left on and returns at 1.
    music = 0;
    a.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::get().isAnimating());
    EXPECT_EQ(audio.musicVolume(), 0);
    EXPECT_EQ(audio.effectsVolume(), 1);
    for (auto& c : audio.calls()) EXPECT_NE(c.op, "music_stop");  // music is never paused or stopped
}

TEST(HostEntries, AdvertisementEntriesShowABoxAndStoreTheFlag) {
    GameWorld w;
    app::entryAdColonyAdAvailable();
    EXPECT_TRUE(SettingsStore::shared().getBool("isAdColonyAdAvailable"));
    app::entryAdColonyVideoShown();
    // The fallback is true, so false can only come from a stored value, not from a missing key.
    EXPECT_FALSE(SettingsStore::shared().getBool("isAdColonyAdAvailable", true));
    EXPECT_EQ(w.host->messageBoxes,
              (std::vector<std::string>{"AdColony ad Available: AdColony ad Available",
                                        "AdColony Video Compelte: AdColony Video Compelte"}));
    SettingsStore::shared().open(w.writableDir());
    EXPECT_TRUE(SettingsStore::shared().has("isAdColonyAdAvailable"));  // flushed
}
