// SPDX-License-Identifier: GPL-3.0-or-later
// The file name dialog (capitals shown, the name kept as typed, the
// characters a name takes, national letters on a keyboard that has them, refused extensions and
// names, the open test over the DOS-like file services with "~/" and any case) and the drill count
// dialog (the count shown, digits only, 11 to 999).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/file_dialogs.h"
#include "drills/data_files/keyboard_file.h"
#include "menus/menu_commands.h"
#include "platform/machine/files.h"

using namespace dialog_fixture;

namespace {

constexpr const char* NOT_TEXT = " Not a text this keyboard can type; try again";

std::string Name;
int Result;

// HOME for one test, given back when it ends: the tests after it in the same
// process must not look for a home directory that has gone with its scratch.
struct HomeWhile {
    std::optional<std::string> before;
    explicit HomeWhile(const std::filesystem::path& home) {
        if (const char* h = std::getenv("HOME")) before = h;
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeWhile() {
        if (before)
            setenv("HOME", before->c_str(), 1);
        else
            unsetenv("HOME");
    }
    HomeWhile(const HomeWhile&) = delete;
    HomeWhile& operator=(const HomeWhile&) = delete;
};

void open_file_name() {
    Name = std::string(1, '?'); // not assigned from "?": GCC 12 takes that for an overlapping copy
    headless::start([] { Name = file_name_dialog(); });
    ASSERT_TRUE(headless::running());
}

void open_drill_count() {
    Result = 0;
    headless::start([] { Result = drill_count_dialog(); });
    ASSERT_TRUE(headless::running());
}

// The message row as far as the window's interior goes.
std::string message(const Placement& w, int row) {
    const int width = &w == &DRILL_COUNT ? 43 : 54;
    std::string s = w.text(row, 1, width - 1);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// clang-format off
// interior row, column, text, attribute
struct Cell { int row, column; std::string text; uint8_t attr; };
// clang-format on

void expect_cells(const Placement& w, std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(w.text(c.row, c.column, static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(w.attr(c.row, c.column), c.attr);
    }
}

} // namespace

TEST(FileNameDialog, Layout) {
    fresh();
    open_file_name();
    expect_cells(FILE_NAME, {
                                {0, 5, "Key in a filename or full path and filename:", 0x1A},
                                {2, 2, std::string(50, '_'), 0x1A},
                                {4, 6, "BKSP to Erase;  ESC to Menu;  F9 to Clear", 0x1F},
                                {5, 14, "<CR> to Accept and EXIT", 0x1F},
                            });
    EXPECT_EQ(headless::char_at(11, 72), 184); // 54 x 6 inside, from row 11, column 17
    EXPECT_EQ(headless::char_at(18, 17), 212);
    headless::keys("{Esc}");
    EXPECT_EQ(Name, "");
}

TEST(FileNameDialog, TakesCharactersAsANameDoes) {
    // clang-format off
    // keys typed, name shown, refusal on the message row ("" for a tone only or none), tone
    const struct { const char* keys; const char* shown; const char* refusal; bool tone; } cases[] = {
        {"ReadMe.1st",  "README.1ST", "", false},  // small letters shown as capitals
        {"{Ctrl+A}",    "\x01",       "", false},  // a control character is a character
        {"{Ctrl+Backspace}", "\x7f",  "", false},  // and so is 127, the last code taken
        {"my{Space}t",  "MY T",       "", false},  // a space inside a name
        {"{Space}",     "",           " Not a valid character for a Filename", true}, // never first
        {"a{Backspace}{Space}", "",   " Not a valid character for a Filename", true},
        {"{Tab}",       "",           " Not a valid character for a Filename", true},
        {"{F1}",        "",           "", true},
        {"{F10}",       "",           "", true},
        {"a{Home}",     "A",          "", true},
        {"a{Left}",     "A",          "", true},
        {"a{Del}",      "A",          "", true},
        {"{Ins}",       "",           "", true},
        {"{PgDn}",      "",           "", true},
        {"{Alt+X}",     "",           "", true},   // no character: never a zero byte
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh();
        open_file_name();
        headless::keys(c.keys);
        headless::wait_ms(200);
        EXPECT_EQ(field_shown(FILE_NAME, 2, 2, 50), c.shown);
        EXPECT_EQ(message(FILE_NAME, 3), c.refusal);
        EXPECT_EQ(headless::tone_played(1000, 1), c.tone);
        headless::keys("{Esc}");
    }

    // A character of the desktop's layout from code 128 up.
    fresh();
    open_file_name();
    headless::raw({0x12, true, 0x82});
    headless::raw({0x12, false, 0});
    headless::wait_ms(200);
    EXPECT_EQ(message(FILE_NAME, 3), " Not a valid character for a Filename");
    EXPECT_EQ(field_shown(FILE_NAME, 2, 2, 50), "");
    headless::keys("{Esc}");

    // Fifty characters fill the field; the next only beeps.
    fresh();
    open_file_name();
    headless::type(std::string(50, 'x'));
    headless::clear_tones();
    headless::type("y");
    headless::wait_ms(200);
    EXPECT_TRUE(headless::tone_played(1000, 1));
    EXPECT_EQ(FILE_NAME.text(2, 2, 50), std::string(50, 'X'));
    EXPECT_EQ(message(FILE_NAME, 3), "");
    headless::keys("{Esc}");
}

TEST(FileNameDialog, AcceptsOnlyANameThatIsNotRefusedAndOpens) {
    TempDirectory dir;
    dir.write("work/readme.txt", "words\n");
    dir.write("work/my notes.txt", "spaces in the name\n");
    dir.write("home/Texts/notes.txt", "in the home directory\n");
    const HomeWhile home(dir.path / "home");
    dir.write("work/keys.file", "keys\n");
    dir.write("work/con.txt", "a device name\n");
    dir.write("text/my.txt", "my own text\n");
    dir.write("work/wide.txt", std::string("\xff\xfew\0i\0d\0e\0\n\0", 12)); // UTF-16
    dir.write("work/zeros.txt", std::string("words\0\0\0\0\n", 10));
    dir.write("work/program", std::string("\x7f"
                                          "ELF\x02\x01\x01\x03\x04\x05\x06\x07\x08",
                                          13));
    std::filesystem::current_path(dir.path / "work");
    // clang-format off
    // typed, refusal ("" when the name passes)
    const struct { const char* typed; const char* refusal; } cases[] = {
        {"readme.txt",        ""},        // found as readme.txt
        {"README.TXT",        ""},
        {"..\\text\\my.txt",  ""},        // the first full stop is in a directory part
        {"../TEXT/MY.TXT",    ""},
        {"my notes.txt",      ""},
        {"~/Texts/notes.txt", ""},        // the home directory
        {"~\\TEXTS\\NOTES.TXT", ""},
        {"keys.file",         BAD_EXT},   // begins with a refused extension
        {"us.fil",            BAD_EXT},
        {"cp437.psf",         BAD_EXT},   // the fonts' extension is the second refused
        {"con",               BAD_NAME},  // compared in capitals, as shown
        {"con.txt",           BAD_NAME},  // the name before the full stop is refused
        {"console.txt",       NO_OPEN},   // names are compared whole
        {"missing.txt",       NO_OPEN},
        {"..\\text",          NO_OPEN},   // a directory is not a file to read
        {"",                  NO_OPEN},
        {"wide.txt",          ""},        // UTF-16 with its byte-order mark is text
        {"zeros.txt",         NOT_TEXT},  // a zero byte: no text
        {"program",           NOT_TEXT},  // most of it no key types
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fresh();
        open_file_name();
        headless::type(c.typed);
        headless::keys("{Enter}");
        headless::wait_ms(200);
        std::string capitals = c.typed;
        for (char& ch : capitals)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (c.refusal[0] == '\0') {
            ASSERT_TRUE(headless::finished());
            EXPECT_EQ(Name, c.typed) << "the name is kept as typed";
        } else {
            ASSERT_TRUE(headless::running()) << "a refused name keeps the dialog up";
            EXPECT_EQ(message(FILE_NAME, 3), c.refusal);
            EXPECT_EQ(FILE_NAME.attr(3, 1), 0x40);
            EXPECT_TRUE(headless::tone_played(1000, 1));
            EXPECT_EQ(field_shown(FILE_NAME, 2, 2, 50), capitals);
            headless::keys("{Esc}");
            ASSERT_TRUE(headless::finished());
            EXPECT_EQ(Name, "");
        }
    }
}

TEST(FileNameDialog, TheNameAsTypedOpensBeforeAnyOtherCase) {
    TempDirectory dir;
    dir.write("a.txt", "small letters\n");
    dir.write("A.TXT", "capitals\n");
    dir.write("B.TXT", "only in capitals\n");
    // typed, the file it opens
    for (const auto& [typed, text] :
         {std::pair{"a.txt", "small letters\n"}, std::pair{"A.TXT", "capitals\n"},
          std::pair{"b.txt", "only in capitals\n"}}) {
        SCOPED_TRACE(typed);
        fresh();
        open_file_name();
        headless::type(typed);
        headless::keys("{Enter}");
        ASSERT_TRUE(headless::finished());
        const int handle = dos_open(Name.c_str(), FileMode::text);
        ASSERT_GE(handle, 0);
        char got[32] = {};
        dos_read(handle, got, sizeof got - 1);
        dos_close(handle);
        EXPECT_STREQ(got, text);
    }
}

// On a keyboard with national letters the name takes them, shows them as
// typed (a to z alone are raised: the PC has no capital of ß) and opens the
// file whose name on disk holds them in UTF-8, whatever their case.
TEST(FileNameDialog, TakesTheNationalLettersOfTheKeyboard) {
    TempDirectory dir;
    HomeWhile home(dir.path);
    dir.write("Grüße.txt", "Viele Grüße aus Köln.\n");
    dir.write("Übung.txt", "Eine Übung.\n");
    dir.write("Café crème.txt", "Un café crème.\n");
    // typed: plain keys, and PC characters as a layout's raw keys
    const struct {
        std::vector<std::pair<std::string, uint8_t>> keys;
        const char* shown;
        const char* name;
    } cases[] = {
        {{{"~/Gr", 0}, {"", 0x81}, {"", 0xE1}, {"e.txt", 0}},
         "~/GR\x81\xE1"
         "E.TXT",
         "~/Gr\x81\xE1"
         "e.txt"},
        {{{"", 0x81}, {"BUNG.TXT", 0}},
         "\x81"
         "BUNG.TXT",
         "\x81"
         "BUNG.TXT"}, // ü for Ü
        // the letters of the dead keys ´ and `
        {{{"~/caf", 0}, {"", 0x82}, {" cr", 0}, {"", 0x8A}, {"me.txt", 0}},
         "~/CAF\x82 CR\x8A"
         "ME.TXT",
         "~/caf\x82 cr\x8A"
         "me.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        load_keyboard_file(headless::home_dir(), "german");
        open_file_name();
        for (const auto& [text, pc] : c.keys) {
            if (pc == 0) {
                headless::type(text);
            } else {
                headless::raw({0x1A, true, pc});
                headless::raw({0x1A, false, 0});
            }
        }
        headless::wait_ms(200);
        EXPECT_EQ(field_shown(FILE_NAME, 2, 2, 50), c.shown);
        EXPECT_EQ(message(FILE_NAME, 3), "");
        headless::keys("{Enter}");
        ASSERT_TRUE(headless::finished()) << message(FILE_NAME, 3);
        EXPECT_EQ(Name, c.name);
        const int handle = dos_open(Name.c_str(), FileMode::text);
        EXPECT_GE(handle, 0);
        dos_close(handle);
    }
}

TEST(FileNameDialog, AnEmptyRefusedEntryRefusesNothing) {
    // A screen-text file with empty entries (the refused names given short)
    // must not refuse every name with a full stop, or an empty base name.
    TempDirectory dir;
    dir.write("text/my.txt", "my own text\n");
    std::filesystem::create_directories(dir.path / "work");
    std::filesystem::current_path(dir.path / "work");
    for (const char* typed : {"..\\text\\my.txt", "..\\readme.txt"}) {
        SCOPED_TRACE(typed);
        fresh();
        for (int i = 0; i < 3; ++i)
            menu_fixture::Texts[ST_REFUSED_NAMES + i * ST_REFUSED_NAME_BYTES] = '\0';
        open_file_name();
        headless::type(typed);
        headless::keys("{Enter}");
        ASSERT_TRUE(headless::finished());
        EXPECT_NE(Name, "");
    }
}

TEST(DrillCountDialog, ShowsTheCurrentCountRightAligned) {
    // clang-format off
    // DrillCount, the first line
    const struct { int count; const char* line; } cases[] = {
        {20,  "Your Current Drill Count is  20 Characters"},
        {150, "Your Current Drill Count is 150 Characters"},
    };
    // clang-format on
    for (const auto& c : cases) {
        fresh();
        DrillCount = c.count;
        open_drill_count();
        expect_cells(DRILL_COUNT, {
                                      {0, 0, c.line, 0x1E},
                                      {1, 5, "Type in a number 11 to 999:", 0x1A},
                                      {1, 33, "___", 0x1A},
                                      {3, 1, "BKSP to Erase;  ESC to Menu;  F9 to Clear", 0x1F},
                                      {4, 9, "<CR> to Accept and EXIT", 0x1F},
                                  });
        EXPECT_EQ(headless::char_at(16, 69), 184); // 43 x 5 inside, from row 16, column 25
        EXPECT_EQ(headless::char_at(22, 25), 212);
        headless::keys("{Esc}");
    }
}

TEST(DrillCountDialog, TakesDigitsFrom11To999) {
    constexpr const char* RANGE = " Sorry, number range limited to 11 -> 999";
    constexpr const char* DIGIT = " Not a valid digit - must be 0 to 9";
    // clang-format off
    // keys, field shown, refusal ("" for a tone only or none), accepted value (0: still up)
    const struct { const char* keys; const char* shown; const char* refusal; int value; } cases[] = {
        {"11{Enter}",   "11",  "",    11},
        {"999{Enter}",  "999", "",    999},
        {"011{Enter}",  "011", "",    11},
        {"10{Enter}",   "10",  RANGE, 0},
        {"0{Enter}",    "0",   RANGE, 0},
        {"{Enter}",     "",    RANGE, 0},
        {"0999",        "099", "",    0},  // a fourth digit only beeps
        {"12x",         "12",  DIGIT, 0},
        {"{F10}",       "",    DIGIT, 0},  // keys without a character are no digits
        {"{Left}",      "",    DIGIT, 0},
        {"123x",        "123", "",    0},  // a full field only beeps
        {"123{F10}",    "123", "",    0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh();
        open_drill_count();
        headless::keys(c.keys);
        headless::wait_ms(200);
        if (c.value != 0) {
            ASSERT_TRUE(headless::finished());
            EXPECT_EQ(Result, 1);
            EXPECT_EQ(drill_count_value(), c.value);
            EXPECT_EQ(DrillCount, 20) << "the caller sets DrillCount";
            continue;
        }
        ASSERT_TRUE(headless::running());
        EXPECT_EQ(field_shown(DRILL_COUNT, 1, 33, 3), c.shown);
        EXPECT_EQ(message(DRILL_COUNT, 2), c.refusal);
        EXPECT_TRUE(headless::tone_played(1000, 1));
        headless::keys("{Esc}");
        EXPECT_EQ(Result, -1);
    }
}
