// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/keyboard.cpp: the keyboard interrupt (the BIOS's own
// handler and the program's hook around it) and the key buffer's front. Owns
// the hook state; the flag bytes and the 16-slot key buffer live in Pc.bda as
// the BIOS keeps them.

#include "platform/machine/keyboard.h"

#include <cstring>
#include <initializer_list>

#include "common/state_record.h"
#include "platform/machine/pc_state.h"

namespace {

// clang-format off
constexpr uint16_t NONE = 0xFFFF; // the key gives no key word in this state

// Flag byte 0040:0017, second flag byte 0040:0018, and 0040:0096, where the AT
// BIOS notes the right-hand Ctrl and Alt.
constexpr uint8_t FLAG_RSHIFT = 0x01, FLAG_LSHIFT = 0x02, FLAG_CTRL = 0x04, FLAG_ALT = 0x08,
                  FLAG_SCROLL = 0x10, FLAG_NUM = 0x20, FLAG_CAPS = 0x40, FLAG_INSERT = 0x80;
constexpr uint8_t HELD_LCTRL = 0x01, HELD_LALT = 0x02, HELD_SCROLL = 0x10, HELD_NUM = 0x20,
                  HELD_CAPS = 0x40, HELD_INSERT = 0x80;
constexpr unsigned BDA_ALT_INPUT = 0x19;   // the number typed on the keypad with Alt held
constexpr unsigned BDA_KEYBOARD_AT = 0x96; // bit 2 right Ctrl held, bit 3 right Alt held
constexpr uint8_t AT_RCTRL = 0x04, AT_RALT = 0x08;

constexpr uint16_t KEY_WORD_CTRL_BREAK = 0x0000;
constexpr uint16_t KEY_WORD_HOOKED     = 0x001F; // what Ctrl+C and Ctrl/Alt+Del become

// The words the BIOS stores for each make code, by the keys held: columns
// plain, Shift, Ctrl, Alt. Keypad keys (47h..53h): plain is the cursor key,
// Shift the digit that Num Lock or Shift gives.
struct KeyWords { uint16_t plain, shift, ctrl, alt; };
constexpr KeyWords KEY_TABLE[] = {
    /* 00 */ {NONE,   NONE,   NONE,   NONE},
    /* 01 Esc */ {0x011B, 0x011B, 0x011B, NONE},
    /* 02 1 */ {0x0231, 0x0221, NONE,   0x7800},
    /* 03 2 */ {0x0332, 0x0340, 0x0300, 0x7900},
    /* 04 3 */ {0x0433, 0x0423, NONE,   0x7A00},
    /* 05 4 */ {0x0534, 0x0524, NONE,   0x7B00},
    /* 06 5 */ {0x0635, 0x0625, NONE,   0x7C00},
    /* 07 6 */ {0x0736, 0x075E, 0x071E, 0x7D00},
    /* 08 7 */ {0x0837, 0x0826, NONE,   0x7E00},
    /* 09 8 */ {0x0938, 0x092A, NONE,   0x7F00},
    /* 0A 9 */ {0x0A39, 0x0A28, NONE,   0x8000},
    /* 0B 0 */ {0x0B30, 0x0B29, NONE,   0x8100},
    /* 0C - */ {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    /* 0D = */ {0x0D3D, 0x0D2B, NONE,   0x8300},
    /* 0E Backspace */ {0x0E08, 0x0E08, 0x0E7F, NONE},
    /* 0F Tab */ {0x0F09, 0x0F00, NONE,   NONE},
    /* 10 q */ {0x1071, 0x1051, 0x1011, 0x1000},
    /* 11 w */ {0x1177, 0x1157, 0x1117, 0x1100},
    /* 12 e */ {0x1265, 0x1245, 0x1205, 0x1200},
    /* 13 r */ {0x1372, 0x1352, 0x1312, 0x1300},
    /* 14 t */ {0x1474, 0x1454, 0x1414, 0x1400},
    /* 15 y */ {0x1579, 0x1559, 0x1519, 0x1500},
    /* 16 u */ {0x1675, 0x1655, 0x1615, 0x1600},
    /* 17 i */ {0x1769, 0x1749, 0x1709, 0x1700},
    /* 18 o */ {0x186F, 0x184F, 0x180F, 0x1800},
    /* 19 p */ {0x1970, 0x1950, 0x1910, 0x1900},
    /* 1A [ */ {0x1A5B, 0x1A7B, 0x1A1B, NONE},
    /* 1B ] */ {0x1B5D, 0x1B7D, 0x1B1D, NONE},
    /* 1C Enter */ {0x1C0D, 0x1C0D, 0x1C0A, NONE},
    /* 1D Ctrl */ {NONE,   NONE,   NONE,   NONE},
    /* 1E a */ {0x1E61, 0x1E41, 0x1E01, 0x1E00},
    /* 1F s */ {0x1F73, 0x1F53, 0x1F13, 0x1F00},
    /* 20 d */ {0x2064, 0x2044, 0x2004, 0x2000},
    /* 21 f */ {0x2166, 0x2146, 0x2106, 0x2100},
    /* 22 g */ {0x2267, 0x2247, 0x2207, 0x2200},
    /* 23 h */ {0x2368, 0x2348, 0x2308, 0x2300},
    /* 24 j */ {0x246A, 0x244A, 0x240A, 0x2400},
    /* 25 k */ {0x256B, 0x254B, 0x250B, 0x2500},
    /* 26 l */ {0x266C, 0x264C, 0x260C, 0x2600},
    /* 27 ; */ {0x273B, 0x273A, NONE,   NONE},
    /* 28 ' */ {0x2827, 0x2822, NONE,   NONE},
    /* 29 ` */ {0x2960, 0x297E, NONE,   NONE},
    /* 2A LShift */ {NONE,   NONE,   NONE,   NONE},
    /* 2B \ */ {0x2B5C, 0x2B7C, 0x2B1C, NONE},
    /* 2C z */ {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    /* 2D x */ {0x2D78, 0x2D58, 0x2D18, 0x2D00},
    /* 2E c */ {0x2E63, 0x2E43, 0x2E03, 0x2E00},
    /* 2F v */ {0x2F76, 0x2F56, 0x2F16, 0x2F00},
    /* 30 b */ {0x3062, 0x3042, 0x3002, 0x3000},
    /* 31 n */ {0x316E, 0x314E, 0x310E, 0x3100},
    /* 32 m */ {0x326D, 0x324D, 0x320D, 0x3200},
    /* 33 , */ {0x332C, 0x333C, NONE,   NONE},
    /* 34 . */ {0x342E, 0x343E, NONE,   NONE},
    /* 35 / */ {0x352F, 0x353F, NONE,   NONE},
    /* 36 RShift */ {NONE,   NONE,   NONE,   NONE},
    /* 37 keypad * */ {0x372A, 0x372A, 0x7200, NONE},
    /* 38 Alt */ {NONE,   NONE,   NONE,   NONE},
    /* 39 Space */ {0x3920, 0x3920, 0x3920, 0x3920},
    /* 3A Caps Lock */ {NONE,   NONE,   NONE,   NONE},
    /* 3B F1 */ {0x3B00, 0x5400, 0x5E00, 0x6800},
    /* 3C F2 */ {0x3C00, 0x5500, 0x5F00, 0x6900},
    /* 3D F3 */ {0x3D00, 0x5600, 0x6000, 0x6A00},
    /* 3E F4 */ {0x3E00, 0x5700, 0x6100, 0x6B00},
    /* 3F F5 */ {0x3F00, 0x5800, 0x6200, 0x6C00},
    /* 40 F6 */ {0x4000, 0x5900, 0x6300, 0x6D00},
    /* 41 F7 */ {0x4100, 0x5A00, 0x6400, 0x6E00},
    /* 42 F8 */ {0x4200, 0x5B00, 0x6500, 0x6F00},
    /* 43 F9 */ {0x4300, 0x5C00, 0x6600, 0x7000},
    /* 44 F10 */ {0x4400, 0x5D00, 0x6700, 0x7100},
    /* 45 Num Lock */ {NONE,   NONE,   NONE,   NONE},
    /* 46 Scroll Lock */ {NONE,   NONE,   NONE,   NONE},
    /* 47 Home 7 */ {0x4700, 0x4737, 0x7700, NONE},
    /* 48 Up 8 */ {0x4800, 0x4838, NONE,   NONE},
    /* 49 PgUp 9 */ {0x4900, 0x4939, 0x8400, NONE},
    /* 4A keypad - */ {0x4A2D, 0x4A2D, NONE,   NONE},
    /* 4B Left 4 */ {0x4B00, 0x4B34, 0x7300, NONE},
    /* 4C keypad 5 */ {NONE,   0x4C35, NONE,   NONE},
    /* 4D Right 6 */ {0x4D00, 0x4D36, 0x7400, NONE},
    /* 4E keypad + */ {0x4E2B, 0x4E2B, NONE,   NONE},
    /* 4F End 1 */ {0x4F00, 0x4F31, 0x7500, NONE},
    /* 50 Down 2 */ {0x5000, 0x5032, NONE,   NONE},
    /* 51 PgDn 3 */ {0x5100, 0x5133, 0x7600, NONE},
    /* 52 Ins 0 */ {0x5200, 0x5230, NONE,   NONE},
    /* 53 Del . */ {0x5300, 0x532E, NONE,   NONE},
    /* 54 SysReq */ {NONE,   NONE,   NONE,   NONE},
    /* 55 */ {NONE,   NONE,   NONE,   NONE},
    /* 56 the key left of Z on 102-key boards */ {0x565C, 0x567C, NONE, NONE},
    /* 57 F11 */ {0x8500, 0x8700, 0x8900, 0x8B00},
    /* 58 F12 */ {0x8600, 0x8800, 0x8A00, 0x8C00},
};
constexpr unsigned KEY_TABLE_SIZE = sizeof KEY_TABLE / sizeof KEY_TABLE[0];

// Letters of code page 437 with both cases: lower, upper.
constexpr uint8_t CP437_CASE_PAIRS[][2] = {
    {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
    {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};
// clang-format on

constexpr uint8_t KEYPAD_FIRST = 0x47, KEYPAD_LAST = 0x53;

// Written by kbd_set_hooks; read by the keyboard interrupt. Off at power-on.
struct HooksRecord {
    bool installed = false;
};
StateRecord<HooksRecord, StateFloor::machine> Hooks;

uint16_t bda_word(unsigned offset) {
    return static_cast<uint16_t>(Pc.bda[offset] | Pc.bda[offset + 1] << 8);
}

void set_bda_word(unsigned offset, uint16_t value) {
    Pc.bda[offset] = static_cast<uint8_t>(value);
    Pc.bda[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool buffer_pointer_valid(uint16_t pointer) {
    return pointer >= BDA_BUFFER_START && pointer < BDA_BUFFER_END && pointer % 2 == 0;
}

// Head and tail as the BIOS keeps them; pointers that a stray poke left outside
// the buffer are taken as an empty buffer rather than followed.
void buffer_pointers(uint16_t* head, uint16_t* tail) {
    *head = bda_word(BDA_BUFFER_HEAD);
    *tail = bda_word(BDA_BUFFER_TAIL);
    if (!buffer_pointer_valid(*head) || !buffer_pointer_valid(*tail)) {
        *head = *tail = BDA_BUFFER_START;
        set_bda_word(BDA_BUFFER_HEAD, *head);
        set_bda_word(BDA_BUFFER_TAIL, *tail);
    }
}

uint16_t advance(uint16_t pointer) {
    pointer = static_cast<uint16_t>(pointer + 2);
    return pointer >= BDA_BUFFER_END ? static_cast<uint16_t>(BDA_BUFFER_START) : pointer;
}

// The BIOS drops a key typed into a full buffer (15 words: one slot stays free).
void store_key(uint16_t word) {
    uint16_t head, tail;
    buffer_pointers(&head, &tail);
    uint16_t next = advance(tail);
    if (next == head) return;
    set_bda_word(tail, word);
    set_bda_word(BDA_BUFFER_TAIL, next);
}

bool is_ascii_letter(uint8_t ch) {
    return (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z';
}

// The letter in the case that Shift and Caps Lock ask for, or 0 for a non-letter.
uint8_t letter_in_case(uint8_t ch, bool upper) {
    if (is_ascii_letter(ch)) return upper ? (ch & ~0x20) : (ch | 0x20);
    for (const auto& pair : CP437_CASE_PAIRS)
        if (ch == pair[0] || ch == pair[1]) return upper ? pair[1] : pair[0];
    return 0;
}

uint16_t key_word(uint8_t code, uint8_t ch) {
    return static_cast<uint16_t>(code << 8 | ch);
}

bool printable(uint8_t ch) {
    return ch >= 0x20 && ch != 0x7F;
}

// Whether the key gives the character plainly or with Shift (a letter in either case).
bool key_gives(const KeyWords& words, uint8_t ch) {
    for (uint16_t word : {words.plain, words.shift}) {
        if (word == NONE) continue;
        uint8_t own = static_cast<uint8_t>(word);
        if (own == ch || (is_ascii_letter(own) && (own | 0x20) == (ch | 0x20))) return true;
    }
    return false;
}

// Ctrl and Alt follow the left and right keys together.
void update_ctrl_alt() {
    uint8_t& flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    uint8_t held = Pc.bda[BDA_KEYBOARD_FLAGS2];
    uint8_t right = Pc.bda[BDA_KEYBOARD_AT];
    flags = static_cast<uint8_t>(flags & ~(FLAG_CTRL | FLAG_ALT));
    if ((held & HELD_LCTRL) || (right & AT_RCTRL)) flags |= FLAG_CTRL;
    if ((held & HELD_LALT) || (right & AT_RALT)) flags |= FLAG_ALT;
}

// A lock key toggles its flag once per press; typematic repeats change nothing.
void toggle_lock(bool make, uint8_t flag, uint8_t held_bit) {
    uint8_t& flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    uint8_t& held = Pc.bda[BDA_KEYBOARD_FLAGS2];
    if (!make) {
        held = static_cast<uint8_t>(held & ~held_bit);
        return;
    }
    if (held & held_bit) return;
    held |= held_bit;
    flags ^= flag;
}

// Modifier and lock keys: true when the event was one of them.
bool shift_key(uint8_t code, bool grey, bool make) {
    uint8_t& flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    uint8_t& held = Pc.bda[BDA_KEYBOARD_FLAGS2];
    uint8_t& right = Pc.bda[BDA_KEYBOARD_AT];
    auto set = [make](uint8_t& byte, uint8_t bit) {
        byte = static_cast<uint8_t>(make ? byte | bit : byte & ~bit);
    };
    switch (code) {
        case SCAN_LSHIFT:
            if (!grey) set(flags, FLAG_LSHIFT); // E0 2A is a fake shift of the grey keys
            return true;
        case SCAN_RSHIFT:
            if (!grey) set(flags, FLAG_RSHIFT);
            return true;
        case SCAN_LCTRL:
            set(grey ? right : held, grey ? AT_RCTRL : HELD_LCTRL);
            update_ctrl_alt();
            return true;
        case SCAN_LALT:
            if (make && !(flags & FLAG_ALT)) Pc.bda[BDA_ALT_INPUT] = 0;
            set(grey ? right : held, grey ? AT_RALT : HELD_LALT);
            update_ctrl_alt();
            // A number typed on the keypad with Alt held arrives when Alt is let go.
            if (!make && !(flags & FLAG_ALT) && Pc.bda[BDA_ALT_INPUT] != 0) {
                store_key(Pc.bda[BDA_ALT_INPUT]);
                Pc.bda[BDA_ALT_INPUT] = 0;
            }
            return true;
        case SCAN_CAPSLOCK: toggle_lock(make, FLAG_CAPS, HELD_CAPS); return true;
        default: return false;
    }
}

// The keypad digit of a keypad key, or -1.
int keypad_digit(uint8_t code) {
    static const int8_t DIGITS[] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, -1};
    if (code < KEYPAD_FIRST || code > KEYPAD_LAST) return -1;
    return DIGITS[code - KEYPAD_FIRST];
}

// The BIOS's own keyboard interrupt for one event.
// Pause, Break, Num Lock and Scroll Lock, going down or up: true when the
// key was one of them. Break is Ctrl with Pause or Scroll Lock (E0 46 is what
// a 101-key board sends for Ctrl+Pause); Pause, which shares Num Lock's code
// behind E0 or with Ctrl, and Ctrl+Num Lock would halt the PC until the next
// key, which is left out.
bool lock_or_break_key(uint8_t code, bool grey, bool make, bool ctrl) {
    const bool pause_key = code == SCAN_NUMLOCK && (grey || ctrl);
    const bool break_key = (code == SCAN_SCROLLLOCK && (grey || ctrl)) || (pause_key && ctrl);
    if (break_key) {
        if (make) store_key(KEY_WORD_CTRL_BREAK);
        return true;
    }
    if (pause_key) return true;
    if (code == SCAN_NUMLOCK) {
        toggle_lock(make, FLAG_NUM, HELD_NUM);
        return true;
    }
    if (code == SCAN_SCROLLLOCK) {
        toggle_lock(make, FLAG_SCROLL, HELD_SCROLL);
        return true;
    }
    return false;
}

// A key going down with Alt held (and Ctrl, maybe): a character of the
// layout's AltGr, a digit of an Alt+keypad code, or the key's Alt word.
void alt_key(uint8_t code, const RawKey& key, const KeyWords& words, int digit, bool ctrl) {
    // The right Alt of many layouts is AltGr: a character it gives that the key
    // has no other way to give (@ on a German Q) is typed as that character.
    const bool right_alt_only =
        (Pc.bda[BDA_KEYBOARD_AT] & AT_RALT) && !(Pc.bda[BDA_KEYBOARD_FLAGS2] & HELD_LALT) && !ctrl;
    if (right_alt_only && digit < 0 && printable(key.ch) && !key_gives(words, key.ch)) {
        store_key(key_word(code, key.ch));
        return;
    }
    if (ctrl && code == SCAN_DEL) return; // the restart request: nothing restarts here
    if (digit >= 0) {
        Pc.bda[BDA_ALT_INPUT] = static_cast<uint8_t>(Pc.bda[BDA_ALT_INPUT] * 10 + digit);
        return;
    }
    if (is_ascii_letter(key.ch)) {
        store_key(key_word(code, 0));
        return;
    }
    if (words.alt != NONE) store_key(words.alt);
}

// A key going down with Ctrl held: the control code of the letter the layout
// gives, or the key's Ctrl word.
void ctrl_key(uint8_t code, const RawKey& key, const KeyWords& words) {
    if (is_ascii_letter(key.ch)) {
        store_key(key_word(code, static_cast<uint8_t>((key.ch | 0x20) - 'a' + 1)));
        return;
    }
    if (words.ctrl != NONE) store_key(words.ctrl);
}

// The keys of the keypad's cursor and digit block (its minus and plus are
// ordinary keys).
bool is_keypad_block(uint8_t code) {
    return code >= KEYPAD_FIRST && code <= KEYPAD_LAST && code != SCAN_KEYPAD_MINUS &&
           code != SCAN_KEYPAD_PLUS;
}

// A keypad key going down: a digit when Num Lock and Shift say so (never for
// the grey keys), else the cursor key; Ins toggles Insert once a press.
void keypad_key(uint8_t code, const KeyWords& words, bool grey, bool shift) {
    uint8_t& flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    const bool numeric = !grey && (((flags & FLAG_NUM) != 0) != shift);
    if (code == SCAN_INS && !numeric) {
        if (Pc.bda[BDA_KEYBOARD_FLAGS2] & HELD_INSERT) return;
        Pc.bda[BDA_KEYBOARD_FLAGS2] |= HELD_INSERT;
        flags ^= FLAG_INSERT;
    }
    const uint16_t word = numeric ? words.shift : words.plain;
    if (word != NONE) store_key(word);
}

// Any other key going down: the BIOS's word with the character of the user's
// layout, letters in the case Shift and Caps Lock give.
void character_key(uint8_t code, const RawKey& key, const KeyWords& words, bool grey, bool shift) {
    if (grey && code == SCAN_SLASH) { // the keypad's grey slash
        store_key(words.plain);
        return;
    }
    const uint16_t table_word = shift ? words.shift : words.plain;
    if (table_word == NONE) return;
    const uint8_t table_ch = static_cast<uint8_t>(table_word);
    // Keys that give control characters or none keep the BIOS's words; the
    // others take the character of the user's layout.
    uint8_t ch = table_ch;
    if (printable(table_ch) && printable(key.ch)) ch = key.ch;
    const bool caps = (Pc.bda[BDA_KEYBOARD_FLAGS] & FLAG_CAPS) != 0;
    const uint8_t letter = letter_in_case(ch, shift != caps);
    if (letter != 0) ch = letter;
    store_key(static_cast<uint16_t>((table_word & 0xFF00) | ch));
}

// The BIOS's own keyboard interrupt for one event: the shift keys, the locks
// and Break, then by the modifiers held the Alt, Ctrl, keypad or character step.
void bios_keyboard_interrupt(const RawKey& key) {
    const uint8_t code = static_cast<uint8_t>(key.scan & 0x7F);
    const bool grey = key.scan & SCAN_EXTENDED;
    const uint8_t flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    const bool ctrl = flags & FLAG_CTRL;
    const bool alt = flags & FLAG_ALT;
    const bool shift = flags & (FLAG_LSHIFT | FLAG_RSHIFT);

    if (shift_key(code, grey, key.make)) return;
    if (lock_or_break_key(code, grey, key.make, ctrl)) return;
    if (code == SCAN_INS && !key.make) Pc.bda[BDA_KEYBOARD_FLAGS2] &= ~HELD_INSERT;
    if (!key.make) return;

    if (code == 0 || code >= KEY_TABLE_SIZE) {
        // A key the PC has no position for: the character the layout gives.
        if (code == 0 && key.ch != 0 && !ctrl && !alt) store_key(key.ch);
        return;
    }
    const KeyWords& words = KEY_TABLE[code];
    if (alt) {
        alt_key(code, key, words, grey ? -1 : keypad_digit(code), ctrl);
    } else if (ctrl) {
        ctrl_key(code, key, words);
    } else if (is_keypad_block(code)) {
        keypad_key(code, words, grey, shift);
    } else {
        character_key(code, key, words, grey, shift);
    }
}

} // namespace

void kbd_interrupt(const RawKey& key) {
    if (!Hooks->installed) {
        bios_keyboard_interrupt(key);
        return;
    }
    // The program's hook: it looks at the byte in port 60h before the BIOS does,
    // hides Ctrl (and Alt) for C and Del so that the BIOS stores a plain key
    // instead of breaking or restarting, then writes 001Fh over that key.
    uint8_t port60 = static_cast<uint8_t>((key.scan & 0x7F) | (key.make ? 0 : 0x80));
    uint16_t flag_word = bda_word(BDA_KEYBOARD_FLAGS);
    uint16_t head, tail;
    buffer_pointers(&head, &tail);
    unsigned slot = (tail - BDA_BUFFER_START) / 2; // the slot the BIOS fills next
    int pending = 0;
    uint8_t hidden = 0;
    if ((flag_word & FLAG_CTRL) && port60 == SCAN_C) {
        pending = 2;
        hidden = FLAG_CTRL;
        flag_word &= 0x00FB; // a word-wide AND: the second flag byte is cleared too
    } else if ((flag_word & (FLAG_CTRL | FLAG_ALT)) && port60 == SCAN_DEL) {
        pending = 3;
        hidden = static_cast<uint8_t>(flag_word & (FLAG_CTRL | FLAG_ALT));
        flag_word &= 0x00F3;
    }
    set_bda_word(BDA_KEYBOARD_FLAGS, flag_word);
    bios_keyboard_interrupt(key);
    if (pending != 0) {
        // Ctrl and Alt come back as they were held. With a full buffer the BIOS
        // stored nothing and the slot is not part of the queue: no effect.
        Pc.bda[BDA_KEYBOARD_FLAGS] |= hidden;
        set_bda_word(BDA_BUFFER_START + 2 * slot, KEY_WORD_HOOKED);
    }
}

void kbd_set_hooks(bool installed) {
    Hooks->installed = installed;
}
bool kbd_hooks_installed() {
    return Hooks->installed;
}

bool kbd_buffer_front(uint16_t* word, bool take) {
    uint16_t head, tail;
    buffer_pointers(&head, &tail);
    if (head == tail) return false;
    if (word) *word = bda_word(head);
    if (take) set_bda_word(BDA_BUFFER_HEAD, advance(head));
    return true;
}

void kbd_update_flags(uint8_t and_mask, uint8_t or_mask) {
    uint8_t& flags = Pc.bda[BDA_KEYBOARD_FLAGS];
    flags = static_cast<uint8_t>((flags & and_mask) | or_mask);
}
