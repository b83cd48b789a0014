// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/render.cpp: what the user sees. Owns the two console fonts, the
// CGA colours; turns the machine's screen into
// 640 x 400 RGB pixels and UTF-8 text dumps. What needs zlib and libpng (gzip
// fonts, PNG screenshots) is in render_packed.cpp, which only the desktop
// builds link; the web build links render_plain.cpp instead.
#include "platform/output/render.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/files.h"

namespace {

// clang-format off
constexpr int GLYPHS          = 256;
constexpr int CELL_WIDTH      = 8;
constexpr int CELL_HEIGHT     = 16;  // text mode cells; an 8-line cursor shape is doubled
constexpr int GFX_CELL_HEIGHT = 8;   // graphics mode text cells

constexpr uint8_t PSF1_MAGIC[2] = {0x36, 0x04};
constexpr uint8_t PSF2_MAGIC[4] = {0x72, 0xB5, 0x4A, 0x86};
// clang-format on

// The fonts, glyph index = CP437 code; written once by font_load, zero
// (blank glyphs) until then.
uint8_t Glyphs8x16[GLYPHS][16];
uint8_t Glyphs8x8[GLYPHS][8];

// clang-format off
// Colours 1 to 3 of the four-colour mode by palette number: 0 and 3 with the
// intensity bit (the drill screen's palettes), 1 and 2 without it.
const uint32_t GraphicsPalettes[4][3] = {
    {0x55FF55, 0xFF5555, 0xFFFF55},  // 0: green, red, yellow
    {0x00AAAA, 0xAA00AA, 0xAAAAAA},  // 1: cyan, magenta, light grey
    {0x00AA00, 0xAA0000, 0xAA5500},  // 2: green, red, brown
    {0x55FFFF, 0xFF55FF, 0xFFFFFF},  // 3: cyan, magenta, white
};
// clang-format on

uint32_t read_le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Parses a PSF1 or PSF2 font of 8-pixel-wide glyphs `height` rows high and
// copies its first 256 glyphs into `out` (256 x height bytes).
bool psf_parse(const std::vector<uint8_t>& data, int height, uint8_t* out) {
    size_t glyph_count = 0, glyph_bytes = 0, offset = 0;
    if (data.size() >= 4 && std::memcmp(data.data(), PSF1_MAGIC, 2) == 0) {
        glyph_count = (data[2] & 0x01) ? 512 : 256;
        glyph_bytes = data[3];
        offset = 4;
        if (glyph_bytes != static_cast<size_t>(height)) return false;
    } else if (data.size() >= 32 && std::memcmp(data.data(), PSF2_MAGIC, 4) == 0) {
        uint32_t header_size = read_le32(&data[8]);
        glyph_count = read_le32(&data[16]);
        glyph_bytes = read_le32(&data[20]);
        uint32_t rows = read_le32(&data[24]);
        uint32_t width = read_le32(&data[28]);
        if (width != CELL_WIDTH || rows != static_cast<uint32_t>(height) ||
            glyph_bytes != static_cast<size_t>(height))
            return false;
        offset = header_size;
    } else {
        return false;
    }
    if (glyph_count < GLYPHS || offset > data.size() ||
        (data.size() - offset) / glyph_bytes < GLYPHS)
        return false;
    std::memcpy(out, data.data() + offset, GLYPHS * glyph_bytes);
    return true;
}

// Colour 0 of the four-colour mode: the background on the 0..63 scale.
uint32_t background_rgb(const PcState& pc) {
    uint32_t rgb = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t v = pc.background_rgb[i] > 63 ? 63 : pc.background_rgb[i];
        rgb = (rgb << 8) | (v * 255 / 63);
    }
    return rgb;
}

// The hardware cursor's cell and picture lines, or false when it is not shown
// (parked off the screen, or a shape that hides it). An end line of 7 or less
// is a shape for 8-line cells, doubled here.
bool cursor_lines(const PcState& pc, int* row, int* col, int* first, int* last) {
    *col = pc.bda[BDA_CURSOR_POS];
    *row = pc.bda[BDA_CURSOR_POS + 1];
    int start = pc.cursor_start, end = pc.cursor_end;
    if (*row >= TEXT_ROWS || *col >= TEXT_COLUMNS || start < 0 || start >= 32 || start > end)
        return false;
    *first = start;
    *last = end;
    if (end <= 7) {
        *first = start * 2;
        *last = end * 2 + 1;
    }
    if (*last > CELL_HEIGHT - 1) *last = CELL_HEIGHT - 1;
    return true;
}

