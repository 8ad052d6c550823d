#include "app/scenes.h"

#include "phases/dressup/drees_up.h"
#include "phases/hair/hair_salon.h"
#include "phases/makeup/makeup_view.h"
#include "phases/spa/spa_view.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "engine/base/log.h"

namespace app {

namespace {
eng::Ptr<eng::Scene> build(Screen s) {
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
}  // namespace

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
    if (const char* room = scene ? surroundPicture(s) : nullptr) scene->setSurroundPicture(room);
    return scene;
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
