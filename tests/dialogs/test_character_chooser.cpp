// SPDX-License-Identifier: GPL-3.0-or-later
// The character chooser: its layout, the ten-character minimum, the Enter
// key as a character, its refusals, editing in the middle of the line,
// sorting by the keyboard's lists and result lists that never overflow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/character_chooser.h"
#include "drills/data_files/keyboard_file.h"
#include "exercises/exercise_files.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "scratch.h"
#include "shell/services/wording.h"

using namespace dialog_fixture;

namespace {

const Placement& W = CHOOSER;
constexpr int FIELD = 5, MESSAGE = 6;

// The home keys and the space as the script types them, then the Enter key.
constexpr const char* HOME_KEYS = "asdfjkl;{Space}";
// Every letter of the fixture keyboard, in its list's order.
constexpr const char* ALL_LETTERS = "asdfjkl;{Space}eiruhgtyqwopcvnzxbm{Enter}";

int Result;

void open_chooser() {
    Result = 0;
    headless::start([] { Result = character_chooser(); });
    ASSERT_TRUE(headless::running());
}

std::string entry_shown() {
    return field_shown(W, FIELD, 2, 50);
}

std::string message_shown() {
    std::string s = W.text(MESSAGE, 1, 52);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

} // namespace

TEST(CharacterChooser, ShowsTheKeyboardsListsAndItsKeys) {
    fresh();
    open_chooser();
    // clang-format off
    // interior row, column, text, attribute
    const struct { int row, column; std::string text; uint8_t attr; } cells[] = {
        {0, 7, "Letters:", 0x1A}, {0, 16, menu_fixture::LETTERS, 0x1E},
        {1, 7, "Numbers:", 0x1A}, {1, 16, "1234567890", 0x1E},
        {2, 7, "Symbols:", 0x1A}, {2, 16, ".,/-=';[]", 0x1E},
        {3, 7, "   CAPS:", 0x1A}, {3, 16, menu_fixture::CAPITALS, 0x1E},
        {5, 2, std::string(50, '_'), 0x1A},
        {7, 2, "Enter characters from list; BKSP=Erase; DEL=Delete;", 0x1F},
        {8, 2, "HOME=Beginning of line;  END=End of line;", 0x1F},
        {9, 2, "\x11- -\x10 Edit; ESC=Menu; F9=Clear; F10=accept and EXIT", 0x1F},
    };
    // clang-format on
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(W.text(c.row, c.column, static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(W.attr(c.row, c.column), c.attr);
    }
    // The frame: 55 x 10 inside, from row 13, column 12.
    EXPECT_EQ(headless::char_at(13, 68), 184);
    EXPECT_EQ(headless::char_at(24, 12), 212);
    EXPECT_EQ(headless::char_at(24, 68), 190);
    EXPECT_EQ(headless::char_at(18, 12), 179);
    EXPECT_EQ(headless::char_at(13, 40), 205);
    headless::keys("{Esc}");
}

// A language's label shorter than the column before the lists is set right,
// so that it ends where its list begins.
TEST(CharacterChooser, AShortLabelEndsAtItsList) {
    fresh();
    const std::string labels = "Abc:\nNumbers:\nSymbols:\n   CAPS:";
    const std::string file = std::string(WORDING_FILE_MAGIC) + "chooser_labels" +
                             std::string(1, '\0') + labels + std::string(1, '\0');
    ASSERT_TRUE(wording_read_file(scratch::test_file("short.wrd", file)));
    open_chooser();
    EXPECT_EQ(W.text(0, 7, 9), "    Abc: ");
    headless::keys("{Esc}");
}

TEST(CharacterChooser, TenCharactersWithTheEnterKeyAreAccepted) {
    fresh();
    open_chooser();
    headless::keys(HOME_KEYS);
    headless::keys("{F10}");
    headless::wait_ms(200);
    EXPECT_TRUE(headless::running()) << "nine are too few";
    EXPECT_EQ(message_shown(), " Sorry, must select at least 10 characters");
    EXPECT_EQ(W.attr(MESSAGE, 1), 0x40);
    EXPECT_TRUE(headless::tone_played(1000, 1));

    headless::keys("{Enter}");
    EXPECT_EQ(entry_shown(), "asdfjkl; \x11");
    headless::keys("{F10}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(Result, 1);
    EXPECT_STREQ(Chooser.entry, "asdfjkl; \x11");
    EXPECT_STREQ(Chooser.letters, "asdfjkl; \x11");
    EXPECT_STREQ(Chooser.numbers, "");
    EXPECT_STREQ(Chooser.symbols, "");
    EXPECT_STREQ(Chooser.capitals, "");
    // The Enter key is looked up as the lists hold it.
    EXPECT_EQ(TypeableSet.find('\n'), std::string::npos);
    EXPECT_NE(TypeableSet.find('\x11'), std::string::npos);

    // The next opening shows the selection with the cursor after it.
    open_chooser();
    EXPECT_EQ(entry_shown(), "asdfjkl; \x11");
    EXPECT_EQ(W.cursor_column(), 2 + 10);
    headless::keys("{Esc}");
}

TEST(CharacterChooser, RefusesWhatIsNotOfferedOrChosenAlready) {
    // clang-format off
    // keys typed, refusal shown, entry line left
    const struct { const char* keys; const char* refusal; const char* entry; } cases[] = {
        {"aa",              " Character already selected; try another",        "a"},
        {"{Enter}{Enter}",  " Enter Key (\x11) - already selected; try another", "\x11"},
        {"a{Home}a",        " Character already selected; try another",        "a"},
        {"\\",              " Not a valid character; try another",             ""},
        {"{Ctrl+Enter}",    " Not a valid character; try another",             ""},
        {"{F1}",            " Not a valid character; try another",             ""},
        {"{Up}",            " Not a valid character; try another",             ""},
        {"{Alt+A}",         " Not a valid character; try another",             ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh();
        open_chooser();
        headless::keys(c.keys);
        headless::wait_ms(200);
        EXPECT_EQ(message_shown(), c.refusal);
        EXPECT_EQ(W.attr(MESSAGE, 1), 0x40);
        EXPECT_TRUE(headless::tone_played(1000, 1));
        EXPECT_EQ(entry_shown(), c.entry);
        headless::keys("{Esc}");
    }

    // A character the keyboard lists in none of its lists (here an accented
    // letter the desktop's layout types) is not offered.
    fresh();
    open_chooser();
    headless::raw({0x12, true, 0x82});
    headless::raw({0x12, false, 0});
    headless::wait_ms(200);
    EXPECT_EQ(message_shown(), " Not a valid character; try another");
    EXPECT_EQ(entry_shown(), "");
    headless::keys("{Esc}");
}

TEST(CharacterChooser, EditsInTheMiddleOfTheLine) {
    fresh();
    open_chooser();
    // clang-format off
    // keys, entry line shown, cursor place, whether a tone sounded
    const struct { const char* keys; const char* entry; int cursor; bool tone; } steps[] = {
        {"asdf",         "asdf", 4, false},
        {"{Home}j",      "jsdf", 1, false}, // typing overwrites
        {"{End}{Del}",   "jsdf", 4, false}, // nothing after the last character
        {"{Right}",      "jsdf", 4, true},
        {"{Home}{Del}",  "sdf",  0, false},
        {"{Left}",       "sdf",  0, true},
        {"{Right}{Right}{Backspace}", "sf", 1, false}, // the rest closes up
        {"{End}k",       "sfk",  3, false},
    };
    // clang-format on
    for (const auto& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::clear_tones();
        headless::keys(s.keys);
        headless::wait_ms(200);
        EXPECT_EQ(entry_shown(), s.entry);
        EXPECT_EQ(W.cursor_column(), 2 + s.cursor);
        EXPECT_EQ(headless::tone_played(1000, 1), s.tone);
        EXPECT_EQ(W.attr(MESSAGE, 1), 0x1A) << "editing keys show no message";
    }
    headless::keys("{Esc}");
    EXPECT_EQ(Result, -1);
}

TEST(CharacterChooser, SortsByTheKeyboardsListsNotByTheOrderTyped) {
    fresh();
    open_chooser();
    // ';' stands in both the letters and the symbols of the fixture keyboard:
    // the letters, searched first, take it.
    headless::keys("1aS,2b;Q.{Space}{F10}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(Result, 1);
    EXPECT_STREQ(Chooser.letters, "ab; ");
    EXPECT_STREQ(Chooser.numbers, "12");
    EXPECT_STREQ(Chooser.symbols, ",.");
    EXPECT_STREQ(Chooser.capitals, "SQ");

    // Accepted again, the lists are sorted afresh: nothing of the last
    // sorting stays in them (it used to, doubled: "ab; b; ").
    open_chooser();
    headless::keys("{F10}");
    ASSERT_TRUE(headless::finished());
    EXPECT_STREQ(Chooser.letters, "ab; ");
    EXPECT_STREQ(Chooser.numbers, "12");
    EXPECT_STREQ(Chooser.symbols, ",.");
    EXPECT_STREQ(Chooser.capitals, "SQ");

    // F9 empties the lists with the line.
    open_chooser();
    headless::keys("{F9}{Esc}");
    ASSERT_TRUE(headless::finished());
    for (const char* list : {Chooser.letters, Chooser.numbers, Chooser.symbols, Chooser.capitals})
        EXPECT_STREQ(list, "");
}

TEST(CharacterChooser, AFullLineOrAFullListRefusesMore) {
    // Fifty characters fill the line: 29 letters, 10 numbers, 8 symbols (the
    // ninth, ';', is a letter already) and 3 capitals.
    fresh();
    open_chooser();
    headless::keys(std::string(ALL_LETTERS) + "1234567890.,/-='[]ASD");
    EXPECT_EQ(std::strlen(Chooser.entry), 50u);
    headless::clear_tones();
    headless::keys("F");
    headless::wait_ms(200);
    EXPECT_TRUE(headless::tone_played(1000, 1));
    EXPECT_EQ(W.attr(MESSAGE, 1), 0x1A) << "a tone only";
    EXPECT_EQ(std::strlen(Chooser.entry), 50u);
    headless::keys("{Left}F{F10}"); // over the last place it is taken
    ASSERT_TRUE(headless::finished());
    EXPECT_STREQ(Chooser.capitals, "ASF");
    EXPECT_EQ(std::strlen(Chooser.letters), 29u);

    // A keyboard that lists more numbers than the drill's numbers list holds:
    // the eleventh is refused when typed, so the results always fit.
    fresh();
    menu_fixture::keyboard(menu_fixture::LETTERS, "1234567890`");
    drill_selection_init();
    open_chooser();
    headless::keys("1234567890`");
    headless::wait_ms(200);
    EXPECT_EQ(message_shown(), " No more room for numbers; try another");
    EXPECT_EQ(std::strlen(Chooser.entry), 10u);
    headless::keys("{Home}`{F10}"); // in place of a number it fits
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(Result, 1);
    EXPECT_EQ(std::strlen(Chooser.numbers), 10u);
    EXPECT_EQ(Chooser.numbers[0], '`');
}

// On the French keyboard the chooser offers every letter of the layout: its
// forty-two letters run on in the row under their label and the other lists
// move down one row; the accented letters typed go into the letters.
TEST(CharacterChooser, OffersEveryLetterOfANationalKeyboard) {
    fresh();
    load_keyboard_file(headless::home_dir(), "french");
    drill_selection_init();
    open_chooser();
    const std::string letters = keyboard_long_list(KB_LETTER_LIST);
    ASSERT_GT(letters.size(), 37u);
    EXPECT_EQ(W.text(0, 7, 8), "Letters:");
    EXPECT_EQ(W.text(0, 16, 37), letters.substr(0, 37));
    EXPECT_EQ(W.text(1, 16, static_cast<int>(letters.size()) - 37), letters.substr(37));
    EXPECT_EQ(W.text(2, 7, 8), "Numbers:");
    EXPECT_EQ(W.text(3, 7, 8), "Symbols:");
    EXPECT_EQ(W.text(4, 7, 8), "   CAPS:");
    EXPECT_EQ(W.text(4, 16, 5), "QSDFJ");

    // é ê ç ù ü and five plain letters, as the desktop's layout types them.
    for (int ch :
         {0x82, 0x88, 0x87, 0x97, 0x81, int('q'), int('s'), int('d'), int('f'), int('Q')}) {
        const bool shift = ch == 'Q';
        if (shift) headless::raw({SCAN_LSHIFT, true, 0});
        headless::raw({0x1A, true, static_cast<uint8_t>(ch)}, 20);
        headless::raw({0x1A, false, 0}, 20);
        if (shift) headless::raw({SCAN_LSHIFT, false, 0}, 20);
    }
    headless::wait_ms(100);
    EXPECT_EQ(message_shown(), "");
    headless::keys("{F10}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(Result, 1);
    // Sorted into the keyboard's lists in the order they were typed.
    EXPECT_STREQ(Chooser.letters, "\x82\x88\x87\x97\x81qsdf");
    EXPECT_STREQ(Chooser.capitals, "Q");
}

// The chooser looks the Enter key up as the lists hold it (the symbol 17);
// an exercise read after it keeps its line ends (they all became "^").
TEST(CharacterChooser, AnExerciseReadAfterItKeepsItsLineEnds) {
    fresh();
    const std::string path = scratch::test_file("lines.txt", "ab cd\nef gh\nij\nkl\n");
    open_chooser();
    headless::keys("{Esc}");
    ASSERT_TRUE(headless::finished());
    std::string text;
    headless::start([&] {
        if (exercise_file_open(path.c_str())) text = exercise_text_pick();
    });
    EXPECT_TRUE(headless::finished()) << headless::screen_text();
    EXPECT_EQ(text, "ab cd\nef gh\nij\nkl\n");
}
