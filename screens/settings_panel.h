// The settings panel inside every phase: the next and menu buttons, and a
// drawer behind the gear with the music and sound switches and the share button.
#pragma once
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/render_texture.h"

class PhaseShareTarget;

class SettingPanal : public eng::Layer {
public:
    // `phase` may be left out when the panel is added to the phase layer itself.
    static eng::Ptr<SettingPanal> create(PhaseShareTarget* phase = nullptr);
    ~SettingPanal() override;
    const char* className() const override { return "SettingPanal"; }

    // What the phase scene calls.
    void Hide_Buttons();
    void hideSettingPanal();
    void showSettingPanal();
    void isviewdone();

    // Button actions.
    void Setting(eng::MenuItemImage* sender);
    void Sound(eng::MenuItemImage* sender);
    void Sound_effect(eng::MenuItemImage* sender);
    void Menu(eng::MenuItemImage* sender);
    void Next(eng::MenuItemImage* sender);
    void Share(eng::MenuItemImage* sender);
    // The grown-up's switch for the gate before a share (behind the gate itself).
    void gateSwitch(eng::MenuItemImage* sender);

    // What a test or a dump needs to find.
    eng::MenuItemImage* nextButton() const { return next_; }
    eng::MenuItemImage* gearButton() const { return gear_; }
    eng::MenuItemImage* menuButton() const { return menu_; }
    eng::MenuItemImage* musicButton() const { return music_; }
    eng::MenuItemImage* effectsButton() const { return effects_; }
    eng::MenuItemImage* shareButton() const { return share_; }
    eng::MenuItemImage* gateButton() const { return gate_; }
    // A shared picture is still being written.
    bool sharing() const { return saving_.valid(); }
    bool drawerOpen() const { return drawer_ == kOpen; }
    bool sharedSinceGear() const { return sharedSince_; }

private:
    static constexpr int kClosed = 1, kOpen = 2;

    void init(PhaseShareTarget* phase);
    PhaseShareTarget* phase() const;
    void setDrawerTouch(bool on, bool withNext);
    static eng::Menu* menuOf(eng::MenuItemImage* b);
    static void place(eng::MenuItemImage* b, eng::Vec2 p);
    static void enable(eng::MenuItemImage* b, bool on);
    // The picture is whole (or failed): keep it, and open the share sheet
    // straight away or behind the gate.
    void answerShare();
    void phaseBackKeyLater();
    static const char* gatePicture();

    PhaseShareTarget* phase_ = nullptr;
    eng::MenuItemImage* next_ = nullptr;
    eng::MenuItemImage* gear_ = nullptr;
    eng::MenuItemImage* menu_ = nullptr;
    eng::MenuItemImage* music_ = nullptr;
    eng::MenuItemImage* effects_ = nullptr;
    eng::MenuItemImage* share_ = nullptr;
    eng::MenuItemImage* gate_ = nullptr;
    eng::PendingFile saving_;
    std::vector<eng::Ptr<eng::Texture>> gatePictures_;  // from the tap until the gate is offered
    int drawer_ = kClosed;
    bool sharedSince_ = false;
};
