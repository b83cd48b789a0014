// SPDX-License-Identifier: GPL-3.0-or-later
// The text exercise as the typist meets it: the rows of both layouts and
// their scrolling, line ends with and without word wrap, wrong keys and
// their marks, Backspace, the ways an exercise ends, held Ctrl.
#include "exercises/exercise_fixture.h"

using namespace exercise_fixture;

namespace {

// With word wrap off the Enter symbol takes a column of its own, so a line of 39 characters fills
// all 40; with it on the row shows the bare text.
std::string with_end(const std::string& line, bool word_wrap) {
    return word_wrap ? line : line + ENTER_SYMBOL;
}

} // namespace

// Line k of the window stands on row 2k+1 and is typed on row 2k+2, four pairs in all. Seven lines
// are three more than fit, so the test sees three scrolls and then the typing row moving down to
// the end of the text.
TEST(TextExercise, WordLayoutScrollsTwoRowsALineAndKeepsTheMarks) {
    start_exercise("word_rows", words_text(7), LAYOUT_WORDS);
    ASSERT_TRUE(ExercisePass.prepared);
    EXPECT_EQ(row(0), "") << "screen row 1 stays empty in the word layout";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(row(2 * k + 1), words_line(k));
    EXPECT_EQ(row(2), marks("", 1));
    EXPECT_EQ(row(9), "") << "the message row is not the window's";

    // The space stands for the line end, which word wrap lets it complete. Finishing the first
    // line does not scroll; the typing row goes from 2 to 4 and stays there while new lines come
    // in.
    type(words_line(0) + " ");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(4), marks("", 1)) << "the second line is typed on window row 4";

    std::string second = words_line(1);
    second[4] = 'q'; // one wrong key, under the second word's first letter
    type(second + " ");
    EXPECT_EQ(row(1), words_line(1)) << "the window moved up two rows";
    EXPECT_EQ(row(2), "    *");
    EXPECT_EQ(row(3), words_line(2));
    EXPECT_EQ(row(4), marks("", 1)) << "typing goes on at row 4";
    EXPECT_EQ(row(7), words_line(4)) << "the fifth line came in at the bottom";
    EXPECT_EQ(row(8), "");

    type(words_line(2) + " " + words_line(3) + " ");
    EXPECT_EQ(row(1), words_line(3));
    EXPECT_EQ(row(3), words_line(4));
    EXPECT_EQ(row(7), words_line(6));
    // The formatter has nothing more: the typing row moves down again.
    type(words_line(4) + " ");
    EXPECT_EQ(row(6), marks("", 1));
    EXPECT_EQ(row(1), words_line(3)) << "no scroll without a new line";
    // The cursor mark in the window's bottom-right cell leaves it in place.
    type(words_line(5) + " " + words_line(6));
    // The 39 letters are typed and the cursor waits on the line end in column 40, so the exercise
    // is not over until the space below.
    EXPECT_EQ(row(8), marks("", 40));
    EXPECT_EQ(row(1), words_line(3));
    EXPECT_EQ(row(7), words_line(6));
    type(" ");
    headless::wait_ms(1000);
    EXPECT_EQ(drill_fixture::gfx_row(11), "    Press any key to view statistics...");
    EXPECT_EQ(RunStats.typed, RunStats.length);
    // Line ends count as positions: 39 letters and one line end make 40 a line, 280 for the seven.
    EXPECT_EQ(RunStats.length, 7 * 40);
    EXPECT_EQ(RunStats.errors, 1);
}

// This layout shows five lines, on rows 1 to 9, with typing rows 2 to 10. The typing row goes down
// from 2 to 6 and then stays, the window moving up two rows for each completed line while new
// lines remain.
TEST(TextExercise, SentenceLayoutScrollsAfterTheThirdLineAndFullRowsTakeTwoRows) {
    // Word wrap off: the sixth line shows 40 characters (39 and the Enter
    // symbol) and wraps by itself; the seventh, the last, shows 39 and still
    // gets an empty typing row below it.
    std::string text = words_text(5) + std::string(39, 'x') + "\n" + std::string(38, 'y') + "\n";
    start_exercise("sentence_rows", text, LAYOUT_SENTENCES, false);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(row(2 * k + 1), with_end(words_line(k), false));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(row(2 * k + 2), marks("", 1)) << "line " << k;
        type(words_line(k) + "\n");
    }
    EXPECT_EQ(row(1), with_end(words_line(1), false)) << "completing row 6 scrolled";
    EXPECT_EQ(row(6), marks("", 1));
    EXPECT_EQ(row(9), std::string(39, 'x') + ENTER_SYMBOL);
    EXPECT_EQ(row(10), "");

    type(words_line(3) + "\n");
    EXPECT_EQ(row(1), with_end(words_line(2), false));
    EXPECT_EQ(row(7), std::string(39, 'x') + ENTER_SYMBOL);
    EXPECT_EQ(row(9), std::string(38, 'y') + ENTER_SYMBOL);
    EXPECT_EQ(row(10), "") << "the last line has its own typing row";
}

