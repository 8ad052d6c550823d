// The GL renderer's atlas pages, shared by its two halves (drawing in
// gl_renderer.cpp, packing in gl_atlas.cpp).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "platform/gl/gl_renderer.h"

namespace plat {

inline constexpr uint32_t kOnAtlas = 0xFFFFFFFFu;  // Texture::handle of a picture living on a page

// An atlas page: a big texture with a shelf packer, and the pictures placed on it.
struct GlRenderer::Page {
    eng::Ptr<eng::Texture> tex;
    struct Shelf { int y, h, x; };
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::vector<eng::Texture*> members;
    uint64_t checkedFrame = ~0ull;
    uint64_t drawnFrame = ~0ull;  // the last frame that drew from the page

    bool fit(int w, int h, int side, int& ox, int& oy) {
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (s.h >= h && s.x + w <= side && s.h <= h + h / 2 + 4 && (!best || s.h < best->h)) best = &s;
        if (!best && nextY + h <= side) {
            shelves.push_back({nextY, h, 0});
            nextY += h;
            best = &shelves.back();
        }
        if (!best)  // page nearly full: accept a taller shelf after all
            for (auto& s : shelves)
                if (s.h >= h && s.x + w <= side && (!best || s.h < best->h)) best = &s;
        if (!best) return false;
        ox = best->x;
        oy = best->y;
        best->x += w;
        return true;
    }
    void reset() {
        shelves.clear();
        nextY = 0;
    }
};

}  // namespace plat
