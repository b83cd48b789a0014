// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own wording: every text checked against its room (the check
// the generator and the reader share), a language's file read over the
// English one and refused whole when damaged, the menus and the quit
// question in the language of the wording, and the whole program started in
// a small language of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "drills/drill_fixture.h"
#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "menus/menu_engine.h"
#include "menus/menu_items.h"
#include "menus/menu_tables.h"
#include "platform/hosts/host_headless.h"
#include "platform/hosts/window_wording.h"
#include "platform/output/screenshot_wording.h"
#include "scratch.h"
#include "shell/program.h"
#include "shell/services/command_help.h"
#include "shell/services/wording.h"
#include "shell/services/wording_load.h"

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

// A wording file as tools/make_wording writes one.
std::string wording_file(const Entries& entries) {
    std::string file = WORDING_FILE_MAGIC;
    for (const auto& [name, text] : entries) {
        file += name;
        file.push_back('\0');
        file += text;
        file.push_back('\0');
    }
    return file;
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The fixture language "xx": a few entries, the rest left to English.
const Entries SMALL_LANGUAGE = {
    {"menu_main_title", "HAUPTMEN\x9A"},
    {"list_exit", " ENDE               ESC"},
    {"menu_prompt", "Pfeile: bewegen\nEnter: w\x84hlen\nEsc: zur\x81\x63k"},
    {"quit_yes", "JY"},
    {"quit_no", "N"},
    {"screenshot_no_directory", "kein Ordner daf\x81r"},
};

// A home directory of the test's own with the build's English wording and
// the language "xx" beside it.
std::string home_with_small_language(const Entries& language = SMALL_LANGUAGE) {
    const std::string home = scratch::test_dir();
    fs::copy_file(headless::home_dir() + WORDING_FILE_NAME, home + WORDING_FILE_NAME,
                  fs::copy_options::overwrite_existing);
    fs::create_directories(home + "xx");
    write_bytes(home + "xx/" + WORDING_FILE_NAME, wording_file(language));
    return home;
}

} // namespace

TEST(Wording, EachTextIsCheckedAgainstItsRoom) {
    const std::string x32(32, 'x'), x35(35, 'x');
    // clang-format off
    // columns: entry, text, part of the fault ("" when the text fits)
    const struct { const char* entry; std::string text; const char* fault; } cases[] = {
        {"menu_main_title",    "MAIN MENU",                           ""},
        {"menu_main_title",    x32,                                   "covers up to 32 columns where 31 fit"},
        {"menu_main_title",    "one\ntwo",                            "is a single line"},
        {"menu_prompt",        "one\ntwo",                            "holds exactly 3 lines, not 2"},
        {"count_current",      "0|Your Current Drill Count is %3d Characters", ""},
        {"count_current",      "2|Your Current Drill Count is %3d Characters", "covers up to 44 columns where 43 fit"},
        {"count_current",      "Drill count %3d",                     "a placed text is: column |text"},
        {"count_current",      "0|Drill count %s",                    "takes the placeholders \"d\" but holds \"s\""},
        {"chooser_no_room",    " No room for %s or %s",               "takes the placeholders \"s\" but holds \"ss\""},
        {"chooser_no_room",    " No room %n for %s",                  "a % that is none of its placeholders"},
        {"chooser_no_room",    " 100%% full: %s",                     "a % that is none of its placeholders"},
        {"name_bad_character", " Not valid \xAF",                     "a character the fonts do not share"},
        {"name_bad_character", " Not\tvalid",                         "a control character"},
        {"menu_main_title",    "{k1} MENU",                           "names no home key here"},
        {"menu_beginner_descriptions", std::string(11, '\n') + "{k1}{K8}", ""},
        {"menu_main_descriptions", std::string(10, '\n') + std::string(77, 'x'), "covers up to 77 columns where 76 fit"},
        {"nothing_to_drill",   "one\ntwo\nthree\nfour",               "at most three lines"},
        {"nothing_to_drill",   std::string(36, 'x'),                  "where 35 fit"},
        {"nothing_to_drill",   x35 + "\n" + x35 + "\n" + std::string(27, 'x'), ""},
        {"nothing_to_drill",   x35 + "\n" + x35 + "\n" + std::string(28, 'x'), "can exceed 99 characters"},
        // A name's field width is what it covers, however much more than a name's 9.
        {"chooser_no_room",    " " + x32 + "%20s",                    "covers up to 53 columns where 52 fit"},
        {"keyboard_missing",   "Missing:\n%s",                        ""},
        {"quit_yes",           "JY",                                  ""},
        {"quit_yes",           "J1",                                  ""},
        {"quit_yes",           "jy",                                  "capitals A to Z or digits"},
        {"quit_yes",           "JJ",                                  "holds a letter twice"},
        {"quit_yes",           "",                                    "holds 1 to 4 answer letters"},
        {"stderr_error",       "error: %d",                           "takes the placeholders \"s\""},
        {"results_time",       "35|Time: %02d:%02d",                  "covers up to 46 columns where 41 fit"},
        {"results_time",       "1|Time: %02d",                        "takes the placeholders \"dd\""},
        {"exercise_statistics", std::string(37, 'x'),                 "where 36 fit"}, // from column 5
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + ": " + c.text);
        const int id = wording_id(c.entry);
        ASSERT_GE(id, 0);
        const std::string fault = wording_check(id, c.text);
        if (*c.fault == '\0')
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    EXPECT_EQ(wording_id("no_such_entry"), -1);
}

