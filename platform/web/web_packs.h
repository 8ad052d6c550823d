// Which asset packs the browser build needs on each screen. The page starts with
// the splash and title art (and the Latin fonts); the rest comes in packs
// fetched as the game moves on, so the first screen shows after a small
// download: the title's music and the phases come while the title is up.
#pragma once
#include <string>
#include <vector>

namespace plat {

struct PackNeeds {
    std::vector<std::string> now;    // touches (or, on the splash, the frames) wait for these
    std::vector<std::string> ahead;  // fetched in the background, one after another in this order
};

// The fonts pack for the writing of a language (0..54); empty for the languages
// the page's own Latin, Greek and Cyrillic fonts draw.
std::string fontPackOf(int language);

// For the running scene's class, the game's language, and whether the language
// picker is open (on the title or the phase selection).
PackNeeds packsFor(const std::string& sceneClass, int language, bool pickerOpen);

}  // namespace plat
