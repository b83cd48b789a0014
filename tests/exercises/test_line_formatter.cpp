// SPDX-License-Identifier: GPL-3.0-or-later
// The line formatter on sample texts: where lines break, sentence spacing,
// paragraph marks, line ends with and without word wrap, the end mark, the
// character total, texts without their final line end and texts with nothing
// to type; the shipped texts as recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "drills/drill_fixture.h"
#include "drills/drill_screen.h"
#include "exercises/exercise_files.h"
#include "exercises/line_formatter.h"
#include "menus/menu_commands.h"

namespace {

// Every line of `text`, with ◄ written as '<', a line feed as '/', the end
// mark as '!' and the paragraph mark as '|' in both text and lines.
std::vector<std::string> format(std::string text, bool word_wrap) {
    for (char& c : text)
        if (c == '|') c = static_cast<char>(PARAGRAPH_MARK);
    HelperOptions.word_wrap = word_wrap ? 1 : 0;
    LineFormatStart = true;
    std::vector<std::string> lines;
    while (const char* line = line_format_next(text.c_str(), 40)) {
        std::string shown;
        for (const char* p = line; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            shown += c == LINE_END_ENTER  ? '<'
                     : c == LINE_END_WRAP ? '/'
                     : c == END_MARK      ? '!'
                                          : char(c);
        }
        lines.push_back(shown);
        if (lines.size() > 100) break;
    }
    return lines;
}

std::string letters(int n, char first = 'a') {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
    return s;
}

struct Sample {
    const char* name;
    std::string text;
    bool word_wrap;
    std::vector<std::string> lines;
};

void PrintTo(const Sample& sample, std::ostream* os) {
    *os << sample.name;
}

// Nine words of four letters with their single spaces fill 45 columns; the
// first eight fill exactly 40.
const std::string Eight = "abcd efgh ijkl mnop qrst uvwx yzab cdef ";

// clang-format off
// name, text, word wrap, the lines it gives
const Sample Samples[] = {
    {"TwoSentences", "The cat sat. The dog ran.\n", false, {"The cat sat.  The dog ran.<!"}},
    {"WrapOnEndsWithLineFeed", "The cat sat. The dog ran.\n", true, {"The cat sat.  The dog ran./!"}},
    {"FortyColumnsFit", Eight + "\n", false, {"abcd efgh ijkl mnop qrst uvwx yzab cdef<!"}},
    {"OneMorePushesTheLastWord", "abcd efgh ijkl mnop qrst uvwx yzab cdefg \n", false,
        {"abcd efgh ijkl mnop qrst uvwx yzab<", "cdefg<!"}},
    {"FortyFiveLettersKeepThirtyNine", letters(45) + " next\n", false,
        {letters(39) + "<", "next<!"}},
    {"SentenceEndOfThirtyNineHasALineOfItsOwn", "Go " + letters(38) + ". on.\n", false,
        {"Go<", letters(38) + ".<", "on.<!"}},
    {"SentenceEndOfThirtyNineFirstInTheText", letters(38) + "! Yes.\n", true,
        {letters(38) + "!/", "Yes./!"}},
    {"ParagraphMarkEndsTheLine", "one.|\nTwo\n", false, {"one.<", "Two<!"}},
    {"WordAfterAParagraphMarkStartsTheNextLine", "a|b c\n", false, {"a<", "b c<!"}},
    {"ParagraphMarkFirstInTheText", "|Hello there.\n", false, {"<", "Hello there.<!"}},
    {"TwoParagraphMarksInOneWord", "Go.|On.|Up now\n", true, {"Go./", "On./", "Up now/!"}},
    {"ParagraphMarkAloneIsALineEnd", "end.|\n|\nNew start.\n", false,
        {"end.<", "<", "New start.<!"}},
    {"ParagraphMarkAloneAfterASentenceLeavesNoBlank", "The end.\n|\nNext one.\n", false,
        {"The end.<", "Next one.<!"}},
    {"ParagraphMarkAloneAfterAWord", "one two |\nthree\n", true, {"one two/", "three/!"}},
    {"NoFinalSeparator", "Hello world", false, {"Hello world<!"}},
    {"NoFinalSeparatorAfterAFullLine", Eight + "Hi. You", false, {Eight.substr(0, 39) + "<", "Hi.  You<!"}},
    {"NoFinalSeparatorAfterAParagraphMark", "one.|two", false, {"one.<", "two<!"}},
    {"QuestionAndExclamation", "Why? Now! ok\n", false, {"Why?  Now!  ok<!"}},
    {"SeparatorsInARowGiveOneSpace", "a  \n\n b\n", true, {"a b/!"}},
    {"OneWordWithoutSeparator", "Hello", false, {"Hello<!"}},
    {"OnlySeparators", " \n \n", false, {}},
    {"Empty", "", false, {}},
};
// clang-format on

class LineFormatterSample : public testing::TestWithParam<Sample> {};

} // namespace

