// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_keyboard_file.cpp: any bytes as the keyboard data file.
// The loader takes them and the generator's check looks them over; then the
// drill screen is drawn with every helper on and Caps Lock shown, every code
// 0 to 255 is presented, prompted twice (lit, then blinking), flashed and
// restored (the role records among them), Caps Lock is refused in a capitals
// drill, and a short drill runs on the file's own lists to its results page.
#include <cstdint>
#include <string>
#include <vector>

#include "drills/character_drill.h"
#include "drills/data_files/keyboard_check.h"
#include "fuzz_machine.h"

namespace {

// A drill over the file's four lists, as Do it ALL! builds it.
void drill_on_the_files_lists() {
    drill_selection_init();
    drill_list_set(DrillSelection.letters, LETTERS_ROOM, keyboard_list(KB_LETTER_LIST));
    drill_list_set(DrillSelection.numbers, NUMBERS_ROOM, keyboard_list(KB_NUMBER_LIST));
    drill_list_set(DrillSelection.symbols, SYMBOLS_ROOM, keyboard_list(KB_SYMBOL_LIST));
    drill_list_set(DrillSelection.capitals, CAPITALS_ROOM, keyboard_list(KB_CAPITAL_LIST));
    const std::string set = std::string(DrillSelection.letters) + DrillSelection.numbers +
                            DrillSelection.symbols + DrillSelection.capitals;

    PendingActivity = ACTIVITY_DRILL;
    main_loop_pass_reset();
    show_drill_screen();
    if (!drill_set_usable(set.c_str())) fuzz::keys("{Enter}"); // the refusal's box
    if (drill_set_build() != 0) return;
    show_drill_header();
    get_ready();
    // Wrong keys of every kind, held modifiers and Caps Lock, then Esc.
    fuzz::keys("~{F6}{Up}{Ctrl down}{wait 200}{Ctrl up}{Alt+q}{Caps}{wait 300}{Caps}"
               "{wait 900}{Esc}");
    run_character_drill();
    if (PendingFunctionKey != 0) fuzz::broken("Esc did not end the drill");
    fuzz::keys("{F7}{Esc}");
    show_results();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty file ends the program (its own test covers that).
    if (size == 0) return 0;
    fuzz::fresh_machine();
    fuzz::write_file(fuzz::scratch_dir() + "fuzz.fil", data, size);
    load_keyboard_file(fuzz::scratch_dir(), "fuzz");
    // The check tools/make_keyboard --check makes of any file it is given.
    std::vector<std::string> problems;
    if (keyboard_check_file(data, size, &problems) != static_cast<int>(problems.size()))
        fuzz::broken("the check counts other problems than it lists");
    caps_indicator(CAPS_INDICATOR_SET_UP);

    HelperOptions.hidden_keys = 1;
    HelperOptions.outline_home_keys = 1;
    HelperOptions.finger_lines = 1;
    HelperOptions.beep_on_errors = 1;
    HelperOptions.quiet = 0;
    KeyboardState.caps = 1; // Caps Lock on: the indicator is drawn inverted
    show_drill_screen();
    for (int code = 0; code < 256; ++code) {
        restore_key();
        present_key(code);
        prompt_key();
        prompt_key();
        flash_key(code);
    }
    restore_key();
    if (KeyLit) fuzz::broken("a restored key is still lit");
    KeyboardState.caps = 0;
    sync_caps_indicator(false);

    // A capitals-only drill refuses Caps Lock with a flash of its key.
    CapitalsOnlyFlag = 1;
    KeyboardState.caps = 1;
    if (!sync_caps_indicator(true)) fuzz::broken("Caps Lock was not refused");
    CapitalsOnlyFlag = 0;

    drill_on_the_files_lists();
    fuzz::check_after_run();
    return 0;
}
