// The salon scene: its build, the tool panel with its pages and shadows, the
// princess's expressions, the hint hand and the ways out.
#include "phases/hair/hair_salon.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "phases/common/pictures.h"
#include "screens/settings_panel.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

// Panel slots k = 1..12 in slot order, then the colour that the bottles work.
// The order of the rows is also the order in which a move looks for the tool in hand.
const HairToolRow kHairTools[13] = {
    {HairTool::Shampoo, "Panel_ShampooBottle.png", {113, 150}, 1, {0, 2}, &HairSalon::Shampoo_Method, "shampoo rub.mp3", true},
    {HairTool::Towel, "Panel_Towel.png", {397, 80}, 1, {10, 2.2f}, &HairSalon::Towel_Method, "towel.mp3", true},
    {HairTool::Shower, "Panel_Shower.png", {683, 75}, 1, {0, 2}, &HairSalon::Shower_Method, "shower.mp3", true},
    {HairTool::HairOil, "Panel_Hairoil.png", {113, 150}, 2, {10, 2.2f}, &HairSalon::HairOilMethod, "hair restoration.mp3", true},
    {HairTool::Comb, "Panel_Comb.png", {370, 125}, 2, {10, 2.2f}, &HairSalon::CombMethod, "comb.mp3", true},
    {HairTool::Dryer, "Panel_Dryer.png", {645, -10}, 2, {10, 2.2f}, &HairSalon::BlowerMethod, "blower.mp3", true},
    {HairTool::Scissor, "Panel_Scissor.png", {400, 115}, 3, {10, 2.2f}, &HairSalon::SccisorMethod, "scissor cut.mp3", true},
    {HairTool::Trimmer, "Panel_Trimmer.png", {150, 115}, 3, {70, 2.2f}, &HairSalon::TrimmerMethod, "hair trimmer.mp3", true},
    {HairTool::Straightener, "Panel_Straightner.png", {417, 140}, 4, {70, 2.2f}, &HairSalon::StraightMethod, "hair straightener.mp3", true},
    {HairTool::Curl, "Panel_Curlytool.png", {175, 125}, 4, {70, 2.2f}, &HairSalon::CurlMethod, "hair design machine sound.mp3", true},
    {HairTool::SoftCurl, "Panel_SoftCurly.png", {627, 140}, 4, {70, 2.2f}, &HairSalon::SoftCurlMethod, "hair design machine sound.mp3", true},
    {HairTool::Razor, "ToolRazor.png", {627, 115}, 3, {70, 2.2f}, &HairSalon::RazorMethod, "razer.mp3", false},  // one stroke, one sound
    {HairTool::Color, nullptr, {0, 0}, 0, {0, 0}, &HairSalon::ColorMethod, "spray.mp3", true},
};

// Looks the tool in hand up by its identifier, so the rows may move without breaking this lookup.
// With HairTool::None no row can match and the result is null, which a caller has to expect after
// ResetAllFlag and before the next select.
const HairToolRow* HairSalon::activeRow() const {
    for (const HairToolRow& row : kHairTools)
        if (row.tool == activeTool && activeTool != HairTool::None) return &row;
    return nullptr;
}

namespace {
// Counted from 0, so 2 is the third row of kHairTools. The shower is hung from its head instead of
// its centre, and the code that sets anchors and lifts the chosen tool tests for this slot.
constexpr int kShower = 2;  // slot of the shower among the tools
// Indexed by bottle: entries 0 to 5 are on page 5, 6 to 11 on page 6. The table is read once, to
// tint the bottles; select later takes the colour from the bottle's sprite.
const Color3B kBottleColours[12] = {{26, 159, 202}, {6, 68, 185},  {65, 0, 112},   {76, 231, 41},
                                    {255, 240, 205}, {255, 0, 0},  {251, 81, 0},   {10, 10, 10},
                                    {219, 0, 168},  {204, 253, 76}, {60, 14, 8},   {250, 222, 130}};
// The first item of each page is its default: a tool index, or a bottle index + 100.
constexpr int kPageDefault[7] = {0, 0, 3, 7, 9, 100, 106};

}  // namespace

Ptr<Scene> HairSalon::scene() { return Scene::createWith(create().get()); }

