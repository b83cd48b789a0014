// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_keys.cpp: SDL's events for the SDL host (see
// host_sdl_keys.h), and what the desktop's keyboard layout types.
#include "platform/hosts/host_sdl_keys.h"

#include <SDL.h>

#include "platform/hosts/desktop_keys.h"
#include "platform/hosts/host_clock.h"
#include "platform/hosts/host_sdl_start.h"
#include "platform/hosts/host_sdl_window.h"
#include "platform/hosts/host_xlib.h"
#include "platform/hosts/key_pairing.h"
#include "platform/machine/host.h"

namespace {

// The keys the window gives, paired with the text they type, and when SDL's
// events were last taken.
struct KeyEvents {
    KeyPairing pairing;
    uint64_t last_pump_us = 0;
    bool pumped = false;
    int altgr = -1; // whether the right Alt is AltGr: unknown (-1), no (0), yes (1)
};
KeyEvents Keys;

// --- the desktop's keyboard layout ----------------------------------------------
// What the layout types at a PC key position is SDL's key code for the
// position: the unshifted character, as Unicode.

uint8_t layout_char_at(uint16_t scan) {
    for (int position = 0; position < SDL_NUM_SCANCODES; ++position) {
        if (scan_from_usb_usage(static_cast<unsigned>(position)) != scan) continue;
        SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(position));
        return cp437_from_key_code(static_cast<uint32_t>(key), false);
    }
    return 0;
}

// A layout's AltGr is its way to type characters, not the PC's Alt. SDL says
// so on some desktops (the key code SDLK_MODE); on X the layout is asked.
bool right_alt_is_altgr(const SDL_KeyboardEvent& e) {
    if (e.keysym.sym == SDLK_MODE) return true;
    if (Keys.altgr < 0) Keys.altgr = host_xlib_right_alt_is_altgr() ? 1 : 0;
    return Keys.altgr == 1;
}

// A dead key (or a compose key) types with the key that follows, as a PC's
// keyboard driver for such a layout stores nothing for it: it has no key
// code of its own, or its accent's combining mark where no input method
// takes the key in. It is no keystroke of a lesson.
bool types_with_next_key(const SDL_KeyboardEvent& e) {
    return e.keysym.sym == SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN) ||
           key_code_is_dead(static_cast<uint32_t>(e.keysym.sym));
}

// A key event: F11 and F12 belong to the host; AltGr and dead keys are the
// layout's ways to type characters and are not passed on.
void key_event(const SDL_KeyboardEvent& e) {
    SDL_Scancode position = e.keysym.scancode;
    if (position == SDL_SCANCODE_F11 || position == SDL_SCANCODE_F12) {
        if (e.type == SDL_KEYDOWN && !e.repeat) {
            if (position == SDL_SCANCODE_F11) {
                fullscreen_toggle();
            } else {
                screenshot_take();
            }
        }
        return;
    }
    if (position == SDL_SCANCODE_RALT && right_alt_is_altgr(e)) return;
    if (types_with_next_key(e)) return;
    uint16_t scan = scan_for_layout_key(scan_from_usb_usage(static_cast<unsigned>(position)),
                                        static_cast<uint32_t>(e.keysym.sym));
    if (e.type == SDL_KEYUP) {
        keypair_up(Keys.pairing, scan);
        return;
    }
    uint8_t fallback =
        cp437_from_key_code(static_cast<uint32_t>(e.keysym.sym), (e.keysym.mod & KMOD_SHIFT) != 0);
    bool expects_text = fallback != 0 && (e.keysym.mod & KMOD_CTRL) == 0;
    keypair_down(Keys.pairing, scan, fallback, expects_text, host_clock_now_us());
}

} // namespace

void sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_request(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key_event(e.key); break;
        case SDL_TEXTINPUT: keypair_text(Keys.pairing, e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_request();
            window_event(e.window);
            break;
        default: break;
    }
}

void events_drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_event(e);
    Keys.last_pump_us = host_clock_now_us();
    Keys.pumped = true;
    title_restore_when_due(Keys.last_pump_us);
}

uint64_t keys_deadline_us() {
    return keypair_deadline_us(Keys.pairing);
}

// --- the door ----------------------------------------------------------------------

bool host_next_key(RawKey* key) {
    if (!window_is_open()) return false;
    uint64_t now = host_clock_now_us();
    // Pumping asks the X server; a program testing the keyboard in a busy loop
    // does not need it more than every half millisecond.
    if (!Keys.pumped || now - Keys.last_pump_us >= 500) events_drain();
    return keypair_next(Keys.pairing, host_clock_now_us(), key);
}

uint8_t host_layout_char(uint16_t scan) {
    host_start();
    // SDL knows the layout once its video is up, which the window brings.
    if (!window_allowed()) return 0;
    if (!window_is_open()) window_open();
    return layout_char_at(scan);
}
