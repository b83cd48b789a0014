// SPDX-License-Identifier: GPL-3.0-or-later
// tests/drills/test_keyboard_file.cpp: loading the keyboard data file (its
// failure boxes and the abnormal end, short and damaged files) and reading it
// through the KeyTable lookup and the accessors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "keyboard_block.h"
#include "platform/hosts/host_headless.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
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

// The fields one step inside and one step past the edge of their range: a
// label image that ends on the screen's last column or row is kept, one that
// ends a pixel past it is not; a second key is a named key below the slots'
// count.
TEST(KeyboardFile, FieldsAtTheEdgeOfTheirRange) {
    headless::reset();
    std::vector<uint8_t> image = shipped("enkbscrn.fil");
    ASSERT_EQ(image.size(), KEYBOARD_IMAGE_SIZE);
    auto word = [&image](size_t offset) {
        return static_cast<int16_t>(image[offset] | image[offset + 1] << 8);
    };
    for (int code : {'h', 'i', 'j'}) ASSERT_NE(word(record(code) + 4), -1) << "an image label";
    // 'h' ends a column past the last.
    const int h_width = (word(record('h') + 16) + 1) / 2;
    put_word(image, record('h') + 4, SCREEN_WIDTH - h_width + 1);
    // 'i' ends on the last column and row; 'j' a row past the last.
    const int i_width = (word(record('i') + 16) + 1) / 2, i_rows = word(record('i') + 18);
    put_word(image, record('i') + 4, SCREEN_WIDTH - i_width);
    put_word(image, record('i') + 6, SCREEN_HEIGHT - i_rows);
    put_word(image, record('j') + 6, SCREEN_HEIGHT - word(record('j') + 18) + 1);
    // Record 15 is made a key on the screen, and 'F' names it as its second.
    image[record(15)] = 15;
    std::copy_n(image.begin() + static_cast<long>(record('a') + 8), 8,
                image.begin() + static_cast<long>(record(15) + 8));
    put_word(image, record('F') + 2, KEY_LABEL_SLOTS);
    // 'k' lies on the screen's last column, 'l' a column past it.
    put_word(image, record('k') + 12, SCREEN_WIDTH - 1);
    put_word(image, record('l') + 12, SCREEN_WIDTH);
    const std::string home = fresh_dir("edges");
    write_file(home + "edges.fil", image);
    load_as_program(home, "edges");
    ASSERT_TRUE(headless::finished());

    KeyRecord r;
    ASSERT_TRUE(key_lookup('h', &r));
    EXPECT_EQ(r.label_image, nullptr);
    ASSERT_TRUE(key_lookup('i', &r));
    EXPECT_NE(r.label_image, nullptr);
    ASSERT_TRUE(key_lookup('j', &r));
    EXPECT_EQ(r.label_image, nullptr);
    ASSERT_TRUE(key_lookup('F', &r));
    EXPECT_EQ(r.second_key, 0);
    EXPECT_TRUE(key_lookup('k', &r));
    EXPECT_FALSE(key_lookup('l', &r));
}

