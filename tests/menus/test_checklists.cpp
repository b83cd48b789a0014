// SPDX-License-Identifier: GPL-3.0-or-later
// The check-lists ADD MORE LETTERS, ADD NUMBERS and ADD CAPITALS, driven
// from the BEGINNER DRILLS menu: the highlight's path, the toggling rules of
// the none items, the lists built from the checked groups, help from a
// check-list, and a check-list window that cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "drills/data_files/keyboard_file.h"
#include "menus/checklists.h"
#include "menus/menu_commands.h"
#include "menus/menu_fixture.h"
#include "shell/program.h"

using namespace menu_fixture;

namespace {

// Opening a check-list takes a tenth of a second (its frame grows from the
// centre): the scripts wait for it before they look at the screen.

void beginner_menu() {
    headless::start([] { menu_run(MENU_BEGINNER); });
    ASSERT_TRUE(headless::running());
}

} // namespace

TEST(Checklists, NoNumbersIsCheckedExactlyWhenNoGroupIs) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F4}{wait 200}");
    ASSERT_EQ(highlighted(SLOT_NUMBERS), 0); // Quick HELP, the first reachable item

    struct Step {
        const char* keys;
        const char* marks; // items 1 (NO NUMBERS) to 5
        int highlight;
    };
    const Step steps[] = {
        {"{Down}{Down}{Enter}", ".x...", 3},       // 4 5 6 7 on: NO NUMBERS loses its mark
        {"{Up}{Enter}", "x....", 3},               // and off again: NO NUMBERS gets it back
        {"{Up}{Enter}{Enter}", ".xx..", 4},        // 4 5 6 7 and 3 8
        {"{Up}{Up}{Up}{Enter}", "x....", 2},       // NO NUMBERS clears both groups
        {"{Up}{Enter}", "x....", 2},               // NO NUMBERS again: it stays checked
        {"{Down}{Down}{Down}{Enter}", "....x", 6}, // 1 0, then onto EXIT
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::keys(s.keys);
        EXPECT_EQ(marks(SLOT_NUMBERS, NUMBERS_NONE, NUMBERS_LAST_GROUP), s.marks);
        EXPECT_EQ(screen_marks(SLOT_NUMBERS, NUMBERS_NONE, NUMBERS_LAST_GROUP), s.marks);
        EXPECT_EQ(highlighted(SLOT_NUMBERS), s.highlight);
    }
    EXPECT_EQ(MenuTable[SLOT_NUMBERS].items[NUMBERS_NONE].state, STATE_NONE); // it keeps its state
    EXPECT_EQ(MenuTable[SLOT_NUMBERS].items[NUMBERS_FIRST_GROUP].state, STATE_OFF);
    EXPECT_EQ(MenuTable[SLOT_NUMBERS].items[NUMBERS_LAST_GROUP].state, STATE_ON);
    headless::save_png("menus-checklist-numbers");

    headless::keys("{Enter}"); // EXIT
    EXPECT_STREQ(DrillSelection.numbers, "10");
    EXPECT_TRUE(menu_checked(MENU_BEGINNER, BEGINNER_ADD_NUMBERS));
    EXPECT_EQ(CurrentMenu, MENU_BEGINNER);
}

// Each check-list's frame stands where the menus leave room for it: from row
// 3, column 26, 24 x 16 inside.
TEST(Checklists, EachOpensInItsPlace) {
    for (const char* key : {"{F3}", "{F4}", "{F5}"}) {
        SCOPED_TRACE(key);
        fresh(US_LETTERS);
        beginner_menu();
        headless::keys(std::string(key) + "{wait 200}");
        EXPECT_EQ(headless::char_at(3, 26), 201);
        EXPECT_EQ(headless::char_at(3 + 17, 26 + 25), 188);
        headless::keys("{Esc}{Esc}");
    }
}

TEST(Checklists, HighlightPathInAddMoreLetters) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F3}{wait 200}");
    struct Step {
        const char* keys;
        int highlight;
    };
    // The home keys, the space and the separator row cannot be reached.
    const Step steps[] = {
        {"", 3},        // opens on Quick HELP
        {"{Up}", 11},   // wraps to EXIT
        {"{Down}", 3},  // and back
        {"{Down}", 4},  // e i
        {"{Enter}", 5}, // a toggle moves down
        {"{Down}{Down}{Down}{Down}{Down}", 10},
        {"{Enter}", 11}, // from the last group onto EXIT
        {"q", 10},       // a key without a meaning moves up
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::keys(s.keys);
        EXPECT_EQ(highlighted(SLOT_LETTERS), s.highlight);
    }
    EXPECT_EQ(marks(SLOT_LETTERS, LETTERS_HOME_KEYS, LETTERS_EXIT), "xx..x.....x.");
    headless::keys("{Esc}");
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ei\x11zxbm");
    EXPECT_EQ(MenuTable[SLOT_LETTERS].window, NO_WINDOW);
    EXPECT_TRUE(headless::running()); // the menus stay up
}

