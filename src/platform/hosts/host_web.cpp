// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_web.cpp: the host for users in a browser, built to
// WebAssembly. The machine's screen on the page's canvas, the browser's keys
// as PC key events, the speaker through Web Audio, the clocks, and the page
// told when the program ends. Its JavaScript half, host_web.js, owns every
// browser object; the program's waits yield to the browser (Asyncify).
#include "platform/machine/host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/hosts/browser_keys.h"
#include "platform/hosts/host_clock.h"
#include "platform/hosts/key_pairing.h"
#include "platform/hosts/speaker_timeline.h"
#include "platform/output/render.h"

// host_web.js
extern "C" {
void web_host_start(int width, int height);
double web_epoch_ms();
int web_utc_offset_seconds();
// The next key event the page has queued: its flags (WEB_KEY_...), or -1.
int web_next_event(char* code, int code_room, char* key, int key_room);
int web_events_waiting();
// Yields to the browser for `timeout_ms` (negative: no deadline) or until a
// key event arrives.
void web_wait(double timeout_ms);
// Puts the rectangle at x, y of width x height pixels of the RGBA picture
// `rgba` (RENDER_WIDTH wide) on the canvas.
void web_present(const uint32_t* rgba, int x, int y, int width, int height);
// Waits up to `timeout_ms` until the browser has told the keyboard layout
// (at once when it has, or cannot).
void web_layout_wait(double timeout_ms);
// What the layout types on the key at position `code` (KeyboardEvent.code)
// unmodified, as UTF-8; 0 when the browser cannot tell.
int web_layout_key(const char* code, char* key, int key_room);
int web_speaker(int sounding); // whether the page's audio is running
void web_ended(int status);
}

namespace {

// clang-format off
constexpr int WEB_KEY_DOWN = 1, WEB_KEY_CTRL = 2;  // web_next_event's flags
constexpr int EVENT_TEXT_ROOM = 32;                // KeyboardEvent.code and .key as UTF-8
constexpr uint64_t BROWSER_TURN_US = 50000;        // a program at work still yields this often
constexpr int AUDIO_MAX_BLOCK = 16384;             // samples the page asks for at once, at most
constexpr char PROGRAM_PATH[] = "/kstrider/kstrider"; // the page preloads the home directory there
constexpr double LAYOUT_WAIT_MS = 300;             // for the browser to tell the keyboard layout
// clang-format on

bool Started = false;

// The page's clock (performance.now) in nanoseconds.
int64_t page_clock_ns(double ms) {
    return static_cast<int64_t>(std::llround(ms * 1e6));
}

uint64_t now_us() {
    return host_clock_now_us();
}

// --- the screen ------------------------------------------------------------------
// The picture on the canvas, brought up to the screen band by band (the
// renderer draws again only what changed); the canvas takes RGBA bytes.

struct Display {
    bool allowed = false; // host_show_display was called
    uint32_t picture[RENDER_WIDTH * RENDER_HEIGHT];
    RenderShadow shadow;
    bool have_picture = false;
    uint32_t rgba[RENDER_WIDTH * RENDER_HEIGHT];
    uint32_t snapshot[RENDER_WIDTH * RENDER_HEIGHT]; // what F12 saves
    const PcState* last_pc = nullptr;
};
Display Screen;

// Rows first..last, columns left..right of 0xRRGGBB pixels as the canvas's
// R, G, B, A bytes (little-endian words).
void to_rgba(const uint32_t* picture, uint32_t* rgba, int first, int last, int left, int right) {
    for (int y = first; y <= last; y++) {
        for (int i = y * RENDER_WIDTH + left; i <= y * RENDER_WIDTH + right; i++) {
            const uint32_t c = picture[i];
            rgba[i] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
        }
    }
}

// --- keys --------------------------------------------------------------------------

KeyPairing Keys;
uint64_t LastTurnUs = 0; // when the browser last had a turn

void events_take() {
    char code[EVENT_TEXT_ROOM], key[EVENT_TEXT_ROOM];
    for (int flags; (flags = web_next_event(code, sizeof code, key, sizeof key)) >= 0;) {
        browser_key_event(Keys, (flags & WEB_KEY_DOWN) != 0, code, key, (flags & WEB_KEY_CTRL) != 0,
                          now_us());
    }
}

void browser_turn(double timeout_ms) {
    web_wait(timeout_ms);
    LastTurnUs = now_us();
}

// --- the speaker ---------------------------------------------------------------------
// The page's audio asks for blocks of samples on the page's own thread; the
// timeline plays each change of the speaker at its time, a little behind.

SpeakerTimeline Sound;
int16_t SoundBlock[AUDIO_MAX_BLOCK];

} // namespace

