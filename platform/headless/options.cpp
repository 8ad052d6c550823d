/*
 * Turns the command line into an Options value and builds the two texts that describe it. One
 * table drives both jobs: the synopsis and the help walk it in order, while parseOptions looks an
 * argument up there to learn whether a value is due, then stores the result through a chain of
 * comparisons. Single values are checked as they are read; options that exclude or need one
 * another are checked after the loop, so their order on the command line does not matter. Parsing
 * stops at the first error, with the options read before it already stored in the caller's struct.
 */
#include "platform/headless/options.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace plat {
namespace {

// Every option once: its value's name (nullptr for a switch) and what it does.
// The synopsis and --help are both made from this list.
struct OptionInfo {
    const char* name;
    // Also steers the error for a missing value: parseOptions compares it with DIR, FILE, N, CODE
    // and EVENTS to pick the wording. Another word is printed as it stands, so --size at the end
    // of the line gives "--size needs WxH".
    const char* value;
    const char* help;
};

// The order here is the order of both printed texts. An entry makes the name known and says
// whether it takes a value, but storing it needs a branch in parseOptions as well: with an entry
// alone the option would be accepted and have no effect.
constexpr OptionInfo kOptions[] = {
    {"--headless", nullptr,
     "run without a window on simulated time (exactly 60 frames a second, as fast as the machine "
     "allows), for automation and bug reports"},
    {"--size", "WxH", "window size in pixels (default: 3:4 filling most of the screen; 768x1024 headless)"},
    {"--fullscreen", nullptr, "start in full screen (F11 switches back and forth)"},
    {"--kiosk", nullptr,
     "for a child alone at the computer: full screen, and closing the window, Alt+F4, F11 and "
     "switching away do nothing; hold Ctrl+Alt+Shift+Q for two seconds to quit. Escape and "
     "Backspace stay the game's back key"},
    {"--seed", "N",
     "seed of the random source. Without it a window takes one from the clock and a headless run "
     "uses 0; the log's \"seed N\" line tells which, so --seed N plays a session again"},
    {"--lang", "CODE", "language code such as de (default: the locale's)"},
    {"--mute", nullptr, "no music, effects or voice"},
    {"--no-share-gate", nullptr,
     "open the share sheet without the grown-up's gate (three numerals tapped in order); for automation"},
    {"--data-dir", "DIR",
     "writable folder for settings and the picture being shared (default: "
     "$XDG_DATA_HOME/moonpetal-glow, else ~/.local/share/moonpetal-glow)"},
    {"--assets", "DIR",
     "folder of the game's pictures and sounds (default: $MPG_ASSETS_DIR, else "
     "../share/moonpetal-glow/assets beside the program, else the build's assets folder). A "
     "folder that is missing or empty is refused"},
    {"--pictures-dir", "DIR",
     "where shared pictures are kept (default: \"Moonpetal Glow\" in your pictures folder; "
     "headless: Pictures in the data folder, so a test never writes into your own)"},
    {"--script", "FILE",
     "timed input, one \"T COMMAND ARGS\" a line: tap, down, move, up, drag, back, screenshot, "
     "dump, quit (see the README)"},
    {"--trace", "FILE",
     "write JSON Lines of scene changes, sounds, host calls, settings writes, files written and "
     "pictures kept"},
    {"--record", "FILE", "write the session's touches and back-key presses as a --script that replays it"},
    {"--monkey", "EVENTS",
     "headless only: a seeded random player (--seed) plays EVENTS taps, drags, scrubs, several "
     "touches at once, fingers left down, back presses, waits and jumps to every screen, checking "
     "after each event that the game still works; draws nothing. Exit status 3 when a check fails, "
     "with the seed, the event number and what broke on standard error"},
    {"--design-shots", nullptr,
     "screenshots hold the design area alone (3:4 at the window's scale) instead of the whole "
     "window with the margins around it"},
    {"--monkey-shot", "FILE", "with --monkey: draw every frame and write the failing event's frame to FILE as PNG"},
    {"--help", nullptr, "this text (also -h)"},
};

// Compares whole names, so an abbreviation such as --full is unknown. The result points into the
// constant table and stays valid; nullptr means no such option.
const OptionInfo* findOption(const std::string& name) {
    for (const auto& o : kOptions)
        if (name == o.name) return &o;
    return nullptr;
}

std::string makeUsage() {
    std::string out = "usage: moonpetal-glow";
    size_t col = out.size();
    // The name takes 21 characters, so the brackets start at column 22. Continuation lines get one
    // space less, because an item brings its own leading space.
    const size_t indent = out.size() + 1;
    for (const auto& o : kOptions) {
        std::string item = std::string(" [") + o.name + (o.value ? std::string(" ") + o.value : "") + "]";
        // An option and its value form one item and are never split between lines. An item that
        // would end past column 79 moves to the next line whole.
        if (col + item.size() > 79) {
            out += "\n" + std::string(indent - 1, ' ');
            col = indent - 1;
        }
        out += item;
        col += item.size();
    }
    return out + "\n";
}

// Words of `text` filled to 79 columns, every line starting at column `indent`.
std::string wrap(const std::string& text, size_t indent, size_t firstCol) {
    std::string out;
    // The caller has already written up to firstCol on the current line, so counting starts there
    // and not at zero.
    size_t col = firstCol;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        // The extra 1 is the space before the word: from column 70 a word of 8 letters ends at 79
        // and stays, one of 9 moves down. Requiring col > indent keeps a word wider than the line
        // from causing an empty line; it is put out whole and overruns.
        if (col > indent && col + 1 + word.size() > 79) {
            out += "\n" + std::string(indent, ' ');
            col = indent;
        } else if (col > indent) {
            out += ' ';
            ++col;
        }
        out += word;
        col += word.size();
        i = end + 1;
    }
    return out;
}

