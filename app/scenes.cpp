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

bool known(Screen s) { return int(s) >= 0 && int(s) < kScreenCount; }

}  // namespace

SceneFactory registerScene(Screen s, SceneFactory make) {
    if (!known(s)) {
        eng::logLine("no screen %d to hand a scene factory to", int(s));
        return nullptr;
    }
    SceneFactory before = factories()[size_t(s)];
    factories()[size_t(s)] = make;
    return before;
}

eng::Ptr<eng::Scene> makeScene(Screen s) {
    if (known(s)) {
        if (SceneFactory make = factories()[size_t(s)]) return make();
    }
    eng::logLine("screen %d is not in this build yet; staying where we are", int(s));
    return nullptr;
}

eng::Ptr<eng::Scene> makePhaseScene(int phase) {
    switch (phase) {
        case 1: return makeScene(Screen::HairSalon);
        case 2: return makeScene(Screen::Spa);
        case 3: return makeScene(Screen::Makeup);
        case 4: return makeScene(Screen::DressUp);
        default: eng::logLine("no phase %d", phase); return nullptr;
    }
}

}  // namespace app
