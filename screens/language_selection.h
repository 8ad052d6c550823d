// The language picker: a pop-up with a scrolling list of the 55 languages,
// opened over the title screen and the phase selection.
#pragma once
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class VEScrollView;

// The localised text of a key in the current language (settings and the text
// file are read again at every call, so a new choice applies at once). A key
// or language the file lacks gives the English text, else the key itself.
std::string OrvMultiLanguageString(const std::string& key);

class LanguageSelection : public eng::Layer {
public:
    static eng::Ptr<LanguageSelection> create();
    ~LanguageSelection() override;
    const char* className() const override { return "LanguageSelection"; }

    // The scroll view's tap callback: choose the language of the tapped cell.
    void scrollTouchHandler(eng::Node* cell);
    // Closes the picker as its close button does (the opening screen's back key).
    void close();

    void onEnter() override;
    void onExit() override;
    void touchBegan(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;

    VEScrollView* scrollView() const { return scroll_; }
    eng::Sprite* closeButton() const { return close_; }
    // The cell of the language in use when the picker opened (marked and scrolled into view).
    eng::Node* currentCell() const { return current_; }

private:
    bool init();
    void showCurrent(int id);
    // The veil laid over the scene's room in a window's margins while the picker is up.
    void veilTheRoom(bool on);
    VEScrollView* scroll_ = nullptr;
    eng::Node* current_ = nullptr;
    eng::Sprite* close_ = nullptr;
    eng::Ptr<eng::Node> roomVeil_;
    bool closing_ = false;
    bool entered_ = false;
    static int shown_;  // pickers in a running scene
};
