// Hands the screens' scene factories to app/ when the program starts. The
// screens library is linked whole, so this file is never left out.
#include "app/scenes.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    app::registerScene(app::Screen::Splash, &SplashScreen::scene);
    app::registerScene(app::Screen::Title, &MainScreen::scene);
    app::registerScene(app::Screen::PhaseSelection, &level_screen::scene);
    return true;
}();

}  // namespace
