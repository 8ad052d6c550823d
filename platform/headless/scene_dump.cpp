/*
 * Renders the running scene as one line of JSON and can write that line to a file. writeDump asks
 * dumpScene for the text, which wraps the tree from dumpNode together with the time, the scene's
 * class and the look held in the global preValue. dumpNode calls itself for the children, in their
 * stored order.
 */
#include "platform/headless/scene_dump.h"

#include <cstdio>

#include "app/globals.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "platform/headless/trace_writer.h"

namespace plat {

Json dumpNode(eng::Node* n) {
    Json j = Json::object();
    j["type"] = n->typeName();
    if (const char* c = n->className()) j["class"] = c;
    if (auto* s = dynamic_cast<eng::Sprite*>(n)) j["picture"] = s->pictureName();
    else if (auto* m = dynamic_cast<eng::MenuItemImage*>(n)) j["picture"] = m->normalPicture();
    if (auto* l = dynamic_cast<eng::Label*>(n)) j["text"] = l->text();
    // Nodes with nothing to report get no "state" key at all, rather than an empty object.
    if (eng::Node::StateList state = n->dumpState(); !state.empty()) {
        Json st = Json::object();
        for (auto& [name, value] : state) st[name] = value;
        j["state"] = std::move(st);
    }
    j["tag"] = n->tag();
    j["x"] = round3(n->x());
    j["y"] = round3(n->y());
    j["ax"] = round3(n->anchor().x);
    j["ay"] = round3(n->anchor().y);
    j["w"] = round3(n->contentSize().width);
    j["h"] = round3(n->contentSize().height);
    j["sx"] = round3(n->scaleX());
    j["sy"] = round3(n->scaleY());
    j["rot"] = round3(n->rotation());
    j["opacity"] = int(n->opacity());
    eng::Color3B c = n->color();
    j["color"] = Json::array({int(c.r), int(c.g), int(c.b)});
    j["visible"] = n->isVisible();
    j["z"] = n->zOrder();
    j["actions"] = n->numberOfRunningActions();
    // Here the anchor is carried through the node-to-world transform, while x and y above are the
    // node's own position.
    eng::Vec2 w = n->nodeToWorld().apply(n->anchorInPoints());
    j["world"] = Json::array({round3(w.x), round3(w.y)});
    Json kids = Json::array();
    for (auto& child : n->children()) kids.push_back(dumpNode(child.get()));
    j["children"] = std::move(kids);
    return j;
}

std::string sceneClassOf(eng::Scene* s) {
    if (!s) return "";
    // A transition with no incoming scene yields an empty string, as a null scene does.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(s)) return t->inScene() ? t->inScene()->sceneClass() : "";
    return s->sceneClass();
}

std::string dumpScene(double t, eng::Scene* running) {
    Json rest = Json::object();
    rest["scene"] = running ? Json(sceneClassOf(running)) : Json(nullptr);
    rest["root"] = running ? dumpNode(running) : Json(nullptr);
    // The look carried from phase to phase: the item worn in each store entry.
    rest["look"] = Json::array();
    for (int v : preValue) rest["look"].push_back(v);
    // The time is written by hand so that it leads the line: substr(1) drops the opening brace of
    // the rest, whose first key then follows the comma. Invalid UTF-8 in a text is replaced, where
    // the default handler would throw.
    return "{\"t\":" + formatSeconds(t) + "," + rest.dump(-1, ' ', false, Json::error_handler_t::replace).substr(1);
}

bool writeDump(const std::string& path, double t, eng::Scene* running) {
    std::FILE* out = openOutput(path, "dump");
    if (!out) return false;
    const std::string text = dumpScene(t, running) + "\n";
    bool failed = false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closing comes first in the expression so that the file is closed even after a short write.
    return closeOutput(out, failed, path, "dump") && whole;
}

}  // namespace plat