Ptr<HairSalon> HairSalon::create() {
    Ptr<HairSalon> l = make<HairSalon>();
    if (!l->init()) return nullptr;
    return l;
}

bool HairSalon::init() {
    // Places are given for a 768 x 1024 design. A 768 x 1152 screen gives POSX = 1, POSY = 1.125
    // and S = 1.0625, the mean, which is used where a picture is scaled evenly. The builders below
    // multiply by these factors, so they have to be set first.
    POSX = My_ScreenSize.width / 768.0f;
    POSY = My_ScreenSize.height / 1024.0f;
    S = (POSX + POSY) / 2;

    // Phase 1, starting bare.
    beginPhase(1, true);
    // The settings panel above everything.
    addSettingPanel(1000000, &hair_setting);
    // No back key for the first 5 s; the play state starts over.
    guardBackKey(5.0f);
    isLoopSoundPending = true;
    bubbleTag = 5000;
    dropTag = 2000;
    isHintEnabled = true;
    setTouchEnabled(true);
    // The princess, the tool panel and the effects.
    buildCharacter();
    buildPanel();
    // The panel and the effects have to exist before ResetAllFlag below, which moves the tools,
    // the bottles, the shampoo hand, the towel and the shower head without testing their pointers.
    buildEffects();
    // Every lock of hair as a sprite of its own.
    buildStrands();
    // She blinks and looks about now and then.
    schedule("Random_Animation", [this](float) { Random_Animation(); }, 3.0f);
    // The dryer's blow gives the front strands their draw order.
    ResetAllFlag();
    BlowerMethod({283 * POSX, 1003 * POSY});
    // The shampoo starts selected.
    select(tools[0], false, false);
    // The hint hand, now and every 6 s.
    schedule("ShowHint", [this](float) { ShowHint(); }, 6.0f);
    ShowHint();
    // Her default hair, and the salon's squash.
    SetDefaultHait();
    squashLayer(0.8f);
    // A shared picture has no tool panel: a cameo frame ends it at her shoulders.
    setShareFrame("HS_Share_Frame.png", 999999);
    // The opening voice line.
    if (Ptr<SoundAction> voice = SoundAction::create("TIME TO TAKE UP THE HAIR TREATMENT.mp3", 2.32f))
        runAction(seq(DelayTime::create(0.5f), voice).get());
    // Her other faces are decoded now, off the frame, so the first change of
    // expression draws at once instead of waiting for its pictures.
    for (const char* pic : {"eyebrow_happy.png", "lips_happy.png", "eyebrow_angry.png", "lips_weird.png",
                            "eyebrow_sad.png", "lips_sad.png", "eyeani_2_L.png", "eyeani_2_R.png", "eyeani_3_L.png",
                            "eyeani_3_R.png", "eyeani_4_L.png", "eyeani_4_R.png", "lips_blow1.png", "lips_blow-2.png",
                            "eyebrow_blow_1.png", "eyebrow_blow_2.png"})
        TextureCache::shared().get(pic);
    // The hair's shadow, the analytics screen name and the menu button.
    Check_Shadow();
    GoogleAnalytics::sendScreen("Moonpetal_HairSalon");
    // The menu button mirrors the settings gear on the left, so each stays one tap away.
    addMenuButton({kMenuButtonX, 1100}, 1000000, S, [this] { method_level(); });
    // ResetAllFlag has already called dropTool by now; that works without the held sprite because
    // dropTool tests heldTool before using it.
    buildHeldTool();
    return true;
}

