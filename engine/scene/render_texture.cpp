/*
 * Draws nodes into an offscreen target that a child sprite shows, and can turn that target into a
 * PNG file. The two node drawing calls work only between begin and end, which switch the
 * renderer's target and keep began_ in step. Clearing and reading name the target directly and do
 * not look at began_.
 */
#include "engine/scene/render_texture.h"

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/image.h"

namespace eng {

Ptr<RenderTexture> RenderTexture::create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        logLine("render texture: refused size %dx%d", w, h);
        return nullptr;
    }
    Ptr<RenderTexture> rt = make<RenderTexture>();
    rt->target_ = make<RenderTarget>(w, h);
    rt->sprite_ = Sprite::createWithTexture(rt->target_->texture());
    // Anchored at its corner, the sprite covers the node's own w x h area, while the node itself
    // is anchored at its middle.
    rt->sprite_->setAnchor({0, 0});
    rt->addChild(rt->sprite_.get());
    rt->setContentSize({float(w), float(h)});
    rt->setAnchor({0.5f, 0.5f});
    return rt;
}

void RenderTexture::begin() {
    if (began_) return;
    markChanged();
    Director::get().renderer().beginTarget(*target_);
    began_ = true;
}

void RenderTexture::beginWithClear(Color4F c) {
    begin();
    Director::get().renderer().clearTarget(*target_, c);
}

void RenderTexture::drawNode(Node* n) {
    if (!n || !began_) return;
    // Only the parent's transform is passed, as visit adds the node's own. Opacity 1 and the
    // default colour mean that no fading or tint is taken from the ancestors.
    Affine parent = n->parent() ? n->parent()->nodeToWorld() : Affine::identity();
    n->visit(Director::get().renderer(), parent, 1.0f, Color3B{});
}

void RenderTexture::drawNodeLocal(Node* n) {
    if (!n || !began_) return;
    n->visit(Director::get().renderer(), Affine::identity(), 1.0f, Color3B{});
}

void RenderTexture::end() {
    if (!began_) return;
    Director::get().renderer().endTarget();
    began_ = false;
}

void RenderTexture::clear(Color4F c) {
    markChanged();
    Director::get().renderer().clearTarget(*target_, c);
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) {
    if (!Director::get().renderer().readTarget(*target_, rgba)) return false;
    unpremultiply(rgba);
    return true;
}

bool RenderTexture::saveToFile(const std::string& name) {
    if (writePicture(name)) {
        Director::get().notifyFileWritten(name);
        return true;
    }
    Director::get().notifyFileFailed(name);
    return false;
}

bool RenderTexture::writePicture(const std::string& name) {
    // The name is resolved first, so a refused one costs no pixel read.
    auto path = FileFinder::shared().writablePath(name);
    if (!path) return false;
    Image img;
    img.width = target_->width();
    img.height = target_->height();
    if (!readPixels(img.rgba)) {
        logLine("render texture: could not read pixels for %s", name.c_str());
        return false;
    }
    std::vector<uint8_t> png;
    if (!encodePng(img, png)) {
        logLine("render texture: could not encode %s", name.c_str());
        return false;
    }
    return FileFinder::writeFileAtomic(*path, png.data(), png.size());
}

}  // namespace eng
