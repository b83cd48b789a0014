// SPDX-License-Identifier: GPL-3.0-or-later
// drills/keyboard_file.cpp: loading the keyboard data file into the image
// and reading its fields in place; owns KeyboardImage. Every accessor keeps a
// damaged field from reaching outside the image or the screen.
#include "drills/keyboard_file.h"

#include <cstring>

#include "platform/files.h"
#include "platform/pc.h"
#include "shell/error_box.h"
#include "shell/keyboard_input.h"

// Filled once by load_keyboard_file; read by the on-screen keyboard, the
// drills, the drill selection and the screen-text loader. The screen-text
// loader clears the name field and the drill selection turns the first "~"
// of SymbolList into "." (both in place).
uint8_t KeyboardImage[KEYBOARD_IMAGE_SIZE];

namespace {

constexpr size_t LIST_OFFSETS[] = {KB_LETTER_LIST, KB_NUMBER_LIST, KB_SYMBOL_LIST, KB_CAPITAL_LIST};

int16_t word_at(size_t offset) {
    return static_cast<int16_t>(KeyboardImage[offset] | KeyboardImage[offset + 1] << 8);
}

Rect rect_at(size_t offset) {
    return {word_at(offset), word_at(offset + 2), word_at(offset + 4), word_at(offset + 6)};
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

// The record exactly as stored, without any judgement on its fields.
void record_raw(int code, KeyRecord* record) {
    size_t base = KB_KEY_TABLE + KEY_RECORD_SIZE * static_cast<size_t>(code);
    record->key_char = KeyboardImage[base];
    record->second_key = word_at(base + 2);
    record->label_x = word_at(base + 4);
    record->label_y = word_at(base + 6);
    record->key_rect = rect_at(base + 8);
    record->label_image = KeyboardImage + base + 16;
}

// A record whose rectangle lies on the screen, with its second key and its
// label cut back to "none" wherever they would lead off the image or the
// screen, or to a record without a key. Second keys are followed one level only, so a damaged
// record that names itself cannot loop.
bool record_checked(int code, KeyRecord* record) {
    record_raw(code, record);
    if (!rect_on_screen(record->key_rect)) return false;

    if (record->second_key < 1 || record->second_key >= KEY_LABEL_SLOTS) {
        record->second_key = 0;
    } else {
        KeyRecord second;
        record_raw(record->second_key, &second);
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

void load_keyboard_file(const std::string& home_dir, const std::string& keyboard_name) {
    std::string path = home_dir + keyboard_name + ".fil";
    std::memset(KeyboardImage, 0, sizeof KeyboardImage);

    int handle = name_stays_home(keyboard_name) ? dos_open(path.c_str(), FileMode::binary) : -1;
    if (handle < 0) {
        error_box("KEYBOARD DATA FILE MISSING!\ncannot run program\n%s", keyboard_name.c_str());
        program_abort();
    }
    long delivered = dos_read(handle, KeyboardImage, sizeof KeyboardImage);
    dos_close(handle);
    // A read error counts as an empty file: a half-read image must not reach
    // a drill, so it is cleared again before the box.
    if (delivered <= 0) {
        std::memset(KeyboardImage, 0, sizeof KeyboardImage);
        error_box("KEYBOARD DATA FILE CLOBBERED!\ncannot run program\n%s", keyboard_name.c_str());
        program_abort();
    }
}

bool key_lookup(int code, KeyRecord* record) {
    if (code < 0 || code > 127) return false;
    KeyRecord found;
    if (!record_checked(code, &found) || found.key_char == 0) return false;
    *record = found;
    return true;
}

bool key_record_at(int code, KeyRecord* record) {
    if (code < 0 || code > 127) return false;
    return record_checked(code, record);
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
    static char cut[4][KB_LIST_SIZE];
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

void keyboard_file_reset() {
    std::memset(KeyboardImage, 0, sizeof KeyboardImage);
}