// Line feeds in a text merely separate words, so without the paragraph marks these short lines
// would run together into one row of up to 40 columns.
TEST(TextExercise, LineEndsWithAndWithoutWordWrap) {
    // Paragraph marks end the short lines.
    const std::string text = "ab cd\x14\nef gh\x14\nij kl\x14\nmn op\n";
    // Word wrap off: only Enter completes a line; a space there is wrong.
    start_exercise("ends_off", text, LAYOUT_SENTENCES, false);
    EXPECT_EQ(row(1), std::string("ab cd") + ENTER_SYMBOL);
    // The sixth key, a space, meets the Enter symbol. It counts as an error, yet the position is
    // passed and typing goes on with the next line.
    type("ab cd ");
    EXPECT_EQ(RunStats.errors, 1);
    EXPECT_EQ(row(2), "     *") << "the error mark stands under the Enter symbol";
    EXPECT_EQ(row(4), marks("", 1)) << "and the cursor moved on";
    type("ef gh\n");
    EXPECT_EQ(RunStats.errors, 1);
    EXPECT_EQ(row(6), marks("", 1));
    type("ij{Enter}");
    EXPECT_EQ(RunStats.errors, 2) << "Enter is wrong for a space";

    // Word wrap on: a space or Enter completes a line, Enter stands for any space.
    start_exercise("ends_on", text, LAYOUT_SENTENCES, true);
    EXPECT_EQ(row(1), "ab cd");
    // Enter is given for the space inside the line and a space for its end, the reverse of the
    // text, and neither is an error.
    type("ab\ncd ");
    EXPECT_EQ(row(4), marks("", 1));
    type("ef gh\n");
    EXPECT_EQ(row(6), marks("", 1));
    EXPECT_EQ(RunStats.errors, 0);
    // Two lines of five characters and a line end make 12 positions; the one now asked for, first
    // on the third line, makes 13.
    EXPECT_EQ(RunStats.typed, 13);
}

TEST(TextExercise, WrongKeyIsMarkedCountedAndFlashed) {
    start_exercise("wrong", "abc def\nghi\n", LAYOUT_SENTENCES);
    KeyRecord record;
    ASSERT_TRUE(key_lookup('x', &record));
    const Rect x_key = record.key_rect;
    const std::vector<uint8_t> normal = drill_fixture::pixels(x_key);
    headless::clear_tones();
    // The picture has to be compared while the key is still marked, so the 400 ms wait comes after
    // the first comparison, not before it.
    headless::keys("ax");
    EXPECT_NE(drill_fixture::pixels(x_key), normal) << "the wrong key is marked on the picture";
    headless::wait_ms(400);
    EXPECT_EQ(drill_fixture::pixels(x_key), normal);
    EXPECT_TRUE(headless::tone_played(750, 1)) << "and beeped";
    // A right key leaves a blank on the typing row and a wrong one a star; the cursor stands on
    // the position after them.
    EXPECT_EQ(row(2), std::string(" *") + CURSOR);
    EXPECT_EQ(RunStats.errors, 1);
    EXPECT_EQ(RunStats.keystrokes, 2);
    EXPECT_EQ(RunStats.typed, 3) << "positions reached, the one asked for now included";

    // A key without a key on the picture: the low tone instead.
    headless::clear_tones();
    type("{Up}");
    EXPECT_TRUE(headless::tone_played(600, 2));
    EXPECT_EQ(RunStats.errors, 2);
}

