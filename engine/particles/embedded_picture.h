// Pictures carried inside particle definitions: base64 text of a PNG file,
// either as is or gzip/zlib-compressed, decoded into a premultiplied texture.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

// Standard base64; whitespace (the files wrap lines) is skipped. Nothing on a bad character.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);

// Inflates gzip or zlib data (the header tells which). Nothing when the stream is
// damaged or would grow past maxOut bytes.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& in,
                                                 size_t maxOut = size_t(64) << 20);

// The texture for a textureImageData value, or empty when any step fails
// (the caller reports it: it knows which file the data came from).
Ptr<Texture> decodeEmbeddedPicture(const std::string& base64, const std::string& textureName);

}  // namespace eng
