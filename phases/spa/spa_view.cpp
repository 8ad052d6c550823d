// The spa scene: its build, the panel's paging, the hint hand, the blinking,
// the reset on a page change, the end of the phase and the share.
#include "phases/spa/spa_view.h"

#include <cstdio>

#include "app/globals.h"
#include "app/host.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "phases/common/blinking_eyes.h"
#include "phases/common/paint_texture.h"
#include "phases/common/pictures.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"
#include "phases/common/finale.h"

using namespace eng;

// Markers and drops share these 35 points by index: markers[i] and drops[i] both return to point
// i.
const Vec2 SpaView::kFacePoints[kPoints] = {
    {248, 684}, {273, 701}, {301, 719}, {338, 736}, {379, 746}, {436, 721}, {474, 710}, {504, 684}, {311, 678},
    {363, 696}, {417, 682}, {377, 633}, {375, 564}, {378, 525}, {377, 480}, {200, 503}, {239, 481}, {298, 473},
    {221, 446}, {276, 425}, {276, 380}, {308, 348}, {356, 316}, {393, 315}, {421, 328}, {451, 360}, {465, 383},
    {494, 397}, {535, 490}, {451, 457}, {462, 486}, {547, 519}, {504, 426}, {244, 414}, {514, 466},
};
// One index ties together a pimple, its hint circle and the puff shown when it is removed.
const Vec2 SpaView::kPimplePoints[kPimples] = {{284, 691}, {390, 614}, {501, 483}, {303, 456}, {306, 353}};
// The first five are one brow and the last five the other. The tests for j < 5 and side * 5 rest
// on this order.
const Vec2 SpaView::kHairPoints[kHairs] = {{236, 653}, {227, 668}, {293, 645}, {274, 667}, {313, 652},
                                           {505, 652}, {522, 664}, {457, 643}, {469, 666}, {429, 649}};

namespace {
// A little more than the 768 units of the layout's width, so a page waiting aside is fully out of
// the picture.
constexpr float kPageStep = 786;
constexpr Vec2 kHandFrom{218, 240}, kHandTo{218, 300};
// The touchEnded without arguments uses the same key as a literal. The two must match, or one wait
// could no longer cancel the other.
constexpr const char* kTouchOn = "setTouchOn";
}  // namespace

// Passes on a failed create as null, so the caller has to check.
Ptr<Scene> SpaView::scene() {
    Ptr<SpaView> v = create();
    return v ? Scene::createWith(v.get()) : nullptr;
}

Ptr<SpaView> SpaView::create() {
    Ptr<SpaView> v = make<SpaView>();
    if (!v->init()) return nullptr;
    return v;
}

// The pointer is cleared only when the bursts are this scene's own. If another scene has already
// set up its bursts, they must survive this one's end.
SpaView::~SpaView() {
    // The bursts live and go with the spa.
    if (particle && particle->parent() == this) particle = nullptr;
}

bool SpaView::init() {
    // Positions are laid out for 768 by 1024. A screen of 768 by 1152 gives unitX 1, unitY 1.125
    // and s 1.0625; s is for sprites that must keep their proportions, the other two for those
    // that stretch with the screen.
    unitX = My_ScreenSize.width / 768.0f;
    unitY = My_ScreenSize.height / 1024.0f;
    s = (unitX + unitY) / 2;
    voices.attach(this);

    // Phase 2, starting bare.
    beginPhase(2, true);
    // No back key for the first 5 s; the play state starts over.
    guardBackKey(5.0f);
    setTouchEnabled(true);
    currentPage = 1;
    touchOn = true;
    // The sparkle bursts, above everything.
    Ptr<ParticleSetup> bursts = ParticleSetup::create();
    addChild(bursts, 1000000);
    // A plain pointer: the bursts are kept alive as a child of the scene, and the destructor
    // clears it.
    particle = bursts.get();
    addSettingPanel(10000, &spaSetting);
    scheduleOnce("Start_Sound", [this](float) { Start_Sound(); }, 1.0f);
    // The face, the tool panel, the tools and the effects.
    blinkGap = blinking::drawGap();
    // The order counts. buildFace uses the blink gap drawn just before, and buildTools needs the
    // face layer from buildFace and the panel items from buildPanel.
    buildFace();
    buildPanel();
    buildTools();
    // Copied before any hair can be pulled, since dragTweezers overwrites a pulled hair's
    // position. Indexes 2 and 7 are the third hair of each brow.
    hairL3 = browHairs[2]->position();
    hairR3 = browHairs[7]->position();
    // Per-frame work, the spa's squash and the analytics screen name.
    scheduleUpdate();
    squashLayer(kSquash);  // a share draws the spa as it is seen
    GoogleAnalytics::sendScreen("Moonpetal_SpaView");
    // The menu button mirrors the settings gear on the left, so each stays one tap away.
    addMenuButton({kMenuButtonX, kMenuY}, 10000, s, [this] { method_level(); });
    return true;
}

