// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_keyboard.cpp: the ISO keys of the keyboards the
// generator draws: the extra key beside the left Shift, the key left of the
// two-row Enter and the Enter itself, AltGr as the second key of the
// characters it types, Shift for French digits, the national letters on
// their keys, and the dead keys with what they type.
#include <gtest/gtest.h>

#include <string>

#include "drills/data_files/keyboard_file.h"
#include "platform/hosts/host_headless.h"

namespace {

KeyRecord record_of(int code) {
    KeyRecord record{};
    EXPECT_TRUE(key_record_at(code, &record)) << "record " << code;
    EXPECT_NE(record.key_char, 0) << "record " << code << " has a key";
    return record;
}

int width(const Rect& r) {
    return r.right - r.left + 1;
}

void load(const char* keyboard) {
    headless::reset();
    load_keyboard_file(headless::home_dir(), keyboard);
}

constexpr int ALTGR = 12, LEFT_SHIFT = 1, RIGHT_SHIFT = 2;

} // namespace

TEST(MakeKeyboard, TheIsoBlockHasItsExtraKeyAndTheKeyLeftOfEnter) {
    load("uk");
    const Rect z = record_of('z').key_rect, a = record_of('a').key_rect;
    const Rect extra = record_of('\\').key_rect;
    EXPECT_EQ(extra.top, z.top);
    EXPECT_EQ(width(extra), width(z));
    EXPECT_LT(extra.right, z.left) << "the extra key stands left of Z";
    EXPECT_LT(record_of(LEFT_SHIFT).key_rect.right, extra.left) << "and right of the left Shift";
    EXPECT_EQ(record_of('|').second_key, RIGHT_SHIFT) << "typed with the other hand's Shift";

    const Rect hash = record_of('#').key_rect, quote = record_of('\'').key_rect;
    EXPECT_EQ(hash.top, a.top) << "the key left of Enter is in the Caps Lock row";
    EXPECT_LT(quote.right, hash.left);
    EXPECT_EQ(record_of('~').second_key, LEFT_SHIFT);
    EXPECT_LT(hash.right, record_of(KEY_ENTER_LOWER).key_rect.left);
}

TEST(MakeKeyboard, TheTwoRowEnterIsLitAsItsUpperAndLowerPart) {
    load("german");
    const KeyRecord enter = record_of(KEY_ENTER), line_end = record_of(KEY_LINE_END);
    const Rect upper = enter.key_rect, lower = record_of(KEY_ENTER_LOWER).key_rect;
    EXPECT_EQ(enter.second_key, KEY_ENTER_LOWER);
    EXPECT_EQ(line_end.second_key, KEY_ENTER_LOWER);
    EXPECT_EQ(line_end.key_rect.top, upper.top);
    EXPECT_EQ(line_end.key_rect.left, upper.left);
    EXPECT_EQ(upper.top, record_of('q').key_rect.top) << "the upper part is in the Tab row";
    EXPECT_EQ(lower.top, upper.bottom + 1) << "the lower part follows it without a seam";
    EXPECT_EQ(lower.bottom, record_of('a').key_rect.bottom) << "down to the Caps Lock row";
    EXPECT_EQ(lower.right, upper.right);
    EXPECT_GT(lower.left, upper.left) << "the upper part is the wider";
    EXPECT_EQ(record_of(KEY_ENTER_LOWER).second_key, 0);
    EXPECT_NE(label_slot(KEY_ENTER_LOWER), nullptr);
}

