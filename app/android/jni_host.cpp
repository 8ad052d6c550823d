/*
 * Turns the game's named host calls into static Java method calls. JniHost::call finds the name in
 * kRoutes, settles the method and checks the argument before it asks threadEnv for an environment,
 * so a refused call never attaches a thread. The route's role then picks the class and its shape
 * the signature, and callStaticMethod does the rest. The outcome of a call is not reported to the
 * game; failures end as log lines.
 */
#include "app/android/jni_host.h"

#include "app/android/device_language.h"
#include "app/android/java_vm.h"
#include "app/android/static_call.h"
#include "engine/base/log.h"

namespace android_host {
namespace {
enum class Role { Activity, BaseActivity, Bridge, Analytics };
// What the Java method takes and gives: one String, or nothing and back the
// activity (which the game drops), or nothing at all.
enum class Shape { TakesString, GivesActivity, Plain };

struct Route {
    const char* call;
    Role role;
    // Null when the argument decides the method, through popupMethod.
    const char* method;
    Shape shape;
};

// Names are compared exactly, case included. A new host call needs only a row here, as long as an
// existing role and shape fit it.
constexpr Route kRoutes[] = {
    {"My_LanguageCodeIs", Role::Activity, "call_multilang", Shape::TakesString},
    // The picture goes to the gallery at once; the share intent only past the gate.
    {"keepPicture", Role::Bridge, "KeepImageAndroidJNI", Shape::TakesString},
    {"Open_Share_Sheet", Role::Bridge, "SaveImageAndroidJNI", Shape::TakesString},
    {"ORVPromotion_ShowMoreButton", Role::Activity, "showMore", Shape::GivesActivity},
    {"ORVPromotion_HideMoreButton", Role::Activity, "hideMore", Shape::GivesActivity},
    // The method is chosen by the argument, see below.
    {"ORVPromotion_ShowHomeScreenPopup", Role::Activity, nullptr, Shape::GivesActivity},
    {"ShowFullScreenAd", Role::BaseActivity, "showInterstitialAd", Shape::Plain},
    {"getInstance", Role::Activity, "getInstance", Shape::GivesActivity},
    {"setTrackerWithTrackingId", Role::Analytics, "setTrackerWithTrackingId", Shape::TakesString},
    {"sendScreen", Role::Analytics, "sendScreen", Shape::TakesString},
};

const Route* routeFor(const std::string& name) {
    for (const Route& r : kRoutes)
        if (name == r.call) return &r;
    return nullptr;
}

const std::string& classFor(const HostClasses& c, Role role) {
    switch (role) {
        case Role::Activity: return c.activity;
        case Role::BaseActivity: return c.baseActivity;
        case Role::Bridge: return c.bridge;
        case Role::Analytics: break;
    }
    return c.analytics;
}

const char* popupMethod(const std::optional<std::string>& arg) {
    // An empty optional equals neither text, so a call without an argument gives nullptr too.
    if (arg == "true") return "mainScreenTrue";
    if (arg == "false") return "mainScreenFalse";
    return nullptr;
}
}  // namespace

// Class lookup and the signature built in call both need the slashed form, so dotted names are
// converted once, here.
JniHost::JniHost(HostClasses classes) : classes_(classes.normalized()) {}

void JniHost::call(const std::string& name, const std::optional<std::string>& arg) {
    const Route* route = routeFor(name);
    if (!route) {
        eng::logLine("host: the Android host has no method for \"%s\"; ignored", name.c_str());
        return;
    }
    const char* method = route->method ? route->method : popupMethod(arg);
    if (!method) {
        eng::logLine("host: %s wants \"true\" or \"false\", not \"%s\"; ignored", name.c_str(),
                     arg ? arg->c_str() : "(nothing)");
        return;
    }
    // The switch below dereferences arg for this shape, so a missing one must stop here. An empty
    // string passes.
    if (route->shape == Shape::TakesString && !arg) {
        eng::logLine("host: %s needs an argument; ignored", name.c_str());
        return;
    }
    JNIEnv* env = threadEnv();
    if (!env) return;
    const std::string& cls = classFor(classes_, route->role);
    switch (route->shape) {
        case Shape::TakesString: callStaticMethod(env, cls, method, "(Ljava/lang/String;)V", {*arg}); break;
        // JNI matches the return type as part of the signature, so it follows the configured
        // activity: "()Lorg/moonpetal/glow/AppActivity;" by default. The popup's argument has
        // served to choose the method and is not passed on.
        case Shape::GivesActivity: callStaticMethod(env, cls, method, "()L" + classes_.activity + ";"); break;
        case Shape::Plain: callStaticMethod(env, cls, method, "()V"); break;
    }
}

void JniHost::messageBox(const std::string& title, const std::string& text) {
    if (JNIEnv* env = threadEnv())
        callStaticMethod(env, classes_.activity, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                         {title, text});
}

// A null environment is acceptable here, because javaDefaultLanguage answers it with "en".
std::string JniHost::deviceLanguage() { return javaDefaultLanguage(threadEnv()); }

}  // namespace android_host
