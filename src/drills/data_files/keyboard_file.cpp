// SPDX-License-Identifier: GPL-3.0-or-later
// drills/data_files/keyboard_file.cpp: loading the keyboard data file into the image
// and reading its fields in place; owns KeyboardImage and the optional block
// after it. Every accessor keeps a damaged field from reaching outside the
// image, the block or the screen.
#include "drills/data_files/keyboard_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/state_record.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
#include "shell/services/command_help.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {
struct KeyboardFileRecord {
    uint8_t image[KEYBOARD_IMAGE_SIZE] = {};
    // Written by load_keyboard_file: the block as read, and its parts.
    uint8_t block[KEYBOARD_BLOCK_ROOM] = {};
    KeyboardBlockParts parts = {};
    // keyboard_list's copies of lists that lack their terminator.
    char cut[4][KB_LIST_SIZE] = {};
};
StateRecord<KeyboardFileRecord, StateFloor::services> KeyboardFile;
} // namespace

// Filled once by load_keyboard_file; read by the on-screen keyboard, the
// drills, the drill selection and the screen-text loader. The screen-text
// loader clears the name field and the drill selection turns the first "~"
// of SymbolList into "." (both in place).
uint8_t (&KeyboardImage)[KEYBOARD_IMAGE_SIZE] = KeyboardFile->image;

