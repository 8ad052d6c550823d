// A grown-up's gate in front of everything that sends a picture out of the
// game. Three numerals are shown; they must be tapped in that order on a pad
// of nine keys, in a new order each time. A wrong key, the close button or the
// back key closes it. It needs no reading, so it works the same in every
// language, and it holds every other button and the back key of the scene
// still while it is up.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"

namespace share_gate {
// The settings key a grown-up switches the gate off with (behind the gate).
inline constexpr const char* kSwitchedOffKey = "share_gate_off";
// On unless the command line or the grown-up's setting switched it off.
bool required();
// --no-share-gate: off for this run only; nothing is stored.
void setSwitchedOffForRun(bool off);
bool switchedOffByGrownUp();
void setSwitchedOffByGrownUp(bool off);
// "Image_Save.png" is whole: the host keeps it at once, and the share sheet
// opens straight away or past the gate. `done` is told when that is settled
// (the sheet asked for or the gate closed).
void offer(std::function<void()> done = nullptr);
}  // namespace share_gate

class ShareGate : public eng::Layer {
public:
    using Done = std::function<void(bool passed)>;
    static constexpr int kKeys = 3;

    // Opens over the running scene; `done` is told once, when it closes.
    // Nothing (and `done` told false) when no scene runs.
    static ShareGate* open(Done done);
    static eng::Ptr<ShareGate> create(Done done);
    // Every picture the gate shows, asked of the picture cache: held from the
    // tap on, they are decoded and on the renderer's pages by the time the gate
    // opens, so it opens without a long frame.
    static std::vector<eng::Ptr<eng::Texture>> fetchPictures();
    const char* className() const override { return "ShareGate"; }

    // The numerals asked for, in the order they must be tapped.
    const std::array<int, kKeys>& asked() const { return asked_; }
    // The pad's key for a numeral 1 to 9, and the close button.
    eng::MenuItemImage* key(int numeral) const;
    eng::MenuItemImage* closeButton() const { return close_; }
    int tappedSoFar() const { return next_; }
    bool isOpen() const { return !closed_; }

    // A touch that no key took: a miss, which closes the gate like a wrong key,
    // so random taps almost never get three keys in a row.
    void touchBegan(const eng::Touch& t) override;
    void backKey() override;
    void onEnter() override;
    void onExit() override;

private:
    void init(Done done);
    void tapped(int numeral);
    void finish(bool passed);
    // Every menu and layer of the scene but the gate's own stays off while the
    // gate is up, even one that a timer switches on meanwhile.
    void quiet();
    void wake();

    Done done_;
    std::array<int, kKeys> asked_{};
    std::array<eng::MenuItemImage*, 10> keys_{};
    std::array<eng::Node*, kKeys> shown_{};
    eng::MenuItemImage* close_ = nullptr;
    int next_ = 0;
    bool closed_ = false;
    struct Quieted {
        eng::Ptr<eng::Node> node;
        bool menu, touch, keypad;
    };
    std::vector<Quieted> quieted_;
    eng::Ptr<eng::Node> roomVeil_;  // over the room in the window's margins
};
