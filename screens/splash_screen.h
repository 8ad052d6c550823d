// The first screen: one full-screen picture for half a second.
#pragma once
#include "engine/scene/layer.h"

class SplashScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<SplashScreen> create();
    // Starts decoding the splash's picture: called before the window opens, the
    // decode runs beside the making of the window and its context, and the
    // first frame finds the picture whole.
    static void preloadPictures();
    const char* className() const override { return "SplashScreen"; }
    // Hands over to the title screen, without a transition.
    void RunMyScene();

private:
    void init();
};