void SpaView::buildFace() {
    background = adopt(this, pictureOrEmpty("ph2_Bg_ipad.png"), 0);
    background->setPosition(384, 512);
    background->setScale(unitX, 1.35f);
    hand = adopt(this, pictureOrEmpty("hand.png"), 10000);
    hand->setPosition(kParked);
    hint.attach(this, hand, kParked);

    Ptr<Layer> face = Layer::create();
    face->setPosition(0, 0);
    addChild(face, 0);
    faceLayer = face.get();
    // Each row names the member that receives its sprite, so a piece left out of the table leaves
    // that member unset for the code that uses it later.
    struct Piece { const char* pic; Vec2 at; Sprite** slot; };
    const Piece pieces[] = {
        {"ph2_eye_back.png", {374, 584}, &eyeBack},
        {"ph2_eye_ball.png", {261, 583}, &leftEyeball},
        {"ph2_eye_ball.png", {487, 585}, &rightEyeball},
        {"ph2_character.png", {384, 510}, &character},
        {"ph2_eye_liner.png", {374, 584}, &eyeLiner},
        {"ph2_eye_lash.png", {372, 592}, &eyeLash},
        {"ph2_face_blackag_mask.png", {371, 540}, &blackheadOverlay},
        {"ph2_face_dot_mask.png", {369, 530}, &spotOverlay},
        {"ph2_eyeDarkCircle_left.png", {252, 593}, &leftDarkCircle},
        {"ph2_eyeDarkCircle_right.png", {492, 593}, &rightDarkCircle},
    };
    for (const Piece& pt : pieces) {
        *pt.slot = adopt(faceLayer, pictureOrEmpty(pt.pic), 0);
        (*pt.slot)->setPosition(pt.at);
        (*pt.slot)->setScale(unitX, unitY);
    }
    // Both eyes use one picture; the right one is mirrored.
    rightEyeball->setFlippedX(true);
    for (int j = 0; j < kHairs; ++j) {
        char name[32];
        // The number starts again for the second brow: j = 7 gives 7 % 5 + 1 = 3 and so
        // eyeBrow_hair_R_3.png.
        std::snprintf(name, sizeof name, j < 5 ? "eyeBrow_hair_L_%d.png" : "eyeBrow_hair_R_%d.png", j % 5 + 1);
        browHairs[j] = adopt(faceLayer, pictureOrEmpty(name), 0);
        browHairs[j]->setPosition(kHairPoints[j]);
        browHairs[j]->setScale(unitX, unitY);
    }
    blinkSprite = adopt(faceLayer, pictureOrEmpty("ph2_eye_animation.png"), 1000);
    blinkSprite->setPosition(372, 592);
    blinkSprite->setScale(unitX, unitY);
    blinkSprite->runAction(blinking::forever(blinkGap));
    addBlinkingLids(blinkSprite);
    hairTowel = adopt(faceLayer, pictureOrEmpty("ph2_hair_towel.png"), 25);
    hairTowel->setPosition(372, 751);
    hairTowel->setScale(unitX, unitY);
    // The same picture and place as the blinking sprite, but still. closeEye and openEye swap the
    // two.
    closedEyes = adopt(faceLayer, pictureOrEmpty("ph2_eye_animation.png"), 998);
    closedEyes->setPosition(372, 592);
    closedEyes->setScale(s);
    closedEyes->setVisible(false);
}

