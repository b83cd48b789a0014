// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_picture.cpp: the picture of a PC main block
// in the band under the lesson, drawn with the graphics layer's rectangles,
// lines and 8 x 8 text, and every image and record the drills draw it from.
#include "keyboard_picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drills/keyboard_file.h"
#include "platform/graphics.h"
#include "platform/pc.h"
#include "shell/screen_text.h"

namespace {

// clang-format off
// The band: keys in five rows of 22 pixels from y 90, the rows' left edge at
// x 4, 21 pixels a key unit (15 units a row), 2 pixels of case between keys.
constexpr int ROW_LEFT     = 4;
constexpr int UNIT         = 21;
constexpr int GAP          = 2;
constexpr int ROW_TOP      = 90;
constexpr int ROW_PITCH    = 22;
constexpr int KEY_HEIGHT   = 20; // outline to outline
// The bottom row is a row taller, so that the space bar (the reference blank
// key) holds a face one row deeper than any other key: the Caps Lock patch
// takes one row more of it than a key's blank face does.
constexpr int BOTTOM_KEY_HEIGHT = 21;

// Colours of palette 3 on blue.
constexpr int BLUE = 0, CYAN = 1, MAGENTA = 2, WHITE = 3;
constexpr int CASE_COLOUR = CYAN, OUTLINE = BLUE, FACE = WHITE;

// Scratch places above the band, where labels and the mark are drawn before
// they are cut out.
constexpr int GLYPH_CELL_X = 0, GLYPH_CELL_Y = 0;    // text row 1, column 1
constexpr int LABEL_SCRATCH_X = 64, LABEL_SCRATCH_Y = 16;
constexpr int MARK_SCRATCH_X = 96, MARK_SCRATCH_Y = 16;

// PressMark: a magenta face crossed in white, as large as a letter key's face.
constexpr int MARK_WIDTH = 17, MARK_HEIGHT = 18;

// Room of a slot label for the space bar: 100 pixels of its left part.
constexpr int SPACE_SLOT_WIDTH_MAX = 100;

constexpr int LEFT_SHIFT = 1, RIGHT_SHIFT = 2; // records, and their label slots
constexpr int RIGHT_CTRL = 14, RIGHT_ALT = 15; // records of the keys without a role
// clang-format on

enum class Kind {
    character,
    backspace,
    tab,
    caps_lock,
    enter,
    left_shift,
    right_shift,
    left_ctrl,
    left_alt,
    space,
    right_alt,
    right_ctrl,
};

struct PhysicalKey {
    int row, quarter, quarters; // place and width in quarter units
    Kind kind;
    int column; // among the row's character keys
};

// clang-format off
// kind, record, label slot, legend, of the keys that are not characters
struct RoleKey { Kind kind; int record; int slot; const char* legend; };
const RoleKey ROLE_KEYS[] = {
    {Kind::backspace,   8,              8,           nullptr},
    {Kind::tab,         9,              9,           "Tab"},
    {Kind::caps_lock,   KEY_CAPS_LOCK,  5,           "Caps"},
    {Kind::enter,       KEY_ENTER,      10,          "Enter"},
    {Kind::left_shift,  LEFT_SHIFT,     LEFT_SHIFT,  "Shift"},
    {Kind::right_shift, RIGHT_SHIFT,    RIGHT_SHIFT, "Shift"},
    {Kind::left_ctrl,   KEY_CTRL,       6,           "Ctrl"},
    {Kind::left_alt,    KEY_ALT,        7,           "Alt"},
    {Kind::space,       KEY_SPACE,      11,          nullptr},
    {Kind::right_alt,   RIGHT_ALT,      12,          "Alt"},
    {Kind::right_ctrl,  RIGHT_CTRL,     14,          "Ctrl"},
};
// clang-format on

struct Box {
    int left, top, right, bottom; // inclusive; bottom is the outline row
};

// The US PC main block, row by row.
std::vector<PhysicalKey> physical_keys() {
    std::vector<PhysicalKey> keys;
    auto add = [&keys](int row, int quarter, int quarters, Kind kind, int column = -1) {
        keys.push_back({row, quarter, quarters, kind, column});
    };
    for (int c = 0; c < 13; ++c) add(0, 4 * c, 4, Kind::character, c);
    add(0, 52, 8, Kind::backspace);
    add(1, 0, 6, Kind::tab);
    for (int c = 0; c < 12; ++c) add(1, 6 + 4 * c, 4, Kind::character, c);
    add(1, 54, 6, Kind::character, 12); // the backslash key, a key and a half
    add(2, 0, 7, Kind::caps_lock);
    for (int c = 0; c < 11; ++c) add(2, 7 + 4 * c, 4, Kind::character, c);
    add(2, 51, 9, Kind::enter);
    add(3, 0, 9, Kind::left_shift);
    for (int c = 0; c < 10; ++c) add(3, 9 + 4 * c, 4, Kind::character, c);
    add(3, 49, 11, Kind::right_shift);
    add(4, 0, 6, Kind::left_ctrl);
    add(4, 10, 6, Kind::left_alt);
    add(4, 16, 28, Kind::space);
    add(4, 44, 6, Kind::right_alt);
    add(4, 54, 6, Kind::right_ctrl);
    return keys;
}

int unit_x(int quarter) {
    return ROW_LEFT + (UNIT * quarter + 2) / 4;
}

Box key_box(const PhysicalKey& key) {
    int top = ROW_TOP + ROW_PITCH * key.row;
    int height = key.row == 4 ? BOTTOM_KEY_HEIGHT : KEY_HEIGHT;
    return {unit_x(key.quarter), top, unit_x(key.quarter + key.quarters) - GAP - 1,
            top + height - 1};
}

// The rectangle the drills light and restore: the key without its bottom
// outline, which is blue in every look of the key anyway.
Rect key_rect(const Box& b) {
    return {b.left, b.top, b.right, b.bottom - 1};
}

// The typing hand of a character key: the left hand types the number row to
// 5 and the other rows to their fifth key.
bool left_hand(const PhysicalKey& key) {
    return key.column <= (key.row == 0 ? 5 : 4);
}

const RoleKey& role_of(Kind kind) {
    for (const RoleKey& role : ROLE_KEYS)
        if (role.kind == kind) return role;
    std::abort();
}

void fill(int colour, int left, int top, int right, int bottom) {
    gfx_set_color(colour);
    gfx_rectangle(GFX_FILL, left, top, right, bottom);
}

void line(int colour, int x0, int y0, int x1, int y1) {
    gfx_set_color(colour);
    gfx_moveto(x0, y0);
    gfx_lineto(x1, y1);
}

// --- text at any pixel ---------------------------------------------------------
// The graphics layer writes text in whole cells of the 40 x 25 grid, so a
// glyph is written into a scratch cell and moved from there. Written in the
// face colour and put with exclusive or onto a face of that colour, its ink
// comes out blue and the rest of the cell leaves the face as it was.

struct Ink {
    int left, width; // columns of the cell the glyph covers; width 0 for none
};

Ink glyph_ink(uint8_t ch) {
    static Ink cache[256];
    static bool known[256];
    if (known[ch]) return cache[ch];
    char text[2] = {static_cast<char>(ch), 0};
    gfx_set_text_color(WHITE);
    gfx_set_text_position(1, 1);
    gfx_out_text(text);
    int first = 8, last = -1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (Pc.pixels[GLYPH_CELL_Y + y][GLYPH_CELL_X + x] != 0) {
                if (x < first) first = x;
                if (x > last) last = x;
            }
    known[ch] = true;
    cache[ch] = last < 0 ? Ink{0, 0} : Ink{first, last - first + 1};
    return cache[ch];
}

// Draws the glyph with its ink's left column at x and its cell's top at y.
void draw_glyph(int x, int y, uint8_t ch, int face) {
    Ink ink = glyph_ink(ch);
    if (ink.width == 0) return;
    char text[2] = {static_cast<char>(ch), 0};
    gfx_set_text_color(face);
    gfx_set_text_position(1, 1);
    gfx_out_text(text);
    uint8_t cell[4 + 2 * 8];
    gfx_get_image(GLYPH_CELL_X + ink.left, GLYPH_CELL_Y, GLYPH_CELL_X + ink.left + ink.width - 1,
                  GLYPH_CELL_Y + 7, cell, sizeof cell);
    gfx_put_image(x, y, cell, sizeof cell, GFX_XOR);
}

// Legends of the named keys are set with a column between the glyphs' ink,
// or none where the key is too narrow for that.
constexpr int SPACE_ADVANCE = 3;

int text_width(const char* text, int spacing) {
    int width = 0;
    for (const char* p = text; *p; ++p) {
        Ink ink = glyph_ink(static_cast<uint8_t>(*p));
        width += (ink.width ? ink.width : SPACE_ADVANCE) + (p[1] ? spacing : 0);
    }
    return width;
}

void draw_text(int x, int y, const char* text, int face, int spacing) {
    for (const char* p = text; *p; ++p) {
        Ink ink = glyph_ink(static_cast<uint8_t>(*p));
        draw_glyph(x, y, static_cast<uint8_t>(*p), face);
        x += (ink.width ? ink.width : SPACE_ADVANCE) + spacing;
    }
}

// Where a glyph stands on a key: centred across the face.
int centred_ink_x(const Box& b, uint8_t ch) {
    int face_width = b.right - b.left - 1;
    return b.left + 1 + (face_width - glyph_ink(ch).width) / 2;
}

// A key with two legends shows the shifted one above the plain one, the
// plain one as low as the face allows, so that pairs such as "_" over "-" do
// not run together into one sign.
constexpr int SHIFTED_CELL_Y = 2, PLAIN_CELL_Y = 11, SINGLE_CELL_Y = 6;

// --- the image ----------------------------------------------------------------

void put_word(uint8_t* image, size_t offset, int value) {
    image[offset] = static_cast<uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void put_rect(uint8_t* image, size_t offset, const Rect& r) {
    put_word(image, offset, r.left);
    put_word(image, offset + 2, r.top);
    put_word(image, offset + 4, r.right);
    put_word(image, offset + 6, r.bottom);
}

void cut(const Rect& r, uint8_t* destination, size_t room) {
    if (!gfx_get_image(r.left, r.top, r.right, r.bottom, destination, room)) {
        std::fprintf(stderr, "make_keyboard: %d,%d-%d,%d does not fit %zu bytes\n", r.left, r.top,
                     r.right, r.bottom, room);
        std::exit(1);
    }
}

size_t record_offset(int code) {
    return KB_KEY_TABLE + KEY_RECORD_SIZE * static_cast<size_t>(code);
}

void put_record(uint8_t* image, int code, int second_key, int label_x, int label_y, const Rect& r) {
    size_t base = record_offset(code);
    image[base] = static_cast<uint8_t>(code);
    put_word(image, base + 2, second_key);
    put_word(image, base + 4, label_x);
    put_word(image, base + 6, label_y);
    put_rect(image, base + 8, r);
}

// The label the drills draw on the blank face of a lit key: the glyph on a
// white strip one column wider on each side, cut from a scratch face.
void put_glyph_label(uint8_t* image, int code, int second_key, uint8_t ch, int ink_x, int cell_y,
                     const Rect& r) {
    Ink ink = glyph_ink(ch);
    fill(FACE, LABEL_SCRATCH_X, LABEL_SCRATCH_Y, LABEL_SCRATCH_X + 11, LABEL_SCRATCH_Y + 7);
    draw_glyph(LABEL_SCRATCH_X + 1, LABEL_SCRATCH_Y, ch, FACE);
    put_record(image, code, second_key, ink_x - 1, cell_y, r);
    cut({LABEL_SCRATCH_X, LABEL_SCRATCH_Y, LABEL_SCRATCH_X + ink.width + 1, LABEL_SCRATCH_Y + 7},
        image + record_offset(code) + 16, KEY_LABEL_IMAGE_SIZE);
}

size_t slot_offset(int slot) {
    return KB_LABEL_SLOTS + KB_LABEL_SLOT_SIZE * static_cast<size_t>(slot);
}

// --- drawing ---------------------------------------------------------------------

void draw_key_body(const Box& b) {
    fill(OUTLINE, b.left, b.top, b.right, b.bottom);
    fill(FACE, b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
}

// Backspace: an arrow pointing left across the face.
void draw_backspace_arrow(const Box& b) {
    int y = b.top + 9;
    int x0 = b.left + 6, x1 = b.right - 6;
    line(BLUE, x0, y, x1, y);
    for (int i = 1; i <= 3; ++i) line(BLUE, x0 + i, y - i, x0 + i, y + i);
}

// A named key's legend stands at the left of the face, a little in from the
// edge; it never runs into the outline.
void draw_named_key(const Box& b, const RoleKey& role) {
    constexpr int LEFT_PAD = 3;
    if (role.kind == Kind::backspace) draw_backspace_arrow(b);
    if (!role.legend) return;
    int face_width = b.right - b.left - 1;
    int spacing = text_width(role.legend, 1) + 2 <= face_width ? 1 : 0;
    int width = text_width(role.legend, spacing);
    if (width + 2 > face_width) std::abort();
    int pad = face_width - width >= 2 * LEFT_PAD ? LEFT_PAD : (face_width - width) / 2;
    draw_text(b.left + 1 + pad, b.top + SINGLE_CELL_Y, role.legend, FACE, spacing);
}

bool is_letter(uint8_t ch) {
    return ch >= 'a' && ch <= 'z';
}

// The two keys under the index fingers carry a bump under their letter.
bool has_bump(const PhysicalKey& key) {
    return key.row == 2 && (key.column == 3 || key.column == 6);
}

void draw_character_key(const Box& b, const PhysicalKey& key, uint8_t plain, uint8_t shifted) {
    if (is_letter(plain)) {
        draw_glyph(centred_ink_x(b, shifted), b.top + SINGLE_CELL_Y, shifted, FACE);
    } else {
        draw_glyph(centred_ink_x(b, shifted), b.top + SHIFTED_CELL_Y, shifted, FACE);
        draw_glyph(centred_ink_x(b, plain), b.top + PLAIN_CELL_Y, plain, FACE);
    }
    if (has_bump(key)) {
        int middle = (b.left + b.right) / 2;
        line(BLUE, middle - 2, b.top + 15, middle + 2, b.top + 15);
    }
}

void draw_picture(const KeyboardLayout& layout, const std::vector<PhysicalKey>& keys) {
    fill(CASE_COLOUR, 0, PICTURE_TOP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    for (const PhysicalKey& key : keys) {
        Box b = key_box(key);
        draw_key_body(b);
        if (key.kind == Kind::character) {
            const char* row = layout.rows[key.row];
            draw_character_key(b, key, static_cast<uint8_t>(row[2 * key.column]),
                               static_cast<uint8_t>(row[2 * key.column + 1]));
        } else {
            draw_named_key(b, role_of(key.kind));
        }
    }
}

// PressMark: drawn into a key typed wrongly, one row under its top.
void draw_press_mark(uint8_t* image) {
    int x = MARK_SCRATCH_X, y = MARK_SCRATCH_Y;
    int r = x + MARK_WIDTH - 1, b = y + MARK_HEIGHT - 1;
    fill(MAGENTA, x, y, r, b);
    for (int i = 0; i < 2; ++i) {
        line(WHITE, x + 3 + i, y + 3, r - 4 + i, b - 3);
        line(WHITE, r - 3 - i, y + 3, x + 4 - i, b - 3);
    }
    cut({x, y, r, b}, image + KB_PRESS_MARK, KB_PRESS_MARK_SIZE);
}

// --- the records -------------------------------------------------------------------

void put_character_records(uint8_t* image, const KeyboardLayout& layout, const PhysicalKey& key) {
    Box b = key_box(key);
    Rect r = key_rect(b);
    const char* row = layout.rows[key.row];
    uint8_t plain = static_cast<uint8_t>(row[2 * key.column]);
    uint8_t shifted = static_cast<uint8_t>(row[2 * key.column + 1]);
    // Capitals and shifted symbols are typed with the Shift key of the other
    // hand.
    int shift = left_hand(key) ? RIGHT_SHIFT : LEFT_SHIFT;
    if (is_letter(plain)) {
        // The lit key shows the very character asked for.
        put_glyph_label(image, plain, 0, plain, centred_ink_x(b, plain), b.top + SINGLE_CELL_Y, r);
        put_glyph_label(image, shifted, shift, shifted, centred_ink_x(b, shifted),
                        b.top + SINGLE_CELL_Y, r);
    } else {
        put_glyph_label(image, plain, 0, plain, centred_ink_x(b, plain), b.top + PLAIN_CELL_Y, r);
        put_glyph_label(image, shifted, shift, shifted, centred_ink_x(b, shifted),
                        b.top + SHIFTED_CELL_Y, r);
    }
}

int mark_offset(const Rect& r) {
    int offset = (r.right - r.left + 1 - MARK_WIDTH) / 2;
    return offset < 1 ? 1 : offset;
}

// The space bar's lit label: its name across the middle of the bar, cut from
// the bar's left part (a slot holds at most 100 pixels of it).
void put_space_label(uint8_t* image, const Box& b) {
    const char* name = "Space";
    int width = text_width(name, 1);
    int x = (b.left + b.right + 1 - width) / 2;
    draw_text(x, b.top + SINGLE_CELL_Y, name, FACE, 1);
    int right = x + width;
    if (right - b.left + 1 > SPACE_SLOT_WIDTH_MAX) std::abort();
    cut({b.left, b.top, right, b.top + 14}, image + slot_offset(11), KB_LABEL_SLOT_SIZE);
}

void put_role_records(uint8_t* image, const PhysicalKey& key) {
    const RoleKey& role = role_of(key.kind);
    Box b = key_box(key);
    Rect r = key_rect(b);
    put_record(image, role.record, 0, -1, role.slot, r);
    if (role.record < 16)
        put_word(image, KB_MARK_OFFSETS + 2 * static_cast<size_t>(role.record), mark_offset(r));
    if (key.kind == Kind::enter) {
        put_record(image, KEY_LINE_END, 0, -1, role.slot, r);
        put_word(image, KB_MARK_OFFSETS + 2 * KEY_LINE_END, mark_offset(r));
    }
    if (key.kind == Kind::space) {
        put_word(image, KB_MARK_OFFSETS + 2 * 11, mark_offset(r));
        // The reference blank key is the space bar's face. Copies start one
        // row under its top outline: a key's blank face, put one row under
        // the key's top, then ends with the bar's last face row, and the
        // key's own bottom outline (outside its rectangle) stays.
        Rect reference = {r.left, r.top + 1, r.right, r.bottom};
        put_record(image, KEY_REFERENCE_BLANK, 0, -1, role.slot, reference);
        put_word(image, KB_MARK_OFFSETS + 2 * KEY_REFERENCE_BLANK, mark_offset(reference));
    }
}

// The two frames lie in the case around "asdf" and "jkl;" (their first four
// and last four home keys), two pixels away from the keys.
void put_home_frames(uint8_t* image, const std::vector<PhysicalKey>& keys) {
    Box first[2] = {}, last[2] = {};
    for (const PhysicalKey& key : keys) {
        if (key.row != 2 || key.kind != Kind::character) continue;
        if (key.column == 0) first[0] = key_box(key);
        if (key.column == 3) last[0] = key_box(key);
        if (key.column == 6) first[1] = key_box(key);
        if (key.column == 9) last[1] = key_box(key);
    }
    for (int i = 0; i < 2; ++i)
        put_rect(
            image, KB_HOME_FRAMES + 8 * static_cast<size_t>(i),
            {first[i].left - GAP, first[i].top - GAP, last[i].right + GAP, last[i].bottom + GAP});
}

// Finger lines fill the case between the key columns of neighbouring
// fingers: in each of the four character rows the gap left of the key where
// the next finger begins, joined by a piece in the gap between the rows, so
// that every line follows the rows' stagger as a staircase.
void put_finger_lines(uint8_t* image, const std::vector<PhysicalKey>& keys) {
    // The key in each row where the ring finger's column begins.
    const int ring_column[4] = {2, 1, 1, 1};
    int gap_x[4] = {}, top[4] = {}, bottom[4] = {};
    for (const PhysicalKey& key : keys) {
        if (key.row > 3 || key.kind != Kind::character || key.column != ring_column[key.row])
            continue;
        Box b = key_box(key);
        gap_x[key.row] = b.left - GAP;
        top[key.row] = b.top;
        bottom[key.row] = b.bottom;
    }
    int origin_x = gap_x[2] - UNIT, origin_y = top[0];
    put_word(image, KB_FINGER_ORIGIN_X, origin_x);
    put_word(image, KB_FINGER_ORIGIN_Y, origin_y);
    put_word(image, KB_FINGER_STEP, UNIT);
    size_t segment = KB_FINGER_SEGMENTS;
    for (int row = 0; row < 4; ++row) {
        int x = gap_x[row] - gap_x[2];
        put_rect(image, segment, {x, top[row] - origin_y, x + GAP - 1, bottom[row] - origin_y});
        segment += 8;
        if (row == 3) break;
        int next = gap_x[row + 1] - gap_x[2];
        put_rect(image, segment,
                 {x < next ? x : next, bottom[row] + 1 - origin_y, (x > next ? x : next) + GAP - 1,
                  top[row + 1] - 1 - origin_y});
        segment += 8;
    }
}

void put_list(uint8_t* image, size_t offset, const char* list) {
    size_t length = std::strlen(list);
    if (length >= KB_LIST_SIZE) std::abort();
    std::memcpy(image + offset, list, length);
}

// The screen-text loader reads the name from every third byte, from byte 3
// on, up to the first zero byte from byte 2 on; the bytes between carry no
// meaning but must not be zero.
void put_screen_text_name(uint8_t* image, const char* name) {
    uint8_t* field = image + KB_SCREEN_TEXT_NAME;
    size_t length = std::strlen(name);
    if (length == 0 || length > 8) std::abort();
    size_t end = 3 * length + 1;
    for (size_t i = 2; i < end; ++i) field[i] = '*';
    for (size_t i = 0; i < length; ++i) field[3 * (i + 1)] = static_cast<uint8_t>(name[i]);
    field[end] = 0;
}

} // namespace

void keyboard_build(const KeyboardLayout& layout, uint8_t* image) {
    std::memset(image, 0, KEYBOARD_IMAGE_SIZE);
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_select_palette(3);
    gfx_set_background_rgb(0, 0, 42);
    gfx_clear_screen();
    gfx_set_text_window(1, 1, 25, 40);
    gfx_wrap(false);

    std::vector<PhysicalKey> keys = physical_keys();
    draw_picture(layout, keys);

    // The named keys' labels are the keys as the picture shows them.
    for (const PhysicalKey& key : keys) {
        if (key.kind == Kind::character || key.kind == Kind::space) continue;
        const RoleKey& role = role_of(key.kind);
        cut(key_rect(key_box(key)), image + slot_offset(role.slot), KB_LABEL_SLOT_SIZE);
    }
    cut({0, PICTURE_TOP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, image + KB_PICTURE, KB_PICTURE_SIZE);

    put_word(image, KB_KIND, layout.kind);
    for (int k = 0; k < 16; ++k) put_word(image, KB_MARK_OFFSETS + 2 * static_cast<size_t>(k), 1);
    for (const PhysicalKey& key : keys) {
        if (key.kind == Kind::character) {
            put_character_records(image, layout, key);
        } else {
            put_role_records(image, key);
            if (key.kind == Kind::space) put_space_label(image, key_box(key));
        }
    }
    draw_press_mark(image);
    put_home_frames(image, keys);
    put_finger_lines(image, keys);

    put_list(image, KB_LETTER_LIST, layout.letter_list);
    put_list(image, KB_NUMBER_LIST, layout.number_list);
    put_list(image, KB_SYMBOL_LIST, layout.symbol_list);
    put_list(image, KB_CAPITAL_LIST, layout.capital_list);
    put_screen_text_name(image, SCREEN_TEXT_FILE_NAME);
}
