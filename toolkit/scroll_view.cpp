/*
 * A clipped list of cells that scrolls along one axis by moving a single container node. reArrange
 * lays the cells out and measures content_, from which the scroll limits and the bar are worked
 * out. A drag moves the container directly and records the last step as speed; after the lift,
 * update uses that speed to glide, or eases the container back inside its limits. The view is
 * centred on its own origin. Offset 0 shows the start; a horizontal list scrolls towards negative
 * x, a vertical one towards positive y.
 */
#include "toolkit/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"

using namespace eng;

bool VEScrollView::barAnchoredAtStart = true;

Ptr<VEScrollView> VEScrollView::create() { return make<VEScrollView>(); }

VEScrollView::VEScrollView() {
    container_ = Node::create();
    addChild(container_.get());
    scheduleUpdate();
    Layer::setTouchEnabled(true);
}

void VEScrollView::setViewSize(Size s) {
    view_ = s;
    Layer::setContentSize(s);
    // A new size sends a vertical list back to its start but keeps the horizontal offset.
    container_->setPosition(container_->x(), 0);
}

void VEScrollView::addCell(Node* cell) {
    container_->addChild(cell);
    reArrange();
}

void VEScrollView::removeAllCells() { container_->removeAllChildren(true); }

std::vector<Node*> VEScrollView::getAllCells() const {
    std::vector<Node*> out;
    for (auto& c : container_->children()) out.push_back(c.get());
    return out;
}

Vec2 VEScrollView::getContentOffset() const { return container_->position(); }

void VEScrollView::setContentOffset(Vec2 p) {
    container_->setPosition(p);
    reArrange();
}

void VEScrollView::setTouchEnabled(bool on) {
    // With this off, update returns early, so a glide freezes where it is and goes on with its old
    // speed once touch is back.
    updateEnabled_ = on;
    Layer::setTouchEnabled(on);
    reArrange();
}

// Places the cells end to end from the left or top edge of the view, in child order, leaving their
// other coordinate alone. In a view 400 wide, two cells of 100 at window scale 1 get centres -150
// and -50, and the content length is 200. Positions are relative to the container, so a new layout
// does not change the scroll offset.
void VEScrollView::reArrange() {
    Size win = Director::get().winSize();
    bool portrait = win.width <= win.height;
    // Cell sizes are in design units: in a 1536 x 2048 window a cell 100 wide takes up 200.
    float kx = win.width / (portrait ? 768.0f : 1024.0f), ky = win.height / (portrait ? 1024.0f : 768.0f);
    float w = view_.width, h = view_.height;
    float x = -w / 2, y = h / 2;
    for (auto& cell : container_->children()) {
        Size cs = cell->Node::contentSize();
        float cw = cs.width * kx, ch = cs.height * ky;
        cell->setAnchor({0.5f, 0.5f});
        if (horizontal()) {
            cell->setPosition(x + cw / 2, cell->y());
            x += cw;
        } else if (vertical()) {
            cell->setPosition(cell->x(), y - ch / 2);
            y -= ch;
        }
    }
    // The content length is the summed cell length rounded towards zero.
    if (horizontal()) content_ = Size(std::fabs(std::trunc(x + w / 2)), h);
    else if (vertical()) content_ = Size(w, std::fabs(std::trunc(y - h / 2)));
}

Rect VEScrollView::boundingBox() const {
    // A 400 x 600 view spans -200..200 by -300..300 around the origin, then is carried into the
    // parent's space. Callers must therefore test points in that space, as touchBegan does.
    return nodeToParent().applyRect(Rect(-view_.width / 2, -view_.height / 2, view_.width, view_.height));
}

void VEScrollView::touchBegan(const Touch& t) {
    Vec2 p = parent() ? parent()->convertToNodeSpace(t.location) : t.location;
    if (!boundingBox().contains(p)) return;
    // A new touch halts a glide at once.
    speed_ = 0;
    overshoot_ = 0;
    dragging_ = true;
    start_ = t.location;
    makeScrollBar();
}

