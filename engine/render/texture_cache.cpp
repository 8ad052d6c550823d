#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/render/image.h"

namespace eng {

TextureCache& TextureCache::shared() {
    static TextureCache c;
    return c;
}

Ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    auto path = FileFinder::shared().find(file);
    if (!path) {
        if (reported_.insert(file).second) logLine("picture \"%s\" not found", file.c_str());
        return nullptr;
    }
    auto bytes = FileFinder::readFile(*path);
    Image img;
    std::string why = "unreadable";
    if (!bytes || !decodeImage(bytes->data(), bytes->size(), img, &why)) {
        if (reported_.insert(file).second) logLine("picture \"%s\" could not be decoded (%s)", file.c_str(), why.c_str());
        return nullptr;
    }
    premultiply(img.rgba);
    Ptr<Texture> t = Texture::fromPixels(img.width, img.height, std::move(img.rgba), file);
    cache_[file] = t;
    return t;
}

}  // namespace eng
