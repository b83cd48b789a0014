// SPDX-License-Identifier: GPL-3.0-or-later
// The menu engine as the user meets it: the highlight's moves and wraps, hot
// keys, Esc, the cascade of menu windows, the title box and the description
// line, and what happens when a window cannot be opened.
#include <gtest/gtest.h>

#include <cstring>

#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "menus/menu_fixture.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "shell/program.h"

using namespace menu_fixture;

namespace {

void run_menus(int start_menu) {
    headless::start([start_menu] { menu_run(start_menu); });
    ASSERT_TRUE(headless::running());
}

// The description line's text (interior column 1 on), blanks cut.
std::string description_shown() {
    std::string row = cells(23, 2, 77);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

} // namespace

TEST(MenuEngine, KeyDirection) {
    struct Case {
        int scan;
        int direction;
    };
    const Case cases[] = {
        {14, 'U'}, {71, 'U'}, {72, 'U'}, {73, 'U'}, {75, 'U'},    {15, 'D'},     {57, 'D'},
        {77, 'D'}, {79, 'D'}, {80, 'D'}, {81, 'D'}, {28, 0},      {1, 0},        {30, 0},
        {59, 0},   {76, 0},   {78, 0},   {0, 0},    {0x148, 'U'}, {0x3350, 'D'}, // high byte
                                                                                 // ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan);
        EXPECT_EQ(key_direction(c.scan), c.direction);
    }
}

TEST(MenuEngine, HighlightMovesAndWrapsAtBothEnds) {
    fresh();
    run_menus(1);
    // At program start every menu opens on its first item.
    EXPECT_EQ(highlighted(1), 0);
    EXPECT_EQ(description_shown(), MenuTable[MENU_MAIN].items[MAIN_BEGIN_TYPING].description);

    struct Step {
        const char* keys;
        int item;
    };
    const Step steps[] = {
        {"{Up}", 10},  // up from the first item wraps to the last
        {"{Down}", 0}, // and down from the last to the first
        {"{Down}{Tab}{Space}{PgDn}", 4},
        {"{Left}", 3}, // Left is no hot key in the main menu: it moves up
        {"x", 2},      // so does a letter, or any key without a meaning
        {"{Home}{Backspace}", 0},
        {"{End}{Right}", 0}, // Right is a hot key here: Display Next Menu
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::keys(s.keys);
        if (CurrentMenu == MENU_MAIN) {
            EXPECT_EQ(highlighted(1), s.item);
            EXPECT_EQ(CurrentItem, s.item);
            EXPECT_EQ(description_shown(), MenuTable[1].items[s.item].description);
        }
    }
    // Right chose item 9 at once: the BEGINNER DRILLS menu is up, and the main
    // menu remembers the item.
    EXPECT_EQ(CurrentMenu, MENU_BEGINNER);
    EXPECT_EQ(MenuTable[1].current, 9);
    EXPECT_EQ(highlighted(2), 0);
}

// A character typed on the keypad with Alt held comes without a scan code:
// it is no hot key, even of an item that has none, and moves the highlight up.
TEST(MenuEngine, AnAltKeypadCharacterMovesUp) {
    fresh();
    run_menus(1);
    headless::keys("{Down}{Down}");
    headless::raw({SCAN_LALT, true, 0});
    headless::raw({0x50, true, 0}); // keypad 2
    headless::raw({0x50, false, 0});
    headless::raw({SCAN_LALT, false, 0});
    headless::wait_ms(100);
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    EXPECT_EQ(highlighted(1), 1);
}

TEST(MenuEngine, HotKeysChooseAtOnceAndArrowsMoveBetweenMenus) {
    fresh();
    run_menus(1);
    headless::keys("{F5}"); // KEYBOARD Helpers Menu
    EXPECT_EQ(CurrentMenu, MENU_HELPERS);
    EXPECT_EQ(MenuTable[1].current, 5);

    // F3 toggles Hidden Keys and the menu stays, highlighting the item.
    headless::keys("{F3}");
    EXPECT_EQ(CurrentMenu, MENU_HELPERS);
    EXPECT_EQ(HelperOptions.hidden_keys, 1);
    EXPECT_EQ(highlighted(MENU_HELPERS), HELPERS_HIDDEN_KEYS);
    EXPECT_EQ(description_shown(), MenuTable[MENU_HELPERS].items[HELPERS_HIDDEN_KEYS].description);
    EXPECT_EQ(screen_marks(MENU_HELPERS, HELPERS_HIDDEN_KEYS, HELPERS_HIDDEN_KEYS), "x");

    // Left chooses Return to Previous Menu: menu 5 closes, menu 4 opens.
    headless::keys("{Left}");
    EXPECT_EQ(CurrentMenu, MENU_ADVANCED);
    EXPECT_FALSE(MenuTable[5].created);
    EXPECT_TRUE(MenuTable[4].created);
    headless::keys("{Left}{Left}{Left}");
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    for (int m = 2; m <= 5; ++m) EXPECT_FALSE(MenuTable[m].created) << m;

    // Right walks the cascade up to menu 5; Right there is Display MAIN Menu,
    // which closes every menu above the main one.
    headless::keys("{Right}{Right}{Right}{Right}");
    EXPECT_EQ(CurrentMenu, MENU_HELPERS);
    for (int m = 1; m <= 5; ++m) EXPECT_TRUE(MenuTable[m].created) << m;
    headless::keys("{Right}");
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    for (int m = 2; m <= 5; ++m) EXPECT_FALSE(MenuTable[m].created) << m;
    EXPECT_EQ(highlighted(MENU_MAIN), MAIN_NEXT_MENU);
}

TEST(MenuEngine, CascadeShowsEachMenuOneRowLowerAndTwoColumnsRight) {
    fresh();
    run_menus(1);
    headless::keys("{Right}{Right}"); // menus 1, 2 and 3 open
    ASSERT_EQ(CurrentMenu, MENU_INTERMEDIATE);
    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        const MenuPlacementRecord& p = MenuPlacement[m];
        // The top-left corner of each window shows, the later ones over it.
        EXPECT_EQ(headless::char_at(p.row, p.column), 201);
        EXPECT_EQ(headless::attr_at(p.row, p.column), 0x30);
    }
    // The title of the top menu is in its border, in blue on cyan.
    const MenuPlacementRecord& top = MenuPlacement[3];
    EXPECT_NE(headless::row_text(top.row).find("INTERMEDIATE EXERCISES"), std::string::npos);
    EXPECT_EQ(headless::attr_at(top.row, top.column + 2), 0x31);
    // The prompt lines, in blue on cyan.
    EXPECT_NE(headless::row_text(top.row + 15).find("Press: <CR> to select the item;"),
              std::string::npos);
    EXPECT_EQ(headless::attr_at(top.row + 15, top.column + 2), 0x31);
    // The title box at the top left: its texts at interior rows 1 and 2.
    EXPECT_EQ(headless::char_at(2, 3), 'T');
    EXPECT_NE(headless::row_text(2).find("TITLE LINE ONE"), std::string::npos);
    EXPECT_EQ(headless::char_at(3, 6), 'L');
    EXPECT_NE(headless::row_text(3).find("LINE TWO"), std::string::npos);
    EXPECT_EQ(headless::attr_at(2, 3), 0x70);
    headless::save_png("menus-cascade");
}

