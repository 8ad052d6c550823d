// Making the sprites of a phase: a missing picture is logged by the engine and
// stands in as an empty sprite, so the phase still builds and plays.
#pragma once
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

inline eng::Ptr<eng::Sprite> pictureOrEmpty(const std::string& file) {
    eng::Ptr<eng::Sprite> s = eng::Sprite::create(file);
    return s ? s : eng::Sprite::create();
}

// Adds a node to its parent and hands back the plain reference the scene keeps.
template <class T>
T* adopt(eng::Node* parent, eng::Ptr<T> n, int z) {
    parent->addChild(n, z);
    return n.get();
}
