// SPDX-License-Identifier: GPL-3.0-or-later
// platform/libraries/graphics.cpp: the graphics layer over the machine's screen: video
// modes, palettes, lines, rectangles and images on the 320 x 200 framebuffer,
// text in both modes, the BIOS video services and the DOS console output.
// Owns GraphicsState, the layer's text window, text position and colours.
#include "platform/libraries/graphics.h"

#include <algorithm>
#include <cstring>

#include "common/state_record.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"

namespace {

// clang-format off
constexpr int GFX_TEXT_ROWS    = 25;  // mode 4 text grid: 40 x 25 cells of 8 x 8
constexpr int GFX_TEXT_COLUMNS = 40;
constexpr int GFX_CELL         = 8;
constexpr int COORD_MIN = -32768;     // the program's coordinates are 16-bit words
constexpr int COORD_MAX = 32767;
constexpr uint8_t BLANK = 0x20;
constexpr uint8_t CONSOLE_ATTR = 0x07;   // what scrolls into the console's bottom row
constexpr unsigned BELL_HZ = 896;        // the console's bell: a short beep
constexpr unsigned BELL_TICKS = 4;
constexpr int NORMAL_CURSOR_START = 6;   // the normal underline cursor of an 8-line shape
constexpr int NORMAL_CURSOR_END = 7;
constexpr unsigned BDA_COLUMNS = 0x4A;   // word: text columns of the current mode
constexpr unsigned BDA_LAST_ROW = 0x84;  // the last text row
// clang-format on

// The layer's own state. Written by the operations below; read by nothing else.
struct GraphicsState {
    int top = 1, left = 1, bottom = TEXT_ROWS, right = TEXT_COLUMNS; // text window, screen cells
    int row = 1, column = 1; // text position inside the window; column may pass the right edge
                             // while wrapping is off (the rest of the row is cut)
    int text_colour = 7;     // mode 3: 0..15, 16..31 blink; mode 4: 0..3
    int text_background = 0; // mode 3 background 0..7
    int draw_colour = 3;
    bool wrap = true;
    int pen_x = 0, pen_y = 0; // where gfx_lineto starts
};
StateRecord<GraphicsState, StateFloor::machine> GraphicsLayer;

bool graphics_mode() {
    return Pc.video_mode == VIDEO_MODE_GRAPHICS;
}
int text_rows() {
    return graphics_mode() ? GFX_TEXT_ROWS : TEXT_ROWS;
}
int text_columns() {
    return graphics_mode() ? GFX_TEXT_COLUMNS : TEXT_COLUMNS;
}
int window_height() {
    return GraphicsLayer->bottom - GraphicsLayer->top + 1;
}
int window_width() {
    return GraphicsLayer->right - GraphicsLayer->left + 1;
}
int clamp_coord(int v) {
    return std::clamp(v, COORD_MIN, COORD_MAX);
}

void plot(int x, int y, uint8_t colour) {
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) Pc.pixels[y][x] = colour;
}

// The attribute of mode 3 text: colours 16..31 blink.
uint8_t text_attr() {
    uint8_t attr = static_cast<uint8_t>((GraphicsLayer->text_background & 7) << 4 |
                                        (GraphicsLayer->text_colour & 15));
    if (GraphicsLayer->text_colour & 16) attr |= 0x80;
    return attr;
}

uint8_t graphics_text_colour() {
    return static_cast<uint8_t>(std::clamp(GraphicsLayer->text_colour, 0, 3));
}

