// The text texture atlas that goes with a skeleton: its pages (pictures) and the
// named regions cut from them, in both the long and the compact property forms.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

struct AtlasPage {
    std::string file;
    Ptr<Texture> texture;     // empty when the picture is missing (drawn as nothing)
    float width = 0, height = 0;  // as the atlas states; 0 when it does not
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Top-left corner on the page in pixels (y down) and the packed size before
    // any turn: a rotated region covers height x width pixels of the page.
    float x = 0, y = 0, width = 0, height = 0;
    // Stored turned 90 degrees counter-clockwise on the page.
    bool rotated = false;
    // Whitespace stripped when packing: where the packed pixels sit inside the
    // original picture (from its bottom-left corner) and the original's size.
    float offsetX = 0, offsetY = 0, origWidth = 0, origHeight = 0;
};

class Atlas {
public:
    // Empty, with one log line, when the file is missing or holds no page.
    static std::shared_ptr<const Atlas> load(const std::string& file);
    // Page pictures are looked up next to the atlas file (in folder `dir`, may be empty).
    static std::shared_ptr<const Atlas> parse(std::string_view text, const std::string& dir,
                                              const std::string& nameForLog);

    const AtlasRegion* find(const std::string& name) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace eng