TEST(MakeKeyboard, AltGrIsTheSecondKeyOfTheCharactersItTypes) {
    // keyboard, characters typed with AltGr, characters typed with Shift
    const struct {
        const char* keyboard;
        const char* altgr;
        const char* shifted;
    } cases[] = {
        {"german", "@{[]}\\|~\xfd\xe6", "!\"$%&/()=?*'>;:_\xf8"},
        {"french", "~#{[|`\\^@]}", "1234567890+%?./>"},
        {"spanish", "\\|@#~[]{}\xaa", "!\"$%&/()=?*>;:_\xa6\xa8\xfa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        load(c.keyboard);
        const KeyRecord altgr = record_of(ALTGR);
        EXPECT_GT(altgr.key_rect.left, record_of(' ').key_rect.right)
            << "AltGr stands right of the space bar";
        EXPECT_NE(label_slot(ALTGR), nullptr);
        for (const char* p = c.altgr; *p; ++p)
            EXPECT_EQ(record_of(static_cast<uint8_t>(*p)).second_key, ALTGR) << *p;
        for (const char* p = c.shifted; *p; ++p) {
            const int second = record_of(static_cast<uint8_t>(*p)).second_key;
            EXPECT_TRUE(second == LEFT_SHIFT || second == RIGHT_SHIFT) << *p;
        }
    }
}

// The national letters and signs have records of their own on the keys that
// type them (codes 128..255, in the block), capitals with the other hand's
// Shift; code page 437's capitals that the font lacks have none.
TEST(MakeKeyboard, NationalCharactersHaveTheirOwnKeys) {
    // keyboard, character, the character typed on the same key, its second key
    const struct {
        const char* keyboard;
        uint8_t code;
        char same_key_as;
        int second_key;
    } cases[] = {
        {"german", 0x94, 0, 0},
        {"german", 0x99, 0, LEFT_SHIFT},
        {"german", 0x84, 0, 0},
        {"german", 0x81, 0, 0},
        {"german", 0x9A, 0, LEFT_SHIFT},
        {"german", 0xE1, '?', 0},
        {"german", 0xF8, 0, RIGHT_SHIFT},
        {"french", 0x82, '2', 0},
        {"french", 0x8A, '7', 0},
        {"french", 0x87, '9', 0},
        {"french", 0x85, '0', 0},
        {"french", 0x97, '%', 0},
        {"french", 0x9C, '$', LEFT_SHIFT},
        {"french", 0xE6, '*', LEFT_SHIFT},
        {"french", 0xFD, 0, 0},
        {"spanish", 0xA4, 0, 0},
        {"spanish", 0xA5, 0, LEFT_SHIFT},
        {"spanish", 0xAD, 0, 0},
        {"spanish", 0xA8, 0, LEFT_SHIFT},
        {"spanish", 0xA7, 0, 0},
        {"spanish", 0x87, 0, 0},
        {"uk", 0x9C, '3', RIGHT_SHIFT},
        {"uk", 0xAA, '`', RIGHT_SHIFT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyboard) + " " + std::to_string(c.code));
        load(c.keyboard);
        const KeyRecord r = record_of(c.code);
        EXPECT_EQ(r.key_char, c.code);
        EXPECT_EQ(r.second_key, c.second_key);
        EXPECT_EQ(r.dead_key, 0);
        EXPECT_NE(r.label_image, nullptr);
        if (c.same_key_as) {
            EXPECT_EQ(r.key_rect.left, record_of(c.same_key_as).key_rect.left);
        }
    }
    load("german");
    const Rect l = record_of('l').key_rect, hash = record_of('#').key_rect;
    for (uint8_t code : {0x94, 0x84}) {
        const Rect r = record_of(code).key_rect;
        EXPECT_EQ(r.top, l.top);
        EXPECT_GT(r.left, l.right);
        EXPECT_LT(r.right, hash.left) << "ö and ä between l and #";
    }
    KeyRecord none;
    for (int code : {0x8F, 0x92, 0xB7}) EXPECT_FALSE(key_lookup(code, &none)) << code;
}

// A dead key is a record of its own that no code indexes; the characters it
// makes are the records of the key pressed after it, naming the dead key. A
// capital is that key with its Shift.
TEST(MakeKeyboard, DeadKeysAndTheCharactersTheyMake) {
    // keyboard, character, the key pressed after the dead key (a capital: its
    // letter with Shift), whether the dead key takes Shift
    const struct {
        const char* keyboard;
        uint8_t code;
        char after;
        bool dead_shifted;
    } cases[] = {
        {"german", '^', ' ', false},   {"german", '`', ' ', true},    {"german", 0x82, 'e', false},
        {"german", 0x8A, 'e', true},   {"german", 0x88, 'e', false},  {"german", 0xA0, 'a', false},
        {"german", 0x97, 'u', true},   {"german", 0x8C, 'i', false},  {"german", 0x90, 'E', false},
        {"french", 0x88, 'e', false},  {"french", 0x83, 'a', false},  {"french", 0x89, 'e', true},
        {"french", 0x81, 'u', true},   {"french", 0x94, 'o', true},   {"french", 0x98, 'y', true},
        {"french", 0x9A, 'U', true},   {"french", 0x8E, 'A', true},   {"spanish", 0xA0, 'a', false},
        {"spanish", 0xA2, 'o', false}, {"spanish", 0x81, 'u', true},  {"spanish", '^', ' ', true},
        {"spanish", '`', ' ', false},  {"spanish", 0x90, 'E', false}, {"spanish", 0x9A, 'U', true},
        {"spanish", 0x85, 'a', false}, {"spanish", 0x93, 'o', true},  {"spanish", 0x84, 'a', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyboard) + " " + std::to_string(c.code));
        load(c.keyboard);
        const KeyRecord r = record_of(c.code);
        const KeyRecord after = record_of(c.after);
        EXPECT_EQ(r.key_rect.left, after.key_rect.left);
        EXPECT_EQ(r.key_rect.top, after.key_rect.top);
        EXPECT_EQ(r.second_key, after.second_key) << "a capital's Shift";
        EXPECT_EQ(r.second_key != 0, c.after >= 'A' && c.after <= 'Z');
        EXPECT_NE(r.label_image, nullptr);
        KeyRecord dead;
        ASSERT_TRUE(dead_key_record(r.dead_key, &dead));
        EXPECT_EQ(dead.key_char, r.dead_key);
        EXPECT_EQ(dead.second_key != 0, c.dead_shifted);
        EXPECT_NE(dead.key_rect.left, r.key_rect.left) << "a key of its own";
        EXPECT_GE(dead.key_rect.top, PICTURE_TOP);
    }
    load("french");
    EXPECT_EQ(record_of('^').second_key, ALTGR) << "AltGr 9 types it at once";
    EXPECT_EQ(record_of('^').dead_key, 0);
    load("enkbscrn");
    EXPECT_EQ(dead_key_count(), 0);
}
