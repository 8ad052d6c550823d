// Pictures by file name, decoded once. Emptying the cache keeps the textures
// that nodes still use alive (they hold their own reference).
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& shared();
    // The texture for a picture file, or empty (with one log line) when the
    // file is missing or cannot be decoded.
    Ptr<Texture> get(const std::string& file);
    void add(const std::string& key, Ptr<Texture> t) { cache_[key] = std::move(t); }
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

private:
    std::unordered_map<std::string, Ptr<Texture>> cache_;
    std::unordered_set<std::string> reported_;  // missing names are logged once
};

}  // namespace eng
