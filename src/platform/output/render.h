// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/render.h: what the user sees, by the rendering contract: the
// machine's screen as 640 x 400 RGB pixels (text mode 80 x 25 cells of 8 x 16,
// graphics mode 320 x 200 with each pixel a 2 x 2 block), PNG screenshots and
// UTF-8 text dumps. Shared by the SDL, web and headless hosts and the tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/pc.h"

constexpr int RENDER_WIDTH = 640;
constexpr int RENDER_HEIGHT = 400;

// The two console fonts in the home directory: packed with gzip as Debian
// ships them in the desktop builds (render_packed.cpp), plain PSF files in the
// web build (render_plain.cpp). And the most bytes a font file may hold,
// packed or unpacked (no console font comes near it).
extern const char* const FONT_FILE_8X16;
extern const char* const FONT_FILE_8X8;
constexpr size_t FONT_FILE_MAX_BYTES = 1 << 20;

// Loads both fonts from the home directory (ending with "/"): each is read,
// unpacked and parsed as below. On failure returns false, names the file and
// what is wrong with it in `error` and keeps the fonts loaded before.
bool font_load(const std::string& home_dir, std::string* error);
// font_load for the program's start: on failure writes a line naming the file
// and its fault to standard error and returns false.
bool pc_load_fonts(const char* home_dir);
// How many times font_load has replaced the fonts: a host that loaded its
// own can tell whether they still stand.
unsigned font_load_count();
// The steps of font_load. Reads a whole font file through the file services
// (a regular file only, never blocking, at most FONT_FILE_MAX_BYTES); false
// with the reason in `error`.
bool font_file_read(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
// The PSF font in a font file. The desktop builds unpack gzip (joined gzip
// files read as one) and take other bytes as they are; false when damaged or
// unpacked larger than FONT_FILE_MAX_BYTES. The web build takes the bytes as
// they are and refuses gzip.
bool font_unpack(const std::vector<uint8_t>& file, std::vector<uint8_t>* psf, std::string* error);
const uint8_t* font_glyph_8x16(uint8_t code); // 16 rows, bit 7 leftmost
const uint8_t* font_glyph_8x8(uint8_t code);  // 8 rows, bit 7 leftmost

// The 16 CGA colours as 0xRRGGBB.
extern const uint32_t CGA_COLOURS[16];

// Renders the screen into `rgb` (RENDER_WIDTH x RENDER_HEIGHT, 0xRRGGBB).
// `blink_on` shows blinking foregrounds and the hardware cursor.
void render_screen(const PcState& pc, bool blink_on, uint32_t* rgb);

// What a host's picture was last rendered from, so that the next render
// draws again only the rows whose sources changed. valid false: nothing yet.
struct RenderShadow {
    bool valid = false;
    int video_mode, palette, cursor_start, cursor_end, cursor_row, cursor_col;
    bool blink_on;
    uint8_t background_rgb[3];
    TextCell text[TEXT_ROWS][TEXT_COLUMNS];      // text mode only
    bool row_blinked[TEXT_ROWS];                 // the row showed something that blinks
    uint8_t pixels[SCREEN_HEIGHT][SCREEN_WIDTH]; // graphics mode only
};
// The bands of picture rows an update drew, top to bottom (a drill's clock
// and its blinking key are two bands far apart), each with the columns
// left..right that changed in it.
struct RenderBands {
    static constexpr int MOST = 4;
    int count = 0;
    int first[MOST], last[MOST];
    int left[MOST], right[MOST];
};
// Brings `rgb`, the picture `shadow` was taken of, up to the screen: renders
// what changed since and takes the shadow anew. True with the bands of rows
// that were drawn; false when nothing changed.
bool render_update(const PcState& pc, bool blink_on, uint32_t* rgb, RenderShadow* shadow,
                   RenderBands* bands);

// The text screen as 25 lines of UTF-8 (CP437 mapped to Unicode).
std::string render_text_dump(const PcState& pc);
