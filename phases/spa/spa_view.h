// The face spa: a close-up of the princess's face, squashed to 0.75 on screen,
// and a treatment panel of five pages along the bottom. The player pages with
// two arrows, picks a tool and drags it over the face; thirteen steps in their
// order end the phase.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "phases/common/celebration.h"
#include "phases/common/hint_hand.h"
#include "phases/common/phase_layer.h"
#include "phases/common/tool_panel.h"
#include "phases/common/voice_lines.h"
#include "phases/common/face_tap.h"

namespace eng {
class ParticleSystem;
}

class SpaView : public PhaseLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<SpaView> create();
    ~SpaView() override;
    const char* className() const override { return "SpaView"; }

    static constexpr int kPages = 5, kPoints = 35, kPimples = 5, kHairs = 10;
    // Where a node not needed waits, far off the screen.
    static constexpr eng::Vec2 kParked{1.0e7f, 1.0e7f};
    // The eraser waits off the screen between strokes; the eyebrow sparkle until a hair is pulled.
    static constexpr eng::Vec2 kEraserStart{-100000, -100000}, kEraserParked{100000, 100000};
    static constexpr eng::Vec2 kSparkleWaiting{10000, 10000};
    static constexpr float kSquash = 0.75f;
    static constexpr eng::Vec2 kFinaleSparkleAt{384, 700};  // round her face, in the squashed layer
    static constexpr float kMenuY = 1145;  // on screen in the squash, level with the gear
    static const eng::Vec2 kFacePoints[kPoints];
    static const eng::Vec2 kPimplePoints[kPimples];
    static const eng::Vec2 kHairPoints[kHairs];

    // --- the scene and its build (in spa_view.cpp) ---
    void closeEye();
    void openEye();
    void setIndication(unsigned rotation, float moveTime, float delay, bool mirrored, eng::Vec2 from, eng::Vec2 to);
    void callIndication() { hint.callIndication(); }
    void hideIndication() { hint.hideIndication(); }
    void Start_Sound();
    void last_vocal();
    void setTouchOn();
    void meth_def();
    void method_level() { leaveToPhaseSelection(); }
    void backKey() override { phaseBack(); }
    void update(float dt) override;
    bool allStepsDone() const;
    // Shows the hand over mask 1, as at the start, after `delay`.
    void showMaskHand(float delay);

    // --- treatments (spa_treatments.cpp) ---
    void touchBegan(const eng::Touch& t) override;
    void touchMoved(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;
    // After a wash: the eyes' flag down and touch back 1.2 s later.
    void touchEnded();
    void showerMoveSFX();
    void steamerMoveSFX();
    void towelMoveSFX();
    void showerMove();

    // --- masks and the washing check (spa_masks.cpp) ---
    void visitRenderTexture();
    void clearRenderTexture();
    void maskMoveSFX() { maskSoundLatch = false; }
    void changeOpacity();

    // --- treatment state ---
    eng::Vec2 touchPoint;
    int currentPage = 1;
    bool touchOn = true;
    bool toolEyesClosed = false;
    int mask1State = 0, mask2State = 0;
    int faceMaskHiddenCNT = 0;
    bool snapshot1Ready = false, snapshot2Ready = false;
    bool maskTouched = false;
    uint32_t maskSoundId = 0;
    bool maskSoundLatch = false;
    bool showerHeld = false;
    int dropCount = 0;
    bool effectTimerArmed = false;
    uint32_t showerSoundId = 0, steamerSoundId = 0, towelSoundId = 0;
    bool showerSoundStarted = false, steamerSoundStarted = false, towelSoundStarted = false;
    int towelState = 0, pimpleRemoverState = 0, browRemoverState = 0;
    bool steamerHeld = false, cucumberHeld = false;
    int cucumberChoice = -1;
    FaceTap faceTap;
    bool toolInHand() const;
    eng::Rect faceBox() const;  // in the layer's space
    int cucumberInHand = 0;  // the slice picked for the drag in progress: 1 left, 2 right
    bool leftEyeCovered = false, rightEyeCovered = false;
    bool shower5Armed = false;
    bool mask1Done = false, dry1Done = false, wash1Done = false;
    bool mask2Done = false, dry2Done = false, wash2Done = false;
    bool pimplesDone = false, browsDone = false;
    bool steamDone = false, dry4Done = false;
    bool cucumbersDone = false, dry5Done = false, wash5Done = false;
    bool spaCelebrated = false;
    float blinkGap = 2;
    eng::Vec2 hairL3, hairR3;

    HintHand hint;
    ToolPanel toolPanel;
    VoiceLines voices;
    CelebrationLatch celebration;

    // --- nodes (plain references; the layer owns them) ---
    eng::Sprite* background = nullptr;
    eng::Sprite* hand = nullptr;
    eng::Layer* faceLayer = nullptr;
    eng::Sprite* eyeBack = nullptr;
    eng::Sprite* leftEyeball = nullptr;
    eng::Sprite* rightEyeball = nullptr;
    eng::Sprite* character = nullptr;
    eng::Sprite* eyeLiner = nullptr;
    eng::Sprite* eyeLash = nullptr;
    eng::Sprite* blackheadOverlay = nullptr;
    eng::Sprite* spotOverlay = nullptr;
    eng::Sprite* leftDarkCircle = nullptr;
    eng::Sprite* rightDarkCircle = nullptr;
    eng::Sprite* browHairs[kHairs] = {};
    eng::Sprite* blinkSprite = nullptr;
    eng::Sprite* hairTowel = nullptr;
    eng::Sprite* closedEyes = nullptr;
    eng::Sprite* panelBackground = nullptr;
    eng::Sprite* nextArrow = nullptr;
    eng::Sprite* previousArrow = nullptr;
    eng::Layer* pages[kPages] = {};
    // Panel items; a page without a towel or shower keeps null there.
    eng::Sprite* mask1Item = nullptr;
    eng::Sprite* mask2Item = nullptr;
    eng::Sprite* towelItems[kPages] = {};
    eng::Sprite* showerItems[kPages] = {};
    eng::Sprite* pimpleRemoverItem = nullptr;
    eng::Sprite* tweezersItem = nullptr;
    eng::Sprite* steamerItem = nullptr;
    eng::Sprite* plate = nullptr;
    eng::Sprite* leftSlice = nullptr;
    eng::Sprite* rightSlice = nullptr;
    eng::Sprite* pimples[kPimples] = {};
    eng::Sprite* pimpleHints[kPimples] = {};
    eng::Sprite* browHints[2] = {};
    eng::Sprite* showerHead = nullptr;
    eng::ParticleSystem* showerStream = nullptr;
    eng::Sprite* probes[4] = {};
    eng::Sprite* steamerHead = nullptr;
    eng::ParticleSystem* steam = nullptr;
    eng::Sprite* movingTowel = nullptr;
    eng::Sprite* leftFaceCucumber = nullptr;
    eng::Sprite* rightFaceCucumber = nullptr;
    eng::Sprite* maskPicture = nullptr;
    eng::RenderTexture* faceSnapshot = nullptr;
    eng::Sprite* markers[kPoints] = {};
    eng::Sprite* drops[kPoints] = {};
    eng::Sprite* eraser = nullptr;
    eng::Sprite* brush1 = nullptr;
    eng::Sprite* brush2 = nullptr;
    eng::Sprite* remover = nullptr;
    eng::Sprite* removerTip = nullptr;
    eng::Sprite* tweezers = nullptr;
    eng::ParticleSystem* hairSparkle = nullptr;

    // Where an item of a page rests, in the spa's own space.
    eng::Vec2 itemSpot(eng::Sprite* item) const;
    // A page's item under a point of the spa's space.
    bool hitItem(eng::Sprite* item, eng::Vec2 p) const;
    static bool available(const eng::Sprite* item) { return item && item->opacity() > 200; }
    // The step flags, the celebration and the page, for scene dumps.
    StateList dumpState() const override;
    std::vector<eng::Node*> spriteButtons() override { return {nextArrow, previousArrow}; }

    float s = 1;  // mean design scale
    float unitX = 1, unitY = 1;

private:
    bool init();
    void buildFace();
    void buildPanel();
    void buildTools();
    void turnPage(int delta);
    void hideToolsForShare(ShareSnapshot& share) override;

    // Treatments.
    void pickTool(eng::Vec2 p);
    void dragShower(eng::Vec2 p);
    void dragSteamer(eng::Vec2 p);
    void dragPimpleRemover(eng::Vec2 p);
    void dragTweezers(eng::Vec2 p);
    void dragCucumber(eng::Vec2 p);
    void dragTowel(eng::Vec2 p);
    void putToolBack();
    void placeCucumber(eng::Sprite* cucumber, bool leftEye);
    void stopToolSounds();
    // The water and the steam stop and wait off the screen.
    void parkStream();
    void parkSteam();
    void toolComplete();
    void touchOffFor(float seconds);
    void pulseNextArrow();
    void restartDripping(eng::Sprite* drop, int i);
    void dropsBackOnFace(bool visible, bool freshDripping);
    void markersBack();

    // Masks.
    void pickMask(int which);
    void paintMask(eng::Vec2 p, eng::Vec2 previous);
    void maskComplete(int which);
    void releaseMask(int which);
    void washCheck(int page);
    void steamCheck();
    void washComplete(int page);
    void page5WashComplete();
};
