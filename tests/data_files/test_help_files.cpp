// SPDX-License-Identifier: GPL-3.0-or-later
// tests/data_files/test_help_files.cpp: the help files h00.hlp to h13.hlp of
// every language as the pager shows them: their characters, their page
// markers, and pages that fit the page window (22 rows above the footer, 76
// visible columns, each home-key template one of them).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "languages.h"

namespace {

constexpr int kTopicCount = 14;
constexpr int kPageRows = 22;
constexpr int kVisibleColumns = 76;
constexpr int kMaxPages = 64;
constexpr int kMaxTopicPages = 4;
const std::string kMarker = "@PAGE@";

std::string help_file_path(const std::string& code, int topic) {
    char name[16];
    std::snprintf(name, sizeof name, "h%02d.hlp", topic);
    return data_languages::source_path(code, name);
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The pages as the pager cuts them: each starts after its marker (and one line
// feed right behind it) and runs to the next marker or the end of the text.
std::vector<std::string> pages_of(const std::string& text) {
    std::vector<std::string> pages;
    size_t at = text.find(kMarker);
    while (at != std::string::npos) {
        size_t start = at + kMarker.size();
        if (start < text.size() && text[start] == '\n') ++start;
        at = text.find(kMarker, start);
        pages.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    }
    return pages;
}

// The rows a page takes: one per line, the line feed that ends the last line
// opening no further row.
std::vector<std::string> rows_of(const std::string& page) {
    std::vector<std::string> rows;
    std::istringstream in(page);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

// The columns a row covers on the page: each home key's template ({k1} ..
// {k8}, {K1} .. {K8}) shows as one character.
int shown_width(const std::string& row) {
    int width = 0;
    for (size_t i = 0; i < row.size(); ++i, ++width) {
        const bool key_template = i + 3 < row.size() && row[i] == '{' &&
                                  (row[i + 1] == 'k' || row[i + 1] == 'K') && row[i + 2] >= '1' &&
                                  row[i + 2] <= '8' && row[i + 3] == '}';
        if (key_template) i += 3;
    }
    return width;
}

// How a heading names its page, "Page k of n" in English: the word before
// k and the word between k and n.
struct PageWords {
    const char* code;
    const char* page;
    const char* of;
};
// clang-format off
const PageWords PAGE_WORDS[] = {
    {"en", "Page", "of"}, {"de", "Seite", "von"}, {"fr", "Page", "sur"}, {"es", "P\xA0gina", "de"},
};
// clang-format on

const PageWords& page_words(const std::string& code) {
    for (const PageWords& w : PAGE_WORDS)
        if (code == w.code) return w;
    return PAGE_WORDS[0];
}

// A heading may carry "Page k of n"; it must then name the page's own place.
bool page_number_wrong(const std::string& page, int k, int n, const PageWords& words) {
    const std::string word = std::string(words.page) + " ";
    const std::string format = word + "%d " + words.of + " %d%c";
    size_t at = page.find(word);
    while (at != std::string::npos) {
        int shown_k = 0;
        int shown_n = 0;
        char tail = 0;
        if (std::sscanf(page.c_str() + at, format.c_str(), &shown_k, &shown_n, &tail) >= 2 &&
            (shown_k != k || shown_n != n))
            return true;
        at = page.find(word, at + 1);
    }
    return false;
}

// Everything wrong with one help file, one line each; empty when it is sound.
// A translation (`national`) may hold its national letters.
std::vector<std::string> help_file_problems(const std::string& text, bool national = false,
                                            const std::string& code = "en") {
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& what) { problems.push_back(what); };

    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (national && data_languages::national_letter(c)) continue;
        if (c != '\n' && (c < 32 || c > 126)) {
            report("byte " + std::to_string(c) + " at offset " + std::to_string(i));
            break;
        }
    }
    if (!text.empty() && text.back() != '\n') report("the last line has no line feed");

    for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + 1)) {
        bool starts_line = at == 0 || text[at - 1] == '\n';
        size_t after = at + kMarker.size();
        if (!starts_line || after >= text.size() || text[after] != '\n')
            report("a page marker at offset " + std::to_string(at) +
                   " is not on a line of its own");
    }

