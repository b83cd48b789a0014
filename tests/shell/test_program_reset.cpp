// SPDX-License-Identifier: GPL-3.0-or-later
// program_reset and the state records: a run of the whole program through
// the menus, the helpers, a check-list, a drill, an exercise, a dialog and
// help goes exactly as the same run before it, however that one left the
// program's values; and the records' reset itself: start values, floors in
// order, buffers a record owns given back.
#include <gtest/gtest.h>

#include <string>

#include "common/state_record.h"
#include "menus/menu_engine.h"
#include "platform/hosts/host_headless.h"
#include "shared_state.h"
#include "shell/program.h"

namespace {

char program_name[] = "kstrider";
char* plain_argv[] = {program_name, nullptr};

// The screens and tones of one user's way through the program, from its
// start on a fresh machine to its end.
std::string one_session() {
    headless::reset();
    headless::start([] { kstrider_main(1, plain_argv); });
    headless::wait_ms(60000); // past the title screens
    std::string trace;
    auto look = [&trace](const char* step, const std::string& keys) {
        headless::keys(keys);
        headless::wait_ms(2000);
        trace += std::string("== ") + step + "\n" + headless::screen_dump();
    };
    look("helpers", "{F5}{F2}{F3}{F6}"); // Quiet Mode, Hidden Keys, Finger Lines
    look("letters", "{Right}{F2}{F3}{wait 200}{Down}{Enter}{Esc}"); // e i added
    look("drill", "{F10}{wait 9000}asdfe{Esc}");
    look("phrases", "{F3}{F6}{F10}{wait 9000}the{Esc}");
    look("count", "{F5}{F9}{wait 200}5{Esc}");
    look("own text", "{F4}{F5}{wait 200}abc{Esc}");
    look("help", "{F1}{wait 500}{PgDn}");
    look("help left", "{Esc}{wait 500}");
    trace += "== tones " + std::to_string(headless::tones().size()) + "\n";
    headless::request_quit();
    return trace;
}

// What a case sees that starts from program_reset alone, as every case does:
// the data files and drill lists as start-up reads them, then the menus and
// the main loop's passes without the title screens or start-up's own resets.
std::string one_probe() {
    headless::reset();
    program_reset();
    HomeDirectory = headless::home_dir();
    start_up_data_files();
    start_up_drill_lists();
    headless::start([] {
        for (;;) {
            menu_run(StartMenu);
            main_loop_pass();
        }
    });
    std::string trace;
    for (const char* keys : {"{F2}{F3}{wait 200}{Down}{Down}{Enter}{Esc}", // a check-list
                             "{F10}{wait 9000}asd{Esc}",                   // a drill
                             "{F3}{F6}{F10}{wait 9000}the{Esc}",           // the phrases again
                             "{F1}{wait 500}{PgDn}", "{Esc}{wait 500}"}) { // help
        headless::keys(keys);
        headless::wait_ms(2000);
        trace += std::string("== ") + keys + "\n" + headless::screen_dump();
    }
    headless::request_quit();
    return trace;
}

} // namespace

TEST(ProgramReset, NothingOfOneRunReachesTheNext) {
    const std::string probed = one_probe();
    const std::string first = one_session();
    // The first run left its choices, marks, windows and texts behind; the
    // start-up of the next one resets them all, and so does program_reset.
    const std::string second = one_session();
    EXPECT_EQ(first, second);
    EXPECT_EQ(one_probe(), probed);
}

namespace {

int StartsSeen = 0;

struct LowerRecord {
    int value = 7;
    int* self = &value; // a record may point into itself
};
StateRecord<LowerRecord, StateFloor::services> Lower;

struct UpperRecord {
    int value = 1;
    int copied = 0;
    std::string text = "start";
    // Runs after every record below it holds its start value.
    void start() {
        copied = Lower->value;
        ++StartsSeen;
    }
};
StateRecord<UpperRecord, StateFloor::menus> Upper;

} // namespace

TEST(ProgramReset, RecordsStartAgainFloorByFloor) {
    Lower->value = 99;
    Lower->self = nullptr;
    Upper->value = 5;
    Upper->text = std::string(100, 'x'); // a buffer of its own, given back by the reset
    StartsSeen = 0;
    program_reset();
    EXPECT_EQ(Lower->value, 7);
    EXPECT_EQ(Lower->self, &Lower->value);
    EXPECT_EQ(Upper->value, 1);
    EXPECT_EQ(Upper->text, "start");
    EXPECT_EQ(Upper->copied, 7); // read from the lower floor after its reset
    EXPECT_EQ(StartsSeen, 1);

    // The machine's records are the host's to reset, not the program's.
    StartsSeen = 0;
    Lower->value = 3;
    state_reset_machine();
    EXPECT_EQ(Lower->value, 3);
    EXPECT_EQ(StartsSeen, 0);
}

TEST(ProgramReset, ARecordThatEndsLeavesTheList) {
    {
        StateRecord<UpperRecord, StateFloor::menus> scoped;
        scoped->value = 2;
    }
    StartsSeen = 0;
    program_reset(); // reaches Upper alone, not the record whose scope ended
    EXPECT_EQ(StartsSeen, 1);
}
