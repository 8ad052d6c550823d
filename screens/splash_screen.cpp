/*
 * Shows one picture as a still scene and moves on by timers alone. Building the layer starts two
 * one-shots: at 0.05 s the title's pictures are asked for, and at 0.5 s the title scene replaces
 * this one.
 */
#include "screens/splash_screen.h"

#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "screens/main_screen.h"

using namespace eng;

Ptr<Scene> SplashScreen::scene() {
    Ptr<Scene> s = Scene::createWith(create().get());
    if (s) s->setStill(true);
    return s;
}

Ptr<SplashScreen> SplashScreen::create() {
    Ptr<SplashScreen> l = make<SplashScreen>();
    l->init();
    return l;
}

void SplashScreen::init() {
    isMainScreen = false;
    demoClass::ORVPromotion_HideMoreButton();
    demoClass::ORVPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);
    if (Ptr<Sprite> pic = Sprite::create("Splash_ipad_Potrait@Normal.png")) {
        pic->setPosition(384, 512);
        addChild(pic.get());
    }
    // Once the splash is on screen (its own picture decodes first), the title's
    // pictures decode while it shows.
    scheduleOnce("preloadTitle", [](float) { MainScreen::preloadPictures(); }, 0.05f);
    scheduleOnce("RunMyScene", [this](float) { RunMyScene(); }, 0.5f);
}

void SplashScreen::RunMyScene() {
    // When no title scene can be made the splash stays up, since the one-shot that calls this does
    // not repeat.
    if (auto title = app::makeScene(app::Screen::Title)) Director::get().replaceScene(title.get());
}
