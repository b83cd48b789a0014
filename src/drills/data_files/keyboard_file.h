// SPDX-License-Identifier: GPL-3.0-or-later
// drills/data_files/keyboard_file.h: the keyboard data file, held as one 22,770-byte
// image and read in place: the KeyTable, the picture, the images that light
// and mark keys, the helpers' geometry and the four character lists; and the
// optional block after it (docs/keyboard-format.md): the keys of codes 128
// to 255, the dead keys, lists longer than their fields and the language of
// the keyboard's lessons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// clang-format off
constexpr size_t KEYBOARD_IMAGE_SIZE = 22770;
enum : size_t {
    KB_KEY_TABLE      = 0,     // 128 KeyRecords of 44 bytes
    KB_KIND           = 5632,
    KB_PICTURE        = 5634,  // image drawn at (0, 89)
    KB_PICTURE_SIZE   = 8888,
    KB_PRESS_MARK     = 14522, // image drawn into a key pressed wrongly
    KB_PRESS_MARK_SIZE = 255,
    KB_LABEL_SLOTS    = 14777, // 15 images of 512 bytes
    KB_LABEL_SLOT_SIZE = 512,
    KB_SCREEN_TEXT_NAME = 22457, // 26 bytes
    KB_MARK_OFFSETS   = 22484, // 16 words
    KB_HOME_FRAMES    = 22516, // 2 rectangles
    KB_FINGER_ORIGIN_X = 22532,
    KB_FINGER_ORIGIN_Y = 22534,
    KB_FINGER_STEP    = 22536,
    KB_FINGER_SEGMENTS = 22540, // 7 rectangles
    KB_LETTER_LIST    = 22609, // 40 bytes each, zero-terminated
    KB_NUMBER_LIST    = 22649,
    KB_SYMBOL_LIST    = 22689,
    KB_CAPITAL_LIST   = 22729,
    KB_LIST_SIZE      = 40,
};
constexpr size_t KEY_RECORD_SIZE = 44;
constexpr size_t KEY_LABEL_IMAGE_SIZE = 28;
constexpr int KEY_LABEL_SLOTS = 15;
constexpr int PICTURE_TOP = 89;
// Records that describe keys by their role. Record 4, where a keyboard has
// it, is the lower part of a two-row Enter key (records 10 and 13 name it as
// their second key).
enum : int {
    KEY_REFERENCE_BLANK = 3, KEY_ENTER_LOWER = 4, KEY_CAPS_LOCK = 5, KEY_CTRL = 6, KEY_ALT = 7,
    KEY_LINE_END = 10, KEY_ENTER = 13, KEY_SPACE = 32,
};
// The optional block: a header naming its parts, then the parts. Offsets and
// sizes are from the block's first byte, the byte after the image.
constexpr size_t KEYBOARD_BLOCK_ROOM = 16384;  // what the loader reads of it at most
constexpr size_t KB_BLOCK_HEADER = 8;         // "KSXB", version word, part count word
constexpr size_t KB_BLOCK_ENTRY = 8;          // tag (4 bytes), offset word, size word
constexpr int KB_BLOCK_VERSION = 1;
constexpr int KB_BLOCK_PARTS_MAX = 32;
constexpr int KEY_CODES = 256;                // the KeyTable's codes with the block
constexpr int DEAD_KEYS_MAX = 8;              // records of the dead-key part
constexpr size_t KB_LONG_LIST_ROOM = 256;     // a long list, its terminator included
constexpr size_t KB_LANGUAGE_ROOM = 8;
constexpr int LETTER_GROUP_COUNT = 7, LETTER_GROUP_MAX = 11; // ADD MORE LETTERS' groups
// clang-format on

struct Rect {
    int left, top, right, bottom; // inclusive
};

