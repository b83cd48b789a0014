// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_screen_text.cpp: any bytes, of any length, as the
// screen-text file. After the loader has taken them, every screen that reads
// a screen text is shown: the title sequence and the opening text, the menus
// with their title box, the error boxes of the menus, the quit question, the drill header, the
// countdowns of a drill and of an exercise, the results page, the help list with a page and its
// footer, the help loader's failure boxes, the file name dialog's refusals and the closing screen.
#include <cerrno>
#include <cstdint>
#include <string>

#include "dialogs/file_dialogs.h"
#include "fuzz_machine.h"
#include "help/help.h"
#include "menus/menu_engine.h"
#include "shell/services/error_box.h"
#include "shell/title/title_screens.h"

namespace {

// Help files in the scratch directory: the shipped ones, and one for each
// failure the loader reports with a screen text.
void help_files_once() {
    static bool made = false;
    if (made) return;
    made = true;
    const std::string& dir = fuzz::scratch_dir();
    char name[16];
    for (int n = 0; n < 14; ++n) {
        std::snprintf(name, sizeof name, "h%02d.hlp", n);
        fuzz::copy_file(headless::home_dir() + name, dir + name);
    }
    const uint8_t short_file[] = "ab";
    fuzz::write_file(dir + "h90.hlp", short_file, 2);
    const uint8_t nothing_read[] = "\x1A@PAGE@\nafter the end";
    fuzz::write_file(dir + "h92.hlp", nothing_read, sizeof nothing_read - 1);
    const std::string huge(70000, 'x');
    fuzz::write_file(dir + "h93.hlp", reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
}

void help_failures() {
    for (const char* name : {"h90.hlp", "h91.hlp", "h92.hlp", "h93.hlp"}) {
        fuzz::keys("{Enter}");
        if (char* text = help_load(name)) help_release(text);
        fuzz::drain();
    }
    // A read error: the device error's box, then the loader's own.
    files_inject_read_error(EIO);
    fuzz::keys("{Enter}{Enter}");
    if (char* text = help_load("h01.hlp")) help_release(text);
    files_inject_read_error(0);
    fuzz::drain();
}

void drill_screens() {
    PendingActivity = ACTIVITY_DRILL;
    show_drill_screen();
    if (drill_set_build() != 0) fuzz::broken("the home keys are no drill");
    show_drill_header();
    get_ready();
    RunStats.length = 11;
    RunStats.typed = 11;
    RunStats.keystrokes = 13;
    RunStats.errors = 2;
    fuzz::keys("{F6}{Esc}");
    show_results();
    fuzz::drain();

    PendingActivity = ACTIVITY_WORDS;
    LessonTextArea = {2, 1, 9, 40};
    show_drill_screen();
    get_ready();
    PendingActivity = ACTIVITY_DRILL;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    help_files_once();
    HomeDirectory = fuzz::scratch_dir();
    fuzz::write_file(HomeDirectory + SCREEN_TEXT_FILE_NAME, data, size);
    if (size <= 10) fuzz::keys("{Enter}"); // its ABORT box
    if (screen_text_load() != 0) {
        if (size > 10) fuzz::broken("a file of more than ten bytes was refused");
        fuzz::drain();
        fuzz::check_after_run();
        return 0;
    }

    fuzz::keys("{Enter}{wait 500}{Enter}");
    title_sequence();
    win_restore_screen();
    fuzz::drain();

    fuzz::keys("{Down}{Down}{Esc}");
    menu_run(MENU_MAIN);
    fuzz::drain();
    // The boxes of windows that cannot open and of the impossible menu, as
    // the menus and help show them.
    for (int offset : {ST_MENU_NO_WINDOW, ST_MENU_NO_DESC, ST_CHECKLIST_NO_WIN, ST_MENU_IMPOSSIBLE,
                       ST_NO_TYPEABLE_SET, ST_HELP_NO_WINDOW}) {
        fuzz::keys("{Enter}");
        error_box("%s", screen_text(offset));
    }
    fuzz::drain();

    fuzz::keys("xN");
    quit_confirm();
    fuzz::drain();

    drill_screens();
    fuzz::drain();

    // Enter opens the topic the record starts on; on a page, the next page
    // and back, then Esc to the list and Esc out of help.
    fuzz::keys("{Up}{Down}{Enter}{PgDn}{PgUp}{Esc}{Esc}{Esc}");
    help_run(1);
    fuzz::drain();
    help_failures();

    // A name that opens nothing, with and without an extension.
    fuzz::keys("KR32.TYP{Enter}NOTES{Enter}{Esc}");
    file_name_dialog();
    fuzz::drain();

    // The closing screen drops what was typed before its prompt, and a bell
    // in its text takes time: the key comes long after.
    fuzz::keys("{wait 3600000}{Enter}");
    closing_screen();
    fuzz::drain();
    fuzz::check_after_run();
    return 0;
}
