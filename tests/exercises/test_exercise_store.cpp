// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise-file store: files it refuses and what it says, cleaning,
// cutting at the markers, the empty-text note, the cycle of picks and the
// cache of the last file.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "exercises/exercise_files.h"
#include "menus/drill_selection.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/files.h"
#include "scratch.h"
#include "shell/services/random.h"

namespace {

// What the store's keyboard offers: no '~', nothing above 127.
void fresh() {
    headless::reset();
    TypeableSet = "abcdefghijklmnopqrstuvwxyz ;,.'/-=\n1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ@!?";
    random_seed(77);
}

// Writes a file into the test's scratch directory.
std::string write_file(const std::string& name, const std::string& bytes) {
    return scratch::test_file("kstore_" + name, bytes);
}

// Opens in direct mode (nothing here shows an error box).
void open_ok(const std::string& path) {
    ASSERT_TRUE(exercise_file_open(path.c_str())) << path;
}

std::vector<std::string> picks(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(exercise_text_pick());
    return out;
}

std::string numbered_texts(int count) {
    std::string data = "Remarks before the first text.\n";
    for (int i = 0; i < count; ++i) data += "@TEXT@\nt" + std::to_string(i) + "\n";
    return data;
}

struct Refusal {
    const char* name;
    std::string bytes; // the file; empty: no file at all
    int read_errno;    // injected into the read
    const char* first_line;
};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

// clang-format off
// name, file contents, injected read error, first line of the error box
const Refusal Refusals[] = {
    {"Missing",   "",                          0,   "Unable to OPEN file"},
    {"FourBytes", "abcd",                      0,   "File has been clobbered."},
    {"TooLong",   std::string(65532, 'a'),     0,   "File is over 65,531 bytes."},
    {"CtrlZFirst", "\x1a" "abcdef\n",          0,   "Attempt to read past EOF"},
    {"ReadFails", "@TEXT@\nabc def\n",         EIO, "Read Error for file:"},
    // No text to type: never an exercise of "^" or one cut at a zero byte.
    {"ZeroFirst", std::string("\0\0\0\0words\n", 10), 0, "Not a text for this keyboard."},
    {"ZeroInside", std::string("words\0more words\n", 17), 0, "Not a text for this keyboard."},
    {"Binary",    std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20), 0,
                                                    "Not a text for this keyboard."},
    {"UTF16WithoutMark", std::string("w\0o\0r\0d\0s\0\n\0", 12), 0, "Not a text for this keyboard."},
    {"UTF16Zero", std::string("\xff\xfew\0\0\0s\0\n\0", 10), 0, "Not a text for this keyboard."},
    {"MostlyMarks", "\x01\x02\x03\x04\x05\x06\x0e\x0f\x10 ok\n", 0, "Not a text for this keyboard."},
    {"OverAQuarter", "~~~ abcdef\n",            0,   "Not a text for this keyboard."}, // 3 of 11
};
// clang-format on

class StoreRefuses : public testing::TestWithParam<Refusal> {};

} // namespace

TEST_P(StoreRefuses, SaysSoAndLeavesNothingLoaded) {
    const Refusal& refusal = GetParam();
    fresh();
    const std::string good = write_file(std::string(refusal.name) + "_good", "@TEXT@\nfine one\n");
    open_ok(good);
    std::string path = scratch::test_file(std::string("kstore_") + refusal.name);
    if (!refusal.bytes.empty())
        path = write_file(refusal.name, refusal.bytes);
    else
        std::remove(path.c_str());

    bool opened = true;
    headless::start([&] {
        files_inject_read_error(refusal.read_errno);
        opened = exercise_file_open(path.c_str());
    });
    ASSERT_TRUE(headless::running()) << "the error box waits for a key";
    EXPECT_NE(headless::screen_text().find(refusal.first_line), std::string::npos)
        << headless::screen_text();
    headless::keys("{Esc}");
    ASSERT_TRUE(headless::finished());
    EXPECT_FALSE(opened);
    EXPECT_EQ(exercise_text_count(), 0) << "the earlier file is gone too";
    files_inject_read_error(0);
    open_ok(good);
    EXPECT_STREQ(exercise_text_pick(), "fine one\n");
}

