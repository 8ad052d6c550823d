// Pictures by file name, decoded once. Emptying the cache keeps the textures
// that nodes still use alive (they hold their own reference). A picture's size
// comes from its file's header at once; its pixels are decoded on a worker
// thread, and the renderer is told of each new picture so it can upload it
// before the next frame draws.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng {

class Renderer;

class TextureCache {
public:
    static TextureCache& shared();
    // The texture for a picture file, or empty (with one log line) when the
    // file is missing or is no picture.
    Ptr<Texture> get(const std::string& file);
    void add(const std::string& key, Ptr<Texture> t) { cache_[key] = std::move(t); }
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

    // The renderer new pictures are announced to (none: nobody is told).
    void setRenderer(Renderer* r) { renderer_ = r; }
    // Tells the renderer of a picture made elsewhere (text, embedded pictures).
    void announce(Texture* t);

private:
    std::unordered_map<std::string, Ptr<Texture>> cache_;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
