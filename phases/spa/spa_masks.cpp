// The spa's masks, painted on by erasing a snapshot of the bare face that lies
// over the mask picture, with their coverage measured by 35 hidden markers; and
// the periodic check that lets the shower and the steamer wet and wash the face.
#include <algorithm>

#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "phases/common/paint_texture.h"
#include "phases/common/pictures.h"
#include "phases/spa/spa_view.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"

using namespace eng;

namespace {
constexpr Vec2 kStampOffset{-30, 125};  // where the eraser lands from the finger
// The finished shower rests at this higher spot. An unfinished one is put back lower, at y 15, by
// putToolBack.
constexpr Vec2 kWashedShowerRest{659, 89};
// One marker of the 35 may be missed, so a tiny gap at the edge of the face does not keep the mask
// from finishing.
constexpr int kMarkersForAMask = 34;
constexpr int kDropsForAWash = 33, kDropsForTheLastWash = 19;
}  // namespace

// --- the snapshot ---

void SpaView::visitRenderTexture() {
    // The other pages have no mask, so nothing is built for them.
    if (currentPage != 1 && currentPage != 2) return;
    // A fresh mask picture and a fresh snapshot above it.
    if (maskPicture) faceLayer->removeChild(maskPicture);
    // The old nodes leave faceLayer before the members are overwritten. Otherwise each new mask
    // would leave its predecessor on the layer with no pointer left to remove it by.
    if (faceSnapshot) faceLayer->removeChild(faceSnapshot);
    bool first = currentPage == 1;
    // The mask picture sits at z-order 10 and the snapshot at 11, so each erased patch of the
    // snapshot lets the mask show through.
    maskPicture = adopt(faceLayer, pictureOrEmpty(first ? "ph2_face_blackag_mask_Apply.png" : "ph2_face_dot_mask_Applay.png"), 10);
    maskPicture->setPosition(first ? 372.5f : 373.5f, 529);
    maskPicture->setScale((first ? 0.985f : 0.97f) * unitX, 0.99f * unitY);
    // This stays null if the render texture can't be created. The later uses in this function and
    // in clearRenderTexture test for that.
    faceSnapshot = nullptr;
    if (Ptr<RenderTexture> rt = RenderTexture::create(int(My_ScreenSize.width), int(My_ScreenSize.height))) {
        rt->setPosition(384, 512);
        faceLayer->addChild(rt, 11);
        faceSnapshot = rt.get();
    }
    // The markers go back, and the eye parts hide while the mask is drawn.
    markersBack();
    for (Sprite* eye : {eyeBack, leftEyeball, rightEyeball}) eye->setVisible(false);
    // The eye parts are hidden, so the snapshot keeps the eyes open through it.
    std::vector<Node*> drawn = {eyeBack, leftEyeball, rightEyeball, character, eyeLiner, eyeLash,
                                blackheadOverlay, spotOverlay, leftDarkCircle, rightDarkCircle};
    for (Sprite* hair : browHairs) drawn.push_back(hair);
    for (Sprite* pimple : pimples) drawn.push_back(pimple);
    paint::snapshot(faceSnapshot, drawn);
    // The snapshot shows and the eyes come back.
    if (faceSnapshot) faceSnapshot->setVisible(true);
    for (Sprite* eye : {eyeBack, leftEyeball, rightEyeball}) eye->setVisible(true);
    for (Node* n : drawn)
        if (n->zOrder() != 0) n->setZOrder(0);
}

// Empties the snapshot to full transparency and hides the mask, but keeps both nodes. The next
// visitRenderTexture removes them and builds new ones.
void SpaView::clearRenderTexture() {
    if (faceSnapshot) faceSnapshot->clear({0, 0, 0, 0});
    if (maskPicture) maskPicture->setVisible(false);
}

// --- painting ---

void SpaView::pickMask(int which) {
    hideIndication();
    EffectRules::shared().play("Tap Button.mp3");
    (which == 1 ? mask1State : mask2State) = 1;
    Sprite* brush = which == 1 ? brush1 : brush2;
    brush->setScale(s);
    brush->setZOrder(1000);
    bool& ready = which == 1 ? snapshot1Ready : snapshot2Ready;
    // A snapshot already made stays, so a mask can be painted in several strokes.
    if (!ready) {
        ready = true;
        visitRenderTexture();
        faceMaskHiddenCNT = 0;
    }
    if (Sprite* towel = towelItems[which - 1]) towel->setOpacity(ToolPanel::kDimmed);
}