void VEScrollView::touchMoved(const Touch& t) {
    if (!dragging_) return;
    Vec2 delta = t.location - t.previous;
    float factor = 1;
    if (horizontal()) {
        float ox = container_->x(), lo = -(content_.width - view_.width);
        if (ox > 0) overshoot_ = ox;
        else if (ox < lo) overshoot_ = std::fabs(std::trunc(ox + content_.width - view_.width));
        // The further past the edge, the weaker the pull: in a view 400 wide, an overshoot of 100
        // gives a factor of 0.5, and 200 gives 0.
        if (overshoot_ > 0) factor = 1 - 2 * overshoot_ / view_.width;
        speed_ = delta.x;
        container_->setPosition(ox + std::max(0.0f, factor) * delta.x, container_->y());
    } else if (vertical()) {
        float oy = container_->y(), hi = content_.height - view_.height;
        if (oy < 0) overshoot_ = std::fabs(std::trunc(oy));
        else if (oy > hi) overshoot_ = oy - content_.height + view_.height;
        if (overshoot_ > 0) factor = 1 - 2 * overshoot_ / view_.height;
        speed_ = delta.y;
        // Past half a view the pull stops rather than turning round.
        container_->setPosition(container_->x(), oy + std::max(0.0f, factor) * delta.y);
    }
}

void VEScrollView::touchEnded(const Touch& t) {
    if (!dragging_) return;
    fadeScrollBar();
    if (speed_ != 0) {
        // During the drag speed_ carries a sign; update needs a direction and a positive size,
        // since it counts the size down to zero.
        direction_ = speed_ > 0 ? 1 : -1;
        speed_ = std::fabs(speed_);
    }
    dragging_ = false;
    // The drag state is settled before this call, because a tap can run the caller's callback.
    if (t.location.distance(start_) < 10) touchCheck(t.location);
}

Node* VEScrollView::touchCheck(Vec2 world) {
    Vec2 p = container_->convertToNodeSpace(world);
    for (auto& cell : container_->children()) {
        if (cell->boundingBox().contains(p)) {
            if (tapTarget && tapCallback) {
                // The extra reference keeps the cell alive while the callback runs, even if that
                // removes it from the list.
                Ptr<Node> keep(cell.get());
                tapCallback(cell.get());
            }
            return cell.get();
        }
    }
    return nullptr;
}

// Covers a fifth of the remaining distance per call, so 100 away becomes 80, then 64. The snap
// within 0.1 ends what would otherwise be an ever smaller approach.
bool VEScrollView::easing(float target) {
    bool vert = vertical();
    float cur = vert ? container_->y() : container_->x();
    float dist = target - cur;
    bool arrived = std::fabs(dist) < 0.1f;
    float next = arrived ? target : cur + dist * 0.2f;
    if (vert) container_->setPosition(container_->x(), next);
    else container_->setPosition(next, container_->y());
    return arrived;
}

void VEScrollView::update(float) {
    if (!updateEnabled_) return;
    if (!dragging_) {
        if (horizontal()) {
            // Content shorter than the view gives a limit of 0, so the list rests at its start.
            float lo = -std::max(0.0f, content_.width - view_.width);
            if (container_->x() > 0) {
                easing(0);
                // Clearing the speed keeps the glide from working against the way back.
                speed_ = 0;
            }
            if (container_->x() < lo) {
                easing(lo);
                speed_ = 0;
            }
            if (speed_ != 0) {
                // The speed drops by 1 per frame before it is applied: a release at 10 glides 9 +
                // 8 + ... + 1 = 45 units unless an edge stops it.
                speed_ = std::max(0.0f, speed_ - 1);
                container_->setPosition(container_->x() + float(direction_) * speed_, container_->y());
            }
        } else if (vertical()) {
            float hi = std::max(0.0f, content_.height - view_.height);
            if (container_->y() < 0) {
                easing(0);
                speed_ = 0;
            }
            if (container_->y() > hi) {
                easing(hi);
                speed_ = 0;
            }
            if (speed_ != 0) {
                speed_ = std::max(0.0f, speed_ - 1);
                container_->setPosition(container_->x(), container_->y() + float(direction_) * speed_);
            }
        } else {
            logLine("wrong scroll type");
            // Without this the message would be logged every frame.
            unscheduleUpdate();
            return;
        }
    }
    if (bar_ && bar_->opacity() != 0) placeBar();
}

