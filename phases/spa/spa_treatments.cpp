// The spa's treatments: picking a tool from the panel page on show, dragging it
// over the face (shower, steamer, pimple remover, tweezers, cucumbers, towel),
// and putting it back when the finger lifts.
#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "phases/spa/spa_view.h"
#include "screens/settings_panel.h"
#include "toolkit/particle_setup.h"

using namespace eng;

namespace {
constexpr Vec2 kShowerRest{659, 15};
constexpr Vec2 kLeftEyeSpot{255, 570}, kRightEyeSpot{491, 572};

bool onAnEye(const Sprite* cucumber) {
    return cucumber->position() == kLeftEyeSpot || cucumber->position() == kRightEyeSpot;
}
bool gone(const Sprite* s) { return s->scaleX() == 0; }
void tap() { AudioEngine::shared().playEffect("Tap Button.mp3"); }
}  // namespace

// --- the common steps ---

void SpaView::toolComplete() {
    if (particle) particle->ResetParticle(false, {384, 512}, 0);
}

void SpaView::pulseNextArrow() {
    nextArrow->stopAllActions();
    nextArrow->runAction(RepeatForever::create(seq(ScaleTo::create(0.4f, 0.95f * s), ScaleTo::create(0.4f, s))));
}

void SpaView::stopToolSounds() {
    AudioEngine& audio = AudioEngine::shared();
    struct Loop { const char* key; uint32_t* id; bool* started; };
    for (Loop l : {Loop{"showerMoveSFX", &showerSoundId, &showerSoundStarted},
                   Loop{"steamerMoveSFX", &steamerSoundId, &steamerSoundStarted},
                   Loop{"towelMoveSFX", &towelSoundId, &towelSoundStarted}}) {
        unschedule(l.key);
        if (*l.id) audio.stopEffect(*l.id);
        *l.id = 0;
        *l.started = false;
    }
}

void SpaView::parkStream() {
    if (!showerStream) return;
    showerStream->setZOrder(-100);
    showerStream->stopSystem();
    showerStream->setPosition(kParked);
}

void SpaView::parkSteam() {
    if (!steam) return;
    steam->stopSystem();
    steam->setPosition(kParked);
}

void SpaView::showerMoveSFX() { showerSoundId = AudioEngine::shared().playEffect("11shower_spa.mp3", true); }
void SpaView::steamerMoveSFX() { steamerSoundId = AudioEngine::shared().playEffect("steam machine.mp3", true); }
void SpaView::towelMoveSFX() { towelSoundId = AudioEngine::shared().playEffect("towel.mp3", true); }

void SpaView::showerMove() {
    effectTimerArmed = false;
    schedule("changeOpacity", [this](float) { changeOpacity(); }, 0.15f);
}

void SpaView::touchEnded() {
    toolEyesClosed = false;
    unschedule("setTouchOn");
    scheduleOnce("setTouchOn", [this](float) { setTouchOn(); }, 1.2f);
}

// --- touch began: paging, then a pick ---

void SpaView::touchBegan(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    touchPoint = p;
    if (int arrow = toolPanel.arrowAt(p)) {
        // The next arrow does nothing on the last page, the previous one nothing on the first.
        if (arrow > 0 && currentPage < kPages && available(nextArrow)) turnPage(+1);
        else if (arrow < 0 && currentPage > 1 && available(previousArrow)) turnPage(-1);
        return;
    }
    pickTool(p);
}