TEST(Checklists, EAndIGiveTwelveCharactersWithTheEnterKey) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F4}{wait 200}{Down}{Down}{Enter}{Esc}"); // numbers 4 5 6 7 first
    PendingActivity = ACTIVITY_WORDS;                         // as if an exercise was chosen since
    headless::keys("{F3}{wait 200}{Down}{Enter}{Esc}");       // then e i
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ei\x11");
    EXPECT_EQ(PendingActivity, ACTIVITY_DRILL);
    EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN),
              ".xx....."); // letters and numbers; HOME Keys Only gone
    EXPECT_EQ(screen_marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), ".xx.....");

    headless::keys("{F10}");
    ASSERT_TRUE(headless::finished());
    ASSERT_EQ(drill_set_build(), 0);
    EXPECT_EQ(DrillSet, "asdfjkl; ei\x11"
                        "4567");
}

TEST(Checklists, F1AppliesTheCheckedGroupsAndAsksForHelp) {
    struct Case {
        const char* keys; // open the check-list, check a group, ask for help
        const char* list;
        const char* expected;
        int item;
        int topic;
    };
    const Case cases[] = {
        {"{F3}{wait 200}{Down}{Enter}{F1}", DrillSelection.letters, "asdfjkl; ei\x11", 3, 7},
        {"{F4}{wait 200}{Down}{Down}{Enter}{F1}", DrillSelection.numbers, "4567", 4, 8},
        {"{F5}{wait 200}{Down}{Down}{Down}{Enter}{F1}", DrillSelection.capitals, "EI", 5, 9},
        // Enter on the Quick HELP item does the same as F1.
        {"{F4}{wait 200}{Down}{Down}{Enter}{Up}{Up}{Up}{Enter}", DrillSelection.numbers, "4567", 4,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh(US_LETTERS);
        PendingActivity = ACTIVITY_WORDS;
        beginner_menu();
        headless::keys(c.keys);
        EXPECT_TRUE(headless::finished());
        EXPECT_STREQ(c.list, c.expected);
        EXPECT_TRUE(menu_checked(MENU_BEGINNER, c.item));
        EXPECT_EQ(PendingActivity, ACTIVITY_HELP);
        EXPECT_EQ(HelpTopic, c.topic);
        EXPECT_EQ(SavedPendingActivity, ACTIVITY_DRILL); // the drill follows the help
        EXPECT_EQ(win_open_count(), 0);
    }
}

TEST(Checklists, NothingCheckedRebuildsTheListAndLeavesTheRestAlone) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F6}"); // Include Punctuation Marks
    PendingActivity = ACTIVITY_TEXT;
    headless::keys("{F3}{wait 200}{Esc}{F4}{Esc}{F5}{Esc}");
    EXPECT_STREQ(DrillSelection.letters, "asdfjkl; ");
    EXPECT_STREQ(DrillSelection.numbers, "");
    EXPECT_STREQ(DrillSelection.capitals, "");
    EXPECT_EQ(PendingActivity, ACTIVITY_TEXT);
    EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), "x...x...");
}

TEST(Checklists, CapitalsAfterCapitalLettersOnly) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F7}"); // CAPITAL Letters Only!
    ASSERT_EQ(CapitalsOnlyFlag, 1);
    ASSERT_STREQ(DrillSelection.capitals, CAPITALS);
    headless::keys("{F5}{wait 200}{Down}{Down}{Down}{Enter}{Esc}"); // E I
    EXPECT_EQ(CapitalsOnlyFlag, 0);
    EXPECT_STREQ(DrillSelection.capitals, "EI");
    EXPECT_EQ(marks(MENU_BEGINNER, BEGINNER_HOME_KEYS, BEGINNER_CHOOSE_OWN), "...x....");
}

TEST(Checklists, KeysTypedAheadAreFollowed) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F4}{wait 200}");
    headless::keys("{Down}{Down}{Enter}{Enter}", 0);
    EXPECT_EQ(marks(SLOT_NUMBERS, NUMBERS_NONE, NUMBERS_LAST_GROUP), ".xx..");
}

