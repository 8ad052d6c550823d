/*
 * Pages each category's ten thumbnails and finds the one under a point. open puts a shelf on page
 * 0; turn asks canTurn, changes the page and then, like open, has place arrange the thumbnails and
 * light set the arrows. The arrows' opacity is the very state canTurn reads back, so a shelf has
 * to be opened before it is turned, above all where several shelves share one pair of arrows.
 */
#include "phases/common/look_catalogue.h"

#include "engine/actions/actions.h"

using namespace eng;

int LookCatalogue::add(const ThumbShelf& shelf) {
    shelves_.push_back(shelf);
    return int(shelves_.size()) - 1;
}

bool LookCatalogue::shown(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

bool LookCatalogue::lit(const Node* arrow) { return arrow && arrow->opacity() == kLit; }

void LookCatalogue::light(Node* arrow, bool on, uint8_t dimmed) {
    if (arrow) arrow->setOpacity(on ? kLit : dimmed);
}

// Turning down from items 5-8 to the last page puts items 9 and 10 in slots 0 and 1; slots 2 and 3
// stay empty because items 7 and 8 have gone above.
void LookCatalogue::place(ThumbShelf& s, int page, int leaving, int delta) {
    if (!hasPlaces_) {
        for (int k = 1; k <= kItems; ++k)
            if (Sprite* t = s.thumbs[k - 1]) t->setVisible(k >= firstOn(page) && k <= lastOn(page));
        return;
    }
    if (leaving >= 0)
        for (int k = firstOn(leaving); k <= lastOn(leaving); ++k)
            if (Sprite* t = s.thumbs[k - 1]) t->setPosition(delta > 0 ? places_.above : places_.below);
    for (int k = firstOn(page), slot = 0; k <= lastOn(page); ++k, ++slot)
        if (Sprite* t = s.thumbs[k - 1]; t && slot < int(places_.visible.size())) t->setPosition(places_.visible[slot]);
}

void LookCatalogue::open(int i) {
    ThumbShelf& s = shelf(i);
    // All ten go below first, since an earlier visit may have left another page in the visible
    // places.
    if (hasPlaces_)
        for (Sprite* t : s.thumbs)
            if (t) t->setPosition(places_.below);
    s.page = 0;
    place(s, 0, -1, 0);
    light(s.up, false, dimmed_);
    light(s.down, true, dimmed_);
}

bool LookCatalogue::canTurn(int i, int delta) const {
    const ThumbShelf& s = shelf(i);
    int to = s.page + delta;
    if (delta == 0 || to < 0 || to >= kPages) return false;
    const Node* arrow = delta > 0 ? s.down : s.up;
    return lit(arrow) && arrow->numberOfRunningActions() == 0;
}

bool LookCatalogue::turn(int i, int delta, float arrowScale) {
    if (!canTurn(i, delta)) return false;
    ThumbShelf& s = shelf(i);
    Node* pressed = delta > 0 ? s.down : s.up;
    pressed->runAction(seq(ScaleTo::create(0.1f, 0.8f * arrowScale), ScaleTo::create(0.1f, arrowScale)));
    int from = s.page;
    s.page = from + delta;
    place(s, s.page, from, delta);
    light(s.up, s.page > 0, dimmed_);
    light(s.down, s.page < kPages - 1, dimmed_);
    return true;
}

int LookCatalogue::itemAt(int i, Vec2 p) const {
    const ThumbShelf& s = shelf(i);
    // Where thumbnails overlap, the lowest number wins.
    for (int k = 1; k <= kItems; ++k) {
        const Sprite* t = s.thumbs[k - 1];
        if (t && shown(t) && t->numberOfRunningActions() == 0 && t->boundingBox().contains(p)) return k;
    }
    return 0;
}
