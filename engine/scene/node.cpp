#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/schedule/scheduler.h"

namespace eng {
namespace {
uint64_t nextArrival() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

static uint64_t& treeVersion() {
    static uint64_t v = 0;
    return v;
}

Ptr<Node> Node::create() { return make<Node>(); }

uint64_t Node::touchTreeVersion() { return treeVersion(); }

void Node::markTouchReceiver() { addReceivers(1); }

// An ancestor's count covers its whole subtree, so a change is carried up to the root. Layers and
// menus call this from their constructors, with no parent yet; insertChild() later adds their
// count to the new ancestors.
void Node::addReceivers(int n) {
    for (Node* p = this; p; p = p->parent_) p->receivers_ += n;
    ++treeVersion();
}

Node::Node() : arrival_(nextArrival()) {}

// Sine and cosine of a turn in degrees, within an ulp or two of the library's: the
// turn is brought exactly to within 45 degrees of a quarter turn, where short
// polynomials hold; a turning node's transform pays a few multiplies instead of a
// call that reduces any float at all.
[[gnu::always_inline]] inline void sinCosDegrees(float deg, float& s, float& c) {
    const float q = std::nearbyint(deg * (1.0f / 90.0f));
    if (!(std::fabs(q) < 65536.0f)) {  // far turns, and what is no number: the library's way
        const float rad = degToRad(deg);
        s = std::sin(rad), c = std::cos(rad);
        return;
    }
    const float x = std::fma(-q, 90.0f, deg) * (kPi / 180.0f);  // exact before the scaling
    const float z = x * x;
    const float sx = x + x * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
    const float cx = 1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
    switch (int(q) & 3) {
        case 0: s = sx, c = cx; break;
        case 1: s = cx, c = -sx; break;
        case 2: s = -sx, c = -cx; break;
        default: s = -cx, c = sx; break;
    }
}

// Inline into the walk, so the frame's transforms stay in registers.
[[gnu::always_inline]] inline void Node::computeLocal() const {
    // Most nodes are not turned: cos 0 and sin 0 are exactly 1 and 0, so the
    // call is left out without changing the result.
    float cs = 1, sn = 0;
    if (rotation_ != 0) sinCosDegrees(rotation_, sn, cs);
    Vec2 ap = anchorInPoints();
    // Clockwise rotation on a y-up plane: (x, y) -> (x cos + y sin, -x sin + y cos).
    Affine a;
    a.a = cs * scaleX_;
    a.b = -sn * scaleX_;
    a.c = sn * scaleY_;
    a.d = cs * scaleY_;
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    a.tx = pos.x - (a.a * ap.x + a.c * ap.y);
    a.ty = pos.y - (a.b * ap.x + a.d * ap.y);
    local_ = a;
    localDirty_ = false;
}

Affine Node::nodeToParent() const {
    if (localDirty_) computeLocal();
    return local_;
}

Node::~Node() {
    ActionManager::shared().removeAll(this);
    Scheduler::shared().unscheduleAll(this);
    // Children that others still hold outlive this node, and their parent_ must not point to freed
    // memory.
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
}

void Node::setPosition(Vec2 p) {
    if (p.x == position_.x && p.y == position_.y) return;
    changedLook();
    position_ = p;
    localDirty_ = true;
}
void Node::setAnchor(Vec2 a) {
    changedLook();
    anchor_ = a;
    localDirty_ = true;
}
void Node::setContentSize(Size s) {
    changedLook();
    size_ = s;
    localDirty_ = true;
}
void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    changedLook();
    scaleX_ = sx;
    scaleY_ = sy;
    localDirty_ = true;
}
void Node::setRotation(float deg) {
    if (deg == rotation_) return;
    changedLook();
    rotation_ = deg;
    localDirty_ = true;
}
void Node::setIgnoreAnchorForPosition(bool v) {
    changedLook();
    ignoreAnchor_ = v;
    localDirty_ = true;
}

uint8_t Node::displayedOpacity() const {
    float o = opacity_;
    // The walk stops at the first ancestor that does not cascade. The value stays a float until
    // the end: 128 under a cascading parent of 128 gives 64.25, returned as 64.
    for (Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255.0f;
    return uint8_t(std::lround(o));
}

Color3B Node::displayedColor() const {
    Color3B c = color_;
    for (Node* p = parent_; p && p->cascadeColor_; p = p->parent_) c = mul(c, p->color_);
    return c;
}

void Node::setZOrder(int z) {
    markChanged();
    if (parent_) parent_->reorderChild(this, z);
    else z_ = z;
}

const std::vector<Ptr<Node>>& Node::children() {
    sortChildren();
    return children_;
}

void Node::sortChildren() {
    if (sorted_ && !holes_) return;
    if (holes_) {
        // Holes go first, because the comparison below reads through the pointers. Erasing keeps
        // the order, so a sorted list stays sorted.
        std::erase_if(children_, [](const Ptr<Node>& c) { return !c; });
        holes_ = 0;
    }
    if (!sorted_)
        std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        });
    sorted_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_);
}
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, z);
}
void Node::addChild(Node* child, int z) {
    if (!child) return;
    if (child->parent_) {
        logLine("node: a %s already has a parent; not added again", child->typeName());
        return;
    }
    insertChild(child, z);
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
    changedShape();
    dropRun();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival();
    child->slot_ = children_.size();
    children_.emplace_back(child);
    sorted_ = false;
    if (child->receivers_) addReceivers(child->receivers_);
}

