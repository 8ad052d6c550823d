// Picture decoding over any bytes: the gate and the decoder refuse or decode,
// and what decodes has the pixels its size says.
#include <cstdlib>

#include "engine/render/image.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    eng::Image img;
    if (eng::decodeImage(data, n, img)) {
        if (img.width <= 0 || img.height <= 0 || img.width > eng::kMaxPictureSide ||
            img.height > eng::kMaxPictureSide || img.rgba.size() != size_t(img.width) * size_t(img.height) * 4)
            std::abort();
        eng::premultiply(img.rgba);
    }
    return 0;
}
