// SPDX-License-Identifier: GPL-3.0-or-later
// The languages of the lessons and the screens: the desktop's locale
// variables, -L and --language, the keyboard's language, the data files of a
// language with the English ones in their place where a translation lacks
// one, and the whole program showing a language's screen texts.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drills/drill_fixture.h"
#include "drills/keyboard_choice.h"
#include "platform/hosts/host_headless.h"
#include "scratch.h"
#include "shell/data_files/screen_text.h"
#include "shell/data_files/screen_text_codec.h"
#include "shell/program.h"
#include "shell/services/language.h"

namespace {

// A home directory that has folders for de, fr and es (and a file named like
// a language, which is no folder).
std::string languages_home() {
    const std::string& home = scratch::test_dir();
    for (const char* code : {"de", "fr", "es"}) mkdir((home + code).c_str(), 0755);
    scratch::test_file("it", "not a folder");
    return home;
}

// The four locale variables set as given (null: unset) while it lives, and
// given back when it goes.
class LocaleVariables {
  public:
    LocaleVariables(const char* language, const char* lc_all, const char* lc_messages,
                    const char* lang) {
        const char* values[] = {language, lc_all, lc_messages, lang};
        for (int i = 0; i < 4; ++i) {
            const char* was = std::getenv(NAMES[i]);
            saved_[i] = was ? std::optional<std::string>(was) : std::nullopt;
            if (values[i])
                setenv(NAMES[i], values[i], 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 4; ++i) {
            if (saved_[i])
                setenv(NAMES[i], saved_[i]->c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }

  private:
    static constexpr const char* NAMES[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[4];
};

bool parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kstrider");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return command_line_parse(static_cast<int>(args.size()), argv.data());
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(Language, DesktopLocaleVariables) {
    HomeDirectory = languages_home();
    struct Case {
        const char *language, *lc_all, *lc_messages, *lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ""}, // nothing set: the keyboard decides
        {"", "", "", "", ""},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "fr_CA", "fr"},
        {nullptr, nullptr, nullptr, "es", "es"},
        {nullptr, nullptr, nullptr, "de_AT@euro", "de"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "it_IT.UTF-8", "en"}, // a language we lack
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},       // LC_MESSAGES over LANG
        {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es"}, // LC_ALL over both
        {nullptr, "C.UTF-8", nullptr, "de_DE.UTF-8", "en"},
        {nullptr, "", "", "de_DE.UTF-8", "de"},              // empty counts as unset
        {"it:fr:de", nullptr, nullptr, "es_ES.UTF-8", "fr"}, // the list's first we have
        {"de", nullptr, nullptr, nullptr, "de"},
        {"it:pt", nullptr, nullptr, "de_DE.UTF-8", "en"}, // the list decides, none we have
        {"en_GB:en", nullptr, nullptr, "de_DE.UTF-8", "en"},
        {"de", nullptr, nullptr, "C.UTF-8", "en"}, // the C locale over the list
        {"::fr", nullptr, nullptr, nullptr, "fr"},
        {"../de:it", nullptr, nullptr, nullptr, "en"}, // no path is a language
        {nullptr, nullptr, nullptr, "DE_de", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " +
                     (c.lc_all ? c.lc_all : "-") + " " + (c.lc_messages ? c.lc_messages : "-") +
                     " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(language_from_locale(c.language, c.lc_all, c.lc_messages, c.lang), c.expected);
    }
}

TEST(Language, OptionChoosesBothOverTheDesktopAndTheKeyboard) {
    HomeDirectory = languages_home();
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* option;
    };
    const Case cases[] = {
        {{"-Lde"}, true, "de"},
        {{"--language=fr"}, true, "fr"},
        {{"-Len"}, true, "en"},
        {{"-Lde", "-Les"}, true, "es"}, // a later one wins
        {{"-Kgerman", "-Lfr"}, true, "fr"},
        {{"-Lit"}, false, ""}, // no folder of that name
        {{"-L"}, false, ""},
        {{"--language="}, false, ""},
        {{"--language"}, false, ""},
        {{"-LDE"}, false, ""},
        {{"-L../de"}, false, ""},
        {{"-Lde/"}, false, ""},
        {{"-l"}, false, ""},
        {{"--lang=de"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        LanguageOption.clear();
        ASSERT_EQ(parse(c.args), c.ok);
        if (c.ok) {
            EXPECT_EQ(LanguageOption, c.option);
        }
    }

    // -L decides both, whatever the desktop and the keyboard say.
    LocaleVariables desktop(nullptr, nullptr, nullptr, "es_ES.UTF-8");
    ASSERT_TRUE(parse({"-Lfr"}));
    language_choose("de");
    EXPECT_EQ(LessonsLanguage, "fr");
    EXPECT_EQ(ScreenLanguage, "fr");
}

TEST(Language, WithoutTheOptionLessonsFollowTheKeyboardAndScreensTheDesktop) {
    HomeDirectory = languages_home();
    struct Case {
        const char* keyboard;
        const char* lang; // LANG, the only variable set
        const char* lessons;
        const char* screens;
    };
    const Case cases[] = {
        {"en", nullptr, "en", "en"},
        {"de", nullptr, "de", "de"},   // no desktop language: the keyboard's
        {"de", "C.UTF-8", "de", "en"}, // the C locale: English screens
        {"en", "fr_FR.UTF-8", "en", "fr"},
        {"es", "de_DE.UTF-8", "es", "de"},
        {"it", nullptr, "en", "en"}, // a keyboard language we have no folder for
        {"", nullptr, "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyboard) + " " + (c.lang ? c.lang : "-"));
        LocaleVariables desktop(nullptr, nullptr, nullptr, c.lang);
        ASSERT_TRUE(parse({}));
        language_choose(c.keyboard);
        EXPECT_EQ(LessonsLanguage, c.lessons);
        EXPECT_EQ(ScreenLanguage, c.screens);
    }
}

TEST(Language, FilePathsAndTheEnglishFileInPlaceOfAMissingOne) {
    HomeDirectory = languages_home();
    scratch::test_file("kstr.scr", "english");
    scratch::test_file("h00.hlp", "english");
    scratch::test_file("de/kstr.scr", "deutsch");
    mkdir((HomeDirectory + "de/h00.hlp").c_str(), 0755); // not a file: not the translation

    EXPECT_EQ(language_file_path("en", "kr32.typ"), HomeDirectory + "kr32.typ");
    EXPECT_EQ(language_file_path("de", "kr32.typ"), HomeDirectory + "de/kr32.typ");
    EXPECT_EQ(language_file_or_english("de", "kstr.scr"), HomeDirectory + "de/kstr.scr");
    EXPECT_EQ(language_file_or_english("fr", "kstr.scr"), HomeDirectory + "kstr.scr");
    EXPECT_EQ(language_file_or_english("de", "h00.hlp"), HomeDirectory + "h00.hlp");
    EXPECT_EQ(language_file_or_english("en", "kstr.scr"), HomeDirectory + "kstr.scr");
}

namespace {

// A home directory with the build's files (linked) and a folder "de" whose
// screen-text file asks the quit question in other words.
constexpr const char* GERMAN_QUIT = "Programm beenden? (J/N)";

std::string home_with_german_screen_texts() {
    const std::string& home = scratch::test_dir();
    const std::string& build = headless::home_dir();
    DIR* dir = opendir(build.c_str());
    while (const dirent* entry = readdir(dir)) {
        struct stat info;
        const std::string from = build + entry->d_name;
        if (stat(from.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            EXPECT_EQ(symlink(from.c_str(), (home + entry->d_name).c_str()), 0);
        }
    }
    closedir(dir);
    std::string block = read_bytes(build + "kstr.scr");
    EXPECT_EQ(block.size(), SCREEN_TEXT_SIZE);
    block.resize(SCREEN_TEXT_SIZE);
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    screen_text_unscramble(bytes, SCREEN_TEXT_SIZE);
    std::memset(bytes + ST_QUIT_QUESTION, 0, SCREEN_TEXT_SIZE - ST_QUIT_QUESTION);
    std::memcpy(bytes + ST_QUIT_QUESTION, GERMAN_QUIT, std::strlen(GERMAN_QUIT));
    screen_text_scramble(bytes, SCREEN_TEXT_SIZE);
    mkdir((home + "de").c_str(), 0755);
    scratch::test_file("de/kstr.scr", block);
    return home;
}

// The program started with `args` in `home`, past its title screens, at its
// menus.
void start_in(const std::string& home, std::vector<std::string> args,
              const std::map<uint16_t, uint8_t>& desktop_layout = {}) {
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    kept = std::move(args);
    kept.insert(kept.begin(), home + "kstrider");
    argv.clear();
    for (std::string& a : kept) argv.push_back(a.data());
    argv.push_back(nullptr);
    headless::reset();
    program_reset();
    headless::set_program_directory(home);
    headless::set_desktop_layout(desktop_layout);
    headless::start([] { kstrider_main(static_cast<int>(argv.size()) - 1, argv.data()); });
    headless::wait_ms(60000);
}

// The same at the quit question; the screen it shows.
std::string quit_question_of(const std::string& home, std::vector<std::string> args) {
    start_in(home, std::move(args));
    headless::keys("{Esc}"); // the main menu's Esc asks whether to leave
    headless::wait_ms(2000);
    EXPECT_TRUE(headless::running()) << headless::screen_text();
    return headless::screen_text();
}

} // namespace

TEST(Language, TheProgramShowsTheScreenLanguagesTextsWhereTheyExist) {
    const std::string home = home_with_german_screen_texts();
    const std::string english = "Are you sure you want to leave";
    {
        LocaleVariables desktop(nullptr, nullptr, nullptr, "de_DE.UTF-8");
        EXPECT_NE(quit_question_of(home, {}).find(GERMAN_QUIT), std::string::npos);
        EXPECT_EQ(ScreenLanguage, "de");
        EXPECT_EQ(LessonsLanguage, "en"); // the US keyboard's
    }
    {
        LocaleVariables desktop(nullptr, nullptr, nullptr, "C.UTF-8");
        EXPECT_NE(quit_question_of(home, {}).find(english), std::string::npos);
        EXPECT_NE(quit_question_of(home, {"-Lde"}).find(GERMAN_QUIT), std::string::npos);
        EXPECT_EQ(LessonsLanguage, "de");
    }
    {
        // A language without its own screen texts shows the English ones.
        LocaleVariables desktop(nullptr, nullptr, nullptr, "fr_FR.UTF-8");
        mkdir((home + "fr").c_str(), 0755);
        const std::string question = quit_question_of(home, {});
        EXPECT_EQ(ScreenLanguage, "fr");
        EXPECT_NE(question.find(english), std::string::npos);
    }
}

namespace {

// The phrase exercise chosen from INTERMEDIATE EXERCISES and begun: the
// exercise file, and the first line shown (word layout: screen row 2) as PC
// characters.
std::string first_phrase_line(std::vector<std::string> args,
                              const std::map<uint16_t, uint8_t>& desktop_layout = {}) {
    start_in(headless::home_dir(), std::move(args), desktop_layout);
    headless::keys("{F3}{F6}{F10}");
    headless::wait_ms(8000); // the countdown
    EXPECT_TRUE(MainLoopPass.lesson) << headless::screen_text();
    return drill_fixture::glyph_row(8, ' ', 256 - ' ');
}

bool all_ascii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

} // namespace

// The lessons follow the keyboard, or -L; a keyboard that lacks a language's
// letters types its lessons folded.
TEST(Language, LessonsOfTheKeyboardsLanguageOrOfTheOption) {
    LocaleVariables desktop(nullptr, nullptr, nullptr, "C.UTF-8");
    struct Case {
        std::vector<std::string> args;
        const char* file; // the exercise file's path in the home directory
        const char* lessons;
    };
    const Case cases[] = {
        {{}, "kr36.typ", "en"},
        {{"-Kgerman"}, "de/kr36.typ", "de"},
        {{"-Kspanish"}, "es/kr36.typ", "es"},
        {{"-Lfr"}, "fr/kr36.typ", "fr"}, // on the US keyboard
        {{"-Kgerman", "-Len"}, "kr36.typ", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no options" : c.args.back());
        const std::string line = first_phrase_line(c.args);
        EXPECT_EQ(LessonsLanguage, c.lessons);
        EXPECT_EQ(ExerciseFileName, headless::home_dir() + c.file);
        EXPECT_FALSE(line.empty());
        if (std::string(c.lessons) == "fr") {
            EXPECT_TRUE(all_ascii(line)) << line << ": folded for the US keyboard";
        }
        headless::request_quit();
    }

    // No -K: a German desktop layout chooses the German keyboard, and with it
    // the German lessons.
    std::map<uint16_t, uint8_t> german;
    const uint8_t typed[LAYOUT_PROBES] = {'q', 'w', 'e', 'z', 'y', 'a', 'm', 0x94, '#'};
    for (int i = 0; i < LAYOUT_PROBES; ++i) german[LAYOUT_PROBE_SCANS[i]] = typed[i];
    first_phrase_line({}, german);
    EXPECT_EQ(KeyboardName, "german");
    EXPECT_EQ(LessonsLanguage, "de");
    EXPECT_EQ(ExerciseFileName, headless::home_dir() + "de/kr36.typ");
    headless::request_quit();
}

// A language's exercise file is its own: a missing one is reported as a
// missing English one is, with its path, never replaced by the English file.
TEST(Language, AMissingLessonOfALanguageGetsItsBox) {
    LocaleVariables desktop(nullptr, nullptr, nullptr, "C.UTF-8");
    const std::string home = home_with_german_screen_texts(); // de/ without lessons
    start_in(home, {"-Lde"});
    headless::keys("{F3}{F6}{F10}");
    headless::wait_ms(3000);
    const std::string screen = headless::screen_text();
    EXPECT_NE(screen.find("Unable to OPEN file"), std::string::npos) << screen;
    EXPECT_EQ(ExerciseFileName, home + "de/kr36.typ");
    EXPECT_FALSE(MainLoopPass.lesson);
    headless::request_quit();
}
