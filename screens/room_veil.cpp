/*
 * Climbs the parents from a node to its scene and hands back that scene's surround, treating a
 * room with no width or height as none.
 */
#include "screens/room_veil.h"

#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace room_veil {

eng::Node* roomOf(eng::Node* inside) {
    if (!eng::Director::get().hasMargins()) return nullptr;
    eng::Node* n = inside;
    while (n && !dynamic_cast<eng::Scene*>(n)) n = n->parent();
    eng::Node* room = n ? static_cast<eng::Scene*>(n)->surround() : nullptr;
    if (!room || room->contentSize().width <= 0 || room->contentSize().height <= 0) return nullptr;
    return room;
}

}  // namespace room_veil
