/*
 * Keeps the number of the page on show and sets the arrows to match. arrowAt gives the direction
 * that canTurn tests, and setPage stores the new page, counted from 1, but moves no item: that
 * takes showPage or one of the slide methods.
 */
#include "phases/common/tool_panel.h"

#include <algorithm>

#include "engine/actions/actions.h"

using namespace eng;

void ToolPanel::setArrows(Node* previous, Node* next, Arrows style) {
    previous_ = previous;
    next_ = next;
    style_ = style;
}

int ToolPanel::arrowAt(Vec2 p, const Node* inHand) const {
    bool underHand = inHand && inHand->isVisible() && inHand->boundingBox().contains(p);
    auto on = [&](const Node* arrow) {
        if (!arrow) return false;
        Rect r = arrow->boundingBox();
        if (!underHand) return r.contains(p);
        // An arrow spanning x from 100 to 180 then answers only from 120 to 160.
        Rect middle(r.minX() + r.size.width / 4, r.minY() + r.size.height / 4, r.size.width / 2, r.size.height / 2);
        return middle.contains(p);
    };
    // The next arrow is tested first, so it wins where the two overlap.
    if (on(next_)) return +1;
    if (on(previous_)) return -1;
    return 0;
}

bool ToolPanel::lit(Node* arrow) const {
    if (!arrow) return false;
    return style_ == Arrows::Hide ? arrow->isVisible() : arrow->opacity() > 200;
}

void ToolPanel::light(Node* arrow, bool on) {
    if (!arrow) return;
    if (style_ == Arrows::Hide) arrow->setVisible(on);
    else arrow->setOpacity(on ? kLit : kDimmed);
}

bool ToolPanel::canTurn(int delta) const {
    int to = page_ + delta;
    if (to < 1 || to > pageCount_) return false;
    Node* arrow = delta > 0 ? next_ : previous_;
    // An arrow still bouncing from its last press waits for it to end.
    return lit(arrow) && arrow->numberOfRunningActions() == 0;
}

void ToolPanel::setPage(int page) {
    // std::clamp needs its bounds in order, so the upper one is held at 1 even when the page count
    // is 0.
    page_ = std::clamp(page, 1, std::max(1, pageCount_));
    light(previous_, page_ > 1);
    light(next_, page_ < pageCount_);
}

void ToolPanel::showPage(int page, bool show) {
    for (PanelItem* it : items_)
        if (it->page == page) {
            it->tool->setVisible(show);
            if (it->top) it->top->setVisible(show);
        }
}

// Reads the items as they are at the moment of the call, so it has to run again after a page or
// the selection changes.
void ToolPanel::checkShadows() {
    for (PanelItem* it : items_)
        if (it->shadow) it->shadow->setVisible(it->tool->isVisible() && it->tool->numberOfRunningActions() == 0);
}

Ptr<Action> ToolPanel::selectionWobble() {
    return RepeatForever::create(seq(RotateTo::create(1.0f, -10), RotateTo::create(1.0f, 10)));
}

// The distance counts from wherever the stop left the page; slidePageTo ends at the same place
// even when it cuts another slide short.
void ToolPanel::slidePage(Node* page, Vec2 by, float duration) {
    if (!page) return;
    page->stopAllActions();
    page->runAction(MoveBy::create(duration, by));
}

void ToolPanel::slidePageTo(Node* page, Vec2 to, float duration) {
    if (!page) return;
    page->stopAllActions();
    page->runAction(MoveTo::create(duration, to));
}
