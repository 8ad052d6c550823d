// The settings file over any bytes: it opens (as empty when damaged), a value
// set and flushed reads back after a reopen, and flushing the reopened store
// writes the very same file again.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/settings_store.h"
#include "fuzz/fuzz_common.h"

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "settings-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's inside the string itself, so t then holds the real name. The
        // folder is made once per process, which keeps parallel fuzzers out of each other's file.
        if (!mkdtemp(t.data())) std::abort();
        return t;
    }();
    return dir;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t n) {
    fuzz::quietLog();
    const std::string path = folder() + "/settings.json";
    {
        // The enclosing braces close the stream, and so write out its bytes, before the store
        // opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(n));
    }
    // A local store and not shared(), so no values carry over from one input to the next.
    eng::SettingsStore store;
    store.open(folder());
    // This key can come from the input and is not set below, so it shows whether a loaded value
    // survives the save.
    const bool hadLanguage = store.has("MyMultiLanguageID");
    const int language = store.getInt("MyMultiLanguageID");
    // The first four bytes, lowest first, reach the whole int range: 1, 2, 0, 0 gives 513. Shorter
    // inputs use their length.
    int v = n >= 4 ? int(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                         uint32_t(data[3]) << 24)
                   : int(n);
    store.setInt("fuzzValue", v);
    store.setBool("fuzzFlag", n % 2 == 1);
    if (!store.flush()) std::abort();
    const std::string first = slurp(path);

    eng::SettingsStore again;
    again.open(folder());
    // The defaults differ from the expected values, so a missing key fails just as a wrong value
    // does.
    if (again.getInt("fuzzValue", ~v) != v || again.getBool("fuzzFlag", n % 2 == 0) != (n % 2 == 1)) std::abort();
    if (again.has("MyMultiLanguageID") != hadLanguage || again.getInt("MyMultiLanguageID") != language) std::abort();
    if (!again.flush() || slurp(path) != first) std::abort();
    return 0;
}
