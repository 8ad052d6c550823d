// Keeping a shared picture on the desktop: a copy in the user's pictures
// folder under "Moonpetal Glow/", time-stamped and never overwriting.
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace plat {

// XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config), else
// ~/Pictures; empty when the account has no home folder at all.
std::string picturesFolder(const std::function<const char*(const char*)>& getenv);
// Where this session keeps shared pictures: `chosen` (--pictures-dir, or the
// headless data folder's), else "Moonpetal Glow" in the pictures folder.
std::string sharedPicturesFolder(const std::string& chosen, const std::function<const char*(const char*)>& getenv);

// "YYYY-MM-DD HH-MM-SS" of a moment, in local time or in UTC.
std::string pictureStamp(std::time_t when, bool local = true);

// Copies `source` into `folder` as "Moonpetal Glow STAMP.png", adding -2, -3,
// ... when the name is taken, through a temporary file so a copy cut short
// never shows under a picture's name. The path written, or nothing (with a log
// line naming the system's reason, which errno keeps).
std::optional<std::string> keepSharedPicture(const std::string& source, const std::string& folder,
                                             const std::string& stamp);

}  // namespace plat
