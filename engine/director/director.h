// The director: the running scene and scene changes, the design space and its
// mapping to the window, and one frame of the game loop, always in this order:
// scene change -> (input, delivered by the front end before the frame) ->
// scheduler -> actions -> draw.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "engine/math/geometry.h"
#include "engine/scene/layer.h"

namespace eng {

class Renderer;
class TransitionScene;

// Front ends and tests listen to what the game asks of the director.
class DirectorObserver {
public:
    virtual ~DirectorObserver() = default;
    // transitionSeconds < 0: no transition.
    virtual void onReplace(const char* toClass, float transitionSeconds) { (void)toClass; (void)transitionSeconds; }
    virtual void onSceneRunning(const char* sceneClass) { (void)sceneClass; }
    virtual void onFileWritten(const std::string& name) { (void)name; }
    virtual void onFileFailed(const std::string& name) { (void)name; }
};

// Named notifications with observers (on the main thread).
class NotificationCenter {
public:
    using Fn = std::function<void()>;
    void addObserver(const void* owner, const std::string& name, Fn fn);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void post(const std::string& name);

private:
    struct Obs { const void* owner; std::string name; Fn fn; };
    std::vector<Obs> list_;
};

class Director {
public:
    static Director& get();

    // --- scenes ---
    void runWithScene(Scene* s);
    void runWithScene(const Ptr<Scene>& s) { runWithScene(s.get()); }
    // Takes effect at the start of the next frame; the last request wins.
    void replaceScene(Scene* s);
    void replaceScene(const Ptr<Scene>& s) { replaceScene(s.get()); }
    Scene* runningScene() const { return running_.get(); }
    Scene* pendingScene() const { return pending_.get(); }
    void setObserver(DirectorObserver* o) { observer_ = o; }
    DirectorObserver* observer() const { return observer_; }
    void notifyFileWritten(const std::string& name);
    // A file the game meant to write could not be (the log says why).
    void notifyFileFailed(const std::string& name);

    // --- design space and window ---
    void setDesignResolution(Size s) { design_ = s; }
    Size designSize() const { return design_; }
    Size winSize() const { return design_; }
    // Window size in pixels and the area of it the game draws on (origin bottom-left).
    void setWindow(int w, int h);
    void setViewport(Rect pixels) { viewport_ = pixels; }
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    Rect viewport() const { return viewport_; }
    // The window shows margins round the design area (the scene's room is drawn there).
    bool hasMargins() const;
    // Window pixel (origin top-left, as platforms report it) to design units.
    Vec2 windowToDesign(Vec2 px) const;
    // Inside the design area (0..width, 0..height). Front ends start no touch
    // anywhere else (in a window's margin).
    bool inDesignArea(Vec2 design) const;

    // --- loop ---
    void mainLoop(float dt);
    void setAnimationInterval(double s) { interval_ = s; }
    double animationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // When on, a frame in which nothing on screen changed is not drawn at all (a
    // child looking at the screen costs no battery); lastFrameDrawn says whether
    // the front end has a new frame to show.
    void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    bool lastFrameDrawn() const { return lastDrawn_; }
    // When off, frames are visited into the null renderer: every node updates as
    // if drawn but no pixel is made (a headless run draws only the frames it reads).
    void setDrawing(bool on) { drawing_ = on; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool displayStats() const { return stats_; }
    double totalTime() const { return time_; }
    uint64_t frames() const { return frames_; }

    Renderer& renderer();
    void setRenderer(Renderer* r);
    // Drawn over the running scene each frame, outside it (a front end's statistics).
    void setOverlay(Node* n) {
        overlay_ = n;
        Node::markChanged();
    }
    NotificationCenter& notifications() { return notes_; }

    // --- input (front ends call these between frames) ---
    void touchBegan(int id, Vec2 design);
    void touchMoved(int id, Vec2 design);
    void touchEnded(int id, Vec2 design);
    void touchCancelled(int id, Vec2 design);
    void backKey();

    // Ends the running scene and clears every timer, action and pending change.
    void reset();

private:
    Director();
    ~Director();
    void applyPending();
    // The running scene's surround over the whole window, enlarged about the design
    // area's centre when the window reaches beyond it.
    void drawSurround(Renderer& r);
    void collect(Node* n, std::vector<Node*>& menus, std::vector<Node*>& layers);
    // The running scene's menus and touch layers, front-most first; collected again
    // only when the tree's layers or menus changed since the last touch.
    struct TouchTargets {
        uint64_t version = ~0ull;
        const Scene* scene = nullptr;
        std::vector<Ptr<Node>> menus, layers;
    };
    const TouchTargets& touchTargets();
    // fn for each running touch layer, front-most first, until the scene changes.
    void toLayers(const std::function<void(Layer*)>& fn);
    TouchTargets touchTargets_;

    Ptr<Scene> running_, pending_;
    DirectorObserver* observer_ = nullptr;
    Size design_{768, 1024};
    int winW_ = 768, winH_ = 1024;
    Rect viewport_{0, 0, 768, 1024};
    double interval_ = 1.0 / 60;
    bool animating_ = true, stats_ = false;
    bool skipUnchanged_ = false, lastDrawn_ = true, drawing_ = true;
    float drawnPlacement_[6] = {};  // window size and viewport of the last drawn frame
    double time_ = 0;
    uint64_t frames_ = 0;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> nullRenderer_;
    Ptr<Node> overlay_;
    NotificationCenter notes_;
    // Touch in progress: the first touch of a set is the one the game uses.
    struct Active {
        int id = -1;
        Touch touch;
        Ptr<Node> menu;  // set when a menu took it
    } active_;
};

// A scene that shows the outgoing and the incoming scene while it runs, then
// hands over to the incoming scene and ends itself.
class TransitionScene : public Scene {
public:
    const char* typeName() const override { return "TransitionScene"; }
    float duration() const { return duration_; }
    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;
    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Ends the transition: the incoming scene runs alone from the next frame.
    void finish();

protected:
    bool initWith(float duration, Scene* in);
    float duration_ = 0;
    Ptr<Scene> in_, out_;
    bool finished_ = false;
};

}  // namespace eng
