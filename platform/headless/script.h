// Timed input for automated runs: one command a line, "T COMMAND ARGS", with T in
// seconds since launch and coordinates in design units.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/math/geometry.h"

namespace plat {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, Back, Screenshot, Dump, Quit };
    double t = 0;
    Kind kind = Kind::Quit;
    eng::Vec2 a, b;       // the point; drag goes from a to b
    double seconds = 0;   // drag duration
    std::string path;     // screenshot and dump
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The most a script may be (a recorded hour of play is a few MiB), and the
// latest time (and the longest drag) it may ask for: a day.
constexpr size_t kMaxScriptBytes = size_t(64) << 20;
constexpr double kLongestScriptSeconds = 86400;

// Commands ordered by time; those at the same time keep their file order. A
// UTF-8 byte-order mark at the start is skipped.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);

// The script file at `path`, read and parsed. A file that is missing, a folder
// or unreadable is an error at line 0, as a malformed line is at its own; one
// past kMaxScriptBytes at the line where the limit was reached.
std::variant<std::vector<ScriptCommand>, ScriptError> loadScript(const std::string& path);

// "script:LINE: what is wrong", as printed on standard error.
std::string formatScriptError(const ScriptError& e);

// The time a command's input is over (a drag lasts its duration, a tap one frame).
double commandEnd(const ScriptCommand& c, double frame);

}  // namespace plat