void SpaView::paintMask(Vec2 p, Vec2 previous) {
    int which = mask1State == 1 ? 1 : 2;
    clearForDrag();
    if (!toolEyesClosed) {
        toolEyesClosed = true;
        closeEye();
    }
    Sprite* brush = which == 1 ? brush1 : brush2;
    brush->setZOrder(1000);
    brush->setPosition(p.x, p.y + 60);
    // One move stamps at most the face's span: a finger that jumped further
    // paints only the last of its way (the rest lies off the face anyway).
    constexpr float kLongestMove = 1600;
    if (float d = p.distance(previous); d > kLongestMove) previous = p + (previous - p) * (kLongestMove / d);
    paint::eraseAlong(faceSnapshot, eraser, p, previous, kStampOffset);

    // At most one marker counts for each move, however many the stroke crosses.
    Rect bristles(p.x, p.y + 80, 20, 20);
    for (Sprite* marker : markers) {
        if (!marker->boundingBox().intersects(bristles)) continue;
        maskTouched = true;
        hideIndication();
        if (!maskSoundLatch) {
            maskSoundLatch = true;
            maskSoundId = EffectRules::shared().play(which == 1 ? "blue mask.mp3" : "pink mask.mp3");
            scheduleOnce("maskMoveSFX", [this](float) { maskMoveSFX(); }, 1.0f);
        }
        marker->setPosition(kParked);
        if (++faceMaskHiddenCNT < kMarkersForAMask) return;
        maskComplete(which);
        return;
    }
}

void SpaView::maskComplete(int which) {
    toolEyesClosed = false;
    // Touch goes off with the finger still down: the lift will not come, so the
    // panel and the menu come back here.
    backFromDrag();
    touchOffFor(1.0f);
    faceMaskHiddenCNT = 0;
    if (faceSnapshot) faceSnapshot->setPosition(kParked);  // the whole mask shows
    eraser->setPosition(kEraserParked);
    openEye();
    if (which == 1) {
        if (!mask1Done) toolComplete();
        mask1Done = true;
        voices.say(rand32() % 2 == 0 ? "WONDERFUL .mp3" : "GREAT MASK .mp3", 1.5f, 0.3f);
        touchOn = true;
        mask1State = 2;
        brush1->setPosition(kParked);
        mask1Item->setPosition(218, 104);
        showerItems[0]->setOpacity(ToolPanel::kLit);
    } else {
        if (!mask2Done) toolComplete();
        mask2Done = true;
        struct Line { const char* file; float cut; };
        const Line lines[3] = {{"SUPERB FREEGRENCE .mp3", 2.2f},
                               {"I LOVE THE FRAGRENCE OF THE MASK .mp3", 2.7f},
                               {"COOL FREGRENCE .mp3", 1.7f}};
        const Line& line = lines[rand32() % 3];
        voices.say(line.file, line.cut, 0.3f);
        touchOn = true;
        mask2State = 2;
        brush2->setPosition(kParked);
        mask2Item->setPosition(218, 104);
        showerItems[1]->setOpacity(ToolPanel::kLit);
    }
    if (maskSoundId) EffectRules::shared().stop(maskSoundId);
    maskSoundId = 0;
    maskSoundLatch = false;
    unschedule("maskMoveSFX");
    touchOffFor(1.0f);
}

void SpaView::releaseMask(int which) {
    openEye();
    eraser->setPosition(kEraserParked);
    Sprite* brush = which == 1 ? brush1 : brush2;
    Sprite* item = which == 1 ? mask1Item : mask2Item;
    brush->setZOrder(10);
    if (which == 1 && !maskTouched) showMaskHand(0);
    brush->setPosition(itemSpot(item));
    brush->setScale(0);
    (which == 1 ? mask1State : mask2State) = 0;
}

// --- the periodic check of the shower and the steamer ---

void SpaView::changeOpacity() {
    switch (currentPage) {
        case 1:
        case 2:
        case 5: washCheck(currentPage); break;
        case 4: steamCheck(); break;
        default: break;
    }
}

// Marker i and drop i belong together: a wet marker shows its own drop. The wash ends when enough
// drops show or, on pages 1 and 2, when the mask has faded away.
void SpaView::washCheck(int page) {
    Sprite* shower = showerItems[page - 1];
    Sprite* towel = towelItems[page - 1];
    for (int i = 0; i < kPoints; ++i) {
        Rect box = markers[i]->boundingBox();
        bool wet = shower && box.intersects(shower->boundingBox());
        for (Sprite* probe : probes) wet = wet || box.intersects(probe->boundingBox());
        if (!wet) continue;
        hideIndication();
        // Only the first wetting of a marker counts, however long the water stays on it.
        if (!drops[i]->isVisible()) {
            ++dropCount;
            drops[i]->setVisible(true);
            // One drop is enough to make the towel useful, and state 0 lets pickTool take it again
            // after an earlier drying set it to -1.
            if (towel) towel->setOpacity(ToolPanel::kLit);
            towelState = 0;
        }
        if (page == 5) {
            if (dropCount >= kDropsForTheLastWash) {
                page5WashComplete();
                return;
            }
            continue;
        }
        // washComplete scales the mask to 0, so a mask already washed off is not faded again.
        bool masked = maskPicture && maskPicture->scaleX() != 0;
        // Each wet marker takes off 2, so ten wet markers bring 200 down to 180 in one check. The
        // sum is done in int and held at 0 because a uint8_t would wrap round to a high opacity.
        if (masked) maskPicture->setOpacity(uint8_t(std::max(0, int(maskPicture->opacity()) - 2)));
        if (dropCount >= kDropsForAWash) {
            dropCount = 0;
            washComplete(page);
            return;
        }
        if (masked && maskPicture->opacity() <= 4) {
            washComplete(page);
            return;
        }
    }
}

