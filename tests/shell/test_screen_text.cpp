// SPDX-License-Identifier: GPL-3.0-or-later
// tests/shell/test_screen_text.cpp: the screen-text loader: its file name
// from the keyboard image, its three ABORT boxes, and a damaged file that
// must still be safe to show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/files.h"
#include "scratch.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t L = SCREEN_TEXT_SIZE;

// A home directory of our own with the keyboard image's name field set.
class ScreenTextLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        home_ = scratch::test_dir();
        fs::create_directories(home_ / "home");
        HomeDirectory = (home_ / "home").string() + "/";
        set_name("kstr.scr");
    }

    // The name at every third byte from 3 on, the bytes between it junk that
    // is not zero, and a zero right after the name. An empty name is a zero
    // at byte 2, here in front of a name that must not count.
    void set_name(const std::string& name) {
        uint8_t* field = KeyboardImage + KB_SCREEN_TEXT_NAME;
        std::string written = name.empty() ? "kstr.scr" : name;
        std::memset(field, 0xA7, 26);
        for (size_t n = 0; n < written.size(); ++n)
            field[3 * (n + 1)] = static_cast<uint8_t>(written[n]);
        if (3 * written.size() + 1 < 26) field[3 * written.size() + 1] = 0;
        if (name.empty()) field[2] = 0;
    }
    void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // Loads on the program thread; an ABORT box is read off the screen and
    // dismissed with a key.
    int load(std::string* box) {
        int result = 99;
        headless::start([&] { result = screen_text_load(); });
        *box = headless::screen_text();
        if (!headless::finished()) headless::keys("{Enter}");
        EXPECT_TRUE(headless::finished());
        return result;
    }
    fs::path home_;
};

TEST_F(ScreenTextLoad, FailuresShowTheirAbortBox) {
    struct Case {
        const char* what;
        const char* name;
        long bytes; // -1: no file
        const char* first_line;
        bool read_error = false; // the disk fails the read
    };
    const Case cases[] = {
        {"missing file", "kstr.scr", -1, "ABORT 31! (file not found)"},
        {"ten bytes", "kstr.scr", 10, "ABORT 33! (corrupte)"},
        {"empty name: the path is the directory", "", static_cast<long>(L),
         "ABORT 31! (file not found)"},
        {"a name that leads out of the home directory", "../k.scr", -1,
         "ABORT 31! (file not found)"},
        {"a read error", "kstr.scr", static_cast<long>(L), "ABORT 33! (corrupte)", true},
    };
    write_file(home_ / "k.scr", std::vector<uint8_t>(L, 0x41));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(home_ / "home" / "kstr.scr");
        if (c.bytes >= 0) write_file(home_ / "home" / "kstr.scr", std::vector<uint8_t>(c.bytes, 1));
        set_name(c.name);
        files_inject_read_error(c.read_error ? EIO : 0);
        std::string box;
        EXPECT_EQ(load(&box), -1);
        EXPECT_NE(box.find(c.first_line), std::string::npos) << box;
        EXPECT_NE(box.find("cannot run program!"), std::string::npos) << box;
        EXPECT_EQ(screen_text(ST_QUIT_QUESTION)[0], 0) << "nothing is loaded";
    }
}

TEST_F(ScreenTextLoad, ElevenBytesPassAndTheNameFieldIsCleared) {
    write_file(home_ / "home" / "kstr.scr", std::vector<uint8_t>(11, 1));
    std::string box;
    EXPECT_EQ(load(&box), 0);
    EXPECT_EQ(box.find("ABORT"), std::string::npos) << box;
    const uint8_t* field = KeyboardImage + KB_SCREEN_TEXT_NAME;
    EXPECT_TRUE(std::all_of(field, field + 26, [](uint8_t b) { return b == 0; }));
}

TEST_F(ScreenTextLoad, ReadsTheShippedFileFromTheHomeDirectory) {
    HomeDirectory = headless::home_dir();
    std::string box;
    ASSERT_EQ(load(&box), 0) << box;
    EXPECT_NE(std::string(screen_text(ST_QUIT_QUESTION)).find("KEYSTRIDER"), std::string::npos);
    EXPECT_EQ(std::string(screen_text(ST_HELP_TOPICS + 14 + ST_HELP_ENTRY_BYTES + 4)),
              "  Welcome to KEYSTRIDER");
}

// Whatever a damaged file holds, no text runs past its room and every list
// ends within the block's room for it.
TEST_F(ScreenTextLoad, ADamagedFileIsSafeToShow) {
    write_file(home_ / "home" / "kstr.scr", std::vector<uint8_t>(L, 0xFF));
    std::string box;
    ASSERT_EQ(load(&box), 0);
    auto length_within = [](int offset, size_t room) {
        return std::memchr(ScreenText + offset, 0, room + 1) != nullptr;
    };
    struct Room {
        int offset, room;
    };
    for (Room r : {Room{ST_FILE_BAD_EXT, 41}, Room{ST_HELP_FOOTER, 79}, Room{ST_RESULT_PROMPT, 140},
                   Room{ST_OPENING_TITLE, 60}, Room{ST_QUIT_QUESTION, 82}})
        EXPECT_TRUE(length_within(r.offset, r.room)) << r.offset;
    for (int n = 0; n < 21; ++n) EXPECT_TRUE(length_within(ST_OPENING_TEXT + 61 * n, 60)) << n;
    for (int n = 0; n < 24; ++n) EXPECT_TRUE(length_within(ST_CLOSING_TEXT + 73 * n, 72)) << n;
    for (int n = 0; n < ST_REFUSED_NAME_COUNT; ++n)
        EXPECT_TRUE(length_within(ST_REFUSED_NAMES + 7 * n, 6)) << n;
    for (int n = 0; n < 15; ++n)
        EXPECT_TRUE(length_within(ST_HELP_TOPICS + 14 + 34 * n + 4, 27)) << n;
    auto row = [](int offset) { return ScreenText[offset] | ScreenText[offset + 1] << 8; };
    EXPECT_EQ(row(ST_TITLE_LEFT + 7 * ST_TITLE_LEFT_RECORD), 99);
    EXPECT_EQ(row(ST_TITLE_RIGHT + 8 * ST_TITLE_RIGHT_RECORD), 99);
    EXPECT_EQ(row(ST_HELP_TOPICS + 14 + 15 * ST_HELP_ENTRY_BYTES), 99);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(length_within(ST_TITLE_LEFT + 36 * n + 4, 31)) << n;
}

} // namespace