void SpaView::buildPanel() {
    panelBackground = adopt(this, pictureOrEmpty("panel_new.png"), 15);
    panelBackground->setPosition(384, -66);
    panelBackground->setScale(unitX, unitY);
    nextArrow = adopt(this, Sprite::createButton("next_arrow.png"), 35);
    nextArrow->setPosition(725, 31);
    nextArrow->setScale(s);
    previousArrow = adopt(this, Sprite::createButton("previous_arow.png"), 35);
    previousArrow->setPosition(41, 31);
    previousArrow->setScale(s);
    // The first page has nothing before it, so this arrow starts dimmed.
    previousArrow->setOpacity(ToolPanel::kDimmed);
    toolPanel.setArrows(previousArrow, nextArrow, ToolPanel::Arrows::Dim);
    toolPanel.setPageCount(kPages);
    toolPanel.setPage(1);

    // The hint hand.
    setIndication(150, 0.7f, 2.0f, true, kHandFrom, kHandTo);
    // The panel's five pages, each waiting aside.
    for (int k = 0; k < kPages; ++k) {
        // All pages wait one step to the right, which is where turnPage expects the next one to
        // slide in from.
        pages[k] = adopt(this, Layer::create(), 25);
        pages[k]->setPosition(kPageStep, 0);
    }
    // The first page waits below instead and rises into place after half a second.
    pages[0]->setPosition(0, -300);
    pages[0]->runAction(seq(DelayTime::create(0.5f), MoveTo::create(0.3f, {0, 0})));

    // The tools on each page.
    auto item = [&](int page, const char* pic, Vec2 at, bool unit, int z = 0) {
        // Pages are counted from 1 here and in currentPage, but from 0 in the arrays. With unit
        // set the item stretches with the screen, otherwise it scales evenly by s.
        Sprite* it = adopt(pages[page - 1], Sprite::createButton(pic), z);
        it->setPosition(at);
        if (unit) it->setScale(unitX, unitY);
        else it->setScale(s);
        return it;
    };
    auto towel = [&](int page, Vec2 at) {
        // Each page keeps its own towel item, because an item belongs to one page layer and slides
        // with it.
        towelItems[page - 1] = item(page, "ph2_panel_item_towel.png", at, true);
        towelItems[page - 1]->setOpacity(ToolPanel::kDimmed);
    };
    auto shower = [&](int page) {
        showerItems[page - 1] = item(page, "ph2_panel_item_shower.png", {659, 15}, false, 10);
        // showerHead gets the same anchor in buildTools, so the item and the carried head are
        // placed by the same point.
        showerItems[page - 1]->setAnchor({0.5f, 0.8f});
    };
    mask1Item = item(1, "ph2_panel_item_mask1.png", {181, 50}, true);
    towel(1, {457, 34});
    shower(1);
    mask2Item = item(2, "ph2_panel_item_mask2.png", {182, 43}, true);
    towel(2, {457, 34});
    shower(2);
    pimpleRemoverItem = item(3, "ph2_panel_item_pimpleRemover.png", {232, 21}, false, 10);
    tweezersItem = item(3, "ph2_panel_item_eyeHair_remoevr.png", {558, 21}, false, 10);
    steamerItem = item(4, "ph2_panel_item_Steamer.png", {232, 111}, true);
    towel(4, {539, 34});
    plate = item(5, "ph2_panel_item_cucumber_pleat.png", {212, 31}, true);
    leftSlice = item(5, "ph2_panel_item_cucumber_on_pleat_left.png", {162, 43}, true);
    rightSlice = item(5, "ph2_panel_item_cucumber_on_pleat_right.png", {262, 43}, true);
    towel(5, {457, 34});
    shower(5);
}

