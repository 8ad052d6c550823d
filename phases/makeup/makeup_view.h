// The make-up table: the princess's face and upper body with the look chosen
// so far, a four-page tool bar of seven make-up tools, and for the selected
// tool a catalogue of ten thumbnails whose items fly onto her face.
#pragma once
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "phases/common/eyes.h"
#include "phases/common/look_apply.h"
#include "phases/common/look_catalogue.h"
#include "phases/common/phase_layer.h"
#include "phases/common/tool_panel.h"
#include "phases/common/face_tap.h"

class makeup_view;

// The seven categories, in the order of their catalogue panels.
enum class MakeupCategory { Hair, EyeColour, EyeShadow, EyeLash, EarRings, Blush, Lips, None };
constexpr int kMakeupCategories = 7;

// One row a category: where its choice is kept, its pictures and tags, and
// how a second tap on an item is read.
struct MakeupRow {
    MakeupCategory category;
    int storeEntry;         // index into preValue
    const char* tool;       // tool-bar picture
    const char* thumb;      // thumbnail pattern, %d = 1..10
    int firstTag;           // tag of thumbnail 1
    const char* face;       // picture pattern on the face, %d = item
    bool bareIsEleven;      // without an item: picture 11 (else the sprite hides)
    int upTag;              // the up arrow's tag; the down arrow's is one more
    bool storeRule;         // a tap on the worn item (by the store) removes it; else the tag rule
    float flyScale;         // scale the flying picture reaches, in mean design scales
    void (makeup_view::*select)();
    void (makeup_view::*arrow)(eng::MenuItemImage*);
};
extern const MakeupRow kMakeupRows[kMakeupCategories];

class makeup_view : public PhaseLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<makeup_view> create();
    const char* className() const override { return "makeup_view"; }

    static constexpr eng::Vec2 kFarAway{1.0e7f, 1.0e7f};
    // Where a tool page not shown waits, right of the screen.
    static constexpr eng::Vec2 kPageAside{1000, 0}, kPageFarAside{10000, 0};
    // The done button, under the phase's menu button (which mirrors the gear):
    // the top row is the settings drawer's when it opens, and there the done
    // button's pulse stays clear of every other button and of the screen's edges.
    static constexpr eng::Vec2 kDoneAt{70, 870};
    static constexpr eng::Vec2 kFinaleSparkleAt{384, 620};  // round her face

    // --- scene state ---
    float POSX = 1, POSY = 1, S = 1;
    eng::Vec2 touchPoint;
    int toolPage = 1;
    int thumbPage = 0;
    MakeupCategory currentCategory = MakeupCategory::None;
    look::UsedCategories usedFlags{kMakeupCategories};
    int lastTag[kMakeupCategories] = {};
    int toggleState[kMakeupCategories] = {};
    look::PraiseLock appreciationLock;
    eng::Sprite* flySprite = nullptr;
    bool phaseComplete = false;
    bool donePulseStarted() const { return usedFlags.pulseStarted(); }

    // --- build-time operations and ways out ---
    void StartTouch() { setTouchEnabled(true); }
    void Next(eng::MenuItemImage* sender);
    void Previous(eng::MenuItemImage* sender);
    void hideAllTools();
    void EyeRotation();
    void StopEyeRotation();
    void method_level() { leaveToPhaseSelection(); }
    void backKey() override { phaseBack(); }

    // --- play ---
    void selectHair();
    void selectEyeBall();
    void selectEyeShadow();
    void selectEyeLash();
    void selectEarRing();
    void selectBlush();
    void selectLipstick();
    void hairAction(eng::MenuItemImage* sender);
    void eyeBallAction(eng::MenuItemImage* sender);
    void eyeShadowAction(eng::MenuItemImage* sender);
    void eyeLashAction(eng::MenuItemImage* sender);
    void earRingAction(eng::MenuItemImage* sender);
    void blushAction(eng::MenuItemImage* sender);
    void lipsAction(eng::MenuItemImage* sender);
    void touchBegan(const eng::Touch& t) override;
    void touchMoved(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;
    void changeEball(int k);
    void RightAppriciation();
    void last_voc();
    void completePhase();
    // A tap on item k (1..10) of category c.
    void tapItem(MakeupCategory c, int k);

    // The sprite on the face that category c changes (eye colour: eyeball A).
    eng::Sprite* faceOf(MakeupCategory c) const;
    eng::Layer* panelOf(MakeupCategory c) const { return panels[int(c)]; }
    eng::Sprite* thumbOf(MakeupCategory c, int k) const { return catalogue.shelf(int(c)).thumbs[k - 1]; }

    std::vector<eng::Node*> spriteButtons() override;

    // --- nodes (plain references; the layer owns them) ---
    eng::Layer* character = nullptr;
    eng::Sprite* body = nullptr;
    eng::Sprite* necklace = nullptr;
    eng::Sprite* eyeBack = nullptr;
    eng::Sprite* eyeballA = nullptr;
    eng::Sprite* eyeballB = nullptr;
    eng::Sprite* eyeShadow = nullptr;
    eng::Sprite* eyeLiner = nullptr;
    eng::Sprite* eyeLash = nullptr;
    eng::Sprite* blush = nullptr;
    eng::Sprite* hair = nullptr;
    eng::Sprite* earRings = nullptr;
    eng::Sprite* lips = nullptr;
    EyePair eyes;
    FaceTap faceTap;
    eng::Rect faceBox() const;  // in the layer's space
    eng::Sprite* background = nullptr;
    eng::Sprite* bottomBar = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Layer* toolPages[4] = {};
    eng::MenuItemImage* tools[kMakeupCategories] = {};
    eng::Sprite* powderPuff = nullptr;
    eng::MenuItemImage* nextArrow = nullptr;
    eng::MenuItemImage* previousArrow = nullptr;
    ToolPanel toolBar;
    eng::Layer* panels[kMakeupCategories] = {};
    LookCatalogue catalogue;
    eng::MenuItemImage* upArrows[kMakeupCategories] = {};
    eng::MenuItemImage* downArrows[kMakeupCategories] = {};
    // The start line's action (with its half-second wait) on the layer.
    static constexpr int kStartLineTag = 30;

private:
    bool init();
    void buildCharacter();
    void buildToolBar();
    void buildCatalogue();
    void restoreLook();
    std::vector<eng::Node*> toolNodes() const;
    void turnToolPage(int delta);
    void select(MakeupCategory c);
    void arrowAction(MakeupCategory c, eng::MenuItemImage* sender);
    void removeItem(MakeupCategory c);
    void applyItem(MakeupCategory c, int k);
    void hideToolsForShare(ShareSnapshot& share) override;
};
