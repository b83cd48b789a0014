// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/language.h: which language the lessons and the screens speak, and
// where a data file of a language lives. English is the home directory's own
// set; every other language is a folder of the home directory named by its
// code ("<home>de/", "<home>fr/", ...) holding files of the same names.
#pragma once

#include <string>

// clang-format off
constexpr const char* LANGUAGE_ENGLISH = "en";
// clang-format on

// The language of the exercise files, "en" for English. Written by
// language_choose at start-up; read by the menus that name an exercise file.
extern std::string& LessonsLanguage;
// The language of the screens (screen texts, help, wording), "en" for
// English. Written by language_choose at start-up; read by everything that
// loads a file of wording.
extern std::string& ScreenLanguage;
// The code -L or --language named, empty when neither was given. Written by
// command_line_parse; read by language_choose.
extern std::string& LanguageOption;

// A code of two or three lower-case letters that the home directory has a
// language for: "en", or a folder "<home><code>/".
bool language_available(const std::string& code);

// The screen language the desktop asks for: the first of LANGUAGE (a colon
// list, each entry tried), LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides ("de_DE.UTF-8", "fr_CA", "es" name de, fr, es); C, POSIX,
// C.UTF-8 and a language we lack give "en". A locale of C also overrides
// LANGUAGE. Empty when none of them is set. The values are given in that
// order (null for an unset variable); language_choose passes the
// environment's.
std::string language_from_locale(const char* language, const char* lc_all, const char* lc_messages,
                                 const char* lang);

// Start-up, once the keyboard is loaded: the lessons follow -L, else the
// keyboard's lessons language; the screens follow -L, else the desktop's
// language (language_from_locale on the environment), else the keyboard's.
// A keyboard language we have no folder for gives English.
void language_choose(const std::string& keyboard_language);

// The path of a data file of a language as it is shipped: "<home>name" for
// English, "<home><code>/name" for another language. Lessons use it as it
// stands, so that a missing file of a language is reported as an English one is.
std::string language_file_path(const std::string& code, const std::string& name);
// The same path when that file exists, else the English file's: a wording
// file a translation lacks falls back to English quietly.
std::string language_file_or_english(const std::string& code, const std::string& name);
