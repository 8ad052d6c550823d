/*
 * Turns encoded picture bytes into RGBA8 rows and back into PNG, and converts pixels between
 * straight alpha, as decodeImage leaves them, and premultiplied alpha.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace eng {

bool decodeImage(const uint8_t* data, size_t n, Image& out) {
    int w = 0, h = 0, comp = 0;
    // The 4 asks for four channels whatever the file holds, so a picture without alpha gets 255
    // there.
    unsigned char* px = stbi_load_from_memory(data, int(n), &w, &h, &comp, 4);
    if (!px) return false;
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
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, not
        // 100.
        p[i] = uint8_t((p[i] * a + 127) / 255);
        p[i + 1] = uint8_t((p[i + 1] * a + 127) / 255);
        p[i + 2] = uint8_t((p[i + 2] * a + 127) / 255);
    }
}

void unpremultiply(std::vector<uint8_t>& p) {
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 255 || a == 0) continue;
        // Colour above its alpha would overflow a byte: 200 at alpha 100 comes to 510 and is held
        // at 255.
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
    // A short buffer is refused, since the writer would read past its end.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4) return false;
    return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4) != 0;
}

}  // namespace eng