INSTANTIATE_TEST_SUITE_P(Files, StoreRefuses, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(ExerciseStore, AnEmptyPathNeverMatchesAnEmptyStore) {
    fresh();
    bool opened = true;
    headless::start([&] { opened = exercise_file_open(""); });
    EXPECT_NE(headless::screen_text().find("Unable to OPEN file"), std::string::npos);
    headless::keys("{Esc}");
    EXPECT_FALSE(opened);
}

TEST(ExerciseStore, FileSizesAtTheLimits) {
    fresh();
    open_ok(write_file("five", "abcde"));
    EXPECT_EQ(exercise_text_count(), 1);
    EXPECT_EQ(picks(3), std::vector<std::string>(3, "abcde")) << "one text, every time";

    std::string longest(65531, 'x');
    for (size_t i = 40; i < longest.size(); i += 41) longest[i] = '\n';
    open_ok(write_file("longest", longest));
    EXPECT_EQ(std::string(exercise_text_pick()).size(), longest.size());
}

TEST(ExerciseStore, MarkersCutTheTexts) {
    fresh();
    open_ok(
        write_file("three", "A title, never typed\n@TEXT@\nfirst\n@TEXT@\nsecond\n@TEXT@third"));
    EXPECT_EQ(exercise_text_count(), 3);
    const std::vector<std::string> got = picks(30);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
              (std::set<std::string>{"first\n", "second\n", "third"}));

    open_ok(write_file("seventy", numbered_texts(70)));
    EXPECT_EQ(exercise_text_count(), 64);
    const std::vector<std::string> many = picks(64 * 12);
    const std::set<std::string> seen(many.begin(), many.end());
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(seen.count("t63\n"), 1u) << "the 64th text ends at the 65th marker";
    EXPECT_EQ(seen.count("t64\n"), 0u);
}

TEST(ExerciseStore, AnEmptyTextGivesTheNoteWithItsIndex) {
    fresh();
    open_ok(write_file("adjacent", "@TEXT@\na b\n@TEXT@\nc d\n@TEXT@@TEXT@\ne f\n"));
    ASSERT_EQ(exercise_text_count(), 4);
    const std::vector<std::string> got = picks(20);
    const std::set<std::string> seen(got.begin(), got.end());
    EXPECT_EQ(seen, (std::set<std::string>{"a b\n", "c d\n", "<no text [2]>\n\n", "e f\n"}));
}

TEST(ExerciseStore, CleaningKeepsOnlyWhatTheKeyboardShows) {
    struct Case {
        std::string raw, text;
    };
    // clang-format off
    // the file's bytes, the one text it gives
    const Case cases[] = {
        {"a\tb\vc\bd\fe\af\n",        "a b c d e f\n"},   // whitespace controls become spaces
        {"x~y\xe9z\x1b! and on\n",    "x^y^z^! and on\n"}, // no key: '^'
        {"one\x14two\n",              "one\x14two\n"},    // the paragraph mark stays
        {"mac\rline\r\nends\n\rx\n",  "mac\nline\nends\n\nx\n"}, // CR alone, CR LF, LF
        {"before\x1a" "after\n",      "before"},          // Ctrl-Z ends the data
        {"@TE~T@\nkept words\n",      "@TE^T@\nkept words\n"}, // a marker must be typeable
        {"~~ ab c\n",                  "^^ ab c\n"},       // a quarter "^" is still text
    };
    // clang-format on
    fresh();
    int n = 0;
    for (const Case& c : cases) {
        open_ok(write_file("clean" + std::to_string(n++), c.raw));
        EXPECT_EQ(exercise_text_pick(), c.text);
    }
}

