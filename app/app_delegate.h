// The application object the engine drives (launch, background, foreground)
// and the entries the host application calls into the game.
#pragma once
#include <string>

namespace app {

class AppDelegate {
public:
    // Tracking id to analytics, design space, language, frame settings, first scene.
    bool applicationDidFinishLaunching();
    // Stops the frame loop and silences music and effects (music is not paused).
    void applicationDidEnterBackground();
    // Restarts the frame loop; volumes follow the music and effects switches.
    void applicationWillEnterForeground();

    // The language number (0..54) of the device's language code; 13 (English) when unknown.
    static int getCurrentLanguageID();
    static int languageIdForCode(const std::string& code);

    static AppDelegate& shared();
};

// --- entries the host calls ---
// At each creation of the drawing surface: the first time creates and runs the
// application; later only restores graphics state and tells the game it is back.
void entryRendererInit(int widthPx, int heightPx);
// The host's vertical view-scale request, a decimal integer in a string.
void entryScaleMyView(const std::string& value);
void entrySaveShareCallback();
void entryAdColonyAdAvailable();
void entryAdColonyVideoShown();
// Forgets that the application was started (tests).
void resetEntries();

}  // namespace app