// One KeyRecord as read from the image. A damaged field comes out as "none":
// a second key outside 1..14 (or naming a record without a key or without a
// rectangle on the screen) as 0, a slot label outside 0..14 or not an image as label_y -1
// (label_slot gives null for it), a label image that does not fit its bytes or
// the screen as a null label_image.
struct KeyRecord {
    uint8_t key_char;     // 0: no key for this code
    int second_key;       // 0 none, else the record of the key held with it (1..14)
    int label_x, label_y; // label_x -1: label is LabelSlots[label_y] at key_rect's corner
    Rect key_rect;
    const uint8_t* label_image; // KEY_LABEL_IMAGE_SIZE bytes in the image, or null: no label
    int dead_key;               // 0 none, else the dead key (1..dead_key_count()) pressed first
};

extern uint8_t (&KeyboardImage)[KEYBOARD_IMAGE_SIZE];

// The parts of a block, found by keyboard_block_parts in the bytes after the
// image; each null (or 0) where the block has no such part or a damaged one.
struct KeyboardBlockParts {
    uint8_t* high_keys;     // 128 KeyRecords, for codes 128..255
    uint8_t* dead_keys;     // dead_key_count KeyRecords
    int dead_key_count;     // 1..DEAD_KEYS_MAX
    uint8_t* pressed_first; // one byte a code 0..255: 0, or the dead key (1..) pressed first
    char* lists[4];         // letters, numbers, symbols, capitals: zero-terminated
    const char* language;   // two to seven lower-case letters
    uint8_t* letter_groups; // LETTER_GROUP_COUNT sizes, each 1..LETTER_GROUP_MAX
    int refused;            // parts of a known tag that are not what their tag says
};
// False when `length` bytes at `block` are not a block at all (too short for
// its header, another signature or version); parts it does not know are
// passed over.
bool keyboard_block_parts(uint8_t* block, size_t length, KeyboardBlockParts* parts);

// Start-up: "<home><name>.fil"; on failure shows its box and ends the program
// (hooks removed, exit status 3).
void load_keyboard_file(const std::string& home_dir, const std::string& keyboard_name);
// A keyboard file's bytes taken as the loader takes them (the image, then
// the block), without a file: for the keyboard tool and the tests.
void keyboard_file_take(const uint8_t* bytes, size_t size);
// No keyboard loaded: the image all zeros, as program_reset leaves it (for
// the keyboard tool, which checks one file after another).
void keyboard_file_reset();

// The KeyTable lookup: false when the code has no key (code outside 0..255,
// a zero key_char, or a key_rect that is not a rectangle on the screen).
// Codes 128..255 have keys only where the file carries the block.
bool key_lookup(int code, KeyRecord* record);
// The record as stored, whatever key_char says (codes 0..255; the role
// records); false outside 0..255 or when its key_rect is not on the screen.
bool key_record_at(int code, KeyRecord* record);
// The dead keys: records that no character code indexes, each a key that
// types nothing itself and changes the character of the key after it.
int dead_key_count(); // 0 without the block
// Dead key `number` (1..dead_key_count()); false for another number or a
// record that is not on the screen.
bool dead_key_record(int number, KeyRecord* record);
// The language of the keyboard's lessons: the block's code ("de", "fr" ...),
// "en" for a file without one.
std::string keyboard_lessons_language();

int16_t keyboard_word(size_t offset); // a little-endian word of the image (0 outside it)
Rect keyboard_rect(size_t offset);    // four words (all -1 outside the image)
const uint8_t* label_slot(int slot);  // null for a slot outside 0..14 or one holding no image
const char* keyboard_list(size_t list_offset); // one of the four lists, always terminated
// One of the four lists as the drills take it: the block's longer list where
// the file has one, else the 40-byte field (keyboard_list).
const char* keyboard_long_list(size_t list_offset);
// The sizes of the letter groups of ADD MORE LETTERS when the block gives
// them (true), else false and `sizes` untouched.
bool keyboard_letter_groups(int sizes[LETTER_GROUP_COUNT]);
// The period of the symbol list: its first "~" turned into "." in place, in
// the field and in the block's list (the drill selection, at start-up).
void keyboard_symbol_period();

// The home keys of the keyboard in use as its letter list begins with them
// (up to its first blank, at most eight).
std::string wording_home_keys();
