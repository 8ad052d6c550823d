#include "engine/director/director.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/director/game_thread.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/schedule/scheduler.h"

namespace eng {

// --- notifications ---
void NotificationCenter::addObserver(const void* owner, const std::string& name, Fn fn) {
    // Adding the same owner and name again replaces the earlier callback, so one post does not
    // call it twice.
    removeObserver(owner, name);
    list_.push_back({owner, name, std::move(fn)});
}
void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(list_, [&](const Obs& o) { return o.owner == owner && o.name == name; });
}
void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(list_, [&](const Obs& o) { return o.owner == owner; });
}
void NotificationCenter::post(const std::string& name) {
    // The list is fixed when posting starts, so an observer added by a callback is first called at
    // the next post.
    auto copy = list_;  // observers may remove themselves
    for (auto& o : copy)
        if (o.name == name && o.fn) o.fn();
}

// --- director ---
Director& Director::get() {
    static Director d;
    return d;
}

Director::Director() : nullRenderer_(std::make_unique<NullRenderer>()) {
    // What a scene's end reaches is made first, so it outlives the director
    // (statics end in the reverse order they were made).
    Scheduler::shared();
    ActionManager::shared();
    TextureCache::shared();
    AudioEngine::shared();
    EffectRules::shared();
    GameThread::shared();
}

// The one place a session ends for every front end: whichever left a scene
// running (a harness, a page closed mid-play), it ends here, before what it uses goes.
Director::~Director() {
    reset();
    overlay_ = nullptr;
    touchTargets_ = TouchTargets{};
}

// Falls back to the null renderer, so the frame loop runs unchanged before a real one is set or
// after setRenderer(nullptr).
Renderer& Director::renderer() { return renderer_ ? *renderer_ : *nullRenderer_; }

void Director::setRenderer(Renderer* r) {
    renderer_ = r;
    TextureCache::shared().setRenderer(r);
}

// Sizes below 1 become 1. The viewport is reset to the whole window, so a letterbox has to be set
// again with setViewport after each call.
void Director::setWindow(int w, int h) {
    winW_ = std::max(1, w);
    winH_ = std::max(1, h);
    viewport_ = Rect(0, 0, float(winW_), float(winH_));
}

// Flips y to point up, takes off the viewport's origin and scales to design units. With a 1536 x
// 2048 window fully used and a 768 x 1024 design, pixel (300, 48) has yUp 2000 and gives (150,
// 1000). Points in the letterbox bars come out negative or beyond the design size.
Vec2 Director::windowToDesign(Vec2 px) const {
    float yUp = float(winH_) - px.y;
    float w = std::max(1.0f, viewport_.size.width), h = std::max(1.0f, viewport_.size.height);
    return {(px.x - viewport_.origin.x) * design_.width / w, (yUp - viewport_.origin.y) * design_.height / h};
}

bool Director::inDesignArea(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= design_.width && p.y <= design_.height;
}

// For a transition this names the scene it leads to, so observers hear of the destination.
static const char* classOf(Scene* s) {
    if (auto* t = dynamic_cast<TransitionScene*>(s)) return t->inScene() ? t->inScene()->sceneClass() : "";
    return s ? s->sceneClass() : "";
}

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_) {
        replaceScene(s);
        return;
    }
    pending_ = s;
    if (observer_) observer_->onReplace(classOf(s), -1);
}

void Director::replaceScene(Scene* s) {
    if (!s) return;
    pending_ = s;
    if (observer_) {
        auto* t = dynamic_cast<TransitionScene*>(s);
        observer_->onReplace(classOf(s), t ? t->duration() : -1);
    }
}

void Director::notifyFileWritten(const std::string& name) {
    if (observer_) observer_->onFileWritten(name);
}

void Director::notifyFileFailed(const std::string& name) {
    if (observer_) observer_->onFileFailed(name);
}

