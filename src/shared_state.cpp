// SPDX-License-Identifier: GPL-3.0-or-later
// shared_state.cpp: the shared values of shared_state.h, held in one record
// under the program's reset, with their start values; who writes and who
// reads each is said in the header.
#include "shared_state.h"

#include "common/state_record.h"

namespace {

// clang-format off
struct SharedValues {
    // These initialisers are the only source of the start values: settings_start_values builds a
    // fresh record and copies from it, so a changed default reaches both.
    int PendingActivity      = ACTIVITY_DRILL;
    int SavedPendingActivity = 0;
    int HelpTopic            = 0;
    int PendingFunctionKey   = 0;
    int ResultsKeyFlag       = 1;
    int ScreenState          = SCREEN_TEXT_MODE;
    int StartMenu            = MENU_MAIN;

    // Filled by position in HelperOptionsRecord's field order, so only beep_on_errors and
    // word_wrap start at 1; inserting or reordering fields there shifts these values.
    HelperOptionsRecord HelperOptions = {0, 0, 0, 1, 0, 1};
    int SkillLevel                    = SKILL_BEGINNER;
    int DrillCount                    = 20;
    std::string ExerciseFileName;
    int OwnTextFlag                   = 0;

    // The empty braces zero every array, which makes each of the four lists a valid empty string.
    DrillSelectionLists DrillSelection = {};
    int PunctuationFlag                = 0;
    int CapitalsOnlyFlag               = 0;
    std::string DrillSet;
    bool DrillSetAllocated             = false;
    std::string TypeableSet;

    RunStatsRecord RunStats = {};
    int best_net_wpm        = 0;
    TextArea LessonTextArea = DRILL_TEXT_AREA;

    std::string HomeDirectory;
    std::string KeyboardName = "enkbscrn";
    int DisplayModeOption    = 0;
};
// clang-format on

StateRecord<SharedValues, StateFloor::services> Shared;

} // namespace

// Each reference binds once, to a field's address, so Shared must be defined above them, and the
// record must stay at that address for the names to keep reaching it.
int& PendingActivity = Shared->PendingActivity;
int& SavedPendingActivity = Shared->SavedPendingActivity;
int& HelpTopic = Shared->HelpTopic;
int& PendingFunctionKey = Shared->PendingFunctionKey;
int& ResultsKeyFlag = Shared->ResultsKeyFlag;
int& ScreenState = Shared->ScreenState;
int& StartMenu = Shared->StartMenu;

HelperOptionsRecord& HelperOptions = Shared->HelperOptions;
int& SkillLevel = Shared->SkillLevel;
int& DrillCount = Shared->DrillCount;
std::string& ExerciseFileName = Shared->ExerciseFileName;
int& OwnTextFlag = Shared->OwnTextFlag;

DrillSelectionLists& DrillSelection = Shared->DrillSelection;
int& PunctuationFlag = Shared->PunctuationFlag;
int& CapitalsOnlyFlag = Shared->CapitalsOnlyFlag;
std::string& DrillSet = Shared->DrillSet;
bool& DrillSetAllocated = Shared->DrillSetAllocated;
std::string& TypeableSet = Shared->TypeableSet;

RunStatsRecord& RunStats = Shared->RunStats;
int& best_net_wpm = Shared->best_net_wpm;
TextArea& LessonTextArea = Shared->LessonTextArea;

std::string& HomeDirectory = Shared->HomeDirectory;
std::string& KeyboardName = Shared->KeyboardName;
int& DisplayModeOption = Shared->DisplayModeOption;

void settings_start_values() {
    // A default-constructed local supplies the values. The assignments below write through the
    // references into the shared record; fields not listed, such as DrillSelection, RunStats and
    // HomeDirectory, keep what they hold.
    const SharedValues start;
    HelperOptions = start.HelperOptions;
    SkillLevel = start.SkillLevel;
    DrillCount = start.DrillCount;
    ExerciseFileName = start.ExerciseFileName;
    OwnTextFlag = start.OwnTextFlag;
    HelpTopic = start.HelpTopic;
    // 0 equals ACTIVITY_DRILL, so the main loop's next restore of PendingActivity selects the
    // drill; PendingActivity itself is left alone here.
    SavedPendingActivity = start.SavedPendingActivity;
}
