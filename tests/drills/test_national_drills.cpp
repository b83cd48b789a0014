// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/test_national_drills.cpp: drills on the German, French and
// Spanish keyboards with their own letters: each character's key lit with
// its Shift or its dead key, a wrong national key flashed, the home keys
// drill, and a whole drill typed as lit without an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill_fixture.h"

using namespace drill_fixture;

namespace {

// The key the tests type every character at; the platform takes the
// character the desktop's layout gives for it.
constexpr uint16_t SOME_KEY = 0x1A;

// What the desktop sends for a character of its layout: the dead key pressed
// first sends nothing (the desktop keeps it for the key after it) but its
// Shift; then the key, with Shift where the character needs it.
void type_char(uint8_t ch) {
    KeyRecord record;
    ASSERT_TRUE(key_lookup(ch, &record)) << int(ch);
    KeyRecord dead;
    if (record.dead_key > 0 && dead_key_record(record.dead_key, &dead) && dead.second_key > 0) {
        headless::raw({SCAN_LSHIFT, true, 0});
        headless::raw({SCAN_LSHIFT, false, 0}, 20);
    }
    const bool shift = record.second_key == 1 || record.second_key == 2;
    if (shift) headless::raw({SCAN_LSHIFT, true, 0}, 20);
    headless::raw({SOME_KEY, true, ch}, 20);
    headless::raw({SOME_KEY, false, 0}, 20);
    if (shift) headless::raw({SCAN_LSHIFT, false, 0}, 20);
}

// Types `ch` and waits until the drill has read it.
void type_and_wait(uint8_t ch) {
    const int before = RunStats.keystrokes;
    type_char(ch);
    for (int i = 0; i < 100 && headless::running() && RunStats.keystrokes == before; ++i)
        headless::wait_ms(10);
}

// Every key lit for the prompted character: its own, its Shift, its dead key
// and the dead key's Shift, each a dark block right after the prompt.
std::vector<Rect> lit_keys(int code) {
    std::vector<Rect> keys;
    KeyRecord record, second, dead;
    EXPECT_TRUE(key_lookup(code, &record)) << code;
    keys.push_back(record.key_rect);
    if (record.second_key > 0 && key_record_at(record.second_key, &second))
        keys.push_back(second.key_rect);
    if (record.dead_key > 0) {
        EXPECT_TRUE(dead_key_record(record.dead_key, &dead));
        keys.push_back(dead.key_rect);
        if (dead.second_key > 0 && key_record_at(dead.second_key, &second))
            keys.push_back(second.key_rect);
    }
    return keys;
}

struct Keyboard {
    const char* name;
    const char* letters;  // the own set, as CP437
    const char* capitals; // its capitals
    const char* home;     // the home-keys drill
    uint8_t wrong;        // a national key typed wrongly
    uint8_t dead_letter;  // a character typed after a dead key (0: none asked)
};

// clang-format off
// keyboard, own set, capitals, home keys and space, a wrong key, a dead key's character
const Keyboard KEYBOARDS[] = {
    {"german",  "\x84\x94\x81\xE1\x82\x8A" "aei^", "\x8E\x99\x9A\x90", "asdfjkl\x94 ", 0x84, '^'},
    {"french",  "\x82\x88\x8A\x87\x85\x83" "ek", "\x9A", "qsdfjklm ", 0x97, 0x88},
    {"spanish", "\xA4\xA0\xAD\xA8\x87" "ano", "\xA5\x80\x90\x9A", "asdfjkl\xA4 ", 0xA7, 0xA0},
};
// clang-format on

} // namespace

// With each national keyboard, a drill of its own letters lights every
// character's key (the Shift of a capital, the dead key of an accented
// letter), flashes a wrong national key, and typing each key as lit counts
// no error.
TEST(NationalDrills, EveryCharacterLitAndTypedAsLit) {
    for (const Keyboard& k : KEYBOARDS) {
        SCOPED_TRACE(k.name);
        fresh(k.name);
        lists(k.letters, "", "", k.capitals);
        constexpr int PROMPTS = 60;
        DrillCount = PROMPTS;
        start_drill();
        ASSERT_TRUE(Pass.built);
        std::string seen;
        bool flashed = false;
        for (int n = 0; n < PROMPTS && headless::running() && !Pass.results; ++n) {
            const int prompted = presented_key();
            headless::wait_ms(60);
            for (const Rect& r : lit_keys(prompted))
                EXPECT_TRUE(all_colour(r, 0)) << "code " << prompted << " at " << r.left;
            if (seen.find(static_cast<char>(prompted)) == std::string::npos)
                seen += static_cast<char>(prompted);
            if (!flashed && prompted != k.wrong) {
                // A wrong key shows the PressMark in its own key while the cue sounds.
                const int errors = RunStats.errors;
                type_char(k.wrong);
                EXPECT_TRUE(shows_image(KeyboardImage + KB_PRESS_MARK, key_rect(k.wrong).left + 1,
                                        key_rect(k.wrong).top + 1));
                headless::wait_ms(1000);
                EXPECT_EQ(RunStats.errors, errors + 1);
                flashed = true;
            }
            type_and_wait(static_cast<uint8_t>(prompted));
        }
        let_results_show();
        EXPECT_TRUE(Pass.results);
        EXPECT_EQ(RunStats.typed, PROMPTS);
        EXPECT_EQ(RunStats.errors, 1) << "the one wrong key alone";
        EXPECT_EQ(RunStats.keystrokes, PROMPTS + 1) << "a dead key is no keystroke";
        const std::string set = std::string(k.letters) + k.capitals;
        EXPECT_EQ(seen.size(), set.size()) << "every character of the set was asked for";
        if (k.dead_letter) {
            EXPECT_NE(seen.find(static_cast<char>(k.dead_letter)), std::string::npos);
        }
        headless::keys("{Esc}");
    }
}

// The home-keys drill of each keyboard has its eight home keys and the space,
// the national ones among them, and the drill header names them.
TEST(NationalDrills, HomeKeysOfEachKeyboard) {
    for (const Keyboard& k : KEYBOARDS) {
        SCOPED_TRACE(k.name);
        fresh(k.name);
        EXPECT_STREQ(DrillSelection.letters, k.home);
        start_drill();
        // The header's letters row, read back as the glyphs of codes 32..255.
        std::string expected = screen_text(ST_DRILL_LETTERS);
        expected.replace(expected.find("%s"), 2, k.home);
        while (expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(glyph_row(4 * 8, 32, 224), expected);
        headless::keys("{Esc}");
    }
}

// Hidden Keys blanks the national keys and the dead keys with every other
// key, and a hidden national key shows its label while it blinks.
TEST(NationalDrills, HiddenKeysBlankTheNationalAndDeadKeys) {
    fresh("german");
    HelperOptions.hidden_keys = 1;
    show_drill_screen();
    KeyRecord dead;
    ASSERT_TRUE(dead_key_record(1, &dead));
    for (const Rect& r : {key_rect(0x94), key_rect(0x84), key_rect(0xE1), dead.key_rect}) {
        // A blank face: nothing but the face's colour inside the outline.
        EXPECT_TRUE(all_colour({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 3)) << r.left;
    }
    present_key(0x94);
    prompt_key();
    prompt_key(); // the second prompt shows the label on the dark key
    const Rect o = key_rect(0x94);
    EXPECT_FALSE(all_colour(o, 0)) << "the label stands out";
    restore_key();
}
