/*
 * Turns the text of an atlas into pages and the regions cut from them. Parsing goes line by line
 * with two pieces of state: whether the next plain name opens a page, and which region the
 * properties belong to; a blank line resets both. Damaged lines are counted and passed over, while
 * an unreadable file or one without a page gives null.
 */
#include "engine/skeleton/atlas.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
    // The carriage return is stripped too, so files with Windows line ends read the same.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Up to four comma-separated numbers; returns how many were read.
int numbers(std::string_view v, float out[4]) {
    // strtof needs terminated text, which a view does not promise, hence the copy. "12, 34" gives
    // 2 and "true" gives 0; reading stops at the first bad number, so the ones before it still
    // count.
    int n = 0;
    std::string s(v);
    const char* p = s.c_str();
    while (n < 4 && *p) {
        char* end = nullptr;
        float f = std::strtof(p, &end);
        // No atlas holds a coordinate or a turn anywhere near this; larger
        // values (or inf and nan) are damage and read as no number at all.
        if (end == p || !std::isfinite(f) || std::fabs(f) > 1.0e7f) break;
        out[n++] = f;
        p = end;
        while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    }
    return n;
}

}  // namespace

std::shared_ptr<const Atlas> Atlas::load(const std::string& file) {
    auto path = FileFinder::shared().find(file);
    auto bytes = path ? FileFinder::readFile(*path) : std::nullopt;
    if (!bytes) {
        logOnce("Atlas: cannot read %s", file.c_str());
        return nullptr;
    }
    size_t slash = file.rfind('/');
    // The slash stays on the folder because parse simply puts the page name after it:
    // "ui/hero.atlas" gives "ui/".
    std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), dir, file);
}

std::shared_ptr<const Atlas> Atlas::parse(std::string_view text, const std::string& dir,
                                          const std::string& nameForLog) {
    auto atlas = std::make_shared<Atlas>();
    bool pageNext = true;  // the first name after a blank line starts a page
    // Points into regions_, whose elements may move as it grows, so it is set again right after
    // each push_back.
    AtlasRegion* region = nullptr;
    int unreadable = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty()) {
            pageNext = true;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (pageNext) {
                AtlasPage page;
                page.file = std::string(line);
                // A page whose picture is missing is still added, so the page numbers of later
                // regions stay right.
                page.texture = TextureCache::shared().get(dir + page.file);
                atlas->pages_.push_back(std::move(page));
                pageNext = false;
            } else if (atlas->pages_.empty()) {
                ++unreadable;
            } else {
                atlas->regions_.push_back({});
                region = &atlas->regions_.back();
                region->name = std::string(line);
                region->page = int(atlas->pages_.size()) - 1;
            }
            continue;
        }
        std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        float v[4] = {0, 0, 0, 0};
        int n = numbers(value, v);
        if (!region) {
            if (atlas->pages_.empty()) {
                ++unreadable;
            } else if (key == "size" && n == 2) {
                atlas->pages_.back().width = v[0];
                atlas->pages_.back().height = v[1];
            }
            // A property line ends the wait for a page name, so the next plain name is taken as a
            // region.
            pageNext = false;
            continue;
        }
        AtlasRegion& r = *region;
        if (key == "rotate") {
            // Older files say true/false, newer ones give the turn in degrees.
            int deg = n == 1 ? int(v[0]) % 360 : -1;
            // The words are tested first because they hold no number and leave deg at -1. A turn
            // of 450 wraps to 90; one of 270 is counted as unreadable and leaves the flag alone.
            if (value == "true" || value == "false")
                r.rotated = value == "true";
            else if (deg == 0 || deg == 90)
                r.rotated = deg == 90;
            else
                ++unreadable;
        } else if (key == "xy" && n == 2) {
            r.x = v[0], r.y = v[1];
        } else if (key == "size" && n == 2) {
            r.width = v[0], r.height = v[1];
        } else if (key == "orig" && n == 2) {
            r.origWidth = v[0], r.origHeight = v[1];
        } else if (key == "offset" && n == 2) {
            r.offsetX = v[0], r.offsetY = v[1];
        } else if (key == "bounds" && n == 4) {
            r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
        } else if (key == "offsets" && n == 4) {
            r.offsetX = v[0], r.offsetY = v[1], r.origWidth = v[2], r.origHeight = v[3];
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset" || key == "bounds" ||
                   key == "offsets") {
            // A known key with the wrong count of numbers leaves the region's values as they were.
            // Unknown keys are passed over without being counted.
            ++unreadable;
        }
    }
    if (atlas->pages_.empty()) {
        logOnce("Atlas: %s has no page", nameForLog.c_str());
        return nullptr;
    }
    for (AtlasRegion& r : atlas->regions_) {
        // Untrimmed regions may leave out orig and offset.
        if (r.origWidth <= 0 || r.origHeight <= 0) {
            // This waits until all lines are read, since orig may stand before or after size. A 30
            // x 40 region without orig gets an original size of 30 x 40.
            r.origWidth = r.width;
            r.origHeight = r.height;
        }
    }
    if (unreadable)
        logOnce("Atlas: %s has %d unreadable line(s)", nameForLog.c_str(), unreadable);
    return atlas;
}

const AtlasRegion* Atlas::find(const std::string& name) const {
    // The first of several regions with the same name wins. The result points into the atlas, so
    // it is valid only while the atlas is held.
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace eng
