// shell/placeholders.cpp: stand-ins, doing nothing visible, for the parts of
// the tutor that the main loop calls before they exist. Whoever lands the
// real one deletes its stand-in here in the same commit (the linker reports
// the pair as a multiple definition); the file goes once it is empty.
#include <string>

#include "exercises/text_exercise.h"

// exercises/
int text_exercise_prepare(int, const char*) {
    return 3;
}
void text_exercise_run() {}
void text_exercise_release() {}
