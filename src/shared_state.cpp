// SPDX-License-Identifier: GPL-3.0-or-later
// shared_state.cpp: the shared values of shared_state.h and their start
// values; who writes and who reads each is said in the header.
#include "shared_state.h"

namespace {

// clang-format off
constexpr HelperOptionsRecord HELPERS_AT_START = {0, 0, 0, 1, 0, 1};
constexpr int DRILL_COUNT_AT_START = 20;
const char* const KEYBOARD_AT_START = "enkbscrn";
// clang-format on

} // namespace

int PendingActivity = ACTIVITY_DRILL;
int SavedPendingActivity = 0;
int HelpTopic = 0;
int PendingFunctionKey = 0;
int ResultsKeyFlag = 1;
int ScreenState = SCREEN_TEXT_MODE;
int StartMenu = MENU_MAIN;

// The initialiser is positional, so it depends on the field order of HelperOptionsRecord: only
// beep_on_errors and word_wrap start on.
HelperOptionsRecord HelperOptions = HELPERS_AT_START;
int SkillLevel = SKILL_BEGINNER;
int DrillCount = DRILL_COUNT_AT_START;
std::string ExerciseFileName;
int OwnTextFlag = 0;

DrillSelectionLists DrillSelection;
int PunctuationFlag = 0;
int CapitalsOnlyFlag = 0;
std::string DrillSet;
bool DrillSetAllocated = false;
std::string TypeableSet;

RunStatsRecord RunStats;
int best_net_wpm = 0;
TextArea LessonTextArea = DRILL_TEXT_AREA;

std::string HomeDirectory;
std::string KeyboardName = KEYBOARD_AT_START;
int DisplayModeOption = 0;

// Leaves the drill selection, the run's counts and PendingActivity alone; shared_state_reset
// covers those.
void settings_start_values() {
    HelperOptions = HELPERS_AT_START;
    SkillLevel = SKILL_BEGINNER;
    DrillCount = DRILL_COUNT_AT_START;
    ExerciseFileName.clear();
    OwnTextFlag = 0;
    HelpTopic = 0;
    SavedPendingActivity = 0;
}

// Between them, this body and settings_start_values assign every variable defined above. A new one
// needs its start value here as well as at its definition, or it keeps its old value across a
// reset.
void shared_state_reset() {
    settings_start_values();
    PendingActivity = ACTIVITY_DRILL;
    PendingFunctionKey = 0;
    ResultsKeyFlag = 1;
    ScreenState = SCREEN_TEXT_MODE;
    StartMenu = MENU_MAIN;

    // Value-initialising zeroes all four arrays, so each list reads as an empty terminated string.
    DrillSelection = DrillSelectionLists{};
    PunctuationFlag = 0;
    CapitalsOnlyFlag = 0;
    DrillSet.clear();
    DrillSetAllocated = false;
    // The set stays empty after this until it is filled again.
    TypeableSet.clear();

    RunStats = RunStatsRecord{};
    best_net_wpm = 0;
    LessonTextArea = DRILL_TEXT_AREA;

    HomeDirectory.clear();
    KeyboardName = KEYBOARD_AT_START;
    DisplayModeOption = 0;
}