void SpaView::pickTool(Vec2 p) {
    auto picks = [&](Sprite* item) { return item && available(item) && hitItem(item, p); };
    Sprite* towel = towelItems[currentPage - 1];
    Sprite* shower = showerItems[currentPage - 1];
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
                    cucumberInHand = choice;
                    return;
                }
            if (picks(shower) && touchOn) {
                pickShower();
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

void SpaView::dragShower(Vec2 p) {
    if (Sprite* item = showerItems[currentPage - 1]) item->setScale(0);
    if (showerStream) showerStream->setZOrder(999);
    showerHead->setZOrder(1000);
    showerHead->setScale(s);
    if (!showerSoundStarted) {
        showerSoundStarted = true;
        scheduleOnce("showerMoveSFX", [this](float) { showerMoveSFX(); }, 0.1f);
    }
    if (!toolEyesClosed) {
        closeEye();
        clearForDrag();
        toolEyesClosed = true;
    }
    showerHead->setPosition(p.x + 90, p.y - 70);
    if (showerStream) showerStream->setPosition(p.x - 50, p.y + 160);
    // The probes follow the water jet down and to the left of the head.
    const Vec2 jet[4] = {{-214, -90}, {-314, -230}, {-414, -370}, {-114, 50}};
    for (int k = 0; k < 4; ++k) probes[k]->setPosition(p + jet[k]);
    if (!effectTimerArmed) {
        effectTimerArmed = true;
        schedule("showerMove", [this](float) { showerMove(); }, 1.0f);
    }
}

void SpaView::dragSteamer(Vec2 p) {
    clearForDrag();
    steamerHead->setZOrder(1000);
    steamerHead->setScale(s);
    steamerHead->setPosition(p.x, p.y + 80);
    if (steam) {
        if (!steam->isActive()) steam->resetSystem();
        steam->setPosition(p.x, p.y + 100);
    }
    steamerItem->setScale(0);
    if (!steamerSoundStarted) {
        steamerSoundStarted = true;
        scheduleOnce("steamerMoveSFX", [this](float) { steamerMoveSFX(); }, 0.1f);
    }
    if (!effectTimerArmed) {
        effectTimerArmed = true;
        schedule("showerMove", [this](float) { showerMove(); }, 1.0f);
    }
}

void SpaView::dragPimpleRemover(Vec2 p) {
    clearForDrag();
    hideIndication();
    remover->setZOrder(1000);
    remover->setScale(s);
    remover->setPosition(p.x, p.y + 80);
    pimpleRemoverItem->setScale(0);
    removerTip->setPosition(p.x + 20, p.y + 180);
    for (int i = 0; i < kPimples; ++i) {
        pimpleHints[i]->setVisible(true);
        if (!removerTip->boundingBox().intersects(pimpleHints[i]->boundingBox())) continue;
        AudioEngine::shared().playEffect("pimple remove.mp3");
        if (Ptr<ParticleSystem> puff = ParticleSystem::create("pimpleRemoverPartical.plist")) {
            puff->setScale(unitX, unitY);
            puff->setPosition(kPimplePoints[i]);
            addChild(puff, 10000);
        }
        pimpleHints[i]->setPosition(kParked);  // a removed pimple is never hit again
        pimples[i]->setScale(0);
    }
    for (Sprite* pimple : pimples)
        if (!gone(pimple)) return;
    // Touch goes off with the finger still down: the lift will not come, so the
    // panel and the menu come back here.
    backFromDrag();
    toolComplete();
    AudioEngine::shared().playEffect("NO PIMPLES .mp3");
    pimpleRemoverState = -1;
    pimpleRemoverItem->setOpacity(ToolPanel::kDimmed);
    tweezersItem->setOpacity(ToolPanel::kLit);
    remover->setPosition(itemSpot(pimpleRemoverItem));
    remover->setScale(0);
    pimpleRemoverItem->setScale(s);
    pimplesDone = true;
    touchOffFor(1.0f);
}

void SpaView::dragTweezers(Vec2 p) {
    clearForDrag();
    hideIndication();
    tweezers->setZOrder(1000);
    tweezers->setScale(s);
    tweezers->setPosition(p.x, p.y + 60);
    tweezersItem->setScale(0);
    removerTip->setPosition(p.x + 30, p.y + 150);
    for (int side = 0; side < 2; ++side) {
        bool all = true;
        for (int j = side * 5; j < side * 5 + 5; ++j) all = all && gone(browHairs[j]);
        if (all) browHints[side]->setPosition(kParked);
    }
    for (int j = 0; j < kHairs; ++j) {
        Sprite* hair = browHairs[j];
        if (!removerTip->boundingBox().intersects(hair->boundingBox())) continue;
        browHints[j < 5 ? 0 : 1]->setVisible(false);
        if (hairSparkle) {
            hairSparkle->setPosition(hair->position());
            hairSparkle->resetSystem();
        }
        hair->setScale(0);
        hair->setVisible(false);
        hair->setPosition(kParked);
        AudioEngine::shared().playEffect("eyebrow hair pick.mp3");
        if (Ptr<Animation> pinch = Animation::create(
                {"ph2_eye_hair_remover_animation_2.png", "ph2_eye_hair_remover_animation_1.png"}, 0.1f))
            tweezers->runAction(Animate::create(pinch.get()));
    }
    for (Sprite* hair : browHairs)
        if (!gone(hair)) return;
    backFromDrag();  // touch goes off with the finger still down
    toolEyesClosed = false;
    pulseNextArrow();
    toolComplete();
    AudioEngine::shared().playEffect("VERY NICE .mp3");
    touchOffFor(1.0f);
    browsDone = true;
    browRemoverState = -1;
    tweezersItem->setOpacity(ToolPanel::kDimmed);
    tweezers->setScale(0);
    tweezersItem->setScale(s);
    steamerItem->setOpacity(ToolPanel::kLit);
    for (Sprite* c : browHints) {
        c->setVisible(false);
        c->setPosition(kParked);
    }
    effectTimerArmed = false;
    dropsBackOnFace(false, true);
}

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
    if (box.intersects(leftEyeball->boundingBox()) && !leftEyeCovered) placeCucumber(cucumber, true);
    else if (box.intersects(rightEyeball->boundingBox()) && !rightEyeCovered) placeCucumber(cucumber, false);
    if (!(leftEyeCovered && rightEyeCovered)) return;
    leftEyeCovered = false;
    cucumberChoice = -1;
    if (!cucumbersDone) toolComplete();
    cucumbersDone = true;
    leftFaceCucumber->setZOrder(999);
    rightFaceCucumber->setZOrder(999);
    touchOn = true;
    showerHeld = false;
    showerItems[4]->setOpacity(ToolPanel::kLit);
    AudioEngine::shared().playEffect("VERY NATURAL .mp3");
}