// One 8 x 8 cell of the mode 4 text grid (0-based): glyph pixels in `colour`,
// the rest colour 0.
void draw_glyph_cell(int cell_row, int cell_col, uint8_t ch, uint8_t colour) {
    const uint8_t* glyph = font_glyph_8x8(ch);
    for (int y = 0; y < GFX_CELL; ++y) {
        uint8_t* out = &Pc.pixels[cell_row * GFX_CELL + y][cell_col * GFX_CELL];
        for (int x = 0; x < GFX_CELL; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? colour : 0;
    }
}

// Moves the cells (0-based, inclusive) of a rectangle up one text row; the
// bottom row is filled with colour 0 (mode 4) or blanks in `attr` (mode 3).
void scroll_cells_up(int top, int left, int bottom, int right, uint8_t attr) {
    if (graphics_mode()) {
        int x0 = left * GFX_CELL, width = (right - left + 1) * GFX_CELL;
        for (int y = top * GFX_CELL; y < bottom * GFX_CELL; ++y)
            std::memmove(&Pc.pixels[y][x0], &Pc.pixels[y + GFX_CELL][x0], width);
        for (int y = bottom * GFX_CELL; y < (bottom + 1) * GFX_CELL; ++y)
            std::memset(&Pc.pixels[y][x0], 0, width);
    } else {
        for (int r = top; r < bottom; ++r)
            std::memmove(&Pc.text[r][left], &Pc.text[r + 1][left],
                         (right - left + 1) * sizeof(TextCell));
        for (int c = left; c <= right; ++c) Pc.text[bottom][c] = {BLANK, attr};
    }
}

void set_cursor_shape(int start_line, int end_line) {
    Pc.cursor_start = start_line;
    Pc.cursor_end = end_line;
    Pc.bda[BDA_CURSOR_SHAPE] = static_cast<uint8_t>(end_line);
    Pc.bda[BDA_CURSOR_SHAPE + 1] = static_cast<uint8_t>(start_line);
}

void set_cursor(int row, int column) {
    Pc.bda[BDA_CURSOR_POS] = static_cast<uint8_t>(column);
    Pc.bda[BDA_CURSOR_POS + 1] = static_cast<uint8_t>(row);
}

// In mode 3 the hardware cursor follows the text position.
void cursor_follow_text() {
    if (graphics_mode()) return;
    int column = std::min(GraphicsLayer->column, window_width());
    set_cursor(GraphicsLayer->top + GraphicsLayer->row - 2, GraphicsLayer->left + column - 2);
}

void text_newline() {
    GraphicsLayer->column = 1;
    if (GraphicsLayer->row < window_height()) {
        ++GraphicsLayer->row;
        return;
    }
    scroll_cells_up(GraphicsLayer->top - 1, GraphicsLayer->left - 1, GraphicsLayer->bottom - 1,
                    GraphicsLayer->right - 1, static_cast<uint8_t>(text_attr() & 0x7F));
}

void clear_text_cells(int top, int left, int bottom, int right) {
    if (graphics_mode()) {
        for (int y = top * GFX_CELL; y < (bottom + 1) * GFX_CELL; ++y)
            std::memset(&Pc.pixels[y][left * GFX_CELL], 0, (right - left + 1) * GFX_CELL);
    } else {
        uint8_t attr = static_cast<uint8_t>((GraphicsLayer->text_background & 7) << 4 | 7);
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) Pc.text[r][c] = {BLANK, attr};
    }
}

bool rectangle_on_screen(int left, int top, int right, int bottom) {
    return left >= 0 && top >= 0 && right < SCREEN_WIDTH && bottom < SCREEN_HEIGHT;
}

int read_word(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

// Console output in mode 4 writes 40 x 25 cells in colour 3, as the BIOS
// teletype does with its foreground colour.
void console_cell(int row, int column, uint8_t ch) {
    if (graphics_mode())
        draw_glyph_cell(row, column, ch, 3);
    else
        Pc.text[row][column].ch = ch; // the teletype keeps the cell's attribute
}

} // namespace

