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
    std::optional<uint64_t> seed;
    std::string lang;      // empty: the locale's
    std::string dataDir;   // empty: the default writable folder
    std::string assetsDir; // empty: the default assets folder
    bool mute = false;
    bool help = false;
    std::string script, trace, record;
};

// False with a one-line reason for an unknown option or a bad value.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

const char* usageText();

}  // namespace plat
