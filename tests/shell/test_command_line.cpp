// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: options that choose the keyboard and the screen-update
// mode, the usage error with its text, tone and status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_headless.h"
#include "shell/program.h"

namespace {

struct Parsed {
    // These are copies of the two globals taken right after the parse, so the next parse cannot
    // change a result already returned.
    bool ok;
    std::string keyboard;
    int display_mode;
};

// Both globals are set to known values first, since command_line_parse leaves its choices there
// and one row's -K would otherwise show in the next. The argv pointers point into args, which is a
// copy and gains no element after they are taken. The closing null is not counted: {"-Kfr"} gives
// a count of 2 and three pointers.
Parsed parse(std::vector<std::string> args) {
    KeyboardName = "enkbscrn";
    DisplayModeOption = 0;
    args.insert(args.begin(), "kstrider");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool ok = command_line_parse(static_cast<int>(args.size()), argv.data());
    return {ok, KeyboardName, DisplayModeOption};
}

} // namespace

TEST(CommandLine, OptionsTable) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* keyboard;
        int display_mode;
    };
    // A rejected row carries "" and 0 only as fillers, because the loop compares the keyboard and
    // mode for accepted rows alone.
    const Case cases[] = {
        {{}, true, "enkbscrn", 0},
        {{"-Kfr"}, true, "fr", 0},
        {{"-Kus", "-Kfr"}, true, "fr", 0},  // a later -K wins
        {{"-Mpaint"}, true, "enkbscrn", 1}, // the word is taken in capitals
        {{"-MFLASH"}, true, "enkbscrn", 0},
        {{"-Mpaint", "-Mflash"}, true, "enkbscrn", 0},
        {{"hello"}, true, "enkbscrn", 0}, // plain arguments are ignored
        {{"-Kdvorak", "hello"}, true, "dvorak", 0},
        {{"-K12345678"}, true, "12345678", 0}, // eight characters fit
        {{"-K123456789"}, false, "", 0},       // nine do not
        {{"-M"}, false, "", 0},
        {{"-Mcolour"}, false, "", 0},
        {{"-k"}, false, "", 0},
        {{"-m"}, false, "", 0},
        {{"-X"}, false, "", 0},
        {{"?"}, false, "", 0},
        {{"?help"}, false, "", 0},
        {{"-?"}, false, "", 0},
        {{"-"}, false, "", 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // The joined arguments appear in a failure message, which tells the rows apart.
        SCOPED_TRACE(shown);
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(p.keyboard, c.keyboard);
            EXPECT_EQ(p.display_mode, c.display_mode);
        }
    }
}

TEST(CommandLine, UsageErrorPrintsUsageSoundsAndExits91) {
    headless::reset();
    testing::internal::CaptureStdout();
    // Static storage lets the lambda use argv without a capture, and arrays give the writable
    // char* that argv needs.
    static char program[] = "kstrider";
    static char bad[] = "-X";
    static char* argv[] = {program, bad, nullptr};
    headless::start([] { kstrider_main(2, argv); });
    headless::wait_ms(500); // the tone takes its tick
    // The capture is collected before the ASSERT below, which returns from the test on failure and
    // would leave stdout captured.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_USAGE);
    EXPECT_EQ(out, "\nKEYSTRIDER:  Usage - KSTRIDER [ -Kkeyboardname ]\n"
                   "                        keyboardname = desired keyboard display\n");
    EXPECT_TRUE(headless::tone_played(1000, 1));
    EXPECT_FALSE(headless::display_shown()) << "a usage error shows no window";
}
