// The spa's treatments: picking a tool from the panel page on show, handing the
// drag to the tool's own treatment (shower, steamer, pimple remover, tweezers,
// cucumbers, towel: in the files beside this one), and putting it back when the
// finger lifts.
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/particles/particle_system.h"
#include "phases/spa/spa_treatment_kit.h"
#include "phases/spa/spa_view.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"

using namespace eng;

using namespace spa_treatment;

namespace {
// In the page's own coordinates, and equal to the place buildPanel gives each shower item. A
// change there needs the same change here.
constexpr Vec2 kShowerRest{659, 15};
}  // namespace

// --- the common steps ---

void SpaView::toolComplete() {
    if (particle) particle->ResetParticle(false, {384, 512}, 0);
}

// Old actions stop first so that repeated calls do not stack pulses. One swing takes 0.8 s, and it
// goes on until turnPage stops it and restores the scale.
void SpaView::pulseNextArrow() {
    nextArrow->stopAllActions();
    nextArrow->runAction(RepeatForever::create(seq(ScaleTo::create(0.4f, 0.95f * s), ScaleTo::create(0.4f, s))));
}

// Ends the three tool loops the same way, through pointers to each one's id and started flag, so a
// new looping tool needs only one more row.
void SpaView::stopToolSounds() {
    EffectRules& audio = EffectRules::shared();
    struct Loop { const char* key; uint32_t* id; bool* started; };
    for (Loop l : {Loop{"showerMoveSFX", &showerSoundId, &showerSoundStarted},
                   Loop{"steamerMoveSFX", &steamerSoundId, &steamerSoundStarted},
                   Loop{"towelMoveSFX", &towelSoundId, &towelSoundStarted}}) {
        // The loops start 0.1 s after the first move. Without this, a finger lifted within that
        // time would leave a sound to start with no tool in hand.
        unschedule(l.key);
        if (*l.id) audio.stop(*l.id);
        *l.id = 0;
        *l.started = false;
    }
}

// The stream is null when its effect could not be created, so each use is guarded. pickTool starts
// it again with resetSystem.
void SpaView::parkStream() {
    if (!showerStream) return;
    showerStream->setZOrder(-100);
    showerStream->stopSystem();
    showerStream->setPosition(kParked);
}

// Stopping matters for the next use too: dragSteamer restarts the steam only when it finds it
// inactive.
void SpaView::parkSteam() {
    if (!steam) return;
    steam->stopSystem();
    steam->setPosition(kParked);
}

// The returned id is kept because stopToolSounds needs it to end the sound; 0 stands for nothing
// playing.
void SpaView::showerMoveSFX() { showerSoundId = EffectRules::shared().play("11shower_spa.mp3", true); }
void SpaView::steamerMoveSFX() { steamerSoundId = EffectRules::shared().play("steam machine.mp3", true); }
void SpaView::towelMoveSFX() { towelSoundId = EffectRules::shared().play("towel.mp3", true); }

// Comes one second after a drag arms it and hands over to changeOpacity every 0.15 s. putToolBack
// unschedules both keys, so a quick touch does no washing.
void SpaView::showerMove() {
    effectTimerArmed = false;
    schedule("changeOpacity", [this](float) { changeOpacity(); }, 0.15f);
}

void SpaView::touchEnded() {
    toolEyesClosed = false;
    // Any earlier wait is dropped first, so a shorter one already running cannot turn touch on
    // before the 1.2 s are over.
    unschedule("setTouchOn");
    scheduleOnce("setTouchOn", [this](float) { setTouchOn(); }, 1.2f);
}

// --- touch began: paging, then a pick ---

void SpaView::touchBegan(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    touchPoint = p;
    // This false stands when an arrow ends the touch early. After pickTool the call is repeated,
    // with true only if the hand is still empty.
    faceTap.began(p, false);
    if (int arrow = toolPanel.arrowAt(p)) {
        // The next arrow does nothing on the last page, the previous one nothing on the first.
        if (arrow > 0 && currentPage < kPages && available(nextArrow)) turnPage(+1);
        else if (arrow < 0 && currentPage > 1 && available(previousArrow)) turnPage(-1);
        // An arrow uses up the touch even when it cannot turn the page, so no tool near it is
        // picked by mistake.
        return;
    }
    pickTool(p);
    faceTap.began(p, !toolInHand());
}

