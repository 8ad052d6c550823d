// The thumbnail catalogue of the look phases (make-up table, wardrobe): for
// each category ten numbered thumbnails shown on three pages (items 1-4, 5-8,
// 9-10), the up and down arrows that turn the pages, and the test that finds
// the tapped item among the thumbnails a child can see.
#pragma once
#include <vector>

#include "engine/scene/sprite.h"

// One category's thumbnails and arrows. Item k (1..10) is thumbs[k - 1].
struct ThumbShelf {
    eng::Sprite* thumbs[10] = {};
    eng::Node* up = nullptr;    // an arrow: lit at 255, dimmed below
    eng::Node* down = nullptr;
    int page = 0;               // 0..2
};

class LookCatalogue {
public:
    static constexpr int kItems = 10, kPages = 3, kPerPage = 4;
    static constexpr uint8_t kLit = 255;

    // First and last item (1-based) on a page.
    static int firstOn(int page) { return page * kPerPage + 1; }
    static int lastOn(int page) { return page == kPages - 1 ? kItems : firstOn(page) + kPerPage - 1; }

    // Where a page goes on show. With places, the page's thumbnails move into
    // the visible places (in order) and the page turned away leaves for the
    // hidden place it scrolls towards (above when turning down, below when
    // turning up). Without places, the thumbnails stay where they are and a
    // page is shown by making it visible and every other thumbnail hidden.
    struct Places {
        std::vector<eng::Vec2> visible;
        eng::Vec2 above, below;
    };
    void setPlaces(Places p) { places_ = std::move(p); hasPlaces_ = true; }
    // The opacity of a dimmed arrow.
    void setDimmed(uint8_t o) { dimmed_ = o; }
    uint8_t dimmed() const { return dimmed_; }

    // Adds a category's shelf; returns its index.
    int add(const ThumbShelf& shelf);
    ThumbShelf& shelf(int i) { return shelves_.at(size_t(i)); }
    const ThumbShelf& shelf(int i) const { return shelves_.at(size_t(i)); }
    int size() const { return int(shelves_.size()); }

    // Page 0 on show (every other thumbnail sent below or hidden), up arrow
    // dimmed, down arrow lit.
    void open(int i);
    // The arrow that way is lit and idle (not still bumping from a press), and
    // there is a page that way.
    bool canTurn(int i, int delta) const;
    // Turns one page up (-1) or down (+1) and lights or dims the arrows; the
    // pressed arrow bumps to 0.8 times `arrowScale` and back. False when it cannot.
    bool turn(int i, int delta, float arrowScale);

    // The item (1..10) of shelf i whose thumbnail contains P (in the
    // thumbnails' parent's space), is shown with every parent and idle; 0 for none.
    int itemAt(int i, eng::Vec2 p) const;

    // Node and every parent visible.
    static bool shown(const eng::Node* n);

private:
    void place(ThumbShelf& s, int page, int leaving, int delta);
    static void light(eng::Node* arrow, bool on, uint8_t dimmed);
    static bool lit(const eng::Node* arrow);

    std::vector<ThumbShelf> shelves_;
    Places places_;
    bool hasPlaces_ = false;
    uint8_t dimmed_ = 150;
};
