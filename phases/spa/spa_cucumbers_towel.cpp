// The cucumber slices, which settle on an uncovered eye they touch, and the
// towel, which wipes the drops off her face.
#include "engine/audio/effect_rules.h"
#include "phases/spa/spa_treatment_kit.h"
#include "phases/spa/spa_view.h"

using namespace eng;
using namespace spa_treatment;

// Moves the face cucumber picked by cucumberChoice (1 left, 2 right) with the finger. Any other
// value ends the call early, which is how a slice already placed stays put for the rest of the
// drag.
void SpaView::dragCucumber(Vec2 p) {
    clearForDrag();
    hideIndication();
    if (cucumberChoice != 1 && cucumberChoice != 2) return;
    Sprite* cucumber = cucumberChoice == 1 ? leftFaceCucumber : rightFaceCucumber;
    Sprite* slice = cucumberChoice == 1 ? leftSlice : rightSlice;
    cucumber->setZOrder(1000);
    cucumber->setScale(s);
    cucumber->setPosition(p.x, p.y + 80);
    slice->setScale(0);
    Rect box = cucumber->boundingBox();
    // Either slice may settle on either eye. The left is tested first, so a slice touching both
    // goes left unless that eye is covered.
    if (box.intersects(leftEyeball->boundingBox()) && !leftEyeCovered) placeCucumber(cucumber, true);
    else if (box.intersects(rightEyeball->boundingBox()) && !rightEyeCovered) placeCucumber(cucumber, false);
    // The first slice placed stops here; the rest runs once the second covers the other eye.
    if (!(leftEyeCovered && rightEyeCovered)) return;
    leftEyeCovered = false;
    cucumberChoice = -1;
    // Credited once only. page5WashComplete also needs cucumbersDone before it counts the last
    // wash.
    if (!cucumbersDone) toolComplete();
    cucumbersDone = true;
    leftFaceCucumber->setZOrder(999);
    rightFaceCucumber->setZOrder(999);
    touchOn = true;
    showerHeld = false;
    showerItems[4]->setOpacity(ToolPanel::kLit);
    EffectRules::shared().play("VERY NATURAL .mp3");
}

// Snaps the slice to its eye and sets cucumberChoice to 0, so later moves of the same drag leave
// it there.
void SpaView::placeCucumber(Sprite* cucumber, bool leftEye) {
    cucumber->setPosition(leftEye ? kLeftEyeSpot : kRightEyeSpot);
    cucumber->setZOrder(999);
    (leftEye ? leftEyeCovered : rightEyeCovered) = true;
    closeEye();
    cucumberChoice = 0;
    EffectRules::shared().play("lemon put.mp3");
    towelItems[4]->setOpacity(ToolPanel::kDimmed);
    shower5Armed = false;
    // washCheck finds wet spots by the markers, and painting a mask parks them away, so they must
    // return before this page's shower.
    markersBack();
    dropsBackOnFace(false, false);
}

// Hides each visible drop the towel overlaps; the move that leaves none visible finishes the wipe
// and readies the page's next tool.
void SpaView::dragTowel(Vec2 p) {
    Sprite* item = towelItems[currentPage - 1];
    if (!item) return;
    movingTowel->setZOrder(1000);
    movingTowel->setScale(0.5f * s);
    // The towel rides 80 above the finger: a touch at y 400 puts it at 480, and drops are wiped
    // there.
    movingTowel->setPosition(p.x, p.y + 80);
    item->setScale(0);
    if (!toolEyesClosed) {
        clearForDrag();
        toolEyesClosed = true;
    }
    Rect box = movingTowel->boundingBox();
    for (Sprite* drop : drops) {
        if (!drop->isVisible() || !box.intersects(drop->boundingBox())) continue;
        hideIndication();
        // The latch keeps further drops from scheduling the sound again.
        if (!towelSoundStarted) {
            towelSoundStarted = true;
            scheduleOnce("towelMoveSFX", [this](float) { towelMoveSFX(); }, 0.1f);
        }
        drop->stopAllActions();
        drop->setVisible(false);
    }
    for (Sprite* drop : drops)
        if (drop->isVisible()) return;

    backFromDrag();  // touch goes off with the finger still down
    stopToolSounds();
    touchOffFor(1.0f);
    // washCheck and steamCheck set this back to 0 when they show a new drop.
    towelState = -1;
    movingTowel->setScale(0);
    movingTowel->setPosition(itemSpot(item));
    item->setScale(s);
    item->setOpacity(ToolPanel::kDimmed);
    constexpr float kCut = 2.2f, kDelay = 0.3f;
    switch (currentPage) {
        case 1:
            mask1State = 0;
            // washComplete sets wash1Done only after mask 1 is done, so drying after a shower
            // without the mask earns no credit. Page 2 follows the same chain.
            if (wash1Done && !dry1Done) {
                dry1Done = true;
                toolComplete();
            }
            pulseNextArrow();
            mask2Item->setOpacity(ToolPanel::kLit);
            voices.say("AHA LOVELY .mp3", kCut, kDelay);
            break;
        case 2:
            mask2State = 0;
            if (wash2Done && !dry2Done) {
                dry2Done = true;
                toolComplete();
            }
            pulseNextArrow();
            pimpleRemoverItem->setOpacity(ToolPanel::kLit);
            voices.say("AHA LOVELY .mp3", kCut, kDelay);
            break;
        case 4:
            pulseNextArrow();
            // Here the steamer stands in for the wash: steamCheck sets steamDone at 33 drops.
            if (steamDone && !dry4Done) {
                dry4Done = true;
                toolComplete();
            }
            for (Sprite* it : {plate, leftSlice, rightSlice}) it->setOpacity(ToolPanel::kLit);
            voices.say("AHA LOVELY .mp3", kCut, kDelay);
            break;
        case 5:
            EffectRules::shared().play("AHA LOVELY .mp3");
            if (wash5Done && !dry5Done) {
                dry5Done = true;
                toolComplete();
            }
            break;
    }
}
