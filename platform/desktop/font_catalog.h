// Which installed font file draws what: the game's font names mapped to free
// fonts from Debian, and a Noto font for each script the label font lacks.
#pragma once
#include <string>
#include <vector>

#include "platform/desktop/script_runs.h"

namespace plat {

struct FontFace {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
    bool operator==(const FontFace&) const = default;
};

class FontCatalog {
public:
    // The folders fonts are looked for in (the system's by default).
    explicit FontCatalog(std::vector<std::string> roots = {"/usr/share/fonts"});

    // The file for a game font name ("GROBOLD", "Arial", "Arial Bold", or a
    // file name); a missing font falls back to the nearest installed one, with
    // one log line per name.
    FontFace labelFont(const std::string& name);
    bool isBold(const std::string& name) const;
    // The Noto font for a run of the given script (Han, kana and Hangul pick
    // the Chinese, Japanese and Korean faces of the CJK collection).
    FontFace scriptFont(WritingSystem w, bool bold);
    // Last resort for code points the chosen font lacks.
    std::vector<FontFace> fallbacks(bool bold);

private:
    std::string find(const std::vector<std::string>& relative) const;
    std::vector<std::string> roots_;
};

}  // namespace plat
