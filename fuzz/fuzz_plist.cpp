// The property-list reader over any bytes: a value or nothing, never a crash,
// a hang or unbounded memory.
#include "engine/data/plist.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    eng::Value v = eng::parsePlist(fuzz::text(data, n), "fuzz.plist");
    (void)v;
    return 0;
}