void host_start() {
    if (Started) return;
    Started = true;
    host_clock_start(host_monotonic_ns(),
                     static_cast<int64_t>(std::llround(web_epoch_ms() * 1000.0)),
                     web_utc_offset_seconds());
    web_host_start(RENDER_WIDTH, RENDER_HEIGHT);
}

int64_t host_monotonic_ns() {
    return page_clock_ns(emscripten_get_now());
}

// --- called by host_web.js -------------------------------------------------------------

// The next block of sound, `samples` 16-bit samples at `rate_hz`, to be
// heard from `heard_ms` on (the page's clock, performance.now).
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* web_audio_fill(int samples, int rate_hz,
                                                              double heard_ms) {
    if (samples > AUDIO_MAX_BLOCK) samples = AUDIO_MAX_BLOCK;
    speaker_timeline_fill(Sound, now_us(), host_clock_us_since_start(page_clock_ns(heard_ms)),
                          rate_hz, SoundBlock, samples);
    return SoundBlock;
}

// Whether nothing sounds or waits to be played, so that the audio may stop.
extern "C" EMSCRIPTEN_KEEPALIVE int web_audio_quiet() {
    return speaker_timeline_quiet(Sound) ? 1 : 0;
}

// The screen as the rendering contract saves it (blinking text and the
// cursor shown), as RGBA; null before the first picture.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t* web_screenshot() {
    if (Screen.last_pc == nullptr) return nullptr;
    render_screen(*Screen.last_pc, true, Screen.snapshot);
    to_rgba(Screen.snapshot, Screen.snapshot, 0, RENDER_HEIGHT - 1, 0, RENDER_WIDTH - 1);
    return Screen.snapshot;
}

// --- the door ----------------------------------------------------------------------

bool host_next_key(RawKey* key) {
    host_start();
    // The page paints and takes keys only while the program yields: a
    // program at work lets it in every so often.
    if (now_us() - LastTurnUs >= BROWSER_TURN_US) browser_turn(0);
    events_take();
    return keypair_next(Keys, now_us(), key);
}

void host_wait(uint64_t until_us) {
    host_start();
    for (;;) {
        if (web_events_waiting() > 0) return;
        const uint64_t now = now_us();
        const uint64_t deadline = std::min(until_us, keypair_deadline_us(Keys));
        if (deadline <= now) return;
        // The browser's timers count whole milliseconds: round up, so that
        // the wait never ends before its deadline and makes the caller spin.
        const double timeout_ms =
            deadline == UINT64_MAX ? -1.0 : std::ceil(static_cast<double>(deadline - now) / 1000.0);
        browser_turn(timeout_ms);
    }
}

void host_present(const PcState& pc, bool blink_on) {
    host_start();
    if (!Screen.allowed) return;
    Screen.last_pc = &pc;
    RenderBands bands;
    if (!render_update(pc, blink_on, Screen.picture, &Screen.shadow, &bands) && Screen.have_picture)
        return;
    Screen.have_picture = true;
    for (int i = 0; i < bands.count; i++) {
        to_rgba(Screen.picture, Screen.rgba, bands.first[i], bands.last[i], bands.left[i],
                bands.right[i]);
        web_present(Screen.rgba, bands.left[i], bands.first[i], bands.right[i] - bands.left[i] + 1,
                    bands.last[i] - bands.first[i] + 1);
    }
}

void host_show_display() {
    host_start();
    Screen.allowed = true;
}

void host_speaker(unsigned hz) {
    host_start();
    // Before the first key the page may not play sound: nothing is kept.
    if (web_speaker(hz != 0 ? 1 : 0) != 0) speaker_timeline_set(Sound, now_us(), hz);
}

const char* host_program_path() {
    return PROGRAM_PATH;
}

uint8_t host_layout_char(uint16_t scan) {
    host_start();
    const char* code = dom_code_from_scan(scan);
    if (code == nullptr) return 0;
    web_layout_wait(LAYOUT_WAIT_MS);
    char key[EVENT_TEXT_ROOM];
    return web_layout_key(code, key, sizeof key) ? browser_layout_char(key) : 0;
}

// Nothing in a browser asks the program to quit: closing the page ends it.
bool host_quit_requested() {
    return false;
}

void host_exit(int status) {
    host_start();
    web_ended(status);
    emscripten_force_exit(status);
    __builtin_unreachable();
}
