// The salon's touch handling: each step of a drag of 10 units or more runs the
// selected tool and starts its sound; a touch in which no tool acted is a panel tap.
#include <cstdio>

#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "phases/hair/hair_strand_walk.h"
#include "screens/settings_panel.h"

using namespace eng;

namespace {

constexpr float kStep = 10;  // shorter moves are finger jitter, not a stroke
constexpr int kVoiceLines = 18;

const char* restingPicture(int style) {
    switch (style) {
        case 1: return "Straight_Hair_1.png";
        case 2: return "Curl_Hair_1.png";
        case 3: return "Soft_Curl_Hair_1.png";
    }
    return nullptr;
}

const char* blownPicture(int style) {
    switch (style) {
        case 1: return "Straight_Hair_2.png";
        case 2: return "Curl_Hair_2.png";
        case 3: return "Soft_Curl_Hair_2.png";
    }
    return nullptr;
}

void park(Node* n) {
    if (n) n->setPosition(HairSalon::kParked);
}

}  // namespace

void HairSalon::touchBegan(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    touchBeganPoint = touchLastPoint = p;
    faceTap.began(p, !isMultiLanguagePopupOpen);
    if (isMultiLanguagePopupOpen || activeTool != HairTool::Dryer) return;

    // Each lock flutters at its own pace, so the hair ripples instead of blinking as one.
    auto flutter = [&](Sprite* strand, int style) {
        if (!present(strand)) return;
        const char *rest = restingPicture(style), *blown = blownPicture(style);
        if (!rest) {
            logLine("hair salon: strand with unknown style %d left still", style);
            return;
        }
        float delay = 0.05f + 0.15f * hair::unitDraw(rand32());
        // Restoring the resting frame when the flutter stops leaves every lock on
        // its style's resting picture once the dryer is lifted.
        Ptr<Animation> anim = Animation::create({rest, blown}, delay, true);
        strand->runAction(RepeatForever::create(Animate::create(anim.get())).get());
    };
    hair::eachFront(*this, [&](Sprite* s, int i) { flutter(s, isFrontHairStraight[i]); });
    hair::eachBack(*this, [&](Sprite* s, int i) { flutter(s, isBackHairStraight[i]); });
    blownFaceOn();
}

void HairSalon::touchMoved(const Touch& t) {
    if (isMultiLanguagePopupOpen) return;
    Vec2 p = convertToNodeSpace(t.location);
    faceTap.moved(p);
    if (touchLastPoint.distance(p) < kStep) return;
    touchLastPoint = p;

    clearForDrag();

    // The dryer places its air itself; with any other tool, or none, the eyes follow the finger.
    const HairToolRow* ran = activeRow();
    if (activeTool != HairTool::Dryer) eyesFollow(p);
    if (ran) (this->*ran->method)(p);
    if (ran) holdTool(p);

    if (ran) {
        isToolUsed = true;
        if (isLoopSoundPending) {
            EffectRules::shared().play(ran->sound, ran->loops);
            isLoopSoundPending = false;
        }
    }
    if (isToolUsed) parkHint();
}

void HairSalon::touchEnded(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    backFromDrag();
    dropTool();
    if (isMultiLanguagePopupOpen) return;
    if (activeTool == HairTool::Dryer) blownFaceOff();
    hair::eachBack(*this, [](Sprite* s, int) { s->stopAllActions(); });
    hair::eachFront(*this, [](Sprite* s, int) { s->stopAllActions(); });
    if (!isToolUsed) {
        // Her face is well above the panel, so a tap is one or the other.
        if (faceTap.ended(p, FaceTap::faceAround(kLeftEyeballRest, kRightEyeballRest), nullptr)) {
            Happy_Animation();
            return;
        }
        panelTap(p);
        return;
    }

    for (Node* n : {static_cast<Node*>(shampooHand), static_cast<Node*>(towel), static_cast<Node*>(showerHead)})
        park(n);
    // Parked emitters are switched off too: off-screen they would still spend every frame on their particles.
    for (ParticleSystem* effect : {showerWater, dryerAir, oilSparkle})
        if (effect) {
            park(effect);
            effect->stopSystem();
        }
    isToolUsed = false;
    EffectRules::shared().stopAllButVoice();
    if (hitDot) {
        hitDot->setScale(S);
        park(hitDot);
    }

    // Only a touch that really worked on the hair earns a remark from the princess.
    if (!isLoopSoundPending && rand32() % 3 == 1) {
        char voice[40];
        std::snprintf(voice, sizeof voice, "Vocal_Hair_Salon%d.mp3", 1 + int(rand32() % kVoiceLines));
        EffectRules::shared().play(voice);
    }
    isLoopSoundPending = true;
}
