// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_screentext.cpp: the screen-text generator run as the
// build runs it, on our source with one fault put in: it must stop, name the
// entry and the fault, and leave no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scratch.h"
#include "shell/data_files/screen_text.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the generator on `source`, writing into `dir`.
tool_run::ToolRun run_generator(const std::string& source, const fs::path& dir) {
    // Passes no flag, so the default empty one is used. The output keeps its shipped name under
    // `dir`, where the test below looks for it, measures it and plants a stale copy.
    return tool_run::run("make_screentext", "screen_texts.txt", source,
                         (dir / SCREEN_TEXT_FILE_NAME).string());
}

// A row is one substitution in the otherwise good source and the complaint it must cause. In the
// first row "Version 1.0.0" comes to 13 characters where the room is 12, and the message quotes
// both numbers.
struct Fault {
    const char* what;
    // Only the first match is changed, so the text must be long enough to hit the entry meant: the
    // wrong-placeholder row carries the following "[help_too_short]" heading to pin its "%s" to
    // the entry just before it.
    const char* find;    // text of our source to change
    // May be empty, which cuts the found text out, as the missing-entry row does with a heading
    // and its line together.
    const char* replace; // what it becomes
    // Looked for as a substring, so a row may stop before the end of the message. It starts with
    // the entry in brackets, so the same complaint about another entry does not pass.
    const char* message; // part of the generator's message
};

// clang-format off
// fault                        source text                    becomes                                   message
const Fault Faults[] = {
    {"text over its room",      "|Version 1.0",                "|Version 1.0.0",                         "[title_small_1]: 13 characters overflow its room of 12"},
    {"error box of four lines", "|a menu window\n",            "|a menu window\n|and more\n|and more\n", "[menu_no_window]: an error box shows at most three lines"},
    {"error line over 35",      "|Cannot open help file %s\n", "|Cannot open the requested help file %s\n", "[help_no_open]: shows up to 43 columns in the error box"},
    {"a stray percent sign",    "|Accuracy: %d percent",       "|Accuracy: %d%%",                        "[result_accuracy]: holds a % that is not one of its placeholders"},
    {"a placeholder too few",   "|        Time: %02d:%02d",    "|        Time: %02d",                    "[result_time]: takes the placeholders \"dd\" but holds \"d\""},
    {"the wrong placeholder",   "|help file %s\n\n[help_too_short]", "|help file %d\n\n[help_too_short]", "[help_no_length]: takes the placeholders \"s\""},
    {"a missing entry",         "[closing_prompt]\n| Press any key to leave KEYSTRIDER...\n", "", "[closing_prompt]: the entry is missing"},
    {"an unknown entry",        "[quit_question]",             "[quit_asking]",                          "[quit_asking]: no such entry"},
    {"a name in small letters", "|CORE\n",                     "|core\n",                                "[refused_names]: names are written in capitals"},
    {"a name too long",         "|IBMDOS\n",                   "|IBMDOS7\n",                             "[refused_names]: a name has 1 to 6 characters"},
    {"keyboard files allowed",  "|.FIL\n",                     "|.TXT\n",                                "[refused_names]: the keyboard files' extension .FIL must be refused"},
    {"a topic's file number",   " 6  4  3 |",                  " 6  4  4 |",                             "[help_topics]: entry 4 carries file number 3"},
    {"a record off its panel",  "10 2 |touch typing",          "10 5 |touch typing",                     "[title_left]: columns 5 to 35 do not fit"},
    {"a countdown text shorter","|   GO!    |",                "|   GO!|",                              "[ready_go]: the countdown texts overwrite each other"},
    {"no PC character",         "|Speed and accuracy",         "|Speed → accuracy €",                    "[title_right]: U+20AC has no place in the PC character set"},
    {"too many opening lines",  "|                 Press any key to begin...\n", "|\n|\n|\n|                 Press any key to begin...\n", "[opening_text]: shows at most 21 lines"},
};
// clang-format on

TEST(MakeScreenText, RefusesEveryFaultNamingItsEntry) {
    // The directory macro is joined to "data/" with no separator, so its value has to end in a
    // slash.
    const std::string source =
        tool_run::read_text(std::string(KSTRIDER_SOURCE_DIR) + "data/screen_texts.txt");
    // read_text gives an empty string for a file it cannot open; stopping here shows a wrong path
    // as such, and not as a row whose text has vanished.
    ASSERT_FALSE(source.empty());
    const fs::path dir = scratch::test_dir();

    // The unchanged source has to build first. If it failed by itself, the status of 1 expected in
    // the loop would prove nothing about the faults put in.
    const tool_run::ToolRun good = run_generator(source, dir);
    ASSERT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(fs::file_size(dir / SCREEN_TEXT_FILE_NAME), SCREEN_TEXT_SIZE);

    for (const Fault& f : Faults) {
        SCOPED_TRACE(f.what);
        // Cut from the untouched source each time, so faults do not pile up from row to row.
        const std::string broken = tool_run::with_fault(source, f.find, f.replace);
        ASSERT_FALSE(broken.empty()) << "the source no longer holds: " << f.find;
        // Every refused run should remove the output, so it is planted again for each row;
        // otherwise the check at the end of the loop would pass merely because nothing had been
        // written. The unnamed stream closes at the end of this statement, so the bytes are on
        // file before the tool starts.
        std::ofstream(dir / SCREEN_TEXT_FILE_NAME) << "left from an earlier build";
        const tool_run::ToolRun run = run_generator(broken, dir);
        // Exactly 1, not just non-zero: run() reports -1 when the tool could not be started or did
        // not exit normally, and that must not count as a refusal.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(f.message), std::string::npos) << run.output;
        // An earlier file is gone, so the build cannot go on with stale texts.
        EXPECT_FALSE(fs::exists(dir / SCREEN_TEXT_FILE_NAME));
    }
}

} // namespace
