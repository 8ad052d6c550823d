/*
 * Takes the letters before the first separator, in lower case, and answers "en" for whatever does
 * not have the shape of a language code; the code is not checked against a list of languages.
 */
#include "platform/desktop/locale_language.h"

#include <cctype>

namespace plat {

std::string languageOfLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "en";
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // Three letters pass too: "fil_PH" gives "fil".
    if (code.size() < 2 || code.size() > 3) return "en";
    return code;
}

std::string localeLanguage(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(name);
        if (v && *v) return languageOfLocale(v);
    }
    return "en";
}

}  // namespace plat
