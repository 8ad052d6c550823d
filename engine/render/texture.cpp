#include "engine/render/texture.h"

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

Texture::~Texture() {
    if (handle && releaseHook) releaseHook(*this);
}

}  // namespace eng
