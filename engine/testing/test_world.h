// The headless test world: the director on a manual clock, touches in design
// units, the back key, recorded audio, a fresh writable folder, a seeded or
// scripted random source, and ways to find nodes. A test of a gesture reads
// like the gesture:
//
//     TestWorld w;
//     w.run(SomeLayer::scene());
//     w.drag({100, 100}, {300, 100}, 0.5);
//     w.advance(1.0);
//     EXPECT_EQ(w.audio().effects("click.mp3").size(), 1u);
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"

namespace eng::testing {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    static constexpr float kFrame = 1.0f / 60.0f;

    // Starts the scene and applies it at once (no time passes).
    void run(Scene* s);
    void run(const Ptr<Scene>& s) { run(s.get()); }
    // Runs whole frames of 1/60 s for the given time (rounded to frames).
    void advance(double seconds);
    void frame(float dt = kFrame);
    int framesFor(double seconds) const;

    // Touches in design units; tap = down, one frame, up at the same point.
    void tap(Vec2 p);
    void tap(float x, float y) { tap({x, y}); }
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    // Down at a, one move per frame along the straight line for `seconds`, up at b.
    void drag(Vec2 a, Vec2 b, double seconds);
    void back();

    AudioRecorder& audio();
    Random& random() { return Random::shared(); }
    NullRenderer& renderer() { return renderer_; }
    Scene* scene() const { return Director::get().runningScene(); }
    const std::string& writableDir() const { return writable_; }
    // Folder searched before the real assets; addPicture writes plain pictures there.
    const std::string& fixtureDir() const { return fixtures_; }
    void addPicture(const std::string& name, int w, int h, Color4B c = {255, 255, 255, 255});
    void addFile(const std::string& name, const std::string& contents);

    // Log lines written since the world was made.
    const std::vector<std::string>& logs() const { return logs_; }
    bool logged(const std::string& part) const;

    // Node search over the running scene (or a given root), in draw order.
    std::vector<Node*> findAll(const std::function<bool(Node*)>& pred, Node* root = nullptr) const;
    Node* find(const std::function<bool(Node*)>& pred, Node* root = nullptr) const;
    Node* byTag(int tag, Node* root = nullptr) const;
    Sprite* byPicture(const std::string& file, Node* root = nullptr) const;
    template <class T>
    T* byClass(Node* root = nullptr) const {
        return dynamic_cast<T*>(find([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root));
    }
    template <class T>
    std::vector<T*> allOf(Node* root = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAll([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }, root))
            out.push_back(dynamic_cast<T*>(n));
        return out;
    }

private:
    NullRenderer renderer_;
    std::string root_, writable_, fixtures_;
    std::vector<std::string> logs_;
    int touchId_ = 0;
    bool touching_ = false;
};

// Path of the game's real assets folder (set by the build).
std::string assetsDir();

}  // namespace eng::testing