void Director::applyPending() {
    if (!pending_) return;
    Ptr<Scene> next = std::move(pending_);
    pending_ = nullptr;
    Ptr<Scene> old = running_;
    auto* trans = dynamic_cast<TransitionScene*>(next.get());
    bool handedToTransition = trans && trans->outScene() == old.get();
    auto* oldTrans = dynamic_cast<TransitionScene*>(old.get());
    // A transition takes the outgoing scene over alive and ends it itself.
    if (old && old != next && !handedToTransition) {
        old->onExit();
        old->cleanup();
        if (oldTrans && oldTrans->inScene() != next.get() && oldTrans->inScene()) {
            oldTrans->inScene()->onExit();
            oldTrans->inScene()->cleanup();
        }
    }
    running_ = next;
    // The cached touch targets hold the old scene's layers: dropped with it, so
    // the old scene and everything it keeps go now, not at the next touch.
    touchTargets_ = TouchTargets{};
    Node::markChanged();
    active_ = Active{};
    if (!running_->isRunning()) running_->onEnter();
    if (!trans && observer_) observer_->onSceneRunning(running_->sceneClass());
    // The old scene's pictures are idle now: past the cache's budget they go at
    // once, not at the next picture asked for.
    old = nullptr;
    TextureCache::shared().trim();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    GameThread::shared().drain();  // what the host's other threads handed over
    applyPending();
    Scheduler::shared().tick(dt);
    ActionManager::shared().tick(dt);
    Label::renderChanged();
    // A window that changed size (or a new letterbox) needs a frame, too.
    const float placed[6] = {float(winW_), float(winH_), viewport_.origin.x, viewport_.origin.y,
                             viewport_.size.width, viewport_.size.height};
    bool moved = !std::equal(placed, placed + 6, drawnPlacement_);
    lastDrawn_ = Node::takeChanged() || moved || !skipUnchanged_;
    if (lastDrawn_) {
        std::copy(placed, placed + 6, drawnPlacement_);
        Renderer& r = drawing_ ? renderer() : *nullRenderer_;
        r.beginFrame(design_, viewport_, winW_, winH_);
        drawSurround(r);
        if (running_) running_->visit(r, Affine::identity(), 1.0f, Color3B{});
        if (overlay_) overlay_->visit(r, Affine::identity(), 1.0f, Color3B{});
        r.endFrame();
    }
    if (!lastDrawn_ || !drawing_) renderer().betweenFrames();
    time_ += dt;
    ++frames_;
}

// A transition shows the room of the scene that is visible in it.
static Node* surroundOf(Scene* s) {
    auto* t = dynamic_cast<TransitionScene*>(s);
    if (!t) return s ? s->surround() : nullptr;
    Scene* in = t->inScene();
    Scene* out = t->outScene();
    if (in && in->isVisible() && in->surround()) return in->surround();
    if (out && out->isVisible() && out->surround()) return out->surround();
    return in ? in->surround() : nullptr;
}

bool Director::hasMargins() const {
    return viewport_.origin.x > 0.5f || viewport_.origin.y > 0.5f || viewport_.maxX() < float(winW_) - 0.5f ||
           viewport_.maxY() < float(winH_) - 0.5f;
}

