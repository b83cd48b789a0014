// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/pc_state.h: the machine record. One record holds the video
// memory, the BIOS data area, the timer and the speaker; the host (host.h)
// shows it, the keyboard interrupt fills its buffer, and the operations of
// pc.h run its clocks. Also the byte access to its memory.
#pragma once

#include <cstdint>

// clang-format off
constexpr int TEXT_ROWS      = 25;   // 80 x 25 colour text mode (video mode 3)
constexpr int TEXT_COLUMNS   = 80;
constexpr int SCREEN_WIDTH   = 320;  // 320 x 200 four-colour graphics (video mode 4)
constexpr int SCREEN_HEIGHT  = 200;
constexpr int VIDEO_MODE_TEXT     = 3;
constexpr int VIDEO_MODE_GRAPHICS = 4;

// BIOS data area, segment 0040h: the offsets the program and the keyboard use.
constexpr unsigned BIOS_SEGMENT        = 0x40;
constexpr unsigned BDA_KEYBOARD_FLAGS  = 0x17;  // shift state: 0 RShift 1 LShift 2 Ctrl 3 Alt 4 Scroll 5 Num 6 Caps 7 Ins
constexpr unsigned BDA_KEYBOARD_FLAGS2 = 0x18;  // keys held: 0 LCtrl 1 LAlt 2 SysReq 3 Pause 4 Scroll 5 Num 6 Caps 7 Ins
constexpr unsigned BDA_BUFFER_HEAD     = 0x1A;  // word: offset of the oldest key word
constexpr unsigned BDA_BUFFER_TAIL     = 0x1C;  // word: offset where the next key word goes
constexpr unsigned BDA_BUFFER_START    = 0x1E;  // 16 key words, 001Eh to 003Dh
constexpr unsigned BDA_BUFFER_END      = 0x3E;
constexpr unsigned BDA_VIDEO_MODE      = 0x49;
constexpr unsigned BDA_CURSOR_POS      = 0x50;  // page 0: column byte, row byte
constexpr unsigned BDA_CURSOR_SHAPE    = 0x60;  // end scan line byte, start scan line byte
constexpr unsigned BDA_TICK_COUNT      = 0x6C;  // dword: timer ticks since midnight
constexpr unsigned BDA_MIDNIGHT_FLAG   = 0x70;

constexpr uint32_t PIT_HZ = 1193180;  // the system timer's input clock; a tick is 65536 / PIT_HZ s
// clang-format on

struct TextCell {
    uint8_t ch;   // CP437 code
    uint8_t attr; // background << 4 | foreground; bit 7 blinks the foreground
};

// The machine. Written by the platform operations only; read by the hosts
// (to show it) and by tests (to check what the user would see).
struct PcState {
    int video_mode; // 3 or 4
    TextCell text[TEXT_ROWS][TEXT_COLUMNS];
    uint8_t pixels[SCREEN_HEIGHT][SCREEN_WIDTH]; // colour numbers 0..3
    int palette; // CGA palette of mode 4: 0 (green/red/yellow) or 3 (cyan/magenta/white), intensity
                 // on
    uint8_t background_rgb[3]; // colour 0 of mode 4, red/green/blue on the 0..63 scale
    int cursor_start,
        cursor_end;      // hardware cursor shape, scan lines; start > end or start >= 32 hides it
    uint8_t bda[256];    // BIOS data area; the cursor position of page 0 lives at BDA_CURSOR_POS
    uint16_t speaker_hz; // 0 while the speaker is silent
    uint32_t screen_serial; // raised by every change of what the screen shows
    bool key_wait;          // true while a blocking keyboard read waits, as a CPU halted until the
                   // keyboard interrupts (the headless host refuses to wait forever for one)
};

extern PcState& Pc;

// Marks the screen as changed; every write to text or pixels calls it.
void pc_screen_changed();

// The hardware cursor of page 0 (row 0..24, column 0..79; row 25 column 80
// parks it off the screen).
int pc_cursor_row();
int pc_cursor_col();

// One byte of memory; segment 0040h is the BIOS data area (PcState::bda).
uint8_t win_peekb(unsigned segment, unsigned offset);
void win_pokeb(unsigned segment, unsigned offset, uint8_t value);