TEST(Checklists, AWindowThatCannotBeOpenedEndsTheMenus) {
    fresh(US_LETTERS);
    beginner_menu();
    headless::keys("{F4}{wait 200}{Down}{Down}{Enter}{Esc}"); // 4 5 6 7 chosen earlier
    DrillSelection.numbers[0] = '\0';                         // the labels decide, not the list
    PendingActivity = ACTIVITY_WORDS;
    win_set_storage_limit(win_open_count());
    testing::internal::CaptureStderr();
    headless::keys("{F4}{wait 200}");
    headless::keys("{Enter}"); // the error box
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No room for a check-list"),
              std::string::npos);
    EXPECT_TRUE(headless::finished());
    EXPECT_STREQ(DrillSelection.numbers, "4567");
    EXPECT_TRUE(menu_checked(MENU_BEGINNER, BEGINNER_ADD_NUMBERS));
    EXPECT_EQ(win_open_count(), 0);
}

namespace {

// The build's keyboard `name` in place of the fixture's, its groups shown.
void shipped_keyboard(const char* name) {
    fresh(US_LETTERS);
    load_keyboard_file(headless::home_dir(), name);
    drill_selection_init();
}

struct ItemText {
    int slot, item;
    const char* label; // null: not looked at
    const char* text;  // a check-list item's characters, a menu item's description; null: none
};

void expect_texts(const ItemText& t) {
    const MenuItem& item = MenuTable[t.slot].items[t.item];
    SCOPED_TRACE(testing::Message() << "slot " << t.slot << ", item " << t.item);
    if (t.label) {
        EXPECT_STREQ(item.label, t.label);
    }
    const bool checklist = t.slot >= SLOT_LETTERS;
    const char* text = checklist ? item.characters : item.description;
    if (t.text) {
        EXPECT_STREQ(text, t.text);
    } else {
        EXPECT_EQ(text, nullptr);
    }
    if (checklist) {
        EXPECT_EQ(item.description, nullptr) << "a check-list item has no description";
    }
}

} // namespace

TEST(Checklists, TheUsKeyboardShowsTheGroupsOfTheTables) {
    shipped_keyboard("enkbscrn");
    // clang-format off
    // slot, item, label, characters
    const ItemText texts[] = {
        {SLOT_LETTERS, LETTERS_HOME_KEYS, "\xFB a s d f  j k l ;      ", "asdfjkl;"},
        {SLOT_LETTERS, LETTERS_SPACE_BAR, "\xFB          + Space bar  ", " "},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP, "  e i   ( + Enter Key)  ", "ei\n"},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP + 1, "  r u                   ", "ru"},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP + 2, "  g h                   ", "gh"},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP + 3, "  t y                   ", "ty"},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP + 4, "  q w o p               ", "qwop"},
        {SLOT_LETTERS, LETTERS_FIRST_GROUP + 5, "  c v n                 ", "cvn"},
        {SLOT_LETTERS, LETTERS_LAST_GROUP, "  z x b m               ", "zxbm"},
        {SLOT_LETTERS, LETTERS_EXIT, "  EXIT               ESC", nullptr},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP, "  A S D F J K L         ", "ASDFJKL"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 1, "  E I                   ", "EI"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 2, "  R U                   ", "RU"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 3, "  G H                   ", "GH"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 4, "  T Y                   ", "TY"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 5, "  Q W O P               ", "QWOP"},
        {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 6, "  C V N                 ", "CVN"},
        {SLOT_CAPITALS, CAPITALS_LAST_GROUP, "  Z X B M               ", "ZXBM"},
        {MENU_BEGINNER, BEGINNER_HOME_KEYS, nullptr, "Drill on the HOME keys only  - asdf jkl; and space bar"},
        {MENU_HELPERS, HELPERS_OUTLINE_HOME_KEYS, nullptr, "Draws box around the HOME keys: asdfjkl; good with Hidden Keys option"},
    };
    // clang-format on
    for (const ItemText& t : texts) expect_texts(t);
}

// A capital of the keyboard's list whose letter is in no group still has
// one: the last group takes whatever the capitals hold beyond the letters'.
TEST(Checklists, CapitalsBeyondTheLettersJoinTheLastGroup) {
    headless::reset();
    program_reset();
    keyboard(US_LETTERS, NUMBERS, SYMBOLS, "ASDFJKLEIRUGHTYQWOPCVNZXBM\xA5");
    screen_texts();
    drill_selection_init();
    EXPECT_STREQ(MenuTable[SLOT_CAPITALS].items[CAPITALS_LAST_GROUP].characters, "ZXBM\xA5");
    EXPECT_STREQ(MenuTable[SLOT_CAPITALS].items[CAPITALS_LAST_GROUP - 1].characters, "CVN");
}