void gfx_set_video_mode(int mode) {
    if (mode == VIDEO_MODE_AT_STARTUP) mode = VIDEO_MODE_TEXT;
    if (mode != VIDEO_MODE_TEXT && mode != VIDEO_MODE_GRAPHICS) return;
    Pc.video_mode = mode;
    Pc.bda[BDA_VIDEO_MODE] = static_cast<uint8_t>(mode);
    Pc.bda[BDA_COLUMNS] = static_cast<uint8_t>(mode == VIDEO_MODE_TEXT ? TEXT_COLUMNS : 40);
    Pc.bda[BDA_COLUMNS + 1] = 0;
    Pc.bda[BDA_LAST_ROW] = TEXT_ROWS - 1;
    for (auto& row : Pc.text)
        for (auto& cell : row) cell = {BLANK, CONSOLE_ATTR};
    std::memset(Pc.pixels, 0, sizeof Pc.pixels);
    Pc.palette = 1;
    std::memset(Pc.background_rgb, 0, sizeof Pc.background_rgb);
    set_cursor_shape(NORMAL_CURSOR_START, NORMAL_CURSOR_END);
    set_cursor(0, 0);
    *GraphicsLayer = GraphicsState{};
    GraphicsLayer->bottom = text_rows();
    GraphicsLayer->right = text_columns();
    pc_screen_changed();
}

void gfx_clear_screen() {
    clear_text_cells(0, 0, text_rows() - 1, text_columns() - 1);
    GraphicsLayer->row = GraphicsLayer->column = 1;
    cursor_follow_text();
    pc_screen_changed();
}

void gfx_clear_text_window() {
    clear_text_cells(GraphicsLayer->top - 1, GraphicsLayer->left - 1, GraphicsLayer->bottom - 1,
                     GraphicsLayer->right - 1);
    GraphicsLayer->row = GraphicsLayer->column = 1;
    cursor_follow_text();
    pc_screen_changed();
}

void gfx_select_palette(int palette) {
    if (palette < 0 || palette > 3) return;
    Pc.palette = palette;
    pc_screen_changed();
}

void gfx_set_background_rgb(uint8_t red, uint8_t green, uint8_t blue) {
    Pc.background_rgb[0] = std::min<uint8_t>(red, 63);
    Pc.background_rgb[1] = std::min<uint8_t>(green, 63);
    Pc.background_rgb[2] = std::min<uint8_t>(blue, 63);
    pc_screen_changed();
}

void gfx_set_text_background(int colour) {
    GraphicsLayer->text_background = colour & 7;
}

void gfx_set_color(int colour) {
    GraphicsLayer->draw_colour = std::clamp(colour, 0, 3);
}

