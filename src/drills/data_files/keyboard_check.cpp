// SPDX-License-Identifier: GPL-3.0-or-later
// drills/data_files/keyboard_check.cpp: checks a keyboard image against the geometry
// the on-screen keyboard draws from and the lists the drill selection copies.
// Owns nothing; reads the image it is given, never KeyboardImage.
#include "drills/data_files/keyboard_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "platform/machine/pc.h"
#include "shared_state.h"

namespace {

// Finger lines stand this many steps right of the origin.
constexpr int FINGER_LINE_STEPS[7] = {1, 2, 3, 5, 7, 8, 9};
constexpr int FINGER_SEGMENTS = 7;
constexpr int ENTER_SYMBOL = 17; // the Enter key as the lists store it
// The LetterList starts with the home keys of the home-key drill, up to eight,
// and the space.
constexpr int HOME_KEYS_MAX = 8;

struct Checker {
    const uint8_t* image;
    KeyboardBlockParts block; // the parts of the file's block (all null without one)
    std::vector<std::string>* problems;
    int count;
    Rect picture; // the screen area the picture covers
};

void problem(Checker* c, const char* format, ...) __attribute__((format(printf, 2, 3)));

void problem(Checker* c, const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (c->problems) c->problems->push_back(line);
    ++c->count;
}

int word(const Checker* c, size_t offset) {
    return static_cast<int16_t>(c->image[offset] | c->image[offset + 1] << 8);
}

Rect rect(const Checker* c, size_t offset) {
    return {word(c, offset), word(c, offset + 2), word(c, offset + 4), word(c, offset + 6)};
}

bool proper(const Rect& r) {
    return r.left <= r.right && r.top <= r.bottom;
}

bool inside(const Rect& inner, const Rect& outer) {
    return proper(inner) && inner.left >= outer.left && inner.right <= outer.right &&
           inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// The size of the image at `offset` when it is one that fits `room` bytes.
bool image_size(const Checker* c, size_t offset, size_t room, int* width, int* height) {
    int width_bits = word(c, offset);
    int rows = word(c, offset + 2);
    if (width_bits <= 0 || rows <= 0) return false;
    if (4 + static_cast<size_t>((width_bits + 7) / 8) * static_cast<size_t>(rows) > room)
        return false;
    *width = (width_bits + 1) / 2;
    *height = rows;
    return true;
}

std::string key_name(int code) {
    char name[24];
    if (code < 0)
        std::snprintf(name, sizeof name, "dead key %d", -code);
    else if (code > 32 && code < 127)
        std::snprintf(name, sizeof name, "%d '%c'", code, code);
    else
        std::snprintf(name, sizeof name, "%d", code);
    return name;
}

// The bytes of record `code`: 0..255, or dead key -code; null where the
// file has none.
const uint8_t* record_bytes(const Checker* c, int code) {
    if (code >= 0 && code < 128)
        return c->image + KB_KEY_TABLE + KEY_RECORD_SIZE * static_cast<size_t>(code);
    if (code >= 128 && code < KEY_CODES && c->block.high_keys)
        return c->block.high_keys + KEY_RECORD_SIZE * static_cast<size_t>(code - 128);
    if (code < 0 && -code <= c->block.dead_key_count)
        return c->block.dead_keys + KEY_RECORD_SIZE * static_cast<size_t>(-code - 1);
    return nullptr;
}
int record_word(const Checker* c, int code, size_t field) {
    const uint8_t* r = record_bytes(c, code);
    return static_cast<int16_t>(r[field] | r[field + 1] << 8);
}
bool keyed(const Checker* c, int code) {
    const uint8_t* r = record_bytes(c, code);
    return r && r[0] != 0;
}
Rect key_rect(const Checker* c, int code) {
    return {record_word(c, code, 8), record_word(c, code, 10), record_word(c, code, 12),
            record_word(c, code, 14)};
}

// The size of a record's label image when it fits its 28 bytes.
bool label_size(const Checker* c, int code, int* width, int* height) {
    const uint8_t* r = record_bytes(c, code) + 16;
    int width_bits = static_cast<int16_t>(r[0] | r[1] << 8);
    int rows = static_cast<int16_t>(r[2] | r[3] << 8);
    if (width_bits <= 0 || rows <= 0) return false;
    if (4 + static_cast<size_t>((width_bits + 7) / 8) * static_cast<size_t>(rows) >
        KEY_LABEL_IMAGE_SIZE)
        return false;
    *width = (width_bits + 1) / 2;
    *height = rows;
    return true;
}

size_t slot_offset(int slot) {
    return KB_LABEL_SLOTS + KB_LABEL_SLOT_SIZE * static_cast<size_t>(slot);
}

// A slot label drawn at the top-left corner of `key`.
void check_slot_label(Checker* c, int code, int slot, const Rect& key, const char* what) {
    int w = 0, h = 0;
    if (slot < 0 || slot >= KEY_LABEL_SLOTS) {
        problem(c, "record %s: %s slot %d is not 0..14", key_name(code).c_str(), what, slot);
    } else if (!image_size(c, slot_offset(slot), KB_LABEL_SLOT_SIZE, &w, &h)) {
        problem(c, "record %s: %s slot %d holds no image", key_name(code).c_str(), what, slot);
    } else if (!inside({key.left, key.top, key.left + w - 1, key.top + h - 1}, key)) {
        problem(c, "record %s: %s slot %d (%d x %d) is larger than the key", key_name(code).c_str(),
                what, slot, w, h);
    }
}

void check_record(Checker* c, int code) {
    std::string name = key_name(code);
    const int own = code < 0 ? -code : code;
    if (record_bytes(c, code)[0] != own) {
        problem(c, "record %s: key_char is %d", name.c_str(), record_bytes(c, code)[0]);
        return;
    }
    Rect key = key_rect(c, code);
    if (!inside(key, c->picture)) {
        problem(c, "record %s: rectangle %d,%d-%d,%d is not inside the picture", name.c_str(),
                key.left, key.top, key.right, key.bottom);
        return;
    }

    int label_x = record_word(c, code, 4), label_y = record_word(c, code, 6);
    int w = 0, h = 0;
    if (label_x == -1) {
        check_slot_label(c, code, label_y, key, "label");
    } else if (!label_size(c, code, &w, &h)) {
        problem(c, "record %s: label image does not fit its 28 bytes", name.c_str());
    } else if (!inside({label_x, label_y, label_x + w - 1, label_y + h - 1}, key)) {
        problem(c, "record %s: label at %d,%d is not inside the key", name.c_str(), label_x,
                label_y);
    }

    int second = record_word(c, code, 2);
    if (second < 0 || second >= KEY_LABEL_SLOTS) {
        problem(c, "record %s: second key %d is not 0..14", name.c_str(), second);
    } else if (second != 0) {
        if (!keyed(c, second) || !inside(key_rect(c, second), c->picture))
            problem(c, "record %s: second key %d has no key", name.c_str(), second);
        else
            check_slot_label(c, code, second, key_rect(c, second), "second key's");
    }

    // A wrong key is marked with PressMark at its mark offset, one row down.
    int offset = 1;
    if (code >= 0 && code < 16) offset = word(c, KB_MARK_OFFSETS + 2 * static_cast<size_t>(code));
    if (code == KEY_SPACE) offset = word(c, KB_MARK_OFFSETS + 2 * 11);
    if (image_size(c, KB_PRESS_MARK, KB_PRESS_MARK_SIZE, &w, &h) &&
        !inside({key.left + offset, key.top + 1, key.left + offset + w - 1, key.top + h}, key))
        problem(c, "record %s: PressMark at offset %d does not fit the key", name.c_str(), offset);
}

// The reference blank key gives every key its face: for a key of w x h the
// area (rx + 1, ry) to (rx + w - 2, ry + h - 2), and for the Caps Lock
// indicator the area (rx + 1, ry) to (rx + w, ry + h - 1).
void check_reference(Checker* c) {
    if (!keyed(c, KEY_REFERENCE_BLANK)) {
        problem(c, "the reference blank key (record 3) is missing");
        return;
    }
    Rect ref = key_rect(c, KEY_REFERENCE_BLANK);
    for (int code = -c->block.dead_key_count; code < KEY_CODES; ++code) {
        if (!keyed(c, code)) continue;
        Rect key = key_rect(c, code);
        int w = key.right - key.left + 1, h = key.bottom - key.top + 1;
        Rect face = {ref.left + 1, ref.top, ref.left + w - 2, ref.top + h - 2};
        if (w > 2 && h > 1 && !inside(face, ref))
            problem(c, "record %s (%d x %d) is larger than the reference blank key",
                    key_name(code).c_str(), w, h);
        if (code == KEY_CAPS_LOCK) {
            Rect patch = {ref.left + 1, ref.top, ref.left + w, ref.top + h - 1};
            if (!inside(patch, ref))
                problem(c, "the Caps Lock patch (%d x %d) is larger than the reference blank key",
                        w, h);
        }
    }
}

void check_helpers(Checker* c) {
    for (int i = 0; i < 2; ++i) {
        Rect frame = rect(c, KB_HOME_FRAMES + 8 * static_cast<size_t>(i));
        Rect inner = {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
        if (!inside(frame, c->picture) || !proper(inner))
            problem(c, "home frame %d is not a frame inside the picture", i + 1);
    }
    int x0 = word(c, KB_FINGER_ORIGIN_X), y0 = word(c, KB_FINGER_ORIGIN_Y);
    int step = word(c, KB_FINGER_STEP);
    for (int steps : FINGER_LINE_STEPS) {
        int x = x0 + steps * step;
        for (int s = 0; s < FINGER_SEGMENTS; ++s) {
            Rect seg = rect(c, KB_FINGER_SEGMENTS + 8 * static_cast<size_t>(s));
            Rect placed = {seg.left + x, seg.top + y0, seg.right + x, seg.bottom + y0};
            if (!inside(placed, c->picture))
                problem(c, "finger line %d, segment %d is not inside the picture", steps, s + 1);
        }
    }
}

void check_lists(Checker* c) {
    struct ListRule {
        size_t offset;
        const char* name;
        int room;
    };
    // clang-format off
    // offset in the image, list, room in the drill selection's copy
    const ListRule rules[4] = {
        {KB_LETTER_LIST,  "LetterList",  LETTERS_ROOM},
        {KB_NUMBER_LIST,  "NumberList",  NUMBERS_ROOM},
        {KB_SYMBOL_LIST,  "SymbolList",  SYMBOLS_ROOM},
        {KB_CAPITAL_LIST, "CapitalList", CAPITALS_ROOM},
    };
    // clang-format on
    size_t total = 0;
    std::string letters;
    for (int i = 0; i < 4; ++i) {
        const ListRule& rule = rules[i];
        const uint8_t* field = c->image + rule.offset;
        if (!std::memchr(field, 0, KB_LIST_SIZE)) {
            problem(c, "%s has no terminator in its 40 bytes", rule.name);
            continue;
        }
        // The drills take the block's list where the file has one.
        const char* chosen =
            c->block.lists[i] ? c->block.lists[i] : reinterpret_cast<const char*>(field);
        const std::string list = chosen;
        if (i == 0) letters = list;
        if (c->block.lists[i] &&
            list.compare(0, KB_LIST_SIZE - 1, reinterpret_cast<const char*>(field)) != 0)
            problem(c, "%s: its field is not the front of the block's list", rule.name);
        total += list.size();
        if (list.size() > static_cast<size_t>(rule.room))
            problem(c, "%s has %zu characters, the drills hold %d", rule.name, list.size(),
                    rule.room);
        bool first_tilde = rule.offset == KB_SYMBOL_LIST;
        for (char byte : list) {
            int ch = static_cast<uint8_t>(byte);
            if (ch == ENTER_SYMBOL) {
                if (!keyed(c, KEY_ENTER) || !keyed(c, KEY_LINE_END))
                    problem(c, "%s holds the Enter key, but records 10 and 13 are not keyed",
                            rule.name);
                continue;
            }
            if (ch == '~' && first_tilde) {
                first_tilde = false;
                ch = '.';
            }
            if (!keyed(c, ch))
                problem(c, "%s: character %s has no key", rule.name, key_name(ch).c_str());
        }
    }
    const size_t space = letters.find(' ');
    if (space == 0 || space == std::string::npos || space > static_cast<size_t>(HOME_KEYS_MAX))
        problem(c, "LetterList does not start with 1 to %d home keys and the space", HOME_KEYS_MAX);
    // TypeableSet gets one byte for every keyed record, and five more.
    size_t keys = 0;
    for (int code = 0; code < KEY_CODES; ++code) keys += keyed(c, code) ? 1 : 0;
    if (total + 1 > keys + 5)
        problem(c, "the four lists (%zu characters) do not fit TypeableSet (%zu)", total, keys + 4);
}

// The block: every part it names is what its tag says, a character typed
// after a dead key is a key of the keyboard, and its dead key a real key.
void check_block(Checker* c) {
    if (c->block.refused > 0)
        problem(c, "the block has %d damaged part%s", c->block.refused,
                c->block.refused == 1 ? "" : "s");
    for (int k = 1; k <= c->block.dead_key_count; ++k) check_record(c, -k);
    if (!c->block.pressed_first) return;
    for (int code = 0; code < KEY_CODES; ++code) {
        const int dead = c->block.pressed_first[code];
        if (dead == 0) continue;
        if (dead > c->block.dead_key_count || !keyed(c, -dead))
            problem(c, "record %s: its dead key %d is no key", key_name(code).c_str(), dead);
        else if (!keyed(c, code))
            problem(c, "code %s is typed after dead key %d but has no key", key_name(code).c_str(),
                    dead);
    }
}

// The name stands at positions 3, 6, 9, ... before the first zero byte from
// position 2 on.
void check_screen_text_name(Checker* c) {
    const uint8_t* field = c->image + KB_SCREEN_TEXT_NAME;
    int length = 0;
    int position = 2;
    while (position < 26 && field[position] != 0) {
        if (position % 3 == 0) ++length;
        ++position;
    }
    if (position == 26) problem(c, "the screen-text name field has no terminator");
    if (length == 0) problem(c, "the screen-text name field gives no name");
}

} // namespace

int keyboard_check(const uint8_t* image, std::vector<std::string>* problems) {
    return keyboard_check_file(image, KEYBOARD_IMAGE_SIZE, problems);
}

int keyboard_check_file(const uint8_t* file, size_t size, std::vector<std::string>* problems) {
    // The image as the loader leaves it (a short file padded with zeros),
    // and a copy of the block to find its parts in.
    std::vector<uint8_t> image(KEYBOARD_IMAGE_SIZE, 0);
    std::memcpy(image.data(), file, size < KEYBOARD_IMAGE_SIZE ? size : KEYBOARD_IMAGE_SIZE);
    std::vector<uint8_t> block;
    if (size > KEYBOARD_IMAGE_SIZE)
        block.assign(file + KEYBOARD_IMAGE_SIZE,
                     file + (size - KEYBOARD_IMAGE_SIZE > KEYBOARD_BLOCK_ROOM
                                 ? KEYBOARD_IMAGE_SIZE + KEYBOARD_BLOCK_ROOM
                                 : size));
    Checker c = {image.data(), {}, problems, 0, {0, PICTURE_TOP, -1, -1}};
    if (!block.empty() && !keyboard_block_parts(block.data(), block.size(), &c.block))
        problem(&c, "the %zu bytes after the image are no block", block.size());

    int w = 0, h = 0;
    if (!image_size(&c, KB_PICTURE, KB_PICTURE_SIZE, &w, &h)) {
        problem(&c, "the picture is not an image of at most %d bytes",
                static_cast<int>(KB_PICTURE_SIZE));
    } else {
        c.picture = {0, PICTURE_TOP, w - 1, PICTURE_TOP + h - 1};
        if (w > SCREEN_WIDTH || PICTURE_TOP + h > SCREEN_HEIGHT)
            problem(&c, "the picture (%d x %d) does not fit the screen at 0,89", w, h);
    }
    if (!image_size(&c, KB_PRESS_MARK, KB_PRESS_MARK_SIZE, &w, &h))
        problem(&c, "PressMark is not an image of at most %d bytes",
                static_cast<int>(KB_PRESS_MARK_SIZE));

    for (int code = 0; code < KEY_CODES; ++code)
        if (keyed(&c, code)) check_record(&c, code);
    // A keyboard may have no Caps Lock key (its layout types another key there).
    for (int role : {KEY_CTRL, KEY_ALT, KEY_LINE_END, KEY_ENTER, KEY_SPACE})
        if (!keyed(&c, role)) problem(&c, "role record %d is not keyed", role);
    check_block(&c);
    check_reference(&c);
    check_helpers(&c);
    check_lists(&c);
    check_screen_text_name(&c);
    return c.count;
}
