#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/render/draw_util.h"
#include "engine/scene/sprite.h"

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
    for (auto& c : const_cast<Scene*>(this)->children())
        if (c->className()) return c->className();
    return typeName();
}

bool Scene::setSurroundPicture(const std::string& file) {
    surround_ = nullptr;
    surroundFile_ = file;
    // With margins on screen the room is needed in the first frame: its picture
    // decodes while the scene builds, as the scene's own pictures do.
    return !Director::get().hasMargins() || makeSurround();
}

Node* Scene::surround() const {
    if (!surround_ && !surroundFile_.empty()) makeSurround();
    return surround_.get();
}

bool Scene::makeSurround() const {
    const std::string file = std::move(surroundFile_);
    surroundFile_.clear();
    Ptr<Sprite> s = Sprite::create(file);
    if (!s || s->contentSize().width <= 0 || s->contentSize().height <= 0) return false;
    Size d = Director::get().designSize();
    s->setPosition(d.width / 2, d.height / 2);
    s->setScale(kSurroundWidth / s->contentSize().width, kSurroundHeight / s->contentSize().height);
    surround_ = s;
    return true;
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
