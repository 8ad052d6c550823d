// The hair salon: the princess's head and shoulders with her hair of 291
// strand sprites, the six-page tool panel, her expressions, the hint hand, and
// the twelve tools and twelve colours that work on the strands.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "phases/common/eyes.h"
#include "phases/common/hint_hand.h"
#include "phases/common/phase_layer.h"
#include "phases/common/tool_panel.h"
#include "phases/common/face_tap.h"

namespace eng {
class ParticleSystem;
}
class SettingPanal;
class HairSalon;

// The tool in the princess's hair: one at a time, or none between a panel tap's
// reset and its selection.
enum class HairTool {
    None, Shampoo, Towel, Shower, HairOil, Comb, Dryer, Scissor, Trimmer, Straightener, Curl, SoftCurl, Razor, Color
};

// One row a tool: its panel picture and resting place (the twelve panel tools
// k = 1..12 in slot order; the colour, worked by the bottles, has none), the
// shadow's x offset and the divisor of the picture height that places it, what
// a stroke does and the sound a stroke starts.
struct HairToolRow {
    HairTool tool;
    const char* picture;
    eng::Vec2 rest;
    int page;
    eng::Vec2 shadowOffset;
    void (HairSalon::*method)(eng::Vec2);
    const char* sound;
    bool loops;
};
extern const HairToolRow kHairTools[13];

