// Decoding pictures (PNG, JPEG) and writing PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

bool decodeImage(const uint8_t* data, size_t n, Image& out);
// The size from the file's header alone (quick; no pixels decoded).
bool imageSize(const uint8_t* data, size_t n, int& w, int& h);
// Alpha is multiplied into the colour channels in place.
void premultiply(std::vector<uint8_t>& rgba);
void unpremultiply(std::vector<uint8_t>& rgba);
bool encodePng(const Image& img, std::vector<uint8_t>& out);

}  // namespace eng