void SpaView::buildTools() {
    // The pulsing circles that show where a tool goes.
    auto pulsing = [this](Sprite* c) {
        // The circle swings between 0.3 and 0.25 of s without end, even while hidden. Showing a
        // hint therefore only takes a change of visibility or position.
        c->setScale(0.3f * s);
        c->runAction(RepeatForever::create(seq(ScaleTo::create(0.3f, 0.25f * s), ScaleTo::create(0.3f, 0.3f * s))));
        c->setVisible(false);
    };
    for (int i = 0; i < kPimples; ++i) {
        pimples[i] = adopt(faceLayer, pictureOrEmpty("pimple.png"), 0);
        pimples[i]->setPosition(kPimplePoints[i]);
        pimples[i]->setScale(s);
    }
    for (int i = 0; i < kPimples; ++i) {
        // These circles are also the hit targets: dragPimpleRemover tests the tip against them,
        // not against the pimple pictures.
        pimpleHints[i] = adopt(faceLayer, pictureOrEmpty("hint-circle.png"), 1000);
        pimpleHints[i]->setPosition(kPimplePoints[i]);
        pulsing(pimpleHints[i]);
    }
    for (Sprite*& c : browHints) {
        c = adopt(faceLayer, pictureOrEmpty("hint-circle.png"), 1000);
        c->setPosition(kParked);
        pulsing(c);
    }

    // The tools as the finger carries them.
    auto tool = [this](const char* pic, int z, Vec2 at, float scale) {
        // Most carried tools start at scale 0, which hides them until their drag sets a real
        // scale.
        Sprite* t = adopt(this, pictureOrEmpty(pic), z);
        t->setPosition(at);
        t->setScale(scale);
        return t;
    };
    auto effect = [this](const char* plist, int z, Vec2 at) -> ParticleSystem* {
        Ptr<ParticleSystem> p = ParticleSystem::create(plist);
        // A missing effect is allowed: the member stays null and the tools work without it, which
        // is why later code tests these pointers.
        if (!p) return nullptr;
        p->setPosition(at);
        // A parked emitter would still spend every frame on its particles: it
        // starts when its tool is picked up.
        p->stopSystem();
        addChild(p, z);
        return p.get();
    };
    showerHead = tool("ph2_face_hower.png", 10, itemSpot(showerItems[0]), 0);
    showerHead->setAnchor({0.5f, 0.8f});
    showerStream = effect("shower_view1_particle1.plist", 1000, kParked);
    // The probes stay invisible. dragShower only moves them, to mark where the water falls beside
    // the head.
    for (Sprite*& probe : probes) {
        probe = tool("ph2_cucumber_on_face_left.png", 10, kParked, 1);
        probe->setScale(unitX, unitY);
        probe->setVisible(false);
    }
    steamerHead = tool("ph2_steamer_on_face.png", 10, itemSpot(showerItems[0]), 0);
    steam = effect("steamSp.plist", 59, kParked);
    movingTowel = tool("ph2_moving_towel.png", 10, itemSpot(towelItems[0]), 0);
    leftFaceCucumber = tool("ph2_cucumber_on_face_left.png", 10, itemSpot(towelItems[0]), 0);
    rightFaceCucumber = tool("ph2_cucumber_on_face_right.png", 10, itemSpot(towelItems[0]), 0);
    maskPicture = adopt(faceLayer, pictureOrEmpty("ph2_face_blackag_mask_Apply.png"), 10);
    maskPicture->setPosition(370, 529);
    maskPicture->setScale(unitX, unitY);
    maskPicture->setVisible(false);
    Ptr<RenderTexture> rt = RenderTexture::create(int(My_ScreenSize.width), int(My_ScreenSize.height));
    // faceSnapshot is set only when the texture could be made. It lies at 11, just above the mask
    // picture at 10.
    if (rt) {
        rt->setPosition(384, 512);
        faceLayer->addChild(rt, 11);
        faceSnapshot = rt.get();
    }
    for (int i = 0; i < kPoints; ++i) {
        markers[i] = adopt(faceLayer, pictureOrEmpty("pimple.png"), -1080);
        markers[i]->setPosition(kFacePoints[i]);
        markers[i]->setScale(s);
    }
    for (int i = 0; i < kPoints; ++i) {
        drops[i] = adopt(faceLayer, pictureOrEmpty("spa_drop.png"), 9);
        drops[i]->setPosition(kFacePoints[i]);
        drops[i]->setScale(unitX, unitY);
        // The drops start hidden, but their dripping already runs, so showing them needs no new
        // action.
        drops[i]->setVisible(false);
        restartDripping(drops[i], i);
    }

    // The eraser is only ever drawn into the snapshot, never on screen.
    eraser = tool("ph2_cucumber_on_face_left.png", 11111, kEraserStart, 0.2f);
    eraser->setBlendFunc(paint::kErase);
    eraser->setVisible(false);
    brush1 = tool("ph2_face_blackag_mask_brush.png", 10, mask1Item->position(), 0);
    brush2 = tool("ph2_face_dot_mask_brush.png", 10, mask2Item->position(), 0);
    remover = tool("ph2_pimple_remover_on_face.png", 10, pimpleRemoverItem->position(), 0);
    // Shared by the remover and the tweezers. It is hidden by visibility and not by a zero scale,
    // because its box must keep a size for the hit tests; the small scale keeps them precise.
    removerTip = tool("hint-circle.png", -1000, pimpleRemoverItem->position(), 0.1f * s);
    removerTip->setVisible(false);
    tweezers = tool("ph2_eye_hair_remover_animation_1.png", 10, tweezersItem->position(), 0);
    hairSparkle = effect("eyebrow_pra.plist", 10000, kSparkleWaiting);
    if (hairSparkle) hairSparkle->setScale(unitX, unitY);
}

