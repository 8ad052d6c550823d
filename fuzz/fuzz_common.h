// What every fuzz target shares: the log kept quiet (a broken input is
// expected to log) and the bytes as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"

namespace fuzz {

inline void quietLog() {
    static bool once = [] {
        eng::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)once;
}

inline std::string text(const uint8_t* data, size_t n) { return {reinterpret_cast<const char*>(data), n}; }

}  // namespace fuzz