void Director::drawSurround(Renderer& r) {
    if (!hasMargins()) return;
    Node* room = surroundOf(running_.get());
    if (!room) return;
    Vec2 origin = r.beginWholeWindow();
    // The window in design units, relative to the design area's centre.
    const float sx = viewport_.size.width / std::max(1.0f, design_.width);
    const float sy = viewport_.size.height / std::max(1.0f, design_.height);
    Vec2 c{design_.width / 2, design_.height / 2};
    float left = origin.x + c.x, right = winW_ / std::max(sx, 1e-6f) - left;
    float below = origin.y + c.y, above = winH_ / std::max(sy, 1e-6f) - below;
    Rect box = room->boundingBox();
    float k = 1;
    auto reach = [&](float want, float have) {
        if (have > 1e-3f) k = std::max(k, want / have);
    };
    reach(left, c.x - box.minX());
    reach(right, box.maxX() - c.x);
    reach(below, c.y - box.minY());
    reach(above, box.maxY() - c.y);
    Affine place{k, 0, 0, k, origin.x + c.x - k * c.x, origin.y + c.y - k * c.y};
    room->visit(r, place, 1.0f, Color3B{});
    r.endWholeWindow();
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    pending_ = nullptr;
    active_ = Active{};
    Scheduler::shared().clear();
    ActionManager::shared().clear();
    animating_ = true;
    time_ = 0;
    frames_ = 0;
    interval_ = 1.0 / 60;
    stats_ = false;
    skipUnchanged_ = false;
    lastDrawn_ = true;
    drawing_ = true;
    touchTargets_ = TouchTargets{};
    design_ = Size(768, 1024);
    setWindow(768, 1024);
}

// Collects menus and touch receivers in draw order, looking only into the
// subtrees that hold any.
void Director::collect(Node* n, std::vector<Node*>& menus, std::vector<Node*>& layers) {
    // A parent that is not running, or counts no receivers, hides its whole subtree from touches.
    if (!n->isRunning() || n->touchReceivers() == 0) return;
    const auto& kids = n->children();
    size_t i = 0;
    // Relies on children being sorted by z order. With children at -1, 0 and 2 the order is -1,
    // the node itself, 0, 2; touchTargets reverses it, so the child at 2 is asked first.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collect(kids[i].get(), menus, layers);
    if (dynamic_cast<Menu*>(n)) menus.push_back(n);
    else if (dynamic_cast<Layer*>(n)) layers.push_back(n);
    for (; i < kids.size(); ++i) collect(kids[i].get(), menus, layers);
}

const Director::TouchTargets& Director::touchTargets() {
    TouchTargets& c = touchTargets_;
    // The scene is compared as well as the version, since a change of running scene also makes the
    // lists stale.
    if (c.version == Node::touchTreeVersion() && c.scene == running_.get()) return c;
    std::vector<Node*> menus, layers;
    if (running_) collect(running_.get(), menus, layers);
    c.menus.assign(menus.rbegin(), menus.rend());
    c.layers.assign(layers.rbegin(), layers.rend());
    c.version = Node::touchTreeVersion();
    c.scene = running_.get();
    return c;
}

void Director::touchBegan(int id, Vec2 p) {
    // Front ends pass only the first finger, so a touch beginning while another is
    // held means the end of the old one was lost (focus taken mid-drag, say): it is
    // cancelled rather than left to block every touch after it.
    if (active_.id != -1) touchCancelled(active_.id, active_.touch.location);
    if (!running_ || dynamic_cast<TransitionScene*>(running_.get())) return;
    active_ = Active{};
    active_.id = id;
    active_.touch = Touch{id, p, p, p};
    // Copies: a handler may change the tree.
    std::vector<Ptr<Node>> keepMenus = touchTargets().menus;
    // Menus are asked before layers, wherever they lie in the draw order. The first to accept owns
    // the touch until it ends, and no layer hears of it.
    for (auto& m : keepMenus)
        if (static_cast<Menu*>(m.get())->touchBegan(active_.touch)) {
            active_.menu = m;
            return;
        }
    std::vector<Ptr<Node>> keep = touchTargets().layers;
    Ptr<Scene> scene = running_;
    for (auto& l : keep) {
        auto* layer = static_cast<Layer*>(l.get());
        // Checked for each layer at its turn, because an earlier handler may have removed or
        // disabled it.
        if (layer->isRunning() && layer->isTouchEnabled()) layer->touchBegan(active_.touch);
        if (running_ != scene) break;
    }
}