void render_text_row(const PcState& pc, bool blink_on, uint32_t* rgb, int row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) {
        const TextCell& cell = pc.text[row][col];
        uint32_t fg = CGA_COLOURS[cell.attr & 0x0F];
        uint32_t bg = CGA_COLOURS[(cell.attr >> 4) & 0x07];
        // Attribute bit 7 blinks the foreground: in the off phase the
        // character shows as its background.
        if ((cell.attr & 0x80) && !blink_on) fg = bg;
        const uint8_t* glyph = Glyphs8x16[cell.ch];
        for (int y = 0; y < CELL_HEIGHT; ++y) {
            uint32_t* out = rgb + (row * CELL_HEIGHT + y) * RENDER_WIDTH + col * CELL_WIDTH;
            uint8_t bits = glyph[y];
            for (int x = 0; x < CELL_WIDTH; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
        }
    }
    // The hardware cursor: solid scan lines in the cell's foreground colour.
    int cursor_row, col, first, last;
    if (!blink_on || !cursor_lines(pc, &cursor_row, &col, &first, &last) || cursor_row != row)
        return;
    uint32_t colour = CGA_COLOURS[pc.text[row][col].attr & 0x0F];
    for (int y = first; y <= last; ++y) {
        uint32_t* out = rgb + (row * CELL_HEIGHT + y) * RENDER_WIDTH + col * CELL_WIDTH;
        for (int x = 0; x < CELL_WIDTH; ++x) out[x] = colour;
    }
}

// Pixel rows first..last of the graphics screen (each two picture rows).
void render_graphics_rows(const PcState& pc, uint32_t* rgb, int first, int last) {
    uint32_t colours[4];
    colours[0] = background_rgb(pc);
    const uint32_t* palette = GraphicsPalettes[pc.palette & 3];
    for (int i = 0; i < 3; ++i) colours[i + 1] = palette[i];
    for (int y = first; y <= last; ++y) {
        uint32_t* top = rgb + (2 * y) * RENDER_WIDTH;
        uint32_t* bottom = top + RENDER_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            uint32_t c = colours[pc.pixels[y][x] & 3];
            top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = c;
        }
    }
}

// Whether a text row shows anything that blinks: a blinking attribute, or the
// hardware cursor.
bool text_row_blinks(const PcState& pc, int row) {
    for (int col = 0; col < TEXT_COLUMNS; ++col)
        if (pc.text[row][col].attr & 0x80) return true;
    int cursor_row, col, first, last;
    return cursor_lines(pc, &cursor_row, &col, &first, &last) && cursor_row == row;
}

// Everything a render reads that is not text or pixels.
bool same_frame(const PcState& pc, const RenderShadow& shadow) {
    return shadow.valid && shadow.video_mode == pc.video_mode && shadow.palette == pc.palette &&
           std::memcmp(shadow.background_rgb, pc.background_rgb, 3) == 0;
}

bool same_cursor(const PcState& pc, const RenderShadow& shadow) {
    return shadow.cursor_start == pc.cursor_start && shadow.cursor_end == pc.cursor_end &&
           shadow.cursor_row == pc.bda[BDA_CURSOR_POS + 1] &&
           shadow.cursor_col == pc.bda[BDA_CURSOR_POS];
}

} // namespace

