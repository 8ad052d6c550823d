// The GL renderer's atlas pages, shared by its two halves (drawing in
// gl_renderer.cpp, packing in gl_atlas.cpp).
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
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
        // Spans below x that pictures gone from the middle of the shelf left free
        // (x, width), in order and apart: a picture of the shelf's height fits there
        // again, so one long-lived picture does not hold the rest of its row empty.
        std::vector<std::pair<int, int>> gaps;
    };
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::vector<eng::Texture*> members;
    uint64_t checkedFrame = ~0ull;
    uint64_t drawnFrame = ~0ull;  // the last frame that drew from the page

    static bool suits(const Shelf& s, int h) { return s.h >= h && s.h <= h + h / 2 + 4; }
    bool fit(int w, int h, int side, int& ox, int& oy) {
        // A gap in a row already in use comes first: its store is in memory already.
        Shelf* gapShelf = nullptr;
        size_t gapAt = 0;
        for (auto& s : shelves) {
            if (!suits(s, h) || (gapShelf && s.h > gapShelf->h)) continue;
            for (size_t g = 0; g < s.gaps.size(); ++g)
                if (s.gaps[g].second >= w &&
                    (!gapShelf || s.h < gapShelf->h || s.gaps[g].second < gapShelf->gaps[gapAt].second)) {
                    gapShelf = &s;
                    gapAt = g;
                }
        }
        if (gapShelf) {
            auto& gap = gapShelf->gaps[gapAt];
            ox = gap.first;
            oy = gapShelf->y;
            gap.first += w;
            gap.second -= w;
            if (gap.second == 0) gapShelf->gaps.erase(gapShelf->gaps.begin() + long(gapAt));
            ++gapShelf->live;
            return true;
        }
        Shelf* best = nullptr;
        for (auto& s : shelves)
            if (suits(s, h) && s.x + w <= side && (!best || s.h < best->h)) best = &s;
        // Rows a gone scene left empty come before rows never written: the driver's
        // store of those is not in memory yet, and stays out while nothing needs it.
        if (!best) best = reclaim(h);
        if (!best && nextY + h <= side) {
            shelves.push_back({nextY, h, 0, 0, {}});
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
            shelves[i] = {y, h, 0, 0, {}};
            if (total > h) shelves.insert(shelves.begin() + long(i) + 1, Shelf{y + h, total - h, 0, 0, {}});
            return &shelves[i];
        }
        return nullptr;
    }
    // A picture placed at (x, y), w wide with its border, has gone. Scenes come and
    // go with their pictures, so rows empty together and take the next scene's
    // pictures; a span freed beside pictures that stay is kept as a gap. Empty rows
    // at the top of the page go back to it whole, for shelves of any height.
    void release(int x, int y, int w) {
        for (auto& s : shelves) {
            if (s.y != y || s.live <= 0) continue;
            if (--s.live == 0) {
                s.x = 0;
                s.gaps.clear();
                break;
            }
            freeSpan(s, x, w);
            break;
        }
        while (!shelves.empty() && !shelves.back().live) {
            nextY = shelves.back().y;
            shelves.pop_back();
        }
    }
    static void freeSpan(Shelf& s, int x, int w) {
        auto& g = s.gaps;
        auto at = std::lower_bound(g.begin(), g.end(), std::make_pair(x, 0));
        at = g.insert(at, {x, w});
        // Joined with the gaps it touches.
        if (at + 1 != g.end() && at->first + at->second == (at + 1)->first) {
            at->second += (at + 1)->second;
            g.erase(at + 1);
        }
        if (at != g.begin() && (at - 1)->first + (at - 1)->second == at->first) {
            (at - 1)->second += at->second;
            at = g.erase(at) - 1;
        }
        // A gap that reaches the shelf's end gives the end back.
        if (at->first + at->second == s.x) {
            s.x = at->first;
            g.erase(at);
        }
    }
    void reset() {
        shelves.clear();
        nextY = 0;
    }
};

}  // namespace plat
