// The salon's touch handling: each step of a drag of 10 units or more runs the
// selected tool and starts its sound; a touch in which no tool acted is a panel tap.
#include <cstdio>

#include "app/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "phases/hair/hair_salon.h"
#include "phases/hair/hair_strand_walk.h"
#include "screens/setting_panal.h"

using namespace eng;

namespace {

constexpr float kStep = 10;  // shorter moves are finger jitter, not a stroke
constexpr Vec2 kMenuHome{710, 1100};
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

// The tools in the order their flags are tested on every move; the first one
// that acts names the sound of the touch.
struct ToolRow {
    bool HairSalon::*flag;
    void (HairSalon::*method)(Vec2);
    const char* sound;
    bool loops = true;
};
const ToolRow kWashing[] = {
    {&HairSalon::isShampoo, &HairSalon::Shampoo_Method, "shampoo rub.mp3"},
    {&HairSalon::isTowel, &HairSalon::Towel_Method, "towel.mp3"},
    {&HairSalon::isShower, &HairSalon::Shower_Method, "shower.mp3"},
    {&HairSalon::isComb, &HairSalon::CombMethod, "comb.mp3"},
};
// Places the dryer air itself; without the dryer the eyes follow the finger instead.
const ToolRow kDryer{&HairSalon::isDryer, &HairSalon::BlowerMethod, "blower.mp3"};
const ToolRow kShaping[] = {
    {&HairSalon::isScissor, &HairSalon::SccisorMethod, "scissor cut.mp3"},
    {&HairSalon::isTrimmer, &HairSalon::TrimmerMethod, "hair trimmer.mp3"},
    {&HairSalon::isHairOil, &HairSalon::HairOilMethod, "hair restoration.mp3"},
    {&HairSalon::isStraightener, &HairSalon::StraightMethod, "hair straightener.mp3"},
    {&HairSalon::isCurl, &HairSalon::CurlMethod, "hair design machine sound.mp3"},
    {&HairSalon::isSoftCurl, &HairSalon::SoftCurlMethod, "hair design machine sound.mp3"},
    {&HairSalon::isColor, &HairSalon::ColorMethod, "spray.mp3"},
    {&HairSalon::isRazor, &HairSalon::RazorMethod, "razer.mp3", false},  // one stroke, one sound
};

void park(Node* n) {
    if (n) n->setPosition(HairSalon::kParked);
}

}  // namespace

void HairSalon::touchBegan(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    touchBeganPoint = touchLastPoint = p;
    if (isMultiLanguagePopupOpen || !isDryer) return;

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
    if (touchLastPoint.distance(p) < kStep) return;
    touchLastPoint = p;

    if (panel) panel->hideSettingPanal();
    park(menu);

    const ToolRow* ran = nullptr;
    auto use = [&](const ToolRow& tool) {
        if (!(this->*tool.flag)) return false;
        (this->*tool.method)(p);
        if (!ran) ran = &tool;
        return true;
    };
    for (const ToolRow& tool : kWashing) use(tool);
    if (!use(kDryer)) eyesFollow(p);
    for (const ToolRow& tool : kShaping) use(tool);

    if (ran) {
        isToolUsed = true;
        if (isLoopSoundPending) {
            AudioEngine::shared().playEffect(ran->sound, ran->loops);
            isLoopSoundPending = false;
        }
    }
    if (isToolUsed) parkHint();
}

void HairSalon::touchEnded(const Touch& t) {
    Vec2 p = convertToNodeSpace(t.location);
    if (panel) panel->showSettingPanal();
    if (menu) menu->setPosition(kMenuHome);
    if (isMultiLanguagePopupOpen) return;
    if (isDryer) blownFaceOff();
    hair::eachBack(*this, [](Sprite* s, int) { s->stopAllActions(); });
    hair::eachFront(*this, [](Sprite* s, int) { s->stopAllActions(); });
    if (!isToolUsed) {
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
    AudioEngine::shared().stopAllEffects();
    if (hitDot) {
        hitDot->setScale(S);
        park(hitDot);
    }

    // Only a touch that really worked on the hair earns a remark from the princess.
    if (!isLoopSoundPending && rand32() % 3 == 1) {
        char voice[40];
        std::snprintf(voice, sizeof voice, "Vocal_Hair_Salon%d.mp3", 1 + int(rand32() % kVoiceLines));
        AudioEngine::shared().playEffect(voice, false);
    }
    isLoopSoundPending = true;
}
