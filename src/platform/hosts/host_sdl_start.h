// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_start.h: the SDL host's start and its quit requests. The
// start runs before main: the clock's start, the quit signals blocked before
// any thread exists and a signal thread of ours that takes them, the
// program's path. A quit request (a signal, the window closed or destroyed)
// wakes a waiting host_wait: through an SDL event once SDL's events run
// (SDL's own wait does not return for a signal), else through a wake pipe.
#pragma once

#include <cstdint>

// Before any part of SDL starts: the signals are the signal thread's, and the
// window surface is the native framebuffer (a GL texture behind it costs ten
// times the memory and time on a machine without a GPU).
void sdl_hints_set();

// Asks the program to quit from any thread and wakes a waiting host_wait. The
// lock over SDL's events is only tried: whoever holds it (the signal thread,
// whose own push may have brought an X error here) is waking the wait already.
void quit_request_from_any_thread();
// Asks the program to quit, on the main thread (the wait is not waiting).
void quit_request();

// SDL's events run from now on (`wake_event_type` is SDL_RegisterEvents'
// number for the wake event), or no longer (the window goes): how a quit
// request wakes the wait.
void quit_wakes_sdl_events(bool live, uint32_t wake_event_type);

// Set while the main thread is in SDL's video start, which cannot look at the
// quit flag and can take a tenth of a second or more (without a session bus
// it forks to look for one). Nothing of the program outlives the process
// then, so the signal thread ends it itself, as the quit would.
void quit_window_opening(bool opening);

// Before the window: sleeps until `until_us` (host_clock_now_us time; UINT64_MAX
// for no deadline) or a quit request.
void quit_wait_without_window(uint64_t until_us);
