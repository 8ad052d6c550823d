// A one-axis scrolling list: cells stacked along the axis inside a clipped view
// rectangle centred on the view's position. It glides after a drag, springs back
// when pulled past an end, shows a scroll bar that shrinks when over-pulled and
// fades after a drag, and reports a tap on a cell to its owner.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class VEScrollView : public eng::Layer {
public:
    static eng::Ptr<VEScrollView> create();
    VEScrollView();
    const char* className() const override { return "VEScrollView"; }

    int scrollType = 0;  // 1 horizontal, 2 vertical; set by the owner right after creation

    void setViewSize(eng::Size s);
    eng::Size viewSize() const { return view_; }
    void addCell(eng::Node* cell);
    // The content length stays until the next addCell or reArrange.
    void removeAllCells();
    std::vector<eng::Node*> getAllCells() const;
    eng::Vec2 getContentOffset() const;
    void setContentOffset(eng::Vec2 p);
    // Length of the cells along the axis (the other side is the view's).
    eng::Size scrollContentSize() const { return content_; }
    eng::Node* container() const { return container_.get(); }

    // Switching touch also switches the per-frame work.
    void setTouchEnabled(bool on) override;

    void reArrange();
    void makeScrollBar();
    void fadeScrollBar();
    // One step of the spring-back towards the target; true once it arrived.
    bool easing(float target);
    // The cell under a point (world design units), told to the tap target.
    eng::Node* touchCheck(eng::Vec2 worldPoint);

    eng::Rect boundingBox() const override;

    void touchBegan(const eng::Touch& t) override;
    void touchMoved(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;
    void update(float dt) override;
    void beforeChildren(eng::Renderer& r, const eng::Affine& world) override;
    void afterChildren(eng::Renderer& r) override;

    // Tap reporting: called with the tapped cell when both are set.
    eng::Ref* tapTarget = nullptr;
    std::function<void(eng::Node*)> tapCallback;

    // For tests and the owner: the glide state and the bar.
    float speed() const { return speed_; }
    bool isDragging() const { return dragging_; }
    float overshoot() const { return overshoot_; }
    eng::NineSlice* scrollBar() const { return bar_.get(); }
    float barRatio() const { return barRatio_; }
    eng::Size barSize() const { return barSize_; }
    static bool barAnchoredAtStart;  // shared by all scroll views

private:
    bool vertical() const { return scrollType == 2; }
    bool horizontal() const { return scrollType == 1; }
    void placeBar();

    eng::Ptr<eng::Node> container_;
    eng::Size view_, content_;
    bool dragging_ = false, updateEnabled_ = true, clipping_ = false;
    float speed_ = 0, overshoot_ = 0;
    int direction_ = 1;
    eng::Vec2 start_;
    eng::Ptr<eng::NineSlice> bar_;
    float barRatio_ = 0;
    eng::Size barSize_;
};
