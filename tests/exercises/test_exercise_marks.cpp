// SPDX-License-Identifier: GPL-3.0-or-later
// The error count of a text exercise against its marks when a wrong key comes
// with Ctrl or Alt held: the cursor stays, the error waits for the next step,
// and only a step forward may leave it as a mark (before the cursor).
#include <gtest/gtest.h>

#include <string>

#include "exercise_fixture.h"

using namespace exercise_fixture;

TEST(ExerciseMarks, AWrongKeyWithAModifierHeldIsMarkedOnlyWhenTheCursorMovesOn) {
    // clang-format off
    // chord typed on the b, the key after it, errors, typing row 2 as shown, the rest of the line
    const struct { const char* chord; const char* then; int errors; std::string marks; const char* rest; } cases[] = {
        {"{Ctrl+x}", "b",           1, std::string(" *") + CURSOR, "c def "},
        {"{Alt+x}",  "b",           1, std::string(" *") + CURSOR, "c def "},
        {"{Ctrl+x}", "{Backspace}", 0, std::string(1, CURSOR),     "abc def "},
        {"{Alt+x}",  "{Backspace}", 0, std::string(1, CURSOR),     "abc def "},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chord) + " then " + c.then);
        start_exercise("modifier", "abc def\x14\nghi\n", LAYOUT_SENTENCES);
        type("a");
        type(c.chord);
        EXPECT_EQ(RunStats.errors, 0) << "counted when the cursor leaves the cell";
        type(c.then);
        EXPECT_EQ(RunStats.errors, c.errors);
        EXPECT_EQ(row(2), c.marks) << "no error mark may stand after the cursor";
        // Typed on to the end, the count still matches the marks before the cursor.
        type(c.rest);
        ASSERT_EQ(row(4), marks("", 1));
        EXPECT_EQ(RunStats.errors, c.errors);
        headless::keys("{Esc}");
    }
}
