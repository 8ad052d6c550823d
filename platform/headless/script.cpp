/*
 * Turns the text of a script into a list of commands ordered by time, or into the first error with
 * its line number. loadScript reads the file and passes the text to parseScript, which trims it
 * line by line and gives what is neither blank nor a comment to parseLine. There a table of shapes
 * decides which arguments must follow the command word. One bad line rejects the whole script, so
 * a caller never gets part of one.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat {
namespace {

using Kind = ScriptCommand::Kind;

struct Shape {
    const char* name;
    Kind kind;
    // Must not exceed 5, the size of the array parseLine converts into. It is not looked at when
    // path is set.
    int numbers;        // how many numeric arguments
    bool path;          // takes the rest of the line as a path
    const char* usage;  // the arguments, for the error message
};

constexpr Shape kCommands[] = {
    {"tap", Kind::Tap, 2, false, "X Y"},
    {"down", Kind::Down, 2, false, "X Y"},
    {"move", Kind::Move, 2, false, "X Y"},
    {"up", Kind::Up, 2, false, "X Y"},
    {"drag", Kind::Drag, 5, false, "X1 Y1 X2 Y2 D"},
    {"back", Kind::Back, 0, false, ""},
    {"screenshot", Kind::Screenshot, 0, true, "PATH"},
    {"dump", Kind::Dump, 0, true, "PATH"},
    {"quit", Kind::Quit, 0, false, ""},
};

bool toNumber(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars refuses a leading plus sign, so it is dropped here: "+1.5" reads as 1.5.
    if (b != e && *b == '+') ++b;
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library reads no floating-point numbers with
    // from_chars; strtod reads the same forms there (its locale is always "C").
    if (b == e || std::isspace(static_cast<unsigned char>(*b))) return false;
    // strtod needs a terminated string. It would also skip leading blanks and read hexadecimal,
    // which from_chars does not, hence the two refusals around this line.
    std::string number(b, e);
    if (number.find_first_of("xXpP") != std::string::npos) return false;  // no hexadecimal forms
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    out = std::strtod(number.c_str(), &end);
    return errno == 0 && end == number.c_str() + number.size() && std::isfinite(out);
#else
    auto [ptr, ec] = std::from_chars(b, e, out);
    // "inf" and "nan" are valid input for from_chars; the last test keeps them out, so the range
    // checks in parseLine can rely on ordinary numbers.
    return ec == std::errc() && ptr == e && std::isfinite(out);
#endif
}

std::string trim(const std::string& s) {
    // The carriage return is in the set so that files with Windows line ends parse the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Parses one non-blank, non-comment line; returns an error message or "".
std::string parseLine(const std::string& text, ScriptCommand& c) {
    std::istringstream in(text);
    std::string time, name;
    in >> time >> name;
    // The time is judged before the command, so a line "tap 10 20" is reported as having the time
    // "tap".
    if (!toNumber(time, c.t)) return "time \"" + time + "\" is not a number";
    if (c.t < 0) return "time " + time + " is before the launch";
    if (c.t > kLongestScriptSeconds) return "time " + time + " is past the longest run a script may ask for (" +
                                            std::to_string(int(kLongestScriptSeconds)) + " s)";
    if (name.empty()) return "missing command after the time";
    const Shape* shape = nullptr;
    for (const Shape& s : kCommands)
        if (name == s.name) shape = &s;
    if (!shape) return "unknown command \"" + name + "\"";
    c.kind = shape->kind;

    std::vector<std::string> args;
    if (shape->path) {
        std::string rest;
        // Takes everything up to the end of the line, so a path may contain spaces: "5 screenshot
        // my shot.png" gives "my shot.png". Quotes are not removed and would become part of the
        // name.
        std::getline(in, rest);
        rest = trim(rest);
        if (rest.empty()) return name + " needs " + shape->usage;
        c.path = rest;
        return {};
    }
    for (std::string a; in >> a;) args.push_back(a);
    if (int(args.size()) != shape->numbers) {
        if (shape->numbers == 0) return name + " takes no arguments";
        return name + " needs " + shape->usage;
    }
    // Unused places stay zero, so a command without numbers gets the point (0, 0). For "2.5 drag
    // 10 20 30 40 0.5" the time is 2.5, a is (10, 20), b is (30, 40) and seconds is 0.5.
    double v[5] = {};
    for (size_t i = 0; i < args.size(); ++i)
        if (!toNumber(args[i], v[i])) return "\"" + args[i] + "\" is not a number";
    c.a = {float(v[0]), float(v[1])};
    if (c.kind == Kind::Drag) {
        c.b = {float(v[2]), float(v[3])};
        c.seconds = v[4];
        if (c.seconds < 0) return "drag duration " + args[4] + " is negative";
        if (c.seconds > kLongestScriptSeconds) return "drag duration " + args[4] + " is past the longest run a script may ask for (" +
                                                  std::to_string(int(kLongestScriptSeconds)) + " s)";
    }
    return {};
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> out;
    // Editors on some systems start a UTF-8 file with a byte-order mark: it is no command.
    std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::string t = trim(line);
        // A # marks a comment only at the start of a line; further along it belongs to the
        // arguments.
        if (t.empty() || t[0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        std::string err = parseLine(t, c);
        if (!err.empty()) return ScriptError{lineNo, err};
        out.push_back(std::move(c));
    }
    // Lines may stand in any order of time. Stability matters for a down, move and up sharing one
    // time: an unstable sort could put the up before its down.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptCommand& x, const ScriptCommand& y) { return x.t < y.t; });
    return out;
}

std::variant<std::vector<ScriptCommand>, ScriptError> loadScript(const std::string& path) {
    // A folder opens as a stream on Linux and reads as nothing: an empty script
    // that would run for a second and report success.
    std::error_code ec;
    // With the error code this call does not throw. A missing path is simply no folder and gets
    // its message from the failed open below.
    if (std::filesystem::is_directory(path, ec)) return ScriptError{0, "cannot read " + path + " (it is a folder)"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScriptError{0, "cannot read " + path + " (" + std::strerror(errno) + ")"};
    // Read with a cap: /dev/zero or a runaway pipe must not fill the memory.
    std::string text;
    char buf[65536];
    // The last block is usually short, which makes read fail although bytes arrived; gcount
    // catches them. A file of 70000 bytes comes as 65536 and then 4464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, size_t(in.gcount()));
        // Tested after every block, so the text passes the limit by at most one buffer before
        // reading stops.
        if (text.size() > kMaxScriptBytes)
            return ScriptError{int(std::count(text.begin(), text.end(), '\n')) + 1, path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                                      " MiB; a script is a text of commands"};
    }
    if (in.bad()) return ScriptError{0, "cannot read " + path + " (" + std::strerror(errno) + ")"};
    return parseScript(text);
}

std::string formatScriptError(const ScriptError& e) {
    return "script:" + std::to_string(e.line) + ": " + e.message;
}

double commandEnd(const ScriptCommand& c, double frame) {
    switch (c.kind) {
        case Kind::Tap: return c.t + frame;
        // A drag lasts at least one frame: with a duration of 0 at time 2 and 60 frames a second
        // it ends at about 2.017, as a tap would.
        case Kind::Drag: return c.t + std::max(c.seconds, frame);
        default: return c.t;
    }
}

}  // namespace plat