void Director::toLayers(const std::function<void(Layer*)>& fn) {
    Ptr<Scene> scene = running_;
    std::vector<Ptr<Node>> keep = touchTargets().layers;
    for (auto& l : keep) {
        auto* layer = static_cast<Layer*>(l.get());
        if (layer->isRunning()) fn(layer);
        if (running_ != scene) break;
    }
}

void Director::touchMoved(int id, Vec2 p) {
    if (id != active_.id || !running_) return;
    // The last location becomes previous, so a handler can take the difference of the two as the
    // movement since the last event.
    active_.touch.previous = active_.touch.location;
    active_.touch.location = p;
    if (active_.menu) {
        static_cast<Menu*>(active_.menu.get())->touchMoved(active_.touch);
        return;
    }
    Touch t = active_.touch;
    toLayers([&](Layer* l) { if (l->isTouchEnabled()) l->touchMoved(t); });
}

void Director::touchEnded(int id, Vec2 p) {
    if (id != active_.id || !running_) return;
    active_.touch.previous = active_.touch.location;
    active_.touch.location = p;
    Touch t = active_.touch;
    Ptr<Node> menu = active_.menu;
    // Cleared before the handler runs, so the touch is already over if the handler calls back into
    // the director; t and menu keep what is still needed.
    active_ = Active{};
    if (menu) {
        static_cast<Menu*>(menu.get())->touchEnded(t);
        return;
    }
    toLayers([&](Layer* l) { if (l->isTouchEnabled()) l->touchEnded(t); });
}

void Director::touchCancelled(int id, Vec2 p) {
    if (id != active_.id) return;
    if (!running_) {
        active_ = Active{};
        return;
    }
    active_.touch.location = p;
    Touch t = active_.touch;
    Ptr<Node> menu = active_.menu;
    active_ = Active{};
    if (menu) {
        static_cast<Menu*>(menu.get())->touchCancelled();
        return;
    }
    toLayers([&](Layer* l) { if (l->isTouchEnabled()) l->touchCancelled(t); });
}

void Director::backKey() {
    if (!running_ || dynamic_cast<TransitionScene*>(running_.get())) return;
    toLayers([](Layer* l) { if (l->isKeypadEnabled()) l->backKey(); });
}

// --- transitions ---
bool TransitionScene::initWith(float duration, Scene* in) {
    if (!in) return false;
    duration_ = duration;
    in_ = in;
    // The outgoing scene is the one running when the transition is made, not when it starts.
    // applyPending compares against it to decide who ends that scene.
    out_ = Director::get().runningScene();
    if (out_.get() == in) out_ = nullptr;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The outgoing scene ends together with the transition, here and not in applyPending. The
    // incoming one is left running to take over.
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_ = nullptr;
}

void TransitionScene::draw(Renderer& r, const Affine& world, float, Color3B) {
    // The two scenes draw under the transition's own children (its cover picture).
    if (out_) out_->visit(r, world, 1.0f, Color3B{});
    if (in_) in_->visit(r, world, 1.0f, Color3B{});
}

void TransitionScene::hideOutShowIn() {
    if (in_) in_->setVisible(true);
    if (out_) out_->setVisible(false);
    // The outgoing scene is never drawn again: it ends now, so that its pictures
    // can go while the incoming scene's are still arriving, instead of both
    // scenes' art being held together until the transition ends.
    if (out_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_ = nullptr;
    TextureCache::shared().trim();
}

void TransitionScene::finish() {
    // Later calls do nothing, so the incoming scene is requested only once.
    if (finished_) return;
    finished_ = true;
    if (in_) {
        in_->setVisible(true);
        Director& d = Director::get();
        // The incoming scene takes over without a second replace event.
        DirectorObserver* o = d.observer();
        // Muted just for this call: the replacement was reported when the transition was
        // requested. onSceneRunning still comes next frame, as the observer is back by then.
        d.setObserver(nullptr);
        d.replaceScene(in_.get());
        d.setObserver(o);
    }
}

}  // namespace eng
