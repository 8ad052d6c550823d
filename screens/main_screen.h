// The title screen: the stage with its cheering audience, the princess, the
// game's title, the play and language buttons and the settings drawer.
#pragma once
#include <cstdint>

#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"

namespace eng {
class ParticleSystem;
class SkeletonNode;
}  // namespace eng

class MainScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<MainScreen> create();
    // Starts decoding the title's pictures (and the round fade's), so that its first
    // frame, which follows the splash without a transition to hide it, finds them ready.
    static void preloadPictures();
    const char* className() const override { return "MainScreen"; }
    // The look of the title when it is text: the title pictures' letters.
    static eng::TextPaint titlePaint();

    void play();
    void MultiLanguage_Action();
    void EntryEffect();
    void IdleEffect();
    void create_SettingPanel();
    void ActionOnSettingPanel(eng::MenuItemImage* sender);
    void EnabledPanel();
    void DisabledPanel();
    void title_sound();
    void title_Vocal();
    void ShowCustPopup();
    void startTouch();
    void setTouchOn();
    void ScaleMyView();

    void touchBegan(const eng::Touch& t) override;
    void backKey() override;

    // What a test or a dump needs to find.
    eng::Node* title() const;
    bool titleIsLabel() const { return titleIsLabel_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* languageButton() const { return language_; }
    eng::SkeletonNode* princess() const { return princess_; }
    eng::Menu* drawer() const { return drawer_; }
    bool drawerOpen() const { return drawerOpen_; }

private:
    void init();
    void buildTitle();
    void wobble(eng::Node* button, std::function<void()> then);
    void clickSound();
    void share();

    eng::SkeletonNode* princess_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* language_ = nullptr;
    eng::Sprite* titlePicture_ = nullptr;
    eng::Label* titleLabel_ = nullptr;
    eng::ParticleSystem* stars_ = nullptr;
    eng::Menu* drawer_ = nullptr;
    eng::MenuItemImage* gear_ = nullptr;
    eng::MenuItemImage* musicButton_ = nullptr;
    eng::MenuItemImage* vocalButton_ = nullptr;
    eng::MenuItemImage* shareButton_ = nullptr;

    bool titleIsLabel_ = false;
    bool titleTapArmed_ = true;
    bool drawerOpen_ = false;
    uint32_t lastClick_ = 0;
};
