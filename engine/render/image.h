// Decoding pictures (the game ships PNG files only) and writing PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// The longest side of a picture the game accepts, in pixels.
inline constexpr int kMaxPictureSide = 4096;

// The gate every picture passes before it is decoded: a PNG whose header names
// a size within kMaxPictureSide on each side. Reads the header only (no
// pixels are allocated); on refusal `why` tells what was wrong.
bool acceptablePicture(const uint8_t* data, size_t n, std::string& why);

// False for a picture the gate refuses (with `why`, when given) or that does
// not decode.
bool decodeImage(const uint8_t* data, size_t n, Image& out, std::string* why = nullptr);
// The size from the file's header alone (quick; no pixels decoded).
bool imageSize(const uint8_t* data, size_t n, int& w, int& h);
// Alpha is multiplied into the colour channels in place.
void premultiply(std::vector<uint8_t>& rgba);
void unpremultiply(std::vector<uint8_t>& rgba);
bool encodePng(const Image& img, std::vector<uint8_t>& out);

}  // namespace eng
