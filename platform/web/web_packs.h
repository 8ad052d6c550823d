// Which asset packs the browser build needs on each screen. The page starts with
// the splash and title art (and the Latin fonts); the rest comes in packs
// fetched as the game moves on, so the first screen shows after a small
// download: the title's music and the phases come while the title is up.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Scene;
}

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

// The name of a room's stand-in: a small copy the first pack brings, shown in
// the margins until the room itself is in.
inline constexpr const char* kStandInPrefix = "soon_";

// For the running scene (and both sides of a transition): a room that was not
// there when its scene was built is put in as soon as it is, and its stand-in
// meanwhile. Cheap when every room is in.
void settleRooms(eng::Scene* running);

}  // namespace plat
