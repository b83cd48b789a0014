// shell/placeholders.cpp: stand-ins, doing nothing visible, for the parts of
// the tutor that the main loop calls before they exist. Whoever lands the
// real one deletes its stand-in here in the same commit (the linker reports
// the pair as a multiple definition); the file goes once it is empty.
#include <string>

#include "dialogs/file_dialogs.h"
#include "drills/character_drill.h"
#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "exercises/text_exercise.h"
#include "help/help.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "shell/keyboard_input.h"
#include "shell/screen_text.h"
#include "shell/title_screens.h"

// menus/
HelperOptionsRecord HelperOptions = {0, 0, 0, 1, 0, 1};
int SkillLevel = 1;
int DrillCount = 20;
std::string ExerciseFileName;
int OwnTextFlag = 0;
int HelpTopic = 0;
int SavedPendingActivity = 0;
void settings_start_values() {}
int StartMenu = 1;
void menu_run(int) {
    keyboard_read();
} // waits for a key so the main loop does not spin
int CapitalsOnlyFlag = 0;
std::string DrillSet;
bool DrillSetAllocated = false;
int drill_selection_init() {
    return 0;
}
int drill_set_build() {
    return 3;
}

// dialogs/
void file_dialog_buffers_clear() {}

// exercises/
int text_exercise_prepare(int, const char*) {
    return 3;
}
void text_exercise_run() {}
void text_exercise_release() {}

// drills/
RunStatsRecord RunStats;
TextArea LessonTextArea = {1, 1, 10, 40};
bool CapsShown = false;
bool KeyLit = false;
void show_drill_screen() {}
void caps_indicator(int) {}
void show_drill_header() {}
void get_ready() {}
void show_results() {}
void run_character_drill() {}

// shell/
namespace {
uint8_t BlankScreenText[SCREEN_TEXT_SIZE];
}
uint8_t* ScreenText = BlankScreenText;
int screen_text_load() {
    return 0;
}
void title_sequence() {}
void closing_screen() {}

// help/
int help_run(int) {
    return 0;
}
