// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host_xlib.h: what the SDL host must settle with Xlib itself, where
// the desktop is an X server. Built with the SDL host only.
#pragma once

// SDL wakes its own wait by sending an event to the window over a second
// connection; one sent just before the window goes can reach the X server
// after it, and Xlib's handler then ends the program with status 1 at quit.
// Installs a handler that ignores that error (a wake-up for a window that is
// gone is harmless) and passes every other to Xlib's own. Call before SDL's
// video starts; does nothing without Xlib.
void host_xlib_ignore_stale_wakeups();
