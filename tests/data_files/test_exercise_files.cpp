// SPDX-License-Identifier: GPL-3.0-or-later
// tests/data_files/test_exercise_files.cpp: the eight exercise files that come
// with the program in every language, checked against what the exercise
// store and the line formatter rely on: typeable characters, markers, texts
// and their lengths.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "languages.h"

namespace {

struct ExerciseFile {
    const char* name;
    int min_lines;   // fewest formatted lines of 40 columns a text may take
    int max_lines;   // most
    bool paragraphs; // paragraph marks (code 20) allowed
    bool sentences;  // every text ends a sentence
};

// Shown by name when a case fails.
void PrintTo(const ExerciseFile& file, std::ostream* os) {
    *os << file.name;
}

// clang-format off
// file, fewest lines, most lines, paragraph marks allowed, texts end a sentence
constexpr ExerciseFile Files[] = {
    {"kr32.typ", 5,  8, false, false},
    {"kr33.typ", 5,  8, false, false},
    {"kr34.typ", 5,  8, false, false},
    {"kr35.typ", 5,  8, false, false},
    {"kr36.typ", 5,  8, false, false},
    {"kr42.typ", 3,  6, false, true},
    {"kr43.typ", 3,  6, false, true},
    {"kr44.typ", 6, 12, true,  true},
};
// clang-format on

constexpr char Marker[] = "@TEXT@";
constexpr size_t MarkerLength = sizeof Marker - 1;
constexpr int Width = 40;
constexpr size_t LongestWord = 38;
constexpr size_t MostTexts = 64;
constexpr size_t ShortestFile = 5;
constexpr size_t LongestFile = 65531;
constexpr char ParagraphMark = 20;

using Problems = std::vector<std::string>;

std::string read_file(const char* name) {
    std::ifstream in(std::string(KSTRIDER_SOURCE_DIR) + "data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of a language as the store reads it: English as its bytes, a
// translation's UTF-8 as PC characters, its pilcrows as paragraph marks.
// What cannot be read so goes into `problems`; a missing file is one.
std::string read_language_file(const std::string& code, const char* name, Problems* problems) {
    std::string bytes;
    if (!data_languages::read(data_languages::source_path(code, name), &bytes)) {
        problems->push_back("missing");
        return bytes;
    }
    if (code == "en") return bytes;
    std::string problem;
    std::string text = data_languages::pc_text(bytes, ParagraphMark, &problem);
    if (!problem.empty()) problems->push_back(problem);
    return text;
}

// The texts as the store cuts them: each starts after its marker (and the one
// line feed behind it) and runs to the next marker or the end of the file.
std::vector<std::string> texts_of(const std::string& data) {
    std::vector<std::string> texts;
    size_t at = data.find(Marker);
    while (at != std::string::npos) {
        size_t start = at + MarkerLength;
        if (start < data.size() && data[start] == '\n') start++;
        at = data.find(Marker, start);
        texts.push_back(data.substr(start, at == std::string::npos ? at : at - start));
    }
    return texts;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// How many lines the typist gets: words joined by one space, two after a
// sentence end, a line ends where the next word with its spaces would pass
// the width, and a paragraph mark ends the line after its word.
int formatted_lines(const std::string& text) {
    int lines = 0;
    int used = 0;
    for (const std::string& word : words_of(text)) {
        bool paragraph = word.find(ParagraphMark) != std::string::npos;
        int need = static_cast<int>(word.size()) + 1;
        if (!paragraph && std::strchr(".?!", word.back())) need++;
        if (used > 0 && used + need > Width) {
            lines++;
            used = 0;
        }
        used += need;
        if (paragraph) {
            lines++;
            used = 0;
        }
    }
    return lines + (used > 0 ? 1 : 0);
}

std::string text_label(size_t t, const std::string& text) {
    return "text " + std::to_string(t) + " (" + text.substr(0, 30) + "...)";
}

// Only printable characters and line feeds (and in a translation its
// national letters), and paragraph marks where the file may have them: right
// after a paragraph's last word, at a line end.
Problems check_characters(const ExerciseFile& file, const std::string& data,
                          bool national = false) {
    Problems problems;
    if (data.size() < ShortestFile) problems.push_back("shorter than 5 bytes: clobbered");
    if (data.size() > LongestFile) problems.push_back("longer than the store can hold");
    for (size_t i = 0; i < data.size(); i++) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n' || (c >= 32 && c <= 126)) continue;
        if (national && data_languages::national_letter(c)) continue;
        if (c == ParagraphMark && file.paragraphs) {
            if (i > 0 && data[i - 1] != ' ' && data[i - 1] != '\n' && i + 1 < data.size() &&
                data[i + 1] == '\n')
                continue;
            problems.push_back("paragraph mark out of place at offset " + std::to_string(i));
            continue;
        }
        problems.push_back("byte " + std::to_string(c) + " at offset " + std::to_string(i));
    }
    return problems;
}

// Markers on lines of their own, 1 to 64 texts, none empty, each ending with
// a line end (a last word without one is never typed), no word too long.
Problems check_texts(const std::string& data) {
    Problems problems;
    if (data.empty() || data.back() != '\n')
        problems.push_back("the file lacks its final line end");
    for (size_t at = data.find(Marker); at != std::string::npos; at = data.find(Marker, at + 1)) {
        if (at == 0 || data[at - 1] != '\n' || at + MarkerLength >= data.size() ||
            data[at + MarkerLength] != '\n')
            problems.push_back("marker not on a line of its own at offset " + std::to_string(at));
    }
    std::vector<std::string> texts = texts_of(data);
    if (texts.empty()) problems.push_back("no marker");
    if (texts.size() > MostTexts) problems.push_back("more than 64 texts");
    for (size_t t = 0; t < texts.size(); t++) {
        const std::string& text = texts[t];
        std::vector<std::string> words = words_of(text);
        if (words.empty()) {
            problems.push_back("text " + std::to_string(t) + " is empty");
            continue;
        }
        if (text.back() != '\n') problems.push_back(text_label(t, text) + " lacks its line end");
        for (const std::string& word : words)
            if (word.size() > LongestWord)
                problems.push_back(text_label(t, text) + " has a word too long: " + word);
    }
    return problems;
}

// A length that suits one exercise of the file's layout, and in sentence
// files no text that stops in the middle of a sentence.
Problems check_lengths(const ExerciseFile& file, const std::string& data) {
    Problems problems;
    std::vector<std::string> texts = texts_of(data);
    for (size_t t = 0; t < texts.size(); t++) {
        int lines = formatted_lines(texts[t]);
        if (lines < file.min_lines || lines > file.max_lines)
            problems.push_back(text_label(t, texts[t]) + " takes " + std::to_string(lines) +
                               " lines");
        std::vector<std::string> words = words_of(texts[t]);
        if (file.sentences && !words.empty()) {
            std::string last = words.back();
            while (last.size() > 1 && std::strchr("\"')", last.back())) last.pop_back();
            if (!std::strchr(".?!", last.back()))
                problems.push_back(text_label(t, texts[t]) + " stops mid-sentence");
        }
    }
    return problems;
}

std::string joined(const Problems& problems) {
    std::string all;
    for (const std::string& problem : problems) all += "\n  " + problem;
    return all;
}

class ShippedExerciseFile : public testing::TestWithParam<ExerciseFile> {};

TEST_P(ShippedExerciseFile, HoldsOnlyTypeableCharacters) {
    for (const std::string& code : data_languages::codes()) {
        Problems problems;
        const std::string data = read_language_file(code, GetParam().name, &problems);
        for (const std::string& p : check_characters(GetParam(), data, code != "en"))
            problems.push_back(p);
        EXPECT_TRUE(problems.empty()) << code << " " << GetParam().name << ":" << joined(problems);
    }
}

TEST_P(ShippedExerciseFile, CutsIntoTextsThatEndWithALineEnd) {
    for (const std::string& code : data_languages::codes()) {
        Problems problems, reading; // what cannot be read is the first check's
        const std::string data = read_language_file(code, GetParam().name, &reading);
        for (const std::string& p : check_texts(data)) problems.push_back(p);
        EXPECT_TRUE(problems.empty()) << code << " " << GetParam().name << ":" << joined(problems);
    }
}

TEST_P(ShippedExerciseFile, EveryTextSuitsOneExercise) {
    for (const std::string& code : data_languages::codes()) {
        Problems problems, reading; // what cannot be read is the first check's
        const std::string data = read_language_file(code, GetParam().name, &reading);
        for (const std::string& p : check_lengths(GetParam(), data)) problems.push_back(p);
        EXPECT_TRUE(problems.empty()) << code << " " << GetParam().name << ":" << joined(problems);
    }
}

std::string file_label(const testing::TestParamInfo<ExerciseFile>& info) {
    std::string name = info.param.name;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedExerciseFile, testing::ValuesIn(Files), file_label);

// The hard sentences are where the typist meets every symbol of the keyboard.
TEST(HardSentences, UseEverySymbolOfTheKeyboard) {
    std::string all;
    for (const std::string& text : texts_of(read_file("kr43.typ"))) all += text;
    std::string missing;
    for (char c = 33; c < 127; c++)
        if (!std::isalnum(static_cast<unsigned char>(c)) && all.find(c) == std::string::npos)
            missing += c;
    EXPECT_EQ(missing, "") << "symbols that no text of kr43.typ uses";
}

// Each rule, broken once in a small file, is reported.
TEST(ExerciseFileChecks, ReportEachBrokenRule) {
    // A sentence file with paragraphs whose texts take one or two lines.
    constexpr ExerciseFile Sample = {"sample", 1, 2, true, true};
    const std::string Long(39, 'x');
    const std::string Many = [] {
        std::string data;
        for (int i = 0; i < 65; i++) data += "@TEXT@\nGo.\n";
        return data;
    }();
    struct Case {
        std::string data;
        std::string problem;
    };
    // clang-format off
    // file contents, words of the problem reported
    const Case Cases[] = {
        {"@TE\n",                                           "clobbered"},
        {"about\n@TEXT@\nGo\tnow.\n",                        "byte 9"},
        {"about\n@TEXT@\nGo \xe9t\xe9.\n",                   "byte 233"},
        {"about\n@TEXT@\nGo.\r\n",                           "byte 13"},
        {"about\n@TEXT@\nOne. \x14\nTwo.\n",                 "paragraph mark out of place"},
        {"about\n@TEXT@\nOne.\x14 Two.\n",                   "paragraph mark out of place"},
        {"about\n@TEXT@\nGo now.",                           "final line end"},
        {"about\n@TEXT@\nGo now. @TEXT@\nStop.\n",           "marker not on a line"},
        {"about\n@TEXT@\n@TEXT@\nGo now.\n",                 "text 0 is empty"},
        {"about\n@TEXT@\n \n@TEXT@\nGo now.\n",              "text 0 is empty"},
        {"about\nGo now.\n",                                 "no marker"},
        {Many,                                               "more than 64"},
        {"about\n@TEXT@\nGo " + Long + ".\n",                "word too long"},
        {"about\n@TEXT@\nGo on and on, round the bend and over the hills, "
         "past the old farm and down to the sea.\n",        "takes 3 lines"},
        {"about\n@TEXT@\nGo on and on\n",                    "mid-sentence"},
    };
    // clang-format on
    for (const Case& c : Cases) {
        Problems problems = check_characters(Sample, c.data);
        for (const std::string& p : check_texts(c.data)) problems.push_back(p);
        for (const std::string& p : check_lengths(Sample, c.data)) problems.push_back(p);
        EXPECT_NE(joined(problems).find(c.problem), std::string::npos)
            << "expected \"" << c.problem << "\" for " << testing::PrintToString(c.data)
            << ", got:" << joined(problems);
    }
    EXPECT_EQ(joined(check_characters({"words", 1, 2, false, false}, "a\n@TEXT@\nGo.\x14\nOn.\n")),
              "\n  byte 20 at offset 12")
        << "a word file may not hold paragraph marks";
    // A translation's letters pass, its pilcrow is a paragraph mark; a
    // guillemet and a capital the PC lacks do not.
    std::string problem;
    const std::string french = data_languages::pc_text("a\n@TEXT@\nÉté à Noël.¶\nÇa va, señor?\n",
                                                       ParagraphMark, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(joined(check_characters(Sample, french, true)), "");
    EXPECT_NE(joined(check_characters(Sample, french, false)), "") << "an English file has none";
    EXPECT_NE(
        joined(check_characters(
            Sample, data_languages::pc_text("a\n@TEXT@\n«Oui».\n", ParagraphMark, &problem), true)),
        "");
    data_languages::pc_text("a\n@TEXT@\nÀ bientôt.\n", ParagraphMark, &problem);
    EXPECT_EQ(problem, "U+00C0 has no PC character");
    std::string good = "about\n@TEXT@\nGo now.\x14\nStop!\n@TEXT@\n\"Why?\"\n";
    EXPECT_EQ(joined(check_characters(Sample, good)) + joined(check_texts(good)) +
                  joined(check_lengths(Sample, good)),
              "");
}

} // namespace