TEST(Checklists, GroupsFollowTheKeyboardInUse) {
    struct Case {
        const char* keyboard;
        ItemText texts[5];
        const char* home_and_first_group; // the letters after checking the first group
    };
    // clang-format off
    const Case cases[] = {
        {"dvorak", {
            {SLOT_LETTERS, LETTERS_HOME_KEYS, "\xFB a o e u  h t n s      ", "aoeuhtns"},
            {SLOT_LETTERS, LETTERS_FIRST_GROUP, "  i d   ( + Enter Key)  ", "id\n"},
            {SLOT_LETTERS, LETTERS_LAST_GROUP, "  v x z ;               ", "vxz;"},
            {SLOT_CAPITALS, CAPITALS_FIRST_GROUP, "  A O E U H T N S       ", "AOEUHTNS"},
            {MENU_BEGINNER, BEGINNER_HOME_KEYS, nullptr, "Drill on the HOME keys only  - aoeu htns and space bar"}},
         "aoeuhtns id\x11"},
        // The national home keys and letters: ö is the eighth home key, ü, ä
        // and ß join the groups their reaches suit, the national capitals
        // the groups of their letters; the comma joins the last group.
        {"german", {
            {SLOT_LETTERS, LETTERS_HOME_KEYS, "\xFB a s d f  j k l \x94      ", "asdfjkl\x94"},
            {SLOT_LETTERS, LETTERS_FIRST_GROUP + 4, "  q w o p \x81             ", "qwop\x81"},
            {SLOT_LETTERS, LETTERS_FIRST_GROUP + 5, "  c v n \x84 \xE1             ", "cvn\x84\xE1"},
            {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 5, "  Q W O P \x9A             ", "QWOP\x9A"},
            {MENU_HELPERS, HELPERS_OUTLINE_HOME_KEYS, nullptr, "Draws box around the HOME keys: asdfjkl\x94 good with Hidden Keys option"}},
         "asdfjkl\x94 ei\x11"},
        // Thirty-nine letters before the space and the Enter key, in groups the
        // keyboard gives, each within its label; of the accented letters' capitals
        // the PC's character set has only Ü.
        {"french", {
            {SLOT_LETTERS, LETTERS_HOME_KEYS, "\xFB q s d f  j k l m      ", "qsdfjklm"},
            {SLOT_LETTERS, LETTERS_FIRST_GROUP + 1, "  r u \x82 \x8A \x88             ", "ru\x82\x8A\x88"},
            {SLOT_LETTERS, LETTERS_LAST_GROUP, "  w x b , \x8B \x81           ", "wxb,\x8B\x81"},
            {SLOT_CAPITALS, CAPITALS_LAST_GROUP, "  W X B \x9A               ", "WXB\x9A"},
            {MENU_BEGINNER, BEGINNER_HOME_KEYS, nullptr, "Drill on the HOME keys only  - qsdf jklm and space bar"}},
         "qsdfjklm ei\x11"},
        {"spanish", {
            {SLOT_LETTERS, LETTERS_HOME_KEYS, "\xFB a s d f  j k l \xA4      ", "asdfjkl\xA4"},
            {SLOT_LETTERS, LETTERS_FIRST_GROUP + 5, "  c v n \x87               ", "cvn\x87"},
            {SLOT_CAPITALS, CAPITALS_FIRST_GROUP, "  A S D F J K L \xA5       ", "ASDFJKL\xA5"},
            {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 2, "  R U \x90                 ", "RU\x90"},
            {SLOT_CAPITALS, CAPITALS_FIRST_GROUP + 6, "  C V N \x80               ", "CVN\x80"}},
         "asdfjkl\xA4 ei\x11"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboard);
        shipped_keyboard(c.keyboard);
        for (const ItemText& t : c.texts) expect_texts(t);
        EXPECT_STREQ(DrillSelection.letters,
                     std::string(c.home_and_first_group, home_keys_length()).c_str());
        beginner_menu();
        headless::keys("{F3}{wait 200}{Down}{Enter}{Esc}");
        EXPECT_STREQ(DrillSelection.letters, c.home_and_first_group);
        EXPECT_TRUE(menu_checked(MENU_BEGINNER, BEGINNER_ADD_LETTERS))
            << "Add More Letters is checked";
        headless::keys("{F3}{wait 200}{Down}{Enter}{Esc}"); // the group off again
        EXPECT_STREQ(DrillSelection.letters,
                     std::string(c.home_and_first_group, home_keys_length()).c_str());
        EXPECT_FALSE(menu_checked(MENU_BEGINNER, BEGINNER_ADD_LETTERS));
        headless::keys("{F5}{wait 200}{Down}{Down}{Enter}{Esc}"); // the first capital group
        EXPECT_STREQ(DrillSelection.capitals,
                     MenuTable[SLOT_CAPITALS].items[CAPITALS_FIRST_GROUP].characters);
        headless::request_quit();
    }
}