    std::vector<std::string> pages = pages_of(text);
    int n = static_cast<int>(pages.size());
    if (n == 0) report("no page marker");
    if (n > kMaxPages) report(std::to_string(n) + " pages, more than the pager keeps");
    for (int k = 1; k <= n; ++k) {
        const std::string& page = pages[k - 1];
        std::string where = "page " + std::to_string(k) + ": ";
        std::vector<std::string> rows = rows_of(page);
        if (page.find_first_not_of(" \n") == std::string::npos) report(where + "empty");
        if (static_cast<int>(rows.size()) > kPageRows)
            report(where + std::to_string(rows.size()) + " lines");
        for (size_t r = 0; r < rows.size(); ++r) {
            if (shown_width(rows[r]) > kVisibleColumns)
                report(where + "line " + std::to_string(r + 1) + " shows " +
                       std::to_string(shown_width(rows[r])) + " characters");
        }
        if (page_number_wrong(page, k, n, page_words(code)))
            report(where + "its \"Page k of n\" is wrong");
    }
    return problems;
}

std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    return all;
}

} // namespace

TEST(HelpFiles, EveryTopicOfTheListHasASoundFile) {
    for (const std::string& code : data_languages::codes()) {
        for (int topic = 0; topic < kTopicCount; ++topic) {
            std::string path = help_file_path(code, topic);
            std::string source;
            // A translation without a page of its own shows the English one.
            if (!read_file(path, source)) {
                if (code == "en") ADD_FAILURE() << path << " is missing";
                continue;
            }
            // A translation is UTF-8, shown in the PC character set.
            std::string problem;
            const std::string text =
                code == "en" ? source : data_languages::pc_text(source, 0, &problem);
            EXPECT_EQ(problem, "") << path;
            std::vector<std::string> problems = help_file_problems(text, code != "en", code);
            EXPECT_TRUE(problems.empty()) << path << joined(problems);
            EXPECT_LE(pages_of(text).size(), static_cast<size_t>(kMaxTopicPages))
                << path << ": a topic should read in a few pages";
        }
    }
}

// The checks above must catch each kind of broken file.
TEST(HelpFiles, BrokenFilesAreCaught) {
    const std::string line77(77, 'x');
    std::string rows23;
    for (int i = 0; i < 23; ++i) rows23 += "row\n";
    // clang-format off
    // columns: what is broken, the file's text
    const struct { const char* what; std::string text; } broken[] = {
        {"no marker",               "plain text without pages\n"},
        {"a tab",                   "@PAGE@\nkey\tmeaning\n"},
        {"a carriage return",       "@PAGE@\r\nheading\r\n"},
        {"a byte above 126",        "@PAGE@\nna\xefve\n"},
        {"no final line feed",      "@PAGE@\nheading"},
        {"a line of 77",            "@PAGE@\n" + line77 + "\n"},
        {"23 lines",                "@PAGE@\n" + rows23},
        {"77 with its keys",        "@PAGE@\n{k1}{K8}" + line77.substr(2) + "\n"},
        {"an empty page",           "@PAGE@\n@PAGE@\nheading\n"},
        {"a blank page",            "@PAGE@\nheading\n@PAGE@\n  \n\n"},
        {"marker inside a line",    "@PAGE@\nheading @PAGE@\nmore\n"},
        {"wrong page number",       "@PAGE@\nONE  Page 1 of 2\n@PAGE@\nTWO  Page 3 of 2\n"},
        {"wrong page count",        "@PAGE@\nONE  Page 1 of 3\n@PAGE@\nTWO  Page 2 of 3\n"},
    };
    // clang-format on
    for (const auto& b : broken) EXPECT_FALSE(help_file_problems(b.text).empty()) << b.what;
    EXPECT_FALSE(help_file_problems("@PAGE@\nna\x8bve\n").empty()) << "ï in an English file";
    EXPECT_TRUE(help_file_problems("@PAGE@\nna\x8bve\n", true).empty()) << "ï in a translation";
    EXPECT_FALSE(help_file_problems("@PAGE@\n\xafmehr\n", true).empty()) << "the guillemet";
    EXPECT_FALSE(
        help_file_problems("@PAGE@\nEINS  Seite 1 von 2\n@PAGE@\nZWEI  Seite 3 von 2\n", true, "de")
            .empty())
        << "a German page number";
    EXPECT_TRUE(help_file_problems("@PAGE@\nUNO  P\xA0gina 1 de 2\n@PAGE@\nDOS  P\xA0gina 2 de 2\n",
                                   true, "es")
                    .empty());

    const std::string sound = "remarks, never shown\n@PAGE@\nONE    Page 1 of 2\n\n" +
                              line77.substr(1) + "\n{k1} {K8}" + line77.substr(4) +
                              "\n@PAGE@\nTWO    Page 2 of 2\n" + rows23.substr(8);
    EXPECT_TRUE(help_file_problems(sound).empty()) << joined(help_file_problems(sound));
}
