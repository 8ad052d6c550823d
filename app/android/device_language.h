// The device's language as the game's two-letter code, read from the Java
// VM's default locale.
#pragma once
#include <jni.h>

#include <string>

namespace android_host {

// Locale.getDefault().getLanguage(), as a two-letter code; "en" (with a log
// line) when the VM cannot say or names no two-letter language.
std::string javaDefaultLanguage(JNIEnv* env);

// Lowercases, and maps the legacy codes older Android versions still report
// (iw, in, ji) to the current ones; "" when it is not two letters.
std::string twoLetterLanguage(std::string code);

}  // namespace android_host
