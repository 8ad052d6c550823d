// The skeleton's two files over any bytes: the first byte picks the JSON
// skeleton (even) or the text atlas (odd); the rest is the file.
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    if (n == 0) return 0;
    std::string body = fuzz::text(data + 1, n - 1);
    if (data[0] % 2 == 0) (void)eng::parseSkeletonJson(body, 0.5f, "fuzz.json");
    else (void)eng::Atlas::parse(body, "", "fuzz.atlas");
    return 0;
}