// clang-format off
const uint32_t CGA_COLOURS[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// clang-format on

// --- the console fonts: read, unpack, parse -----------------------------------------

namespace {

// Why the file services would not open `path`, in words for the user.
std::string open_refusal(const std::string& path) {
    std::string real = dos_resolve_path(path.c_str());
    struct stat info;
    if (stat(real.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (access(real.c_str(), R_OK) != 0) return std::strerror(errno);
    return "it cannot be opened";
}

// One font from the home directory into `glyphs` (256 x height bytes).
bool font_load_one(const std::string& path, int height, uint8_t* glyphs, std::string* error) {
    std::vector<uint8_t> file, psf;
    std::string why;
    if (!font_file_read(path, &file, &why)) {
        if (error) *error = "cannot read the console font " + path + ": " + why;
        return false;
    }
    if (!font_unpack(file, &psf, &why)) {
        if (error) *error = "the console font " + path + " is damaged: " + why;
        return false;
    }
    if (!psf_parse(psf, height, glyphs)) {
        if (error) {
            *error = "the console font " + path + " is damaged: not an 8x" +
                     std::to_string(height) + " PSF font of 256 glyphs";
        }
        return false;
    }
    return true;
}

} // namespace

bool font_file_read(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    int handle = dos_open(path.c_str(), FileMode::binary);
    if (handle < 0) {
        *error = open_refusal(path);
        return false;
    }
    // The length as stored is only a first guess (a file may grow, some
    // report none): read to the end, but never past the cap.
    long length = dos_file_length(handle);
    size_t capacity = length < 0 ? 0 : static_cast<size_t>(length);
    capacity = (capacity < FONT_FILE_MAX_BYTES ? capacity : FONT_FILE_MAX_BYTES) + 1;
    size_t have = 0;
    bool ok = true;
    for (;;) {
        bytes->resize(capacity);
        long got = dos_read(handle, bytes->data() + have, capacity - have);
        if (got < 0) {
            *error = "a read of it failed";
            ok = false;
            break;
        }
        have += static_cast<size_t>(got);
        if (have < capacity) break; // the end of the file
        if (capacity > FONT_FILE_MAX_BYTES) {
            *error = "larger than any console font";
            ok = false;
            break;
        }
        capacity = capacity * 2 < FONT_FILE_MAX_BYTES + 1 ? capacity * 2 : FONT_FILE_MAX_BYTES + 1;
    }
    dos_close(handle);
    bytes->resize(ok ? have : 0);
    return ok;
}

namespace {
unsigned FontLoads = 0; // successful font_load calls
}

bool font_load(const std::string& home_dir, std::string* error) {
    // Both read before either is taken, so that a failed load changes nothing.
    std::vector<uint8_t> text_font(sizeof Glyphs8x16), graphics_font(sizeof Glyphs8x8);
    if (!font_load_one(home_dir + FONT_FILE_8X16, CELL_HEIGHT, text_font.data(), error) ||
        !font_load_one(home_dir + FONT_FILE_8X8, GFX_CELL_HEIGHT, graphics_font.data(), error))
        return false;
    std::memcpy(Glyphs8x16, text_font.data(), sizeof Glyphs8x16);
    std::memcpy(Glyphs8x8, graphics_font.data(), sizeof Glyphs8x8);
    ++FontLoads;
    return true;
}

bool pc_load_fonts(const char* home_dir) {
    std::string error;
    if (font_load(home_dir ? home_dir : "", &error)) return true;
    std::fprintf(stderr, "kstrider: %s\n", error.c_str());
    return false;
}

unsigned font_load_count() {
    return FontLoads;
}

const uint8_t* font_glyph_8x16(uint8_t code) {
    return Glyphs8x16[code];
}
const uint8_t* font_glyph_8x8(uint8_t code) {
    return Glyphs8x8[code];
}

void render_screen(const PcState& pc, bool blink_on, uint32_t* rgb) {
    if (pc.video_mode == VIDEO_MODE_GRAPHICS) {
        render_graphics_rows(pc, rgb, 0, SCREEN_HEIGHT - 1);
        return;
    }
    for (int row = 0; row < TEXT_ROWS; ++row) render_text_row(pc, blink_on, rgb, row);
}

namespace {

// Adds picture rows first..last, columns left..right, to the bands, which
// grow top to bottom: a band close below the last one joins it, and when all
// bands are taken the last one stretches.
void band_add(RenderBands* bands, int first, int last, int left, int right) {
    constexpr int JOIN_GAP = 16;
    int n = bands->count;
    if (n > 0 && (first <= bands->last[n - 1] + JOIN_GAP || n == RenderBands::MOST)) {
        bands->last[n - 1] = last;
        bands->left[n - 1] = std::min(bands->left[n - 1], left);
        bands->right[n - 1] = std::max(bands->right[n - 1], right);
        return;
    }
    bands->first[n] = first;
    bands->last[n] = last;
    bands->left[n] = left;
    bands->right[n] = right;
    bands->count = n + 1;
}

// The first and last pixels of a row that differ (the row differs).
void differing_span(const uint8_t* a, const uint8_t* b, int width, int* from, int* to) {
    int x = 0, y = width - 1;
    while (a[x] == b[x]) ++x;
    while (a[y] == b[y]) --y;
    *from = x;
    *to = y;
}

} // namespace

bool render_update(const PcState& pc, bool blink_on, uint32_t* rgb, RenderShadow* shadow,
                   RenderBands* bands) {
    bands->count = 0;
    if (!same_frame(pc, *shadow)) {
        render_screen(pc, blink_on, rgb);
        band_add(bands, 0, RENDER_HEIGHT - 1, 0, RENDER_WIDTH - 1);
    } else if (pc.video_mode == VIDEO_MODE_GRAPHICS) {
        constexpr size_t ROW = SCREEN_WIDTH;
        for (int y = 0; y < SCREEN_HEIGHT;) {
            if (std::memcmp(pc.pixels[y], shadow->pixels[y], ROW) == 0) {
                ++y;
                continue;
            }
            int end = y, left = SCREEN_WIDTH, right = -1;
            for (;;) {
                int from, to;
                differing_span(pc.pixels[end], shadow->pixels[end], SCREEN_WIDTH, &from, &to);
                left = std::min(left, from);
                right = std::max(right, to);
                if (end + 1 == SCREEN_HEIGHT ||
                    std::memcmp(pc.pixels[end + 1], shadow->pixels[end + 1], ROW) == 0)
                    break;
                ++end;
            }
            render_graphics_rows(pc, rgb, y, end);
            band_add(bands, 2 * y, 2 * end + 1, 2 * left, 2 * right + 1);
            y = end + 1;
        }
    } else {
        // A row is drawn again when its cells changed, when the blink phase
        // changed and something in it blinks (before or after), or when the
        // cursor left or entered it.
        const bool phase = blink_on != shadow->blink_on;
        const bool cursor = !same_cursor(pc, *shadow);
        for (int row = 0; row < TEXT_ROWS; ++row) {
            bool redraw = std::memcmp(pc.text[row], shadow->text[row], sizeof pc.text[row]) != 0;
            if (!redraw && (phase || cursor))
                redraw = text_row_blinks(pc, row) || row == shadow->cursor_row ||
                         (phase && shadow->row_blinked[row]);
            if (!redraw) continue;
            render_text_row(pc, blink_on, rgb, row);
            band_add(bands, row * CELL_HEIGHT, row * CELL_HEIGHT + CELL_HEIGHT - 1, 0,
                     RENDER_WIDTH - 1);
        }
    }
    shadow->valid = true;
    shadow->video_mode = pc.video_mode;
    shadow->palette = pc.palette;
    std::memcpy(shadow->background_rgb, pc.background_rgb, 3);
    shadow->cursor_start = pc.cursor_start;
    shadow->cursor_end = pc.cursor_end;
    shadow->cursor_row = pc.bda[BDA_CURSOR_POS + 1];
    shadow->cursor_col = pc.bda[BDA_CURSOR_POS];
    shadow->blink_on = blink_on;
    if (pc.video_mode == VIDEO_MODE_GRAPHICS) {
        std::memcpy(shadow->pixels, pc.pixels, sizeof shadow->pixels);
    } else {
        std::memcpy(shadow->text, pc.text, sizeof shadow->text);
        for (int row = 0; row < TEXT_ROWS; ++row)
            shadow->row_blinked[row] = text_row_blinks(pc, row);
    }
    return bands->count > 0;
}

std::string render_text_dump(const PcState& pc) {
    std::string dump;
    dump.reserve(TEXT_ROWS * (TEXT_COLUMNS * 3 + 1));
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < TEXT_COLUMNS; ++col) dump += cp437_to_utf8(pc.text[row][col].ch);
        dump.push_back('\n');
    }
    return dump;
}
