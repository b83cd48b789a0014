// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_browser_keys.cpp: the web host's translations that need
// no browser: the browser's names of key positions to scan codes, and key
// events with their typed characters to the key events the machine gets.
#include "platform/hosts/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BrowserKeyPositions, MapToThePcScanCodeOfTheSameKey) {
    // clang-format off
    // Columns: KeyboardEvent.code, set-1 code.
    struct Case { const char* code; uint16_t scan; };
    const Case cases[] = {
        {"KeyA", 0x1E}, {"KeyQ", 0x10}, {"KeyZ", 0x2C}, {"Digit1", 0x02}, {"Digit9", 0x0A},
        {"Digit0", 0x0B}, {"Enter", SCAN_ENTER}, {"Escape", SCAN_ESC}, {"Backspace", SCAN_BACKSPACE},
        {"Tab", SCAN_TAB}, {"Space", SCAN_SPACE}, {"Semicolon", 0x27}, {"Quote", 0x28},
        {"Backquote", 0x29}, {"Backslash", 0x2B}, {"IntlHash", 0x2B}, {"IntlBackslash", 0x56},
        {"CapsLock", SCAN_CAPSLOCK}, {"F1", SCAN_F1}, {"F10", SCAN_F10}, {"F12", SCAN_F12},
        {"ArrowUp", SCAN_UP | SCAN_EXTENDED}, {"ArrowLeft", SCAN_LEFT | SCAN_EXTENDED},
        {"Home", SCAN_HOME | SCAN_EXTENDED}, {"Delete", SCAN_DEL | SCAN_EXTENDED},
        {"Numpad7", SCAN_HOME}, {"NumpadDecimal", SCAN_DEL}, {"NumpadEnter", SCAN_ENTER | SCAN_EXTENDED},
        {"NumLock", SCAN_NUMLOCK}, {"Pause", SCAN_PAUSE},
        {"ShiftLeft", SCAN_LSHIFT}, {"ShiftRight", SCAN_RSHIFT}, {"ControlLeft", SCAN_LCTRL},
        {"ControlRight", SCAN_LCTRL | SCAN_EXTENDED}, {"AltLeft", SCAN_LALT},
        {"AltRight", SCAN_LALT | SCAN_EXTENDED}, {"OSLeft", 0x5B | SCAN_EXTENDED},
        // names the PC keyboard has no key for, and names that are no position
        {"AudioVolumeMute", 0}, {"", 0}, {"Unidentified", 0}, {"Key", 0}, {"KeyAA", 0},
        {"Keya", 0}, {"Digit", 0}, {"Digit10", 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(scan_from_dom_code(c.code), c.scan) << c.code;
}

TEST(BrowserKeyPositions, NameTheirPositionBackForTheLayoutMap) {
    // clang-format off
    // Columns: set-1 code, the browser's name (null: none).
    struct Case { uint16_t scan; const char* code; };
    const Case cases[] = {
        {0x10, "KeyQ"}, {0x2C, "KeyZ"}, {0x0B, "Digit0"}, {0x27, "Semicolon"},
        {0x2B, "Backslash"},     // the key left of Enter too, as the browsers name it
        {0x56, "IntlBackslash"}, {SCAN_UP | SCAN_EXTENDED, "ArrowUp"}, {SCAN_HOME, "Numpad7"},
        {0, nullptr}, {0x7F, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        const char* code = dom_code_from_scan(c.scan);
        if (c.code == nullptr) {
            EXPECT_EQ(code, nullptr) << c.scan;
        } else {
            ASSERT_NE(code, nullptr) << c.scan;
            EXPECT_STREQ(code, c.code);
        }
    }
    EXPECT_EQ(browser_layout_char("q"), 'q');
    EXPECT_EQ(browser_layout_char("\xC3\xB6"), 0x94);  // o with diaeresis
    EXPECT_EQ(browser_layout_char("\xE2\x82\xAC"), 0); // the euro sign has no CP437 code
    EXPECT_EQ(browser_layout_char("Dead"), 0);
    EXPECT_EQ(browser_layout_char(""), 0);
}

struct Event {
    bool down;
    const char* code;
    const char* key;
    bool ctrl;
};

std::string delivered(const std::vector<Event>& events) {
    KeyPairing p;
    for (const Event& e : events) browser_key_event(p, e.down, e.code, e.key, e.ctrl, 1000);
    std::string out;
    RawKey key;
    while (keypair_next(p, 1000, &key)) {
        char one[32];
        std::snprintf(one, sizeof one, "%s%X:%02X ", key.make ? "+" : "-", key.scan, key.ch);
        out += one;
    }
    return out;
}

TEST(BrowserKeyEvents, CarryTheCharacterTheLayoutTypesAtOnce) {
    // clang-format off
    // Columns: what happened, the events, what the machine gets ("+" make or
    // "-" break, scan code, CP437 character).
    struct Case { const char* what; std::vector<Event> events; const char* keys; };
    const Case cases[] = {
        {"a letter", {{true, "KeyA", "a", false}, {false, "KeyA", "a", false}}, "+1E:61 -1E:00 "},
        {"a capital", {{true, "ShiftLeft", "Shift", false}, {true, "KeyA", "A", false}},
         "+2A:00 +1E:41 "},
        {"a key repeating", {{true, "KeyF", "f", false}, {true, "KeyF", "f", false}},
         "+21:66 +21:66 "},
        {"named keys type nothing", {{true, "Enter", "Enter", false}, {true, "ArrowUp", "ArrowUp", false}},
         "+1C:00 +148:00 "},
        {"Ctrl with a letter", {{true, "ControlLeft", "Control", true}, {true, "KeyC", "c", true}},
         "+1D:00 +2E:63 "},
        {"AltGr is the layout's, not the PC's Alt",
         {{true, "AltRight", "AltGraph", false}, {true, "KeyQ", "@", false},
          {false, "AltRight", "AltGraph", false}}, "+10:40 "},
        {"a dead key, then the letter it makes: one keystroke",
         {{true, "BracketLeft", "Dead", false}, {false, "BracketLeft", "Dead", false},
          {true, "KeyE", "\xC3\xA9", false}}, "+12:82 "},
        {"a character without a CP437 code is not its key's letter", {{true, "KeyE", "\xE2\x82\xAC", false}},
         "+12:00 "},
        {"a keypad digit", {{true, "Numpad7", "7", false}}, "+47:37 "},
        {"text from a position the table lacks", {{true, "", "x", false}, {false, "", "x", false}},
         "+0:78 "},
        {"an input method's keys", {{true, "KeyA", "Process", false}, {false, "KeyA", "Process", false}},
         ""},
        {"a key released when the page loses the focus", {{false, "ShiftLeft", "", false}}, "-2A:00 "},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(delivered(c.events), c.keys) << c.what;
}

} // namespace
