// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_keyboard.cpp: the ISO keys of the keyboards the
// generator draws: the extra key beside the left Shift, the key left of the
// two-row Enter and the Enter itself, AltGr as the second key of the
// characters it types, Shift for French digits, and records of their own for
// the keys that type nothing unshifted.
#include <gtest/gtest.h>

#include <string>

#include "drills/keyboard_file.h"
#include "platform/host_headless.h"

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
        {"german", "@{[]}\\|~", "!\"$%&/()=?`*'>;:_"},
        {"french", "~#{[|`\\^@]}", "1234567890+%?./>"},
        {"spanish", "\\|@#~[]{}", "!\"$%&/()=?^*>;:_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        load(c.keyboard);
        const KeyRecord altgr = record_of(ALTGR);
        EXPECT_GT(altgr.key_rect.left, record_of(' ').key_rect.right)
            << "AltGr stands right of the space bar";
        EXPECT_NE(label_slot(ALTGR), nullptr);
        for (const char* p = c.altgr; *p; ++p) EXPECT_EQ(record_of(*p).second_key, ALTGR) << *p;
        for (const char* p = c.shifted; *p; ++p) {
            const int second = record_of(*p).second_key;
            EXPECT_TRUE(second == LEFT_SHIFT || second == RIGHT_SHIFT) << *p;
        }
    }
}

// The German home row: ö and ä have codes above 127 and no record of their
// own character; each key gets a record of a control code no lesson uses,
// unshifted, in its place, so that Hidden Keys blanks it. No list names such
// a record.
TEST(MakeKeyboard, KeysThatTypeNothingUnshiftedHaveRecordsOfTheirOwn) {
    load("german");
    const Rect l = record_of('l').key_rect, hash = record_of('#').key_rect;
    int between = 0;
    for (int code = 16; code < 32; ++code) {
        KeyRecord record;
        if (!key_lookup(code, &record)) continue;
        EXPECT_NE(code, 17) << "the Enter of the lists";
        EXPECT_NE(code, 20) << "the paragraph mark";
        EXPECT_NE(code, 27) << "Esc";
        EXPECT_EQ(record.second_key, 0);
        if (record.key_rect.top == l.top && record.key_rect.left > l.right &&
            record.key_rect.right < hash.left)
            ++between;
        for (size_t list : {KB_LETTER_LIST, KB_NUMBER_LIST, KB_SYMBOL_LIST, KB_CAPITAL_LIST})
            EXPECT_EQ(std::string(keyboard_list(list)).find(static_cast<char>(code)),
                      std::string::npos);
    }
    EXPECT_EQ(between, 2) << "the keys of ö and ä";
}
