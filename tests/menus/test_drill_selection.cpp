// SPDX-License-Identifier: GPL-3.0-or-later
// The drill selection: the lists at start-up, the BEGINNER DRILLS handlers'
// effect on lists, marks, flags and the pending lesson, lists that never
// overflow, and the DrillSet built (or refused) at each drill start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "keyboard_layouts.h"
#include "menus/checklists.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "menus/menu_fixture.h"
#include "platform/libraries/graphics.h"
#include "shell/program.h"

using namespace menu_fixture;

namespace {} // namespace

TEST(DrillSelection, StartUpGivesTheHomeKeysAndTheTypeableSet) {
    fresh();
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ");
    EXPECT_STREQ(DrillSelection.numbers, "");
    EXPECT_STREQ(DrillSelection.symbols, "");
    EXPECT_STREQ(DrillSelection.capitals, "");
    // The Enter key as a line feed, the period of the symbol list in place
    // of its '~', in the keyboard image itself too.
    EXPECT_EQ(TypeableSet,
              std::string("asdfjkl; eiruhgtyqwopcvnzxbm\n") + NUMBERS + ".,/-=';[]" + CAPITALS);
    EXPECT_STREQ(keyboard_list(KB_SYMBOL_LIST), ".,/-=';[]");
    EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), "x.......");

    // A drill started without visiting a menu drills the nine home keys.
    ASSERT_EQ(drill_set_build(), 0);
    EXPECT_EQ(DrillSet, "asdfjkl; ");
    EXPECT_EQ(RunStats.length, 20);
}

TEST(DrillSelection, HandlersChangeListsMarksFlagsAndThePendingLesson) {
    using Handler = int (*)(int, int);
    struct Step {
        Handler handler; // null: PendingActivity = item
        int item;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char *letters, *numbers, *symbols, *capitals;
        const char* marks; // BEGINNER DRILLS items 2 to 9
        int punctuation, capitals_only, pending;
    };
    const std::string full = LETTERS;
    const char* symbols = ".,/-=';[]";
    const char* all = full.c_str();
    const int DRILL = ACTIVITY_DRILL, TEXT = ACTIVITY_TEXT;
    // clang-format off
    // case; steps (handler and item, or null and the PendingActivity set); letters, numbers,
    // symbols, capitals; BEGINNER DRILLS marks of items 2 to 9; punctuation, capitals only,
    // PendingActivity after the steps
    const Case cases[] = {
        {"nothing chosen", {},
         "asdfjkl; ", "",      "",      "",       "x.......", 0, 0, TEXT},
        {"HOME Keys Only", {{sel_do_it_all, 8}, {nullptr, TEXT}, {sel_home_keys, 2}},
         "asdfjkl; ", "",      "",      "",       "x.......", 0, 0, DRILL},
        // Do it ALL! resets the punctuation flag, so punctuation comes on
        // (and copies the symbols again); the second selection empties them.
        {"Do it ALL! then punctuation", {{sel_do_it_all, 8}, {sel_punctuation, 6}},
         all,         NUMBERS, symbols, CAPITALS, "....x...", 1, 0, DRILL},
        {"Do it ALL! then punctuation twice",
         {{sel_do_it_all, 8}, {sel_punctuation, 6}, {nullptr, TEXT}, {sel_punctuation, 6}},
         all,         NUMBERS, "",      CAPITALS, "........", 0, 0, TEXT},
        // Punctuation keeps the other drill marks.
        {"home keys with punctuation", {{sel_punctuation, 6}},
         "asdfjkl; ", "",      symbols, "",       "x...x...", 1, 0, DRILL},
        {"CAPITAL Letters Only! once", {{sel_punctuation, 6}, {sel_capitals_only, 7}},
         "",          "",      "",      CAPITALS, ".....x..", 0, 1, DRILL},
        {"CAPITAL Letters Only! twice",
         {{sel_capitals_only, 7}, {nullptr, TEXT}, {sel_capitals_only, 7}},
         "asdfjkl; ", "",      "",      "",       "x.......", 0, 0, TEXT},
        {"Do it ALL! after CAPITAL Letters Only!", {{sel_capitals_only, 7}, {sel_do_it_all, 8}},
         all,         NUMBERS, symbols, CAPITALS, "......x.", 0, 0, DRILL},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        PendingActivity = ACTIVITY_TEXT;
        for (const Step& s : c.steps) {
            if (s.handler == nullptr) {
                PendingActivity = s.item;
            } else {
                EXPECT_EQ(s.handler(s.item, 0), 0);
            }
        }
        EXPECT_STREQ(DrillSelection.letters, c.letters);
        EXPECT_STREQ(DrillSelection.numbers, c.numbers);
        EXPECT_STREQ(DrillSelection.symbols, c.symbols);
        EXPECT_STREQ(DrillSelection.capitals, c.capitals);
        EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), c.marks);
        EXPECT_EQ(PunctuationFlag, c.punctuation);
        EXPECT_EQ(CapitalsOnlyFlag, c.capitals_only);
        EXPECT_EQ(PendingActivity, c.pending);
    }
}

