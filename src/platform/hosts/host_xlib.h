// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_xlib.h: what the SDL host must settle with Xlib itself, where
// the desktop is an X server. Built with the SDL host only.
#pragma once

// SDL wakes its own wait by sending an event to the window over a second
// connection; one sent just before the window goes can reach the X server
// after it, and Xlib's handler then ends the program with status 1 at quit.
// Installs a handler that ignores that error (a wake-up for a window that is
// gone is harmless) and passes every other to Xlib's own. Call before SDL's
// video starts; does nothing without Xlib.
void host_xlib_ignore_stale_wakeups();

struct SDL_Rect;
struct SDL_Window;

// Watches the program's window: once another program destroys it (a window
// manager's kill, xdotool windowclose), the X errors that name it are taken
// as that news, in place of Xlib's own words and end: `on_gone` runs (it
// asks the program to quit) and one line goes to standard error. Null stops
// the watch before the program destroys the window itself. Call once SDL's
// video is up; does nothing without Xlib.
void host_xlib_watch_window(SDL_Window* window, void (*on_gone)());
// True once the watched window was destroyed by another program: nothing
// may be done with it any more, not even destroying it.
bool host_xlib_window_gone();

// The X server gone (shut down, its connection broken) ends the program at
// once with status 1 and one line on standard error, in place of Xlib's own
// words. Nothing can be shown or torn down over a connection that is gone.
// Call once SDL's video is up; does nothing without Xlib.
void host_xlib_end_on_lost_display();

// Whether the desktop's right Alt key is AltGr (the X layout gives it the
// third-level shift or the mode switch): a key for typing characters, which
// SDL reports as a plain right Alt. False without Xlib or a display.
bool host_xlib_right_alt_is_altgr();

// Sends the rectangles `rects` of the window surface's pixels (32 bits a
// pixel in the window's own format, `pitch` bytes a row, `width` x `height`)
// to the window and returns without waiting for the X server's answer,
// which SDL's own update waits for (a second wake-up for every present).
// False when it cannot (not an X window, a visual of another format): the
// caller then updates through SDL.
bool host_xlib_put_rects(SDL_Window* window, const void* pixels, int pitch, int width, int height,
                         const SDL_Rect* rects, int count);
