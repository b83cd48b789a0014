// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host_xlib.cpp: the SDL host's word with Xlib: the error handler that
// lets a stale wake-up of SDL's pass at quit.
#include "platform/host_xlib.h"

#ifdef KSTRIDER_HOST_X11

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

int (*XlibErrorHandler)(Display*, XErrorEvent*) = nullptr; // Xlib's default, which exits

int x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return XlibErrorHandler != nullptr ? XlibErrorHandler(display, error) : 0;
}

} // namespace

void host_xlib_ignore_stale_wakeups() {
    if (XlibErrorHandler == nullptr) XlibErrorHandler = XSetErrorHandler(x_error);
}

#else

void host_xlib_ignore_stale_wakeups() {}

#endif
