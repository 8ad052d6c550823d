// The pimple remover and the tweezers: each pimple and each eyebrow hair the
// tool reaches is taken away.
#include "engine/actions/actions.h"
#include "engine/audio/effect_rules.h"
#include "engine/particles/particle_system.h"
#include "phases/spa/spa_treatment_kit.h"
#include "phases/spa/spa_view.h"

using namespace eng;
using namespace spa_treatment;

// Runs on every move while pimpleRemoverState is 1. Hits are tested with removerTip, not with the
// drawn tool: for a finger at (300, 400) the tool stands at (300, 480) and the tip at (320, 580),
// so the finger does not cover the spot being worked on.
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
        EffectRules::shared().play("pimple remove.mp3");
        if (Ptr<ParticleSystem> puff = ParticleSystem::create("pimpleRemoverPartical.plist")) {
            puff->setScale(unitX, unitY);
            puff->setPosition(kPimplePoints[i]);
            addChild(puff, 10000);
        }
        pimpleHints[i]->setPosition(kParked);  // a removed pimple is never hit again
        pimples[i]->setScale(0);
    }
    // gone() reads a zero scale, so the scale set above is also the record of removal. One pimple
    // left ends the move here; the rest runs on the move that takes the last one.
    for (Sprite* pimple : pimples)
        if (!gone(pimple)) return;
    // Touch goes off with the finger still down: the lift will not come, so the
    // panel and the menu come back here.
    backFromDrag();
    toolComplete();
    EffectRules::shared().play("NO PIMPLES .mp3");
    // With -1 pickTool, which wants 0, cannot pick the remover again, and putToolBack, which wants
    // 1, skips its branch. That is why the tool and its panel item are put back by hand here.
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
    // Hairs 0 to 4 belong to side 0 and 5 to 9 to side 1. This runs before the pulls below, so a
    // brow's hint is parked on the move after its fifth hair went.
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
        // The zero scale is what gone() counts, and the parked position keeps the tip from hitting
        // the same hair again.
        hair->setScale(0);
        hair->setVisible(false);
        hair->setPosition(kParked);
        EffectRules::shared().play("eyebrow hair pick.mp3");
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
    EffectRules::shared().play("VERY NICE .mp3");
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
    // Clearing the flag lets the next drag arm its own one-second timer.
    effectTimerArmed = false;
    dropsBackOnFace(false, true);
}
