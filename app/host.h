// The bridge to the host application. The game calls the static operations of
// demoClass and GoogleAnalytics; each forwards to the one installed Host by the
// call's name, so a front end only has to map names to what it can do:
// Android forwards them over JNI, the desktop logs and keeps shared pictures,
// tests and --trace record them.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Host {
public:
    virtual ~Host() = default;
    // name: "My_LanguageCodeIs", "keepPicture", "Open_Share_Sheet", "ORVPromotion_ShowMoreButton",
    // "ORVPromotion_HideMoreButton", "ORVPromotion_ShowHomeScreenPopup" (arg "true"/"false"),
    // "ShowFullScreenAd", "getInstance", "setTrackerWithTrackingId", "sendScreen".
    virtual void call(const std::string& name, const std::optional<std::string>& arg) = 0;
    // A platform message box (the advertisement entries show one).
    virtual void messageBox(const std::string& title, const std::string& text) { (void)title; (void)text; }
    // The device's language as a two-letter lowercase code.
    virtual std::string deviceLanguage() = 0;
};

Host& host();
void installHost(std::unique_ptr<Host> h);

// Records every call in order; tests and the trace read it.
class RecordingHost : public Host {
public:
    struct Call {
        std::string name;
        std::optional<std::string> arg;
    };
    explicit RecordingHost(std::string language = "en") : language_(std::move(language)) {}
    void call(const std::string& name, const std::optional<std::string>& arg) override;
    void messageBox(const std::string& title, const std::string& text) override;
    std::string deviceLanguage() override { return language_; }
    void setLanguage(std::string l) { language_ = std::move(l); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(const std::string& name) const;
    std::vector<std::string> messageBoxes;
    // A wrapped host (the real one in a traced run) still gets every call.
    std::function<void(const Call&)> listener;

private:
    std::string language_;
    std::vector<Call> calls_;
};

}  // namespace app

// The game's calls to the host, by their names in the host's bridge.
struct demoClass {
    static void My_LanguageCodeIs(int languageId);
    // "Image_Save.png" is whole: the host keeps a copy where the family finds
    // its pictures (the desktop's pictures folder) before any share sheet.
    static void keepPicture();
    // The system's share sheet for "Image_Save.png" (after the grown-up's gate).
    static void Open_Share_Sheet();
    static void ORVPromotion_ShowMoreButton();
    static void ORVPromotion_HideMoreButton();
    static void ORVPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    // The title screen's back key asks the host activity for itself.
    static void getInstance();
};

struct GoogleAnalytics {
    static void setTrackerWithTrackingId(const char* id);
    static void sendScreen(const char* name);
};
