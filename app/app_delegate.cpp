/*
 * Launches the game and carries out what the host asks of it. The first entryRendererInit sets the
 * window and runs applicationDidFinishLaunching, which settles the language before it makes the
 * first scene; later calls only post a notification. The other entries leave their results in
 * shared places: entryScaleMyView in two globals, the advertisement entries in the settings store.
 */
#include "app/app_delegate.h"

#include <charconv>
#include <cmath>

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "app/shared_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/store/settings_store.h"

#ifndef MPG_TRACKING_ID
#define MPG_TRACKING_ID "UA-00000000-0"
#endif

namespace app {
namespace {
// Device language codes in the order of the game's language numbers.
constexpr const char* kCodes[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};
// The position of "en" in kCodes, counted from 0. Inserting a code before it would shift this
// number and change the meaning of numbers already stored under MyMultiLanguageID.
constexpr int kEnglish = 13;

bool started = false;
}  // namespace

AppDelegate& AppDelegate::shared() {
    static AppDelegate a;
    return a;
}

int AppDelegate::languageIdForCode(const std::string& code) {
    // The match is exact, so codes must arrive in lowercase. One the table lacks, such as "yi",
    // gives 13.
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kCodes[i]) return i;
    return kEnglish;
}

int AppDelegate::getCurrentLanguageID() { return languageIdForCode(host().deviceLanguage()); }

bool AppDelegate::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(MPG_TRACKING_ID);

    eng::Director& d = eng::Director::get();
    My_ScreenSize = eng::Size(768, 1024);
    d.setDesignResolution(My_ScreenSize);

    eng::SettingsStore& store = eng::SettingsStore::shared();
    LanguageID = getCurrentLanguageID();
    if (store.getBool("IsLocalAppLanguage", false)) {
        // The default of -1 fails the range test just as 55 does, so a missing number also leaves
        // the device's language in place.
        int stored = store.getInt("MyMultiLanguageID", -1);
        // A damaged or edited store must not index past the language tables.
        if (stored >= 0 && stored < kLanguageCount) LanguageID = stored;
        else eng::logLine("launch: stored language %d is not a language; using the device's", stored);
    }
    // LanguageID is final by now, with any stored choice applied, so this passes on the language
    // the game will use.
    demoClass::My_LanguageCodeIs(LanguageID);

    d.setDisplayStats(false);
    d.setAnimationInterval(1.0 / 60);

    // When no scene comes back, nothing is run, yet the launch still returns true.
    if (auto first = makeScene(Screen::Splash)) d.runWithScene(first.get());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::get().stopAnimation();
    eng::AudioEngine::shared().setMusicVolume(0);
    eng::AudioEngine::shared().setEffectsVolume(0);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::get().startAnimation();
    applyVolumes();
}

void entryRendererInit(int w, int h) {
    eng::Director& d = eng::Director::get();
    // The size is used only on the first call; later ones ignore w and h.
    if (!started) {
        started = true;
        d.setWindow(w, h);
        AppDelegate::shared().applicationDidFinishLaunching();
        return;
    }
    d.notifications().post("event_come_to_foreground");
}

void entryScaleMyView(const std::string& value) {
    size_t b = value.find_first_not_of(" \t\r\n");
    size_t e = value.find_last_not_of(" \t\r\n");
    int n = 0;
    // Text that is all whitespace becomes an empty range, which is refused below.
    const char* first = b == std::string::npos ? value.data() : value.data() + b;
    const char* last = b == std::string::npos ? value.data() : value.data() + e + 1;
    auto [ptr, ec] = std::from_chars(first, last, n);
    // from_chars stops at the first character it cannot use, so ptr must have reached last: "80px"
    // is refused, and so is "+80", as it takes no plus sign.
    if (ec != std::errc() || ptr != last || first == last) {
        eng::logLine("host: view scale \"%s\" is not a whole number; ignored", value.c_str());
        return;
    }
    // The request is one less than the percentage: "79" gives 80 and "-51" gives -50, while "-1"
    // gives 0 and "100" gives 101, which are both refused.
    long p = long(n) + 1;
    // The vertical scale is |p| / 100: it must stay above 0 and within the screen.
    if (p == 0 || std::labs(p) > 100) {
        eng::logLine("host: view scale %ld%% is outside 1..100; ignored", p);
        return;
    }
    ScalePixels = float(p);
    // Marks the new scale as waiting; a refused request returns earlier and leaves both globals as
    // they were.
    IsScaleWithAnimation = true;
}

void entrySaveShareCallback() {}

// The stored flag turns true when an ad becomes available and false once the video has been shown.
static void adEntry(const char* text, bool value) {
    host().messageBox(text, text);
    eng::SettingsStore::shared().setBool("isAdColonyAdAvailable", value);
    eng::SettingsStore::shared().flush();
}

void entryAdColonyAdAvailable() { adEntry("AdColony ad Available", true); }
void entryAdColonyVideoShown() { adEntry("AdColony Video Compelte", false); }

// Only the flag is reset, so the next entryRendererInit launches again; globals and stored
// settings keep their values.
void resetEntries() { started = false; }

}  // namespace app
