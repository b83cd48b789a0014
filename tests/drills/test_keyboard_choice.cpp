// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/test_keyboard_choice.cpp: the keyboard chosen from the
// desktop's layout: each shipped keyboard told by what its own legends type
// at the probe positions, layouts we do not ship, and the whole program
// starting on the desktop's keyboard unless -K names one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "drills/keyboard_choice.h"
#include "keyboard_layouts.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/cp437.h"
#include "shell/program.h"

namespace {

// Where each probe position stands in a layout's rows: row and column of the
// character key on the ANSI and on the ISO block.
struct Place {
    int row, ansi_column, iso_column;
};
// clang-format off
// Q, W, E, Y, Z, A, M, ; and the key left of Enter (the backslash key on ANSI)
const Place PROBE_PLACES[LAYOUT_PROBES] = {
    {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 5, 5}, {3, 0, 1}, {2, 0, 0}, {3, 6, 7}, {2, 9, 9},
    {1, 12, -1},
};
// clang-format on

// What a desktop set to the layout types at the probe positions, read from
// the legends the generator draws.
void layout_chars(const KeyboardLayout& layout, uint8_t chars[LAYOUT_PROBES]) {
    const bool iso = layout.geometry == Geometry::iso;
    for (int i = 0; i < LAYOUT_PROBES; ++i) {
        Place p = PROBE_PLACES[i];
        if (iso && p.iso_column < 0) p = {2, 11, 11}; // the ISO key left of Enter
        const int column = iso ? p.iso_column : p.ansi_column;
        chars[i] = cp437_from_utf8(layout.rows[p.row].keys[column].plain);
    }
}

std::map<uint16_t, uint8_t> desktop_of(const uint8_t chars[LAYOUT_PROBES]) {
    std::map<uint16_t, uint8_t> layout;
    for (int i = 0; i < LAYOUT_PROBES; ++i) layout[LAYOUT_PROBE_SCANS[i]] = chars[i];
    return layout;
}

char program_name[] = "kstrider";

} // namespace

TEST(KeyboardChoice, EveryShippedKeyboardIsToldByItsOwnLegends) {
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
        const KeyboardLayout& layout = KEYBOARD_LAYOUTS[i];
        uint8_t chars[LAYOUT_PROBES];
        layout_chars(layout, chars);
        const char* chosen = keyboard_for_layout(chars);
        EXPECT_STREQ(chosen ? chosen : "(none)", layout.name);
    }
}

TEST(KeyboardChoice, LayoutsWeDoNotShipLeaveTheDefault) {
    // clang-format off
    // what, Q, W, E, Y, Z, A, M, ; and the key left of Enter
    const struct {
        const char* what;
        uint8_t chars[LAYOUT_PROBES];
    } cases[] = {
        {"no desktop",        {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Swiss German",      {'q', 'w', 'e', 'z', 'y', 'a', 'm', 0x94, '$'}},
        {"Belgian",           {'a', 'z', 'e', 'y', 'w', 'q', ',', 'm', 0xE6}},
        {"Colemak Mod-DH",    {'q', 'w', 'f', 'j', 'z', 'a', 'h', 'o', '\\'}},
        {"US, one key unknown", {'q', 'w', 'e', 'y', 'z', 'a', 'm', ';', 0}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(keyboard_for_layout(c.chars), nullptr) << c.what;
}

TEST(KeyboardChoice, ADesktopKeyboardWhoseFileIsMissingLeavesTheDefault) {
    headless::reset();
    uint8_t chars[LAYOUT_PROBES];
    layout_chars(*layout_named("german"), chars);
    headless::set_desktop_layout(desktop_of(chars));
    EXPECT_STREQ(keyboard_for_desktop(headless::home_dir()), "german");
    std::string dir = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp");
    dir += "/kstrider-choice-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    EXPECT_EQ(keyboard_for_desktop(dir + "/"), nullptr);
    rmdir(dir.c_str());
}

TEST(KeyboardChoice, TheProgramStartsOnTheDesktopsKeyboardUnlessOneIsNamed) {
    struct Case {
        const char* desktop; // a shipped layout, or null for none
        const char* option;  // -K..., or null
        const char* keyboard;
    };
    const Case cases[] = {
        {nullptr, nullptr, "enkbscrn"}, {"german", nullptr, "german"},
        {"french", nullptr, "french"},  {"german", "-Kenkbscrn", "enkbscrn"},
        {"uk", "-Kdvorak", "dvorak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop ? c.desktop : "no desktop") + " " +
                     (c.option ? c.option : ""));
        headless::reset();
        if (c.desktop) {
            uint8_t chars[LAYOUT_PROBES];
            layout_chars(*layout_named(c.desktop), chars);
            headless::set_desktop_layout(desktop_of(chars));
        }
        static std::string option;
        static char* argv[3];
        option = c.option ? c.option : "";
        argv[0] = program_name;
        argv[1] = c.option ? option.data() : nullptr;
        argv[2] = nullptr;
        static int argc;
        argc = c.option ? 2 : 1;
        headless::start([] { kstrider_main(argc, argv); });
        ASSERT_TRUE(headless::running());
        EXPECT_EQ(KeyboardName, c.keyboard);
        headless::request_quit();
    }
}