TEST_P(LineFormatterSample, GivesItsLines) {
    const Sample& sample = GetParam();
    EXPECT_EQ(format(sample.text, sample.word_wrap), sample.lines);
}

INSTANTIATE_TEST_SUITE_P(Samples, LineFormatterSample, testing::ValuesIn(Samples),
                         [](const testing::TestParamInfo<Sample>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(LineFormatter, TotalCountsLineEndsButNotTheEndMark) {
    RunStats.length = 0;
    const std::vector<std::string> lines =
        format(Eight + Eight + "The cat sat. The dog ran.\nx\n", true);
    ASSERT_EQ(lines.size(), 3u);
    int total = 0;
    for (const std::string& line : lines) total += static_cast<int>(line.size());
    EXPECT_EQ(RunStats.length, total - 1);
    EXPECT_EQ(lines.back(), "The cat sat.  The dog ran.  x/!");
}

TEST(LineFormatter, NothingAfterTheLastLineUntilStartedAgain) {
    HelperOptions.word_wrap = 0;
    const char* text = "one two\n";
    LineFormatStart = true;
    ASSERT_NE(line_format_next(text, 40), nullptr);
    EXPECT_EQ(line_format_next(text, 40), nullptr);
    EXPECT_EQ(line_format_next(text, 40), nullptr);
    LineFormatStart = true;
    const char* again = line_format_next(text, 40);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(again), "one two\x11\x03");
}

TEST(LineFormatter, NoLineIsEverEmptyOrWider) {
    // Words of every length from 1 to 45 letters, some ending sentences,
    // some carrying paragraph marks.
    std::string text;
    for (int n = 1; n <= 45; ++n) {
        text += letters(n, static_cast<char>('a' + n % 26));
        text += n % 3 == 0 ? ". " : n % 7 == 0 ? "| " : " ";
    }
    text += "\n";
    for (bool wrap : {false, true}) {
        const std::vector<std::string> lines = format(text, wrap);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            ASSERT_FALSE(line.empty());
            const size_t shown = line.back() == '!' ? line.size() - 1 : line.size();
            EXPECT_LE(shown, 40u) << line;
            EXPECT_EQ(line[shown - 1], wrap ? '/' : '<') << line;
            EXPECT_NE(line[0], ' ') << line;
        }
    }
}

namespace {

// FNV-1a over every line of every text of a shipped file, through the store
// and the formatter, with word wrap off and on; the texts taken in sorted
// order, so that the store's random picks do not matter.
uint64_t shipped_lines_digest(const std::string& file) {
    EXPECT_TRUE(exercise_file_open((headless::home_dir() + file).c_str())) << file;
    std::set<std::string> texts;
    const size_t count = static_cast<size_t>(exercise_text_count());
    for (int i = 0; i < 64 * 40 && texts.size() < count; ++i) texts.insert(exercise_text_pick());
    EXPECT_EQ(texts.size(), count) << file;
    uint64_t digest = 14695981039346656037ull;
    auto add = [&](unsigned char c) {
        digest ^= c;
        digest *= 1099511628211ull;
    };
    for (bool wrap : {false, true}) {
        for (const std::string& text : texts) {
            HelperOptions.word_wrap = wrap ? 1 : 0;
            LineFormatStart = true;
            while (const char* line = line_format_next(text.c_str(), 40)) {
                for (const char* p = line; *p; ++p) add(static_cast<unsigned char>(*p));
                add(0);
            }
            add(1);
        }
    }
    return digest;
}

} // namespace

// The shipped texts come out line for line as they were recorded when the
// formatter last changed. A change to a shipped file changes its digest:
// check the lines it gives on screen, then record the new value printed here.
TEST(LineFormatter, ShippedTextsComeOutAsRecorded) {
    drill_fixture::fresh();
    // clang-format off
    // file, digest of its lines
    const struct { const char* file; uint64_t digest; } files[] = {
        {"kr32.typ", 0x0ad0ba20a8af7c46}, {"kr33.typ", 0x5ac41c4e783ae6ff},
        {"kr34.typ", 0x044ea012b8bea1c5}, {"kr35.typ", 0xac4e4171063ef9d3},
        {"kr36.typ", 0xedb8916853fa4877}, {"kr42.typ", 0xb831cecd9f4b2218},
        {"kr43.typ", 0x551c4c8a67a92beb}, {"kr44.typ", 0x0c47579831ef1404},
    };
    // clang-format on
    for (const auto& f : files) {
        const uint64_t digest = shipped_lines_digest(f.file);
        EXPECT_EQ(digest, f.digest) << f.file << ": 0x" << std::hex << digest;
    }
}
