#include "platform/web/web_packs.h"

#include <string>

#include "app/app_delegate.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace plat {
namespace {

struct Group {
    const char* pack;
    std::vector<const char*> codes;
};

// Packs of the script fonts, by the language codes written in them.
const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"fonts-cjk", {"ja", "ko", "zh"}},
        {"fonts-arabic", {"ar", "fa", "ur", "he"}},
        {"fonts-indic", {"bn", "hi", "kn", "mr", "pa", "ta", "te"}},
        {"fonts-more", {"ka", "th"}},
    };
    return g;
}

}  // namespace

std::string fontPackOf(int language) {
    for (auto& g : groups())
        for (const char* code : g.codes)
            if (app::AppDelegate::languageIdForCode(code) == language) return g.pack;
    return {};
}

PackNeeds packsFor(const std::string& scene, int language, bool pickerOpen) {
    PackNeeds n;
    // The title's words are drawn in the language's fonts; its music is the
    // biggest file of the title and starts when it is in, so nothing waits for
    // it. The menus come first: the title's buttons answer with them.
    if (std::string f = fontPackOf(language); !f.empty()) n.now.push_back(f);
    // A title in any language but English is a picture or words from the picker's pack.
    const bool english = language == app::AppDelegate::languageIdForCode("en");
    if (!english) n.now.push_back("picker");
    // The menus' rooms (a window's margins) come before the music: their
    // stand-ins show meanwhile.
    if (scene.empty() || scene == "SplashScreen") {
        n.ahead = {"menu", "rooms", "music"};
        return n;
    }
    // The title's buttons open the phase selection, the settings and the
    // language picker (which names every language in its own writing).
    n.now.push_back("menu");
    // A language chosen in the picker rebuilds the title in its writing at once,
    // so a choice waits for the fonts of every language the picker offers.
    if (pickerOpen) {
        if (english) n.now.push_back("picker");
        for (auto& g : groups()) n.now.push_back(g.pack);
    }
    n.ahead.push_back("rooms");
    n.ahead.push_back("music");
    if (english && !pickerOpen) n.ahead.push_back("picker");
    if (scene == "MainScreen") {
        // The phases come while the title waits for its first touch.
        n.ahead.push_back("play");
        return n;
    }
    // The phase selection and everything after it: the phases' art and sounds.
    n.now.push_back("play");
    return n;
}

namespace {

void settleRoom(eng::Scene* s) {
    if (!s) return;
    const std::string& file = s->surroundFile();
    const size_t n = std::char_traits<char>::length(kStandInPrefix);
    const bool standIn = file.compare(0, n, kStandInPrefix) == 0;
    if (file.empty() || (s->surround() && !standIn)) return;
    const std::string room = standIn ? file.substr(n) : file;
    auto& files = eng::FileFinder::shared();
    if (files.find(room)) {
        s->setSurroundPicture(room);  // a damaged room leaves its stand-in in place
    } else if (!standIn && files.find(kStandInPrefix + room)) {
        s->setSurroundPicture(kStandInPrefix + room);
    }
}

}  // namespace

void settleRooms(eng::Scene* running) {
    if (auto* t = dynamic_cast<eng::TransitionScene*>(running)) {
        settleRoom(t->inScene());
        settleRoom(t->outScene());
        return;
    }
    settleRoom(running);
}

}  // namespace plat