// The int states use 1 for held, with 0 for ready and, for the remover and the tweezers, -1 for
// finished; the shower, the steamer and the cucumbers use plain flags.
bool SpaView::toolInHand() const {
    return mask1State == 1 || mask2State == 1 || showerHeld || towelState == 1 || pimpleRemoverState == 1 ||
           browRemoverState == 1 || steamerHeld || cucumberHeld;
}

// The eyeballs are children of the face layer, so their places go through world space into this
// view's coordinates, the ones touch points use.
Rect SpaView::faceBox() const {
    auto inLayer = [this](Sprite* eye) { return convertToNodeSpace(eye->parent()->convertToWorldSpace(eye->position())); };
    return FaceTap::faceAround(inLayer(leftEyeball), inLayer(rightEyeball));
}

void SpaView::pickTool(Vec2 p) {
    // The null test is needed because not every page has both shared items: page 3 has no towel
    // and page 4 no shower.
    auto picks = [&](Sprite* item) { return item && available(item) && hitItem(item, p); };
    Sprite* towel = towelItems[currentPage - 1];
    Sprite* shower = showerItems[currentPage - 1];
    // Only marks the shower as held and starts the water; the head itself appears with the first
    // dragShower. The markers return to their points before each wash.
    auto pickShower = [&] {
        if (showerStream) showerStream->resetSystem();
        tap();
        markersBack();
        showerHeld = true;
    };
    switch (currentPage) {
        case 1:
        case 2: {
            int which = currentPage;
            Sprite* mask = which == 1 ? mask1Item : mask2Item;
            int state = which == 1 ? mask1State : mask2State;
            if (picks(mask) && state == 0) {
                pickMask(which);
                return;
            }
            if (picks(shower) && touchOn) {
                (which == 1 ? snapshot1Ready : snapshot2Ready) = false;
                pickShower();
                return;
            }
            break;
        }
        case 3:
            if (picks(pimpleRemoverItem) && pimpleRemoverState == 0) {
                tap();
                pimpleRemoverState = 1;
                return;  // the tweezers are not tested in the same touch
            }
            if (picks(tweezersItem) && browRemoverState == 0) {
                tap();
                browRemoverState = 1;
                // Looks at five hairs from the given index, so side 1 starts at 5 and covers 5 to
                // 9. A brow plucked clean gets its hint parked and hidden.
                auto anyLeft = [this](int first) {
                    for (int j = first; j < first + 5; ++j)
                        if (!gone(browHairs[j])) return true;
                    return false;
                };
                Vec2 spots[2] = {{268, 661}, {483, 661}};
                for (int side = 0; side < 2; ++side) {
                    bool left = anyLeft(side * 5);
                    browHints[side]->setPosition(left ? spots[side] : kParked);
                    browHints[side]->setVisible(left);
                }
                return;
            }
            // Returns instead of breaking out, as the towel test below has nothing to work with on
            // this page.
            return;
        case 4:
            if (picks(steamerItem) && !steamerHeld) {
                tap();
                steamerHeld = true;
                return;
            }
            break;
        case 5:
            for (auto [slice, choice] : {std::pair{leftSlice, 1}, std::pair{rightSlice, 2}})
                if (picks(slice) && !cucumberHeld) {
                    tap();
                    cucumberHeld = true;
                    cucumberChoice = choice;
                    // cucumberInHand tells putToolBack which slice to return, 1 for left and 2 for
                    // right, while a cucumberChoice of -1 keeps touchMoved from dragging.
                    cucumberInHand = choice;
                    return;
                }
            if (picks(shower) && touchOn) {
                pickShower();
                // Only the first pick of a visit hides the drops and zeroes the count, so lifting
                // the finger midway keeps the progress. meth_def clears the flag on a page turn.
                if (!shower5Armed) {
                    shower5Armed = true;
                    dropsBackOnFace(false, false);
                    dropCount = 0;
                }
                return;
            }
            break;
    }
    if (picks(towel) && towelState == 0) {
        tap();
        towelState = 1;
    }
}

// --- touch moved: the held tool works ---

