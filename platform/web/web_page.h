// The browser page around the game: the frame loop the browser drives, the
// pointer samples and visibility the page hands over, the automation
// interface the page offers (window.moonpetal), the asset packs
// fetched as the game moves on, the settings kept in the browser's storage
// across reloads, and shared pictures handed to the system's share sheet.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {

class ScriptPlayer;

class WebPage {
public:
    WebPage(ScriptPlayer& player, double& clock);
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // True while a pack the current screen needs for play is still on its way:
    // touches wait in SDL's queue and the page shows its progress when one comes.
    bool holdInput();
    // True while the splash waits for the fonts of the game's language, which
    // the title's words are drawn in.
    bool holdDirector();
    // After each turn of the loop that ran the game: the count of frames drawn and
    // their work time for the page, and the settings file copied to the
    // browser's storage when it changed.
    void frameDrawn(double workMs);
    // Hands `frame` to the browser, which calls it once a display frame until it
    // returns false. Never returns (the stack stays as it is for the frames).
    [[noreturn]] void run(std::function<bool()> frame);

    // A kept picture: through the system's share sheet where the browser can
    // share files, else as a download.
    static void offerPicture(const std::string& path);

    // The automation entries below call these.
    std::string dump() const;
    std::string runScript(const std::string& text);
    // The time scripts count in (the game's own: see the frame loop).
    void setScriptClock(double t) { scriptClock_ = t; }
    static WebPage* current() { return current_; }

private:
    struct FileState {
        long long mtime = 0, size = 0, ino = 0;
        bool operator==(const FileState&) const = default;
    };
    static FileState settingsState();
    void keepSettings();
    ScriptPlayer& player_;
    double& clock_;
    double scriptClock_ = 0;
    long frames_ = 0;
    std::function<bool()> frame_;
    FileState settings_;
    std::string shownScene_;
    static WebPage* current_;
};

}  // namespace plat
