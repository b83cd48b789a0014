// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_keys.h: SDL's events for the SDL host: the desktop's keys
// as PC key events (F11 and F12 the host's own), the window's events and the
// requests to close it.
#pragma once

#include <cstdint>

union SDL_Event;

// One event from SDL's queue.
void sdl_event(const SDL_Event& e);
// Takes every event SDL holds, and the title's message away when its time has come.
void events_drain();
// When the key held back for its text is passed on without it (UINT64_MAX: none).
uint64_t keys_deadline_us();
