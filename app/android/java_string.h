// Game text to Java strings. The game's text is standard UTF-8, which JNI's
// NewStringUTF (modified UTF-8) misreads beyond the basic plane, so strings
// cross as UTF-16.
#pragma once
#include <jni.h>

#include <string>
#include <string_view>

namespace android_host {

// Malformed bytes become U+FFFD, one per byte that starts no valid sequence.
std::u16string utf8ToUtf16(std::string_view utf8);

// A new local Java string, or nullptr (exception cleared) when the VM is out of memory.
jstring newJavaString(JNIEnv* env, std::string_view utf8);

}  // namespace android_host
