// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host_xlib.cpp: the SDL host's word with Xlib: the error handler that
// lets a stale wake-up of SDL's pass at quit, and the end when the display is
// lost.
#include "platform/host_xlib.h"

#ifdef KSTRIDER_HOST_X11

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

namespace {

int (*XlibErrorHandler)(Display*, XErrorEvent*) = nullptr; // Xlib's default, which exits

int x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return XlibErrorHandler != nullptr ? XlibErrorHandler(display, error) : 0;
}

// Xlib ends the process when this returns; ending here first keeps its words
// off the screen. _exit, because the other threads (audio, SDL's) may still
// be running and nothing may use the connection again.
int x_connection_lost(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    std::fprintf(stderr, "kstrider: lost the display %s\n", name != nullptr ? name : "");
    std::fflush(stderr);
    _exit(1);
}

} // namespace

void host_xlib_ignore_stale_wakeups() {
    if (XlibErrorHandler == nullptr) XlibErrorHandler = XSetErrorHandler(x_error);
}

void host_xlib_end_on_lost_display() {
    XSetIOErrorHandler(x_connection_lost);
}

#else

void host_xlib_ignore_stale_wakeups() {}
void host_xlib_end_on_lost_display() {}

#endif