TEST(MenuEngine, EscInMenu3ClosesAllAndReopensTheMainMenuOnItsItem) {
    fresh();
    const int row = MenuPlacement[3].row + 17, column = MenuPlacement[3].column + 20;
    const uint8_t attr_before = headless::attr_at(row, column);
    run_menus(1);
    headless::keys("{Right}{Right}");
    ASSERT_EQ(CurrentMenu, MENU_INTERMEDIATE);
    ASSERT_EQ(headless::attr_at(row, column), 0x30); // a cell of menu 3 only
    const std::string title_box = cells(2, 0, 21) + cells(3, 0, 21);

    headless::keys("{Esc}");
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    EXPECT_TRUE(headless::running());
    for (int m = 2; m <= 8; ++m) EXPECT_FALSE(MenuTable[m].created) << m;
    EXPECT_TRUE(MenuTable[1].created);
    EXPECT_TRUE(MenuTable[0].created);
    EXPECT_EQ(highlighted(MENU_MAIN), MAIN_NEXT_MENU); // the item Right chose
    // Menus 2 and 3 are gone from the screen; the title box stays.
    EXPECT_EQ(headless::char_at(row, column), ' ');
    EXPECT_EQ(headless::attr_at(row, column), attr_before);
    EXPECT_EQ(cells(2, 0, 21) + cells(3, 0, 21), title_box);
    EXPECT_EQ(win_open_count(), 3); // title box, main menu, description line
}

TEST(MenuEngine, EscInTheMainMenuAsksToQuit) {
    fresh();
    PendingActivity = ACTIVITY_WORDS;
    run_menus(1);
    headless::keys("{Esc}");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(PendingActivity, ACTIVITY_QUIT);
    EXPECT_EQ(SavedPendingActivity, ACTIVITY_WORDS);
}

