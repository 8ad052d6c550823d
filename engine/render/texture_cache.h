// Pictures by file name. Emptying the cache keeps the textures that nodes
// still use alive (they hold their own reference) and known by name. A picture's size comes from
// its file's header at once; its pixels are decoded on a worker thread, and
// the renderer is told of each new picture so it can upload it before the next
// frame draws. Pictures nothing uses stay for a scene that may come back, up
// to a budget: past it the least recently used go first, and a picture asked
// for again is decoded again, off the frame.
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
    void add(const std::string& key, Ptr<Texture> t);
    // Releases every picture nothing else holds. Pictures still in use stay listed:
    // asking for one again finds it, instead of decoding a second copy beside it.
    void clear();
    // Forgets every picture, in use or not (a fresh start, or files changed on disk).
    void forgetAll() { cache_.clear(); }
    size_t size() const { return cache_.size(); }
    bool holds(const std::string& file) const { return cache_.count(file) != 0; }

    // Bytes (RGBA8, as a renderer stores them) of the pictures that nothing but the
    // cache holds, kept at most. A picture a node holds is never released. Enough for
    // the round fade's cover and a few of the last scene's pictures: a scene that
    // comes back decodes the rest again on the workers as it builds, and every byte
    // kept here is held beside the next scene's pictures.
    static constexpr size_t kDefaultIdleBudget = size_t(8) << 20;
    void setIdleBudget(size_t bytes);
    size_t idleBudget() const { return idleBudget_; }
    // Bytes of the cached pictures that nothing else holds.
    size_t idleBytes() const;
    // Releases idle pictures, least recently used first, until they fit the budget.
    void trim() { trimExcept(nullptr); }

    // The renderer new pictures are announced to (none: nobody is told).
    void setRenderer(Renderer* r) { renderer_ = r; }
    // Tells the renderer of a picture made elsewhere (text, embedded pictures).
    void announce(Texture* t);

private:
    void trimExcept(const Texture* wanted);
    struct Entry {
        Ptr<Texture> tex;
        uint64_t lastUse = 0;  // stamp of the last request, or of the last trim that found it in use
    };
    std::unordered_map<std::string, Entry> cache_;
    uint64_t clock_ = 0;
    size_t idleBudget_ = kDefaultIdleBudget;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