// Turns a place on a page into the view's coordinates by adding the page's position. An item at
// (659, 15) gives (659, 15) on the page on show and (1445, 15) on one waiting at 786.
Vec2 SpaView::itemSpot(Sprite* item) const {
    if (!item || !item->parent()) return kParked;
    return item->parent()->position() + item->position();
}

bool SpaView::hitItem(Sprite* item, Vec2 p) const {
    if (!item || !item->parent()) return false;
    // The reverse of itemSpot: the page's offset is taken from the point, so a sliding page is hit
    // where it stands at that moment.
    return item->boundingBox().contains(p - item->parent()->position());
}

// --- eyes, hand, sounds ---

void SpaView::closeEye() {
    // Hidden by scale, as the blinking action is left running and openEye only has to restore the
    // size.
    blinkSprite->setScale(0);
    closedEyes->setVisible(true);
}

void SpaView::openEye() {
    blinkSprite->setScale(s);
    closedEyes->setVisible(false);
}

void SpaView::setIndication(unsigned rotation, float moveTime, float delay, bool mirrored, Vec2 from, Vec2 to) {
    hint.setIndication(float(rotation), moveTime, delay, mirrored, from, to, 0.7f * s);
}

void SpaView::showMaskHand(float delay) { setIndication(150, 0.7f, delay, true, kHandFrom, kHandTo); }

void SpaView::Start_Sound() { EffectRules::shared().play("TIME TO TAKE THE SPA TREATMENT.mp3"); }

void SpaView::last_vocal() { EffectRules::shared().play("MY FACE IS GLOWING NOW .mp3"); }

void SpaView::setTouchOn() {
    touchOn = true;
    setTouchEnabled(true);
}

// There is one wait at a time: a new call drops the old one, so the latest call decides when touch
// returns. The touchOn flag is not cleared here.
void SpaView::touchOffFor(float seconds) {
    setTouchEnabled(false);
    unschedule(kTouchOn);
    scheduleOnce(kTouchOn, [this](float) { setTouchOn(); }, seconds);
}

// --- paging ---

void SpaView::turnPage(int delta) {
    EffectRules& audio = EffectRules::shared();
    if (delta > 0) {
        nextArrow->stopAllActions();  // it may be pulsing
        nextArrow->setScale(s);
    }
    audio.play("Tap Button.mp3");
    int old = currentPage;
    // The bounds are not checked here; touchBegan makes sure there is a page in that direction.
    currentPage += delta;
    toolPanel.setPage(currentPage);
    // A page still rising or sliding stops first, so two pages of live tools
    // never end up on show together.
    ToolPanel::slidePage(pages[old - 1], {-delta * kPageStep, 0}, 0.5f);
    // Going forward, the old page moves 786 to the left and the new one comes to 0 from the right;
    // going back, the signs turn round. Pages already passed therefore wait on the left.
    ToolPanel::slidePageTo(pages[currentPage - 1], {0, 0}, 0.5f);
    // Longer than the 0.5 s slide, so no tool can be picked from a moving page.
    touchOffFor(0.7f);
    meth_def();
    hideIndication();
    clearRenderTexture();
    snapshot1Ready = snapshot2Ready = false;
    // The hand comes back only while the first mask is still on offer and has not been touched.
    if (currentPage == 1 && available(mask1Item) && !maskTouched) showMaskHand(0.5f);
}

// Puts the per-visit state back on each page turn. The Done flags are left alone, so finished
// steps still count towards the end of the phase.
void SpaView::meth_def() {
    markersBack();
    dropsBackOnFace(false, false);
    effectTimerArmed = showerHeld = false;
    dropCount = 0;
    shower5Armed = cucumberHeld = false;
    mask1State = mask2State = 0;
    openEye();
    // Index 2 is skipped because page 3 has no towel item to dim.
    for (int k : {0, 1, 3, 4}) towelItems[k]->setOpacity(ToolPanel::kDimmed);
    rightEyeCovered = leftEyeCovered = false;
    cucumberChoice = -1;
    leftSlice->setScale(s);
    rightSlice->setScale(s);
    // The cucumbers slide down out of the picture, and once they move onAnEye no longer counts
    // them as placed.
    for (Sprite* c : {leftFaceCucumber, rightFaceCucumber}) c->runAction(MoveBy::create(0.5f, {0, -1300}));
}

