// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_window.h: the SDL host's window: opening it at its scale,
// presenting the machine's screen in it, full screen (F11), the screenshot
// told in its title (F12), and its end.
#pragma once

#include <cstdint>

struct SDL_WindowEvent;

// Whether host_show_display was called, and whether the window is open.
bool window_allowed();
bool window_is_open();
// Opens the window; a quit request on the way leaves it unopened, for the
// program to end at its next look at the quit flag. Ends the program with
// one line on standard error when no window opens.
void window_open();
// Closes the window, if open (the end).
void window_close();

// Resized, exposed, or sized past the window's largest size by another program.
void window_event(const SDL_WindowEvent& e);
void fullscreen_toggle();
// F12: the screenshot, its message on standard error and for a while in the title.
void screenshot_take();
// When the title's message goes (UINT64_MAX: none shows), and its going
// once `now` has come.
uint64_t title_restore_due_us();
void title_restore_when_due(uint64_t now);