void VEScrollView::placeBar() {
    float w = view_.width, h = view_.height;
    if (horizontal()) {
        float lo = -(content_.width - w);
        float ox = container_->x();
        // For short content lo is positive; the min keeps the clamp's lower bound from rising
        // above its upper one, which std::clamp does not allow.
        float clamped = std::clamp(ox, std::min(lo, 0.0f), 0.0f);
        if (clamped < lo / 2 && barAnchoredAtStart) {
            barAnchoredAtStart = false;
            bar_->setAnchor({1, 0.5f});
        } else if (clamped > lo / 2 && !barAnchoredAtStart) {
            barAnchoredAtStart = true;
            bar_->setAnchor({0, 0.5f});
        }
        // An end-anchored bar is placed by its right edge, hence the added length. With a view of
        // 400, a bar of 100 and a ratio of 0.25, offset -1200 gives -200 + 300 + 100 = 200, the
        // view's right edge.
        float bx = -w / 2 - clamped * barRatio_ + (barAnchoredAtStart ? 0 : barSize_.width);
        bar_->setPosition(bx, bar_->y());
        float past = ox > 0 ? ox : (ox < lo ? lo - ox : 0);
        // Pulling past an edge squeezes the bar: 100 past in a view 400 wide scales it to 0.75.
        bar_->setScaleX(1 - past / w);
    } else if (vertical()) {
        float hi = content_.height - h;
        float oy = container_->y();
        float clamped = std::clamp(oy, 0.0f, std::max(hi, 0.0f));
        if (clamped > hi / 2 && barAnchoredAtStart) {
            barAnchoredAtStart = false;
            bar_->setAnchor({0.5f, 0});
        } else if (clamped < hi / 2 && !barAnchoredAtStart) {
            barAnchoredAtStart = true;
            bar_->setAnchor({0.5f, 1});
        }
        float by = h / 2 - clamped * barRatio_ - (barAnchoredAtStart ? 0 : barSize_.height);
        bar_->setPosition(bar_->x(), by);
        float past = oy < 0 ? -oy : (oy > hi ? oy - hi : 0);
        bar_->setScaleY(1 - past / h);
    }
}

void VEScrollView::makeScrollBar() {
    if (!horizontal() && !vertical()) return;
    float viewLen = vertical() ? view_.height : view_.width;
    float contentLen = vertical() ? content_.height : content_.width;
    float r = contentLen > 0 ? viewLen / contentLen : 1.0f;
    float natural = std::trunc(viewLen * r);
    float barLen = std::max(30.0f, natural);
    // Everything fits, so there is nothing to scroll. Empty content also ends here, before the
    // division by contentLen.
    if (r >= 1) {
        if (bar_) bar_->setVisible(false);
        return;
    }
    // The ratio turns scroll distance into bar travel, reduced when the bar is held at its minimum
    // of 30. A view of 400 over content of 8000 has a natural bar of 20, so the ratio falls from
    // 0.05 to 0.04875 and the longer bar stays within about a pixel of the view's end.
    barRatio_ = r - (barLen - natural) / contentLen;
    if (!bar_) {
        bar_ = NineSlice::create(vertical() ? "scrollbar_vertical.png" : "scrollbar_horizontal.png",
                                 Rect(5, 5, 1, 1));
        if (!bar_) return;
        addChild(bar_.get(), 2);
        if (horizontal()) {
            bar_->setAnchor({0, 0.5f});
            bar_->setPosition(-view_.width / 2, -view_.height / 2 + 6);
        } else {
            bar_->setAnchor({0.5f, 1});
            bar_->setPosition(view_.width / 2 - 6, view_.height / 2);
        }
    }
    Size s = bar_->Node::contentSize();
    if (vertical()) s.height = barLen;
    else s.width = barLen;
    // The length is set on each touch, so the bar follows cells added since the last one.
    bar_->setContentSize(s);
    barSize_ = s;
    bar_->setVisible(true);
    if (bar_->isRunning()) {
        // A fade from the previous lift may still be running and would dim the bar during this
        // drag.
        bar_->stopAllActions();
        bar_->setOpacity(255);
    }
}

void VEScrollView::fadeScrollBar() {
    if (bar_) bar_->runAction(FadeOut::create(1.0f).get());
}

void VEScrollView::beforeChildren(Renderer& r, const Affine&) {
    // The clip follows the view through its parents, so it is right at any window size.
    Affine toWorld = parent() ? parent()->nodeToWorld() : Affine::identity();
    Vec2 p = position();
    r.pushScissor(toWorld.applyRect(Rect(p.x - view_.width / 2, p.y - view_.height / 2, view_.width, view_.height)));
    clipping_ = true;
}

void VEScrollView::afterChildren(Renderer& r) {
    // Each pushed scissor must be popped, or it would go on clipping nodes drawn later.
    if (clipping_) r.popScissor();
    clipping_ = false;
}