TEST(ExerciseStore, UTF8TextIsReadAsCharacters) {
    struct Case {
        std::string raw, text;
    };
    // ASCII as UTF-16, low byte first.
    auto le16 = [](const std::string& ascii) {
        std::string s;
        for (char c : ascii) s += std::string{c, '\0'};
        return s;
    };
    const std::string at_the_limit = [] {
        std::string s;
        for (int i = 0; i < 32765; ++i) s += "\xC3\xA9";
        return s + "\n"; // 65,531 bytes
    }();
    // clang-format off
    // the file's bytes, the one text it gives
    const Case cases[] = {
        {"It\xE2\x80\x99s a \xE2\x80\x9Cnice\xE2\x80\x9D caf\xC3\xA9 \xE2\x80\x94 really.\n",
                                                        "It's a \"nice\" cafe - really.\n"},
        {"\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9A\xE2\x80\x9B\xE2\x80\xB2\n", "'''''\n"},
        {"\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x9E\xE2\x80\xB3\n",             "\"\"\"\"\n"},
        {"\xE2\x80\x93\xE2\x80\x94\xE2\x80\x92\xE2\x88\x92\n",             "----\n"},
        {"wait\xE2\x80\xA6\n",                                             "wait...\n"},
        {"a\xC2\xA0" "b\xE2\x80\x89" "c\xE3\x80\x80" "d\n",                "a b c d\n"}, // no-break, thin, wide
        {"\xC3\xA9\xC3\xB1\xC3\xBC\xC3\xA7 \xC3\x89\xC3\x91\xC3\x9C\xC3\x87\n", "enuc ENUC\n"},
        {"\xC3\x9F\xC3\xA6\xC5\x93 \xC3\x86\xC5\x92\n",                    "ssaeoe AEOE\n"},
        {"\xC5\x82\xC3\xB8\xC4\x8D\xC8\x99\n",                             "locs\n"}, // stroke, caron, comma below
        {"end.\xC2\xB6" "Next\n",                                          "end.\x14Next\n"}, // the pilcrow
        {"cafe\xCC\x81\n",                                                 "cafe\n"}, // an accent after its letter
        {"\xEF\xBB\xBF@TEXT@\nfirst\n",                                    "first\n"}, // a leading byte-order mark
        {"\xEF\xBB\xBFonly text\n",                                         "only text\n"}, // and one before a text without markers
        {"a\xEF\xBB\xBF" "b\n",                                            "a^b\n"},  // one inside the text
        {"5 \xE2\x82\xAC, \xE2\x86\x92 \xF0\x9F\x98\x80 \xC3\x97 in all\n", "5 ^, ^ ^ ^ in all\n"}, // nothing to type
        {"caf\xC3\xA9\r\nnext\r\nlone\rcr\ttab\n",                         "cafe\nnext\nlone\ncr tab\n"},
        {"the last line ends in CR LF\r\n",                                "the last line ends in CR LF\n"},
        {"Plain text, as ever.\n",                                         "Plain text, as ever.\n"},
        {at_the_limit,                                std::string(32765, 'e') + "\n"}, // the limit is in bytes
        // Not UTF-8 throughout: an old PC text, byte by byte.
        {"caf\xC3\xA9 \xC3 au lait\n",                                     "caf^^ ^ au lait\n"}, // a lead byte alone
        {"\xC3\xA9 \xC0\xAF an overlong form\n",                           "^^ ^^ an overlong form\n"},  // an overlong form
        {"\xC3\xA9 \xE0\x80\xAF three bytes for one\n",                    "^^ ^^^ three bytes for one\n"}, // and one of three bytes
        {"\xC3\xA9 \xED\xA0\x80 a surrogate in it\n",                      "^^ ^^^ a surrogate in it\n"}, // a surrogate
        {"\xC3\xA9 \xF4\x90\x80\x80 beyond the last one\n",                "^^ ^^^^ beyond the last one\n"}, // past U+10FFFF
        {"\xC3\xA9 cut short at the end \xE2\x80",                         "^^ cut short at the end ^^"},  // cut at the end
        // UTF-16 with its byte-order mark, either way round, read as UTF-8 is.
        {std::string("\xff\xfe" "c\0" "a\0" "f\0" "\xe9\0" "\r\0\n\0" "\x1c\x20" "o\0" "k\0" "\r\0", 22),
                                                                           "cafe\n\"ok\n"},
        {std::string("\xfe\xff" "\0c" "\0a" "\0f" "\0\xe9" "\0\r" "\x20\x1d" "\0o" "\0k" "\0\n", 20),
                                                                           "cafe\n\"ok\n"},
        {std::string("\xff\xfe" "@\0T\0E\0X\0T\0@\0\n\0" "h\0i\0 \0" "=\xd8\0\xde" " \0" "\x00\xd8" "x\0y\0z\0", 36),
                                                                           "hi ^ ^xyz"}, // a pair, a lone surrogate
        {"\xff\xfe" + std::string("=\xd8\x00\xe0", 4) + le16("! and words"), "^^! and words"}, // a high half before no low half
        {"\xff\xfe" + le16("ok then") + "x",                               "ok then^"}, // an odd byte at the end
        {"\xff\xfe" + le16("a") + "\xff\xff" + le16("b and words"),        "a^b and words"}, // U+FFFF, the last of three bytes
    };
    // clang-format on
    fresh();
    TypeableSet += '"';
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw.substr(0, 60)));
        open_ok(write_file("utf8_" + std::to_string(n++), c.raw));
        EXPECT_EQ(exercise_text_pick(), c.text);
    }

    // A spelling the keyboard cannot type whole is one "^".
    fresh();
    open_ok(write_file("utf8_no_quote", "\xE2\x80\x9Cnice\xE2\x80\x9D words\n"));
    EXPECT_STREQ(exercise_text_pick(), "^nice^ words\n") << "this keyboard has no '\"'";
}

