#include "engine/render/texture_cache.h"

#include <algorithm>
#include <fstream>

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
std::vector<uint8_t> readPrefix(const std::string& path, size_t n) {
    std::vector<uint8_t> out(n);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(n));
    out.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    return out;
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
    // The size from the file's first bytes (a whole file when its header runs longer);
    // the reading and decoding of the rest happen on a worker thread.
    int w = 0, h = 0;
    std::vector<uint8_t> head = readPrefix(*path, 4096);
    if (!imageSize(head.data(), head.size(), w, h)) {
        auto whole = FileFinder::readFile(*path);
        if (!whole || !imageSize(whole->data(), whole->size(), w, h)) {
            if (reported_.insert(file).second) logLine("picture \"%s\" could not be decoded", file.c_str());
            return nullptr;
        }
    }
    auto decodeFile = [p = *path, w, h]() -> std::vector<uint8_t> {
        auto b = FileFinder::readFile(p);
        return b ? decodePixels(*b, w, h) : std::vector<uint8_t>();
    };
    auto pixels = inBackground(Lane::Pictures, [decodeFile, w, h] { return analysePixels(decodeFile(), w, h); });
    // After a lost context the file is read and decoded again.
    Texture::Source again = [decodeFile](std::vector<uint8_t>& rgba) {
        rgba = decodeFile();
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
