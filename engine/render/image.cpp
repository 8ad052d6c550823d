#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace eng {

bool acceptablePicture(const uint8_t* data, size_t n, std::string& why) {
    // Signature, then the first chunk, which must be IHDR: length 13, type, width, height.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24 || std::memcmp(data, kSignature, 8) != 0) {
        why = "not a PNG file";
        return false;
    }
    if (std::memcmp(data + 12, "IHDR", 4) != 0) {
        why = "a PNG without its header";
        return false;
    }
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        why = "a PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
              std::to_string(kMaxPictureSide) + " a side, none empty)";
        return false;
    }
    return true;
}

bool decodeImage(const uint8_t* data, size_t n, Image& out, std::string* why) {
    std::string reason;
    if (!acceptablePicture(data, n, reason)) {
        if (why) *why = reason;
        return false;
    }
    if (n > size_t(INT32_MAX)) {
        if (why) *why = "a file too large to be a picture";
        return false;
    }
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load_from_memory(data, int(n), &w, &h, &comp, 4);
    if (!px) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "damaged picture data";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + size_t(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool imageSize(const uint8_t* data, size_t n, int& w, int& h) {
    int comp = 0;
    return stbi_info_from_memory(data, int(n), &w, &h, &comp) != 0 && w > 0 && h > 0;
}

void premultiply(std::vector<uint8_t>& p) {
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

void unpremultiply(std::vector<uint8_t>& p) {
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255 || a == 0) continue;
        for (int k = 0; k < 3; ++k) p[i + k] = uint8_t(std::min(255u, (p[i + k] * 255u + a / 2) / a));
    }
}

static void appendBytes(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* b = static_cast<uint8_t*>(data);
    v->insert(v->end(), b, b + size);
}

bool encodePng(const Image& img, std::vector<uint8_t>& out) {
    out.clear();
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4) return false;
    return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

}  // namespace eng
