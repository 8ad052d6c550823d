// The game's screens by name, so that launch, back keys and buttons can open a
// screen whose code lives elsewhere. The screens and phases hand their scene
// factories in when the program starts; app/ knows none of them, and a screen
// no factory was handed in for opens nothing.
#pragma once
#include "engine/scene/layer.h"

namespace app {

enum class Screen { Splash, Title, PhaseSelection, HairSalon, Spa, Makeup, DressUp };
// Screens are numbered 0..kScreenCount-1; a new one goes last and moves this on.
inline constexpr int kScreenCount = int(Screen::DressUp) + 1;

using SceneFactory = eng::Ptr<eng::Scene> (*)();
// Makes `make` the factory of the screen (null takes it away) and returns the one before.
SceneFactory registerScene(Screen s, SceneFactory make);

// A new scene for the screen, or empty (with one log line) when it has no factory;
// it comes with its surround, the room seen in a window's margins.
eng::Ptr<eng::Scene> makeScene(Screen s);
// The picture of the screen's surround.
const char* surroundPicture(Screen s);
// The phase scene for a phase number 1..4.
eng::Ptr<eng::Scene> makePhaseScene(int phase);

}  // namespace app
