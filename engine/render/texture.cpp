#include "engine/render/texture.h"

#include <chrono>

#include "engine/base/log.h"

namespace eng {

void (*Texture::releaseHook)(Texture&) = nullptr;

Ptr<Texture> Texture::fromPixels(int w, int h, std::vector<uint8_t> rgba, std::string name) {
    Ptr<Texture> t = make<Texture>();
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    return t;
}

Ptr<Texture> Texture::fromFuture(int w, int h, std::shared_future<std::vector<uint8_t>> rgba, std::string name,
                                 Source source) {
    Ptr<Texture> t = make<Texture>();
    t->width_ = w;
    t->height_ = h;
    t->pending_ = std::move(rgba);
    t->name_ = std::move(name);
    t->source_ = std::move(source);
    return t;
}

Texture::~Texture() {
    if (handle && releaseHook) releaseHook(*this);
}

bool Texture::pixelsReady() const {
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Texture::pixelsReadyBy(std::chrono::steady_clock::time_point until) const {
    return !pending_.valid() || pending_.wait_until(until) == std::future_status::ready;
}

void Texture::resolve() const {
    const size_t want = size_t(width_) * height_ * 4;
    if (pending_.valid()) {
        pixels_ = pending_.get();
        pending_ = {};
        if (pixels_.size() != want) {
            logLine("picture \"%s\" could not be decoded", name_.c_str());
            pixels_.clear();
            dropped_ = false;
        }
        return;
    }
    if (dropped_) {
        dropped_ = false;
        std::vector<uint8_t> px;
        if (source_ && source_(px) && px.size() == want) pixels_ = std::move(px);
        else logLine("picture \"%s\" cannot be made again", name_.c_str());
    }
}

std::vector<uint8_t>& Texture::pixels() {
    resolve();
    return pixels_;
}

const std::vector<uint8_t>& Texture::pixels() const {
    resolve();
    return pixels_;
}

void Texture::dropPixels() {
    if (!source_ || pending_.valid() || pixels_.empty()) return;
    std::vector<uint8_t>().swap(pixels_);
    dropped_ = true;
}

}  // namespace eng
