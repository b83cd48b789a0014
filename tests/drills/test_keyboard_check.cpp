// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/test_keyboard_check.cpp: the check of keyboard data files:
// the keyboards we ship pass it, and each kind of damage the drills would
// trip over is found.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_check.h"
#include "drills/data_files/keyboard_file.h"
#include "keyboard_layouts.h"
#include "platform/hosts/host_headless.h"

namespace {

// Reads the file byte for byte; binary mode keeps line-end translation from altering the data. The
// name is appended to home_dir() as it stands, with no separator added. A file that can't be
// opened gives an empty vector, not an error, so the callers' checks have to notice it.
std::vector<uint8_t> shipped_file(const char* name) {
    std::ifstream in(headless::home_dir() + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Cuts the file to the fixed image, or pads a shorter one with zeros. What follows the image is
// dropped, so a test that needs the block must use shipped_file(). The exact size matters because
// keyboard_check() is handed only a pointer and can't learn the length.
std::vector<uint8_t> shipped(const char* name) {
    std::vector<uint8_t> bytes = shipped_file(name);
    bytes.resize(KEYBOARD_IMAGE_SIZE, 0);
    return bytes;
}

// Stores the low byte first: 230 becomes E6 00. Neither index is checked, so offset + 1 must lie
// inside the image.
void put_word(std::vector<uint8_t>& image, size_t offset, int value) {
    image[offset] = static_cast<uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The counterpart of put_word(). The cast to 16 signed bits brings negative values back: FF FF
// reads as -1, not 65535.
int get_word(const std::vector<uint8_t>& image, size_t offset) {
    return static_cast<int16_t>(image[offset] | image[offset + 1] << 8);
}

// Records lie one after another in code order from the start of the image, so a code is also an
// index. The same sum serves a table that starts at another code once that code is subtracted.
size_t record(int code) {
    return KEY_RECORD_SIZE * static_cast<size_t>(code);
}

// Ends each problem with a newline, so one find() searches them all and a sought text can't match
// across two problems.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

} // namespace

TEST(KeyboardCheck, ShippedKeyboardsPass) {
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i) {
        const std::string name = std::string(KEYBOARD_LAYOUTS[i].name) + ".fil";
        std::vector<std::string> problems;
        const std::vector<uint8_t> file = shipped_file(name.c_str());
        // The real file size goes in here, so the check also sees what comes after the image.
        EXPECT_EQ(keyboard_check_file(file.data(), file.size(), &problems), 0) << name << "\n"
                                                                               << joined(problems);
        // Every printable character has its key on the keyboards we ship.
        std::vector<uint8_t> image = shipped(name.c_str());
        // The first byte of a keyed record repeats its own code. The loop stops at 126, the last
        // printable ASCII character.
        for (int code = 32; code < 127; ++code) EXPECT_EQ(image[record(code)], code) << name;
    }
}

TEST(KeyboardCheck, FindsWhatTheDrillsWouldTripOver) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // Each damage changes one thing in a good image, and the number it writes usually returns in
    // the report: 15 is the first value past 0..14, so "second key 15" is expected.
    struct Case {
        const char* what;
        Damage damage;
        // Part of one problem line. It may stand among others, since a single damage can upset
        // several checks.
        const char* reported;
    };
    const Case cases[] = {
        {"second key beyond the slots", [](auto& im) { put_word(im, record('A') + 2, 15); },
         "second key 15 is not 0..14"},
        {"second key without a key", [](auto& im) { put_word(im, record('A') + 2, 4); },
         "second key 4 has no key"},
        {"slot label beyond the slots", [](auto& im) { put_word(im, record(' ') + 6, 20); },
         "slot 20 is not 0..14"},
        {"empty slot label",
         [](auto& im) { std::memset(im.data() + KB_LABEL_SLOTS + 9 * KB_LABEL_SLOT_SIZE, 0, 4); },
         "slot 9 holds no image"},
        {"label outside its key",
         [](auto& im) { put_word(im, record('a') + 4, get_word(im, record('a') + 4) + 30); },
         "label at"},
        {"label image too large", [](auto& im) { put_word(im, record('q') + 16, 64); },
         "does not fit its 28 bytes"},
        {"key above the picture", [](auto& im) { put_word(im, record('w') + 10, 80); },
         "is not inside the picture"},
        {"record of another code", [](auto& im) { im[record('x')] = 'y'; }, "key_char is 121"},
        {"reference blank key too narrow",
         [](auto& im) { put_word(im, record(3) + 12, get_word(im, record(3) + 8) + 30); },
         "larger than the reference blank key"},
        {"reference blank key too shallow",
         [](auto& im) { put_word(im, record(3) + 14, get_word(im, record(3) + 10) + 10); },
         "larger than the reference blank key"},
        {"Ctrl record gone", [](auto& im) { im[record(KEY_CTRL)] = 0; },
         "role record 6 is not keyed"},
        {"PressMark beyond a key",
         [](auto& im) { put_word(im, KB_MARK_OFFSETS + 2 * KEY_CTRL, 40); },
         "PressMark at offset 40"},
        {"home frame off the picture", [](auto& im) { put_word(im, KB_HOME_FRAMES + 10, 60); },
         "home frame 2"},
        {"finger lines too far apart", [](auto& im) { put_word(im, KB_FINGER_STEP, 40); },
         "finger line 9"},
        {"list character without a key",
         [](auto& im) {
             // strcpy writes the terminator too, so the list ends right after 7F, which is
             // reported as 127.
             std::strcpy(reinterpret_cast<char*>(im.data() + KB_NUMBER_LIST), "12\x7f");
         },
         "NumberList: character 127 has no key"},
        {"period of SymbolList without a key", [](auto& im) { im[record('.')] = 0; },
         "SymbolList: character 46 '.' has no key"},
        {"Enter key of LetterList without a key", [](auto& im) { im[record(KEY_ENTER)] = 0; },
         "records 10 and 13 are not keyed"},
        {"list without its end",
         [](auto& im) { std::memset(im.data() + KB_CAPITAL_LIST, 'A', KB_LIST_SIZE); },
         "CapitalList has no terminator"},
        {"list longer than the drills hold",
         [](auto& im) {
             std::strcpy(reinterpret_cast<char*>(im.data() + KB_NUMBER_LIST), "12345678901");
         },
         "NumberList has 11 characters"},
        {"home keys without their space",
         [](auto& im) {
             // All eight home keys are here, but 'e' stands where the space should follow.
             std::strcpy(reinterpret_cast<char*>(im.data() + KB_LETTER_LIST), "asdfjkl;ei");
         },
         "does not start with 1 to 8 home keys and the space"},
        {"more than eight home keys",
         [](auto& im) {
             // Nine characters come before the space, one more than the eight allowed.
             std::strcpy(reinterpret_cast<char*>(im.data() + KB_LETTER_LIST), "asdfjkl;e i");
         },
         "does not start with 1 to 8 home keys and the space"},
        {"no screen-text name", [](auto& im) { im[KB_SCREEN_TEXT_NAME + 2] = 0; }, "gives no name"},
        {"picture too tall", [](auto& im) { put_word(im, KB_PICTURE + 2, 112); },
         "the picture is not an image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each case, so that no damage carries over into the next.
        std::vector<uint8_t> image = shipped("enkbscrn.fil");
        c.damage(image);
        std::vector<std::string> problems;
        EXPECT_GT(keyboard_check(image.data(), &problems), 0);
        EXPECT_NE(joined(problems).find(c.reported), std::string::npos) << joined(problems);
    }
}

// The block's own faults, on the German keyboard's file: each is found.
TEST(KeyboardCheck, FindsTheFaultsOfTheBlock) {
    // Read whole, unlike the image in the test above, because the block lies behind the image.
    const std::vector<uint8_t> german = shipped_file("german.fil");
    // Stops the test on a missing or short file; the damages below write past the image without
    // checking.
    ASSERT_GT(german.size(), KEYBOARD_IMAGE_SIZE);
    // Where a part of the file's block starts in the file.
    auto part = [](const std::vector<uint8_t>& file, const char* tag) -> size_t {
        const size_t block = KEYBOARD_IMAGE_SIZE;
        // Walks the entries after the block's header while a whole one still fits in the file. An
        // entry starts with a four-byte tag, then a low-byte-first word counted from the start of
        // the block: 34 12 means 0x1234 bytes into it.
        for (size_t e = block + KB_BLOCK_HEADER; e + KB_BLOCK_ENTRY <= file.size();
             e += KB_BLOCK_ENTRY)
            if (std::memcmp(file.data() + e, tag, 4) == 0)
                return block + static_cast<size_t>(file[e + 4] | file[e + 5] << 8);
        // No part can start at 0, since the block itself begins after the image, so 0 means the
        // tag wasn't found.
        return 0;
    };
    // The damages capture nothing, and such a lambda may name a static variable but can't call
    // through the local one.
    static auto part_of = part;
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // The HIGH records begin at code 128, so 0x94 is index 20 there yet is reported as 148. PRES
    // holds a byte for each character code, indexed directly: writing 1 at 0x8F puts character 143
    // after dead key 1.
    const struct {
        const char* what;
        Damage damage;
        const char* reported;
    } cases[] = {
        {"a key of ö below the screen",
         [](auto& f) { put_word(f, part_of(f, "HIGH") + record(0x94 - 128) + 14, 230); },
         "record 148: rectangle"},
        {"a dead key outside the picture",
         [](auto& f) { put_word(f, part_of(f, "DEAD") + 10, 20); }, "dead key 1: rectangle"},
        {"a character after a dead key that is none",
         [](auto& f) { f[part_of(f, "PRES") + '^'] = 7; }, "its dead key 7 is no key"},
        {"a character after a dead key without a key",
         [](auto& f) { f[part_of(f, "PRES") + 0x8F] = 1; }, "code 143 is typed after dead key 1"},
        {"a list's national letter without a key",
         [](auto& f) { f[KB_CAPITAL_LIST + 2] = static_cast<uint8_t>(0x8F); },
         "CapitalList: character 143 has no key"},
        {"a damaged part", [](auto& f) { f[part_of(f, "LANG")] = 'D'; },
         "the block has 1 damaged part"},
        {"no block", [](auto& f) { f[KEYBOARD_IMAGE_SIZE] = 'X'; }, "are no block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damages the copy only; the file read once above serves every case.
        std::vector<uint8_t> file = german;
        c.damage(file);
        std::vector<std::string> problems;
        EXPECT_GT(keyboard_check_file(file.data(), file.size(), &problems), 0);
        EXPECT_NE(joined(problems).find(c.reported), std::string::npos) << joined(problems);
    }
}
