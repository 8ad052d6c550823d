#include "platform/headless/options.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace plat {
namespace {

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && out >= lo && out <= hi;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!toInt(s.substr(0, x), 1, 8192, a) || !toInt(s.substr(x + 1), 1, 8192, b)) return false;
    w = int(a);
    h = int(b);
    return true;
}

bool isLanguageCode(const std::string& s) {
    if (s.size() < 2 || s.size() > 3) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: moonpetal-glow [--headless] [--size WxH] [--seed N] [--lang CODE]\n"
           "                      [--data-dir DIR] [--assets DIR] [--mute]\n"
           "                      [--script FILE] [--trace FILE] [--record FILE]\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        size_t eq = arg.find('=');
        bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto needValue = [&](const char* what) -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            value = argv[++i];
            return true;
        };

        if (arg == "--headless") o.headless = true;
        else if (arg == "--mute") o.mute = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--size") {
            if (!needValue("WxH")) return false;
            if (!parseSize(value, o.width, o.height)) {
                error = "--size \"" + value + "\" is not WxH (1..8192 each)";
                return false;
            }
        } else if (arg == "--seed") {
            if (!needValue("a number")) return false;
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
            if (ec != std::errc() || p != value.data() + value.size() || value.empty()) {
                error = "--seed \"" + value + "\" is not a whole number";
                return false;
            }
            o.seed = s;
        } else if (arg == "--lang") {
            if (!needValue("a language code")) return false;
            if (!isLanguageCode(value)) {
                error = "--lang \"" + value + "\" is not a language code such as de";
                return false;
            }
            for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
            o.lang = value;
        } else if (arg == "--data-dir") {
            if (!needValue("a folder")) return false;
            o.dataDir = value;
        } else if (arg == "--assets") {
            if (!needValue("a folder")) return false;
            o.assetsDir = value;
        } else if (arg == "--script") {
            if (!needValue("a file")) return false;
            o.script = value;
        } else if (arg == "--trace") {
            if (!needValue("a file")) return false;
            o.trace = value;
        } else if (arg == "--record") {
            if (!needValue("a file")) return false;
            o.record = value;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace plat