TEST(MenuEngine, KeysTypedAheadAreDiscarded) {
    fresh();
    run_menus(1);
    // Three keys at once: the menu takes the first and drops the rest.
    headless::keys("{Down}{Down}{Down}", 0);
    EXPECT_EQ(highlighted(1), 1);
    headless::keys("{F2}{Down}", 0);
    EXPECT_EQ(CurrentMenu, MENU_BEGINNER);
    EXPECT_EQ(highlighted(2), 0);
    // A key left over by a check-list (which follows typed-ahead keys) is
    // dropped when the menu is drawn again.
    headless::keys("{F4}{wait 200}");
    headless::keys("{Esc}{Down}", 0);
    EXPECT_EQ(highlighted(2), 4);
}

TEST(MenuEngine, LeavingRestoresTheScreenAndRemembersItems) {
    fresh();
    gfx_set_text_position(12, 1);
    gfx_out_text("under the menus");
    const std::string before = headless::screen_text();

    run_menus(1);
    headless::keys("{F5}{Down}{Down}{Down}{Down}{Enter}"); // Outline HOME Keys
    EXPECT_EQ(HelperOptions.outline_home_keys, 1);
    headless::keys("{Esc}{F1}"); // back to the main menu, then Quick HELP
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(PendingActivity, ACTIVITY_HELP);
    EXPECT_EQ(StartMenu, MENU_MAIN);
    EXPECT_EQ(headless::screen_text(), before);
    EXPECT_EQ(win_open_count(), 0);

    // The next call shows each menu on the item last chosen in it.
    run_menus(StartMenu);
    EXPECT_EQ(highlighted(1), 1);
    headless::keys("{F5}");
    EXPECT_EQ(highlighted(5), 4);
    headless::keys("{F10}");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(StartMenu, MENU_HELPERS);
}

TEST(MenuEngine, WindowsThatCannotBeOpened) {
    struct Case {
        int windows; // storage limit of the window layer
        const char* keys;
        const char* message;
    };
    // Without room for the title box the menus still try; the first window
    // that cannot be opened is reported (with no room left for the error box
    // either, the message goes to the error output) and the menus end after
    // the error box's key, with PendingActivity as it was.
    const Case cases[] = {
        {0, "", "No room for a menu"},
        {1, "", "No room for a menu"},
        {2, "", "No room for the description"},
        {3, "{F2}", "No room for a menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        fresh();
        win_set_storage_limit(c.windows);
        PendingActivity = ACTIVITY_WORDS;
        testing::internal::CaptureStderr();
        headless::start([] { menu_run(MENU_MAIN); });
        headless::keys(c.keys);
        ASSERT_TRUE(headless::running());
        headless::keys("{Enter}"); // the error box's key
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(PendingActivity, ACTIVITY_WORDS);
        EXPECT_EQ(win_open_count(), 0);
        for (int m = 0; m <= 5; ++m) EXPECT_FALSE(MenuTable[m].created) << m;
        win_set_storage_limit(100);
    }
}

TEST(MenuEngine, AnImpossibleMenuEndsTheProgramWithStatus99) {
    for (int menu : {0, 6, -3}) {
        SCOPED_TRACE(menu);
        fresh();
        headless::start([menu] { menu_run(menu); });
        headless::keys("{Enter}"); // the error box
        EXPECT_TRUE(headless::exited());
        EXPECT_EQ(headless::exit_status(), EXIT_BAD_MENU);
    }
}

TEST(MenuEngine, TablesKeepTheirShape) {
    // Labels are written over each other when the highlight moves, so every
    // label of a menu has the menu's width; each hot key chooses one item.
    for (int slot = 1; slot < MENU_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        const MenuSlot& s = MenuTable[slot];
        const size_t width = slot <= 5 ? 33 : 24;
        int count = 0;
        while (count < MENU_ITEMS && s.items[count].row != MENU_END_ROW) ++count;
        ASSERT_LT(count, MENU_ITEMS); // the end marker is there
        EXPECT_LE(s.last, count - 1);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(std::strlen(s.items[i].label), width) << i;
            EXPECT_EQ(s.items[i].row, i + 1) << i;
            for (int j = 0; j < i && s.items[i].hot_key != 0; ++j) {
                EXPECT_NE(s.items[i].hot_key, s.items[j].hot_key) << i << " " << j;
            }
        }
    }
}