std::string makeHelp() {
    constexpr size_t kColumn = 22;
    std::string out = makeUsage();
    out += "\nMoonpetal Glow, a make-over game for young children. Tap and drag with the\n"
           "mouse or a finger; Escape or Backspace is the back key, F11 full screen, F3\n"
           "frame times.\n\n";
    for (const auto& o : kOptions) {
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // At least one space must separate the option from its description, so a head of 21
        // characters still fits beside it. The longest heads in the table, such as "
        // --pictures-dir DIR", have 20 and get two spaces; a longer one would have a line to
        // itself, with the description starting below.
        if (head.size() + 1 > kColumn) {
            out += head + "\n" + std::string(kColumn, ' ');
        } else {
            out += head + std::string(kColumn - head.size(), ' ');
        }
        // Either branch above leaves the cursor at kColumn, which is why the first column and the
        // indent are the same.
        out += wrap(o.help, kColumn, kColumn) + "\n";
    }
    out += "\n" +
           wrap("Exit status: 0 after a normal end; 1 when there is no display or GL; 2 for a bad "
                "option, an unreadable or malformed script, or an assets folder that is missing or "
                "empty; 3 when a --monkey check fails. SIGINT (Ctrl+C), SIGTERM and SIGHUP end a run once the frame in progress is "
                "finished and the trace and the recording are written; the program then ends as that "
                "signal ends it (a shell shows 130, 143 or 129). A second signal ends it at once.",
                0, 0) +
           "\n";
    return out;
}

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && out >= lo && out <= hi;
}

bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x of either case: "1280x720" gives 1280 and 720. In "1x2x3" the second
    // part is "2x3", which toInt refuses.
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!toInt(s.substr(0, x), 1, 8192, a) || !toInt(s.substr(x + 1), 1, 8192, b)) return false;
    // Both halves have passed by now, so a bad size leaves the caller's width and height as they
    // were. The limit of 8192 makes the narrowing to int lossless.
    w = int(a);
    h = int(b);
    return true;
}

