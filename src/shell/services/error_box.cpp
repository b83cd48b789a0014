// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/error_box.cpp: the red error box, the critical-error handler that
// turns a failing device into such a box, and the numbered sound cues.
#include "shell/services/error_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr int BOX_ROW = 1, BOX_COLUMN = 20, BOX_WIDTH = 38, BOX_HEIGHT = 6;
constexpr uint8_t BOX_ATTR = 0x40, NAME_ATTR = 0x47, MESSAGE_ATTR = 0x4F;
constexpr int MESSAGE_LINES = 3, MESSAGE_WIDTH = 35;
constexpr int ERROR_LINE_ROOM = 320; // the line on standard error: its words and the message
// clang-format on

// Cuts the message at its line feeds into at most three lines of at most 35
// characters: a longer message is shown as far as the box holds it.
int split_message(const char* message, char lines[MESSAGE_LINES][MESSAGE_WIDTH + 1]) {
    int count = 0;
    const char* p = message;
    while (count < MESSAGE_LINES) {
        const char* end = std::strchr(p, '\n');
        size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (length > MESSAGE_WIDTH) length = MESSAGE_WIDTH;
        std::memcpy(lines[count], p, length);
        lines[count][length] = '\0';
        ++count;
        if (!end) break;
        p = end + 1;
    }
    return count;
}

} // namespace

void error_box(const char* format, ...) {
    char message[100];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    if (ScreenState == SCREEN_DRILL) {
        bios_set_video_mode(VIDEO_MODE_TEXT);
        bios_clear_text_screen(0);
        ScreenState = SCREEN_TEXT_MODE;
    }
    win_save_screen();

    char lines[MESSAGE_LINES][MESSAGE_WIDTH + 1];
    const int count = split_message(message, lines);
    const Window box =
        win_open(WIN_OPEN_AT_ONCE, BOX_ROW, BOX_COLUMN, BOX_WIDTH, BOX_HEIGHT, BOX_ATTR, BOX_ATTR);
    if (box == NO_WINDOW) {
        // Without storage for the box the message still reaches the user.
        char line[ERROR_LINE_ROOM];
        std::snprintf(line, sizeof line, wording(W_STDERR_ERROR), message);
        std::fprintf(stderr, "%s\n", wording_utf8(line).c_str());
    } else {
        win_set_attribute(box, NAME_ATTR);
        wn_puts(box, 0, 13, "KEYSTRIDER");
        win_set_attribute(box, BOX_ATTR);
        wn_puts(box, 1, 1, wording(W_ERROR_LABEL));
        win_set_attribute(box, MESSAGE_ATTR);
        for (int k = 0; k < count; ++k) wn_puts(box, 2 + k, 3, lines[k]);
        win_set_attribute(box, BOX_ATTR);
        wn_puts(box, 5, 0, wording(W_ERROR_RESUME));
    }
    keyboard_read();
    gfx_set_text_position(12, 1);
    con_puts("\n\n");
    if (box != NO_WINDOW) wn_close(box);
}

void critical_error_handler(int code) {
    // Codes beyond the table are named as the most general failure.
    const char* name = wording_line(W_DEVICE_ERROR_NAMES, (code >= 0 && code <= 12) ? code : 12);
    char message[64];
    std::snprintf(message, sizeof message, wording(W_DEVICE_ERROR), name);
    error_box("%s", message);
}

void sound_cue(int number) {
    if (HelperOptions.quiet) return;
    switch (number) {
        case CUE_WRONG_KEY:
            speaker_tone(750, 1);
            speaker_tone(550, 1);
            speaker_tone(650, 1);
            break;
        case CUE_FINISHED: speaker_tone(500, 2); break;
        case CUE_REFUSED: speaker_tone(600, 2); break;
        default: break;
    }
}
