// Behaviour several screens share: following the host's view-scale request,
// the back-key guard, and the music and sound-effect switches.
#pragma once
#include "engine/scene/layer.h"

namespace app {

// Run every frame by screens that follow the host's request: when a request is
// waiting, scales the layer vertically over 0.5 s about its top or bottom middle.
void ScaleMyView(eng::Layer* layer);
// Run once when a screen is built: applies the waiting request at once.
void ScaleMyView_Init(eng::Layer* layer);

// Turns the back key off now and on again after `delay` seconds (the one-shot
// named kBackKeyGuard). Phase screens (clearsGuard) also lower KeyBKfalse then.
inline constexpr const char* kBackKeyGuard = "keybk";
void guardBackKey(eng::Layer* layer, float delay, bool clearsGuard);

// True once a scene change is asked for or under way: a screen on its way out
// opens nothing new (a picker opened then would outlive its screen).
bool sceneChanging();

// Flip the switches and set the matching volume.
void flipMusic();
void flipEffects();
void applyVolumes();

}  // namespace app