// Takes two or three letters in either case; parseOptions lowers them afterwards. A code with a
// region, such as de-AT, is too long and refused.
bool isLanguageCode(const std::string& s) {
    if (s.size() < 2 || s.size() > 3) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

uint64_t sessionSeed(const Options& o, uint64_t clockValue) {
    // The seed is optional rather than zero by default, so an explicit --seed 0 counts in a window
    // too and does not fall through to the clock.
    if (o.seed) return *o.seed;
    return o.headless ? 0 : clockValue;
}

const char* usageText() {
    // Built on the first call and kept, so the returned pointer does not dangle and callers must
    // not free it.
    static const std::string text = makeUsage();
    return text.c_str();
}

const char* helpText() {
    static const std::string text = makeHelp();
    return text.c_str();
}

// Reads from left to right, skipping the program name; when an option with a value is repeated,
// the last one counts. --help just sets its flag and parsing goes on, so a bad option after it is
// still an error.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        size_t eq = arg.find('=');
        // Splits "--name=value" at the first equals sign, so the value may contain more of them:
        // "--data-dir=/a=b" yields "/a=b". An empty value, as in "--seed=", counts as given and is
        // left to the checks below.
        bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if (arg == "-h") arg = "--help";
        const OptionInfo* known = findOption(arg);
        if (!known) {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        // The next argument is taken as the value even if it starts with a dash. "--seed -5"
        // therefore fails as a bad number, not as an unknown option.
        if (known->value && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs " +
                        (std::strcmp(known->value, "DIR") == 0    ? "a folder"
                         : std::strcmp(known->value, "FILE") == 0 ? "a file"
                         : std::strcmp(known->value, "N") == 0    ? "a number"
                         : std::strcmp(known->value, "CODE") == 0 ? "a language code"
                         : std::strcmp(known->value, "EVENTS") == 0 ? "a number of events"
                                                                 : known->value);
                return false;
            }
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = argv[++i];
        } else if (!known->value && inlineValue) {
            error = arg + " takes no value";
            return false;
        }

        if (arg == "--headless") o.headless = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--kiosk") o.kiosk = true;
        else if (arg == "--mute") o.mute = true;
        else if (arg == "--no-share-gate") o.noShareGate = true;
        else if (arg == "--help") o.help = true;
        else if (arg == "--design-shots") o.designShots = true;
        else if (arg == "--size") {
            if (!parseSize(value, o.width, o.height)) {
                error = "--size \"" + value + "\" is not WxH (1..8192 each)";
                return false;
            }
        } else if (arg == "--seed") {
            // Parsed apart from toInt because a seed may use the full unsigned 64-bit range, whose
            // upper half does not fit a long long. Signs and trailing characters are refused.
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
            if (ec != std::errc() || p != value.data() + value.size() || value.empty()) {
                error = "--seed \"" + value + "\" is not a whole number";
                return false;
            }
            o.seed = s;
        } else if (arg == "--lang") {
            if (!isLanguageCode(value)) {
                error = "--lang \"" + value + "\" is not a language code such as de";
                return false;
            }
            // Makes "DE" and "de" the same language. The cast matters because tolower is undefined
            // for negative char values.
            for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
            o.lang = value;
        } else if (arg == "--data-dir") o.dataDir = value;
        else if (arg == "--assets") o.assetsDir = value;
        else if (arg == "--pictures-dir") o.picturesDir = value;
        else if (arg == "--script") o.script = value;
        else if (arg == "--trace") o.trace = value;
        else if (arg == "--record") o.record = value;
        else if (arg == "--monkey-shot") o.monkeyShot = value;
        else if (arg == "--monkey") {
            long long n = 0;
            if (!toInt(value, 1, 1000000000, n)) {
                error = "--monkey \"" + value + "\" is not a number of events (1..1000000000)";
                return false;
            }
            // The upper bound fits a 32-bit long, so the cast loses nothing where long is that
            // short. The lower bound of 1 leaves 0 free to mean that no random player was asked
            // for.
            o.monkey = long(n);
        }
    }
    // These checks need the whole command line: "--monkey 50 --headless" is as good as the reverse
    // order. The first rule broken is the one reported.
    if (o.monkey > 0 && !o.headless) {
        error = "--monkey plays headless only; add --headless";
        return false;
    }
    if (o.monkey > 0 && !o.script.empty()) {
        error = "--monkey does not go with --script";
        return false;
    }
    if (!o.monkeyShot.empty() && o.monkey == 0) {
        error = "--monkey-shot needs --monkey";
        return false;
    }
    if (o.headless && (o.kiosk || o.fullscreen)) {
        // With both window options given, the message names --kiosk alone.
        error = std::string(o.kiosk ? "--kiosk" : "--fullscreen") + " needs a window; it does not go with --headless";
        return false;
    }
    return true;
}

}  // namespace plat
