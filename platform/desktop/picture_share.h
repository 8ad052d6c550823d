// Keeping a shared picture on the desktop: a copy in the user's pictures
// folder under "Moonpetal Glow/", time-stamped and never overwriting.
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace plat {

// XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config), else ~/Pictures.
std::string picturesFolder(const std::function<const char*(const char*)>& getenv);

// "YYYY-MM-DD HH-MM-SS" of a moment, in local time or in UTC.
std::string pictureStamp(std::time_t when, bool local = true);

// Copies `source` into `folder` as "Moonpetal Glow STAMP.png", adding -2, -3,
// ... when the name is taken. The path written, or nothing (with a log line).
std::optional<std::string> keepSharedPicture(const std::string& source, const std::string& folder,
                                             const std::string& stamp);

}  // namespace plat
