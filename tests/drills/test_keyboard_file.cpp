// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/keyboard_file_test.cpp: loading the keyboard data file (its
// failure boxes and the abnormal end, short and damaged files) and reading it
// through the KeyTable lookup and the accessors.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/keyboard_file.h"
#include "platform/files.h"
#include "platform/host_headless.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

// An empty directory in the test's scratch directory, ending with "/" like
// the home directory.
std::string fresh_dir(const std::string& name) {
    fs::path dir = fs::path(scratch::test_dir()) / ("kstrider-keyboard-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> shipped(const char* name) {
    std::ifstream in(headless::home_dir() + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void put_word(std::vector<uint8_t>& image, size_t offset, int value) {
    image[offset] = static_cast<uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

size_t record(int code) {
    return KEY_RECORD_SIZE * static_cast<size_t>(code);
}

// Loads on the program thread, as start-up does, and lets it run until it
// waits (an error box) or returns.
void load_as_program(const std::string& home, const std::string& name) {
    headless::start([home, name] { load_keyboard_file(home, name); });
}

} // namespace

// A file that cannot be used shows its box naming the keyboard (not the
// path), waits for a key and ends the program with status 3.
TEST(KeyboardFile, UnusableFileShowsItsBoxAndEndsTheProgram) {
    struct Case {
        const char* what;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "KEYBOARD DATA FILE MISSING!"},
        {"empty", "KEYBOARD DATA FILE CLOBBERED!"},
        {"read error", "KEYBOARD DATA FILE CLOBBERED!"},
        {"outside the home directory", "KEYBOARD DATA FILE MISSING!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        std::string home = fresh_dir("unusable");
        std::string name = "german";
        if (std::strcmp(c.what, "empty") == 0) write_file(home + "german.fil", {});
        if (std::strcmp(c.what, "read error") == 0) {
            write_file(home + "german.fil", shipped("enkbscrn.fil"));
            files_inject_read_error(EIO);
        }
        if (std::strcmp(c.what, "outside the home directory") == 0) {
            write_file(home + "german.fil", shipped("enkbscrn.fil"));
            fs::create_directories(home + "sub");
            home += "sub/";
            name = "../german";
        }

        load_as_program(home, name);
        files_inject_read_error(0);
        ASSERT_TRUE(headless::running());
        std::string screen = headless::screen_text();
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_NE(screen.find("cannot run program"), std::string::npos) << screen;
        EXPECT_NE(screen.find(name), std::string::npos) << screen;
        EXPECT_EQ(screen.find(home), std::string::npos) << screen;
        EXPECT_FALSE(headless::exited()); // the box waits for its key

        headless::keys("{Enter}");
        EXPECT_TRUE(headless::exited());
        EXPECT_EQ(headless::exit_status(), 3);
        if (std::strcmp(c.what, "read error") == 0) {
            KeyRecord r;
            EXPECT_FALSE(key_lookup('a', &r)); // nothing half-read is left behind
        }
    }
}

TEST(KeyboardFile, ShortFileFillsTheFrontOfTheImage) {
    headless::reset();
    std::string home = fresh_dir("short");
    // 100 bytes: records 0 and 1 and the front of record 2.
    std::vector<uint8_t> bytes(100, 0);
    bytes[record(1)] = 1;
    put_word(bytes, record(1) + 8, 10);
    put_word(bytes, record(1) + 10, 150);
    put_word(bytes, record(1) + 12, 40);
    put_word(bytes, record(1) + 14, 170);
    bytes[record(2)] = 2;
    put_word(bytes, record(2) + 8, 10); // its right and bottom lie beyond the 100 bytes
    write_file(home + "tiny.fil", bytes);

    load_as_program(home, "tiny");
    EXPECT_TRUE(headless::finished());
    EXPECT_FALSE(headless::exited());

    KeyRecord r;
    ASSERT_TRUE(key_lookup(1, &r));
    EXPECT_EQ(r.key_rect.left, 10);
    EXPECT_EQ(r.key_rect.bottom, 170);
    EXPECT_FALSE(key_lookup(2, &r)); // a rectangle cut off by the end of the file
    for (int code : {3, 32, 65, 97, 127}) EXPECT_FALSE(key_lookup(code, &r)) << code;
    EXPECT_STREQ(keyboard_list(KB_LETTER_LIST), "");
    EXPECT_EQ(label_slot(1), nullptr);
}

TEST(KeyboardFile, LookupOnTheShippedKeyboard) {
    headless::reset();
    load_as_program(headless::home_dir(), "enkbscrn");
    ASSERT_TRUE(headless::finished());

    KeyRecord r;
    for (int code : {0, 127, 128, 200, -1}) EXPECT_FALSE(key_lookup(code, &r)) << code;

    ASSERT_TRUE(key_lookup(' ', &r));
    EXPECT_EQ(r.key_char, ' ');
    EXPECT_EQ(r.second_key, 0);
    EXPECT_EQ(r.label_x, -1); // the space bar's label is a slot
    EXPECT_NE(label_slot(r.label_y), nullptr);

    // A capital of the left hand is typed with the right Shift key.
    KeyRecord a, shift, lower;
    ASSERT_TRUE(key_lookup('A', &a));
    ASSERT_TRUE(key_lookup('a', &lower));
    EXPECT_EQ(a.key_char, 'A');
    EXPECT_EQ(a.key_rect.left, lower.key_rect.left);
    ASSERT_NE(a.second_key, 0);
    ASSERT_TRUE(key_record_at(a.second_key, &shift));
    EXPECT_GT(shift.key_rect.left, 160);
    EXPECT_NE(label_slot(a.second_key), nullptr);
    ASSERT_NE(a.label_image, nullptr);
    EXPECT_GE(a.label_x, a.key_rect.left);
    EXPECT_LE(a.label_y + 8, a.key_rect.bottom + 1);

    EXPECT_EQ(std::string(keyboard_list(KB_LETTER_LIST)).substr(0, 9), "asdfjkl; ");
}

// No field of a damaged file leads outside the image or the screen: such a
// field reads as "none" and the rest of the keyboard goes on working.
TEST(KeyboardFile, DamagedFieldsReadAsNone) {
    headless::reset();
    std::string home = fresh_dir("damaged");
    std::vector<uint8_t> image = shipped("enkbscrn.fil");
    ASSERT_EQ(image.size(), KEYBOARD_IMAGE_SIZE);
    put_word(image, record('A') + 2, 20);   // second key beyond the slots
    put_word(image, record(' ') + 6, 99);   // slot label 99
    put_word(image, record('b') + 16, 400); // label image wider than its 28 bytes
    put_word(image, record('c') + 4, 315);  // label image off the right edge
    put_word(image, record('d') + 12, 320); // rectangle off the screen
    put_word(image, record('E') + 2, 4);    // second key naming a record without a key
    put_word(image, KB_LABEL_SLOTS + 5 * KB_LABEL_SLOT_SIZE, 9000); // Caps Lock slot too big
    std::memset(image.data() + KB_NUMBER_LIST, '7', KB_LIST_SIZE);  // list without its end
    write_file(home + "damaged.fil", image);

    load_as_program(home, "damaged");
    ASSERT_TRUE(headless::finished());

    KeyRecord r;
    ASSERT_TRUE(key_lookup('A', &r));
    EXPECT_EQ(r.second_key, 0);
    ASSERT_TRUE(key_lookup(' ', &r));
    EXPECT_EQ(r.label_x, -1);
    EXPECT_EQ(label_slot(r.label_y), nullptr);
    ASSERT_TRUE(key_lookup('b', &r));
    EXPECT_EQ(r.label_image, nullptr);
    ASSERT_TRUE(key_lookup('c', &r));
    EXPECT_EQ(r.label_image, nullptr);
    EXPECT_FALSE(key_lookup('d', &r));
    ASSERT_TRUE(key_lookup('E', &r));
    EXPECT_EQ(r.second_key, 0);
    EXPECT_EQ(label_slot(KEY_CAPS_LOCK), nullptr);
    EXPECT_EQ(label_slot(15), nullptr);
    EXPECT_EQ(std::strlen(keyboard_list(KB_NUMBER_LIST)), KB_LIST_SIZE - 1);
    EXPECT_EQ(keyboard_word(KEYBOARD_IMAGE_SIZE - 1), 0);
    EXPECT_EQ(keyboard_rect(KEYBOARD_IMAGE_SIZE - 4).left, -1);

    // The undamaged keys are as before.
    ASSERT_TRUE(key_lookup('a', &r));
    EXPECT_NE(r.label_image, nullptr);
    ASSERT_TRUE(key_lookup('Z', &r));
    EXPECT_NE(r.second_key, 0);
}
