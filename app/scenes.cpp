#include "app/scenes.h"

#include "app/placeholder_screen.h"
#include "engine/base/log.h"

namespace app {

eng::Ptr<eng::Scene> makeScene(Screen s) {
    switch (s) {
        case Screen::Splash: return PlaceholderScreen::scene();
        default: break;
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
