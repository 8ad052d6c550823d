/*
 * Builds a scene with one layer, which stays empty when the background picture cannot be created.
 */
#include "app/placeholder_screen.h"

#include "engine/scene/sprite.h"

eng::Ptr<eng::Scene> PlaceholderScreen::scene() {
    auto s = eng::Scene::create();
    auto l = eng::make<PlaceholderScreen>();
    if (auto bg = eng::Sprite::create("Background.png")) {
        bg->setPosition(384, 512);
        l->addChild(bg.get());
    }
    s->addChild(l.get());
    return s;
}