void gfx_rectangle(int fill, int left, int top, int right, int bottom) {
    if (!graphics_mode()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    uint8_t colour = static_cast<uint8_t>(GraphicsLayer->draw_colour);
    int x0 = std::max(left, 0), x1 = std::min(right, SCREEN_WIDTH - 1);
    int y0 = std::max(top, 0), y1 = std::min(bottom, SCREEN_HEIGHT - 1);
    if (x0 > x1 || y0 > y1) return;
    if (fill == GFX_FILL) {
        for (int y = y0; y <= y1; ++y) std::memset(&Pc.pixels[y][x0], colour, x1 - x0 + 1);
    } else {
        for (int x = x0; x <= x1; ++x) {
            plot(x, top, colour);
            plot(x, bottom, colour);
        }
        for (int y = y0; y <= y1; ++y) {
            plot(left, y, colour);
            plot(right, y, colour);
        }
    }
    pc_screen_changed();
}

void gfx_moveto(int x, int y) {
    GraphicsLayer->pen_x = clamp_coord(x);
    GraphicsLayer->pen_y = clamp_coord(y);
}

void gfx_lineto(int x, int y) {
    x = clamp_coord(x);
    y = clamp_coord(y);
    if (graphics_mode()) {
        // Bresenham, both ends included; points off the screen are skipped.
        int x0 = GraphicsLayer->pen_x, y0 = GraphicsLayer->pen_y;
        int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        uint8_t colour = static_cast<uint8_t>(GraphicsLayer->draw_colour);
        for (;;) {
            plot(x0, y0, colour);
            if (x0 == x && y0 == y) break;
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
        pc_screen_changed();
    }
    GraphicsLayer->pen_x = x;
    GraphicsLayer->pen_y = y;
}

void gfx_set_text_window(int top_row, int left_column, int bottom_row, int right_column) {
    if (top_row > bottom_row) std::swap(top_row, bottom_row);
    if (left_column > right_column) std::swap(left_column, right_column);
    GraphicsLayer->top = std::clamp(top_row, 1, text_rows());
    GraphicsLayer->bottom = std::clamp(bottom_row, 1, text_rows());
    GraphicsLayer->left = std::clamp(left_column, 1, text_columns());
    GraphicsLayer->right = std::clamp(right_column, 1, text_columns());
    GraphicsLayer->row = GraphicsLayer->column = 1;
    cursor_follow_text();
    if (!graphics_mode()) pc_screen_changed();
}

void gfx_set_text_position(int row, int column) {
    GraphicsLayer->row = std::clamp(row, 1, window_height());
    GraphicsLayer->column = std::clamp(column, 1, window_width());
    cursor_follow_text();
    if (!graphics_mode()) pc_screen_changed();
}

void gfx_get_text_position(int* row, int* column) {
    if (row) *row = GraphicsLayer->row;
    if (column) *column = std::min(GraphicsLayer->column, window_width());
}

void gfx_out_text(const char* text) {
    if (!text) return;
    uint8_t colour = graphics_text_colour();
    uint8_t attr = text_attr();
    for (const char* p = text; *p; ++p) {
        uint8_t ch = static_cast<uint8_t>(*p);
        if (ch == '\n') {
            text_newline();
            continue;
        }
        if (GraphicsLayer->column > window_width())
            continue; // wrapping off: the rest of the row is cut
        int screen_row = GraphicsLayer->top + GraphicsLayer->row - 2,
            screen_col = GraphicsLayer->left + GraphicsLayer->column - 2;
        if (graphics_mode())
            draw_glyph_cell(screen_row, screen_col, ch, colour);
        else
            Pc.text[screen_row][screen_col] = {ch, attr};
        ++GraphicsLayer->column;
        // A character in the last column moves the position on at once, so a
        // full row in the window's bottom row scrolls it by itself.
        if (GraphicsLayer->column > window_width() && GraphicsLayer->wrap) text_newline();
    }
    cursor_follow_text();
    pc_screen_changed();
}

void gfx_set_text_color(int colour) {
    GraphicsLayer->text_colour = graphics_mode() ? std::clamp(colour, 0, 3) : (colour & 31);
}

void gfx_wrap(bool on) {
    GraphicsLayer->wrap = on;
}

void gfx_display_cursor(bool on) {
    // The BIOS hides the cursor with bit 5 of its start line; the shape
    // itself is kept for when it is shown again.
    set_cursor_shape(on ? Pc.cursor_start & 0x1F : Pc.cursor_start | 0x20, Pc.cursor_end);
    pc_screen_changed();
}

size_t gfx_image_size(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    size_t width = static_cast<size_t>(static_cast<long>(right) - left + 1);
    size_t height = static_cast<size_t>(static_cast<long>(bottom) - top + 1);
    return 4 + (width * 2 + 7) / 8 * height;
}

bool gfx_get_image(int left, int top, int right, int bottom, uint8_t* image, size_t capacity) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (!image || !graphics_mode() || !rectangle_on_screen(left, top, right, bottom) ||
        gfx_image_size(left, top, right, bottom) > capacity)
        return false;
    int width = right - left + 1, height = bottom - top + 1;
    int width_bits = width * 2, row_bytes = (width_bits + 7) / 8;
    image[0] = static_cast<uint8_t>(width_bits);
    image[1] = static_cast<uint8_t>(width_bits >> 8);
    image[2] = static_cast<uint8_t>(height);
    image[3] = static_cast<uint8_t>(height >> 8);
    uint8_t* out = image + 4;
    for (int y = 0; y < height; ++y, out += row_bytes) {
        std::memset(out, 0, row_bytes);
        for (int x = 0; x < width; ++x)
            out[x / 4] |= static_cast<uint8_t>(Pc.pixels[top + y][left + x] << (6 - 2 * (x % 4)));
    }
    return true;
}

bool gfx_put_image(int x, int y, const uint8_t* image, size_t size, int action) {
    if (!image || size < 4 || !graphics_mode()) return false;
    if (action != GFX_PSET && action != GFX_PRESET && action != GFX_XOR) return false;
    int width_bits = read_word(image), height = read_word(image + 2);
    if (width_bits < 0 || height < 0) return false;
    int width = width_bits / 2, row_bytes = (width_bits + 7) / 8;
    if (static_cast<size_t>(row_bytes) * height > size - 4) return false;
    if (width == 0 || height == 0) // nothing to draw
        return x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT;
    if (!rectangle_on_screen(x, y, x + width - 1, y + height - 1)) return false;
    const uint8_t* in = image + 4;
    for (int row = 0; row < height; ++row, in += row_bytes) {
        uint8_t* out = &Pc.pixels[y + row][x];
        for (int col = 0; col < width; ++col) {
            uint8_t c = (in[col / 4] >> (6 - 2 * (col % 4))) & 3;
            switch (action) {
                case GFX_PSET: out[col] = c; break;
                case GFX_PRESET: out[col] = 3 - c; break;
                default: out[col] ^= c; break;
            }
        }
    }
    pc_screen_changed();
    return true;
}

void bios_set_video_mode(int mode) {
    gfx_set_video_mode(mode);
}

void bios_clear_text_screen(uint8_t attr) {
    for (auto& row : Pc.text)
        for (auto& cell : row) cell = {BLANK, attr};
    pc_screen_changed();
}

void bios_set_cursor(int page, int row, int column) {
    if (page != 0) return;
    set_cursor(std::clamp(row, 0, TEXT_ROWS), std::clamp(column, 0, TEXT_COLUMNS));
    pc_screen_changed();
}

void bios_get_cursor(int page, int* row, int* column) {
    (void)page; // one display page
    if (row) *row = Pc.bda[BDA_CURSOR_POS + 1];
    if (column) *column = Pc.bda[BDA_CURSOR_POS];
}

void bios_set_cursor_shape(int start_line, int end_line) {
    set_cursor_shape(start_line & 0x3F, end_line & 0x1F);
    pc_screen_changed();
}

void bios_write_char_attr(uint8_t ch, uint8_t attr, int count) {
    int row = Pc.bda[BDA_CURSOR_POS + 1], column = Pc.bda[BDA_CURSOR_POS];
    if (row >= TEXT_ROWS || column >= TEXT_COLUMNS) return;
    // The cells follow each other through video memory, so a count longer
    // than the row goes on in the next rows; it stops at the end of the screen.
    int cell = row * TEXT_COLUMNS + column;
    int end = std::min(cell + std::max(count, 0), TEXT_ROWS * TEXT_COLUMNS);
    for (; cell < end; ++cell) Pc.text[cell / TEXT_COLUMNS][cell % TEXT_COLUMNS] = {ch, attr};
    pc_screen_changed();
}

void con_putc(uint8_t ch) {
    int rows = text_rows(), columns = text_columns();
    int row = std::min<int>(Pc.bda[BDA_CURSOR_POS + 1], rows - 1);
    int column = std::min<int>(Pc.bda[BDA_CURSOR_POS], columns - 1);
    switch (ch) {
        case '\r': column = 0; break;
        case '\n': ++row; break;
        case '\b':
            if (column > 0) --column;
            break;
        case '\a': speaker_tone(BELL_HZ, BELL_TICKS); return;
        default:
            console_cell(row, column, ch);
            if (++column == columns) {
                column = 0;
                ++row;
            }
            break;
    }
    if (row == rows) {
        row = rows - 1;
        scroll_cells_up(0, 0, rows - 1, columns - 1, CONSOLE_ATTR);
    }
    set_cursor(row, column);
    pc_screen_changed();
}

void con_puts(const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) con_putc(static_cast<uint8_t>(*p));
}
