/*
 * Asks the Java VM for the default locale's language and reduces it to two lowercase letters.
 * javaDefaultLanguage runs localeLanguage, which gives either the raw name or the reason it has
 * none, then passes the name to twoLetterLanguage to be checked and mapped. A failure in either
 * step ends in fallback, which clears any pending Java exception and logs the reason, so the
 * caller gets a code to work with either way.
 */
#include "app/android/device_language.h"

#include "app/android/local_ref.h"
#include "engine/base/log.h"

namespace android_host {
namespace {
constexpr const char* kFallback = "en";

std::string fallback(JNIEnv* env, const char* why) {
    if (env && env->ExceptionCheck()) env->ExceptionClear();
    eng::logLine("host: %s; the device language counts as %s", why, kFallback);
    return kFallback;
}

// Returns an empty string on success, with the language in out, and otherwise the reason for the
// log. An early return may leave a Java exception pending, which fallback then clears.
std::string localeLanguage(JNIEnv* env, std::string& out) {
    LocalRef<jclass> locale(env, env->FindClass("java/util/Locale"));
    if (!locale) return "no java.util.Locale";
    jmethodID getDefault = env->GetStaticMethodID(locale.get(), "getDefault", "()Ljava/util/Locale;");
    if (!getDefault) return "no Locale.getDefault";
    jmethodID getLanguage = env->GetMethodID(locale.get(), "getLanguage", "()Ljava/lang/String;");
    if (!getLanguage) return "no Locale.getLanguage";
    LocalRef<jobject> current(env, env->CallStaticObjectMethod(locale.get(), getDefault));
    if (env->ExceptionCheck() || !current) return "the Java VM has no default locale";
    LocalRef<jstring> lang(env, static_cast<jstring>(env->CallObjectMethod(current.get(), getLanguage)));
    if (env->ExceptionCheck() || !lang) return "the default locale names no language";
    const char* chars = env->GetStringUTFChars(lang.get(), nullptr);
    if (!chars) return "no memory to read the locale's language";
    out = chars;
    env->ReleaseStringUTFChars(lang.get(), chars);
    return "";
}
}  // namespace

std::string twoLetterLanguage(std::string code) {
    if (code.size() != 2) return "";
    // Only ASCII letters pass. "IW" becomes "iw" here and "he" below, while "fil" has already
    // failed the size test.
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "";
    }
    if (code == "iw") return "he";
    if (code == "in") return "id";
    if (code == "ji") return "yi";
    return code;
}

std::string javaDefaultLanguage(JNIEnv* env) {
    if (!env) return kFallback;  // threadEnv() has said why
    std::string raw;
    std::string why = localeLanguage(env, raw);
    if (!why.empty()) return fallback(env, why.c_str());
    std::string code = twoLetterLanguage(raw);
    if (code.empty()) {
        std::string msg = "the locale's language \"" + raw + "\" is not a two-letter code";
        return fallback(env, msg.c_str());
    }
    return code;
}

}  // namespace android_host
