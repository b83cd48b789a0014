// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_keyboard.cpp: the keyboard interrupt as the program sees
// it: key words in the BIOS buffer, the flag bytes, and the hook's rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"

namespace {

std::vector<uint16_t> words_of(const std::string& script, bool caps, bool hooks) {
    headless::reset();
    kbd_set_hooks(hooks);
    if (caps) kbd_update_flags(0xFF, 0x40);
    headless::keys(script);
    headless::wait_ms(1000);
    std::vector<uint16_t> words;
    uint16_t word;
    while (bios_key_ready(&word)) words.push_back(bios_key_read());
    return words;
}

struct KeyCase {
    const char* script;
    bool caps;
    bool hooks;
    std::vector<uint16_t> words;
};

} // namespace

TEST(Keyboard, KeyWordsAreThoseTheBiosStores) {
    // clang-format off
    // script, Caps Lock on, hooks installed, the key words read back
    const KeyCase cases[] = {
        {"a",              false, false, {0x1E61}},
        {"A",              false, false, {0x1E41}},
        {"A",              true,  false, {0x1E61}},  // Shift with Caps Lock gives the small letter
        {"a",              true,  false, {0x1E41}},
        {"1!",             true,  false, {0x0231, 0x0221}},  // Caps Lock leaves the digits alone
        {" \n\t",          false, false, {0x3920, 0x1C0D, 0x0F09}},
        {"{Backspace}{Esc}", false, false, {0x0E08, 0x011B}},
        {"{Shift+Tab}",    false, false, {0x0F00}},
        {"{F1}{F10}{F11}{F12}", false, false, {0x3B00, 0x4400, 0x8500, 0x8600}},
        {"{Shift+F1}{Ctrl+F1}{Alt+F1}", false, false, {0x5400, 0x5E00, 0x6800}},
        {"{Shift+F12}{Ctrl+F12}{Alt+F12}", false, false, {0x8800, 0x8A00, 0x8C00}},
        {"{Up}{Down}{Left}{Right}", false, false, {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", false, false,
                                             {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
        {"{Ctrl+Left}{Ctrl+Right}{Ctrl+Home}{Ctrl+PgUp}", false, false,
                                             {0x7300, 0x7400, 0x7700, 0x8400}},
        {"{Ctrl+a}{Ctrl+z}{Ctrl+A}", false, false, {0x1E01, 0x2C1A, 0x1E01}},
        {"{Ctrl+Enter}{Ctrl+Backspace}", false, false, {0x1C0A, 0x0E7F}},
        {"{Ctrl+2}{Ctrl+6}{Ctrl+-}{Ctrl+[}", false, false, {0x0300, 0x071E, 0x0C1F, 0x1A1B}},
        {"{Alt+a}{Alt+m}{Alt+A}", false, false, {0x1E00, 0x3200, 0x1E00}},
        {"{Alt+1}{Alt+0}{Alt+-}{Alt+=}", false, false, {0x7800, 0x8100, 0x8200, 0x8300}},
        {"{Ctrl+Alt+a}",   false, false, {0x1E00}},  // Alt comes first, as in the BIOS
        {"{Alt+;}{Ctrl+Up}", false, false, {}},      // combinations the BIOS has no word for
        // Without the hooks the plain BIOS: Ctrl+C is ^C, a restart request stores nothing.
        {"{Ctrl+c}",       false, false, {0x2E03}},
        {"{Ctrl+Alt+Del}{Ctrl+Del}{Alt+Del}", false, false, {}},
        {"{Ctrl+Break}",   false, false, {0x0000}},
        // With the hooks: Ctrl+C and Ctrl/Alt+Del arrive as 001Fh, Ctrl+Break as 0000h.
        {"{Ctrl+c}{Ctrl+C}", false, true, {0x001F, 0x001F}},
        {"{Ctrl+Del}{Alt+Del}{Ctrl+Alt+Del}", false, true, {0x001F, 0x001F, 0x001F}},
        {"{Ctrl+Break}",   false, true, {0x0000}},
        {"c{Ctrl+a}",      false, true, {0x2E63, 0x1E01}},  // other keys as usual
    };
    // clang-format on
    for (const KeyCase& c : cases)
        EXPECT_EQ(words_of(c.script, c.caps, c.hooks), c.words)
            << c.script << (c.caps ? " with Caps Lock" : "") << (c.hooks ? " with hooks" : "");
}

TEST(Keyboard, LettersFollowThePlatformsCapsLockNotTheHostsCharacter) {
    headless::reset();
    // The desktop's Caps Lock gave a capital; the PC's is off and no Shift is held.
    headless::raw(RawKey{0x1E, true, 'A'});
    headless::raw(RawKey{0x1E, false, 0});
    EXPECT_EQ(bios_key_read(), 0x1E61);
    kbd_update_flags(0xFF, 0x40);
    headless::raw(RawKey{0x1E, true, 'a'});
    EXPECT_EQ(bios_key_read(), 0x1E41);
    // A character of another layout on a key of its own keeps that character,
    // and a letter of code page 437 follows Caps Lock too.
    headless::raw(RawKey{0x1A, true, 0x81}); // u with diaeresis where the US board has [
    EXPECT_EQ(bios_key_read(), 0x1A9A);
}

TEST(Keyboard, RightAltTypesTheCharactersOfTheLayoutThatNeedIt) {
    headless::reset();
    kbd_interrupt(RawKey{SCAN_LALT | SCAN_EXTENDED, true, 0});
    kbd_interrupt(RawKey{0x10, true, '@'}); // AltGr+Q on a German layout
    kbd_interrupt(RawKey{0x08, true, '{'}); // AltGr+7
    kbd_interrupt(RawKey{0x10, true, 'q'}); // the key's own letter: Alt+Q
    kbd_interrupt(RawKey{SCAN_LALT | SCAN_EXTENDED, false, 0});
    EXPECT_EQ(bios_key_read(), 0x1040);
    EXPECT_EQ(bios_key_read(), 0x087B);
    EXPECT_EQ(bios_key_read(), 0x1000);
    // The left Alt is always Alt.
    kbd_interrupt(RawKey{SCAN_LALT, true, 0});
    kbd_interrupt(RawKey{0x10, true, '@'});
    EXPECT_EQ(bios_key_read(), 0x1000);
}

TEST(Keyboard, FlagBytesFollowModifiersAndToggles) {
    headless::reset();
    headless::keys("{Shift down}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x02);
    headless::keys("{Ctrl down}{Alt down}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x0E);
    EXPECT_EQ(Pc.bda[BDA_KEYBOARD_FLAGS2], 0x03); // left Ctrl and left Alt held
    headless::keys("{Alt up}{Ctrl up}{Shift up}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x00);
    EXPECT_EQ(Pc.bda[BDA_KEYBOARD_FLAGS2], 0x00);

    // Right Shift is bit 0; the right Ctrl and Alt count as Ctrl and Alt.
    headless::raw(RawKey{SCAN_RSHIFT, true, 0});
    headless::raw(RawKey{SCAN_LCTRL | SCAN_EXTENDED, true, 0});
    EXPECT_EQ(bios_shift_flags(), 0x05);
    headless::raw(RawKey{SCAN_LCTRL, true, 0});
    headless::raw(RawKey{SCAN_LCTRL | SCAN_EXTENDED, false, 0});
    EXPECT_EQ(bios_shift_flags() & 0x04, 0x04); // the left one is still held
    headless::raw(RawKey{SCAN_LCTRL, false, 0});
    headless::raw(RawKey{SCAN_RSHIFT, false, 0});
    EXPECT_EQ(bios_shift_flags(), 0x00);

    // Caps Lock and Num Lock toggle once a press, however long the key repeats.
    headless::raw(RawKey{SCAN_CAPSLOCK, true, 0});
    headless::raw(RawKey{SCAN_CAPSLOCK, true, 0});
    headless::raw(RawKey{SCAN_CAPSLOCK, false, 0});
    EXPECT_EQ(bios_shift_flags(), 0x40);
    headless::keys("{Caps}{NumLock}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x20);
    headless::keys("{Caps}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x60);
    uint16_t word;
    EXPECT_FALSE(bios_key_ready(&word)); // lock keys store no key word
}

TEST(Keyboard, KeypadFollowsNumLockAndShift) {
    // clang-format off
    // key, Num Lock on, Shift held, the key word
    const struct { uint16_t scan; bool num; bool shift; uint16_t word; } cases[] = {
        {0x4B, false, false, 0x4B00}, {0x4B, true, false, 0x4B34}, {0x4B, true, true, 0x4B00},
        {0x4B, false, true, 0x4B34},  {0x52, true, false, 0x5230}, {0x53, true, false, 0x532E},
        {0x4B | SCAN_EXTENDED, true, false, 0x4B00},  // the grey arrows ignore Num Lock
        {0x4A, false, false, 0x4A2D}, {0x4E, true, false, 0x4E2B}, {0x37, false, false, 0x372A},
        {0x35 | SCAN_EXTENDED, false, false, 0x352F}, {0x1C | SCAN_EXTENDED, false, false, 0x1C0D},
    };
    // clang-format on
    for (const auto& c : cases) {
        headless::reset();
        kbd_update_flags(0xFF, static_cast<uint8_t>((c.num ? 0x20 : 0) | (c.shift ? 0x02 : 0)));
        kbd_interrupt(RawKey{c.scan, true, 0});
        EXPECT_EQ(bios_key_read(), c.word) << std::hex << c.scan << " num " << c.num;
    }
}

TEST(Keyboard, AltAndKeypadDigitsTypeACharacterCode) {
    headless::reset();
    kbd_interrupt(RawKey{SCAN_LALT, true, 0});
    for (uint16_t scan : {0x4F, 0x50, 0x51}) { // keypad 1 2 3
        kbd_interrupt(RawKey{scan, true, 0});
        kbd_interrupt(RawKey{scan, false, 0});
    }
    uint16_t word;
    EXPECT_FALSE(bios_key_ready(&word));
    kbd_interrupt(RawKey{SCAN_LALT, false, 0});
    EXPECT_EQ(bios_key_read(), 0x007B); // 123 with scan code 0
}

TEST(Keyboard, InsertToggleAndRepeatedKeys) {
    headless::reset();
    kbd_interrupt(RawKey{SCAN_INS | SCAN_EXTENDED, true, 0});
    kbd_interrupt(RawKey{SCAN_INS | SCAN_EXTENDED, true, 0}); // held: no second toggle
    EXPECT_EQ(Pc.bda[BDA_KEYBOARD_FLAGS] & 0x80, 0x80);
    kbd_interrupt(RawKey{SCAN_INS | SCAN_EXTENDED, false, 0});
    kbd_interrupt(RawKey{SCAN_INS | SCAN_EXTENDED, true, 0});
    EXPECT_EQ(Pc.bda[BDA_KEYBOARD_FLAGS] & 0x80, 0x00);
    EXPECT_EQ(bios_key_read(), 0x5200);
    EXPECT_EQ(bios_key_read(), 0x5200);
    // An ordinary key held down repeats: every make is a key.
    for (int i = 0; i < 3; ++i) kbd_interrupt(RawKey{0x1F, true, 's'});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bios_key_read(), 0x1F73);
}

TEST(Keyboard, AFullBufferLosesTheKeyAndTheHookWritesOutsideTheQueue) {
    headless::reset();
    kbd_set_hooks(true);
    // The ring has 16 slots and holds 15 keys: one slot always stays free.
    for (int i = 0; i < 16; ++i) kbd_interrupt(RawKey{0x1E, true, 'a'});
    uint16_t head = Pc.bda[BDA_BUFFER_HEAD] | Pc.bda[BDA_BUFFER_HEAD + 1] << 8;
    uint16_t tail = Pc.bda[BDA_BUFFER_TAIL] | Pc.bda[BDA_BUFFER_TAIL + 1] << 8;
    EXPECT_EQ(head, BDA_BUFFER_START);
    EXPECT_EQ(tail, BDA_BUFFER_END - 2);

    kbd_interrupt(RawKey{SCAN_LCTRL, true, 0});
    kbd_interrupt(RawKey{SCAN_C, true, 'c'}); // lost, and 001Fh lands in the free slot
    kbd_interrupt(RawKey{SCAN_LCTRL, false, 0});
    EXPECT_EQ(Pc.bda[BDA_BUFFER_END - 2], 0x1F);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bios_key_read(), 0x1E61) << i;
    uint16_t word;
    EXPECT_FALSE(bios_key_ready(&word));

    // The ring wraps: keys stored after the end go to the start again.
    for (int i = 0; i < 3; ++i) kbd_interrupt(RawKey{static_cast<uint16_t>(0x02 + i), true, 0});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bios_key_read(), (0x02 + i) << 8 | ('1' + i));
}

TEST(Keyboard, HookKeepsCtrlForTheNextKeyAndAltDelLeavesNoCtrlBehind) {
    headless::reset();
    kbd_set_hooks(true);
    headless::keys("{Ctrl down}c");
    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags() & 0x04, 0x04); // still held after the hook
    headless::keys("a{Ctrl up}");
    headless::wait_ms(300);
    EXPECT_EQ(bios_key_read(), 0x001F);
    EXPECT_EQ(bios_key_read(), 0x1E01);
    EXPECT_EQ(bios_shift_flags(), 0x00);

    headless::keys("{Alt down}{Del}");

    headless::wait_ms(300);
    EXPECT_EQ(bios_shift_flags(), 0x08); // Alt as held, and no Ctrl it never had
    headless::keys("{Alt up}a");
    headless::wait_ms(300);
    EXPECT_EQ(bios_key_read(), 0x001F);
    EXPECT_EQ(bios_key_read(), 0x1E61);
}

TEST(Keyboard, StrayBufferPointersAreTakenAsAnEmptyBuffer) {
    // clang-format off
    // what, pointer, its value
    const struct { const char* what; unsigned pointer; uint16_t value; } cases[] = {
        {"a poke outside the ring",  BDA_BUFFER_HEAD, 0x7F},
        {"a head between two slots", BDA_BUFFER_HEAD, BDA_BUFFER_START + 3},
        {"a head at the ring's end", BDA_BUFFER_HEAD, BDA_BUFFER_END},
        {"a tail below the ring",    BDA_BUFFER_TAIL, BDA_BUFFER_START - 2},
        {"a tail between two slots", BDA_BUFFER_TAIL, BDA_BUFFER_END - 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        Pc.bda[c.pointer] = static_cast<uint8_t>(c.value);
        Pc.bda[c.pointer + 1] = static_cast<uint8_t>(c.value >> 8);
        uint16_t word;
        EXPECT_FALSE(bios_key_ready(&word));
        kbd_interrupt(RawKey{0x1E, true, 'a'});
        EXPECT_EQ(bios_key_read(), 0x1E61);
        EXPECT_FALSE(bios_key_ready(&word));
    }
}
