/*
 * Holds the one installed Host and turns the game's static calls into named calls on it. Each asks
 * host() afresh, so a newly installed host gets the very next call. Values travel as text; a call
 * without one passes nullopt, not an empty string.
 */
#include "app/host.h"

#include <string>

namespace app {
namespace {
std::unique_ptr<Host>& slot() {
    static std::unique_ptr<Host> h = std::make_unique<RecordingHost>();
    return h;
}
}  // namespace

Host& host() { return *slot(); }
// A null h brings in a fresh RecordingHost, so host() always has something to dereference. The old
// host is destroyed here, so references taken from host() earlier must not be used afterwards.
void installHost(std::unique_ptr<Host> h) { slot() = h ? std::move(h) : std::make_unique<RecordingHost>(); }

void RecordingHost::call(const std::string& name, const std::optional<std::string>& arg) {
    calls_.push_back({name, arg});
    // Recorded first, so the listener already finds this call in calls(); its reference holds only
    // until the next push_back.
    if (listener) listener(calls_.back());
}

void RecordingHost::messageBox(const std::string& title, const std::string& text) {
    messageBoxes.push_back(title + ": " + text);
}

std::vector<RecordingHost::Call> RecordingHost::callsTo(const std::string& name) const {
    std::vector<Call> out;
    for (auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

}  // namespace app

using app::host;

void demoClass::My_LanguageCodeIs(int id) { host().call("My_LanguageCodeIs", std::to_string(id)); }
void demoClass::keepPicture() { host().call("keepPicture", std::string("Image_Save.png")); }
void demoClass::Open_Share_Sheet() { host().call("Open_Share_Sheet", std::string("Image_Save.png")); }
void demoClass::ORVPromotion_ShowMoreButton() { host().call("ORVPromotion_ShowMoreButton", std::nullopt); }
void demoClass::ORVPromotion_HideMoreButton() { host().call("ORVPromotion_HideMoreButton", std::nullopt); }
void demoClass::ORVPromotion_ShowHomeScreenPopup(bool show) {
    host().call("ORVPromotion_ShowHomeScreenPopup", std::string(show ? "true" : "false"));
}
void demoClass::ShowFullScreenAd() { host().call("ShowFullScreenAd", std::nullopt); }
void demoClass::getInstance() { host().call("getInstance", std::nullopt); }

void GoogleAnalytics::setTrackerWithTrackingId(const char* id) {
    // Null becomes an empty string, since std::string must not be built from null.
    host().call("setTrackerWithTrackingId", std::string(id ? id : ""));
}
void GoogleAnalytics::sendScreen(const char* name) { host().call("sendScreen", std::string(name ? name : "")); }
