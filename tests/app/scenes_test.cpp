// The scene registry: every screen of the linked game has its factory, and a
// screen without one opens nothing.
#include <gtest/gtest.h>

#include <iterator>

#include "app/scenes.h"
#include "tests/support/game_world.h"

namespace {

// The class of the layer a scene is built around.
std::string layerClass(const eng::Ptr<eng::Scene>& scene) {
    if (!scene) return "no scene";
    // The first child with a class name decides the answer, so null or unnamed children ahead of
    // the screen's layer are passed over.
    for (const eng::Ptr<eng::Node>& child : scene->children())
        if (child && child->className()) return child->className();
    return "no named layer";
}

}  // namespace

TEST(SceneRegistry, EveryScreenOfTheGameIsHandedIn) {
    struct Case { app::Screen screen; const char* layer; };
    // The order matters: the four phases must stay in rows 3 to 6, because the loop at the end
    // finds them by position.
    const Case cases[] = {
        {app::Screen::Splash, "SplashScreen"},     {app::Screen::Title, "MainScreen"},
        {app::Screen::PhaseSelection, "level_screen"}, {app::Screen::HairSalon, "HairSalon"},
        {app::Screen::Spa, "SpaView"},             {app::Screen::Makeup, "makeup_view"},
        {app::Screen::DressUp, "DreesUp"},
    };
    // A screen added to the game stops this compiling until it has a row here.
    static_assert(std::size(cases) == app::kScreenCount);
    for (const Case& c : cases) {
        GameWorld w;
        EXPECT_EQ(layerClass(app::makeScene(c.screen)), c.layer) << int(c.screen);
    }
    GameWorld w;
    // Phase 1 looks up row 3, the hair salon, and phase 4 row 6, DreesUp.
    for (int phase = 1; phase <= 4; ++phase)
        EXPECT_EQ(layerClass(app::makePhaseScene(phase)), cases[2 + phase].layer) << phase;
}

TEST(SceneRegistry, AScreenWithoutAFactoryOpensNothingAndSaysSo) {
    GameWorld w;
    // Handing in null empties the slot and returns the factory that was there, kept so it can be
    // put back below.
    app::SceneFactory spa = app::registerScene(app::Screen::Spa, nullptr);
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(app::makeScene(app::Screen::Spa), nullptr);
    // Phase 2 is the spa, so it fails along with the emptied slot.
    EXPECT_EQ(app::makePhaseScene(2), nullptr);
    EXPECT_TRUE(w.logged("screen 4 is not in this build yet"));
    // The null returned shows the slot was still empty.
    EXPECT_EQ(app::registerScene(app::Screen::Spa, spa), nullptr);
    EXPECT_EQ(layerClass(app::makeScene(app::Screen::Spa)), "SpaView");

    // The values just outside the range: one past the last screen, one before the first, and one
    // past the fourth phase.
    EXPECT_EQ(app::makeScene(app::Screen(app::kScreenCount)), nullptr);
    EXPECT_EQ(app::registerScene(app::Screen(-1), spa), nullptr);
    EXPECT_TRUE(w.logged("no screen -1 to hand a scene factory to"));
    EXPECT_EQ(app::makePhaseScene(5), nullptr);
    EXPECT_TRUE(w.logged("no phase 5"));
}