TEST(Wording, ALanguageIsReadOverEnglishAndRefusedWholeWhenDamaged) {
    const std::string home = home_with_small_language();
    ASSERT_EQ(wording_load(home, "xx"), 0);
    EXPECT_STREQ(wording(W_MENU_MAIN_TITLE), "HAUPTMEN\x9A");
    EXPECT_STREQ(wording_line(W_MENU_PROMPT, 1), "Enter: w\x84hlen");
    EXPECT_STREQ(wording(W_NAME_LABEL), "Key in a filename or full path and filename:")
        << "an entry the language lacks stays English";
    EXPECT_EQ(wording_column(W_NAME_LABEL), 5);
    EXPECT_EQ(screenshot_wording().no_directory, "kein Ordner daf\xC3\xBCr")
        << "F12's line in the language, as the terminal reads it";

    // clang-format off
    // columns: what is wrong with the language's file, its bytes
    const struct { const char* what; std::string file; } damaged[] = {
        {"a text over its room", wording_file({{"menu_main_title", "HAUPTMEN\x9A"},
                                               {"list_exit", std::string(30, 'x')}})},
        {"an unknown entry",     wording_file({{"menu_main_title", "HAUPTMEN\x9A"}, {"menu_sixth", "x"}})},
        {"an entry twice",       wording_file({{"menu_main_title", "A"}, {"menu_main_title", "B"}})},
        {"a cut file",           wording_file({{"menu_main_title", "HAUPTMEN\x9A"}}).substr(0, 25)},
        {"no format line",       std::string("menu_main_title\0HAUPT\0", 22)},
    };
    // clang-format on
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        write_bytes(home + "xx/" + WORDING_FILE_NAME, d.file);
        ASSERT_EQ(wording_load(home, "xx"), 0);
        EXPECT_STREQ(wording(W_MENU_MAIN_TITLE), "MAIN MENU");
        EXPECT_STREQ(wording(W_QUIT_YES), "Y");
    }
    // A language without a file, and names that would lead out of the home.
    for (const char* language : {"yy", "../xx", "xx/..", "."}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(wording_load(home, language), 0);
        EXPECT_STREQ(wording(W_MENU_MAIN_TITLE), "MAIN MENU");
    }
}

TEST(Wording, TheMenusAndCheckListsSpeakTheLanguage) {
    ASSERT_EQ(wording_load(home_with_small_language(), "xx"), 0);
    menu_tables_reset();
    EXPECT_STREQ(MenuTable[MENU_MAIN].title, "HAUPTMEN\x9A");
    const std::string exit_label = MenuTable[SLOT_LETTERS].items[LETTERS_EXIT].label;
    EXPECT_EQ(exit_label, "  ENDE               ESC");
    EXPECT_EQ(std::string(MenuTable[MENU_MAIN].items[MAIN_BEGIN_TYPING].label),
              "  Begin Typing                F10")
        << "English labels where the language has none, the check mark's column first";
    EXPECT_EQ(std::string(MenuTable[MENU_MAIN].items[MAIN_SKILL_BEGINNER].label).substr(0, 2),
              "\xFB ");
}

