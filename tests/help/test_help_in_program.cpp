// SPDX-License-Identifier: GPL-3.0-or-later
// Help inside the whole program with the shipped screen texts and help
// files: Quick HELP from every menu and check-list, and F1 during a drill,
// open the list on their own topic, and that topic opens its own file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/help_fixture.h"
#include "menus/menu_commands.h"
#include "menus/menu_engine.h"
#include "platform/hosts/host_headless.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"

using namespace help_fixture;

namespace {

char program_name[] = "kstrider";
char* plain_argv[] = {program_name, nullptr};

int entry_word(int k, int field) {
    const uint8_t* at = ScreenText + ST_HELP_TOPICS + 14 + ST_HELP_ENTRY_BYTES * k + field;
    return at[0] | (at[1] << 8);
}
std::string entry_label(int k) {
    return reinterpret_cast<const char*>(ScreenText + ST_HELP_TOPICS + 14 +
                                         ST_HELP_ENTRY_BYTES * k + 4);
}

// The entry whose label the list shows highlighted, or -1.
int highlighted_entry() {
    for (int k = 0; k < 15 && entry_word(k, 0) != 99; ++k) {
        const int row = LIST_TOP + entry_word(k, 0);
        const int column = LIST_LEFT + entry_word(k, 2);
        if (headless::attr_at(row, column) == 0x07 &&
            cells(row, column, int(entry_label(k).size())) == entry_label(k))
            return k;
    }
    return -1;
}

} // namespace

TEST(HelpInProgram, QuickHelpEverywhereAndF1InADrillOpenTheirOwnTopic) {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000); // the title screens give way to the menus
    ASSERT_TRUE(headless::running());

    struct Step {
        const char* where;
        const char* keys; // from the menu the last help left
        int topic;
    };
    // Each check-list's frame grows for a tenth of a second; the drill
    // counts down for two seconds before F1 counts.
    const Step steps[] = {
        {"MAIN MENU", "{F1}", 1},
        {"BEGINNER DRILLS", "{F2}{F1}", 3},
        {"ADD MORE LETTERS", "{F3}{wait 200}{F1}", 7},
        {"ADD NUMBERS", "{F4}{wait 200}{Enter}", 8}, // Enter on its Quick HELP item
        {"ADD CAPITALS", "{F5}{wait 200}{F1}", 9},
        {"INTERMEDIATE EXERCISES", "{Right}{F1}", 4},
        {"ADVANCED EXERCISES", "{Right}{F1}", 5},
        {"KEYBOARD HELPERS", "{Right}{F1}", 6},
        {"a drill", "{F10}{wait 3000}{F1}", 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.where);
        headless::keys(s.keys);
        EXPECT_EQ(HelpTopic, s.topic);
        ASSERT_EQ(highlighted_entry(), s.topic + 1) << headless::screen_text();
        EXPECT_EQ(entry_word(s.topic + 1, 32), s.topic);

        headless::keys("{Enter}");
        const std::string title = "\xB5 " + entry_label(s.topic + 1).substr(2) + " \xC6";
        EXPECT_EQ(cells(0, 1, int(title.size())), title);
        EXPECT_NE(page_row(0), "ERROR");
        EXPECT_NE(page_row(0), "");
        headless::keys("{Esc}{Esc}{wait 200}");
        EXPECT_EQ(ScreenState, SCREEN_TEXT_MODE);
        EXPECT_NE(PendingActivity, ACTIVITY_HELP);
    }
    // After F1 in a lesson the menus start again from the MAIN MENU, with
    // the drill still the chosen lesson.
    EXPECT_EQ(CurrentMenu, MENU_MAIN);
    EXPECT_EQ(PendingActivity, ACTIVITY_DRILL);
    EXPECT_NE(headless::screen_text().find("MAIN MENU"), std::string::npos);
    headless::request_quit();
}
