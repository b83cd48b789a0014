// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_font_file.cpp: any bytes as the two console fonts of the
// home directory (gzip or plain, as the loader reads both), then the text
// screen with every character in every attribute and the graphics screen
// with text in every colour, rendered as the hosts show them.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_machine.h"
#include "platform/libraries/graphics.h"
#include "platform/output/render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    headless::reset(); // the shipped fonts on the first call only, then the machine alone
    const std::string& dir = fuzz::scratch_dir();
    fuzz::write_file(dir + "default8x16.psf.gz", data, size);
    fuzz::write_file(dir + "cp865-8x8.psf.gz", data, size);
    std::string error;
    if (!font_load(dir, &error) && error.empty()) fuzz::broken("a font refused without a reason");

    static std::vector<uint32_t> rgb(RENDER_WIDTH * RENDER_HEIGHT);
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            Pc.text[row][column] = TextCell{static_cast<uint8_t>(row * TEXT_COLUMNS + column),
                                            static_cast<uint8_t>(row * 11 + column)};
    render_screen(Pc, true, rgb.data());
    render_text_dump(Pc);

    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    char line[41];
    for (int row = 1; row <= 25; ++row) {
        for (int i = 0; i < 40; ++i) line[i] = static_cast<char>(1 + (row * 40 + i) % 255);
        line[40] = '\0';
        gfx_set_text_color(row % 4);
        gfx_set_text_position(row, 1);
        gfx_out_text(line);
    }
    render_screen(Pc, true, rgb.data());
    return 0;
}
