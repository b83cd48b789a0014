// SPDX-License-Identifier: GPL-3.0-or-later
// platform/render.h: what the user sees, by the rendering contract: the
// machine's screen as 640 x 400 RGB pixels (text mode 80 x 25 cells of 8 x 16,
// graphics mode 320 x 200 with each pixel a 2 x 2 block), PNG screenshots and
// UTF-8 text dumps. Shared by the SDL host, the headless host and the tools.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc.h"

constexpr int RENDER_WIDTH = 640;
constexpr int RENDER_HEIGHT = 400;

// Loads default8x16.psf.gz and cp865-8x8.psf.gz from the home directory
// (ending with "/"). On failure returns false and names the missing or bad
// file in `error`.
bool font_load(const std::string& home_dir, std::string* error);
const uint8_t* font_glyph_8x16(uint8_t code); // 16 rows, bit 7 leftmost
const uint8_t* font_glyph_8x8(uint8_t code);  // 8 rows, bit 7 leftmost

// The 16 CGA colours as 0xRRGGBB.
extern const uint32_t CGA_COLOURS[16];

// Renders the screen into `rgb` (RENDER_WIDTH x RENDER_HEIGHT, 0xRRGGBB).
// `blink_on` shows blinking foregrounds and the hardware cursor.
void render_screen(const PcState& pc, bool blink_on, uint32_t* rgb);

// Writes the unscaled screen (640 x 400) as a PNG file. False on failure.
bool render_save_png(const PcState& pc, const char* path);
// The text screen as 25 lines of UTF-8 (CP437 mapped to Unicode).
std::string render_text_dump(const PcState& pc);
// One CP437 code as UTF-8, and as the Unicode code point the PC shows for it
// (code 0 as a blank).
std::string cp437_to_utf8(uint8_t code);
uint32_t cp437_unicode(uint8_t code);