void SpaView::washComplete(int page) {
    if (page == 1 && mask1Done && !wash1Done) {
        wash1Done = true;
        toolComplete();
    }
    if (page == 2 && mask2Done && !wash2Done) {
        wash2Done = true;
        toolComplete();
    }
    for (Sprite* probe : probes) probe->setPosition(kParked);
    parkStream();
    openEye();
    if (maskPicture) {
        maskPicture->setPosition(kParked);
        maskPicture->setScale(0);
    }
    if (Sprite* towel = towelItems[page - 1]) towel->setOpacity(ToolPanel::kLit);
    towelState = 0;
    showerHeld = false;
    backFromDrag();
    clearRenderTexture();
    stopToolSounds();
    effectTimerArmed = false;
    unschedule("changeOpacity");
    unschedule("showerMove");
    setTouchEnabled(false);
    unschedule("touchEnded");
    scheduleOnce("touchEnded", [this](float) { touchEnded(); }, 1.0f);
    if (page == 2) touchOn = false;
    if (page == 1 && mask1Done) blackheadOverlay->setScale(0);  // the blackheads are gone
    if (page == 2 && mask2Done) spotOverlay->setScale(0);       // and the spots
    showerHead->setZOrder(10);
    showerHead->setScale(0);
    if (Sprite* item = showerItems[page - 1]) {
        showerHead->setPosition(itemSpot(item));
        item->setScale(s);
        item->setPosition(kWashedShowerRest);
    }
    EffectRules::shared().play("FEELING FRESH .mp3");
    dropsBackOnFace(true, page == 2);
}

void SpaView::steamCheck() {
    for (int i = 0; i < kPoints; ++i) {
        if (!markers[i]->boundingBox().intersects(steamerHead->boundingBox())) continue;
        hideIndication();
        if (!drops[i]->isVisible()) {
            ++dropCount;
            drops[i]->setVisible(true);
            towelItems[3]->setOpacity(ToolPanel::kLit);
            towelState = 0;
        }
        if (dropCount < kDropsForAWash) continue;
        // The steamer's sound and this check go on until the finger lifts.
        dropCount = 0;
        towelState = 0;
        towelItems[3]->setOpacity(ToolPanel::kLit);
        backFromDrag();
        if (!steamDone) toolComplete();
        steamDone = true;
        showerHeld = false;
        EffectRules::shared().play("I LOVE THE STEAM .mp3");
        steamerHeld = false;
        steamerItem->setScale(s);
        steamerHead->setScale(0);
        steamerHead->setPosition(itemSpot(steamerItem));
        parkSteam();
        dropsBackOnFace(true, true);
        return;
    }
}

void SpaView::page5WashComplete() {
    dropCount = 0;
    towelState = 0;
    if (showerStream) {
        showerStream->setZOrder(-100);
        showerStream->stopSystem();
    }
    towelItems[4]->setOpacity(ToolPanel::kLit);
    backFromDrag();
    showerHeld = false;
    showerHead->setScale(0);
    showerHead->setPosition(itemSpot(showerItems[4]));
    showerItems[4]->setScale(s);
    showerItems[4]->setPosition(kWashedShowerRest);
    if (showerStream) showerStream->setPosition(kParked);
    touchOn = false;
    setTouchEnabled(false);
    unschedule("touchEnded");
    scheduleOnce("touchEnded", [this](float) { touchEnded(); }, 1.0f);
    stopToolSounds();
    unschedule("changeOpacity");
    unschedule("showerMove");
    EffectRules::shared().play("lemon pick out.mp3");
    for (Sprite* c : {leftFaceCucumber, rightFaceCucumber}) c->runAction(MoveBy::create(0.5f, {0, -1300}));
    leftDarkCircle->setScale(0);  // the dark circles are gone
    rightDarkCircle->setScale(0);
    if (cucumbersDone && !wash5Done) {
        wash5Done = true;
        toolComplete();
    }
    cucumberHeld = false;
    leftEyeCovered = rightEyeCovered = false;
    cucumberChoice = -1;
    leftSlice->setScale(s);
    rightSlice->setScale(s);
    openEye();
    EffectRules::shared().play("FEELING FRESH .mp3");
    dropsBackOnFace(true, true);
}
