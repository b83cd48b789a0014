// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_picture.cpp: the picture of a PC main block
// (ANSI or ISO) in the band under the lesson, drawn with the graphics layer's
// rectangles, lines and 8 x 8 text, and every image and record the drills
// draw it from.
#include "keyboard_picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_file.h"
#include "keyboard_legends.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "shell/data_files/screen_text.h"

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
// The bottom row is taller, so that the space bar (the reference blank key)
// holds a face deeper than any other key's: the Caps Lock patch takes one row
// more of it than a key's blank face does, and the ISO Enter's lower part is
// a row deeper than a key. On the ISO block the bottom row ends the picture.
constexpr int ANSI_BOTTOM_KEY_HEIGHT = 21;
constexpr int ISO_BOTTOM_KEY_HEIGHT  = 22;

// Colours of palette 3 on blue.
constexpr int BLUE = 0, CYAN = 1, MAGENTA = 2, WHITE = 3;
constexpr int CASE_COLOUR = CYAN, OUTLINE = BLUE, FACE = WHITE;

// Scratch places above the band, where labels and the mark are drawn before
// they are cut out.
constexpr int LABEL_SCRATCH_X = 64, LABEL_SCRATCH_Y = 16;
constexpr int MARK_SCRATCH_X = 96, MARK_SCRATCH_Y = 16;

// PressMark: a magenta face crossed in white, as large as a letter key's face.
constexpr int MARK_WIDTH = 17, MARK_HEIGHT = 18;

// Room of a slot label for the space bar: 100 pixels of its left part.
constexpr int SPACE_SLOT_WIDTH_MAX = 100;

constexpr int LEFT_SHIFT = 1, RIGHT_SHIFT = 2; // records, and their label slots
constexpr int ENTER_LOWER = 4;                 // record and slot of the ISO Enter's lower part
constexpr int ALTGR = 12;                      // record and slot of the ISO block's AltGr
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
// What differs between the two blocks: the height of the bottom row; per
// character row, the last column the left hand types and the column where the
// ring finger's keys begin.
struct Block {
    Geometry geometry;
    int bottom_key_height;
    int left_hand_last[4];
    int ring_column[4];
};
const Block ANSI_BLOCK = {Geometry::ansi, ANSI_BOTTOM_KEY_HEIGHT, {5, 4, 4, 4}, {2, 1, 1, 1}};
const Block ISO_BLOCK  = {Geometry::iso,  ISO_BOTTOM_KEY_HEIGHT,  {5, 4, 4, 5}, {2, 1, 1, 2}};

// kind, record, label slot, legend, of the keys that are not characters; a
// legend of two lines is split at "\n".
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
// The ISO block's own: Enter and the Shifts carry symbols, AltGr its record.
const RoleKey ISO_ROLE_KEYS[] = {
    {Kind::enter,       KEY_ENTER,      10,          nullptr},
    {Kind::left_shift,  LEFT_SHIFT,     LEFT_SHIFT,  nullptr},
    {Kind::right_shift, RIGHT_SHIFT,    RIGHT_SHIFT, nullptr},
    {Kind::right_alt,   ALTGR,          ALTGR,       "Alt\nGr"},
};
// clang-format on

struct Box {
    int left, top, right, bottom; // inclusive; bottom is the outline row
};

