/*
 * Builds scenes through one table of factories indexed by Screen. registerScene fills it;
 * makePhaseScene picks a screen for makeScene, which has build() call the factory and then sets
 * the surround. A screen without a factory gives an empty scene, so callers must expect null.
 */
#include "app/scenes.h"

#include <array>

#include "engine/base/log.h"

namespace app {

namespace {

// Filled from other libraries' static initialisers, so it must exist before
// the first of them runs, whatever the order.
std::array<SceneFactory, kScreenCount>& factories() {
    static std::array<SceneFactory, kScreenCount> table{};
    return table;
}

// Guards the table index, since a Screen can be cast from an int: 0 to 6 pass, -1 and 7 do not.
bool known(Screen s) { return int(s) >= 0 && int(s) < kScreenCount; }

eng::Ptr<eng::Scene> build(Screen s) {
    if (known(s)) {
        if (SceneFactory make = factories()[size_t(s)]) return make();
    }
    eng::logLine("screen %d is not in this build yet; staying where we are", int(s));
    return nullptr;
}

}  // namespace

SceneFactory registerScene(Screen s, SceneFactory make) {
    if (!known(s)) {
        eng::logLine("no screen %d to hand a scene factory to", int(s));
        return nullptr;
    }
    // Null when the screen had no factory; registering the returned value again restores the
    // earlier state.
    SceneFactory before = factories()[size_t(s)];
    factories()[size_t(s)] = make;
    return before;
}

const char* surroundPicture(Screen s) {
    switch (s) {
        case Screen::Splash: return "surround_splash.png";
        case Screen::Title: return "surround_title.png";
        case Screen::PhaseSelection: return "surround_phases.png";
        case Screen::HairSalon: return "surround_salon.png";
        case Screen::Spa: return "surround_spa.png";
        case Screen::Makeup: return "surround_makeup.png";
        case Screen::DressUp: return "surround_dressup.png";
    }
    return nullptr;
}

eng::Ptr<eng::Scene> makeScene(Screen s) {
    eng::Ptr<eng::Scene> scene = build(s);
    // An empty scene skips the lookup, so nothing is set through null.
    if (const char* room = scene ? surroundPicture(s) : nullptr) scene->setSurroundPicture(room);
    return scene;
}

eng::Ptr<eng::Scene> makePhaseScene(int phase) {
    // Phase numbers are not Screen values: phase 2 opens Spa, whose value is 4.
    switch (phase) {
        case 1: return makeScene(Screen::HairSalon);
        case 2: return makeScene(Screen::Spa);
        case 3: return makeScene(Screen::Makeup);
        case 4: return makeScene(Screen::DressUp);
        default: eng::logLine("no phase %d", phase); return nullptr;
    }
}

}  // namespace app
