/*
 * Works on shared global state: the host's scale request, the back-key flag and the two sound
 * switches. A scale request is a signed percentage with a waiting flag; whichever of the two scale
 * functions handles it lowers the flag, so it is not applied again on the next frame.
 */
#include "app/shared_behaviour.h"

#include "app/globals.h"
#include "app/scenes.h"
#include "app/transition_round_fade.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"

namespace app {
namespace {
// The anchor and the vertical scale that a request of P percent asks for.
float requestedScale(eng::Layer* layer) {
    // The sign picks the fixed edge and the size gives the scale: -80 anchors the bottom middle
    // and returns 0.8, while 80 anchors the top middle with the same scale.
    float p = ScalePixels;
    if (p < 0) {
        layer->setAnchor({0.5f, 0.0f});
        p = -p;
    } else {
        layer->setAnchor({0.5f, 1.0f});
    }
    return p / 100.0f;
}
}  // namespace

void ScaleMyView(eng::Layer* layer) {
    if (!IsScaleWithAnimation || !layer) return;
    float sy = requestedScale(layer);
    layer->runAction(eng::ScaleTo::create(0.5f, 1.0f, sy));
    IsScaleWithAnimation = false;
}

void ScaleMyView_Init(eng::Layer* layer) {
    if (!layer) return;
    // Unlike ScaleMyView, this does not look at the flag: the current ScalePixels is applied
    // either way.
    layer->setScaleY(requestedScale(layer));
    IsScaleWithAnimation = false;
}

void guardBackKey(eng::Layer* layer, float delay, bool clearsGuard) {
    layer->setKeypadEnabled(false);
    layer->scheduleOnce(kBackKeyGuard, [layer, clearsGuard](float) {
        layer->setKeypadEnabled(true);
        if (clearsGuard) KeyBKfalse = false;
    }, delay);
}

bool sceneChanging() {
    eng::Director& d = eng::Director::get();
    // A requested scene is still pending before its transition runs, so both states have to be
    // tested.
    return d.pendingScene() != nullptr || dynamic_cast<eng::TransitionScene*>(d.runningScene()) != nullptr;
}

void applyVolumes() {
    eng::AudioEngine::shared().setMusicVolume(music ? 1.0f : 0.0f);
    eng::AudioEngine::shared().setEffectsVolume(effects ? 1.0f : 0.0f);
}

void flipMusic() {
    // Any nonzero value counts as on and becomes 0.
    music = music ? 0 : 1;
    eng::AudioEngine::shared().setMusicVolume(music ? 1.0f : 0.0f);
}

void flipEffects() {
    effects = effects ? 0 : 1;
    eng::AudioEngine::shared().setEffectsVolume(effects ? 1.0f : 0.0f);
}

}  // namespace app
