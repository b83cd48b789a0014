// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/keyboard_input.cpp: KeyboardState and every key read and key wait of
// the tutor, over the BIOS keyboard services; the key classifier; Caps Lock
// switching, the interrupt hooks that keep Ctrl+C, Ctrl+Break and
// Ctrl+Alt+Del harmless, and the ends of the program that take them off.
#include "shell/services/keyboard_input.h"

#include <cstdio>

#include "common/state_record.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/wording.h"

namespace {
StateRecord<KeyboardRecord, StateFloor::services> KeyboardInput;
}
KeyboardRecord& KeyboardState = *KeyboardInput;

namespace {

constexpr uint8_t FLAG_CTRL = 0x04;
constexpr uint8_t FLAG_ALT = 0x08;
constexpr uint8_t FLAG_CAPS = 0x40;

// clang-format off
// scan code -> direction: 'U' for Backspace, Home, Up, PgUp, Left;
// 'D' for Tab, Space, Right, End, Down, PgDn.
struct DirectionKey { uint8_t scan; char direction; };
constexpr DirectionKey DirectionKeys[] = {
    {SCAN_BACKSPACE, 'U'}, {SCAN_HOME, 'U'}, {SCAN_UP, 'U'}, {SCAN_PGUP, 'U'}, {SCAN_LEFT, 'U'},
    {SCAN_TAB, 'D'}, {SCAN_SPACE, 'D'}, {SCAN_RIGHT, 'D'}, {SCAN_END, 'D'}, {SCAN_DOWN, 'D'},
    {SCAN_PGDN, 'D'},
};
// clang-format on

void refresh_shift_fields() {
    const uint8_t flags = bios_shift_flags();
    KeyboardState.shift_flags = flags;
    KeyboardState.shift = flags & 3;
    KeyboardState.caps = (flags & FLAG_CAPS) ? 1 : 0;
    KeyboardState.ctrl = (flags & FLAG_CTRL) ? 1 : 0;
    KeyboardState.alt = (flags & FLAG_ALT) ? 1 : 0;
}

} // namespace

int keyboard_poll() {
    KeyboardState.ascii = 0;
    KeyboardState.scan = 0;
    // The key test comes first: it is where waiting keys arrive, so the shift
    // state read next is the one the key was typed with.
    uint16_t word = 0;
    const bool waiting = bios_key_ready(&word);
    refresh_shift_fields();
    if (!waiting) return 0;
    word = bios_key_read();
    KeyboardState.scan = word >> 8;
    KeyboardState.ascii = word & 0xFF;
    return 1;
}

void keyboard_wait() {
    pc_wait_until_key();
}

uint16_t keyboard_read() {
    return bios_key_read();
}

void keyboard_flush() {
    uint16_t word = 0;
    while (bios_key_ready(&word)) bios_key_read();
}

void keyboard_reset() {
    keyboard_flush();
    KeyboardState.ascii = 0;
    KeyboardState.scan = 0;
    KeyboardState.shift = 0;
    KeyboardState.ctrl = 0;
    KeyboardState.alt = 0;
}

int wait_page_key() {
    for (;;) {
        // Each poll that finds nothing sleeps until a key is waiting.
        while (!keyboard_poll()) keyboard_wait();
        if (KeyboardState.ascii == CHAR_ESC) return CHAR_ESC;
        if (KeyboardState.ascii == CHAR_ENTER) return CHAR_ENTER;
        if (KeyboardState.scan >= SCAN_F1 && KeyboardState.scan <= SCAN_F10)
            return KeyboardState.scan;
        if (!HelperOptions.quiet) speaker_tone(BEEP_HZ, BEEP_TICKS);
    }
}

void wait_key_press() {
    // The 2 key of the top row does not count as a key press.
    while ((keyboard_read() >> 8) == SCAN_2) {
    }
}

void wait_seconds_or_key(int seconds) {
    const uint32_t target = pc_elapsed_ms() / 1000 + static_cast<uint32_t>(seconds);
    uint16_t word = 0;
    do {
        if (bios_key_ready(&word)) return;
        // Asleep until the target second or the first key, which stays.
        pc_wait_elapsed_ms(target * 1000, true);
    } while (pc_elapsed_ms() / 1000 < target);
}

void wait_seconds_then_flush(int seconds) {
    wait_seconds_or_key(seconds);
    keyboard_flush();
}

void caps_lock_set(int mode) {
    // One read-modify-write that the keyboard interrupt cannot split.
    if (mode == CAPS_LOCK_ON) kbd_update_flags(0xFF, FLAG_CAPS);
    if (mode == CAPS_LOCK_OFF) kbd_update_flags(static_cast<uint8_t>(~FLAG_CAPS), 0);
}

void system_hooks(int mode) {
    if (mode == HOOKS_INSTALL) kbd_set_hooks(true);
    if (mode == HOOKS_REMOVE) kbd_set_hooks(false);
    // Any other mode only clears the hook's pending value, which the
    // platform's interrupt never leaves set between two events.
}

void program_exit(int status) {
    system_hooks(HOOKS_REMOVE);
    pc_exit(status);
}

void program_abort() {
    system_hooks(HOOKS_REMOVE);
    std::fprintf(stderr, "\n%s\n", wording_utf8(wording(W_STDERR_ABNORMAL_END)).c_str());
    std::fflush(stderr);
    pc_exit(EXIT_ABNORMAL);
}

int highlight_move(int item, int scan, int first, int last) {
    item += key_direction(scan) == 'D' ? 1 : -1;
    if (item < first) item = last;
    if (item > last) item = first;
    return item;
}

int key_direction(int scan) {
    const uint8_t code = static_cast<uint8_t>(scan & 0xFF);
    for (const DirectionKey& key : DirectionKeys) {
        if (key.scan == code) return key.direction;
    }
    return 0;
}
