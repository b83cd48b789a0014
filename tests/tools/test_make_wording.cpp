// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_wording.cpp: the wording generator run as the build
// runs it, on our source with one fault put in: it must stop, name the entry,
// its line and the fault, and leave no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/hosts/host_headless.h"
#include "scratch.h"
#include "shell/services/wording.h"
#include "shell/services/wording_load.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
using tool_run::read_text;

// Runs the generator on `source`, writing into `dir`.
tool_run::ToolRun run_generator(const std::string& source, const fs::path& dir,
                                const std::string& flag = "") {
    return tool_run::run("make_wording", "wording.txt", source, (dir / WORDING_FILE_NAME).string(),
                         flag);
}

struct Fault {
    const char* what;
    const char* find;    // text of our source to change
    const char* replace; // what it becomes
    const char* message; // part of the generator's message
};

// clang-format off
// fault                      source text                  becomes                                message
const Fault Faults[] = {
    {"a title over its room", "|MAIN MENU\n",              "|MAIN MENU OF EVERY LESSON THERE IS\n", "[menu_main_title]: covers up to 34 columns where 31 fit"},
    {"a line too few",        "|Letters:\n",               "",                                    "[chooser_labels]: holds exactly 4 lines, not 3"},
    {"a placed text too far", "5 |Key in a filename",      "11 |Key in a filename",               "[name_label]: covers up to 55 columns where 54 fit"},
    {"the wrong placeholder", "| No more room for %s;",    "| No more room for %d;",              "[chooser_no_room]: takes the placeholders \"s\" but holds \"d\""},
    {"a home key in a title", "|MAIN MENU\n",              "|{k1} MENU\n",                        "[menu_main_title]: names no home key here"},
    {"answer letters small",  "[quit_yes]\n|Y\n",          "[quit_yes]\n|y\n",                    "[quit_yes]: answer letters are capitals"},
    {"a missing entry",       "[loading]\n|Loading tables...\n", "",                              "[loading]: the entry is missing"},
    {"an unknown entry",      "[quit_no]",                 "[quit_never]",                        "[quit_never]: no such entry in the wording map"},
    {"an entry twice",        "[quit_no]\n|N\n",           "[quit_no]\n|N\n[quit_no]\n|N\n",      "[quit_no]: the entry is written twice"},
    {"a line without its bar","|Loading tables...\n",      "Loading tables...\n",                 "[loading]: a line of an entry starts with |"},
    {"no PC character",       "|Loading tables...",        "|Loading tables €",                   "[loading]: U+20AC has no place in the PC character set"},
    {"not UTF-8",             "|Loading tables...",        "|Loading \xff tables",                "[loading]: the text is not UTF-8"},
};
// clang-format on

} // namespace

TEST(MakeWording, BuildsTheShippedFileAndRefusesEveryFaultNamingItsEntry) {
    const std::string source = read_text(std::string(KSTRIDER_SOURCE_DIR) + "data/wording.txt");
    ASSERT_FALSE(source.empty());
    const fs::path dir = scratch::test_dir();

    const tool_run::ToolRun good = run_generator(source, dir);
    ASSERT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(read_text((dir / WORDING_FILE_NAME).string()),
              read_text(headless::home_dir() + WORDING_FILE_NAME));
    ASSERT_TRUE(wording_read_file((dir / WORDING_FILE_NAME).string()));
    EXPECT_STREQ(wording_line(W_CHOOSER_HELP, 2),
                 "\x11- -\x10 Edit; ESC=Menu; F9=Clear; F10=accept and EXIT")
        << "the source's arrows as the PC character set has them";

    for (const Fault& f : Faults) {
        SCOPED_TRACE(f.what);
        const std::string broken = tool_run::with_fault(source, f.find, f.replace);
        ASSERT_FALSE(broken.empty()) << "the source no longer holds: " << f.find;
        std::ofstream(dir / WORDING_FILE_NAME) << "left from an earlier build";
        const tool_run::ToolRun run = run_generator(broken, dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(f.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("wording.txt:"), std::string::npos) << "the line is named";
        // An earlier file is gone, so the build cannot go on with stale texts.
        EXPECT_FALSE(fs::exists(dir / WORDING_FILE_NAME));
    }
}

// A translation made before an entry was added still builds; the entry is
// named, and the program shows its English text.
TEST(MakeWording, ATranslationLackingAnEntryIsBuiltWithANote) {
    std::string source = read_text(std::string(KSTRIDER_SOURCE_DIR) + "data/wording.txt");
    const std::string entry = "[loading]\n|Loading tables...\n";
    const size_t at = source.find(entry);
    ASSERT_NE(at, std::string::npos);
    source.erase(at, entry.size());
    const fs::path dir = scratch::test_dir();
    const tool_run::ToolRun run = run_generator(source, dir, "--translation");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[loading]: not translated yet; English is shown"), std::string::npos)
        << run.output;
    ASSERT_TRUE(wording_load(headless::home_dir(), "en") == 0);
    fs::create_directories(dir / "xx");
    fs::copy_file(dir / WORDING_FILE_NAME, dir / "xx" / WORDING_FILE_NAME);
    fs::copy_file(headless::home_dir() + WORDING_FILE_NAME, dir / WORDING_FILE_NAME,
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(wording_load(dir.string() + "/", "xx"), 0);
    EXPECT_STREQ(wording(W_LOADING), "Loading tables...");
}