namespace {

// A record of `code` at `rect` with a slot label, as the block holds them.
std::vector<uint8_t> block_record(int code, const Rect& rect, int slot) {
    std::vector<uint8_t> bytes(KEY_RECORD_SIZE, 0);
    bytes[0] = static_cast<uint8_t>(code);
    put_word(bytes, 4, -1);
    put_word(bytes, 6, slot);
    put_word(bytes, 8, rect.left);
    put_word(bytes, 10, rect.top);
    put_word(bytes, 12, rect.right);
    put_word(bytes, 14, rect.bottom);
    return bytes;
}

// The digest of the US keyboard as the tool has always drawn it.
constexpr uint64_t US_KEYBOARD_DIGEST = 0x5b201f425760f170ull;

const Rect O_KEY = {189, 112, 207, 130};
const Rect DEAD_KEY = {235, 112, 253, 130};
const std::string LONG_LETTERS = "asdfjkl\x94 eiruoghtyzqwpcvnbmx,\x84\x81\xe1 and more than forty";

// The shipped US image with a block: the key of 148 (pressed after dead key
// 1), one dead key, a long letter list and a language.
BlockContent sample_block() {
    BlockContent c;
    c.high_keys.assign(KEY_RECORD_SIZE * 128, 0);
    std::vector<uint8_t> o = block_record(148, O_KEY, 11);
    std::copy(o.begin(), o.end(), c.high_keys.begin() + KEY_RECORD_SIZE * (148 - 128));
    c.dead_keys = block_record(1, DEAD_KEY, 11);
    c.pressed_first.assign(KEY_CODES, 0);
    c.pressed_first[148] = 1;
    c.lists[0] = LONG_LETTERS;
    c.language = "de";
    c.letter_groups = {4, 4, 4, 4, 4, 4, 4};
    return c;
}

std::vector<uint8_t> with_block(const std::vector<uint8_t>& block) {
    std::vector<uint8_t> bytes = shipped("enkbscrn.fil");
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

} // namespace

// The block after the image gives the keys of 128..255, the dead keys, the
// long lists and the lessons' language; the image's own fields are as they
// were.
TEST(KeyboardFile, BlockAfterTheImage) {
    headless::reset();
    std::string home = fresh_dir("block");
    write_file(home + "block.fil", with_block(block_assemble(sample_block())));
    load_as_program(home, "block");
    ASSERT_TRUE(headless::finished());

    KeyRecord r;
    ASSERT_TRUE(key_lookup(148, &r));
    EXPECT_EQ(r.key_char, 148);
    EXPECT_EQ(r.key_rect.left, O_KEY.left);
    EXPECT_EQ(r.dead_key, 1);
    EXPECT_FALSE(key_lookup(149, &r)); // a zero record of the block
    EXPECT_FALSE(key_lookup(256, &r));
    ASSERT_EQ(dead_key_count(), 1);
    ASSERT_TRUE(dead_key_record(1, &r));
    EXPECT_EQ(r.key_rect.left, DEAD_KEY.left);
    EXPECT_FALSE(dead_key_record(2, &r));
    EXPECT_FALSE(dead_key_record(0, &r));
    ASSERT_TRUE(key_lookup('a', &r));
    EXPECT_EQ(r.dead_key, 0);

    EXPECT_EQ(keyboard_long_list(KB_LETTER_LIST), LONG_LETTERS);
    EXPECT_EQ(std::string(keyboard_list(KB_LETTER_LIST)).substr(0, 9), "asdfjkl; ");
    EXPECT_STREQ(keyboard_long_list(KB_NUMBER_LIST), keyboard_list(KB_NUMBER_LIST));
    EXPECT_EQ(keyboard_lessons_language(), "de");

    // The same bytes taken without a file give the same keyboard.
    keyboard_file_take(with_block(block_assemble(sample_block())).data(),
                       KEYBOARD_IMAGE_SIZE + block_assemble(sample_block()).size());
    EXPECT_TRUE(key_lookup(148, &r));
    EXPECT_EQ(keyboard_lessons_language(), "de");
}

// A damaged block, or a damaged part of it, loads without complaint: what is
// damaged reads as absent and the image works as without the block.
TEST(KeyboardFile, DamagedBlockReadsAsAbsent) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>& block);
        bool high_key, dead_key, long_list, language, groups;
    };
    auto part_entry = [](std::vector<uint8_t>& block, const char* tag) -> size_t {
        for (size_t e = KB_BLOCK_HEADER; e + KB_BLOCK_ENTRY <= block.size(); e += KB_BLOCK_ENTRY)
            if (std::memcmp(block.data() + e, tag, 4) == 0) return e;
        return 0;
    };
    static auto entry_of = part_entry;
    // clang-format off
    const Case cases[] = {
        {"another signature", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, false, false, false, false, false},
        {"another version", [](std::vector<uint8_t>& b) { b[4] = 2; }, false, false, false, false, false},
        {"cut in its header", [](std::vector<uint8_t>& b) { b.resize(6); }, false, false, false, false, false},
        {"cut in the directory", [](std::vector<uint8_t>& b) { b.resize(KB_BLOCK_HEADER + 12); }, false, false, false, false, false},
        {"the keys' part a byte short", [](std::vector<uint8_t>& b) {
             put_word(b, entry_of(b, "HIGH") + 6, KEY_RECORD_SIZE * 128 - 1); }, false, true, true, true, true},
        {"a part beyond the end", [](std::vector<uint8_t>& b) {
             b[entry_of(b, "DEAD") + 5] = 0x7F; }, true, false, true, true, true},
        {"a list without its end", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "LETR");
             size_t at = static_cast<size_t>(b[e + 4] | b[e + 5] << 8) + LONG_LETTERS.size();
             b[at] = 'x'; }, true, true, false, true, true},
        {"a language in capitals", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "LANG");
             b[static_cast<size_t>(b[e + 4] | b[e + 5] << 8)] = 'D'; }, true, true, true, false, true},
        {"an unknown part", [](std::vector<uint8_t>& b) {
             std::memcpy(b.data() + entry_of(b, "PRES"), "ZZZZ", 4); }, true, false, true, true, true},
        {"a language of one letter", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "LANG");
             b[static_cast<size_t>(b[e + 4] | b[e + 5] << 8) + 1] = 0; }, true, true, true, false, true},
        {"a second language part", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "GRPS");
             std::memcpy(b.data() + e, "LANG", 4);
             std::memcpy(b.data() + (b[e + 4] | b[e + 5] << 8), "fr\0\0\0\0", 7); },
             true, true, true, true, false},
        {"a letter group of none", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "GRPS");
             b[static_cast<size_t>(b[e + 4] | b[e + 5] << 8) + 6] = 0; }, true, true, true, true, false},
        {"a letter group of twelve", [](std::vector<uint8_t>& b) {
             size_t e = entry_of(b, "GRPS");
             b[static_cast<size_t>(b[e + 4] | b[e + 5] << 8)] = 12; }, true, true, true, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        std::vector<uint8_t> block = block_assemble(sample_block());
        c.damage(block);
        std::string home = fresh_dir("damaged-block");
        write_file(home + "block.fil", with_block(block));
        load_as_program(home, "block");
        ASSERT_TRUE(headless::finished());
        EXPECT_FALSE(headless::exited());

        KeyRecord r;
        EXPECT_EQ(key_lookup(148, &r), c.high_key);
        if (c.high_key) {
            EXPECT_EQ(r.dead_key, c.dead_key ? 1 : 0);
        }
        EXPECT_EQ(keyboard_long_list(KB_LETTER_LIST) == LONG_LETTERS, c.long_list);
        EXPECT_EQ(keyboard_lessons_language(), c.language ? "de" : "en");
        int sizes[LETTER_GROUP_COUNT];
        EXPECT_EQ(keyboard_letter_groups(sizes), c.groups);
        ASSERT_TRUE(key_lookup('a', &r)); // the image's keys go on working
    }
}

// The shipped keyboards: the US one is the image alone, byte for byte as it
// has always been drawn; the national ones name their lessons' language.
TEST(KeyboardFile, ShippedKeyboardsAndTheirLanguages) {
    const std::vector<uint8_t> us = shipped("enkbscrn.fil");
    ASSERT_EQ(us.size(), KEYBOARD_IMAGE_SIZE);
    uint64_t digest = 14695981039346656037ull; // FNV-1a
    for (uint8_t b : us) digest = (digest ^ b) * 1099511628211ull;
    EXPECT_EQ(digest, US_KEYBOARD_DIGEST);

    struct Case {
        const char* keyboard;
        const char* language;
    };
    const Case cases[] = {{"enkbscrn", "en"}, {"dvorak", "en"},  {"uk", "en"},
                          {"colemak", "en"},  {"workman", "en"}, {"german", "de"},
                          {"french", "fr"},   {"spanish", "es"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyboard);
        headless::reset();
        load_as_program(headless::home_dir(), c.keyboard);
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(keyboard_lessons_language(), c.language);
    }
}
