// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_headless.h: driving the program in tests. The program runs on
// a thread of its own; it and the test take turns, so a run is exact and
// repeatable. Keys are scripted at virtual times, and the virtual clock moves
// only when the program reads it or waits. When the program waits and nothing
// is left in the script, control comes back to the test, which looks at the
// screen, the counters or the tones and then scripts more.
//
// Code called straight from the test thread (not through start) runs in direct
// mode: waits advance the virtual clock at once, and a blocking key read with
// nothing scripted fails the test with a dump of the screen instead of hanging.
// There keys() and raw() only append to the script and wait_ms() only moves the
// clock: the keys arrive at the next clock read or keyboard test of the code.
// Each clock read costs the program 10 virtual microseconds, and a program that
// works on past the script for a virtual second without waiting hands back too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/machine/keyboard.h"

namespace headless {

// A fresh machine: a program still waiting is ended (its thread unwinds to
// its start), pc_reset and the layers' resets, fonts loaded from the build's
// home directory, an empty script, no tones, the virtual clock at 0, which is
// the local time of day 10:00:00.00 (or the one given to set_start_time
// before). The program's own values are the program's to reset
// (program_reset).
void reset();
void set_start_time(int hour, int minute, int second);

// The build's home directory (with the data files and fonts), ending in "/".
const std::string& home_dir();
// The directory the program finds itself in (its home directory, ending in
// "/") until the next reset, which gives back the build's home directory.
// For a test whose program must read data files of its own.
void set_program_directory(const std::string& dir);

// Runs `program` on a program thread of its own until it waits with nothing
// left to deliver, returns, or ends through pc_exit (which unwinds the thread
// to its start). A program started before and still waiting is ended first.
void start(std::function<void()> program);

// Append to the script, then let the program run until it waits again with
// nothing left. Keys follow each other `gap_ms` apart, starting `gap_ms` after
// the current virtual time; each key is a make and, 20 ms later, a break.
//   keys:  literal characters typed on a US layout, and names in braces:
//          {Esc} {Enter} {Tab} {Space} {Backspace} {Up} {Down} {Left} {Right}
//          {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F12} {Caps}
//          {Ctrl+X} {Alt+X} {Shift+X} {Ctrl+Alt+Del} {Ctrl+Break} (X a key name or character)
//          {Ctrl down} {Ctrl up} {Alt down} {Alt up} {Shift down} {Shift up}
//          {wait N} (N milliseconds of nothing)
//          {é} (a character of the desktop's layout beyond ASCII, in UTF-8:
//          its text, which the desktop sends as a key of no position)
//          {Dead ^} (a dead key: the desktop sends nothing for it, so only
//          its time passes; "{Dead ^}{ê}" is a French ê as typed)
//          {{ and }} for literal braces; \n and \t type Enter and Tab.
//          Also {NumLock} {ScrollLock} {Pause}.
void keys(const std::string& script, unsigned gap_ms = 60);
void type(const std::string& text, unsigned gap_ms = 60); // literal text only
void raw(const RawKey& key, unsigned delay_ms = 0);       // one raw event
void wait_ms(unsigned ms);                                // let virtual time pass

// The user closes the window (or the process gets SIGINT): the program's quit
// handler runs at its next idle, and the program runs until it waits or ends.
void request_quit();
bool display_shown(); // pc_show_display was called
// The desktop layout host_layout_char reports: what each key position (a
// set-1 scan code) types, as CP437. None after reset, as without a desktop.
void set_desktop_layout(const std::map<uint16_t, uint8_t>& chars);

bool running();    // the program is waiting for more script
bool finished();   // the program function returned
bool exited();     // it ended through pc_exit
int exit_status(); // the status it gave pc_exit
uint64_t now_ms(); // the virtual clock

struct Tone {
    unsigned hz;
    uint64_t start_us, end_us; // end_us is UINT64_MAX while the tone still sounds
};
const std::vector<Tone>& tones(); // every tone since reset or clear_tones, in order
void clear_tones();
// A tone of `hz` lasting `ticks` timer ticks (within one tick) was played.
bool tone_played(unsigned hz, unsigned ticks);

// What the user sees.
std::string screen_text();     // 25 lines of UTF-8 (text mode)
std::string row_text(int row); // one text row as UTF-8
uint8_t attr_at(int row, int column);
uint8_t char_at(int row, int column);
uint8_t pixel_at(int x, int y);
// Saves a PNG of the screen under the test output directory; returns its path.
std::string save_png(const std::string& name);
// The screen as a golden file holds it, to be read in a diff. In text mode:
// the 25 rows of characters (UTF-8, each closed by '|'), then a legend and
// the rows again with one letter a cell for its attribute. In graphics mode:
// the palette and the background, then 200 rows of 320 pixels drawn as
// ' ', '.', '+' and '#' for colours 0 to 3. A first line names the mode and
// where the hardware cursor is.
std::string screen_dump();
// The same of the screen as the latest present gave it to the hosts (empty
// before the first): what a user sees while the program waits.
std::string shown_dump();
// The test output directory of the build, ending in "/" (made when missing).
std::string test_output_dir();
// How many times the screen was presented (for tests of the present policy).
uint64_t present_count();
// One present as the real hosts are given it: when, the blink phase they draw
// blinking text and the hardware cursor in, and the machine's state then.
struct Present {
    uint64_t at_us;
    bool blink_on;
    uint32_t screen_serial;
    int video_mode;
    int cursor_row, cursor_col;   // the hardware cursor's place
    int cursor_start, cursor_end; // and its shape
};
// The latest presents since reset (at most PRESENTS_KEPT of them), oldest first.
constexpr size_t PRESENTS_KEPT = 1024;
std::vector<Present> presents();
// The virtual clock in microseconds, read at no cost to the program (a read
// through the host's door moves the clock on a little, as real reads take time).
uint64_t now_us();
// What each clock read through the door costs the program (10 us after reset).
// 0 makes reads free, for tests that look at the clock to the microsecond:
// waits and a spinning program still move it on.
void set_clock_read_cost_us(unsigned us);
// How many times the program slept (for tests of the waits that sleep).
uint64_t sleep_count();

} // namespace headless
