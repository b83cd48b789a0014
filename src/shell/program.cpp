// SPDX-License-Identifier: GPL-3.0-or-later
// shell/program.cpp: the spine of the tutor: the command line, start-up in
// its fixed order, the main loop that runs what the menus chose, the quit
// question and the shutdown. Owns the values by which the main loop steers.
#include "shell/program.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/state_record.h"
#include "dialogs/character_chooser.h"
#include "dialogs/dialog_editor.h"
#include "dialogs/file_dialogs.h"
#include "drills/character_drill.h"
#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "drills/keyboard_choice.h"
#include "drills/onscreen_keyboard.h"
#include "drills/services/hundredths_clock.h"
#include "exercises/exercise_files.h"
#include "exercises/line_formatter.h"
#include "exercises/text_exercise.h"
#include "help/help.h"
#include "menus/checklists.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "menus/menu_tables.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/command_help.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/language.h"
#include "shell/services/random.h"
#include "shell/services/wording.h"
#include "shell/services/wording_load.h"
#include "shell/title/title_screens.h"

namespace {
StateRecord<MainLoopPassRecord, StateFloor::main_loop> LastPass;
}
MainLoopPassRecord& MainLoopPass = *LastPass;

namespace {

// clang-format off
constexpr size_t KEYBOARD_NAME_MAX = 8;
constexpr int QUIT_ROW = 10, QUIT_COLUMN = 10, QUIT_ANSWER_COLUMN = 59;
// clang-format on

void usage_error() {
    std::fputs("\nKEYSTRIDER:  Usage - KSTRIDER [ -Kkeyboardname ]\n", stdout);
    std::fputs("                        keyboardname = desired keyboard display\n", stdout);
    std::fflush(stdout);
    speaker_tone(BEEP_HZ, BEEP_TICKS);
    pc_exit(EXIT_USAGE);
}

// --help or --version: the text on standard output, status 0, no window.
[[noreturn]] void answer_and_leave() {
    const std::string text = CommandLineAsked == COMMAND_LINE_HELP
                                 ? command_help_text(HomeDirectory)
                                 : command_version_text();
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    pc_exit(EXIT_OK);
}

// Everything up to and including the last path separator of the program's
// own path; empty when it has none.
std::string directory_of(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

namespace {
struct CommandLineRecord {
    CommandLineRequest asked = COMMAND_LINE_RUN;
    bool keyboard_named = false; // -K was given: the desktop's layout does not choose the keyboard
};
StateRecord<CommandLineRecord, StateFloor::main_loop> CommandLine;
} // namespace

CommandLineRequest& CommandLineAsked = CommandLine->asked;

// Arguments are examined from the second on.
bool command_line_parse(int argc, char** argv) {
    CommandLine->keyboard_named = false;
    LanguageOption.clear();
    CommandLineAsked = COMMAND_LINE_RUN;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // --help and --version answer at once, whatever follows them.
        if (std::strcmp(arg, "--help") == 0) {
            CommandLineAsked = COMMAND_LINE_HELP;
            return true;
        }
        if (std::strcmp(arg, "--version") == 0) {
            CommandLineAsked = COMMAND_LINE_VERSION;
            return true;
        }
        if (arg[0] == '?') return false;
        if (arg[0] != '-') continue; // any other argument is ignored
        if (arg[1] == 'K') {
            // A keyboard name is a file name of at most eight characters.
            if (std::strlen(arg + 2) > KEYBOARD_NAME_MAX) return false;
            KeyboardName = arg + 2;
            CommandLine->keyboard_named = true;
        } else if (arg[1] == 'L' || std::strncmp(arg, "--language=", 11) == 0) {
            // -Lde or --language=de: the lessons' and the screens' language.
            const char* code = arg[1] == 'L' ? arg + 2 : arg + 11;
            if (!language_available(code)) return false;
            LanguageOption = code;
        } else if (arg[1] == 'M') {
            std::string word = arg + 2;
            for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (word == "PAINT") {
                DisplayModeOption = 1;
            } else if (word == "FLASH") {
                DisplayModeOption = 0;
            } else {
                return false;
            }
        } else {
            return false; // "-" with any other character, or alone
        }
    }
    return true;
}

namespace {

void on_quit_request() {
    program_exit(EXIT_OK);
}

void start_up(int argc, char** argv) {
    // Every value at its start value first: among them CapsShown and the
    // capitals-only flag 0, StartMenu 1, PendingActivity 0, ResultsKeyFlag 1,
    // the settings (SkillLevel 1, DrillCount 20), empty dialog texts, no
    // exercise window buffers and no DrillSet yet.
    program_reset();
    HomeDirectory = directory_of(pc_program_path());
    if (!pc_load_fonts(HomeDirectory.c_str())) program_abort();
    gfx_set_video_mode(VIDEO_MODE_TEXT);
    if (!command_line_parse(argc, argv)) usage_error();
    // Until the keyboard is read, the screens speak the language -L or the
    // desktop asks for: --help and --version, and the keyboard's boxes.
    const std::string asked =
        !LanguageOption.empty()
            ? LanguageOption
            : language_from_locale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                   std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (CommandLineAsked != COMMAND_LINE_RUN) {
        wording_load_quietly(HomeDirectory, asked);
        answer_and_leave();
    }

    // Read before the window opens, so that its own lines on standard error
    // (no display, no window) speak the language too; a file that cannot be
    // read is reported in a box once the screen is there.
    const bool worded = wording_load_quietly(HomeDirectory, asked);
    pc_show_display();
    gfx_display_cursor(false);
    ScreenState = SCREEN_TEXT_MODE;
    gfx_clear_screen();
    gfx_set_text_position(1, 1);
    if (!worded && wording_load(HomeDirectory, asked) != 0) program_abort();
    menu_tables_reset();
    gfx_out_text(wording(W_LOADING));

    system_hooks(HOOKS_INSTALL);
    files_set_critical_error_handler(critical_error_handler);
    pc_set_quit_handler(on_quit_request);

    // Without -K the keyboard is the one of the desktop's layout, when we ship it.
    if (!CommandLine->keyboard_named) {
        if (const char* desktop = keyboard_for_desktop(HomeDirectory)) KeyboardName = desktop;
    }
    start_up_data_files();
    win_display_mode(DisplayModeOption);

    title_sequence();
    win_restore_screen();

    start_up_drill_lists();
    bios_clear_text_screen(0);
    random_seed(static_cast<unsigned>(dos_calendar_seconds() & 0xFFFF));
}

// The results page, when the lesson was not left with a function key.
void results_unless_left() {
    if (PendingFunctionKey != 0) return;
    MainLoopPass.results = true;
    show_results();
}

void run_character_drill_pass() {
    show_drill_screen();
    SavedPendingActivity = PendingActivity;
    if (drill_set_build() != 0) return; // the user has been told; the menus come back
    MainLoopPass.lesson = true;
    ExerciseFileName.clear();
    show_drill_header();
    get_ready();
    run_character_drill();
    results_unless_left();
}

void run_text_exercise_pass() {
    show_drill_screen();
    SavedPendingActivity = PendingActivity;
    const int layout = PendingActivity == ACTIVITY_WORDS ? LAYOUT_WORDS : LAYOUT_SENTENCES;
    if (text_exercise_prepare(layout, ExerciseFileName.c_str()) != 0) return;
    MainLoopPass.lesson = true;
    get_ready();
    text_exercise_run();
    text_exercise_release();
    results_unless_left();
}

void run_help_pass() {
    gfx_set_video_mode(VIDEO_MODE_TEXT);
    gfx_display_cursor(false);
    gfx_clear_screen();
    help_run(HelpTopic);
    gfx_clear_screen();
    PendingActivity = SavedPendingActivity;
}

[[noreturn]] void shut_down() {
    gfx_set_video_mode(VIDEO_MODE_AT_STARTUP);
    gfx_display_cursor(true);
    gfx_set_text_background(0);
    gfx_clear_screen();
    gfx_set_text_color(7);
    gfx_set_text_position(1, 1);
    closing_screen();
    program_exit(EXIT_OK);
}

} // namespace

void program_reset() {
    state_reset_program();
}

void start_up_data_files() {
    load_keyboard_file(HomeDirectory, KeyboardName);
    language_choose(keyboard_lessons_language());
    // The screens' own wording in their language, English where it has none.
    if (wording_load(HomeDirectory, ScreenLanguage) != 0) program_abort();
    menu_tables_reset();
    if (screen_text_load() != 0) program_abort();
}

void start_up_drill_lists() {
    drill_selection_init();
    caps_indicator(CAPS_INDICATOR_SET_UP);
}

void main_loop_pass() {
    MainLoopPass = MainLoopPassRecord{};
    main_loop_pass_reset();
    switch (PendingActivity) {
        case ACTIVITY_DRILL: run_character_drill_pass(); break;
        case ACTIVITY_WORDS:
        case ACTIVITY_TEXT: run_text_exercise_pass(); break;
        case ACTIVITY_HELP: run_help_pass(); break;
        case ACTIVITY_QUIT:
            if (quit_confirm() == 1) shut_down();
            break;
        default: break;
    }
    PendingActivity = SavedPendingActivity;
}

void main_loop_pass_reset() {
    PendingFunctionKey = 0;
    keyboard_reset();
    hundredths_clock_read();
    RunStats.typed = 0;
    RunStats.keystrokes = 0;
    RunStats.errors = 0;
}

int quit_confirm() {
    gfx_set_video_mode(VIDEO_MODE_AT_STARTUP);
    gfx_set_text_background(0);
    gfx_clear_screen();
    gfx_set_text_position(QUIT_ROW, QUIT_COLUMN);
    gfx_set_text_color(15);
    gfx_out_text(screen_text(ST_QUIT_QUESTION));
    for (;;) {
        gfx_set_text_position(QUIT_ROW, QUIT_ANSWER_COLUMN);
        uint16_t key = keyboard_read();
        while ((key >> 8) == SCAN_2) key = keyboard_read(); // the 2 key is no answer
        uint8_t answer = key & 0xFF;
        if (answer >= 'a' && answer <= 'z') answer = static_cast<uint8_t>(answer - 'a' + 'A');
        // The echo stands at the cursor, which does not move: the next answer
        // overwrites it.
        bios_write_char_attr(answer, 0x0F, 1);
        delay_hundredths(20);
        // The language's letters for yes and no, as its quit question names them.
        const bool letter = answer > ' ' && answer < 128;
        if (answer == CHAR_ENTER || (letter && std::strchr(wording(W_QUIT_YES), answer))) return 1;
        if (letter && std::strchr(wording(W_QUIT_NO), answer)) return 0;
        sound_cue(CUE_REFUSED);
    }
}

void kstrider_main(int argc, char** argv) {
    start_up(argc, argv);
    for (;;) {
        if (PendingFunctionKey != SCAN_F10) {
            gfx_set_video_mode(VIDEO_MODE_TEXT);
            ScreenState = SCREEN_TEXT_MODE;
            if (PendingFunctionKey == SCAN_F1 && ResultsKeyFlag == 0) {
                // F1 inside a lesson goes straight to the keys of a lesson.
                SavedPendingActivity = PendingActivity;
                PendingActivity = ACTIVITY_HELP;
                HelpTopic = HELP_TOPIC_LESSON_KEYS;
            } else {
                menu_run(StartMenu);
            }
        }
        main_loop_pass();
    }
}
