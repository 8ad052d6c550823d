#include "engine/scene/render_texture.h"

#include <atomic>

#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/image.h"

namespace eng {

namespace {
std::atomic<bool> waitWhenPolled{false};

bool encodeAndWrite(const std::string& path, const Image& img, const std::string& name) {
    std::vector<uint8_t> png;
    if (!encodePng(img, png)) {
        logLine("render texture: could not encode %s", name.c_str());
        return false;
    }
    return FileFinder::writeFileAtomic(path, png.data(), png.size());
}
}  // namespace

void PendingFile::setWaitWhenPolled(bool on) { waitWhenPolled = on; }

bool PendingFile::ready() const {
    if (!result_.valid()) return false;
    if (waitWhenPolled) result_.wait();
    return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PendingFile::finish() {
    if (!ready()) return false;
    const bool ok = result_.get();
    if (!told_) {
        told_ = true;
        if (ok) Director::get().notifyFileWritten(name_);
        else Director::get().notifyFileFailed(name_);
    }
    return ok;
}

Ptr<RenderTexture> RenderTexture::create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        logLine("render texture: refused size %dx%d", w, h);
        return nullptr;
    }
    Ptr<RenderTexture> rt = make<RenderTexture>();
    rt->target_ = make<RenderTarget>(w, h);
    rt->sprite_ = Sprite::createWithTexture(rt->target_->texture());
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

bool RenderTexture::snapshot(const std::string& name, std::string& path, Image& img) {
    auto p = FileFinder::shared().writablePath(name);
    if (!p) return false;
    path = *p;
    img.width = target_->width();
    img.height = target_->height();
    if (!readPixels(img.rgba)) {
        logLine("render texture: could not read pixels for %s", name.c_str());
        return false;
    }
    return true;
}

bool RenderTexture::writePicture(const std::string& name) {
    std::string path;
    Image img;
    return snapshot(name, path, img) && encodeAndWrite(path, img, name);
}

PendingFile RenderTexture::saveToFileInBackground(const std::string& name) {
    PendingFile out;
    out.name_ = name;
    auto img = std::make_shared<Image>();
    std::string path;
    if (!snapshot(name, path, *img)) {
        Director::get().notifyFileFailed(name);
        return out;
    }
    out.result_ = inBackground(Lane::Pictures, [path, img, name] { return encodeAndWrite(path, *img, name); });
    return out;
}

}  // namespace eng
