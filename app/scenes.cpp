#include "app/scenes.h"

#include "phases/dressup/dress_up.h"
#include "phases/hair/hair_salon.h"
#include "phases/makeup/makeup_view.h"
#include "phases/spa/spa_view.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "engine/base/log.h"

namespace app {

eng::Ptr<eng::Scene> makeScene(Screen s) {
    switch (s) {
        case Screen::Splash: return SplashScreen::scene();
        case Screen::Title: return MainScreen::scene();
        case Screen::PhaseSelection: return level_screen::scene();
        case Screen::HairSalon: return HairSalon::scene();
        case Screen::Spa: return SpaView::scene();
        case Screen::Makeup: return makeup_view::scene();
        case Screen::DressUp: return DreesUp::scene();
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
