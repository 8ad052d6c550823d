/*
 * Puts a pad of nine numerals over the running scene and reports through a callback whether the
 * three asked for were tapped in order. offer() opens the share sheet at once or only after a
 * passed gate, as a switch for this run and a stored one decide. While the gate is up, quiet()
 * keeps turning off the menus, touch and keys beneath it and notes them in quieted_, from which
 * wake() restores them. closed_ lets a gate end only once.
 */
#include "screens/share_gate.h"

#include <string>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/store/settings_store.h"
#include "screens/room_veil.h"

using namespace eng;

namespace share_gate {
namespace {
bool offForRun = false;
}

bool required() { return !offForRun && !switchedOffByGrownUp(); }
void setSwitchedOffForRun(bool off) { offForRun = off; }
bool switchedOffByGrownUp() { return SettingsStore::shared().getBool(kSwitchedOffKey, false); }
void setSwitchedOffByGrownUp(bool off) {
    SettingsStore::shared().setBool(kSwitchedOffKey, off);
    SettingsStore::shared().flush();
}
}  // namespace share_gate

namespace {
// Above every phase's own layers and panels.
constexpr int kOnTop = 1 << 30;
constexpr Vec2 kBoard{384, 470};
constexpr float kAskedY = 712, kAskedScale = 0.7f;
constexpr float kColumns[3] = {244, 384, 524};
constexpr float kRows[3] = {580, 440, 300};
constexpr Vec2 kClose{676, 772};
constexpr Color4B kVeil{20, 12, 40, 170};
}  // namespace

ShareGate* ShareGate::open(Done done) {
    Scene* scene = Director::get().runningScene();
    if (!scene) {
        logLine("share gate: no scene to open over; the picture stays in the game");
        if (done) done(false);
        return nullptr;
    }
    // One gate at a time: two would hold each other's keys still and the child
    // would be left with a screen that answers nothing. The newer request wins;
    // the older one is told it did not pass.
    std::vector<Ptr<ShareGate>> open;
    // Gathered before any is finished, because finish() takes a gate out of the very children
    // being walked here; the Ptrs keep them alive.
    for (const Ptr<Node>& c : scene->children())
        if (auto* other = dynamic_cast<ShareGate*>(c.get())) open.emplace_back(other);
    for (const Ptr<ShareGate>& other : open) other->finish(false);
    // The older gates have woken the scene by now, so the new one notes what was really on, not
    // what they had turned off.
    Ptr<ShareGate> g = create(std::move(done));
    scene->addChild(g.get(), kOnTop);
    g->quiet();
    return g.get();
}

std::vector<Ptr<Texture>> ShareGate::fetchPictures() {
    std::vector<Ptr<Texture>> held;
    std::vector<std::string> files = {"PopUp_Box.png", "PopUp_Close.png"};
    for (int n = 1; n <= 9; ++n) files.push_back("gate_key_" + std::to_string(n) + ".png");
    for (const std::string& f : files)
        if (Ptr<Texture> t = TextureCache::shared().get(f)) held.push_back(std::move(t));
    return held;
}

Ptr<ShareGate> ShareGate::create(Done done) {
    Ptr<ShareGate> g = make<ShareGate>();
    g->init(std::move(done));
    return g;
}

void ShareGate::init(Done done) {
    done_ = std::move(done);
    // Three different numerals, drawn from the effects' stream so that the
    // game's own random choices stay as they were.
    int pool[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < kKeys; ++i) {
        // Draws only from the numerals not yet taken: if the first j is 4, pool[4], a 5, moves to
        // slot 0 and is asked, and later draws start at slot 1, so no 5 comes again.
        int j = i + int(effectsRand32() % uint32_t(9 - i));
        std::swap(pool[i], pool[j]);
        asked_[size_t(i)] = pool[i];
    }

    Ptr<LayerColor> veil = LayerColor::create(kVeil);
    addChild(veil.get(), 0);
    if (Ptr<Sprite> board = Sprite::create("PopUp_Box.png")) {
        board->setPosition(kBoard);
        addChild(board.get(), 1);
    }
    for (int i = 0; i < kKeys; ++i) {
        Ptr<Sprite> s = Sprite::create("gate_key_" + std::to_string(asked_[size_t(i)]) + ".png");
        if (!s) s = Sprite::create();  // logged; the pad still works
        s->setPosition(kColumns[i], kAskedY);
        s->setScale(kAskedScale);
        addChild(s.get(), 2);
        shown_[size_t(i)] = s.get();
    }

    Ptr<Menu> pad = Menu::create();
    pad->setPosition(0, 0);
    for (int n = 1; n <= 9; ++n) {
        const std::string pic = "gate_key_" + std::to_string(n) + ".png";
        Ptr<MenuItemImage> k = MenuItemImage::create(pic, pic, [this, n](MenuItemImage*) { tapped(n); });
        // Key 6 gets column 5 % 3 = 2 and row 5 / 3 = 1, so it sits at 524, 440.
        k->setPosition(kColumns[(n - 1) % 3], kRows[(n - 1) / 3]);
        pad->addChild(k.get());
        keys_[size_t(n)] = k.get();
    }
    Ptr<MenuItemImage> close =
        MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", [this](MenuItemImage*) { finish(false); });
    close->setPosition(kClose);
    close->setScale(1.0f, 0.78f);
    pad->addChild(close.get());
    close_ = close.get();
    addChild(pad.get(), 3);

    setKeypadEnabled(true);
    setTouchEnabled(true);
    // Timers of the scene below may switch their buttons on while the gate is up.
    schedule("quiet", [this](float) { quiet(); }, 0);
}

