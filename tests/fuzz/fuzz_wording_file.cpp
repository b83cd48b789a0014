// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_wording_file.cpp: any bytes as a language's wording file
// over the shipped English one. The reader takes the file whole or not at
// all: every text in use must then pass its room check. Then every screen
// that shows the wording: the menus and check-lists, the three dialogs and
// their refusals, the boxes, a help page of a file without pages, the
// results page, the quit question and the lines written to the terminal.
#include <cstdint>
#include <string>

#include "dialogs/character_chooser.h"
#include "dialogs/file_dialogs.h"
#include "fuzz_machine.h"
#include "help/help.h"
#include "menus/menu_engine.h"
#include "menus/menu_tables.h"
#include "shell/services/command_help.h"
#include "shell/services/error_box.h"
#include "shell/services/wording.h"
#include "shell/services/wording_load.h"

namespace {

// The texts in use as the reader keeps them, each checked as the generator
// checks it (a placed text with its column again).
void check_every_text() {
    for (int id = 0; id < W_COUNT; ++id) {
        std::string text = wording(id);
        if (text.empty() && WordingEntries[id].optional) continue;
        if (WordingEntries[id].kind == WordingKind::placed)
            text = std::to_string(wording_column(id)) + "|" + text;
        if (!wording_check(id, text).empty()) fuzz::broken("a text in use fails its room check");
    }
}

void home_once() {
    static bool made = false;
    if (made) return;
    made = true;
    const std::string& dir = fuzz::scratch_dir();
    fuzz::copy_file(headless::home_dir() + WORDING_FILE_NAME, dir + WORDING_FILE_NAME);
    const uint8_t no_pages[] = "a help file without its page markers\n";
    fuzz::write_file(dir + "h00.hlp", no_pages, sizeof no_pages - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    home_once();
    const std::string home = fuzz::scratch_dir();
    std::filesystem::create_directories(home + "xx");
    fuzz::write_file(home + "xx/" + WORDING_FILE_NAME, data, size);
    if (wording_load(home, "xx") != 0) fuzz::broken("the shipped English file was refused");
    check_every_text();
    menu_tables_reset();

    // Every menu by its key, each check-list, back out, and the quit question.
    fuzz::keys("{F2}{F3}{wait 200}{Enter}{Esc}{F4}{wait 200}{Esc}{F5}{wait 200}{Esc}"
               "{Right}{Right}{Right}{Right}{Down}{Esc}{Esc}");
    menu_run(MENU_MAIN);
    fuzz::drain();
    fuzz::keys("xjN");
    quit_confirm();
    fuzz::drain();

    // The dialogs with a refusal each, and the chooser's.
    fuzz::keys(" a{Esc}"); // a blank first: refused
    file_name_dialog();
    fuzz::keys("x5{Enter}{Esc}");
    drill_count_dialog();
    fuzz::keys("aa{F10}{Esc}");
    character_chooser();
    fuzz::drain();

    // The boxes that read the wording.
    fuzz::keys("{Enter}{Enter}");
    critical_error_handler(2);
    error_box(wording(W_KEYBOARD_MISSING), "name");
    fuzz::drain();

    HomeDirectory = home;
    if (char* text = help_load("h00.hlp")) help_release(text);
    const std::string help =
        command_help_text(home) + command_version_text() + keyboards_missing_note(home, "none");
    if (help.empty()) fuzz::broken("--help says nothing");
    fuzz::drain();
    fuzz::check_after_run();
    return 0;
}
