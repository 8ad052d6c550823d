#include "engine/scene/layer.h"

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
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
    // children() may sort the list and so is not const, hence the cast; the first child in draw
    // order with a class name wins.
    for (auto& c : const_cast<Scene*>(this)->children())
        if (c->className()) return c->className();
    return typeName();
}

bool Scene::setSurroundPicture(const std::string& file) {
    surroundFile_ = file;
    // A host that fetches files as the game goes (the browser) may not have the
    // room yet: said once, without the missing-picture warning of a damaged install.
    if (!FileFinder::shared().find(file)) {
        logOnce("scene: room \"%s\" not here, its margins stay plain", file.c_str());
        return false;
    }
    markChanged();  // a room that comes late shows on the next frame
    surroundPending_ = true;
    // With margins on screen the room is needed in the first frame: its picture
    // decodes while the scene builds, as the scene's own pictures do.
    return !Director::get().hasMargins() || makeSurround();
}

Node* Scene::surround() const {
    if (surroundPending_) makeSurround();
    return surround_.get();
}

// A room that cannot be made leaves the one shown before (a stand-in) in place.
bool Scene::makeSurround() const {
    surroundPending_ = false;
    Ptr<Sprite> s = Sprite::create(surroundFile_);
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
