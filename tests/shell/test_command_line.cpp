// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: options that choose the keyboard and the screen-update
// mode, the usage error with its text, tone and status, --help and
// --version, and the keyboards named when the one asked for is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "scratch.h"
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

namespace {

// Runs the whole program with `args` and gives what it wrote on standard
// output and standard error; it has exited, or waits for more keys.
struct ProgramOutput {
    std::string out, err;
};
ProgramOutput run_program(std::vector<std::string> args, const char* keys = nullptr,
                          int wait_ms = 0) {
    static std::vector<std::string> held;
    held = std::move(args);
    held.insert(held.begin(), "kstrider");
    static std::vector<char*> argv;
    argv.clear();
    for (auto& a : held) argv.push_back(a.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    headless::start([] { kstrider_main(static_cast<int>(held.size()), argv.data()); });
    if (keys != nullptr) headless::keys(keys);
    if (wait_ms > 0) headless::wait_ms(wait_ms);
    ProgramOutput run;
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

// A home directory holding the fonts, two keyboards under made-up names and
// two language folders, with files that are no keyboards beside them.
std::string fixture_home() {
    namespace fs = std::filesystem;
    const std::string home = scratch::test_dir() + "home/";
    fs::create_directories(home + "beta.fil"); // a directory, not a keyboard nor a language
    fs::create_directories(home + "fr");
    fs::create_directories(home + "de");
    for (const char* font : {"default8x16.psf.gz", "cp865-8x8.psf.gz"})
        fs::copy_file(headless::home_dir() + font, home + font);
    fs::copy_file(headless::home_dir() + "enkbscrn.fil", home + "alpha.fil");
    fs::copy_file(headless::home_dir() + "german.fil", home + "Zulu.FIL");
    std::ofstream(home + "notes.txt") << "no keyboard\n";
    std::ofstream(home + "fil") << "no keyboard either\n";
    return home;
}

// The version as the project declares it (CMakeLists.txt's project()).
std::string project_version() {
    std::ifstream in(std::string(KSTRIDER_SOURCE_DIR) + "CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex(R"(project\(kstrider VERSION ([0-9.]+))")));
    return m.size() > 1 ? m[1].str() : "";
}

std::string first_match(const std::string& file, const char* pattern) {
    std::ifstream in(std::string(KSTRIDER_SOURCE_DIR) + file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "(none in " + file + ")";
}

} // namespace

TEST(CommandLine, HelpPrintsEveryOptionTheKeyboardsAndExits0) {
    headless::reset();
    headless::set_program_directory(fixture_home());
    // --help answers wherever it stands, after any options that parse.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-Kalpha", "hello", "--help", "-X"}}) {
        const ProgramOutput run = run_program(args);
        ASSERT_TRUE(headless::exited());
        EXPECT_EQ(headless::exit_status(), EXIT_OK);
        EXPECT_EQ(run.err, "");
        EXPECT_FALSE(headless::display_shown());
        EXPECT_TRUE(headless::tones().empty());
        for (const char* wanted :
             {"Usage: kstrider", "-KNAME", "-LCODE, --language=CODE", "-MPAINT, -MFLASH", "--help",
              "--version", "KSTRIDER_SCALE", "LANGUAGE, LC_ALL, LC_MESSAGES, LANG", "F11", "F12",
              "man 6 kstrider"})
            EXPECT_NE(run.out.find(wanted), std::string::npos) << wanted << " in\n" << run.out;
        // The keyboards are the .fil files there, whatever the case of their
        // extension; no directory, no other file.
        EXPECT_NE(run.out.find(":\n  Zulu alpha\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("beta"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("language folders there):\n  en de fr\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find("notes"), std::string::npos) << run.out;
        for (size_t at = 0, end; at < run.out.size(); at = end + 1) {
            end = run.out.find('\n', at);
            EXPECT_LE(end - at, 79u) << run.out.substr(at, end - at);
        }
    }
}

TEST(CommandLine, VersionIsTheProjectsAndTheLicenceExits0) {
    headless::reset();
    const ProgramOutput run = run_program({"--version"});
    ASSERT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_OK);
    const std::string version = project_version();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "kstrider (KEYSTRIDER) " + version);
    EXPECT_NE(run.out.find("GNU GPL version 3 or later"), std::string::npos) << run.out;
    EXPECT_FALSE(headless::display_shown());
    // The package's changelog and the AppStream entry's newest release carry
    // the same number.
    EXPECT_EQ(first_match("packaging/changelog", R"(^kstrider \(([^)]+)\))"), version);
    EXPECT_EQ(first_match("packaging/invalid.keystrider.kstrider.metainfo.xml.in",
                          R"(<release version="([^"]+)\")"),
              version);
}

TEST(CommandLine, ShortHelpAndBadOptionsStillGiveTheUsageError) {
    for (const char* arg : {"-h", "-?", "--HELP", "--help=all", "--versions", "-X"}) {
        SCOPED_TRACE(arg);
        headless::reset();
        const ProgramOutput run = run_program({arg}, nullptr, 500); // the tone takes its tick
        ASSERT_TRUE(headless::exited());
        EXPECT_EQ(headless::exit_status(), EXIT_USAGE);
        EXPECT_EQ(run.out.find("Usage:"), std::string::npos);
        EXPECT_NE(run.out.find("KEYSTRIDER:  Usage - KSTRIDER [ -Kkeyboardname ]"),
                  std::string::npos);
    }
}

TEST(CommandLine, MissingKeyboardKeepsItsBoxAndListsTheKeyboards) {
    headless::reset();
    headless::set_program_directory(fixture_home());
    const ProgramOutput run = run_program({"-Kqwertz"}, "{Enter}");
    ASSERT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_ABNORMAL);
    EXPECT_NE(run.err.find("kstrider: no keyboard \"qwertz\" in " + scratch::test_dir() +
                           "home/; the keyboards there are: Zulu alpha\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Abnormal program termination"), std::string::npos) << run.err;
}
