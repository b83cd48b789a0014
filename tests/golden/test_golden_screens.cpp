// SPDX-License-Identifier: GPL-3.0-or-later
// Golden screens: a few screens a user knows, compared cell by cell and pixel
// by pixel with the dumps kept beside this file, so that a change nobody
// meant shows up even where no other test looks. KSTRIDER_GOLDEN_WRITE=1
// writes them anew on purpose; the diff is then reviewed like code. Each run
// leaves a PNG of every screen, and the dump of one that differs, in the
// build's test output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "drills/drill_fixture.h"
#include "exercises/exercise_fixture.h"
#include "platform/hosts/host_headless.h"
#include "shell/program.h"

namespace {

std::string golden_path(const std::string& name) {
    return std::string(KSTRIDER_SOURCE_DIR) + "tests/golden/" + name + ".screen";
}

bool rewriting() {
    const char* write = std::getenv("KSTRIDER_GOLDEN_WRITE");
    return write != nullptr && std::string(write) == "1";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// The lines where two dumps part, a few of them, numbered from 1.
std::string first_differences(const std::string& expected, const std::string& actual) {
    std::istringstream want(expected), got(actual);
    std::string a, b, report;
    int shown = 0;
    for (int line = 1; shown < 6; ++line) {
        const bool more_a = static_cast<bool>(std::getline(want, a));
        const bool more_b = static_cast<bool>(std::getline(got, b));
        if (!more_a && !more_b) break;
        if (more_a && more_b && a == b) continue;
        report += "line " + std::to_string(line) + "\n  golden: " + (more_a ? a : "(none)") +
                  "\n  now:    " + (more_b ? b : "(none)") + "\n";
        ++shown;
    }
    return report;
}

// The screen now against the golden screen `name`.
void expect_golden(const std::string& name) {
    const std::string dump = headless::screen_dump();
    // The program waits here: the hosts must have been given this screen.
    EXPECT_EQ(headless::shown_dump(), dump) << "the screen " << name << " was not presented";
    headless::save_png("golden-" + name);
    const std::string path = golden_path(name);
    if (rewriting()) {
        std::ofstream(path, std::ios::binary) << dump;
        std::fprintf(stderr, "golden screen written: %s\n", path.c_str());
        return;
    }
    const std::string golden = read_file(path);
    ASSERT_FALSE(golden.empty()) << "no golden screen " << path
                                 << ": write it with KSTRIDER_GOLDEN_WRITE=1";
    if (golden == dump) return;
    const std::string now = headless::test_output_dir() + "golden-" + name + ".screen";
    std::ofstream(now, std::ios::binary) << dump;
    ADD_FAILURE() << "the screen differs from " << path << " (now: " << now << ")\n"
                  << first_differences(golden, dump);
}

char program_name[] = "kstrider";
char* plain_argv[] = {program_name, nullptr};

} // namespace

// The menus as a user first meets them, with the KEYBOARD HELPERS menu
// opened over the main menu by its hot key.
TEST(GoldenScreen, MainMenuWithTheKeyboardHelpersOpen) {
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000); // past the title screens
    headless::keys("{F5}");
    headless::wait_ms(500);
    expect_golden("main_menu_keyboard_helpers");
}

// A drill on two capitals just after the first is asked for: its key and
// the Shift it needs gone dark on the keyboard, the header above.
TEST(GoldenScreen, DrillWithAKeyAndItsShiftLit) {
    drill_fixture::fresh();
    drill_fixture::lists("", "", "", "AS");
    drill_fixture::start_drill();
    ASSERT_TRUE(drill_fixture::Pass.built);
    expect_golden("drill_capital_with_shift");
}

// A drill of the capitals with marks that the PC's character set has, on the
// Spanish keyboard, which types them all with its dead keys and Shift: the
// header names them in the lesson screen's font, and the first one asked for
// lights its key, its Shift and its dead key.
TEST(GoldenScreen, DrillOfNationalCapitals) {
    drill_fixture::fresh("spanish");
    drill_fixture::lists("", "", "", "\x8E\x99\x9A\x90\xA5");
    drill_fixture::start_drill();
    ASSERT_TRUE(drill_fixture::Pass.built);
    expect_golden("es_drill_national_capitals");
}

// An exercise in the word layout after a line and a half, one key wrong: the
// error mark and the cursor on the typing row.
TEST(GoldenScreen, ExerciseMidWayWithItsMarks) {
    using namespace exercise_fixture;
    start_exercise("golden", words_text(6), LAYOUT_WORDS);
    ASSERT_TRUE(ExercisePass.prepared);
    std::string typed = words_line(0) + " " + words_line(1).substr(0, 15);
    typed[5] = 'q'; // a wrong key under the second word
    type(typed);
    expect_golden("exercise_with_marks");
}

