// SPDX-License-Identifier: GPL-3.0-or-later
// tests/dialogs/dialog_fixture.h: the menus' small keyboard and texts, plus
// the file name dialog's refusal texts and refused names; helpers that read
// a dialog's interior off the screen and run a dialog on the program thread.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/character_chooser.h"
#include "dialogs/file_dialogs.h"
#include "menus/menu_fixture.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/pc.h"
#include "scratch.h"
#include "shell/data_files/screen_text.h"

namespace dialog_fixture {

// clang-format off
// the refused names of the fixture: two extensions, then names
constexpr const char* REFUSED[ST_REFUSED_NAME_COUNT] = {
    ".FIL", ".PSF", "CON", "PRN", "AUX", "NUL", "CLOCK$", "COM1", "COM2", "COM3",
    "COM4", "LPT1", "LPT2", "LPT3", "KSTR", "CORE", "MSDOS", "IBMBIO", "IBMDOS",
};
constexpr const char* BAD_EXT  = " no such extension";
constexpr const char* BAD_NAME = " no such name";
constexpr const char* NO_OPEN  = " no such file";
// clang-format on

// A fresh machine as at start-up (menu_fixture::fresh) with the dialogs'
// screen texts added.
inline void fresh() {
    menu_fixture::fresh();
    auto put = [](int offset, const char* text) {
        std::memcpy(menu_fixture::Texts + offset, text, std::strlen(text) + 1);
    };
    put(ST_FILE_BAD_EXT, BAD_EXT);
    put(ST_FILE_BAD_NAME, BAD_NAME);
    put(ST_FILE_NO_OPEN, NO_OPEN);
    for (int i = 0; i < ST_REFUSED_NAME_COUNT; ++i)
        put(ST_REFUSED_NAMES + i * ST_REFUSED_NAME_BYTES, REFUSED[i]);
}

// A dialog window whose frame's top-left corner stands at (row, column):
// text and attributes of its interior (row, column counted from 0).
struct Placement {
    int row, column;
    std::string text(int r, int c, int count) const {
        return menu_fixture::cells(row + 1 + r, column + 1 + c, count);
    }
    uint8_t attr(int r, int c) const { return headless::attr_at(row + 1 + r, column + 1 + c); }
    uint8_t corner() const { return headless::char_at(row, column); }
    // The hardware cursor as an interior position.
    int cursor_row() const { return pc_cursor_row() - row - 1; }
    int cursor_column() const { return pc_cursor_col() - column - 1; }
};

// clang-format off
inline const Placement CHOOSER     = {13, 12}; // frame corners of the three windows
inline const Placement FILE_NAME   = {11, 17};
inline const Placement DRILL_COUNT = {16, 25};
// clang-format on

// The field as the screen shows it: the characters before its first
// underscore (or all its places).
inline std::string field_shown(const Placement& w, int row, int column, int places) {
    std::string s = w.text(row, column, places);
    return s.substr(0, s.find('_'));
}

// One of the three dialogs, for the behaviour they share.
struct DialogCase {
    const char* name;
    std::function<int()> run; // the chooser's and count's result; the file name dialog's is 0
    int cancelled;            // what run gives after Esc
    Placement window;
    int field_row, field_column, places;
    const char* sample;  // keys that type a text the dialog accepts
    const char* accept;  // the key that accepts it
    const char* refused; // a key the dialog refuses with a message
};

inline std::string field_shown(const DialogCase& d) {
    return field_shown(d.window, d.field_row, d.field_column, d.places);
}

// The three dialogs; the file name dialog's sample is README.TXT in the
// current directory (see TempDirectory).
inline std::vector<DialogCase> dialogs() {
    return {
        {"chooser", [] { return character_chooser(); }, -1, CHOOSER, 5, 2, 50,
         "asdfjkl;{Space}{Enter}", "{F10}", "{Tab}"},
        {"file name",
         [] {
             file_name_dialog();
             return 0;
         },
         0, FILE_NAME, 2, 2, 50, "readme.txt", "{Enter}", "{Space}"},
        {"drill count", [] { return drill_count_dialog(); }, -1, DRILL_COUNT, 1, 33, 3, "150",
         "{Enter}", "x"},
    };
}

// A directory of the test's own made current while it lives, holding
// readme.txt; removed at the end.
struct TempDirectory {
    scratch::ScratchDir scratch{"kstrider-dialogs-"};
    std::filesystem::path path{scratch.path()};
    std::filesystem::path before;
    TempDirectory() {
        before = std::filesystem::current_path();
        std::filesystem::current_path(path);
        write("readme.txt", "Some words to type.\n");
    }
    ~TempDirectory() { std::filesystem::current_path(before); }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
    }
};

} // namespace dialog_fixture