void SpaView::placeCucumber(Sprite* cucumber, bool leftEye) {
    cucumber->setPosition(leftEye ? kLeftEyeSpot : kRightEyeSpot);
    cucumber->setZOrder(999);
    (leftEye ? leftEyeCovered : rightEyeCovered) = true;
    closeEye();
    cucumberChoice = 0;
    AudioEngine::shared().playEffect("lemon put.mp3");
    towelItems[4]->setOpacity(ToolPanel::kDimmed);
    shower5Armed = false;
    markersBack();
    dropsBackOnFace(false, false);
}

void SpaView::dragTowel(Vec2 p) {
    Sprite* item = towelItems[currentPage - 1];
    if (!item) return;
    movingTowel->setZOrder(1000);
    movingTowel->setScale(0.5f * s);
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
    towelState = -1;
    movingTowel->setScale(0);
    movingTowel->setPosition(itemSpot(item));
    item->setScale(s);
    item->setOpacity(ToolPanel::kDimmed);
    constexpr float kCut = 2.2f, kDelay = 0.3f;
    switch (currentPage) {
        case 1:
            mask1State = 0;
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
            if (steamDone && !dry4Done) {
                dry4Done = true;
                toolComplete();
            }
            for (Sprite* it : {plate, leftSlice, rightSlice}) it->setOpacity(ToolPanel::kLit);
            voices.say("AHA LOVELY .mp3", kCut, kDelay);
            break;
        case 5:
            AudioEngine::shared().playEffect("AHA LOVELY .mp3");
            if (wash5Done && !dry5Done) {
                dry5Done = true;
                toolComplete();
            }
            break;
    }
}

// --- touch ended: everything stops, the held tool goes back ---

void SpaView::touchEnded(const Touch& t) {
    touchPoint = convertToNodeSpace(t.location);
    putToolBack();
}

void SpaView::putToolBack() {
    hideIndication();
    toolEyesClosed = false;
    effectTimerArmed = false;
    unschedule("showerMove");
    unschedule("changeOpacity");
    stopToolSounds();
    unschedule("maskMoveSFX");
    if (maskSoundId) AudioEngine::shared().stopEffect(maskSoundId);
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
        if (cucumberInHand && !onAnEye(cucumber) && available(slice)) {
            cucumber->setScale(0);
            cucumber->setPosition(itemSpot(slice));
            slice->setScale(s);
            cucumberChoice = 0;
        }
        cucumberInHand = 0;
    }
}
