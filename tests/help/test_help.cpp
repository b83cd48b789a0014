// SPDX-License-Identifier: GPL-3.0-or-later
// Help on the headless machine with the fixture's topic record and help
// files: the topic list's highlight, the pager and its tones, how a file is
// cut into pages and rows, every failure box, and a damaged topic record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "help/help.h"
#include "help/help_fixture.h"
#include "menus/menu_commands.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/files.h"

using namespace help_fixture;

namespace {

// The fixture entry (1 to 3) drawn highlighted, 0 for the heading, or -1.
int lit() {
    int found = -1;
    for (int k = 0; k < 4; ++k) {
        const int column = LIST_LEFT + (k == 0 ? 1 : 2);
        if (headless::attr_at(LIST_TOP + LIST_ENTRY_ROW[k], column) == 0x07) found = k;
    }
    return found;
}

bool page_window_shown() {
    return headless::char_at(0, 0) == 201 && headless::char_at(24, 79) == 188;
}

// Something to give back: text over the whole screen and the cursor at 5, 7.
void busy_screen() {
    bios_set_cursor(0, 0, 0);
    bios_write_char_attr('m', 0x4E, 80 * 25);
    bios_set_cursor(0, 5, 7);
    bios_write_char_attr('#', 0x21, 3);
}

void start_help(int topic) {
    headless::start([topic] { help_run(topic); });
    ASSERT_TRUE(headless::running());
}

std::string three_pages() {
    return "remarks for the writer\n@PAGE@\nFIRST page\nsecond row\n@PAGE@\nSECOND page\n"
           "@PAGE@\nTHIRD page\n";
}

} // namespace

