// The wardrobe, the last phase: the princess at full height wearing the look
// chosen so far, a column of ten category buttons (five at a time) and a panel
// of thumbnails whose items she puts on under the dress-or-separates rule, up
// to the done button that ends the game.
#pragma once
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "phases/common/eyes.h"
#include "phases/common/look_apply.h"
#include "phases/common/look_catalogue.h"
#include "phases/common/phase_layer.h"
#include "phases/dressup/wardrobe.h"
#include "phases/common/face_tap.h"

class ParticleSetup;

class DreesUp : public PhaseLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<DreesUp> create();
    ~DreesUp() override;
    const char* className() const override { return "DreesUp"; }

    static constexpr eng::Vec2 kFarAway{1.0e7f, 1.0e7f};
    static constexpr eng::Vec2 kFinaleSparkleAt{384, 600};  // round her upper half
    // The thumbnail panel at rest, and slid out to the right.
    static constexpr eng::Vec2 kPanelIn{0, -15}, kPanelOut{300, -15};
    // The phase's menu button mirrors the settings gear on the left, as in every
    // phase; the done button takes the right-hand corner, which the gear, parked
    // for the whole wardrobe, leaves free.
    static constexpr eng::Vec2 kMenuAt{kMenuButtonX, 970};
    static constexpr eng::Vec2 kDoneAt{710, 975};
    static constexpr eng::Vec2 kPanelShift{-120, -9};  // of the settings panel, off done's corner
    // The column's rows, for buttons 1-5 and again for 6-10.
    static constexpr float kRowY[5] = {737, 626, 513, 400, 289};
    // A thumbnail is drawn no larger than this box: on some pages two items
    // stand only 100 apart, and the socks' fifth sits 77 below the up arrow.
    static constexpr float kThumbFit = 90;
    // The praise lock lives in the marker's draw order.
    static constexpr int kLockFree = -25, kLockTaken = -24;

    // --- scene state ---
    float POSX = 1, POSY = 1, S = 1;
    eng::Vec2 touchPoint;
    int currentCategory = 1;
    int thumbPage = 0;
    look::UsedCategories usedFlags{kWardrobeCategories};
    bool donePulseStarted() const { return usedFlags.pulseStarted(); }
    eng::Sprite* flySprite = nullptr;
    // Which outfit is on show once the changes under way have landed: the
    // separates (top and bottom) or the dress.
    bool separatesShown = false;
    // The category of the item last put on, whose praise is due.
    int praiseCategory = 1;

    // --- build-time operations and ways out ---
    void start_touch();
    void allToolHide();
    void EyeRotation();
    void StopEyeRotation();
    void method_level() { leaveToPhaseSelection(); }
    void backKey() override { phaseBack(); }
    void leavingPhase() override;

    // --- play ---
    void touchBegan(const eng::Touch& t) override;
    void touchMoved(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;
    // -1 up, +1 down.
    void pageThumbnails(int delta);
    void pageColumn(int delta);
    void switchCategory(int i);
    // A tap on item k (1..10) of category c.
    void itemTap(int k, int c);
    void correctAppreciationVocal();
    void completePhase();
    void Last_vocal();

    // The done button answers (the phase is in play).
    bool doneLive() const;
    bool lockTaken() const;
    // Category c's item k is worn and on show.
    bool wearing(int c, int k) const;

    eng::Sprite* worn(int c) const { return wornSprites[c]; }
    eng::Sprite* thumb(int c, int k) const { return catalogue.shelf(c - 1).thumbs[k - 1]; }
    // A thumbnail's scale at rest: the design scale, shrunk to fit kThumbFit.
    float thumbScale(const eng::Sprite* t) const;
    std::vector<eng::Node*> spriteButtons() override;

    // --- nodes (plain references; the layer owns them) ---
    eng::Sprite* background = nullptr;
    eng::Layer* character = nullptr;
    eng::Sprite* carried[kCarriedCount] = {};
    eng::Sprite* wornSprites[kWardrobeCategories + 1] = {};  // by category number
    EyePair eyes;
    FaceTap faceTap;
    eng::Rect faceBox() const;  // in the layer's space
    eng::Layer* panelLayer = nullptr;
    eng::Sprite* panelPicture = nullptr;
    eng::Sprite* panelUp = nullptr;
    eng::Sprite* panelDown = nullptr;
    eng::Sprite* columnUp = nullptr;
    eng::Sprite* columnDown = nullptr;
    eng::Sprite* categoryButtons[kWardrobeCategories + 1] = {};  // by category number
    LookCatalogue catalogue;
    eng::Sprite* lockMarker = nullptr;
    eng::Sprite* flyPlaceholder = nullptr;
    eng::Sprite* doneButton = nullptr;
    ParticleSetup* particles = nullptr;

private:
    bool init();
    void buildCharacter();
    void restoreLook();
    void buildPanel();
    void buildColumn();
    void markSelected(int i);
    void takeOff(int c);
    void putOn(int k, int c);
    void showOutfit(bool separates, float delay);
    void hideToolsForShare(ShareSnapshot& share) override;
};
