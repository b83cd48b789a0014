// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl.cpp: the host for users. An SDL2 window showing the
// machine's screen, the desktop's keys as PC key events, the speaker as a
// square wave, the clocks and a clean end. Its parts, which own every SDL
// object of the program: host_sdl_start (the start before main, the quit
// signals), host_sdl_window (the window and presenting), host_sdl_keys (SDL's
// events), host_sdl_sound (the speaker), with host_clock and host_xlib. Here:
// the wait that ties them together, and the end.
#include "platform/machine/host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/hosts/host_clock.h"
#include "platform/hosts/host_sdl_keys.h"
#include "platform/hosts/host_sdl_sound.h"
#include "platform/hosts/host_sdl_start.h"
#include "platform/hosts/host_sdl_window.h"
#include "platform/hosts/host_xlib.h"

void host_wait(uint64_t until_us) {
    host_start();
    if (host_quit_requested()) return;
    if (!window_is_open()) {
        quit_wait_without_window(until_us);
        return;
    }
    events_drain();
    uint64_t deadline = std::min({until_us, keys_deadline_us(), title_restore_due_us()});
    uint64_t now = host_clock_now_us();
    if (deadline <= now || host_quit_requested()) return;
    // SDL waits in whole milliseconds: round up, so that the wait never ends
    // before the deadline and makes the caller spin.
    int timeout_ms = -1;
    if (deadline != UINT64_MAX) {
        timeout_ms = static_cast<int>(std::min<uint64_t>((deadline - now + 999) / 1000, INT_MAX));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout_ms)) {
        sdl_event(e);
        events_drain();
    }
}

// The order matters: nothing may wake on the window once it starts to go, the
// audio thread is put to sleep for good before SDL goes, and the window goes
// before SDL's video. A sound device still open and the library are left to
// the process's end: closing the device waits for a block or two and
// unloading the driver can take a tenth of a second (the end must come within
// that of a quit request).
void host_exit(int status) {
    quit_wakes_sdl_events(false, 0);
    audio_park();
    host_xlib_watch_window(nullptr, nullptr);
    if (host_xlib_window_gone()) {
        // SDL would wait for the window's unmapping, which never comes.
        std::fflush(nullptr);
        std::exit(status);
    }
    window_close();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::fflush(nullptr);
    std::exit(status);
}
