/*
 * Converts UTF-8 to UTF-16 and hands it to the VM as a Java string. utf8ToUtf16 lets decode check
 * and measure one sequence at a time; a length of 0 costs one replacement character and one byte,
 * so the loop advances on any input. newJavaString passes the length explicitly, so zero
 * characters inside the text survive.
 */
#include "app/android/java_string.h"

namespace android_host {
namespace {
constexpr char16_t kReplacement = 0xFFFD;

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence at s[i] and its code point, or 0 when invalid.
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b < 0x80) { cp = b; return 1; }
    // The lead byte gives the length and the top bits: for C3 A9, cp starts as 3 and (3 << 6) |
    // 0x29 makes U+00E9. min exposes overlong forms such as C0 80, whose value 0 is below 0x80.
    if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if (!continuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogate halves and values past Unicode are not text.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // The output never has more units than the input has bytes, so one reservation is enough.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = decode(s, i, cp);
        if (len == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A surrogate pair is needed here: U+1F600 less 0x10000 is 0xF600, which splits into
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string u = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), jsize(u.size()));
    if (!s) env->ExceptionClear();
    return s;
}

}  // namespace android_host
