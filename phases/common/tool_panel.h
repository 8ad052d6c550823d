// The paged tool panel every phase puts along the bottom edge: its items (a
// tool, an optional second part, a shadow, a resting place and a page), the
// page on show, the two arrows that turn the pages, the shadows of idle items
// and the wobble of the selected one.
#pragma once
#include <vector>

#include "engine/actions/action.h"
#include "engine/scene/sprite.h"

struct PanelItem {
    eng::Sprite* tool = nullptr;    // the picture tapped and used
    eng::Sprite* top = nullptr;     // a second part drawn over it (a bottle's cap), or none
    eng::Sprite* shadow = nullptr;  // or none
    eng::Vec2 rest;
    int page = 0;
};

class ToolPanel {
public:
    // An arrow that leads nowhere is hidden (Hide), or dimmed to 150 and usable
    // again at 255 (Dim).
    enum class Arrows { Hide, Dim };
    static constexpr uint8_t kDimmed = 150, kLit = 255;

    // Arrows may be sprites the phase tests itself or image buttons.
    void setArrows(eng::Node* previous, eng::Node* next, Arrows style);
    void setPageCount(int n) { pageCount_ = n; }
    void add(PanelItem* item) { items_.push_back(item); }

    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    const std::vector<PanelItem*>& items() const { return items_; }
    eng::Node* previousArrow() const { return previous_; }
    eng::Node* nextArrow() const { return next_; }

    // +1 for the next arrow, -1 for the previous one, 0 when P is on neither.
    // Where the item in hand (if any) reaches under an arrow, the arrow keeps
    // only its middle half and the rim goes to the item, so a tap on a tool's
    // head that peeks out under an arrow does not turn the page away from it.
    int arrowAt(eng::Vec2 p, const eng::Node* inHand = nullptr) const;
    // The arrow is lit (shown, or not dimmed), not still bouncing from a press,
    // and there is a page that way.
    bool canTurn(int delta) const;
    // Turns to `page` (kept within 1..pageCount) and lights or puts out the
    // arrows: none leads past the first or the last page.
    void setPage(int page);

    // Shows or hides the items of one page (panels that page by visibility).
    void showPage(int page, bool show);
    // Each shadow shows exactly when its item is shown and idle, so the
    // selected item, which wobbles, casts none.
    void checkShadows();

    // The wobble of the selected item: to -10 degrees and back to 10, a second each, for ever.
    static eng::Ptr<eng::Action> selectionWobble();
    // Stops whatever a page layer was doing (still rising or sliding) before
    // it moves, so two pages never end up on show together.
    static void slidePage(eng::Node* page, eng::Vec2 by, float duration);
    static void slidePageTo(eng::Node* page, eng::Vec2 to, float duration);

private:
    bool lit(eng::Node* arrow) const;
    void light(eng::Node* arrow, bool on);

    std::vector<PanelItem*> items_;
    eng::Node* previous_ = nullptr;
    eng::Node* next_ = nullptr;
    Arrows style_ = Arrows::Hide;
    int page_ = 1;
    int pageCount_ = 1;
};