TEST(TextExercise, BackspaceTakesBackAnErrorAndCrossesLines) {
    start_exercise("back", "ab cd\x14\nef gh\x14\nij kl\n", LAYOUT_SENTENCES);
    type("ax");
    ASSERT_EQ(RunStats.errors, 1);
    // Backspace returns to the position of the wrong key and takes its error off the count; the
    // cursor replaces the star.
    type("{Backspace}");
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_EQ(row(2), std::string(" ") + CURSOR) << "the cursor stands on the wrong one";
    type("b");
    EXPECT_EQ(row(2), std::string("  ") + CURSOR) << "retyped right, its mark is blank";
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_EQ(RunStats.typed, 3);

    // With word wrap the line end is passed over: back on the last letter.
    type(" xd ");
    ASSERT_EQ(row(4), marks("", 1));
    const int typed = RunStats.typed;
    type("{Backspace}");
    // Typing had reached position 7, the first of line two. Stepping back skips the line end at 6
    // and lands on the d at 5, hence two fewer; the star under the c is still there.
    EXPECT_EQ(RunStats.typed, typed - 2);
    EXPECT_EQ(row(2), std::string("   *") + CURSOR);
    EXPECT_EQ(row(4), "");
    type("{Backspace}");
    EXPECT_EQ(RunStats.errors, 0) << "the error under the c is taken back";
    EXPECT_EQ(row(2), std::string("   ") + CURSOR);

    // At the first position only the short tone.
    type("{Backspace}{Backspace}{Backspace}");
    // Three steps led from column 4 to column 1. Clearing the tones here makes sure the one found
    // below comes from the key that had nowhere to go.
    headless::clear_tones();
    type("{Backspace}");
    EXPECT_EQ(row(2), marks("", 1));
    EXPECT_TRUE(headless::tone_played(1000, 1));
    // The position asked for is included in the count, so it is 1 and not 0 at the very start.
    EXPECT_EQ(RunStats.typed, 1);
}

TEST(TextExercise, BackspaceWithoutWordWrapLandsOnTheEnterSymbol) {
    start_exercise("back_off", "ab cd\x14\nef gh\n", LAYOUT_SENTENCES, false);
    type("ab cd\n");
    const int typed = RunStats.typed;
    type("{Backspace}");
    // Here the line end is a position to stop at: from 7 back to 6, the Enter symbol after the
    // five letters.
    EXPECT_EQ(RunStats.typed, typed - 1);
    EXPECT_EQ(row(2), marks("", 6));
    type("x");
    EXPECT_EQ(RunStats.errors, 1) << "the Enter symbol asks for Enter";
    type("{Backspace}{Enter}");
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_EQ(row(4), marks("", 1));
}

TEST(TextExercise, BackspaceStopsAtTheTopTypingRowAfterScrolling) {
    start_exercise("back_top", words_text(6), LAYOUT_WORDS);
    type(words_line(0) + " " + words_line(1) + " ");
    ASSERT_EQ(row(1), words_line(1));
    type("{Backspace}");
    EXPECT_EQ(row(2), marks("", 39)) << "back on the scrolled line";
    type("{Backspace}");
    EXPECT_EQ(row(2), marks("", 38));
    // The cursor stands in column 38, so 37 steps bring it to column 1.
    for (int i = 0; i < 37; ++i) headless::keys("{Backspace}", 20);
    headless::wait_ms(400);
    EXPECT_EQ(row(2), marks("", 1));
    headless::clear_tones();
    type("{Backspace}");
    EXPECT_TRUE(headless::tone_played(1000, 1));
    EXPECT_EQ(row(2), marks("", 1));
    EXPECT_EQ(row(1), words_line(1)) << "the line above is out of reach";
}

TEST(TextExercise, TheWholeTextReachesTheInvitationAndTheResults) {
    // The first line already fills its row, so the words after the line feed start the second one.
    start_exercise("whole", words_line(0) + "\nto end.\n", LAYOUT_SENTENCES);
    EXPECT_EQ(row(1), words_line(0));
    EXPECT_EQ(row(3), "to end.");
    EXPECT_EQ(row(5), "") << "the other slots stay empty";
    type(words_line(0) + " to end.");
    EXPECT_FALSE(ExercisePass.results);
    type(" ");
    headless::wait_ms(1000);
    EXPECT_EQ(drill_fixture::gfx_row(11), "    Press any key to view statistics...");
    EXPECT_EQ(RunStats.typed, RunStats.length);
    // 39 letters and a line end, then the seven characters of the second line and its line end: 40
    // + 8.
    EXPECT_EQ(RunStats.length, 48);
    EXPECT_EQ(RunStats.errors, 0);
    type("a");
    EXPECT_TRUE(ExercisePass.results);
}

TEST(TextExercise, EscAndF2EndIt) {
    start_exercise("esc", words_text(3), LAYOUT_WORDS);
    type("aaa abb");
    type("{Esc}");
    EXPECT_TRUE(ExercisePass.results) << "the statistics follow at once";
    // While typing goes on the count includes the position asked for, which would make 8; once Esc
    // ends the exercise just the seven typed ones are left.
    EXPECT_EQ(RunStats.typed, 7);
    EXPECT_EQ(RunStats.keystrokes, 7) << "Esc is not counted";
    EXPECT_EQ(drill_fixture::gfx_row(11).find("Press any key"), std::string::npos);
    headless::wait_ms(1000);
    type("{Esc}");
    ASSERT_TRUE(headless::finished());

    start_exercise("f2", words_text(3), LAYOUT_WORDS);
    type("aaa");
    type("{F2}");
    // Unlike Esc, F2 skips the statistics: the exercise returns at once and leaves the key
    // pending, with the menu to open already set.
    EXPECT_TRUE(headless::finished());
    EXPECT_FALSE(ExercisePass.results);
    EXPECT_EQ(PendingFunctionKey, SCAN_F2);
    EXPECT_EQ(StartMenu, MENU_BEGINNER);
}

