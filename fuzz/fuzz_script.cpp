// The automation script parser over any text: commands in time order or an
// error with a line number inside the text, never a crash.
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_common.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    std::string text = fuzz::text(data, n);
    auto parsed = plat::parseScript(text);
    if (auto* cmds = std::get_if<std::vector<plat::ScriptCommand>>(&parsed)) {
        for (size_t i = 1; i < cmds->size(); ++i)
            if ((*cmds)[i].t < (*cmds)[i - 1].t) std::abort();
    } else {
        const auto& e = std::get<plat::ScriptError>(parsed);
        long lines = long(std::count(text.begin(), text.end(), '\n')) + 1;
        if (e.line < 0 || e.line > lines) std::abort();
        (void)plat::formatScriptError(e);
    }
    return 0;
}