void HairSalon::buildCharacter() {
    background = adopt(this, pictureOrEmpty("ph1_Background.png"), 0);
    background->setPosition(384, 512);
    background->setScale(POSX, 1.3f * POSY);
    panelBar = adopt(this, pictureOrEmpty("panel_new.png"), 6009);
    panelBar->setPosition(384, -44);

    struct Piece { const char* pic; Vec2 at; Sprite** slot; };
    // The pieces are all added at z 1, so the order of the rows is the only thing here that ranks
    // them: eye whites, eyeballs, the face over them, then the lids. Keep that order when adding a
    // piece.
    const Piece pieces[] = {
        {"Character_left_Eye_Back.png", {265.29f, 567.98f}, &leftEyeWhite},
        {"Character_Eye_Back_right.png", {482.93f, 567.98f}, &rightEyeWhite},
        {"Character_Eyeball_L.png", kLeftEyeballRest, &leftEyeball},
        {"Character_right_Eyeball.png", kRightEyeballRest, &rightEyeball},
        {"characetr_face.png", {371.09f, 587.86f}, &face},
        {"eyeani_1_L.png", {266.27f, 574.89f}, &leftEyelids},
        {"eyeani_1_R.png", {478.93f, 573.81f}, &rightEyelids},
        {"Character_Body.png", {385.03f, 46.90f}, &body},
        {"eyebrow_normal.png", {371.09f, 627.84f}, &eyebrows},
        {"Normal_Lips.png", {378.11f, 392.27f}, &lips},
    };
    for (const Piece& pt : pieces) {
        Ptr<Sprite> s = pictureOrEmpty(pt.pic);
        // The table holds design coordinates. On a screen with POSX = POSY = 2 the lips at
        // (378.11, 392.27) go to (756.22, 784.54).
        s->setPosition(pt.at.x * POSX, pt.at.y * POSY);
        s->setScale(POSX, POSY);
        addChild(s.get(), 1);
        *pt.slot = s.get();
    }
    eyes = {leftEyeball, rightEyeball, kLeftEyeballRest, kRightEyeballRest};
}

void HairSalon::buildPanel() {
    auto batch = [this](const char* pic, SpriteBatch** slot) {
        // If the picture fails to load, a plain node takes the batch's place in the layer and the
        // slot stays null, so users of dropBatch and bubbleBatch have to test for null, as
        // pageStep does.
        Ptr<SpriteBatch> b = SpriteBatch::create(pic, 500);
        Ptr<Node> n = b ? Ptr<Node>(b) : Node::create();  // without its picture nothing is ever added
        n->setPosition(0, 0);
        addChild(n.get(), 6008);
        *slot = b.get();
    };
    batch("sprywater.png", &dropBatch);
    batch("ShampooBubble.png", &bubbleBatch);

    rightArrow = adopt(this, Sprite::createButton("HS_Right_Arrow.png"), 6012);
    rightArrow->setPosition(736, 155);
    leftArrow = adopt(this, Sprite::createButton("HS_Left_Arrow.png"), 6012);
    leftArrow->setPosition(30, 155);
    leftArrow->setVisible(false);
    toolPanel.setArrows(leftArrow, rightArrow, ToolPanel::Arrows::Hide);
    toolPanel.setPageCount(6);

    // The panel is stacked by z: batches at 6008, the bar and the shadows at 6009, tools and
    // bottles at 6010, the hint hand at 6011, the arrows at 6012. A new panel picture has to fit
    // into this ladder.
    for (int k = 0; k < 12; ++k) {
        Ptr<Sprite> shadow = pictureOrEmpty("Panel_Tool_Shadow.png");
        shadow->setVisible(false);
        addChild(shadow.get(), 6009);
        tools[k].shadow = shadow.get();
    }
    // Slot k takes row k of kHairTools, and select relies on that match to turn a slot back into a
    // tool. The loop stops at 12 because the thirteenth row, the colour, has no picture and no
    // page.
    for (int k = 0; k < 12; ++k) {
        const HairToolRow& row = kHairTools[k];
        Ptr<Sprite> t = Sprite::createButton(row.picture);
        t->setPosition(row.rest);
        t->setScale(POSX, POSY);
        // The same anchor as showerHead in buildEffects. ResetAllFlag and select both leave it
        // alone, so this is the one place where the panel's shower gets it.
        if (k == kShower) t->setAnchor({0.7f, 0.85f});
        t->setVisible(row.page == 1);
        addChild(t.get(), 6010);
        tools[k].tool = t.get();
        // The rest place is kept as written in the table, without screen scaling; ResetAllFlag
        // works out the real position from it each time.
        tools[k].rest = row.rest;
        tools[k].page = row.page;
        toolPanel.add(&tools[k]);
    }

    hintHand = adopt(this, pictureOrEmpty("Indication_Hand.png"), 6011);
    hintHand->setPosition(380, 387);
    hintHand->setScale(0.7f * POSX, 0.7f * POSY);
    hintHand->setRotation(20);
    hintHand->setVisible(false);
    hint.attach(this, hintHand, kParked);

    for (int n = 0; n < 12; ++n) {
        PanelItem& b = bottles[n];
        // Six bottles to a page, 115 apart: bottle 0 is at x = 93, bottle 5 at 668, and bottle 6
        // starts again at 93 on the next page.
        b.rest = {93 + 115.0f * float(n % 6), 120};
        b.page = n < 6 ? 5 : 6;
        Ptr<Sprite> shadow = pictureOrEmpty("Panel_Tool_Shadow.png");
        Ptr<Sprite> tinted = pictureOrEmpty("Color_Bottle_Part2.png");
        Ptr<Sprite> top = pictureOrEmpty("Color_Bottle_Part1.png");
        for (Sprite* s : {shadow.get(), tinted.get(), top.get()}) {
            s->setVisible(false);
            s->setPosition(b.rest);
        }
        tinted->setScale(0.75f * POSX, 0.75f * POSY);
        top->setScale(0.75f * POSX, 0.75f * POSY);
        addChild(shadow.get(), 6009);
        addChild(tinted.get(), 6010);
        addChild(top.get(), 6010);
        b.shadow = shadow.get();
        b.tool = tinted.get();
        b.top = top.get();
        toolPanel.add(&b);
    }
    // Just the tinted part takes the colour; the top keeps its own. This tint is also the value
    // select copies into hairColor, so changing it changes what the bottle paints.
    for (int n = 0; n < 12; ++n) bottles[n].tool->setColor(kBottleColours[n]);
}