TEST(Wording, TheHomeKeysDescriptionsNameTheKeyboardsKeys) {
    menu_tables_reset();
    // Before a keyboard is read there are no keys to name.
    EXPECT_STREQ(MenuTable[MENU_BEGINNER].items[BEGINNER_HOME_KEYS].description,
                 "Drill on the HOME keys only  -   and space bar");
    EXPECT_EQ(
        wording_fill_keys("{k1}{k2}{k3}{k4} {k5}{k6}{k7}{k8}|{K1}{K8}|{k9}{x1}", "asdfjkl\x94"),
        "asdf jkl\x94|A\x99|{k9}{x1}");
    EXPECT_EQ(wording_fill_keys("{K8} {K1}", "qsdfjklm"), "M Q");
    EXPECT_EQ(wording_fill_keys("{K8}", "asdfjkl;"), ";") << "a key without a capital as it is";
}

TEST(Wording, TheQuitQuestionTakesTheLanguagesLetters) {
    struct Case {
        const char* language;
        const char* keys;
        int result; // -1: refused, the question still waits
    };
    const std::string home = home_with_small_language();
    const Case cases[] = {{"xx", "j", 1},  {"xx", "J", 1},       {"xx", "y", 1},  {"xx", "n", 0},
                          {"xx", "s", -1}, {"xx", "{Enter}", 1}, {"en", "j", -1}, {"en", "y", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.keys);
        headless::reset();
        ASSERT_EQ(wording_load(home, c.language), 0);
        int result = -1;
        headless::start([&] { result = quit_confirm(); });
        headless::keys(c.keys);
        headless::wait_ms(500);
        EXPECT_EQ(headless::finished(), c.result >= 0);
        if (c.result >= 0) {
            EXPECT_EQ(result, c.result);
        } else {
            EXPECT_TRUE(headless::tone_played(600, 2)) << "a refused answer sounds";
        }
        headless::request_quit();
    }
}

// A language lays out the results page's lines anew, words and columns; a
// line it leaves alone stays the screen-text file's.
TEST(Wording, TheResultsPageInTheLanguagesOwnRoom) {
    Entries language = SMALL_LANGUAGE;
    language.push_back({"results_net", "2|Netto: %d WpM"});
    language.push_back({"results_time", "3|Zeit (Minuten:Sekunden): %02d:%02d"});
    drill_fixture::fresh();
    ASSERT_EQ(wording_load(home_with_small_language(language), "xx"), 0);
    show_drill_screen();
    RunStats.length = 20;
    RunStats.typed = 20;
    RunStats.keystrokes = 22;
    RunStats.errors = 2;
    RunStats.start_time = dos_calendar_seconds() - 30;
    headless::start(show_results);
    drill_fixture::let_results_show();
    EXPECT_EQ(drill_fixture::gfx_row(2), " Netto: 4 WpM");
    EXPECT_EQ(drill_fixture::gfx_row(9), "  Zeit (Minuten:Sekunden): 00:30");
    EXPECT_NE(drill_fixture::gfx_row(1).find("Best net speed: 4"), std::string::npos)
        << drill_fixture::gfx_row(1);
}

