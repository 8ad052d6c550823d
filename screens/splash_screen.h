// The first screen: one full-screen picture for half a second.
#pragma once
#include "engine/scene/layer.h"

class SplashScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    static eng::Ptr<SplashScreen> create();
    const char* className() const override { return "SplashScreen"; }
    // Hands over to the title screen, without a transition.
    void RunMyScene();

private:
    void init();
};
