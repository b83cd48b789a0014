// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_chooser.cpp: the character chooser over any keyboard lists
// and any keys. The first 160 bytes are the keyboard file's four lists (40
// bytes each, terminated or not), the rest are keys typed into the chooser:
// bytes F0h and up are its editing keys, every other byte is typed as that
// character. F10 then accepts (or is refused) and Esc leaves; the handler
// copies the sorted result into the drill selection, and the drill set is
// built from it. No result list may hold more than its room, a character
// twice, or a character that was not chosen.
#include <cstdint>
#include <cstring>

#include "dialogs/character_chooser.h"
#include "fuzz_machine.h"
#include "menus/menu_items.h"

namespace {

// clang-format off
// The editing keys, by byte F0h + index: scan code (grey keys extended).
constexpr uint16_t EDIT_KEYS[16] = {
    SCAN_F10, 0x43 /* F9 */, SCAN_HOME | SCAN_EXTENDED, SCAN_END | SCAN_EXTENDED,
    SCAN_LEFT | SCAN_EXTENDED, SCAN_RIGHT | SCAN_EXTENDED, SCAN_DEL | SCAN_EXTENDED,
    SCAN_BACKSPACE, SCAN_ENTER, SCAN_UP | SCAN_EXTENDED, SCAN_DOWN | SCAN_EXTENDED,
    SCAN_F1, SCAN_INS | SCAN_EXTENDED, SCAN_PGUP | SCAN_EXTENDED, SCAN_TAB, SCAN_SPACE,
};
// clang-format on
constexpr size_t LISTS_BYTES = 4 * KB_LIST_SIZE;

// A result list holds at most `room` characters, each chosen and each once.
void check_list(const char* list, size_t bytes) {
    const size_t length = strnlen(list, bytes);
    if (length == bytes) fuzz::broken("a result list lost its terminator");
    for (size_t i = 0; i < length; ++i) {
        if (!std::strchr(Chooser.entry, list[i])) fuzz::broken("a result was never chosen");
        if (std::memchr(list + i + 1, list[i], length - i - 1))
            fuzz::broken("a result list holds a character twice");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    std::memset(KeyboardImage + KB_LETTER_LIST, 0, LISTS_BYTES);
    std::memcpy(KeyboardImage + KB_LETTER_LIST, data, size < LISTS_BYTES ? size : LISTS_BYTES);
    drill_selection_init(); // TypeableSet from these lists; the chooser emptied

    for (size_t i = LISTS_BYTES; i < size; ++i) {
        if (data[i] >= 0xF0) {
            const uint16_t scan = EDIT_KEYS[data[i] - 0xF0];
            fuzz::raw_press(scan, scan == SCAN_ENTER ? 13 : scan == SCAN_SPACE ? ' ' : 0);
        } else {
            fuzz::raw_press(0, data[i]);
        }
    }
    fuzz::raw_press(SCAN_F10, 0);
    fuzz::raw_press(SCAN_ESC, 27);
    sel_choose_own(BEGINNER_CHOOSE_OWN, 0);
    fuzz::drain();

    if (strnlen(Chooser.entry, sizeof Chooser.entry) > CHOOSER_ENTRY_ROOM)
        fuzz::broken("the entry line overran");
    check_list(Chooser.letters, sizeof Chooser.letters);
    check_list(Chooser.numbers, sizeof Chooser.numbers);
    check_list(Chooser.symbols, sizeof Chooser.symbols);
    check_list(Chooser.capitals, sizeof Chooser.capitals);

    if (drill_set_usable((std::string(DrillSelection.letters) + DrillSelection.numbers +
                          DrillSelection.symbols + DrillSelection.capitals)
                             .c_str()) == false)
        fuzz::keys("{Enter}"); // the refusal's box
    drill_set_build();
    fuzz::drain();
    if (DrillSet.size() > LETTERS_ROOM + NUMBERS_ROOM + SYMBOLS_ROOM + CAPITALS_ROOM)
        fuzz::broken("the drill set is longer than its four lists");
    fuzz::check_after_run();
    return 0;
}