void SpaView::markersBack() {
    for (int i = 0; i < kPoints; ++i) markers[i]->setPosition(kFacePoints[i]);
}

// The two flags are separate: without freshDripping the drops keep their running cycle and wait,
// and only their place and visibility change.
void SpaView::dropsBackOnFace(bool visible, bool freshDripping) {
    for (int i = 0; i < kPoints; ++i) {
        drops[i]->setPosition(kFacePoints[i]);
        drops[i]->setVisible(visible);
        if (freshDripping) restartDripping(drops[i], i);
    }
}

void SpaView::restartDripping(Sprite* drop, int i) {
    // Without this a second cycle would run beside the first and both would move the same drop.
    drop->stopAllActions();
    // A wait in [1.5 s, 4.5 s], drawn once for the drop from the stream for looks,
    // so that a scripted draw meant for a choice of the game is not used up here.
    float wait = 1.5f + 3.0f * float(effectsRand32() % 1000001) / 1.0e6f;
    Vec2 at = kFacePoints[i];
    // Each round waits, sets the drop back opaque at its point, lets it slide 10 down in 1.5 s and
    // hides it by opacity. The return to the point keeps the drop from creeping down the face
    // round by round.
    drop->runAction(RepeatForever::create(seq(DelayTime::create(wait), CallFunc::create([drop, at] {
                                                  drop->setPosition(at);
                                                  drop->setOpacity(255);
                                              }),
                                              MoveBy::create(1.5f, {0, -10}),
                                              CallFunc::create([drop] { drop->setOpacity(0); }))));
}

// --- the end of the phase ---

bool SpaView::allStepsDone() const {
    // The steps may be finished in any order, as only the flags are read. A new step needs its
    // flag here, or the end would come without it.
    return mask1Done && dry1Done && wash1Done && mask2Done && dry2Done && wash2Done && pimplesDone && browsDone &&
           steamDone && dry4Done && cucumbersDone && dry5Done && wash5Done;
}

void SpaView::update(float) {
    // Asked on every frame; spaCelebrated, set below, turns the condition false once the ending
    // has begun.
    if (!celebration.fire(allStepsDone() && !spaCelebrated)) return;
    if (panel && panel->nextButton())
        panel->nextButton()->runAction(
            RepeatForever::create(seq(ScaleTo::create(0.5f, 1.2f * s), ScaleTo::create(0.5f, s))));
    spaCelebrated = true;
    // A remark still waiting for its moment would start after the last line.
    voices.cancelPending();
    if (particle) particle->ResetParticle(true, {384, 512}, 0);
    // The last line waits 0.2 s, so it comes just after the burst has started.
    scheduleOnce("last_vocal", [this](float) { last_vocal(); }, 0.2f);
    finale::cheer(this, faceLayer, kFinaleSparkleAt, 0.3f);
}

Node::StateList SpaView::dumpState() const {
    return {{"mask1Done", mask1Done},       {"dry1Done", dry1Done},       {"wash1Done", wash1Done},
            {"mask2Done", mask2Done},       {"dry2Done", dry2Done},       {"wash2Done", wash2Done},
            {"pimplesDone", pimplesDone},   {"browsDone", browsDone},     {"steamDone", steamDone},
            {"dry4Done", dry4Done},         {"cucumbersDone", cucumbersDone}, {"dry5Done", dry5Done},
            {"wash5Done", wash5Done},       {"spaCelebrated", spaCelebrated}, {"currentPage", currentPage}};
}

// --- the shared picture ---

void SpaView::hideToolsForShare(ShareSnapshot& share) {
    // The casts give the list a single element type, which the loop needs because the members are
    // of different classes.
    for (Node* n : {static_cast<Node*>(panelBackground), static_cast<Node*>(nextArrow),
                    static_cast<Node*>(previousArrow), static_cast<Node*>(hand)})
        share.hide(n);
    // Hiding a page layer takes all the tools on it out of the picture, so they need not be listed
    // one by one.
    for (Layer* page : pages) share.hide(page);
    share.move(faceLayer, {faceLayer->x(), -71});
}
