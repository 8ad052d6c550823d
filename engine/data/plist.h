// The XML property-list reader (dict, array, string, integer, real, true,
// false, data, date). A malformed file reads as a none value with a log line.
#pragma once
#include <string>

#include "engine/data/value.h"

namespace eng {

Value parsePlist(const std::string& xml, const std::string& nameForLog = "plist");
// Finds the file through the file finder.
Value loadPlist(const std::string& file);

}  // namespace eng
