// SPDX-License-Identifier: GPL-3.0-or-later
// platform/desktop.h: what the SDL host needs from the desktop that can be
// worked out without a display: key positions as PC scan codes, typed text as
// CP437, the pairing of a key with its typed character, the window scale and
// the speaker's square wave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/keyboard.h"

// The set-1 scan code (SCAN_EXTENDED for E0-prefixed keys) of the key at a
// USB HID keyboard usage (the position codes desktops report); 0 for a
// position the PC keyboard does not have (its keys still type their text).
uint16_t scan_from_usb_usage(unsigned usage);

// The first character of UTF-8 text as CP437, 0 when the text is empty or
// malformed or its first character has no printable CP437 code (32..126,
// 128..255).
uint8_t cp437_from_utf8(const char* text);
// One Unicode code point as CP437, with the same rules.
uint8_t cp437_from_unicode(uint32_t code_point);

// The character a key gives by its key code alone, for key presses that bring
// no typed text (Ctrl combinations, Alt ones on some desktops). Key codes are
// the unshifted character of the user's layout as a Unicode code point; bit 30
// marks keys without one. With Shift a letter is given in capitals.
uint8_t cp437_from_key_code(uint32_t key_code, bool shift);
// Whether a key code is a dead key's: none at all (0), or a combining accent
// (U+0300..U+036F), as desktops name the dead keys of a layout that no input
// method takes in. Such a key types with the key after it, never by itself.
bool key_code_is_dead(uint32_t key_code);
// The set-1 code of a key as the layout uses it: where the layout puts
// Backspace or Caps Lock at another key's position (Colemak and Workman type
// Backspace at the Caps Lock key), the key is that one; any other key keeps
// the code of its position. Key codes as for cp437_from_key_code (Backspace
// 8, Caps Lock bit 30 with 0x39).
uint16_t scan_for_layout_key(uint16_t position_scan, uint32_t key_code);

// The scale the window opens at: KSTRIDER_SCALE (`env_value`, may be null)
// when it is a whole number 1 to 8, else the largest scale at which 640 x 400
// fits the desktop's usable area of `usable_width` x `usable_height` (at least
// 1). `env_rejected` (may be null) says whether a value was set and refused,
// so that the host can name it; an empty value counts as unset.
int window_scale_choose(const char* env_value, int usable_width, int usable_height,
                        bool* env_rejected = nullptr);

// Where the picture goes in a window surface of `width` x `height`: the
// largest whole scale at which it fits (at least 1), centred, the rest black.
struct PicturePlace {
    int x, y;          // top left corner in the surface (negative: cut at both sides)
    int width, height; // RENDER_WIDTH and RENDER_HEIGHT times scale
    int scale;
};
PicturePlace picture_place(int width, int height);

// --- a key and its typed character ---------------------------------------------
// Desktops report a key press and the text it types as two events, the text
// possibly later (an input method) or not at all. A key-down waits in the
// queue until its text arrives, another key event follows, or its time is up.

constexpr uint64_t KEY_TEXT_WAIT_US = 25000; // how long a key-down that should type waits

struct PendingKey {
    RawKey key;
    bool closed;         // nothing more can be added: it may be delivered
    uint64_t release_us; // delivered from then on even without text
};

struct KeyPairing {
    std::deque<PendingKey> queue;
};

// A key going down at `now_us`. `fallback_ch` is its character without text
// (cp437_from_key_code); `expects_text` says whether the desktop should send
// text for it, so that it is worth waiting for.
void keypair_down(KeyPairing& p, uint16_t scan, uint8_t fallback_ch, bool expects_text,
                  uint64_t now_us);
// A key going up: never carries a character.
void keypair_up(KeyPairing& p, uint16_t scan);
// Typed text: its first character goes to the key-down still waiting for it.
// Text that no key-down waits for (an input method's own) becomes a press and
// release of scan code 0 with its character, when it has a CP437 code.
void keypair_text(KeyPairing& p, const char* utf8);
// The next key that may be delivered at `now_us`.
bool keypair_next(KeyPairing& p, uint64_t now_us, RawKey* key);
// When the key at the front may be delivered; UINT64_MAX when the queue is empty.
uint64_t keypair_deadline_us(const KeyPairing& p);

// --- the speaker -------------------------------------------------------------------
// The PC speaker's square wave as sound samples: band-limited, so that high
// tones stay clean, and faded in and out over a millisecond instead of
// clicking. A new tone starts on a rising edge; a change of pitch keeps the
// phase.

constexpr float SPEAKER_LEVEL = 0.2f; // of full scale

struct SquareWave {
    int rate_hz;          // samples a second
    double phase;         // 0..1 within a period, 0 the rising edge
    unsigned sounding_hz; // the pitch that sounds (it outlives the tone by its fade)
    float level;          // 0..1, the fade
};

// Fills `samples` mono samples for the speaker at `hz` (0 silent).
void square_wave_fill(SquareWave& wave, unsigned hz, int16_t* out, int samples);

// The speaker as the sound device plays it: the program's changes of the
// speaker, each at its host time, laid out on a stream of samples whose first
// sample stands for the host time start_us. A change lands on the sample of
// its time, so every tone keeps its length and its place however the
// device's buffers fall.
struct SpeakerChange {
    uint64_t at_us; // host time
    unsigned hz;    // 0 silent
};
struct SpeakerStream {
    SquareWave wave;
    unsigned hz = 0;       // the speaker at the next sample
    uint64_t start_us = 0; // host time of the stream's first sample
    uint64_t rendered = 0; // samples so far
};
// Host time of the stream's sample `index`.
uint64_t speaker_stream_time_us(const SpeakerStream& stream, uint64_t index);
// Fills the next `samples` of the stream, taking the changes (oldest first)
// that fall within them; a change from before the stream's position takes
// effect at once. Returns how many changes it took.
size_t speaker_stream_fill(SpeakerStream& stream, const SpeakerChange* changes, size_t count,
                           int16_t* out, int samples);
// Nothing sounds, not even a fade.
bool speaker_stream_quiet(const SpeakerStream& stream);
