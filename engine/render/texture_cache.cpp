#include "engine/render/texture_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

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
// The first n bytes of a file (fewer when it is shorter; none on any error).
std::vector<uint8_t> readPrefix(const std::string& path, size_t n) {
    std::vector<uint8_t> out(n);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, out.data() + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    ::close(fd);
    out.resize(got);
    return out;
}
}  // namespace

namespace {
// A decode holds about twice its picture (the decoder's buffers, then the pixels
// handed on): a scene's worth of big pictures decoding on every worker at once
// would stack that up. Decodes wait until the bytes in flight leave room; one
// alone always runs, however big.
class DecodeGate {
public:
    static constexpr size_t kBytesInFlight = size_t(12) << 20;
    void enter(size_t n) {
        std::unique_lock<std::mutex> lock(m_);
        room_.wait(lock, [&] { return inFlight_ == 0 || inFlight_ + n <= kBytesInFlight; });
        inFlight_ += n;
    }
    void leave(size_t n) {
        {
            std::lock_guard<std::mutex> lock(m_);
            inFlight_ -= n;
        }
        room_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable room_;
    size_t inFlight_ = 0;
};
// Never destroyed: decodes still running on the workers when the program exits
// leave it after every static has gone.
DecodeGate& decodeGate() {
    static DecodeGate* g = new DecodeGate;
    return *g;
}

size_t bytesOf(const Texture& t) { return size_t(std::max(0, t.width())) * size_t(std::max(0, t.height())) * 4; }
// Held by the cache alone: no node draws it, no renderer waits to upload it.
bool idle(const Ptr<Texture>& t) { return t->refCount() == 1; }
}  // namespace

void TextureCache::add(const std::string& key, Ptr<Texture> t) {
    Texture* added = t.get();
    cache_[key] = {std::move(t), ++clock_};
    trimExcept(added);
}

void TextureCache::clear() {
    std::erase_if(cache_, [](const auto& entry) { return idle(entry.second.tex); });
}

void TextureCache::setIdleBudget(size_t bytes) {
    idleBudget_ = bytes;
    trim();
}

size_t TextureCache::idleBytes() const {
    size_t n = 0;
    for (const auto& [name, e] : cache_)
        if (idle(e.tex)) n += bytesOf(*e.tex);
    return n;
}

void TextureCache::trimExcept(const Texture* wanted) {
    // Pictures in use now count as used now: once their scene is gone they are the
    // last to go, since that scene is the likeliest to come back.
    std::vector<std::pair<uint64_t, std::string>> idleOnes;
    size_t bytes = 0;
    for (auto& [name, e] : cache_) {
        // The picture just asked for counts, though its caller still holds it, and
        // stays whatever the budget: it is about to be used.
        if (e.tex.get() == wanted) {
            bytes += bytesOf(*e.tex);
            continue;
        }
        if (!idle(e.tex)) {
            e.lastUse = clock_;
            continue;
        }
        bytes += bytesOf(*e.tex);
        idleOnes.emplace_back(e.lastUse, name);
    }
    if (bytes <= idleBudget_) return;
    std::sort(idleOnes.begin(), idleOnes.end());
    for (const auto& one : idleOnes) {
        if (bytes <= idleBudget_) break;
        auto it = cache_.find(one.second);
        bytes -= bytesOf(*it->second.tex);
        cache_.erase(it);
    }
}

Ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.tex;
    }
    auto path = FileFinder::shared().find(file);
    if (!path) {
        logOnce("picture \"%s\" not found", file.c_str());
        return nullptr;
    }
    // The size from the file's first bytes (a whole file when its header runs longer);
    // the reading and decoding of the rest happen on a worker thread.
    int w = 0, h = 0;
    std::vector<uint8_t> head = readPrefix(*path, 4096);
    // Only the pictures the game ships, and none larger than a screen could use:
    // a header claiming 16384 x 16384 must not cost gigabytes.
    if (std::string why; !acceptablePicture(head.data(), head.size(), why)) {
        logOnce("picture \"%s\" could not be decoded (%s)", file.c_str(), why.c_str());
        return nullptr;
    }
    if (!imageSize(head.data(), head.size(), w, h)) {
        auto whole = FileFinder::readFile(*path);
        if (!whole || !imageSize(whole->data(), whole->size(), w, h)) {
            logOnce("picture \"%s\" could not be decoded", file.c_str());
            return nullptr;
        }
    }
    auto decodeFile = [p = *path, w, h]() -> std::vector<uint8_t> {
        auto b = FileFinder::readFile(p);
        return b ? decodePixels(*b, w, h) : std::vector<uint8_t>();
    };
    auto pixels = inBackground(Lane::Pictures, [decodeFile, w, h] {
        const size_t bytes = size_t(w) * size_t(h) * 4;
        decodeGate().enter(bytes);
        DecodedPixels d = analysePixels(decodeFile(), w, h);
        decodeGate().leave(bytes);
        return d;
    });
    // After a lost context the file is read and decoded again.
    Texture::Source again = [decodeFile](std::vector<uint8_t>& rgba) {
        rgba = decodeFile();
        return !rgba.empty();
    };
    Ptr<Texture> t = Texture::fromFuture(w, h, std::move(pixels), file, std::move(again));
    cache_[file] = {t, ++clock_};
    announce(t.get());
    trimExcept(t.get());
    return t;
}

void TextureCache::announce(Texture* t) {
    if (renderer_ && t) renderer_->prepare(t);
}

}  // namespace eng
