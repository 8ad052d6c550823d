/*
 * Sets up a controlled environment around the engine's process-wide singletons and drives it frame
 * by frame. The constructor resets them and points them at a temporary folder, a recording audio
 * engine and a fixed random seed; the destructor detaches what refers to the world and deletes the
 * folder. Time moves only through frame(), which the timed helpers and gestures call. Since the
 * singletons are shared, only one world should exist at a time.
 */
#include "engine/testing/test_world.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/schedule/scheduler.h"
#include "engine/store/settings_store.h"
#include "engine/text/text_engine.h"

#ifndef MPG_ASSETS_DIR
#define MPG_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace eng::testing {

std::string assetsDir() {
    // The environment variable is read at run time and wins over the path compiled in.
    if (const char* e = std::getenv("MPG_ASSETS_DIR")) return e;
    return MPG_ASSETS_DIR;
}

TestWorld::TestWorld() {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/mpg-test-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    root_ = made ? made : "/tmp/mpg-test";
    writable_ = root_ + "/data";
    fixtures_ = root_ + "/fixtures";
    fs::create_directories(writable_);
    fs::create_directories(fixtures_);
    // The sink captures this, so the destructor has to remove it before logs_ is destroyed.
    setLogSink([this](const std::string& s) { logs_.push_back(s); });

    Director& d = Director::get();
    d.reset();
    // The director gets a pointer to a member, which the destructor takes back for the same
    // reason.
    d.setRenderer(&renderer_);
    d.setObserver(nullptr);
    TextureCache::shared().forgetAll();
    AudioEngine::install(std::make_unique<AudioRecorder>());
    TextEngine::install(nullptr);
    Random::shared().seed(1);
    FileFinder& f = FileFinder::shared();
    f.setOverrideDir(fixtures_);
    f.setAssetsDir(assetsDir());
    f.setWritableDir(writable_);
    // The store outlives each world, so hooks set by an earlier test would otherwise still be
    // called. Opening the new folder then drops that test's values.
    SettingsStore::shared().onWrite = nullptr;
    SettingsStore::shared().onFlush = nullptr;
    SettingsStore::shared().open(writable_);
}

TestWorld::~TestWorld() {
    Director& d = Director::get();
    d.reset();
    d.setRenderer(nullptr);
    d.setObserver(nullptr);
    TextureCache::shared().forgetAll();
    FileFinder::shared().setOverrideDir({});
    setLogSink(nullptr);
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    fs::remove_all(root_, ec);
}

void TestWorld::run(Scene* s) {
    Director::get().runWithScene(s);
    frame(0);
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is one and 0.005 s is none.
int TestWorld::framesFor(double seconds) const { return int(std::lround(seconds * 60.0)); }

void TestWorld::advance(double seconds) {
    for (int i = framesFor(seconds); i > 0; --i) frame();
}

void TestWorld::frame(float dt) { Director::get().mainLoop(dt); }

void TestWorld::down(Vec2 p) {
    // A touch still held is ended first, under its old id, so each new id begins with no other
    // touch down.
    if (touching_) up(p);
    touching_ = true;
    Director::get().touchBegan(++touchId_, p);
}
void TestWorld::move(Vec2 p) { Director::get().touchMoved(touchId_, p); }
void TestWorld::up(Vec2 p) {
    touching_ = false;
    Director::get().touchEnded(touchId_, p);
}

void TestWorld::tap(Vec2 p) {
    down(p);
    // This frame lets the scene run once while the finger is down.
    frame();
    up(p);
}

void TestWorld::drag(Vec2 a, Vec2 b, double seconds) {
    down(a);
    // At least one step, so even a drag of zero seconds moves to b. From x 100 to 300 in 0.5 s
    // there are 30 steps of about 6.7 units. Each frame runs before its move, so no frame passes
    // between the last move and the release.
    int n = std::max(1, framesFor(seconds));
    for (int i = 1; i <= n; ++i) {
        frame();
        float t = float(i) / float(n);
        move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    up(b);
}

void TestWorld::back() { Director::get().backKey(); }

// The unchecked cast relies on the recorder installed by the constructor; a test that installs
// another engine type must not call this.
AudioRecorder& TestWorld::audio() { return static_cast<AudioRecorder&>(AudioEngine::shared()); }

void TestWorld::addPicture(const std::string& name, int w, int h, Color4B c) {
    Image img;
    img.width = w;
    img.height = h;
    // Widening w first makes the whole product size_t, so large pictures do not overflow int.
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    std::vector<uint8_t> png;
    encodePng(img, png);
    addFile(name, std::string(png.begin(), png.end()));
}

void TestWorld::addFile(const std::string& name, const std::string& contents) {
    fs::path p = fs::path(fixtures_) / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
    // Textures cached before this write are dropped, so a fixture can replace a picture already in
    // use.
    TextureCache::shared().forgetAll();
}

bool TestWorld::logged(const std::string& part) const {
    for (auto& l : logs_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Visits a node before its children, so the root itself can match and comes first in the results.
static void walk(Node* n, const std::function<bool(Node*)>& pred, std::vector<Node*>& out) {
    if (pred(n)) out.push_back(n);
    for (auto& c : n->children()) walk(c.get(), pred, out);
}

std::vector<Node*> TestWorld::findAll(const std::function<bool(Node*)>& pred, Node* root) const {
    std::vector<Node*> out;
    if (!root) root = scene();
    if (root) walk(root, pred, out);
    return out;
}

// Collects all matches before taking the first, so pred runs on the whole tree even after a hit.
Node* TestWorld::find(const std::function<bool(Node*)>& pred, Node* root) const {
    auto all = findAll(pred, root);
    return all.empty() ? nullptr : all.front();
}

Node* TestWorld::byTag(int tag, Node* root) const {
    return find([tag](Node* n) { return n->tag() == tag; }, root);
}

Sprite* TestWorld::byPicture(const std::string& file, Node* root) const {
    // When nothing matches, the cast of a null pointer simply yields null.
    return dynamic_cast<Sprite*>(find(
        [&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->pictureName() == file;
        },
        root));
}

}  // namespace eng::testing