void HairSalon::buildEffects() {
    // The probe is only ever tested, never seen (and so costs no draw).
    hitDot = adopt(this, pictureOrEmpty("Black_Dot.png"), -1000);
    hitDot->setPosition(650, 100);
    hitDot->setVisible(false);
    auto sprite = [this](const char* pic, int z, Sprite** slot) {
        *slot = adopt(this, pictureOrEmpty(pic), z);
        (*slot)->setPosition(kParked);
    };
    sprite("ShampooHand.png", 6010, &shampooHand);
    sprite("Towel_On_Face.png", 6010, &towel);
    sprite("ph2_face_hower.png", 6009, &showerHead);
    showerHead->setAnchor({0.7f, 0.85f});
    // Returns null when the effect's file cannot be loaded, so showerWater, dryerAir and
    // oilSparkle each need a null test before use.
    auto system = [this](const char* plist, int z) -> ParticleSystem* {
        Ptr<ParticleSystem> p = ParticleSystem::create(plist);
        if (!p) return nullptr;
        p->setPosition(kParked);
        addChild(p.get(), z);
        return p.get();
    };
    showerWater = system("Z_waterShowerHead.plist", 6008);
    if (showerWater) {
        showerWater->setScale(S);
        showerWater->setRotation(-20);
    }
    dryerAir = system("drier.plist", 6010);
    oilSparkle = system("magic.plist", 10000);
}

// --- panel ---

