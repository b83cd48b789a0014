// shell/placeholders.cpp: stand-ins, doing nothing visible, for the parts of
// the tutor that the main loop calls before they exist. Whoever lands the
// real one deletes its stand-in here in the same commit (the linker reports
// the pair as a multiple definition); the file goes once it is empty.
#include <string>

#include "dialogs/character_chooser.h"
#include "dialogs/file_dialogs.h"
#include "exercises/text_exercise.h"
#include "help/help.h"

// dialogs/ (each dialog as if left at once with Esc)
void file_dialog_buffers_clear() {}
ChooserBuffers Chooser;
void chooser_buffers_clear() {}
int character_chooser() {
    return -1;
}
const char* file_name_dialog() {
    return "";
}
int drill_count_dialog() {
    return -1;
}
int drill_count_value() {
    return 0;
}

// exercises/
int text_exercise_prepare(int, const char*) {
    return 3;
}
void text_exercise_run() {}
void text_exercise_release() {}

// help/
int help_run(int) {
    return 0;
}