MenuItemImage* ShareGate::key(int numeral) const {
    return numeral >= 1 && numeral <= 9 ? keys_[size_t(numeral)] : nullptr;
}

// A wrong numeral ends the gate with no second try: with 5, 2, 9 asked, 5 then 9 fails. After the
// third right one next_ equals kKeys, past the end of asked_, so closed_ must turn later taps
// away.
void ShareGate::tapped(int numeral) {
    if (closed_) return;
    AudioEngine::shared().playEffect("Other button.mp3");
    if (numeral != asked_[size_t(next_)]) {
        finish(false);
        return;
    }
    shown_[size_t(next_)]->setOpacity(90);
    if (++next_ == kKeys) finish(true);
}

void ShareGate::touchBegan(const Touch&) { finish(false); }

void ShareGate::backKey() { finish(false); }

void ShareGate::onEnter() {
    Layer::onEnter();
    if (roomVeil_) return;
    if (Node* room = room_veil::roomOf(this)) {
        Ptr<LayerColor> v = LayerColor::create(kVeil, room->contentSize());
        room->addChild(v.get());
        roomVeil_ = v;
    }
}

// The veil hangs in the room, not under the gate, so it must be taken out by hand. When finish()
// removes the gate, closed_ is already set and only the veil is left to clear.
void ShareGate::onExit() {
    if (roomVeil_) roomVeil_->removeFromParent();
    roomVeil_ = nullptr;
    // Taken away with its scene: what it held still is the scene's own business now.
    if (!closed_) {
        closed_ = true;
        wake();
        done_ = nullptr;
    }
    Layer::onExit();
}

// The timer stops before wake(), or it could quiet the scene again. The callback goes last, when
// the scene is awake and the gate removed, so it may open another gate.
void ShareGate::finish(bool passed) {
    if (closed_) return;
    closed_ = true;
    Ptr<ShareGate> keep(this);  // removing it from the scene must not end it mid-call
    unschedule("quiet");
    wake();
    Done done = std::move(done_);
    done_ = nullptr;
    removeFromParent();
    if (done) done(passed);
}

// Notes only what is on at the time, so wake() does not turn on what was off throughout. Later
// runs catch whatever has been turned on since and reuse the node's entry. Skipping a gate skips
// its children too, which keeps the pad working.
void ShareGate::quiet() {
    Scene* scene = Director::get().runningScene();
    if (!scene) return;
    auto remember = [this](Node* n) -> Quieted& {
        for (Quieted& q : quieted_)
            if (q.node.get() == n) return q;
        quieted_.push_back({Ptr<Node>(n), false, false, false});
        return quieted_.back();
    };
    std::vector<Node*> todo{scene};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        if (n == this || dynamic_cast<ShareGate*>(n)) continue;
        if (auto* m = dynamic_cast<Menu*>(n); m && m->isEnabled()) {
            remember(n).menu = true;
            m->setEnabled(false);
        }
        if (auto* l = dynamic_cast<Layer*>(n)) {
            if (l->isTouchEnabled()) {
                remember(n).touch = true;
                l->setTouchEnabled(false);
            }
            if (l->isKeypadEnabled()) {
                remember(n).keypad = true;
                l->setKeypadEnabled(false);
            }
        }
        for (const Ptr<Node>& c : n->children()) todo.push_back(c.get());
    }
}

void ShareGate::wake() {
    for (Quieted& q : quieted_) {
        // The menu mark is set only on nodes that passed the cast to Menu, so the static_cast
        // holds.
        if (q.menu) static_cast<Menu*>(q.node.get())->setEnabled(true);
        auto* l = dynamic_cast<Layer*>(q.node.get());
        if (l && q.touch) l->setTouchEnabled(true);
        if (l && q.keypad) l->setKeypadEnabled(true);
    }
    quieted_.clear();
}

// The picture is kept before the question is put, so a failed gate costs only the sheet; done runs
// after either answer.
void share_gate::offer(std::function<void()> done) {
    demoClass::keepPicture();
    if (!required()) {
        demoClass::Open_Share_Sheet();
        if (done) done();
        return;
    }
    ShareGate::open([done](bool passed) {
        if (passed) demoClass::Open_Share_Sheet();
        if (done) done();
    });
}
