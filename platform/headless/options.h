// The command line of moonpetal-glow: window or headless mode, and the
// automation interface's files (script, trace, record).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct Options {
    bool headless = false;
    int width = 0, height = 0;  // 0: the mode's default
    bool fullscreen = false;
    bool kiosk = false;         // full screen that a child cannot close or leave
    std::optional<uint64_t> seed;
    std::string lang;          // empty: the locale's
    std::string dataDir;       // empty: the default writable folder
    std::string assetsDir;     // empty: the default assets folder
    std::string picturesDir;   // empty: the mode's default for shared pictures
    bool mute = false;
    bool noShareGate = false;  // the share sheet opens without the grown-up's gate
    bool help = false;
    std::string script, trace, record;
    long monkey = 0;          // events for the random player; 0: none
    std::string monkeyShot;   // with --monkey: draw, and keep the failing event's frame here
    bool designShots = false; // screenshots of the design area alone, without the window's margins
};

// False with a one-line reason for an unknown option, a bad value or options
// that do not go together.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The random seed of the session: --seed, else 0 headless (runs repeat), else
// the clock's (every windowed session plays anew).
uint64_t sessionSeed(const Options& o, uint64_t clockValue);

// The one-paragraph synopsis printed after a command-line error.
const char* usageText();
// --help: what every option does, the defaults and the exit statuses.
const char* helpText();

}  // namespace plat