TEST(DrillSelection, MarksClearResetsTheCheckListsOnlyWhenNothingIsKept) {
    fresh();
    for (int slot : {SLOT_LETTERS, SLOT_NUMBERS, SLOT_CAPITALS}) {
        MenuItem& group = MenuTable[slot].items[4];
        menu_mark(slot, 4, 1);
        group.state = STATE_ON;
        menu_mark(slot, 1, slot == SLOT_LETTERS); // the none items lose their mark
    }
    // The exercises' marks go whatever is kept, the own text's last of all.
    for (int item = INTERMEDIATE_WORDS_3; item <= INTERMEDIATE_PHRASES; ++item)
        menu_mark(MENU_INTERMEDIATE, item, 1);
    for (int item = ADVANCED_EASY_SENTENCES; item <= ADVANCED_OWN_TEXT; ++item)
        menu_mark(MENU_ADVANCED, item, 1);
    marks_clear(KEEP_HOME | KEEP_PUNCTUATION); // the check-lists stay
    EXPECT_EQ(marks(MENU_INTERMEDIATE, INTERMEDIATE_WORDS_3, INTERMEDIATE_PHRASES).find('x'),
              std::string::npos);
    EXPECT_EQ(marks(MENU_ADVANCED, ADVANCED_EASY_SENTENCES, ADVANCED_OWN_TEXT).find('x'),
              std::string::npos);
    EXPECT_EQ(marks(SLOT_LETTERS, 4, 4) + marks(SLOT_NUMBERS, 1, 4) + marks(SLOT_CAPITALS, 1, 4),
              "x...x...x");
    marks_clear(KEEP_HOME); // only the home keys: they are reset
    EXPECT_EQ(marks(SLOT_LETTERS, LETTERS_HOME_KEYS, LETTERS_EXIT), "xx..........");
    EXPECT_EQ(marks(SLOT_NUMBERS, NUMBERS_NONE, NUMBERS_LAST_GROUP), "x....");
    EXPECT_EQ(marks(SLOT_CAPITALS, CAPITALS_NONE, CAPITALS_LAST_GROUP), "x........");
    for (int slot : {SLOT_LETTERS, SLOT_NUMBERS, SLOT_CAPITALS})
        EXPECT_EQ(MenuTable[slot].items[4].state, STATE_OFF) << slot;
}

TEST(DrillSelection, ListsFromALongKeyboardFileAreCutToTheirRoom) {
    // Lists of 39 characters, longer than every DrillSelection list.
    const std::string long_list(39, 'a');
    const std::string long_caps(39, 'A');
    headless::reset();
    screen_texts();
    keyboard(long_list.c_str(), "012345678901234567890123456789012345678", long_list.c_str(),
             long_caps.c_str());
    drill_selection_init();
    sel_do_it_all(BEGINNER_DO_IT_ALL, 0);
    EXPECT_EQ(std::string(DrillSelection.letters), long_list.substr(0, LETTERS_ROOM));
    EXPECT_EQ(std::string(DrillSelection.numbers), "0123456789");
    EXPECT_EQ(std::string(DrillSelection.symbols), long_list.substr(0, SYMBOLS_ROOM));
    EXPECT_EQ(std::string(DrillSelection.capitals), long_caps.substr(0, CAPITALS_ROOM));
    EXPECT_EQ(TypeableSet.size(), 4u * 39u);

    char list[5] = "xxxx";
    drill_list_set(list, 3, "abcdef");
    EXPECT_STREQ(list, "abc");
    drill_list_set(list, 3, nullptr);
    EXPECT_STREQ(list, "");
}

TEST(DrillSelection, ASetIsUsableWithTwoPositionsAndAKey) {
    fresh();
    struct Case {
        const char* set;
        bool usable;
    };
    const Case cases[] = {
        {"", false},         {"a", false},       {"aa", true}, {"a\x01", true},
        {"\x01\x02", false}, {"\x11\x01", true}, // the Enter key is prompted as 13
        {"\xE9\xE8", false},                     // codes above 127 have no key
        {"\x7F~", false},                        // neither has a key here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(drill_set_usable(c.set), c.usable);
    }
    EXPECT_FALSE(drill_set_usable(nullptr));
}