void HairSalon::ResetAllFlag() {
    EffectRules::shared().stopAllButVoice();
    // Has to come before selectedItem is cleared: dropTool reaches the dimmed tray item through
    // selectedItem to give it back full opacity. The other way round, the item would stay dimmed.
    dropTool();
    selectedItem = nullptr;
    parkHint();
    // parkHint has just switched the hint off, so it is switched on again here; with these two
    // lines swapped, the hint would stay off after each reset.
    isHintEnabled = true;
    for (Node* n : {static_cast<Node*>(shampooHand), static_cast<Node*>(towel), static_cast<Node*>(showerHead)})
        n->setPosition(kParked);
    // Parked emitters also stop: off-screen they would still spend every frame on
    // their particles. A tool starts its effect afresh where it needs it.
    for (ParticleSystem* effect : {showerWater, dryerAir, oilSparkle})
        if (effect) {
            effect->setPosition(kParked);
            effect->stopSystem();
        }
    for (int k = 0; k < 12; ++k) {
        Sprite* t = tools[k].tool;
        // Besides ending the wobble, this takes away the mark of being in hand: panelTap treats a
        // tool with running actions as the chosen one.
        t->stopAllActions();
        t->setRotation(0);
        // The rest positions already include the panel's 60-unit lowering.
        t->setPosition(tools[k].rest.x, tools[k].rest.y + 60 - 60 * POSY);
        if (k != kShower) t->setAnchor({0.5f, 0.5f});
        float h = t->contentSize().height;
        const HairToolRow& row = kHairTools[k];
        // The offset's x is a distance but its y is a divisor of the picture's height. With {10,
        // 2.2} and a picture 220 high, the shadow lies 10 to the right and 100 below the tool's
        // position. A y of 0 would divide by zero.
        tools[k].shadow->setPosition(t->x() + row.shadowOffset.x, t->y() - h / row.shadowOffset.y);
    }
    for (int n = 0; n < 12; ++n) {
        PanelItem& b = bottles[n];
        for (Sprite* s : {b.tool, b.top}) {
            s->stopAllActions();
            // The tools' formula with the bottles' rest height of 120 already added: 120 + 60 - 60
            // * POSY. At POSY = 1 that is 120, at POSY = 1.5 it is 90.
            s->setPosition(b.rest.x, 180 - 60 * POSY);
            s->setAnchor({0.5f, 0.5f});
            s->setRotation(0);
        }
        b.shadow->setPosition(b.tool->x(), b.tool->y() - b.top->contentSize().height / 2.8f);
    }
    activeTool = HairTool::None;
}

// Expects ResetAllFlag to have run first, as its callers here see to: the lift is measured from
// where the item stands now, and the previous item's wobble is not stopped here. byPaging matters
// for bottles alone.
void HairSalon::select(PanelItem& item, bool isBottle, bool byPaging) {
    selectedItem = &item;
    if (!isBottle) {
        // The slot number comes from the item's address, so a bottle must never get here; isBottle
        // has to be right.
        activeTool = kHairTools[&item - tools].tool;
        Sprite* t = item.tool;
        t->runAction(ToolPanel::selectionWobble());
        t->runAction(MoveTo::create(0.3f, {t->x(), t->y() + 1 * POSY}).get());
        t->setRotation(0);
        item.shadow->setVisible(false);
        // The shower is raised by a move and keeps its anchor. Other tools rise through the
        // anchor: with the position unchanged, going from 0.5 to 0.3 shifts the picture up by a
        // fifth of its height, and it then turns about a point below its middle.
        if (&item == &tools[kShower]) t->runAction(MoveTo::create(0.3f, {t->x(), t->y() + 35 * POSY}).get());
        else t->setAnchor({0.5f, 0.3f});
        return;
    }
    activeTool = HairTool::Color;
    Color3B c = item.tool->color();
    hairColor[0] = c.r;
    hairColor[1] = c.g;
    hairColor[2] = c.b;
    for (Sprite* s : {item.tool, item.top}) {
        s->runAction(ToolPanel::selectionWobble());
        s->setRotation(0);
        s->setAnchor({0.5f, 0.3f});
        if (byPaging) s->runAction(MoveTo::create(0.3f, {s->x(), s->y() + 1 * POSY}).get());
    }
}

// delta is 1 or -1, and the caller has to ask canTurn first, since the new page number goes
// straight into kPageDefault. The reset comes before the page changes, so the old tool is back at
// rest when its page is hidden.
bool HairSalon::pageStep(int delta) {
    Sprite* arrow = delta > 0 ? rightArrow : leftArrow;
    ResetAllFlag();
    EffectRules::shared().play("Tap Button.mp3");
    // Every bubble and drop goes with a page change.
    if (bubbleBatch)
        for (auto& c : std::vector<Ptr<Node>>(bubbleBatch->children())) RemoveChildBubble(c.get());
    if (dropBatch)
        for (auto& c : std::vector<Ptr<Node>>(dropBatch->children())) RemoveChildDrop(c.get());
    arrow->runAction(seq(ScaleTo::create(0.15f, 0.9f * S), ScaleTo::create(0.15f, S)));
    int from = toolPanel.page();
    toolPanel.showPage(from, false);
    toolPanel.setPage(from + delta);
    toolPanel.showPage(toolPanel.page(), true);
    // Going from page 5 to 6 reads 106, which selects bottles[6]. Page 3 reads 7, the trimmer: it
    // stands leftmost at x = 150, although the scissors have the lower slot.
    int def = kPageDefault[toolPanel.page()];
    if (def >= 100) select(bottles[def - 100], true, true);
    else select(tools[def], false, true);
    Check_Shadow();
    return true;
}

