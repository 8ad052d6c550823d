// The first screen until the splash and title screens are in the build: the
// stage background, so the window shows the game's art.
#pragma once
#include "engine/scene/layer.h"

class PlaceholderScreen : public eng::Layer {
public:
    static eng::Ptr<eng::Scene> scene();
    const char* className() const override { return "PlaceholderScreen"; }
};