TEST_F(HelpTest, TopicListStartsOnTheTopicMovesWrapsAndGivesTheScreenBack) {
    busy_screen();
    const std::string before = screen_cells();
    start_help(1); // file number 1 is Beta's, entry 2
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(trimmed(cells(LIST_TOP, LIST_LEFT + 1, 20)), "  Topics:");
    EXPECT_EQ(headless::attr_at(LIST_TOP, LIST_LEFT + 1), 0x70);
    EXPECT_EQ(headless::attr_at(LIST_TOP - 1, LIST_LEFT - 1), 0x17); // the frame

    struct Step {
        const char* keys;
        int lit;
    };
    // Down keys move down; up keys and every key without a direction move up.
    const Step steps[] = {
        {"{Up}", 1},    {"{Up}", 3},    {"{Down}", 1},      {"{Down}", 2}, {"{Tab}", 3},
        {"{Space}", 1}, {"{Right}", 2}, {"{End}", 3},       {"{PgDn}", 1}, {"{Left}", 3},
        {"{Home}", 2},  {"{PgUp}", 1},  {"{Backspace}", 3}, {"x", 2},      {"{F5}", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::keys(s.keys);
        EXPECT_EQ(lit(), s.lit);
    }
    headless::keys("{Esc}");
    ASSERT_TRUE(headless::finished());
    EXPECT_EQ(screen_cells(), before);
    int row = 0, column = 0;
    bios_get_cursor(0, &row, &column);
    EXPECT_EQ(row * 100 + column, 507);
    EXPECT_EQ(win_open_count(), 0);
    EXPECT_EQ(topic_record()[4], 0); // the open flag
}

// The highlight starts on the topic asked for only among the selectable
// entries: past the last of them it starts on the first.
TEST_F(HelpTest, ATopicPastTheLastSelectableEntryStartsOnTheFirst) {
    put_word(topic_record() + 12, 2); // Gamma, entry 3, is no longer selectable
    start_help(2);
    EXPECT_EQ(lit(), 1);
    headless::keys("{Up}");
    EXPECT_EQ(lit(), 2) << "wrapped to the last selectable entry";
    headless::keys("{Esc}");
    EXPECT_TRUE(headless::finished());
}

TEST_F(HelpTest, PagerPagesBothWaysAndSoundsAtTheEnds) {
    write_help("h00.hlp", three_pages());
    start_help(0);
    ASSERT_EQ(lit(), 1);
    headless::keys("{Enter}");
    ASSERT_TRUE(page_window_shown());
    EXPECT_EQ(cells(0, 1, 10), "\xB5 Alpha \xC6\xCD");
    EXPECT_EQ(page_row(0), "FIRST page");
    EXPECT_EQ(page_row(1), "second row");
    EXPECT_EQ(headless::attr_at(PAGE_TOP, PAGE_TEXT_LEFT), 0x17);
    EXPECT_EQ(trimmed(cells(FOOTER_ROW, PAGE_LEFT, 78)), "FOOTER: PgUp back, Esc out");
    EXPECT_EQ(headless::attr_at(FOOTER_ROW, PAGE_LEFT), 0x1F);
    int row = 0, column = 0;
    bios_get_cursor(0, &row, &column);
    EXPECT_EQ(row * 100 + column, 2580); // parked off the screen

    struct Step {
        const char* keys;
        const char* first_row;
        bool tone;
    };
    const Step steps[] = {
        {"{PgUp}", "FIRST page", true}, // nothing before page 1
        {"a", "SECOND page", false},      {"{Enter}", "THIRD page", false},
        {"{Down}", "THIRD page", true}, // nothing after the last
        {"{PgUp}", "SECOND page", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        headless::clear_tones();
        headless::keys(s.keys);
        headless::wait_ms(200);
        EXPECT_EQ(page_row(0), s.first_row);
        EXPECT_EQ(page_row(1), s.first_row[0] == 'F' ? "second row" : "");
        EXPECT_EQ(headless::tone_played(1000, 1), s.tone);
        EXPECT_EQ(headless::tones().size(), s.tone ? 1u : 0u);
    }
    // Esc goes back to the list on the same topic; Enter opens it at page 1.
    headless::keys("{Esc}");
    EXPECT_FALSE(page_window_shown());
    EXPECT_EQ(lit(), 1);
    headless::keys("{Enter}");
    EXPECT_EQ(page_row(0), "FIRST page");
    headless::keys("{Esc}{Esc}");
    EXPECT_TRUE(headless::finished());
}

TEST_F(HelpTest, QuietModeSilencesBothEnds) {
    write_help("h00.hlp", three_pages());
    HelperOptions.quiet = 1;
    start_help(0);
    headless::keys("{Enter}{PgUp}{Down}{Down}{Down}{Down}");
    headless::wait_ms(200);
    EXPECT_EQ(page_row(0), "THIRD page");
    EXPECT_TRUE(headless::tones().empty());
}

TEST_F(HelpTest, FilesAreCutIntoPagesAndRows) {
    const std::string digits = "0123456789";
    std::string long_line;
    for (int i = 0; i < 10; ++i) long_line += digits; // 100 characters
    std::string rows30;
    for (int i = 1; i <= 30; ++i) rows30 += "row " + std::to_string(i) + "\n";
    // clang-format off
    // columns: what, the file, the first rows shown, a text never shown
    const struct {
        const char* what;
        std::string file;
        std::vector<std::string> rows;
        const char* hidden;
    } cases[] = {
        {"no marker",             "a file of plain words\n",        {"ERROR", ""},            "plain"},
        {"five bytes, the least", "zyxwv",                          {"ERROR", ""},            "zyxwv"},
        {"text before a marker",  "SECRET words\n@PAGE@\nshown\n",  {"shown", ""},            "SECRET"},
        {"a line of 100",         "@PAGE@\n" + long_line + "\n",    {long_line.substr(0, 76),
                                                                     long_line.substr(79)},   nullptr},
        {"carriage returns",      "@PAGE@\none\rtwo\r\nthree\n",    {"one", "two", "three"},  "\u266A"},
        {"marker inside a line",  "@PAGE@heading\nnext\n",          {"heading", "next"},      "@PAGE@"},
        {"Ctrl-Z ends the data",  "@PAGE@\nkept\n\x1AGONE\n",        {"kept", ""},             "GONE"},
        {"30 lines",              "@PAGE@\n" + rows30,              {"row 1", "row 2"},       "row 23"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        write_help("h01.hlp", c.file);
        start_help(1);
        headless::keys("{Enter}");
        ASSERT_TRUE(page_window_shown());
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(page_row(int(r)), c.rows[r]);
        if (c.hidden != nullptr) {
            EXPECT_EQ(headless::screen_text().find(c.hidden), std::string::npos);
        }
        EXPECT_EQ(trimmed(cells(FOOTER_ROW, PAGE_LEFT, 78)), "FOOTER: PgUp back, Esc out");
        headless::keys("{Esc}{Esc}");
        EXPECT_TRUE(headless::finished());
    }
}

// The home keys' templates as the keyboard in use types and prints them;
// each takes one column, so a line of 76 with templates shows whole.
TEST_F(HelpTest, TheHomeKeysTemplatesFollowTheKeyboardInUse) {
    // clang-format off
    // columns: keyboard, its home keys as typed, as printed
    const struct { const char* keyboard; const char* typed; const char* capitals; } cases[] = {
        {"enkbscrn", "a s d f j k l ;",    "A S D F J K L ;"},
        {"german",   "a s d f j k l \x94", "A S D F J K L \x99"},
        {"french",   "q s d f j k l m",    "Q S D F J K L M"},
        {"spanish",  "a s d f j k l \xA4", "A S D F J K L \xA5"},
    };
    // clang-format on
    const std::string wide = std::string(68, '-') + "{k1}{k2}{k3}{k4}{k5}{k6}{k7}{k8}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        SetUp();
        load_keyboard_file(headless::home_dir(), c.keyboard);
        write_help("h01.hlp", "@PAGE@\n{k1} {k2} {k3} {k4} {k5} {k6} {k7} {k8}\n"
                              "{K1} {K2} {K3} {K4} {K5} {K6} {K7} {K8}\n" +
                                  wide + "\n{k9} {x1} {k1\nnext\n");
        start_help(1);
        headless::keys("{Enter}");
        ASSERT_TRUE(page_window_shown());
        EXPECT_EQ(page_row(0), c.typed);
        EXPECT_EQ(page_row(1), c.capitals);
        std::string keys = c.typed;
        keys.erase(std::remove(keys.begin(), keys.end(), ' '), keys.end());
        EXPECT_EQ(page_row(2), std::string(68, '-') + keys);
        EXPECT_EQ(page_row(3), "{k9} {x1} {k1") << "what is no template stays as written";
        EXPECT_EQ(page_row(4), "next");
        headless::keys("{Esc}{Esc}");
        EXPECT_TRUE(headless::finished());
    }
}

TEST_F(HelpTest, TheSixtyFifthMarkerEndsTheLastPage) {
    std::string file;
    for (int n = 1; n <= 66; ++n) file += "@PAGE@\nPAGE " + std::to_string(n) + "\n";
    write_help("h00.hlp", file);
    start_help(0);
    headless::keys("{Enter}");
    std::string seen;
    for (int n = 1; n < 64; ++n) {
        headless::keys("n");
        seen += page_row(0) + "|";
    }
    EXPECT_EQ(page_row(0), "PAGE 64");
    headless::clear_tones();
    headless::keys("n");
    headless::wait_ms(200);
    EXPECT_EQ(page_row(0), "PAGE 64");
    EXPECT_TRUE(headless::tone_played(1000, 1));
    EXPECT_EQ(seen.find("PAGE 65"), std::string::npos);
}

TEST_F(HelpTest, EachFailureIsBoxedWithTheFileNameAndEndsHelp) {
    // clang-format off
    // columns: what, whether h02.hlp is there, its bytes, the box's first line
    const struct {
        const char* what;
        bool present;
        std::string file;
        const char* message;
    } cases[] = {
        {"missing",         false, "",                    "NO OPEN h02.hlp"},
        {"four bytes",      true,  "@PAG",                "TOO SHORT h02.hlp"},
        {"too big to hold", true,  std::string(70000, 'x'), "NO MEMORY h02.hlp"},
        {"only Ctrl-Z",     true,  "\x1A@PAGE@",           "NOTHING READ h02.hlp"},
        {"read error",      true,  "@PAGE@\nx\n",          "READ ERROR h02.hlp"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.present) write_help("h02.hlp", c.file);
        busy_screen();
        const std::string before = screen_cells();
        start_help(2);
        if (std::string(c.what) == "read error") files_inject_read_error(EIO);
        headless::keys("{Enter}");
        files_inject_read_error(0);
        EXPECT_NE(headless::screen_text().find(c.message), std::string::npos)
            << headless::screen_text();
        headless::keys("{Enter}"); // dismisses the box; help has ended
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(screen_cells(), before);
        EXPECT_EQ(win_open_count(), 0);
    }
}

// A box text whose % is more than the file name's one %s is shown as it
// stands, never given arguments it does not have.
TEST_F(HelpTest, ABoxTextWithMorePlaceholdersIsShownAsItStands) {
    const char text[] = "NO OPEN %s OR %s";
    std::memcpy(Texts + ST_HELP_NO_OPEN, text, sizeof text);
    start_help(2);
    headless::keys("{Enter}");
    EXPECT_NE(headless::screen_text().find(text), std::string::npos) << headless::screen_text();
    headless::keys("{Enter}");
    EXPECT_TRUE(headless::finished());
}

// Without room for a window the box has none either: its message goes to the
// error output.
TEST_F(HelpTest, WindowsThatCannotOpenAreReported) {
    for (int room : {0, 1}) { // no list; a list but no page window
        SCOPED_TRACE(room);
        SetUp();
        write_help("h00.hlp", three_pages());
        win_set_storage_limit(room);
        testing::internal::CaptureStderr();
        start_help(0);
        if (room == 1) headless::keys("{Enter}");
        headless::keys("{Enter}"); // the box's key
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("NO WINDOW"), std::string::npos) << said;
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(win_open_count(), 0);
    }
}

// Rows that never end the list, labels that fill their field, selectable
// entries and a topic beyond the list, file numbers without a file or an
// entry for the title: help stays inside the record and says what it cannot
// open.
TEST_F(HelpTest, DamagedTopicRecordStaysInsideItsBytes) {
    uint8_t* rec = topic_record();
    std::memset(rec, 0xEE, 557);
    for (int k = 0; k < 15; ++k) {
        uint8_t* e = topic_entry(k);
        put_word(e, k + 1);
        put_word(e + 2, 1);
        std::memset(e + 4, 'A' + k, 28);
        put_word(e + 32, k == 14 ? 0xFFFF : 20 + k);
    }
    put_word(rec + 4, 0); // not open
    put_word(rec + 10, -3);
    put_word(rec + 12, 400);
    const std::vector<uint8_t> after(Texts + ST_HELP_TOPICS + 557, Texts + SCREEN_TEXT_SIZE);
    write_help("h20.hlp", "@PAGE@\nentry zero\n");

    start_help(40);
    EXPECT_EQ(cells(LIST_TOP + 1, LIST_LEFT + 1, 28), std::string(27, 'A') + " ");
    EXPECT_EQ(headless::attr_at(LIST_TOP + 1, LIST_LEFT + 1), 0x07); // entry 0: the first
    headless::keys("{Enter}");
    EXPECT_EQ(page_row(0), "entry zero");
    EXPECT_EQ(cells(0, 1, 5), "\xB5  \xC6\xCD"); // file 20 has no entry 21 for a title
    headless::keys("{Esc}{Up}");
    EXPECT_EQ(headless::attr_at(LIST_TOP + 15, LIST_LEFT + 1), 0x07); // wrapped to entry 14
    headless::keys("{Enter}");
    EXPECT_NE(headless::screen_text().find("NO OPEN h65535.hlp"), std::string::npos);
    headless::keys("{Enter}");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(std::vector<uint8_t>(Texts + ST_HELP_TOPICS + 557, Texts + SCREEN_TEXT_SIZE), after);
}