TEST(DrillSelection, BuildSetsTheDrillLengthAndTextArea) {
    fresh();
    sel_punctuation(BEGINNER_PUNCTUATION, 0);
    DrillCount = 37;
    LessonTextArea = {5, 5, 5, 5};
    ASSERT_EQ(drill_set_build(), 0);
    EXPECT_EQ(DrillSet, "asdfjkl; .,/-=';[]");
    EXPECT_TRUE(DrillSetAllocated);
    EXPECT_EQ(RunStats.length, 37);
    EXPECT_EQ(LessonTextArea.top, 1);
    EXPECT_EQ(LessonTextArea.left, 1);
    EXPECT_EQ(LessonTextArea.bottom, 10);
    EXPECT_EQ(LessonTextArea.right, 40);
    int row = 0, column = 0;
    gfx_set_text_position(30, 70); // clamped into rows 1..10, columns 1..40
    gfx_get_text_position(&row, &column);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(column, 40);
}

TEST(DrillSelection, AnEmptyDrillListIsRefusedWithAnErrorBox) {
    fresh();
    // CAPITAL Letters Only! and then ADD CAPITALS left with only NO CAPS.
    sel_capitals_only(BEGINNER_CAPITALS_ONLY, 0);
    DrillSelection.capitals[0] = '\0';
    int result = -1;
    headless::start([&result] { result = drill_set_build(); });
    ASSERT_TRUE(headless::running());
    EXPECT_NE(headless::screen_text().find("Nothing to drill"), std::string::npos);
    headless::keys("{Enter}");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(result, 3);
}

TEST(DrillSelection, EveryChoiceOfBeginnerDrillsCanBeDrilledOnEveryShippedKeyboard) {
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
        const char* name = KEYBOARD_LAYOUTS[i].name;
        SCOPED_TRACE(name);
        fresh(US_LETTERS);
        load_keyboard_file(headless::home_dir(), name);
        drill_selection_init();
        EXPECT_EQ(std::string(DrillSelection.letters).size(),
                  static_cast<size_t>(home_keys_length()));
        EXPECT_EQ(DrillSelection.letters[home_keys_length() - 1], ' ');
        // The drill prompts the Enter key as a carriage return; every other
        // character is prompted as it stands and needs a key of its own.
        const auto every_key_drilled = [](const char* choice) {
            SCOPED_TRACE(choice);
            ASSERT_EQ(drill_set_build(), 0);
            KeyRecord record;
            for (char c : DrillSet) {
                const int code = c == '\x11' ? '\r' : static_cast<unsigned char>(c);
                EXPECT_TRUE(key_lookup(code, &record)) << code;
            }
        };
        sel_home_keys(BEGINNER_HOME_KEYS, 0);
        every_key_drilled("HOME Keys Only");
        sel_punctuation(BEGINNER_PUNCTUATION, 0);
        every_key_drilled("Include Punctuation Marks");
        sel_capitals_only(BEGINNER_CAPITALS_ONLY, 0);
        every_key_drilled("CAPITAL Letters Only!");
        sel_capitals_only(BEGINNER_CAPITALS_ONLY,
                          0); // off again: the home keys, the check-lists reset
        // Every group of the three check-lists at once.
        for (int slot : {SLOT_LETTERS, SLOT_NUMBERS, SLOT_CAPITALS}) {
            for (int item = 0; MenuTable[slot].items[item].row != MENU_END_ROW; ++item) {
                MenuItem& it = MenuTable[slot].items[item];
                if (it.characters != nullptr) {
                    EXPECT_NE(it.characters[0], '\0') << "slot " << slot << " item " << item;
                    menu_mark(slot, item, 1);
                }
            }
        }
        headless::start([] { sel_add_letters(BEGINNER_ADD_LETTERS, 0); });
        headless::keys("{wait 200}{Esc}");
        headless::start([] { sel_add_numbers(BEGINNER_ADD_NUMBERS, 0); });
        headless::keys("{wait 200}{Esc}");
        headless::start([] { sel_add_capitals(BEGINNER_ADD_CAPITALS, 0); });
        headless::keys("{wait 200}{Esc}");
        EXPECT_STREQ(DrillSelection.letters, keyboard_long_list(KB_LETTER_LIST));
        EXPECT_STREQ(DrillSelection.capitals, keyboard_long_list(KB_CAPITAL_LIST));
        every_key_drilled("every group of the check-lists");
        sel_do_it_all(BEGINNER_DO_IT_ALL, 0);
        every_key_drilled("Do it ALL!");
        EXPECT_EQ(DrillSet.size(), std::strlen(keyboard_long_list(KB_LETTER_LIST)) +
                                       std::strlen(keyboard_long_list(KB_NUMBER_LIST)) +
                                       std::strlen(keyboard_long_list(KB_SYMBOL_LIST)) +
                                       std::strlen(keyboard_long_list(KB_CAPITAL_LIST)));
        EXPECT_NE(TypeableSet.find('\n'), std::string::npos);
        EXPECT_NE(std::string(DrillSelection.symbols).find('.'), std::string::npos);
    }
}