void SpaView::touchMoved(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    faceTap.moved(p);
    Vec2 previous = convertToNodeSpace(t.previous);
    touchPoint = p;
    if (mask1State == 1) paintMask(p, previous);
    else if (mask2State == 1) paintMask(p, previous);
    else if (showerHeld && touchOn) dragShower(p);
    else if (towelState != 1) {
        if (pimpleRemoverState == 1) dragPimpleRemover(p);
        else if (browRemoverState == 1) dragTweezers(p);
        else if (steamerHeld) dragSteamer(p);
        else if (cucumberHeld && available(plate) && cucumberChoice != -1) dragCucumber(p);
    } else {
        dragTowel(p);
    }
}

// --- touch ended: everything stops, the held tool goes back ---

void SpaView::touchEnded(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    faceTap.ended(touchPoint, faceBox(), faceLayer);
    putToolBack();
}

// Timers and sounds stop first, whatever was held, so nothing goes on working after the lift. Then
// a single branch returns the tool in hand, and an empty hand matches none.
void SpaView::putToolBack() {
    hideIndication();
    toolEyesClosed = false;
    effectTimerArmed = false;
    unschedule("showerMove");
    unschedule("changeOpacity");
    stopToolSounds();
    unschedule("maskMoveSFX");
    if (maskSoundId) EffectRules::shared().stop(maskSoundId);
    maskSoundId = 0;
    maskSoundLatch = false;
    backFromDrag();

    if (mask1State == 1) {
        releaseMask(1);
    } else if (mask2State == 1) {
        releaseMask(2);
    } else if (showerHeld && touchOn) {
        showerHead->setZOrder(10);
        showerHead->setScale(0);
        // On page 5 a cucumber lying on either eye keeps the eyes closed after the shower.
        if (currentPage != 5 || (!onAnEye(leftFaceCucumber) && !onAnEye(rightFaceCucumber))) openEye();
        Sprite* item = showerItems[currentPage - 1];
        if (item) {
            showerHead->setPosition(itemSpot(item));
            item->setScale(s);
            item->setPosition(kShowerRest);
        }
        showerHeld = false;
        parkStream();
    } else if (towelState == 1) {
        openEye();
        movingTowel->setZOrder(10);
        movingTowel->setScale(0);
        movingTowel->setPosition(itemSpot(towelItems[0]));
        towelState = 0;
        if (Sprite* item = towelItems[currentPage - 1]) item->setScale(s);
    } else if (pimpleRemoverState == 1) {
        openEye();
        pimpleRemoverItem->setZOrder(10);
        remover->setPosition(itemSpot(pimpleRemoverItem));
        remover->setScale(0);
        pimpleRemoverItem->setScale(s);
        // Back to 0, so an unfinished job can be picked up again; the pimples already removed stay
        // gone.
        pimpleRemoverState = 0;
        for (Sprite* c : pimpleHints) c->setVisible(false);
    } else if (browRemoverState == 1) {
        openEye();
        tweezersItem->setZOrder(10);
        browRemoverState = 0;
        tweezers->setPosition(itemSpot(tweezersItem));
        tweezers->setScale(0);
        tweezersItem->setScale(s);
        for (Sprite* c : browHints) c->setVisible(false);
    } else if (steamerHeld) {
        openEye();
        steamerHeld = false;
        steamerItem->setScale(s);
        steamerHead->setScale(0);
        steamerHead->setPosition(itemSpot(steamerItem));
        parkSteam();
    } else if (cucumberHeld) {
        // Whether or not the slice was placed, the hand is empty again; only a
        // slice that did not land on an eye goes back to the plate.
        cucumberHeld = false;
        Sprite* slice = cucumberInHand == 2 ? rightSlice : leftSlice;
        Sprite* cucumber = cucumberInHand == 2 ? rightFaceCucumber : leftFaceCucumber;
        // onAnEye compares positions exactly, so a slice counts as placed only when it stands on
        // the very spot, not merely near it.
        if (cucumberInHand && !onAnEye(cucumber) && available(slice)) {
            cucumber->setScale(0);
            cucumber->setPosition(itemSpot(slice));
            slice->setScale(s);
            cucumberChoice = 0;
        }
        cucumberInHand = 0;
    }
}