namespace {

constexpr size_t LIST_OFFSETS[] = {KB_LETTER_LIST, KB_NUMBER_LIST, KB_SYMBOL_LIST, KB_CAPITAL_LIST};

// clang-format off
// The block's parts the loader knows, by tag; a part of another tag is
// passed over, so that later files can add parts.
enum Part { HIGH_KEYS, DEAD_KEYS, PRESSED_FIRST, LETTERS, NUMBERS, SYMBOLS, CAPITALS, LANGUAGE,
            GROUPS, PART_KINDS };
constexpr const char* PART_TAGS[PART_KINDS] = {"HIGH", "DEAD", "PRES", "LETR", "NUMB", "SYMB",
                                               "CAPS", "LANG", "GRPS"};
// clang-format on
constexpr size_t HIGH_KEYS_SIZE = KEY_RECORD_SIZE * 128;
constexpr size_t PRESSED_FIRST_SIZE = KEY_CODES;

uint8_t (&KeyboardBlock)[KEYBOARD_BLOCK_ROOM] = KeyboardFile->block;
KeyboardBlockParts& Block = KeyboardFile->parts;

int16_t word_of(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

int16_t word_at(size_t offset) {
    return word_of(KeyboardImage + offset);
}

// A part is used only when it is what its tag says: the keys of 128..255 in
// 128 records, whole dead-key records (at most DEAD_KEYS_MAX), a byte for each
// code, a list or code with its terminator inside the part.
bool part_sound(int kind, const uint8_t* bytes, size_t size) {
    switch (kind) {
        case HIGH_KEYS: return size == HIGH_KEYS_SIZE;
        case DEAD_KEYS:
            return size > 0 && size % KEY_RECORD_SIZE == 0 &&
                   size / KEY_RECORD_SIZE <= DEAD_KEYS_MAX;
        case PRESSED_FIRST: return size == PRESSED_FIRST_SIZE;
        case GROUPS:
            if (size != LETTER_GROUP_COUNT) return false;
            for (size_t i = 0; i < size; ++i)
                if (bytes[i] < 1 || bytes[i] > LETTER_GROUP_MAX) return false;
            return true;
        case LANGUAGE:
            if (size > KB_LANGUAGE_ROOM) return false;
            for (size_t i = 0; i < size; ++i) {
                if (bytes[i] == 0) return i >= 2;
                if (bytes[i] < 'a' || bytes[i] > 'z') return false;
            }
            return false;
        default: return size <= KB_LONG_LIST_ROOM && std::memchr(bytes, 0, size) != nullptr;
    }
}

void part_take(KeyboardBlockParts* parts, int kind, uint8_t* bytes, size_t size) {
    switch (kind) {
        case HIGH_KEYS: parts->high_keys = bytes; break;
        case DEAD_KEYS:
            parts->dead_keys = bytes;
            parts->dead_key_count = static_cast<int>(size / KEY_RECORD_SIZE);
            break;
        case PRESSED_FIRST: parts->pressed_first = bytes; break;
        case LANGUAGE: parts->language = reinterpret_cast<const char*>(bytes); break;
        case GROUPS: parts->letter_groups = bytes; break;
        default: parts->lists[kind - LETTERS] = reinterpret_cast<char*>(bytes); break;
    }
}

// The stored bytes of a record: codes 0..127 in the image, 128..255 in the
// block's part; null where the file has none.
const uint8_t* record_bytes(int code) {
    if (code >= 0 && code < 128)
        return KeyboardImage + KB_KEY_TABLE + KEY_RECORD_SIZE * static_cast<size_t>(code);
    if (code >= 128 && code < KEY_CODES && Block.high_keys)
        return Block.high_keys + KEY_RECORD_SIZE * static_cast<size_t>(code - 128);
    return nullptr;
}

// The dead key pressed before a code, 0 for none or a number the dead-key
// part does not hold.
int pressed_first(int code) {
    if (!Block.pressed_first || code < 0 || code >= KEY_CODES) return 0;
    const int number = Block.pressed_first[code];
    return number <= dead_key_count() ? number : 0;
}

Rect rect_of(const uint8_t* p) {
    return {word_of(p), word_of(p + 2), word_of(p + 4), word_of(p + 6)};
}

Rect rect_at(size_t offset) {
    return rect_of(KeyboardImage + offset);
}

bool rect_on_screen(const Rect& r) {
    return r.left >= 0 && r.left <= r.right && r.right < SCREEN_WIDTH && r.top >= 0 &&
           r.top <= r.bottom && r.bottom < SCREEN_HEIGHT;
}

// The width and height of the image at `image` if it is one that fits its
// `room` bytes (header included) and has pixels at all.
bool image_fits(const uint8_t* image, size_t room, int* width, int* height) {
    int width_bits = static_cast<int16_t>(image[0] | image[1] << 8);
    int rows = static_cast<int16_t>(image[2] | image[3] << 8);
    if (width_bits <= 0 || rows <= 0) return false;
    size_t bytes = 4 + static_cast<size_t>((width_bits + 7) / 8) * static_cast<size_t>(rows);
    if (bytes > room) return false;
    *width = (width_bits + 1) / 2;
    *height = rows;
    return true;
}

// The record exactly as stored at `bytes`, without any judgement on its fields.
void record_raw(const uint8_t* bytes, KeyRecord* record) {
    record->key_char = bytes[0];
    record->second_key = word_of(bytes + 2);
    record->label_x = word_of(bytes + 4);
    record->label_y = word_of(bytes + 6);
    record->key_rect = rect_of(bytes + 8);
    record->label_image = bytes + 16;
    record->dead_key = 0;
}

// A record whose rectangle lies on the screen, with its second key and its
// label cut back to "none" wherever they would lead off the image or the
// screen, or to a record without a key. Second keys are followed one level
// only, so a damaged record that names itself cannot loop.
bool record_checked(const uint8_t* bytes, KeyRecord* record) {
    if (!bytes) return false;
    record_raw(bytes, record);
    if (!rect_on_screen(record->key_rect)) return false;

    if (record->second_key < 1 || record->second_key >= KEY_LABEL_SLOTS) {
        record->second_key = 0;
    } else {
        KeyRecord second;
        record_raw(record_bytes(record->second_key), &second);
        if (second.key_char == 0 || !rect_on_screen(second.key_rect)) record->second_key = 0;
    }

    int width = 0, height = 0;
    if (record->label_x == -1) {
        if (!label_slot(record->label_y)) record->label_y = -1;
    } else if (!image_fits(record->label_image, KEY_LABEL_IMAGE_SIZE, &width, &height) ||
               record->label_x < 0 || record->label_y < 0 ||
               record->label_x + width > SCREEN_WIDTH || record->label_y + height > SCREEN_HEIGHT) {
        record->label_image = nullptr;
    }
    return true;
}

// A keyboard name names a file in the home directory and nothing else: a
// name that would lead into another directory is taken as a missing file.
bool name_stays_home(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

} // namespace

bool keyboard_block_parts(uint8_t* block, size_t length, KeyboardBlockParts* parts) {
    *parts = KeyboardBlockParts{};
    if (length < KB_BLOCK_HEADER || std::memcmp(block, "KSXB", 4) != 0) return false;
    if (word_of(block + 4) != KB_BLOCK_VERSION) return false;
    const int count = word_of(block + 6);
    if (count < 0 || count > KB_BLOCK_PARTS_MAX) return false;
    bool taken[PART_KINDS] = {};
    for (int i = 0; i < count; ++i) {
        const size_t entry = KB_BLOCK_HEADER + KB_BLOCK_ENTRY * static_cast<size_t>(i);
        if (entry + KB_BLOCK_ENTRY > length) break;
        const uint8_t* e = block + entry;
        const size_t offset = static_cast<uint16_t>(word_of(e + 4));
        const size_t size = static_cast<uint16_t>(word_of(e + 6));
        for (int kind = 0; kind < PART_KINDS; ++kind) {
            if (std::memcmp(e, PART_TAGS[kind], 4) != 0) continue;
            // The first part of a tag counts; a part reaching past the end
            // of the block or not of its kind's shape is left out.
            if (taken[kind] || offset > length || size > length - offset ||
                !part_sound(kind, block + offset, size)) {
                ++parts->refused;
            } else {
                taken[kind] = true;
                part_take(parts, kind, block + offset, size);
            }
        }
    }
    return true;
}

void load_keyboard_file(const std::string& home_dir, const std::string& keyboard_name) {
    std::string path = home_dir + keyboard_name + ".fil";
    keyboard_file_reset();

    int handle = name_stays_home(keyboard_name) ? dos_open(path.c_str(), FileMode::binary) : -1;
    if (handle < 0) {
        error_box(wording(W_KEYBOARD_MISSING), keyboard_name.c_str());
        std::fputs(keyboards_missing_note(home_dir, keyboard_name).c_str(), stderr);
        program_abort();
    }
    long delivered = dos_read(handle, KeyboardImage, sizeof KeyboardImage);
    // The block, when the file has one, follows the image; a reader of the
    // image alone never sees it.
    long block = 0;
    if (delivered == static_cast<long>(sizeof KeyboardImage))
        block = dos_read(handle, KeyboardBlock, sizeof KeyboardBlock);
    dos_close(handle);
    if (block > 0) keyboard_block_parts(KeyboardBlock, static_cast<size_t>(block), &Block);
    // A read error counts as an empty file: a half-read image must not reach
    // a drill, so it is cleared again before the box.
    if (delivered <= 0 || block < 0) {
        keyboard_file_reset();
        error_box(wording(W_KEYBOARD_CLOBBERED), keyboard_name.c_str());
        program_abort();
    }
}

void keyboard_file_take(const uint8_t* bytes, size_t size) {
    keyboard_file_reset();
    const size_t image = size < KEYBOARD_IMAGE_SIZE ? size : KEYBOARD_IMAGE_SIZE;
    std::memcpy(KeyboardImage, bytes, image);
    size_t block = size - image;
    if (block > KEYBOARD_BLOCK_ROOM) block = KEYBOARD_BLOCK_ROOM;
    if (block == 0) return;
    std::memcpy(KeyboardBlock, bytes + image, block);
    keyboard_block_parts(KeyboardBlock, block, &Block);
}

bool key_lookup(int code, KeyRecord* record) {
    KeyRecord found;
    if (!key_record_at(code, &found) || found.key_char == 0) return false;
    *record = found;
    return true;
}

bool key_record_at(int code, KeyRecord* record) {
    if (code < 0 || code >= KEY_CODES) return false;
    if (!record_checked(record_bytes(code), record)) return false;
    record->dead_key = pressed_first(code);
    return true;
}

int dead_key_count() {
    return Block.dead_key_count;
}

bool dead_key_record(int number, KeyRecord* record) {
    if (number < 1 || number > dead_key_count()) return false;
    KeyRecord found;
    const uint8_t* bytes = Block.dead_keys + KEY_RECORD_SIZE * static_cast<size_t>(number - 1);
    if (!record_checked(bytes, &found) || found.key_char == 0) return false;
    *record = found;
    return true;
}

std::string keyboard_lessons_language() {
    return Block.language ? Block.language : "en";
}

int16_t keyboard_word(size_t offset) {
    if (offset > KEYBOARD_IMAGE_SIZE - 2) return 0;
    return word_at(offset);
}

Rect keyboard_rect(size_t offset) {
    if (offset > KEYBOARD_IMAGE_SIZE - 8) return {-1, -1, -1, -1};
    return rect_at(offset);
}

const uint8_t* label_slot(int slot) {
    if (slot < 0 || slot >= KEY_LABEL_SLOTS) return nullptr;
    const uint8_t* image =
        KeyboardImage + KB_LABEL_SLOTS + KB_LABEL_SLOT_SIZE * static_cast<size_t>(slot);
    int width = 0, height = 0;
    if (!image_fits(image, KB_LABEL_SLOT_SIZE, &width, &height)) return nullptr;
    return image;
}

const char* keyboard_list(size_t list_offset) {
    // A damaged list without its terminator is read as its first 39
    // characters; the copy is refreshed on every call, so a change made in
    // the image in place (the "~" of SymbolList) shows through.
    auto& cut = KeyboardFile->cut;
    for (int i = 0; i < 4; ++i) {
        if (LIST_OFFSETS[i] != list_offset) continue;
        const uint8_t* list = KeyboardImage + list_offset;
        if (std::memchr(list, 0, KB_LIST_SIZE)) return reinterpret_cast<const char*>(list);
        std::memcpy(cut[i], list, KB_LIST_SIZE - 1);
        cut[i][KB_LIST_SIZE - 1] = '\0';
        return cut[i];
    }
    return "";
}

const char* keyboard_long_list(size_t list_offset) {
    for (int i = 0; i < 4; ++i) {
        if (LIST_OFFSETS[i] != list_offset) continue;
        if (Block.lists[i]) return Block.lists[i];
        return keyboard_list(list_offset);
    }
    return "";
}

bool keyboard_letter_groups(int sizes[LETTER_GROUP_COUNT]) {
    if (!Block.letter_groups) return false;
    for (int i = 0; i < LETTER_GROUP_COUNT; ++i) sizes[i] = Block.letter_groups[i];
    return true;
}

void keyboard_symbol_period() {
    auto first_tilde = [](char* list, size_t room) {
        for (size_t i = 0; i < room && list[i] != 0; ++i) {
            if (list[i] == '~') {
                list[i] = '.';
                return;
            }
        }
    };
    first_tilde(reinterpret_cast<char*>(KeyboardImage + KB_SYMBOL_LIST), KB_LIST_SIZE - 1);
    if (Block.lists[2]) first_tilde(Block.lists[2], KB_LONG_LIST_ROOM);
}

void keyboard_file_reset() {
    *KeyboardFile = KeyboardFileRecord{};
}

std::string wording_home_keys() {
    constexpr size_t HOME_KEYS = 8;
    const std::string letters = keyboard_list(KB_LETTER_LIST);
    return letters.substr(0, std::min(letters.find(' '), HOME_KEYS));
}
