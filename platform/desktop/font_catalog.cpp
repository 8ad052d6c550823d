/*
 * Finds installed font files for the game's labels and for single writing systems by testing fixed
 * relative paths under a list of root folders. Both lookups go through one search that returns the
 * first file present. A label name is matched without regard to case against a few known names,
 * then replaced by a plain sans font of like weight. A writing system gets its own Noto file, or
 * else the first of the general fallbacks. A result with an empty path means that nothing suitable
 * was found.
 */
#include "platform/desktop/font_catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// Paths under the font roots, best first.
const std::vector<std::string> kRoundBold = {"truetype/comfortaa/Comfortaa-Bold.ttf",
                                             "truetype/noto/NotoSans-Bold.ttf",
                                             "truetype/liberation2/LiberationSans-Bold.ttf",
                                             "truetype/dejavu/DejaVuSans-Bold.ttf"};
// Liberation Sans comes first because its advance widths match Arial's, so text measured for Arial
// keeps its line lengths; the later fonts differ.
const std::vector<std::string> kSans = {"truetype/liberation2/LiberationSans-Regular.ttf",
                                        "truetype/liberation/LiberationSans-Regular.ttf",
                                        "truetype/noto/NotoSans-Regular.ttf",
                                        "truetype/dejavu/DejaVuSans.ttf"};
const std::vector<std::string> kSansBold = {"truetype/liberation2/LiberationSans-Bold.ttf",
                                            "truetype/liberation/LiberationSans-Bold.ttf",
                                            "truetype/noto/NotoSans-Bold.ttf",
                                            "truetype/dejavu/DejaVuSans-Bold.ttf"};

std::string lower(std::string s) {
    // The cast matters: tolower on a negative char, as a UTF-8 byte can be, is undefined.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The result is spliced into a file name, so the spelling must match Noto's. An empty string tells
// scriptFont to go straight to the fallbacks.
const char* notoName(WritingSystem w) {
    switch (w) {
        case WritingSystem::Armenian: return "Armenian";
        case WritingSystem::Hebrew: return "Hebrew";
        case WritingSystem::Arabic: return "Arabic";
        case WritingSystem::Devanagari: return "Devanagari";
        case WritingSystem::Bengali: return "Bengali";
        case WritingSystem::Gurmukhi: return "Gurmukhi";
        case WritingSystem::Gujarati: return "Gujarati";
        case WritingSystem::Oriya: return "Oriya";
        case WritingSystem::Tamil: return "Tamil";
        case WritingSystem::Telugu: return "Telugu";
        case WritingSystem::Kannada: return "Kannada";
        case WritingSystem::Malayalam: return "Malayalam";
        case WritingSystem::Sinhala: return "Sinhala";
        case WritingSystem::Thai: return "Thai";
        case WritingSystem::Lao: return "Lao";
        case WritingSystem::Myanmar: return "Myanmar";
        case WritingSystem::Georgian: return "Georgian";
        case WritingSystem::Ethiopic: return "Ethiopic";
        case WritingSystem::Khmer: return "Khmer";
        default: return "";
    }
}

}  // namespace

FontCatalog::FontCatalog(std::vector<std::string> roots) : roots_(std::move(roots)) {}

std::string FontCatalog::find(const std::vector<std::string>& relative) const {
    // Names form the outer loop, so preference beats root order: a first choice in the last root
    // wins over a second choice in the first root. Root order only settles which copy of the same
    // file is used.
    for (auto& rel : relative)
        for (auto& root : roots_) {
            // With the error code, a missing or unreadable path counts as not found instead of
            // throwing.
            std::error_code ec;
            fs::path p = fs::path(root) / rel;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

bool FontCatalog::isBold(const std::string& name) const {
    std::string n = lower(name);
    return n == "grobold" || n.find("bold") != std::string::npos;
}

FontFace FontCatalog::labelFont(const std::string& name) {
    std::string n = lower(name);
    std::vector<std::string> wanted;
    if (n == "grobold" || n == "grobold.ttf") wanted = kRoundBold;
    else if (n == "arial bold" || n == "arial-bold" || n == "arialbd.ttf") wanted = kSansBold;
    else if (n == "arial" || n == "arial.ttf") wanted = kSans;
    // For an unknown name the list is still empty, so find returns an empty path and the
    // substitute below is used. "Arial-Bold.ttf" takes this way: no exact match, but it contains
    // "bold", so kSansBold is searched.
    std::string path = find(wanted);
    if (!path.empty()) return {path, 0};

    // Not one of the game's names, or not installed: the nearest installed font.
    std::string near = find(isBold(name) ? kSansBold : kSans);
    eng::logOnce("text: font \"%s\" is not installed; using %s", name.c_str(), near.empty() ? "no font" : near.c_str());
    return {near, 0};
}

FontFace FontCatalog::scriptFont(WritingSystem w, bool bold) {
    if (w == WritingSystem::Han || w == WritingSystem::Kana || w == WritingSystem::Hangul) {
        // Regular follows bold, so a missing weight costs only the weight, not the glyphs. The
        // face index below serves either file: bold Hangul is face 1 of the Bold collection, or of
        // the Regular one.
        std::string path = find({bold ? "opentype/noto/NotoSansCJK-Bold.ttc" : "opentype/noto/NotoSansCJK-Regular.ttc",
                                 "opentype/noto/NotoSansCJK-Regular.ttc"});
        // Faces of the collection: 0 Japanese, 1 Korean, 2 Simplified Chinese.
        int index = w == WritingSystem::Kana ? 0 : w == WritingSystem::Hangul ? 1 : 2;
        if (!path.empty()) return {path, index};
    } else if (*notoName(w)) {
        std::string base = std::string("truetype/noto/NotoSans") + notoName(w);
        std::string path = find({base + (bold ? "-Bold.ttf" : "-Regular.ttf"), base + "-Regular.ttf"});
        if (!path.empty()) return {path, 0};
    }
    // The front entry is the best one, so the order built in fallbacks decides this result too.
    auto f = fallbacks(bold);
    return f.empty() ? FontFace{} : f.front();
}

std::vector<FontFace> FontCatalog::fallbacks(bool bold) {
    std::vector<FontFace> out;
    for (auto& rel : bold ? std::vector<std::string>{"truetype/noto/NotoSans-Bold.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf"}
                          : std::vector<std::string>{"truetype/noto/NotoSans-Regular.ttf", "truetype/dejavu/DejaVuSans.ttf"}) {
        // Each path is searched for alone so that every installed font joins the list; one call
        // with both would stop at the first.
        std::string p = find({rel});
        if (!p.empty()) out.push_back({p, 0});
    }
    // Symbols go last, and in regular weight even for bold text, so that text fonts are preferred.
    std::string sym = find({"truetype/noto/NotoSansSymbols-Regular.ttf"});
    if (!sym.empty()) out.push_back({sym, 0});
    return out;
}

}  // namespace plat
