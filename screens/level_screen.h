// The phase selection: a strip of four phase pictures that slides one page per
// step, with next, previous, back and language buttons.
#pragma once
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace eng {
class ParticleSystem;
}
class LanguageSelection;

class level_screen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<level_screen> create();
    const char* className() const override { return "level_screen"; }

    void nextLevel();
    void prevlevel();
    void scaelEffect();
    void lyrSetFromPlayArea();
    void ManageMultiTouch();
    void phaseSelected();
    void ShowCustPopup();
    void keybk();
    void ScaleMyView();

    void touchBegan(const eng::Touch& t) override;
    void backKey() override;

    // What a test or a dump needs to find.
    eng::Sprite* page(int phase) const { return phase >= 1 && phase <= 4 ? pages_[phase - 1] : nullptr; }
    eng::Sprite* nextButton() const { return next_; }
    eng::Sprite* previousButton() const { return previous_; }
    eng::Sprite* backButton() const { return back_; }
    eng::Sprite* languageButton() const { return language_; }
    eng::ParticleSystem* fireworks() const { return fireworks_; }
    LanguageSelection* picker() const { return picker_.get(); }
    bool isBusy() const { return busy_; }

private:
    void init();
    void step(int direction);
    void slidePages();
    bool pageTest(eng::Vec2 p);
    void press(eng::Sprite* button, float squeeze);
    void openPicker();
    void toTitle();

    eng::Sprite* background_ = nullptr;
    eng::Sprite* back_ = nullptr;
    eng::Sprite* language_ = nullptr;
    eng::Sprite* next_ = nullptr;
    eng::Sprite* previous_ = nullptr;
    eng::Sprite* pages_[4] = {};
    eng::ParticleSystem* fireworks_ = nullptr;
    eng::Ptr<LanguageSelection> picker_;
    bool busy_ = false;
    bool backKeyArmed_ = false;
    eng::Vec2 lastTouch_;  // where the last touch began, in layer space
};