void Node::reorderChild(Node* child, int z) {
    markChanged();
    dropRun();
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    child->arrival_ = nextArrival();
    sorted_ = false;
    if (child->receivers_) ++treeVersion();
}

void Node::detach(Node* child, bool doCleanup) {
    Ptr<Node> keep(child);
    changedShape();
    dropRun();
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    if (child->receivers_) addReceivers(-child->receivers_);
    size_t at = child->slot_;
    if (at >= children_.size() || children_[at].get() != child) {
        auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
        if (it == children_.end()) return;
        at = size_t(it - children_.begin());
    }
    children_[at] = nullptr;
    ++holes_;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    detach(child, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    changedShape();
    dropRun();
    auto kids = std::move(children_);
    children_.clear();
    holes_ = 0;
    for (auto& c : kids) {
        if (!c) continue;
        if (c->receivers_) addReceivers(-c->receivers_);
        if (c->running_) c->onExit();
        if (doCleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c && c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::onEnter() {
    markChanged();
    // Set before the children enter, so a child added by a hook is entered by addChild() at once.
    // The running_ test below then skips one that a sibling's hook removed and added again.
    running_ = true;
    if (receivers_) ++treeVersion();
    sortChildren();
    auto kids = children_;  // a child's onEnter may change the list
    for (auto& c : kids)
        if (c && c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    markChanged();
    running_ = false;
    if (receivers_) ++treeVersion();
    auto kids = children_;
    for (auto& c : kids)
        if (c && c->running_) c->onExit();
}

void Node::cleanup() {
    ActionManager::shared().removeAll(this);
    Scheduler::shared().unscheduleAll(this);
    auto kids = children_;
    for (auto& c : kids)
        if (c) c->cleanup();
}

Affine Node::nodeToWorld() const {
    // Built from the current properties, unlike lastWorld(), which dates from the last visit.
    // Parents multiply from the left, so the node's own transform applies first.
    Affine t = nodeToParent();
    for (Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Affine Node::worldToNode() const { return nodeToWorld().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 w) const { return worldToNode().apply(w); }
Vec2 Node::convertToWorldSpace(Vec2 l) const { return nodeToWorld().apply(l); }

Rect Node::boundingBox() const {
    return nodeToParent().applyRect(Rect(0, 0, size_.width, size_.height));
}

Action* Node::runAction(Action* a) {
    if (!a) return nullptr;
    ActionManager::shared().add(a, this);
    return a;
}
void Node::stopAllActions() { ActionManager::shared().removeAll(this); }
void Node::stopAction(Action* a) {
    if (a) ActionManager::shared().remove(a);
}
void Node::stopActionByTag(int tag) { ActionManager::shared().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return ActionManager::shared().getByTag(this, tag); }
int Node::numberOfRunningActions() const { return ActionManager::shared().count(this); }

void Node::scheduleUpdate() { Scheduler::shared().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(this); }
void Node::schedule(const std::string& key, Callback fn, float interval, int repeat, float delay) {
    Scheduler::shared().schedule(this, key, std::move(fn), interval, repeat, delay);
}
void Node::scheduleOnce(const std::string& key, Callback fn, float delay) {
    Scheduler::shared().schedule(this, key, std::move(fn), 0, 0, delay);
}
void Node::unschedule(const std::string& key) { Scheduler::shared().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().isScheduled(this, key); }
void Node::unscheduleAll() { Scheduler::shared().unscheduleAll(this); }

[[gnu::always_inline]] inline void Node::updateWorld(const Affine& parentWorld, uint64_t parentStamp) {
    if (localDirty_ || parentStamp != parentStamp_) {
        if (localDirty_) computeLocal();
        world_ = parentWorld * local_;
        parentStamp_ = parentStamp;
        stamp_ = nextStamp();
    }
}

// Parents of fewer children gain too little for the bookkeeping.
constexpr size_t kMinKeptChildren = 8;
constexpr int kRestFrames = 16, kMaxRestFrames = 256;

// The quads of a parent's children, all of them plain sprites with nothing on them,
// as the last frame drew them: one a child, in draw order, cut into runs of one
// page and blend, with what they were made under.
struct Node::KeptRun {
    bool valid = false;
    // Frames to wait before trying to keep them again, after they could not be kept
    // or most of them changed (as they will again soon).
    int rest = 0;
    int nextRest = kRestFrames;  // doubles each time, until a frame draws from a build
    int unused = 0;  // builds in a row that no frame drew from (a node drawn under two transforms a frame)
    uint64_t stamp = 0;    // the parent's world transform
    float opacity = 0;     // what the children got from the parent
    Color3B color;
    float pixelArea = 0, outlinePixels = 0;  // of the pass: a sprite's outline pays or not by them
    std::vector<Quad> quads;
    std::vector<float> areas;  // design units each covers
    struct Cut {
        Texture* page;
        BlendFunc blend;
        size_t first, count;
        double area;
    };
    std::vector<Cut> cuts;
    // The pictures drawn, as they were: a picture placed on a page, or decoded,
    // makes its sprites' quads again.
    struct Picture {
        Texture* texture;
        Texture* page;
        Texture::UV uv;
        bool known, flippedRows;
    };
    std::vector<Picture> pictures;
    std::vector<Node*> changed;  // children whose quads are to be made again
    void backOff() {
        rest = nextRest;
        nextRest = std::min(nextRest * 2, kMaxRestFrames);
    }
};


void Node::childChanged(Node* child) {
    KeptRun& k = *run_;
    if (!k.valid || child->onDirtyList_) return;
    // A few changed children are made again on their own; when most change, as they
    // will again next frame, the walk is as quick and keeping them is left for a while.
    if (k.changed.size() * 2 >= children_.size()) {
        dropRun();
        k.backOff();
        return;
    }
    child->onDirtyList_ = true;
    k.changed.push_back(child);
}

void Node::dropRun() {
    if (!run_) return;
    for (Node* c : run_->changed) c->onDirtyList_ = false;
    run_->changed.clear();
    run_->valid = keepsRun_ = false;
}

// After a frame walked the children: keeps their quads when every one of them drew one.
void Node::keepRun(const Renderer& r, float childOp, Color3B childCol) {
    if (!run_) {
        if (children_.size() < kMinKeptChildren || typeid(*this) != typeid(Node)) return;
        run_ = std::make_unique<KeptRun>();
    }
    KeptRun& k = *run_;
    if (k.rest > 0) {
        --k.rest;
        return;
    }
    dropRun();
    k.quads.clear();
    k.areas.clear();
    k.cuts.clear();
    k.pictures.clear();
    for (Ptr<Node>& c : children_) {
        LeafQuad q;
        if (!c || !c->visible_ || !c->children_.empty() || !c->leafQuad(r, c->world_, childOp * c->opacity_ / 255.0f,
                                                                          mul(c->color_, childCol), q)) {
            k.backOff();
            return;
        }
        Texture* page = q.texture->page();
        if (k.cuts.empty() || k.cuts.back().page != page || !(k.cuts.back().blend == *q.blend))
            k.cuts.push_back({page, *q.blend, k.quads.size(), 0, 0});
        k.cuts.back().count++;
        k.cuts.back().area += q.area;
        k.quads.push_back(*q.quad);
        k.areas.push_back(q.area);
        if (std::none_of(k.pictures.begin(), k.pictures.end(),
                         [&](const KeptRun::Picture& p) { return p.texture == q.texture; }))
            k.pictures.push_back({q.texture, page, q.texture->uv(), q.texture->coverage().known, q.texture->flippedRows});
    }
    k.valid = keepsRun_ = true;
    if (++k.unused > 1) k.backOff(), k.unused = 0;
    k.stamp = stamp_;
    k.opacity = childOp;
    k.color = childCol;
    k.pixelArea = r.pixelArea();
    k.outlinePixels = r.outlinePixelsPerTriangle();
    for (Node* c : k.changed) c->onDirtyList_ = false;
    k.changed.clear();
}

// Draws the kept quads, the changed children's made again; false when they
// cannot stand for a walk of the children this frame.
bool Node::replayRun(Renderer& r, float childOp, Color3B childCol) {
    KeptRun& k = *run_;
    if (!k.valid || k.stamp != stamp_ || k.opacity != childOp || !(k.color == childCol) ||
        k.pixelArea != r.pixelArea() || k.outlinePixels != r.outlinePixelsPerTriangle())
        return false;
    for (const KeptRun::Picture& p : k.pictures)
        if (p.texture->page() != p.page || p.texture->coverage().known != p.known ||
            p.texture->flippedRows != p.flippedRows || std::memcmp(&p.uv, &p.texture->uv(), sizeof(Texture::UV)) != 0)
            return false;
    for (Node* c : k.changed) {
        c->onDirtyList_ = false;
        c->updateWorld(world_, stamp_);
        LeafQuad q;
        const size_t at = c->slot_;
        if (at >= k.quads.size() || children_[at].get() != c ||
            !c->leafQuad(r, c->world_, childOp * c->opacity_ / 255.0f, mul(c->color_, childCol), q)) {
            dropRun();
            return false;
        }
        auto cut = std::upper_bound(k.cuts.begin(), k.cuts.end(), at,
                                    [](size_t i, const KeptRun::Cut& x) { return i < x.first; }) - 1;
        if (cut->page != q.texture->page() || !(cut->blend == *q.blend)) {
            dropRun();
            return false;
        }
        k.quads[at] = *q.quad;
        cut->area += double(q.area) - double(k.areas[at]);
        k.areas[at] = q.area;
    }
    k.changed.clear();
    k.unused = 0;
    k.nextRest = kRestFrames;
    for (const KeptRun::Cut& cut : k.cuts)
        r.addQuads(cut.page, cut.blend, k.quads.data() + cut.first, cut.count, float(cut.area));
    return true;
}

void Node::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    // Compared bit for bit: what was made under a transform is reused only under
    // that very transform, zero signs and all.
    if (!outerStamp_ || std::memcmp(&outerWorld_, &parentWorld, sizeof(Affine)) != 0) {
        outerWorld_ = parentWorld;
        outerStamp_ = nextStamp();
    }
    visitTree(r, parentWorld, outerStamp_, parentOpacity, parentColor);
}

void Node::visitTree(Renderer& r, const Affine& parentWorld, uint64_t parentStamp, float parentOpacity,
                     Color3B parentColor) {
    updateWorld(parentWorld, parentStamp);
    float op = parentOpacity * opacity_ / 255.0f;
    Color3B col = mul(color_, parentColor);
    if (children_.empty()) {  // most nodes: a picture with nothing on it
        beforeChildren(r, world_);
        draw(r, world_, op, col);
        afterChildren(r);
        return;
    }
    sortChildren();
    float childOp = cascadeOpacity_ ? op : 1.0f;
    Color3B childCol = cascadeColor_ ? col : Color3B{};
    // A plain node draws nothing itself and has no hooks: its kept children stand alone.
    if (run_ && replayRun(r, childOp, childCol)) return;
    beforeChildren(r, world_);
    // Children removed while drawing leave empty slots until the next read of the list.
    size_t i = 0;
    for (; i < children_.size() && (!children_[i] || children_[i]->z_ < 0); ++i)
        if (Node* c = children_[i].get(); c && c->visible_) c->visitTree(r, world_, stamp_, childOp, childCol);
    draw(r, world_, op, col);
    for (; i < children_.size(); ++i)
        if (Node* c = children_[i].get(); c && c->visible_) c->visitTree(r, world_, stamp_, childOp, childCol);
    afterChildren(r);
    if (!holes_) keepRun(r, childOp, childCol);
}

}  // namespace eng
