/*
 * Builds scenes and layers, by default as large as the director's design size. Both ignore the
 * anchor for position, so at scale 1 the lower-left corner sits on the position, while scaling and
 * rotation work about the middle. A colour layer stretches the white texture over its content size
 * and tints it with its colour and opacity.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/render/draw_util.h"

namespace eng {

Ptr<Scene> Scene::create() { return make<Scene>(); }

Ptr<Scene> Scene::createWith(Node* layer) {
    if (!layer) return nullptr;
    Ptr<Scene> s = create();
    s->addChild(layer);
    return s;
}

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Director::get().designSize());
}

const char* Scene::sceneClass() const {
    if (className()) return className();
    // children() may sort the list and so is not const, hence the cast; the first child in draw
    // order with a class name wins.
    for (auto& c : const_cast<Scene*>(this)->children())
        if (c->className()) return c->className();
    return typeName();
}

Ptr<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer() {
    markTouchReceiver();
    setIgnoreAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Director::get().designSize());
}

Ptr<LayerColor> LayerColor::create(Color4B c) { return create(c, Director::get().designSize()); }

Ptr<LayerColor> LayerColor::create(Color4B c, Size s) {
    Ptr<LayerColor> l = make<LayerColor>();
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    l->setContentSize(s);
    return l;
}

void LayerColor::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    Size s = contentSize();
    Texture* white = whiteTexture();
    r.submit(makeQuad(world, Rect(0, 0, s.width, s.height), white->uv(), color, opacity), white, kBlendNormal);
}

}  // namespace eng
