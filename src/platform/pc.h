// SPDX-License-Identifier: GPL-3.0-or-later
// platform/pc.h: the PC the program believes it runs on. One record holds
// the video memory, the BIOS data area, the timer and the speaker; the host
// (host.h) shows it and feeds it keys. Everything the program does to the
// machine goes through the operations declared in platform/.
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

extern PcState Pc;

// Resets the machine to power-on: text mode 3, blank screen with attribute 07h,
// cursor at 0,0 with shape 6..7, empty keyboard buffer, flags 0 (Num Lock off),
// speaker off. The clocks are the host's and are not reset.
void pc_reset();

// Marks the screen as changed; every write to text or pixels calls it.
void pc_screen_changed();

// The hardware cursor of page 0 (row 0..24, column 0..79; row 25 column 80
// parks it off the screen).
int pc_cursor_row();
int pc_cursor_col();

// --- time -------------------------------------------------------------------
// The program's clocks move with the BIOS tick, 18.2 times a second, as a
// PC's do; only the host's own clock (host.h) is exact. Every read of a clock
// lets the host deliver keys and show a changed screen (see pc_idle).

struct DosTime {
    uint8_t hour, minute, second, hundredths; // hundredths step by 5 or 6 with the tick
};

uint32_t bios_tick_count();     // 0040:006C, ticks since midnight (0 to 1,573,039)
DosTime dos_time_of_day();      // DOS time of day, reckoned from the tick count as DOS does
int64_t dos_calendar_seconds(); // seconds since the epoch (the C run time's time())
uint32_t pc_elapsed_ms();       // milliseconds since the program started, in whole ticks

// --- the one idle operation ---------------------------------------------------
// Called by every clock read and keyboard test: delivers the host's pending key
// events to the keyboard interrupt, shows the screen if it changed, and, when
// the program is spinning, lets time pass until the next tick (if it reads a
// clock), the next key or the next thing to show. Programs never call host.h
// directly.
void pc_idle();

// Blocks until at least one key event has been delivered (used by the blocking
// BIOS read). Shows the screen and blinks the cursor meanwhile.
void pc_wait_for_key_event();

// --- waits with a known end ------------------------------------------------------
// Each sleeps until its end or, when `key_ends`, until a key is waiting in the
// buffer (it stays there for whoever reads it), delivering keys and showing
// the screen meanwhile; each returns true when a key ended it. They take no
// reading for the program: its own next reading stands at the end.

bool pc_wait_until_key(); // no end but a key
// Until the tick count has changed `ticks` times.
bool pc_wait_ticks(unsigned ticks, bool key_ends);
// Until the time of day stands `hundredths` after the reading `since` (that
// is, at the tick that first reaches it).
bool pc_wait_time_of_day(const DosTime& since, unsigned hundredths, bool key_ends);
// Until pc_elapsed_ms() reaches `ms`.
bool pc_wait_elapsed_ms(uint32_t ms, bool key_ends);
// A pause on the host's exact clock, for the window layer's own animation.
void pc_pause_ms(unsigned ms);

// The host shows nothing until the program has accepted its command line, so
// that a usage error opens no window.
void pc_show_display();

// --- the speaker ---------------------------------------------------------------
// Timer channel 2 and the speaker gate: hz 0 silences it. Tones are timed by
// the caller (speaker_tone in textwin.h counts tick changes).
void pc_speaker(unsigned hz);

// The program's own path, as DOS hands it to a program: the running
// executable's full path on the SDL host, the build's home directory followed
// by "kstrider" on the headless host.
const char* pc_program_path();

// What the desktop's keyboard layout types on the key at position `scan` (a
// set-1 scan code) with no modifier held, as CP437; 0 when the host cannot
// tell. Valid once pc_show_display was called.
uint8_t pc_desktop_key_char(uint16_t scan);

// Loads the two console fonts from the home directory (see render.h). On
// failure writes a line naming the file and its fault to standard error and
// returns false.
bool pc_load_fonts(const char* home_dir);

// --- the end of the program ----------------------------------------------------
// Ends the program with the status: the SDL host closes its window and audio
// cleanly first; the headless host stops the program thread and records it.
[[noreturn]] void pc_exit(int status);

// Called (once) when the user closes the window or the process receives
// SIGINT or SIGTERM. The program installs a handler that removes its hooks and
// calls pc_exit(0); without one, pc_exit(0) is called directly.
void pc_set_quit_handler(void (*handler)());
