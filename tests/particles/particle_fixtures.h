// Small particle definitions and pictures for the particle tests and benchmark.
#pragma once
#include <zlib.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/image.h"

namespace particles_test {

// A plist document from (key, value element) pairs, e.g. {"speed", real(40)}.
using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::string real(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "<real>%.9g</real>", v);
    return b;
}
inline std::string integer(long v) { return "<integer>" + std::to_string(v) + "</integer>"; }
inline std::string str(const std::string& s) { return "<string>" + s + "</string>"; }

inline std::string plist(const Entries& entries) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : entries) out += "\t<key>" + k + "</key>\n\t" + v + "\n";
    return out + "</dict>\n</plist>\n";
}

// A w x h PNG of one colour (straight alpha, as files store it).
inline std::vector<uint8_t> pngBytes(int w, int h, eng::Color4B c) {
    eng::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    std::vector<uint8_t> out;
    eng::encodePng(img, out);
    return out;
}

// Deflates with a gzip header (gzip = true) or a zlib one.
inline std::vector<uint8_t> compress(const std::vector<uint8_t>& in, bool gzip) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Base64 wrapped at 64 columns, as editors write it.
inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(in[i]) << 16;
        if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
        if (i + 2 < in.size()) n |= in[i + 2];
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
        if (out.size() % 65 == 64) out += '\n';
    }
    return out;
}

}  // namespace particles_test