class HairSalon : public PhaseLayer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<HairSalon> create();
    const char* className() const override { return "HairSalon"; }

    // Where nodes that are not needed wait, far outside the view.
    static constexpr eng::Vec2 kParked{1.0e6f, 1.0e6f};
    static constexpr int kCapacity = 500, kRotationCapacity = 300;
    // Test-only: every lock of the default hair-do is made this many times (1 to
    // kMaxLayoutMultiplier, copies after the originals), with the capacities grown
    // alike, so benchmarks can tell how each tool's cost grows with the strands.
    static inline int layoutMultiplier = 1;
    static constexpr int kMaxLayoutMultiplier = 8;
    static int capacity() { return kCapacity * layoutMultiplier; }
    static int rotationCapacity() { return kRotationCapacity * layoutMultiplier; }

    // --- the strands ---
    eng::Sprite* FrontHair[kCapacity * kMaxLayoutMultiplier] = {};
    eng::Sprite* BackHair[kCapacity * kMaxLayoutMultiplier] = {};
    std::vector<eng::Vec2> PositionsFrontHair, PositionsBackHair;
    int isFrontHairStraight[kCapacity * kMaxLayoutMultiplier] = {};
    int isBackHairStraight[kCapacity * kMaxLayoutMultiplier] = {};
    float PreviousRotationFrontHair[kRotationCapacity * kMaxLayoutMultiplier] = {};
    float PreviousRotationBackHair[kRotationCapacity * kMaxLayoutMultiplier] = {};
    // Set by the first strand a move turns: the strands it turns after that start
    // from their own rotation, and the move records every rotation once at its end.
    bool strandTurnedThisMove = false;
    int frontCount() const { return int(PositionsFrontHair.size()); }
    int backCount() const { return int(PositionsBackHair.size()); }

    void SetDefaultHait();
    void SetPreviousRotation();
    float changingAngleAccordingToCoordinateSystem(eng::Vec2 a, eng::Vec2 b, float angle);
    void ParticleGenerator(eng::Sprite* strand, eng::Vec2 p, float lengthFactor);
    void RemoveChildSeq(eng::Node* n);

    // The strand tests the tools share.
    bool hits(eng::Sprite* strand, eng::Vec2 p) const;
    bool overlaps(eng::Sprite* strand, eng::Node* probe) const;
    bool present(eng::Sprite* strand) const;
    float lengthFactor(eng::Sprite* strand, eng::Vec2 p) const;
    float strokeAngle(eng::Vec2 p) const;
    float blowRotation(eng::Sprite* strand, eng::Vec2 p);
    // Turns a strand to the stroke at P; the tool's move records the previous rotations once after.
    void turnToStroke(eng::Sprite* strand, float& previous, eng::Vec2 p);

    // --- the scene ---
    float POSX = 1, POSY = 1, S = 1;
    HairTool activeTool = HairTool::None;
    // The row of the tool in hand, or none.
    const HairToolRow* activeRow() const;
    ToolPanel toolPanel;  // six pages: three tools or six colour bottles each
    int currentPage() const { return toolPanel.page(); }
    int hairColor[3] = {0, 0, 0};
    bool isHintEnabled = true;
    bool isToolUsed = false, isLoopSoundPending = true;
    eng::Vec2 touchBeganPoint, touchLastPoint;
    int bubbleTag = 5000, dropTag = 2000;

    void method_level() { leaveToPhaseSelection(); }
    void ResetAllFlag();
    void Check_Shadow();
    void panelTap(eng::Vec2 p);
    void ShowHint();
    void ParticleOnHint();
    void Random_Animation();
    void Happy_Animation();
    void Angry_Animation();
    void Sad_Animation();
    void EyeAnimation();
    void Normal_Animation();
    void eyesFollow(eng::Vec2 p);
    void blownFaceOn();
    void blownFaceOff();
    void parkHint();
    // The picture of the working tool at the finger, and the tray item it came from.
    void holdTool(eng::Vec2 p);
    void dropTool();

    // --- the tools (touch handling and the washing/drying tools) ---
    void touchBegan(const eng::Touch& t) override;
    void touchMoved(const eng::Touch& t) override;
    void touchEnded(const eng::Touch& t) override;
    void backKey() override { phaseBack(); }
    void Shampoo_Method(eng::Vec2 p);
    void Towel_Method(eng::Vec2 p);
    void Shower_Method(eng::Vec2 p);
    void CombMethod(eng::Vec2 p);
    void BlowerMethod(eng::Vec2 p);
    void HairOilMethod(eng::Vec2 p);
    void RemoveChildBubble(eng::Node* bubble);
    void RemoveChildDrop(eng::Node* drop);
    // --- cutting, styling, colouring ---
    void SccisorMethod(eng::Vec2 p);
    void TrimmerMethod(eng::Vec2 p);
    void RazorMethod(eng::Vec2 p);
    void StraightMethod(eng::Vec2 p);
    void CurlMethod(eng::Vec2 p);
    void SoftCurlMethod(eng::Vec2 p);
    void ColorMethod(eng::Vec2 p);
    // The shared cut; false when it does not apply.
    bool cut(eng::Sprite* strand, eng::Vec2 p);

    std::vector<eng::Node*> spriteButtons() override { return {leftArrow, rightArrow}; }

    // --- nodes (plain references; the layer owns them) ---
    PanelItem tools[12];    // k = 1..12 at index k - 1
    PanelItem bottles[12];  // n = 1..12 at index n - 1
    eng::Sprite* background = nullptr;
    eng::Sprite* panelBar = nullptr;
    eng::Sprite* rightArrow = nullptr;
    eng::Sprite* leftArrow = nullptr;
    eng::Sprite* hintHand = nullptr;
    HintHand hint;
    FaceTap faceTap;
    EyePair eyes;
    eng::Sprite* leftEyeWhite = nullptr;
    eng::Sprite* rightEyeWhite = nullptr;
    eng::Sprite* leftEyeball = nullptr;
    eng::Sprite* rightEyeball = nullptr;
    eng::Sprite* face = nullptr;
    eng::Sprite* leftEyelids = nullptr;
    eng::Sprite* rightEyelids = nullptr;
    eng::Sprite* body = nullptr;
    eng::Sprite* eyebrows = nullptr;
    eng::Sprite* lips = nullptr;
    eng::Sprite* hitDot = nullptr;
    eng::Sprite* shampooHand = nullptr;
    eng::Sprite* towel = nullptr;
    eng::Sprite* showerHead = nullptr;
    eng::ParticleSystem* showerWater = nullptr;
    eng::ParticleSystem* dryerAir = nullptr;
    eng::ParticleSystem* oilSparkle = nullptr;
    eng::SpriteBatch* dropBatch = nullptr;
    eng::SpriteBatch* bubbleBatch = nullptr;
    eng::Sprite* heldTool = nullptr;  // parked and hidden but while a tool works
    eng::Sprite* heldCap = nullptr;   // a bottle's cap on the held bottle
    PanelItem* selectedItem = nullptr;

    static constexpr eng::Vec2 kLeftEyeballRest{269.29f, 566.90f};
    static constexpr eng::Vec2 kRightEyeballRest{479.91f, 565.82f};

private:
    bool init();
    void buildStrands();
    void buildPanel();
    void buildCharacter();
    void buildEffects();
    void buildHeldTool();
    void select(PanelItem& item, bool isBottle, bool byPaging);
    void setExpression(const char* brows, const char* mouth);
    bool pageStep(int delta);
    void hideToolsForShare(ShareSnapshot& share) override;
};
