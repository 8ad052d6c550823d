/*
 * Turns picture data held as base64 text into a texture. The text is decoded to bytes, inflated
 * unless they already start as a PNG, then decoded to pixels, premultiplied and uploaded. A
 * failure at any decoding step gives a null texture.
 */
#include "engine/particles/embedded_picture.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/render/image.h"

namespace eng {

std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    bool padded = false;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=') { padded = true; continue; }
        else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else return std::nullopt;
        if (padded) return std::nullopt;  // data after the padding
        // Old bits are never masked off; the cast to a byte drops them. For "TWFu", T (19) and W
        // (22) make 1238 in 12 bits, and shifting by 4 gives 77, the letter M. Fewer than 8 bits
        // left at the end are dropped.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& in, size_t maxOut) {
    if (in.empty()) return std::nullopt;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;  // +32: gzip or zlib header
    std::vector<uint8_t> out(std::max<size_t>(in.size() * 4, 1024));
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.total_out == out.size()) {
            // Leaves rc at Z_OK, so a stream that has not ended within maxOut is refused rather
            // than cut short.
            if (out.size() >= maxOut) break;
            out.resize(std::min(out.size() * 2, maxOut));
        }
        // Set again on each round, because resize may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_out > 0) break;  // input ran out before the end
        // With the output full, this error only means that more room is needed, so the loop goes
        // on and grows the buffer.
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    size_t n = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    out.resize(n);
    return out;
}

namespace {
bool looksLikePicture(const std::vector<uint8_t>& b) {
    static const uint8_t png[4] = {0x89, 'P', 'N', 'G'};
    return b.size() >= 4 && std::memcmp(b.data(), png, 4) == 0;
}
}  // namespace

Ptr<Texture> decodeEmbeddedPicture(const std::string& base64, const std::string& textureName) {
    auto bytes = decodeBase64(base64);
    if (!bytes || bytes->empty()) return nullptr;
    if (!looksLikePicture(*bytes)) {
        bytes = inflateBytes(*bytes);
        if (!bytes) return nullptr;
    }
    Image img;
    if (!decodeImage(bytes->data(), bytes->size(), img)) return nullptr;
    premultiply(img.rgba);
    return Texture::fromPixels(img.width, img.height, std::move(img.rgba), textureName);
}

}  // namespace eng