TEST(TextExercise, NothingToTypeEndsAtOnce) {
    start_exercise("nothing", "  \n \n\n", LAYOUT_SENTENCES); // separators only
    ASSERT_TRUE(ExercisePass.prepared);
    headless::wait_ms(1000);
    EXPECT_EQ(drill_fixture::gfx_row(11), "    Press any key to view statistics...");
    // With no line from the formatter there is no first position to ask for, so the count stays 0
    // where a started text would show 1.
    EXPECT_EQ(RunStats.typed, 0);
    EXPECT_EQ(RunStats.length, 0);
}

TEST(TextExercise, HeldCtrlFlashesAndHoldsThePromptAndCtrlEnterEndsALine) {
    start_exercise("ctrl", "ab\x14\ncd\n", LAYOUT_SENTENCES, false);
    const Rect ctrl = drill_fixture::key_rect(KEY_CTRL);
    const std::vector<uint8_t> normal = drill_fixture::pixels(ctrl);
    headless::clear_tones();
    headless::keys("{Ctrl down}");
    EXPECT_NE(drill_fixture::pixels(ctrl), normal);
    // The wait is longer than the 2500 ms in which the prompt blinks after the release below, so
    // silence here shows that the held key stops it.
    headless::wait_ms(3000);
    EXPECT_EQ(drill_fixture::clicks(), 0) << "no blinking while Ctrl is held";
    headless::keys("{Ctrl up}");
    headless::wait_ms(2500);
    EXPECT_GT(drill_fixture::clicks(), 0) << "the prompt blinks after the pause";

    type("ab{Ctrl+Enter}");
    EXPECT_EQ(row(4), marks("", 1)) << "Ctrl+Enter types the line feed itself";
    EXPECT_EQ(RunStats.errors, 0);
}

TEST(TextExercise, TheKeyIsPromptedAfterAPauseThatShortensWithTheLevel) {
    struct Case {
        int level;
        unsigned quiet_ms, prompted_ms; // still dark after the first, lit by the second
    };
    for (const Case& c : {Case{1, 1400, 1900}, Case{3, 400, 800}}) {
        SCOPED_TRACE(c.level);
        start_exercise("pace" + std::to_string(c.level), "abc def\n", LAYOUT_SENTENCES);
        SkillLevel = c.level; // the countdown ran at level 1; the pacing reads it per key
        type("a");
        // Both times count from the typed key, and 400 ms are left to type() itself. At level 1
        // the waits are 1000 and then 500 ms, at level 3 they are 0 and 400.
        headless::wait_ms(c.quiet_ms - 400);
        EXPECT_FALSE(KeyLit);
        headless::wait_ms(c.prompted_ms - c.quiet_ms);
        EXPECT_TRUE(KeyLit);
        type("b");
        EXPECT_FALSE(KeyLit) << "the next key starts dark";
    }
}

TEST(TextExercise, BackspaceOntoALineThatIsOnlyItsLineEnd) {
    // Word wrap on: the middle line is a paragraph mark alone, a line feed
    // with no character before it to step back onto.
    start_exercise("back_empty", "ab\x14\n\x14\ncd\n", LAYOUT_SENTENCES);
    EXPECT_EQ(row(3), "");
    // The first space ends the line "ab", the second ends the empty line, and typing stands at
    // position 5, the c.
    type("ab  ");
    ASSERT_EQ(row(6), marks("", 1));
    const int typed = RunStats.typed;
    type("{Backspace}");
    EXPECT_EQ(row(4), marks("", 1)) << "it stays on the line end";
    EXPECT_EQ(RunStats.typed, typed - 1);
    type("{Backspace}");
    EXPECT_EQ(row(2), marks("", 2));
    // From the empty line's end, position 4, the step passes over the first line's end at 3 and
    // lands on the b at 2.
    EXPECT_EQ(RunStats.typed, typed - 3);
    type("b  cd ");
    headless::wait_ms(1000);
    EXPECT_EQ(drill_fixture::gfx_row(11), "    Press any key to view statistics...");
    EXPECT_EQ(RunStats.typed, RunStats.length);
    EXPECT_EQ(RunStats.errors, 0);
}