// The results page of 22 keys for 20 characters, 2 of them wrong, in 30
// seconds, over the keyboard.
TEST(GoldenScreen, ResultsPage) {
    drill_fixture::fresh();
    show_drill_screen();
    RunStats.length = 20;
    RunStats.typed = 20;
    RunStats.keystrokes = 22;
    RunStats.errors = 2;
    RunStats.start_time = dos_calendar_seconds() - 30;
    headless::start(show_results);
    drill_fixture::let_results_show();
    expect_golden("results_page");
}

// The program's own screens a user passes on the way, each reached by the
// keys a user presses from the start.
TEST(GoldenScreen, ProgramScreensOnTheWay) {
    struct Step {
        const char* name;
        const char* keys; // from the main menu, or from the start for the title
        int wait_ms;
    };
    // clang-format off
    const Step steps[] = {
        {"title",                  "",                   2000},
        {"checklist_add_letters",  "{F2}{F3}",           500},
        {"file_name_dialog",       "{F4}{F5}",           500},
        {"help_page",              "{F1}{Enter}",        500},
        {"help_page_home_keys",    "{F2}{F1}{Enter}",    500},
        {"help_page_capitals",     "{F2}{F5}{wait 200}{F1}{Enter}", 500},
        {"quit_question",          "{Esc}",              500},
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        headless::reset();
        program_reset();
        headless::start([] { kstrider_main(1, plain_argv); });
        headless::wait_ms(std::string(s.name) == "title" ? 0 : 60000);
        headless::keys(s.keys);
        headless::wait_ms(s.wait_ms);
        ASSERT_TRUE(headless::running());
        expect_golden(s.name);
        headless::request_quit();
    }
}

namespace {

// LANG set to a language's locale (the other locale variables unset) while it
// lives, and the four given back when it goes.
class DesktopLanguage {
  public:
    explicit DesktopLanguage(const char* lang) {
        for (int i = 0; i < 4; ++i) {
            const char* was = std::getenv(NAMES[i]);
            saved_[i] = was ? std::optional<std::string>(was) : std::nullopt;
            unsetenv(NAMES[i]);
        }
        setenv("LANG", lang, 1);
    }
    ~DesktopLanguage() {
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

} // namespace

// Every screen a user meets, in each language the screens are translated
// into, with the desktop's LANG choosing it: the title, the main menu and
// each of its menus, a check-list, the file name dialog, a help page, a
// drill, its results page and the quit question.
TEST(GoldenScreen, EachLanguagesScreens) {
    struct Step {
        const char* name;
        const char* keys; // from the main menu, or from the start for the title
        int wait_ms;
        bool type_the_drill;
    };
    // clang-format off
    const Step steps[] = {
        {"title",               "",                 2000, false},
        {"main_menu",           "",                 500,  false},
        {"menu_beginner",       "{F2}",             500,  false},
        {"menu_intermediate",   "{F3}",             500,  false},
        {"menu_advanced",       "{F4}",             500,  false},
        {"menu_helpers",        "{F5}",             500,  false},
        {"checklist_capitals",  "{F2}{F5}",         500,  false},
        {"file_name_dialog",    "{F4}{F5}",         500,  false},
        {"help_page",           "{F1}{Enter}",      500,  false},
        {"drill",               "{F10}",            3000, false},
        {"results_page",        "{F10}",            3000, true},
        {"quit_question",       "{Esc}",            500,  false},
    };
    // clang-format on
    for (const char* language : {"de", "es", "fr"}) {
        const DesktopLanguage desktop((std::string(language) + "_" + language + ".UTF-8").c_str());
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(language) + " " + s.name);
            headless::reset();
            program_reset();
            headless::start([] { kstrider_main(1, plain_argv); });
            headless::wait_ms(std::string(s.name) == "title" ? 0 : 60000);
            headless::keys(s.keys);
            headless::wait_ms(s.wait_ms);
            if (s.type_the_drill) {
                while (headless::running() && RunStats.keystrokes < RunStats.length)
                    drill_fixture::type_prompted(200);
                headless::wait_ms(3000);
            }
            ASSERT_TRUE(headless::running());
            expect_golden(std::string(language) + "_" + s.name);
            headless::request_quit();
        }
    }
}

// The C locale and a language we have no screens for show today's English
// screens, the same golden as without any locale.
TEST(GoldenScreen, TheCLocaleAndAnUnknownLanguageShowEnglish) {
    for (const char* lang : {"C.UTF-8", "it_IT.UTF-8", "POSIX"}) {
        SCOPED_TRACE(lang);
        const DesktopLanguage desktop(lang);
        headless::reset();
        program_reset();
        headless::start([] { kstrider_main(1, plain_argv); });
        headless::wait_ms(60000);
        headless::keys("{F5}");
        headless::wait_ms(500);
        expect_golden("main_menu_keyboard_helpers");
        headless::request_quit();
    }
}