// --help, --version and the note on a missing keyboard in the language's
// words, written as UTF-8; what the language lacks stays English.
TEST(Wording, TheTerminalsLinesSpeakTheLanguage) {
    Entries language = SMALL_LANGUAGE;
    language.push_back({"help_languages", "Sprachen (Englisch und die Ordner dort):"});
    language.push_back({"keyboard_not_found", "kstrider: keine Tastatur \"%s\" in %s; "});
    language.push_back({"keyboards_listed", "vorhanden sind:"});
    language.push_back({"version_text", "kstrider %s\nfreie Software f\x81r alle"});
    const std::string home = home_with_small_language(language);
    scratch::test_file("german.fil", "");
    ASSERT_EQ(wording_load(home, "xx"), 0);
    HomeDirectory = home; // where the language folders are looked for
    const std::string help = command_help_text(home);
    EXPECT_NE(help.find("\nSprachen (Englisch und die Ordner dort):\n  en xx\n"), std::string::npos)
        << help;
    EXPECT_EQ(help.rfind("Usage: kstrider", 0), 0u) << "the introduction the language lacks";
    EXPECT_EQ(command_version_text(),
              std::string("kstrider ") + KSTRIDER_VERSION + "\nfreie Software f\xC3\xBCr alle\n");
    EXPECT_EQ(keyboards_missing_note(home, "abc"),
              "kstrider: keine Tastatur \"abc\" in " + home + "; vorhanden sind: german\n");
}

// The whole program from a home of the test's own holding the build's data
// and the language "xx": chosen by -L, its menus and its quit answers.
TEST(Wording, TheWholeProgramInASmallLanguage) {
    const std::string home = home_with_small_language();
    for (const auto& entry : fs::directory_iterator(headless::home_dir())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "kstrider" && name != WORDING_FILE_NAME)
            fs::copy_file(entry.path(), home + name, fs::copy_options::overwrite_existing);
    }
    static char program[] = "kstrider", option[] = "-Lxx";
    static char* argv[] = {program, option, nullptr};
    headless::reset();
    headless::set_program_directory(home);
    headless::start([] { kstrider_main(2, argv); });
    headless::wait_ms(60000); // past the title screens
    ASSERT_TRUE(headless::running()) << headless::screen_text();
    const std::string menus = headless::screen_text();
    EXPECT_NE(menus.find("HAUPTMEN\xC3\x9C"), std::string::npos) << menus; // as UTF-8
    EXPECT_NE(menus.find("Enter: w\xC3\xA4hlen"), std::string::npos);
    headless::keys("{Esc}"); // to the quit question
    headless::wait_ms(500);
    headless::keys("j"); // yes in this language
    headless::wait_ms(500);
    headless::keys("x"); // past the closing screen
    headless::wait_ms(500);
    EXPECT_TRUE(headless::exited()) << headless::screen_text();
}

// The window's own lines on standard error: English until a wording is read,
// then in its language with each value in its place.
TEST(Wording, TheWindowsLinesSpeakTheLanguage) {
    const WindowWording english;
    EXPECT_EQ(window_worded(english.scale_refused, "x2", 3),
              "KSTRIDER_SCALE=x2 is not a whole number from 1 to 8; using 3, the largest scale "
              "that fits the desktop");
    EXPECT_EQ(window_worded("100% of %s, %d%", "it", 7), "100% of it, 7%");
    // language, the full-screen line with its reason, the refused scale's value and number
    const struct {
        const char* language;
        const char* full_screen;
    } cases[] = {
        {"de", "das Vollbild l\xC3\xA4sst sich nicht ein- oder ausschalten: why"},
        {"fr", "impossible de passer en plein \xC3\xA9"
               "cran ou d'en sortir : why"},
        {"es", "no se puede activar ni desactivar la pantalla completa: why"},
        {"en", "cannot switch full screen: why"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_EQ(wording_load(headless::home_dir(), c.language), 0);
        const WindowWording& words = window_wording();
        EXPECT_EQ(window_worded(words.full_screen_failed, "why"), c.full_screen);
        const std::string scale = window_worded(words.scale_refused, "x2", 3);
        EXPECT_NE(scale.find("KSTRIDER_SCALE=x2"), std::string::npos) << scale;
        EXPECT_NE(scale.find(" 3"), std::string::npos) << scale;
        for (const std::string* line :
             {&words.display_failed, &words.window_failed, &words.no_desktop, &words.window_closed,
              &words.display_lost}) {
            EXPECT_FALSE(line->empty());
            EXPECT_EQ(*line == english.display_failed || *line == english.window_failed ||
                          *line == english.no_desktop || *line == english.window_closed ||
                          *line == english.display_lost,
                      std::string(c.language) == "en")
                << *line;
        }
    }
}
