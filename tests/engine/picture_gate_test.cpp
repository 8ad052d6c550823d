// Pictures are PNG files of sane size: anything else is refused from its
// header, before a pixel is allocated, with one log line naming the file.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/testing/test_world.h"

using namespace eng;
using eng::testing::TestWorld;

namespace {

// Most significant byte first, as PNG stores its numbers: 16384 is 0x4000 and becomes 00 00 40 00.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG signature and header chunk announcing w x h, with nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The explicit length 5 matters because a plain C string would end at the first zero byte. The
    // 13 counts the chunk's data: 4 + 4 for the sides and 5 more bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

// An 18-byte uncompressed true-colour TGA header announcing w x h.
std::string tgaHeader(uint16_t w, uint16_t h) {
    std::string s(18, '\0');
    s[2] = 2;
    // TGA stores the low byte first, the reverse of PNG.
    s[12] = char(w & 0xFF), s[13] = char(w >> 8);
    s[14] = char(h & 0xFF), s[15] = char(h >> 8);
    s[16] = 32;
    return s;
}

std::string realPng(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 200);
    std::vector<uint8_t> bytes;
    encodePng(img, bytes);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(PictureGate, RefusesOtherFormatsAndHugeOrEmptySizesFromTheHeader) {
    // A tiny BMP stb would happily decode: 1 x 1, 24 bits.
    std::string bmp = "BM" + std::string(52, '\0');
    bmp[10] = 54, bmp[14] = 40, bmp[18] = 1, bmp[22] = 1, bmp[26] = 1, bmp[28] = 24;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each reason is a piece of the expected message. The row count 4294967295 must come out
    // unsigned, not as -1. Twenty bytes hold the signature, length, chunk name and width (8 + 4 +
    // 4 + 4) but not the height.
    const Case cases[] = {
        {"TGA claiming 16384 x 16384", tgaHeader(16384, 16384), "not a PNG"},
        {"small BMP", bmp, "not a PNG"},
        {"JPEG start", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(40, '\0'), "not a PNG"},
        {"PNG claiming 16384 x 16384", pngHeader(16384, 16384), "16384 x 16384"},
        {"PNG one pixel too wide", pngHeader(kMaxPictureSide + 1, 1), "4097 x 1"},
        {"PNG of 4 billion rows", pngHeader(1, 0xFFFFFFFFu), "4294967295"},
        {"PNG with no pixels", pngHeader(0, 10), "0 x 10"},
        {"PNG cut inside its header", pngHeader(10, 10).substr(0, 20), "not a PNG"},
        {"PNG whose first chunk is not the header", std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IDAT" +
                                                        be32(1) + be32(1) + std::string(9, '\0'),
         "without its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        std::string why;
        EXPECT_FALSE(acceptablePicture(data, c.bytes.size(), why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        Image img;
        auto start = std::chrono::steady_clock::now();
        // decodeImage must refuse on its own account, whatever its caller did with the answer
        // above.
        EXPECT_FALSE(decodeImage(data, c.bytes.size(), img));
        // 16384 x 16384 pixels at 4 bytes are 1 GiB, so allocating and filling them would show up
        // against this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        EXPECT_TRUE(img.rgba.empty());
    }
}

TEST(PictureGate, ThePicturesTheGameShipsPass) {
    // Sides exactly at the limit must pass, the counterpart of the 4097 case above. The other side
    // stays small to keep the test light: 4096 x 2 x 4 is 32768 bytes.
    for (auto [w, h] : {std::pair{1, 1}, {kMaxPictureSide, 2}, {3, kMaxPictureSide}}) {
        std::string bytes = realPng(w, h);
        Image img;
        ASSERT_TRUE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img));
        EXPECT_EQ(img.width, w);
        EXPECT_EQ(img.height, h);
    }
}

TEST(PictureGate, ARefusedPictureIsAnEmptySpriteLoggedOnceWithWhy) {
    TestWorld w;
    w.addFile("huge.png", pngHeader(16384, 16384));
    // All 64 x 64 x 4 bytes of pixels are there, so the format is the reason for the refusal, not
    // missing data.
    w.addFile("sneaky.png", tgaHeader(64, 64) + std::string(64 * 64 * 4, '\x7f'));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Sprite::create("huge.png"));
        EXPECT_FALSE(Sprite::create("sneaky.png"));
    }
    int huge = 0, sneaky = 0;
    for (auto& l : w.logs()) {
        // A match adds 1. The pattern includes the opening bracket and the reason, so a line that
        // only names the file does not count.
        huge += l.find("\"huge.png\" could not be decoded (a PNG of 16384 x 16384") != std::string::npos;
        sneaky += l.find("\"sneaky.png\" could not be decoded (not a PNG") != std::string::npos;
    }
    EXPECT_EQ(huge, 1);
    EXPECT_EQ(sneaky, 1);
}
