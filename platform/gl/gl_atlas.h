// The GL renderer's atlas pages, shared by its two halves (drawing in
// gl_renderer.cpp, packing in gl_atlas.cpp).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "platform/gl/gl_renderer.h"

namespace plat {

inline constexpr uint32_t kOnAtlas = 0xFFFFFFFFu;  // Texture::handle of a picture living on a page
inline constexpr int kAtlasPad = 2;  // edge-extended border around each atlas picture

// An atlas page: a big texture with a shelf packer, and the pictures placed on it.
struct GlRenderer::Page {
    eng::Ptr<eng::Texture> tex;
    struct Shelf {
        int y, h, x;
        int live = 0;  // pictures on the shelf; at none its whole row is free again
    };
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::vector<eng::Texture*> members;
    uint64_t checkedFrame = ~0ull;
    uint64_t drawnFrame = ~0ull;  // the last frame that drew from the page

    bool fit(int w, int h, int side, int& ox, int& oy) {
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (s.h >= h && s.x + w <= side && s.h <= h + h / 2 + 4 && (!best || s.h < best->h)) best = &s;
        // Rows a gone scene left empty come before rows never written: the driver's
        // store of those is not in memory yet, and stays out while nothing needs it.
        if (!best) best = reclaim(h);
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
        ++best->live;
        return true;
    }
    // Neighbouring empty shelves together at least h high, cut again: one shelf of
    // height h, and what is left of them as an empty shelf above it.
    Shelf* reclaim(int h) {
        for (size_t i = 0; i < shelves.size(); ++i) {
            if (shelves[i].live) continue;
            size_t j = i;
            int total = 0;
            while (j < shelves.size() && !shelves[j].live && total < h) total += shelves[j++].h;
            if (total < h) {
                i = j;
                continue;
            }
            const int y = shelves[i].y;
            shelves.erase(shelves.begin() + long(i) + 1, shelves.begin() + long(j));
            shelves[i] = {y, h, 0};
            if (total > h) shelves.insert(shelves.begin() + long(i) + 1, Shelf{y + h, total - h, 0});
            return &shelves[i];
        }
        return nullptr;
    }
    // A picture placed at row y has gone. Scenes come and go with their pictures, so
    // rows empty together and take the next scene's pictures. Empty rows at the top
    // of the page go back to it whole, for shelves of any height.
    void release(int y) {
        for (auto& s : shelves)
            if (s.y == y && s.live > 0 && --s.live == 0) s.x = 0;
        while (!shelves.empty() && !shelves.back().live) {
            nextY = shelves.back().y;
            shelves.pop_back();
        }
    }
    void reset() {
        shelves.clear();
        nextY = 0;
    }
};

}  // namespace plat
