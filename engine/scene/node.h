// The scene-graph node: geometry, tint, draw order, children, and the hooks
// into the action manager and the scheduler. Every drawable derives from it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"

namespace eng {

class Action;
class Renderer;
struct Quad;
class Texture;
struct BlendFunc;

class Node : public Ref {
public:
    static Ptr<Node> create();
    Node();
    ~Node() override;

    // Engine kind of the node ("Node", "Sprite", ...) and, for the game's own
    // classes, the game class name; both appear in scene dumps and traces.
    virtual const char* typeName() const { return "Node"; }
    virtual const char* className() const { return nullptr; }
    // Named values of the game's own state that a scene dump shows beside the
    // node (a phase's step flags, say), so automation can read progress.
    using StateList = std::vector<std::pair<std::string, int>>;
    virtual StateList dumpState() const { return {}; }

    // --- geometry (parent space, design units) ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale reads as scaleX, as a sprite's single scale does.
    float scale() const { return scaleX_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    // Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float deg);
    // Layers and scenes keep their lower-left corner at the position and only
    // scale and rotate about the anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) {
        if (v != visible_) visible_ = v, changedShape();
    }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) {
        if (o != opacity_) opacity_ = o, changedLook();
    }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) {
        if (!(c == color_)) color_ = c, changedLook();
    }
    // When on, children multiply their opacity/colour with this node's.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on, changedLook(); }
    void setCascadeColor(bool on) { cascadeColor_ = on, changedLook(); }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    // Opacity and colour after cascading from the parents.
    uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int zOrder() const { return z_; }
    // Moves the node among its siblings (as reorderChild).
    void setZOrder(int z);

    // --- tree ---
    Node* parent() const { return parent_; }
    const std::vector<Ptr<Node>>& children();  // in draw order
    size_t childCount() const { return children_.size() - holes_; }
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    template <class T>
    void addChild(const Ptr<T>& child) { addChild(static_cast<Node*>(child.get())); }
    template <class T>
    void addChild(const Ptr<T>& child, int z) { addChild(static_cast<Node*>(child.get()), z); }
    template <class T>
    void addChild(const Ptr<T>& child, int z, int tag) { addChild(static_cast<Node*>(child.get()), z, tag); }
    // cleanup stops the child's actions and timers (and those of its subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    void reorderChild(Node* child, int z);

    // --- running in the scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    void cleanup();

    // --- transforms ---
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 anchorInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    virtual Rect boundingBox() const;

    // --- actions ---
    Action* runAction(Action* a);
    template <class T>
    Action* runAction(const Ptr<T>& a) { return runAction(static_cast<Action*>(a.get())); }
    void stopAllActions();
    void stopAction(Action* a);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- scheduling (callbacks run only while the node is running) ---
    using Callback = std::function<void(float)>;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Repeats every interval seconds (0: every frame) after an initial delay;
    // repeat = times after the first (-1: for ever). Scheduling a key again only
    // updates its interval.
    void schedule(const std::string& key, Callback fn, float interval = 0, int repeat = -1,
                  float delay = 0);
    void scheduleOnce(const std::string& key, Callback fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // --- drawing ---
    // Draws the subtree under parentWorld. World transforms are kept between
    // frames: a node computes its own again only when its geometry or the
    // transform above it changed.
    void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor);
    virtual void draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
        (void)r; (void)world; (void)opacity; (void)color;
    }
    // A leaf's one quad as it draws under `world`, with what it draws it with:
    // false when it draws anything else (nothing, several quads, its own way).
    // A parent of such leaves keeps their quads and hands them over in one go in
    // frames where none of them changed.
    struct LeafQuad {
        const Quad* quad;
        Texture* texture;
        BlendFunc* blend;
        float area;
    };
    virtual bool leafQuad(const Renderer& r, const Affine& world, float opacity, Color3B color, LeafQuad& out) {
        (void)r; (void)world; (void)opacity; (void)color; (void)out;
        return false;
    }
    // Hooks around drawing the children (scissor clipping, render passes).
    virtual void beforeChildren(Renderer& r, const Affine& world) { (void)r; (void)world; }
    virtual void afterChildren(Renderer& r) { (void)r; }
    // The world transform computed by the last visit.
    const Affine& lastWorld() const { return world_; }
    // Names the value of lastWorld(): it changes whenever the world transform is
    // computed again, so what a node draws from it can be kept until it does.
    uint64_t worldStamp() const { return stamp_; }

    // Anything that changes what a frame shows calls markChanged (every setter
    // here does); the director reads and clears it to skip frames that would
    // look exactly like the last one.
    static void markChanged() {
        checkGameThread("a node changed");
        changed_ = true;
    }
    static bool takeChanged() {
        bool c = changed_;
        changed_ = false;
        return c;
    }

    // Layers and menus (nodes that take touches) in the subtree, this node included.
    int touchReceivers() const { return receivers_; }
    // Changes whenever a subtree with layers or menus is added, removed, reordered,
    // entered or left, so the director can keep its list of them between touches.
    static uint64_t touchTreeVersion();

protected:
    // What a change of this node means for a parent that keeps its children's
    // quads: the node looks different (its quad is made again), or it may draw
    // differently altogether (the parent walks its children again).
    void changedLook() {
        markChanged();
        if (parent_ && parent_->keepsRun_) parent_->childChanged(this);
    }
    void changedShape() {
        markChanged();
        if (parent_ && parent_->keepsRun_) parent_->dropRun();
    }
    void sortChildren();
    // Layers and menus call this once, when made.
    void markTouchReceiver();
    // Picks the colour children get from this node when cascading.
    static Color3B mul(Color3B a, Color3B b) {
        return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
    }

private:
    void insertChild(Node* child, int z);
    void detach(Node* child, bool cleanup);
    void addReceivers(int n);
    void computeLocal() const;  // local_ from position, anchor, scale and rotation
    struct KeptRun;
    void childChanged(Node* child);
    void dropRun();
    void keepRun(const Renderer& r, float childOp, Color3B childCol);
    bool replayRun(Renderer& r, float childOp, Color3B childCol);
    void updateWorld(const Affine& parentWorld, uint64_t parentStamp);
    static uint64_t nextStamp() {
        static uint64_t n = 0;
        return ++n;
    }
    void visitTree(Renderer& r, const Affine& parentWorld, uint64_t parentStamp, float parentOpacity,
                   Color3B parentColor);

    Vec2 position_, anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    int tag_ = -1;
    int z_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    // A removed child leaves an empty slot, closed up (with the slots numbered
    // again) before the list is next read, so removing one is constant time.
    std::vector<Ptr<Node>> children_;
    size_t slot_ = 0;   // this node's place in its parent's list
    size_t holes_ = 0;  // empty slots in children_
    int receivers_ = 0;  // touchReceivers()
    bool sorted_ = true;
    bool running_ = false;
    bool onDirtyList_ = false;  // in the parent's kept run's list of changed children
    std::unique_ptr<KeptRun> run_;
    bool keepsRun_ = false;  // run_ holds the children's quads
    mutable bool localDirty_ = true;
    mutable Affine local_;
    Affine world_;
    uint64_t stamp_ = 0;        // worldStamp()
    uint64_t parentStamp_ = 0;  // the stamp of the transform world_ was made under
    // The transform last handed to visit() from outside the tree (a scene drawn
    // by the director, a node drawn into a render texture) and its stamp.
    Affine outerWorld_;
    uint64_t outerStamp_ = 0;
    static inline bool changed_ = true;
};

}  // namespace eng
