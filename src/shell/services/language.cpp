// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/language.cpp: the choice of the lessons' and the screens' language at
// start-up, and the paths of a language's data files. Owns LessonsLanguage,
// ScreenLanguage and LanguageOption.
#include "shell/services/language.h"

#include <cstdlib>
#include <cstring>

#include "common/state_record.h"
#include "platform/machine/files.h"
#include "shared_state.h"

namespace {
struct LanguagesRecord {
    std::string lessons = LANGUAGE_ENGLISH;
    std::string screens = LANGUAGE_ENGLISH;
    std::string option;
};
StateRecord<LanguagesRecord, StateFloor::services> Languages;
} // namespace

std::string& LessonsLanguage = Languages->lessons;
std::string& ScreenLanguage = Languages->screens;
std::string& LanguageOption = Languages->option;

namespace {

// Two or three lower-case letters: nothing that could lead out of the home
// directory when it becomes a folder's name.
bool code_well_formed(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// A variable that is set and not empty.
bool given(const char* value) {
    return value != nullptr && *value != '\0';
}

// The language part of a locale name: what stands before "_", "." or "@",
// in lower case.
std::string locale_language(const std::string& locale) {
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}

// The C locale in any of its spellings: "C", "POSIX", "C.UTF-8", "C@...".
bool c_locale(const std::string& locale) {
    return locale == "POSIX" || locale_language(locale) == "c";
}

// A single locale name as a language we have; English for the C locale and
// for a language we lack.
std::string language_of_locale(const std::string& locale) {
    const std::string code = locale_language(locale);
    return language_available(code) ? code : LANGUAGE_ENGLISH;
}

} // namespace

bool language_available(const std::string& code) {
    if (code == LANGUAGE_ENGLISH) return true;
    if (!code_well_formed(code)) return false;
    return dos_directory_exists((HomeDirectory + code).c_str());
}

std::string language_from_locale(const char* language, const char* lc_all, const char* lc_messages,
                                 const char* lang) {
    const char* locale = given(lc_all)        ? lc_all
                         : given(lc_messages) ? lc_messages
                         : given(lang)        ? lang
                                              : nullptr;
    // As in every program of the desktop, the C locale asks for untranslated
    // texts whatever LANGUAGE says.
    if (locale != nullptr && c_locale(locale)) return LANGUAGE_ENGLISH;
    if (given(language)) {
        const std::string list = language;
        size_t at = 0;
        while (at <= list.size()) {
            size_t end = list.find(':', at);
            if (end == std::string::npos) end = list.size();
            const std::string entry = list.substr(at, end - at);
            if (!entry.empty() && !c_locale(entry) && language_available(locale_language(entry)))
                return locale_language(entry);
            at = end + 1;
        }
        return LANGUAGE_ENGLISH;
    }
    if (locale == nullptr) return "";
    return language_of_locale(locale);
}

void language_choose(const std::string& keyboard_language) {
    const std::string keyboard =
        language_available(keyboard_language) ? keyboard_language : LANGUAGE_ENGLISH;
    if (!LanguageOption.empty()) {
        LessonsLanguage = ScreenLanguage = LanguageOption;
        return;
    }
    LessonsLanguage = keyboard;
    const std::string desktop =
        language_from_locale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                             std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    ScreenLanguage = desktop.empty() ? keyboard : desktop;
}

std::string language_file_path(const std::string& code, const std::string& name) {
    if (code.empty() || code == LANGUAGE_ENGLISH) return HomeDirectory + name;
    return HomeDirectory + code + "/" + name;
}

std::string language_file_or_english(const std::string& code, const std::string& name) {
    const std::string path = language_file_path(code, name);
    const int handle = dos_open(path.c_str(), FileMode::binary);
    if (handle < 0) return language_file_path(LANGUAGE_ENGLISH, name);
    dos_close(handle);
    return path;
}
