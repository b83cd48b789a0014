// SPDX-License-Identifier: GPL-3.0-or-later
// tests/help/help_fixture.h: a home directory of help files written by the
// test, a small topic record with its own texts, and helpers that read the
// topic list and the page window off the screen.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/hosts/host_headless.h"
#include "scratch.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"

namespace help_fixture {

namespace fs = std::filesystem;

// clang-format off
// Where the help windows stand on the screen.
constexpr int LIST_TOP = 3, LIST_LEFT = 21;   // the list's interior, 33 x 19
constexpr int PAGE_TOP = 1, PAGE_LEFT = 1;    // the page window's interior, 78 x 23
constexpr int PAGE_TEXT_LEFT = PAGE_LEFT + 2; // page text column 2
constexpr int FOOTER_ROW = PAGE_TOP + 22;
constexpr int LIST_ENTRY_ROW[] = {0, 2, 3, 4};  // rows of the fixture's entries 0 to 3
// clang-format on

inline void put_word(uint8_t* at, int value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

inline uint8_t Texts[SCREEN_TEXT_SIZE];

inline uint8_t* topic_record() {
    return Texts + ST_HELP_TOPICS;
}
inline uint8_t* topic_entry(int k) {
    return topic_record() + 14 + ST_HELP_ENTRY_BYTES * k;
}
inline void put_entry(int k, int row, int column, const char* label, int file) {
    uint8_t* e = topic_entry(k);
    put_word(e, row);
    put_word(e + 2, column);
    std::memset(e + 4, 0, 28);
    std::memcpy(e + 4, label, std::strlen(label));
    put_word(e + 32, file);
}

// A heading and three topics (files 0, 1 and 2), entries 1 to 3 selectable,
// and texts that say which box is which.
inline void screen_texts() {
    std::memset(Texts, 0, sizeof Texts);
    auto put = [](int offset, const char* text) {
        std::memcpy(Texts + offset, text, std::strlen(text));
    };
    put_entry(0, LIST_ENTRY_ROW[0], 1, "  Topics:", 0);
    put_entry(1, LIST_ENTRY_ROW[1], 2, "  Alpha", 0);
    put_entry(2, LIST_ENTRY_ROW[2], 2, "  Beta", 1);
    put_entry(3, LIST_ENTRY_ROW[3], 2, "  Gamma", 2);
    put_word(topic_entry(4), 99);
    put_word(topic_record() + 10, 1);
    put_word(topic_record() + 12, 3);
    put(ST_HELP_FOOTER, "FOOTER: PgUp back, Esc out");
    put(ST_HELP_NO_WINDOW, "NO WINDOW");
    put(ST_HELP_NO_OPEN, "NO OPEN %s");
    put(ST_HELP_NO_LENGTH, "NO LENGTH %s");
    put(ST_HELP_TOO_SHORT, "TOO SHORT %s");
    put(ST_HELP_NO_MEMORY, "NO MEMORY %s");
    put(ST_HELP_READ_NOTHING, "NOTHING READ %s");
    put(ST_HELP_READ_ERROR, "READ ERROR %s");
    ScreenText = Texts;
}

// A fresh machine, the fixture's texts and an empty home directory of our own.
class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        screen_texts();
        home_ = scratch::test_dir();
        HomeDirectory = home_.string();
    }

    void write_help(const std::string& name, const std::string& bytes) {
        std::ofstream(home_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<long>(bytes.size()));
    }

    fs::path home_;
};

// Cells as CP437 codes.
inline std::string cells(int row, int column, int count) {
    std::string s;
    for (int c = column; c < column + count && c < 80; ++c) s += char(headless::char_at(row, c));
    return s;
}
inline std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Page text row r (from 0) as it shows: 76 columns from column 2.
inline std::string page_row(int r) {
    return trimmed(cells(PAGE_TOP + r, PAGE_TEXT_LEFT, 76));
}

// The screen's characters and attributes, for comparing before and after.
inline std::string screen_cells() {
    std::string s;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            s += char(headless::char_at(r, c));
            s += char(headless::attr_at(r, c));
        }
    return s;
}

} // namespace help_fixture
