#include "engine/render/texture_cache.h"

#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace eng {

TextureCache& TextureCache::shared() {
    static TextureCache c;
    return c;
}

namespace {
// Decoded and premultiplied pixels, or nothing when the bytes are no picture of that size.
std::vector<uint8_t> decodePixels(const std::vector<uint8_t>& bytes, int w, int h) {
    Image img;
    if (!decodeImage(bytes.data(), bytes.size(), img) || img.width != w || img.height != h) return {};
    premultiply(img.rgba);
    return std::move(img.rgba);
}
}  // namespace

Ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    auto path = FileFinder::shared().find(file);
    if (!path) {
        if (reported_.insert(file).second) logLine("picture \"%s\" not found", file.c_str());
        return nullptr;
    }
    auto bytes = FileFinder::readFile(*path);
    int w = 0, h = 0;
    if (!bytes || !imageSize(bytes->data(), bytes->size(), w, h)) {
        if (reported_.insert(file).second) logLine("picture \"%s\" could not be decoded", file.c_str());
        return nullptr;
    }
    auto pixels = inBackground(Lane::Pictures,
                               [b = std::move(*bytes), w, h] { return analysePixels(decodePixels(b, w, h), w, h); });
    // After a lost context the file is read and decoded again.
    Texture::Source again = [p = *path, w, h](std::vector<uint8_t>& rgba) {
        auto b = FileFinder::readFile(p);
        if (!b) return false;
        rgba = decodePixels(*b, w, h);
        return !rgba.empty();
    };
    Ptr<Texture> t = Texture::fromFuture(w, h, std::move(pixels), file, std::move(again));
    cache_[file] = t;
    announce(t.get());
    return t;
}

void TextureCache::announce(Texture* t) {
    if (renderer_ && t) renderer_->prepare(t);
}

}  // namespace eng