// The main block, row by row.
std::vector<PhysicalKey> physical_keys(Geometry geometry) {
    std::vector<PhysicalKey> keys;
    auto add = [&keys](int row, int quarter, int quarters, Kind kind, int column = -1) {
        keys.push_back({row, quarter, quarters, kind, column});
    };
    const bool iso = geometry == Geometry::iso;
    for (int c = 0; c < 13; ++c) add(0, 4 * c, 4, Kind::character, c);
    add(0, 52, 8, Kind::backspace);
    add(1, 0, 6, Kind::tab);
    for (int c = 0; c < 12; ++c) add(1, 6 + 4 * c, 4, Kind::character, c);
    if (iso) {
        add(1, 54, 6, Kind::enter); // its upper part; the lower part is drawn with it
    } else {
        add(1, 54, 6, Kind::character, 12); // the backslash key, a key and a half
    }
    add(2, 0, 7, Kind::caps_lock);
    for (int c = 0; c < 11; ++c) add(2, 7 + 4 * c, 4, Kind::character, c);
    if (iso) {
        add(2, 51, 4, Kind::character, 11); // the key left of Enter
    } else {
        add(2, 51, 9, Kind::enter);
    }
    if (iso) {
        add(3, 0, 5, Kind::left_shift);
        for (int c = 0; c < 11; ++c) add(3, 5 + 4 * c, 4, Kind::character, c);
    } else {
        add(3, 0, 9, Kind::left_shift);
        for (int c = 0; c < 10; ++c) add(3, 9 + 4 * c, 4, Kind::character, c);
    }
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

Box key_box(const Block& block, const PhysicalKey& key) {
    int top = ROW_TOP + ROW_PITCH * key.row;
    int height = key.row == 4 ? block.bottom_key_height : KEY_HEIGHT;
    return {unit_x(key.quarter), top, unit_x(key.quarter + key.quarters) - GAP - 1,
            top + height - 1};
}

// The rectangle the drills light and restore: the key without its bottom
// outline, which is blue in every look of the key anyway.
Rect key_rect(const Box& b) {
    return {b.left, b.top, b.right, b.bottom - 1};
}

// The ISO Enter spans two rows: an upper part as wide as the Tab row leaves
// and a lower part as wide as the Caps Lock row leaves, joined into one key.
// It is lit as two rectangles, the upper part (with the lower part's first
// row) and the lower part, its second key: each no deeper than a key and a
// row, as deep as the reference blank key's face allows.
struct IsoEnter {
    Box upper; // outline box of the upper part
    Box lower; // outline box of the lower part, from the upper part's top
    Rect upper_rect, lower_rect;
};

IsoEnter iso_enter(const Block& block) {
    PhysicalKey upper = {1, 54, 6, Kind::enter, -1};
    PhysicalKey lower = {2, 55, 5, Kind::enter, -1};
    IsoEnter e;
    e.upper = key_box(block, upper);
    e.lower = key_box(block, lower);
    e.lower.top = e.upper.top;
    e.upper_rect = {e.upper.left, e.upper.top, e.upper.right, e.upper.bottom};
    e.lower_rect = {e.lower.left, e.upper.bottom + 1, e.lower.right, e.lower.bottom - 1};
    return e;
}

// The typing hand of a character key.
bool left_hand(const Block& block, const PhysicalKey& key) {
    return key.column <= block.left_hand_last[key.row];
}

const RoleKey& role_of(const Block& block, Kind kind) {
    if (block.geometry == Geometry::iso) {
        for (const RoleKey& role : ISO_ROLE_KEYS)
            if (role.kind == kind) return role;
    }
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

// Where a glyph stands on a key: centred across the face, or in its left or
// right column.
int centred_ink_x(const Box& b, int ch) {
    int face_width = b.right - b.left - 1;
    return b.left + 1 + (face_width - glyph_ink(ch).width) / 2;
}
int left_ink_x(const Box& b) {
    return b.left + 2;
}
int right_ink_x(const Box& b, int ch) {
    return b.right - 1 - glyph_ink(ch).width;
}

// A key with two legends shows the shifted one above the plain one, the
// plain one as low as the face allows, so that pairs such as "_" over "-" do
// not run together into one sign. An AltGr legend stands at the bottom right.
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

// Where the records of the codes 128..255 and the dead keys go while a
// keyboard is built: the block's parts.
BlockContent* Content = nullptr;

// The bytes of record `code` (0..255), or of dead key -code (-1, -2 ...).
uint8_t* record_at(uint8_t* image, int code) {
    if (code >= 0 && code < 128)
        return image + KB_KEY_TABLE + KEY_RECORD_SIZE * static_cast<size_t>(code);
    if (code >= 128) {
        if (Content->high_keys.empty()) Content->high_keys.assign(KEY_RECORD_SIZE * 128, 0);
        return Content->high_keys.data() + KEY_RECORD_SIZE * static_cast<size_t>(code - 128);
    }
    const size_t number = static_cast<size_t>(-code);
    if (Content->dead_keys.size() < KEY_RECORD_SIZE * number)
        Content->dead_keys.resize(KEY_RECORD_SIZE * number, 0);
    return Content->dead_keys.data() + KEY_RECORD_SIZE * (number - 1);
}

// A dead key's record holds its number as its key_char.
void put_record(uint8_t* image, int code, int second_key, int label_x, int label_y, const Rect& r) {
    uint8_t* record = record_at(image, code);
    record[0] = static_cast<uint8_t>(code < 0 ? -code : code);
    put_word(record, 2, second_key);
    put_word(record, 4, label_x);
    put_word(record, 6, label_y);
    put_rect(record, 8, r);
}

// The label the drills draw on the blank face of a lit key: the glyph on a
// white strip one column wider on each side, cut from a scratch face. A tall
// capital takes its dots' rows above the cell and no strip: its image must
// fit the record's 28 bytes.
void put_glyph_label(uint8_t* image, int code, int second_key, int glyph, int ink_x, int cell_y,
                     const Rect& r) {
    Ink ink = glyph_ink(glyph);
    const int above = glyph_rows_above(glyph);
    const int strip = above ? 0 : 1;
    const int x = LABEL_SCRATCH_X, y = LABEL_SCRATCH_Y;
    fill(FACE, x, y - above, x + 11, y + 7);
    draw_glyph(x + strip, y, glyph, FACE);
    put_record(image, code, second_key, ink_x - strip, cell_y - above, r);
    cut({x, y - above, x + ink.width + 2 * strip - 1, y + 7}, record_at(image, code) + 16,
        KEY_LABEL_IMAGE_SIZE);
}

size_t slot_offset(int slot) {
    return KB_LABEL_SLOTS + KB_LABEL_SLOT_SIZE * static_cast<size_t>(slot);
}

void put_mark_offset(uint8_t* image, int record, int offset) {
    put_word(image, KB_MARK_OFFSETS + 2 * static_cast<size_t>(record), offset);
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

// The return arrow of the ISO Enter, a line down and to the left, on its
// upper part.
void draw_iso_enter_arrow(const IsoEnter& e) {
    int x1 = e.upper.right - 7, y0 = e.upper.top + 5, y1 = e.upper.top + 11;
    int x0 = e.lower.left + 3;
    line(BLUE, x1, y0, x1, y1);
    line(BLUE, x0, y1, x1, y1);
    for (int i = 1; i <= 3; ++i) line(BLUE, x0 + i, y1 - i, x0 + i, y1 + i);
}

// The ISO Enter: both parts in one outline.
void draw_iso_enter(const IsoEnter& e) {
    fill(OUTLINE, e.upper.left, e.upper.top, e.upper.right, e.upper.bottom);
    fill(OUTLINE, e.lower.left, e.lower.top, e.lower.right, e.lower.bottom);
    fill(FACE, e.upper.left + 1, e.upper.top + 1, e.upper.right - 1, e.upper.bottom - 1);
    fill(FACE, e.lower.left + 1, e.lower.top + 1, e.lower.right - 1, e.lower.bottom - 1);
    draw_iso_enter_arrow(e);
}

// The Shift symbol of the ISO block: a hollow arrow pointing up, nine pixels
// wide and eight high, at `x` (its left edge) and `y` (its top).
void draw_shift_arrow(int x, int y) {
    int c = x + 4;
    for (int i = 0; i < 4; ++i) {
        line(BLUE, c - i, y + i, c - i, y + i);
        line(BLUE, c + i, y + i, c + i, y + i);
    }
    line(BLUE, x, y + 4, c - 2, y + 4);
    line(BLUE, c + 2, y + 4, x + 8, y + 4);
    line(BLUE, c - 2, y + 4, c - 2, y + 7);
    line(BLUE, c + 2, y + 4, c + 2, y + 7);
    line(BLUE, c - 2, y + 7, c + 2, y + 7);
}

// A named key's legend stands at the left of the face, a little in from the
// edge; it never runs into the outline. A legend of two lines takes the
// places of a shifted and a plain legend.
void draw_named_key(const Box& b, const RoleKey& role, Geometry geometry, const char* words) {
    constexpr int LEFT_PAD = 3;
    if (role.kind == Kind::backspace) draw_backspace_arrow(b);
    bool shift = role.kind == Kind::left_shift || role.kind == Kind::right_shift;
    if (geometry == Geometry::iso && shift) draw_shift_arrow(b.left + 1 + LEFT_PAD, b.top + 6);
    if (!words) return;
    int face_width = b.right - b.left - 1;
    std::string text = cp437_text(words, "a named key's legend");
    size_t split = text.find('\n');
    std::vector<std::string> lines = {text.substr(0, split)};
    if (split != std::string::npos) lines.push_back(text.substr(split + 1));
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* legend = lines[i].c_str();
        int spacing = text_width(legend, 1) + 2 <= face_width ? 1 : 0;
        int width = text_width(legend, spacing);
        if (width > face_width) {
            std::fprintf(
                stderr, "make_keyboard: the legend \"%s\" (%d pixels) is wider than its key (%d)\n",
                legend, width, face_width);
            std::exit(1);
        }
        int pad = face_width - width >= 2 * LEFT_PAD ? LEFT_PAD : (face_width - width) / 2;
        int y = lines.size() == 1 ? SINGLE_CELL_Y : i == 0 ? SHIFTED_CELL_Y : PLAIN_CELL_Y;
        draw_text(b.left + 1 + pad, b.top + y, legend, FACE, spacing);
    }
}

// The two keys under the index fingers carry a bump under their letter.
bool has_bump(const PhysicalKey& key) {
    return key.row == 2 && (key.column == 3 || key.column == 6);
}

// Where each legend of a character key stands, and which glyph shows there.
// A letter key shows its capital alone; a key with an AltGr legend has its
// legends in two columns, the AltGr one at the bottom right.
struct Placed {
    int glyph; // 0: not drawn
    int ink_x, cell_y;
};
struct KeyFace {
    Placed level[3]; // plain, shifted, AltGr: where each is drawn or labelled
    bool letter;     // the capital stands for both letters
};

KeyFace key_face(const Box& b, const Legends& legends) {
    KeyFace face = {};
    const int plain = legends.glyph[0], shifted = legends.glyph[1], altgr = legends.glyph[2];
    face.letter = legends.letter;
    if (face.letter && altgr) {
        // The capital at the top left; the lower-case letter is lit there too.
        face.level[0] = {plain, left_ink_x(b), SHIFTED_CELL_Y};
        face.level[1] = {shifted, left_ink_x(b), SHIFTED_CELL_Y};
        face.level[2] = {altgr, right_ink_x(b, altgr), PLAIN_CELL_Y};
    } else if (face.letter) {
        face.level[0] = {plain, centred_ink_x(b, plain), SINGLE_CELL_Y};
        face.level[1] = {shifted, centred_ink_x(b, shifted), SINGLE_CELL_Y};
    } else if (altgr) {
        face.level[0] = {plain, left_ink_x(b), PLAIN_CELL_Y};
        face.level[1] = {shifted, left_ink_x(b), SHIFTED_CELL_Y};
        face.level[2] = {altgr, right_ink_x(b, altgr), PLAIN_CELL_Y};
    } else if (!shifted) {
        face.level[0] = {plain, centred_ink_x(b, plain), SINGLE_CELL_Y};
    } else {
        face.level[0] = {plain, centred_ink_x(b, plain), PLAIN_CELL_Y};
        face.level[1] = {shifted, centred_ink_x(b, shifted), SHIFTED_CELL_Y};
    }
    return face;
}

void draw_character_key(const Box& b, const PhysicalKey& key, const KeyFace& face) {
    for (int level = face.letter ? 1 : 0; level < 3; ++level) {
        const Placed& p = face.level[level];
        if (p.glyph) draw_glyph(p.ink_x, b.top + p.cell_y, p.glyph, FACE);
    }
    if (has_bump(key)) {
        int middle = (b.left + b.right) / 2;
        line(BLUE, middle - 2, b.top + 15, middle + 2, b.top + 15);
    }
}

// A named key's legend as the keyboard's keycaps print it.
const char* named_legend(const KeyboardLayout& layout, const RoleKey& role) {
    const bool ctrl = role.kind == Kind::left_ctrl || role.kind == Kind::right_ctrl;
    if (ctrl && layout.named.ctrl) return layout.named.ctrl;
    if (role.kind == Kind::caps_lock && layout.named.caps) return layout.named.caps;
    return role.legend;
}

struct Drawing {
    const KeyboardLayout& layout;
    const Block& block;
    std::vector<PhysicalKey> keys;
};

const KeyLegends& legends_of(const Drawing& d, const PhysicalKey& key) {
    return d.layout.rows[key.row].keys[key.column];
}

void draw_picture(const Drawing& d) {
    fill(CASE_COLOUR, 0, PICTURE_TOP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    for (const PhysicalKey& key : d.keys) {
        Box b = key_box(d.block, key);
        if (key.kind == Kind::enter && d.block.geometry == Geometry::iso) {
            draw_iso_enter(iso_enter(d.block));
            continue;
        }
        draw_key_body(b);
        if (key.kind == Kind::character) {
            Legends legends = legends_decode(legends_of(d, key));
            draw_character_key(b, key, key_face(b, legends));
        } else if (key.kind == Kind::caps_lock && d.layout.named.caps_is_backspace) {
            draw_backspace_arrow(b);
        } else {
            const RoleKey& role = role_of(d.block, key.kind);
            draw_named_key(b, role, d.block.geometry, named_legend(d.layout, role));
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

// A character the keyboard types, and the key and level that type it.
struct Typed {
    int code;
    int second_key;
    Placed placed;
    Rect rect;
    bool dead;
    long unicode; // the legend's code point
    size_t key;   // index in Drawing::keys
};

// Capitals and shifted symbols are typed with the Shift key of the other
// hand, AltGr characters with AltGr. A dead legend is collected too, so that
// its key becomes a dead key.
void collect_typed(const Drawing& d, size_t index, std::vector<Typed>* typed) {
    const PhysicalKey& key = d.keys[index];
    Box b = key_box(d.block, key);
    Legends legends = legends_decode(legends_of(d, key));
    KeyFace face = key_face(b, legends);
    int shift = left_hand(d.block, key) ? RIGHT_SHIFT : LEFT_SHIFT;
    const int second_keys[3] = {0, shift, ALTGR};
    for (int level = 0; level < 3; ++level) {
        int code = legends.code[level];
        if (code == 0 && !legends.dead[level]) continue;
        typed->push_back({code, second_keys[level], face.level[level], key_rect(b),
                          legends.dead[level], legends.unicode[level], index});
    }
}

// Records of control codes that no lesson prompts or stores as a character
// of its own (not 17, the Enter of the lists, 20, the paragraph mark, or 27,
// Esc) describe the character keys that type nothing unshifted (keys of
// shifted digits, keys whose plain legend code page 437 lacks), one each,
// labelled with their first glyph: no drill asks for them, and Hidden Keys
// blanks them as it blanks every key of an unshifted character.
constexpr int FACE_ONLY_CODES[] = {18, 19, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31};

void put_face_only_records(uint8_t* image, const Drawing& d, const std::vector<bool>& unshifted) {
    size_t next = 0;
    for (size_t i = 0; i < d.keys.size(); ++i) {
        const PhysicalKey& key = d.keys[i];
        if (key.kind != Kind::character || unshifted[i]) continue;
        Box b = key_box(d.block, key);
        KeyFace face = key_face(b, legends_decode(legends_of(d, key)));
        const Placed* shown = nullptr;
        for (const Placed& p : face.level)
            if (!shown && p.glyph) shown = &p;
        if (!shown) continue;
        if (next == std::size(FACE_ONLY_CODES)) {
            std::fprintf(stderr, "make_keyboard: %s: more than %zu keys type nothing unshifted\n",
                         d.layout.name, std::size(FACE_ONLY_CODES));
            std::exit(1);
        }
        put_glyph_label(image, FACE_ONLY_CODES[next++], 0, shown->glyph, shown->ink_x,
                        b.top + shown->cell_y, key_rect(b));
    }
}

void fail(const KeyboardLayout& layout, const char* what, const char* detail) {
    std::fprintf(stderr, "make_keyboard: %s: %s %s\n", layout.name, what, detail);
    std::exit(1);
}

// The dead keys, numbered from 1 in the order of the picture's keys, each
// with the Shift it is pressed with and its legend as its label.
std::vector<const Typed*> put_dead_keys(uint8_t* image, const std::vector<Typed>& typed) {
    std::vector<const Typed*> dead;
    for (const Typed& t : typed) {
        if (!t.dead) continue;
        if (dead.size() == DEAD_KEYS_MAX) std::abort();
        dead.push_back(&t);
        const int number = static_cast<int>(dead.size());
        put_glyph_label(image, -number, t.second_key, t.placed.glyph, t.placed.ink_x,
                        t.rect.top + t.placed.cell_y, t.rect);
    }
    return dead;
}

// The characters typed with a dead key: the record of the key pressed after
// it, labelled with the character, and the dead key pressed first.
void put_composed_records(uint8_t* image, const Drawing& d, const std::vector<Typed>& typed,
                          const std::vector<const Typed*>& dead, const Rect& space) {
    const ComposeList& list = d.layout.composed;
    for (int i = 0; i < list.count; ++i) {
        const DeadCompose& c = list.entries[i];
        const long dead_cp = one_code_point(c.dead);
        const long base_cp = one_code_point(c.base);
        const std::string result = cp437_text(c.result, d.layout.name);
        const int code = static_cast<uint8_t>(result[0]);
        if (record_at(image, code)[0] != 0) fail(d.layout, "a key types", c.result);
        int number = 0;
        for (size_t k = 0; k < dead.size(); ++k)
            if (dead[k]->unicode == dead_cp) number = static_cast<int>(k) + 1;
        if (number == 0) fail(d.layout, "no dead key", c.dead);
        Rect rect = space;
        int second_key = 0, ink_x = 0, cell_y = 0;
        bool found = base_cp == ' ';
        for (const Typed& t : typed) {
            if (found || t.dead || t.unicode != base_cp) continue;
            found = true;
            rect = t.rect;
            second_key = t.second_key;
            ink_x = t.placed.ink_x;
            cell_y = t.placed.cell_y;
        }
        if (!found) fail(d.layout, "no key types", c.base);
        if (base_cp == ' ') {
            // The space bar's label, as for the space itself.
            put_record(image, code, 0, -1, 11, rect);
        } else {
            put_glyph_label(image, code, second_key, code, ink_x, rect.top + cell_y, rect);
        }
        Content->pressed_first.resize(KEY_CODES, 0);
        Content->pressed_first[static_cast<size_t>(code)] = static_cast<uint8_t>(number);
    }
}

// Every character gets the record of the key that types it, and one typed
// with a dead key the record of the key pressed after it. Two keys typing one
// character are a fault of the layout.
void put_character_records(uint8_t* image, const Drawing& d, const Rect& space) {
    std::vector<Typed> typed;
    for (size_t i = 0; i < d.keys.size(); ++i)
        if (d.keys[i].kind == Kind::character) collect_typed(d, i, &typed);
    std::vector<bool> unshifted(d.keys.size(), false);
    for (int code = 32; code < KEY_CODES; ++code) {
        if (code == 127) continue;
        const Typed* chosen = nullptr;
        for (const Typed& t : typed) {
            if (t.code != code || t.dead) continue;
            if (chosen) {
                char name[8];
                std::snprintf(name, sizeof name, "%d", code);
                fail(d.layout, "two keys type", name);
            }
            chosen = &t;
        }
        if (!chosen) continue;
        if (chosen->second_key == 0) unshifted[chosen->key] = true;
        put_glyph_label(image, code, chosen->second_key, code, chosen->placed.ink_x,
                        chosen->rect.top + chosen->placed.cell_y, chosen->rect);
    }
    // A dead key pressed alone is blanked by Hidden Keys with the others.
    const std::vector<const Typed*> dead = put_dead_keys(image, typed);
    for (const Typed* t : dead)
        if (t->second_key == 0) unshifted[t->key] = true;
    put_composed_records(image, d, typed, dead, space);
    put_face_only_records(image, d, unshifted);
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

// Records 13 (Enter) and 10 (the line end) are the upper part, with the lower
// part as their second key, record 4. The lower part's label is the picture of
// it, so that lit it turns dark whole; the upper part's label shows the
// lower part's first row as face, as its blank face does, so that the seam
// of the two parts never shows.
void put_iso_enter_records(uint8_t* image, const Block& block) {
    IsoEnter e = iso_enter(block);
    for (int record : {KEY_ENTER, KEY_LINE_END}) {
        put_record(image, record, ENTER_LOWER, -1, 10, e.upper_rect);
        put_mark_offset(image, record, mark_offset(e.upper_rect));
    }
    put_record(image, ENTER_LOWER, 0, -1, ENTER_LOWER, e.lower_rect);
    put_mark_offset(image, ENTER_LOWER, mark_offset(e.lower_rect));
    cut(e.lower_rect, image + slot_offset(ENTER_LOWER), KB_LABEL_SLOT_SIZE);
    const Rect& u = e.upper_rect;
    fill(FACE, u.left + 1, u.top + 1, u.right - 1, u.bottom);
    draw_iso_enter_arrow(e);
    cut(u, image + slot_offset(10), KB_LABEL_SLOT_SIZE);
}

void put_role_records(uint8_t* image, const Drawing& d, const PhysicalKey& key) {
    const RoleKey& role = role_of(d.block, key.kind);
    // Where the layout types Backspace at the Caps Lock key, the keyboard has
    // no Caps Lock key to show.
    if (key.kind == Kind::caps_lock && d.layout.named.caps_is_backspace) return;
    if (key.kind == Kind::enter && d.block.geometry == Geometry::iso) {
        put_iso_enter_records(image, d.block);
        return;
    }
    Box b = key_box(d.block, key);
    Rect r = key_rect(b);
    put_record(image, role.record, 0, -1, role.slot, r);
    if (role.record < 16) put_mark_offset(image, role.record, mark_offset(r));
    if (key.kind == Kind::enter) {
        put_record(image, KEY_LINE_END, 0, -1, role.slot, r);
        put_mark_offset(image, KEY_LINE_END, mark_offset(r));
    }
    if (key.kind == Kind::space) {
        put_mark_offset(image, 11, mark_offset(r));
        // The reference blank key is the space bar's face. Copies start one
        // row under its top outline: a key's blank face, put one row under
        // the key's top, then ends with the bar's last face row, and the
        // key's own bottom outline (outside its rectangle) stays.
        Rect reference = {r.left, r.top + 1, r.right, r.bottom};
        put_record(image, KEY_REFERENCE_BLANK, 0, -1, role.slot, reference);
        put_mark_offset(image, KEY_REFERENCE_BLANK, mark_offset(reference));
    }
}

// The two frames lie in the case around "asdf" and "jkl;" (their first four
// and last four home keys), two pixels away from the keys.
void put_home_frames(uint8_t* image, const Drawing& d) {
    Box first[2] = {}, last[2] = {};
    for (const PhysicalKey& key : d.keys) {
        if (key.row != 2 || key.kind != Kind::character) continue;
        if (key.column == 0) first[0] = key_box(d.block, key);
        if (key.column == 3) last[0] = key_box(d.block, key);
        if (key.column == 6) first[1] = key_box(d.block, key);
        if (key.column == 9) last[1] = key_box(d.block, key);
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
void put_finger_lines(uint8_t* image, const Drawing& d) {
    int gap_x[4] = {}, top[4] = {}, bottom[4] = {};
    for (const PhysicalKey& key : d.keys) {
        if (key.row > 3 || key.kind != Kind::character ||
            key.column != d.block.ring_column[key.row])
            continue;
        Box b = key_box(d.block, key);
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

// A list in its field; one longer than the field goes whole into the block,
// and the field holds its front.
void put_list(uint8_t* image, size_t offset, const std::string& list, std::string* long_list) {
    size_t length = list.size();
    if (length >= KB_LIST_SIZE) {
        *long_list = list;
        length = KB_LIST_SIZE - 1;
    }
    std::memcpy(image + offset, list.data(), length);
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

void keyboard_build(const KeyboardLayout& layout, uint8_t* image, BlockContent* content) {
    std::memset(image, 0, KEYBOARD_IMAGE_SIZE);
    *content = BlockContent{};
    Content = content;
    if (std::strcmp(layout.language, "en") != 0) content->language = layout.language;
    bool groups = false;
    for (int size : layout.groups.size) groups = groups || size != 0;
    if (groups)
        for (int size : layout.groups.size)
            content->letter_groups.push_back(static_cast<uint8_t>(size));
    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_select_palette(3);
    gfx_set_background_rgb(0, 0, 42);
    gfx_clear_screen();
    gfx_set_text_window(1, 1, 25, 40);
    gfx_wrap(false);

    const Block& block = layout.geometry == Geometry::iso ? ISO_BLOCK : ANSI_BLOCK;
    const Drawing d = {layout, block, physical_keys(layout.geometry)};
    draw_picture(d);

    // The named keys' labels are the keys as the picture shows them.
    for (const PhysicalKey& key : d.keys) {
        if (key.kind == Kind::character || key.kind == Kind::space) continue;
        if (key.kind == Kind::enter && block.geometry == Geometry::iso) continue;
        const RoleKey& role = role_of(block, key.kind);
        cut(key_rect(key_box(block, key)), image + slot_offset(role.slot), KB_LABEL_SLOT_SIZE);
    }
    cut({0, PICTURE_TOP, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}, image + KB_PICTURE, KB_PICTURE_SIZE);

    put_word(image, KB_KIND, layout.kind);
    for (int k = 0; k < 16; ++k) put_mark_offset(image, k, 1);
    Rect space = {};
    for (const PhysicalKey& key : d.keys)
        if (key.kind == Kind::space) space = key_rect(key_box(block, key));
    put_character_records(image, d, space);
    for (const PhysicalKey& key : d.keys) {
        if (key.kind == Kind::character) continue;
        put_role_records(image, d, key);
        if (key.kind == Kind::space) put_space_label(image, key_box(block, key));
    }
    draw_press_mark(image);
    put_home_frames(image, d);
    put_finger_lines(image, d);

    const char* lists[4] = {layout.letter_list, layout.number_list, layout.symbol_list,
                            layout.capital_list};
    const size_t offsets[4] = {KB_LETTER_LIST, KB_NUMBER_LIST, KB_SYMBOL_LIST, KB_CAPITAL_LIST};
    for (int i = 0; i < 4; ++i)
        put_list(image, offsets[i], cp437_text(lists[i], layout.name), &content->lists[i]);
    put_screen_text_name(image, SCREEN_TEXT_FILE_NAME);
}
