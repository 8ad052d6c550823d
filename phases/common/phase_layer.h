// What the four phase scenes share around their own play: the build steps that
// set the phase up (the look, the phase number, the settings panel, the back-key
// guard, the analytics name, the menu button), the ways out to the phase
// selection, and the share's hide-and-restore.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "screens/phase_share.h"

class SettingPanal;

// Records the state of every node a share changes, so that the restore puts
// back exactly what was there, whatever happened to the node in between.
class ShareSnapshot {
public:
    void hide(eng::Node* n);
    void move(eng::Node* n, eng::Vec2 to);
    void setZOrder(eng::Node* n, int z);
    void restore();

private:
    struct Saved {
        eng::Node* node;
        bool visible;
        eng::Vec2 position;
        int z;
    };
    Saved& remember(eng::Node* n);
    std::vector<Saved> saved_;
};

class PhaseLayer : public eng::Layer, public PhaseShareTarget {
public:
    // Where the phase's own menu button sits, in the phase layer: the mirror of
    // the settings gear across the screen, so that neither covers the other.
    static constexpr float kMenuButtonX = 768 - 710;

    SettingPanal* panel = nullptr;
    eng::Menu* menu = nullptr;
    eng::MenuItemImage* menuButton = nullptr;

    // The settings panel's side.
    eng::Layer* phaseLayer() override { return this; }
    void setPhaseBackKey(bool on) override { setKeypadEnabled(on); }
    void hideForShare() override;
    void restoreAfterShare() override;
    void leavingPhase() override;
    eng::Vec2 designScale() const override { return {1, designSquash_}; }

    // The phase's own ways out. `phaseBack` is the back key (ignored while
    // KeyBKfalse is up); `leaveToPhaseSelection` the menu button's leaving.
    void phaseBack();
    void leaveToPhaseSelection();
    // A drag closes the settings drawer and takes the menu button out of the
    // finger's way; the lift (or a step that ends the drag early) brings both back.
    void clearForDrag();
    void backFromDrag();
    eng::Vec2 menuHome() const { return menuHome_; }
    // Where the menu button waits, far off the screen: during a drag, and once
    // the done button has ended the phase.
    static constexpr eng::Vec2 kMenuAsideForDrag{1.0e6f, 1.0e6f};
    static constexpr eng::Vec2 kMenuAsideAtTheEnd{1.0e8f, 1.0e8f};

    // The touchable sprites of the phase that work as buttons (paging arrows),
    // for the check that no shown button covers another.
    virtual std::vector<eng::Node*> spriteButtons() { return {}; }

protected:
    // Build steps, called by the phase in its own order.
    // Sets whichlevel; clears the look when the phase starts every pass bare.
    void beginPhase(int number, bool clearsLook);
    // Makes the settings panel at z, keeps it in `global` and hides its extra buttons.
    SettingPanal* addSettingPanel(int z, SettingPanal** global);
    // Back key off now, and on again with KeyBKfalse down after `delay` seconds.
    void guardBackKey(float delay);
    // A menu at `at` holding the menu button (tag 1001) that calls `onTap`.
    eng::MenuItemImage* addMenuButton(eng::Vec2 at, int z, float scale, std::function<void()> onTap);
    // The layer's vertical squash as designed: set now, and drawn so in shares.
    void squashLayer(float sy) {
        designSquash_ = sy;
        setScaleY(sy);
    }
    // Which of the phase's nodes a share hides or moves (the menu button and
    // blinking lids are hidden for every phase).
    virtual void hideToolsForShare(ShareSnapshot& share) = 0;
    // A picture over the whole design area shown only in shared pictures (a
    // frame that finishes what the tool panel would cut off), at z.
    void setShareFrame(const char* picture, int z);
    // Lids that blink by themselves: a share never catches them shut.
    void addBlinkingLids(eng::Node* lids) { blinkingLids_.push_back(lids); }

private:
    // Replaces the scene through the round fade; every way out goes here.
    void leave();
    ShareSnapshot share_;
    std::vector<eng::Node*> blinkingLids_;
    eng::Node* shareFrame_ = nullptr;
    eng::Vec2 menuHome_;
    float designSquash_ = 1;
};