void HairSalon::panelTap(Vec2 p) {
    // The shower's head rests under the right arrow: the tool in hand keeps the arrow's rim.
    const Node* inHand = nullptr;
    for (PanelItem* it : toolPanel.items())
        if (it->tool->isVisible() && it->tool->numberOfRunningActions() > 0) inHand = it->tool;
    // A touch taken by an arrow ends here even if there is no page to turn to, so it never falls
    // through to a tool lying beneath.
    if (int delta = toolPanel.arrowAt(p, inHand)) {
        if (toolPanel.canTurn(delta)) pageStep(delta);
        return;
    }
    for (PanelItem* it : toolPanel.items()) {
        Sprite* s = it->tool;
        // The chosen tool has its wobble running and is passed over, so tapping it again neither
        // resets nor restarts it. Items of other pages are hidden and fail the first test. The
        // first match wins, with tools looked at before bottles as buildPanel added them.
        if (s->isVisible() && s->numberOfRunningActions() == 0 && s->boundingBox().contains(p)) {
            ResetAllFlag();
            EffectRules::shared().play("Tap Button.mp3");
            // Tools and bottles share one list of pointers, so the address tells them apart:
            // inside the bottles array it is a bottle, otherwise select may index it as a tool.
            bool isBottle = it >= bottles && it < bottles + 12;
            select(*it, isBottle, false);
            Check_Shadow();
            return;
        }
    }
}

void HairSalon::Check_Shadow() { toolPanel.checkShadows(); }

// --- expressions ---

void HairSalon::setExpression(const char* brows, const char* mouth) {
    eyebrows->setPicture(brows);
    lips->setPicture(mouth);
}

void HairSalon::Random_Animation() {
    // Each mood has one chance in ten, and the remaining seven values give a blink. At one draw
    // every 3 s, a mood comes up about every 10 s on average.
    switch (rand32() % 10) {
        case 0: Happy_Animation(); break;
        case 1: Angry_Animation(); break;
        case 2: Sad_Animation(); break;
        default: EyeAnimation(); break;
    }
}

static void backToNormalLater(HairSalon* s) {
    // This ends whatever runs on the layer itself, so an action that must outlast a change of mood
    // needs another node to run on. Blinks and the blown face run on the face's own sprites and
    // are not touched.
    s->stopAllActions();  // a pending return to normal gives way to the newer one
    s->runAction(seq(DelayTime::create(1.0f), CallFunc::create([s] { s->Normal_Animation(); })).get());
}

void HairSalon::Happy_Animation() {
    setExpression("eyebrow_happy.png", "lips_happy.png");
    backToNormalLater(this);
}
void HairSalon::Angry_Animation() {
    setExpression("eyebrow_angry.png", "lips_weird.png");
    backToNormalLater(this);
}
void HairSalon::Sad_Animation() {
    setExpression("eyebrow_sad.png", "lips_sad.png");
    backToNormalLater(this);
}
void HairSalon::Normal_Animation() { setExpression("eyebrow_normal.png", "Normal_Lips.png"); }

void HairSalon::EyeAnimation() {
    for (auto [lid, side] : {std::pair{leftEyelids, "L"}, std::pair{rightEyelids, "R"}}) {
        std::string s = side;
        // Three frames of 0.15 s make a blink of 0.45 s. It begins and ends with the picture the
        // lids have at rest.
        Ptr<Animation> a = Animation::create({"eyeani_1_" + s + ".png", "eyeani_2_" + s + ".png", "eyeani_1_" + s + ".png"}, 0.15f);
        lid->runAction(Animate::create(a.get()).get());
    }
}

