// The device language on the desktop: the two-letter code of the locale
// (LC_ALL, then LC_MESSAGES, then LANG), English for the C locale.
#pragma once
#include <functional>
#include <string>

namespace plat {

// "de_DE.UTF-8" -> "de"; "C", "POSIX", empty or unreadable -> "en".
std::string languageOfLocale(const std::string& locale);
// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty decides.
std::string localeLanguage(const std::function<const char*(const char*)>& getenv);

}  // namespace plat