TEST(ExerciseStore, TenTextsCycleEightAtRandomThenInOrder) {
    fresh();
    open_ok(write_file("ten", numbered_texts(10)));
    const std::vector<std::string> got = picks(18);
    auto lowest_unused = [&](int from, int to) {
        const std::set<std::string> used(got.begin() + from, got.begin() + to);
        for (int i = 0; i < 10; ++i) {
            const std::string t = "t" + std::to_string(i) + "\n";
            if (!used.count(t)) return t;
        }
        return std::string();
    };
    EXPECT_EQ(std::set<std::string>(got.begin(), got.begin() + 8).size(), 8u);
    EXPECT_EQ(got[8], lowest_unused(0, 8));
    // The tenth request starts a new cycle instead of giving the last text.
    EXPECT_EQ(std::set<std::string>(got.begin() + 9, got.begin() + 17).size(), 8u);
    EXPECT_EQ(got[17], lowest_unused(9, 17));
}

TEST(ExerciseStore, OneCachedNameForAllFiles) {
    fresh();
    const std::string words = write_file("words", "@TEXT@\nold one\n@TEXT@\nold two\n");
    const std::string sentences = write_file("sentences", "@TEXT@\nA sentence.\n");
    open_ok(words);
    const std::string first = exercise_text_pick();

    // The same file again, unchanged, is not read again, and its cycle goes on.
    open_ok(words);
    const std::string second = exercise_text_pick();
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(0, 4), "old ");

    // Edited under the same name (to the same size; its time a second on, as
    // an editor's save a moment later), it is read again: it used to be shown
    // as it was the first time.
    const auto written = std::filesystem::last_write_time(words);
    write_file("words", "@TEXT@\nnew one\n@TEXT@\nnew two\n");
    std::filesystem::last_write_time(words, written + std::chrono::seconds(1));
    open_ok(words);
    EXPECT_EQ(std::string(exercise_text_pick()).substr(0, 4), "new ") << "read again";

    open_ok(sentences);
    EXPECT_STREQ(exercise_text_pick(), "A sentence.\n");
    write_file("words", "@TEXT@\nlast one\n");
    open_ok(words);
    EXPECT_STREQ(exercise_text_pick(), "last one\n") << "one cached name for all files";
}