void HairSalon::blownFaceOn() {
    auto blow = [](Sprite* s, const std::string& a, const std::string& b) {
        // The loop started below never ends by itself, so without this stop a second call would
        // lay another loop over the first.
        s->stopAllActions();
        Ptr<Animation> anim = Animation::create({a, b}, 0.05f);
        s->runAction(RepeatForever::create(Animate::create(anim.get())).get());
    };
    blow(leftEyelids, "eyeani_3_L.png", "eyeani_4_L.png");
    blow(rightEyelids, "eyeani_3_R.png", "eyeani_4_R.png");
    blow(lips, "lips_blow1.png", "lips_blow-2.png");
    blow(eyebrows, "eyebrow_blow_1.png", "eyebrow_blow_2.png");
}

void HairSalon::blownFaceOff() {
    // The loops have to stop before the resting pictures are set, or their next frame would
    // replace them. Normal_Animation then restores the brows and lips, which the two lines for the
    // lids do not cover.
    for (Sprite* s : {leftEyelids, rightEyelids, lips, eyebrows}) s->stopAllActions();
    leftEyelids->setPicture("eyeani_1_L.png");
    rightEyelids->setPicture("eyeani_1_R.png");
    Normal_Animation();
}

void HairSalon::eyesFollow(Vec2 p) {
    // The gaze follows the finger's distance from the middle of the screen. With POSX = POSY = 1
    // the middle is (384, 512), so a finger at (634, 512) gives a shift of (3, 0).
    eyes.look((p - Vec2(0.5f * 768 * POSX, 0.5f * 1024 * POSY)) * 0.012f);
}

// --- the hint ---

void HairSalon::parkHint() {
    hint.park();
    // The 6 s schedule keeps calling ShowHint, which returns at once while this is false;
    // ResetAllFlag is what switches it on again here.
    isHintEnabled = false;
}

void HairSalon::ShowHint() {
    if (!isHintEnabled) return;
    // The hand jumps to the start while still hidden, and is shown only then, so its jump is not
    // seen. The whole run takes about 1 s, well inside the 6 s between two hints.
    hintHand->runAction(seq(MoveTo::create(0.001f, {152, 499}), Show::create(), Blink::create(0, 3),
                            CallFunc::create([this] { ParticleOnHint(); }), MoveTo::create(1.0f, {639, 672}),
                            CallFunc::create([this] { ParticleOnHint(); }), Hide::create())
                            .get());
}

void HairSalon::ParticleOnHint() {
    Ptr<ParticleSystem> p = ParticleSystem::create("TapPartical.plist");
    if (!p) return;
    // The place is read when the callback runs, so the first sparkle appears at the start of the
    // hand's path and the second at its end.
    p->setPosition(hintHand->x(), hintHand->y() + 50 * POSY);
    p->setScale(POSX, POSY);
    addChild(p.get(), 6011);
    // A sparkle that has burnt out leaves, so a long visit does not pile them up.
    if (p->duration() >= 0) {
        // A particle born at the very end of the emission can still live its lifespan plus the
        // variance. With 0.5 s of emission, a lifespan of 1 s and a variance of 0.25 s, the node
        // goes after 2.25 s, the last 0.5 s being a margin. A negative duration means endless
        // emission, and such a node stays.
        float life = p->duration() + p->lifespan() + p->config().lifespanVariance + 0.5f;
        // The callback holds a plain pointer because the node itself runs the action; an owning
        // one would make the node and its action keep each other alive.
        Node* raw = p.get();
        p->runAction(seq(DelayTime::create(life), CallFunc::create([this, raw] { RemoveChildSeq(raw); })).get());
    }
}

// --- the shared picture ---

void HairSalon::hideToolsForShare(ShareSnapshot& share) {
    // Only what is visible now is handed over, so an arrow already hidden on the first or last
    // page is not recorded as something the picture took away.
    for (Node* n : {static_cast<Node*>(panelBar), static_cast<Node*>(leftArrow), static_cast<Node*>(rightArrow),
                    static_cast<Node*>(hintHand)})
        if (n->isVisible()) share.hide(n);
    for (PanelItem* it : toolPanel.items())
        if (it->tool->isVisible()) {
            share.hide(it->tool);
            if (it->top) share.hide(it->top);
            // The shadow is not hidden but sent to z -1, behind the background at z 0, which
            // leaves its visible flag as it was.
            share.setZOrder(it->shadow, -1);
        }
}
