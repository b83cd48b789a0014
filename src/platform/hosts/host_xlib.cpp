// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_xlib.cpp: the SDL host's word with Xlib: the error handler that
// lets a stale wake-up of SDL's pass at quit and hears of the window
// destroyed by another program, the end when the display is lost, what the
// layout makes of the right Alt key, and presents that do not wait for the
// server.
#include "platform/hosts/host_xlib.h"

#ifdef KSTRIDER_HOST_X11

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/hosts/window_wording.h"

namespace {

// The window the presents go to, with what they need of it: looked up once
// (a round trip) for each window.
struct PutTarget {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    bool usable = false;
};

// What the host settles with the X server, for the life of the window.
struct XlibLink {
    int (*error_handler)(Display*, XErrorEvent*) = nullptr; // Xlib's default, which exits
    // The program's window while it is watched, and whether another program
    // has destroyed it. Written by the main thread (the watch) and the error
    // handler (which runs on whichever thread's request failed).
    std::atomic<unsigned long> watched_window{0};
    std::atomic<bool> window_gone{false};
    void (*on_window_gone)() = nullptr;
    PutTarget target;
};
XlibLink XServer;

int x_error(Display* display, XErrorEvent* error) {
    const unsigned long watched = XServer.watched_window.load();
    if (watched != 0 && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        if (!XServer.window_gone.exchange(true)) {
            std::fprintf(stderr, "kstrider: %s\n", window_wording().window_closed.c_str());
            std::fflush(stderr);
            if (XServer.on_window_gone != nullptr) XServer.on_window_gone();
        }
        return 0;
    }
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return XServer.error_handler != nullptr ? XServer.error_handler(display, error) : 0;
}

// Xlib ends the process when this returns; ending here first keeps its words
// off the screen. _exit, because the other threads (audio, SDL's) may still
// be running and nothing may use the connection again.
int x_connection_lost(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const std::string line =
        window_worded(window_wording().display_lost, name != nullptr ? name : "");
    std::fprintf(stderr, "kstrider: %s\n", line.c_str());
    std::fflush(stderr);
    _exit(1);
}

} // namespace

void host_xlib_ignore_stale_wakeups() {
    if (XServer.error_handler == nullptr) XServer.error_handler = XSetErrorHandler(x_error);
}

void host_xlib_end_on_lost_display() {
    XSetIOErrorHandler(x_connection_lost);
}

// A gone window stays watched: the requests still on their way for it, and
// the program's own end, fail on it too.
void host_xlib_watch_window(SDL_Window* window, void (*on_gone)()) {
    if (window == nullptr) {
        if (!XServer.window_gone.load()) XServer.watched_window.store(0);
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XServer.on_window_gone = on_gone;
    XServer.watched_window.store(static_cast<unsigned long>(info.info.x11.window));
}

bool host_xlib_window_gone() {
    return XServer.window_gone.load();
}

// The key the keyboard description names RALT, and what its first level gives
// in the layout's current group.
bool host_xlib_right_alt_is_altgr() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool altgr = false;
    XkbDescPtr xkb = XkbGetMap(display, 0, XkbUseCoreKbd);
    XkbStateRec state{};
    if (xkb != nullptr && XkbGetNames(display, XkbKeyNamesMask, xkb) == Success &&
        xkb->names != nullptr && xkb->names->keys != nullptr &&
        XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
            if (std::strncmp(xkb->names->keys[code].name, "RALT", XkbKeyNameLength) != 0) continue;
            KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), state.group, 0);
            altgr = sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch;
            break;
        }
    }
    if (xkb != nullptr) XkbFreeKeyboard(xkb, 0, True);
    XCloseDisplay(display);
    return altgr;
}

bool host_xlib_put_rects(SDL_Window* window, const void* pixels, int pitch, int width, int height,
                         const SDL_Rect* rects, int count) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    if (XServer.target.display != display || XServer.target.window != xwindow) {
        if (XServer.target.gc != nullptr && XServer.target.display == display)
            XFreeGC(display, XServer.target.gc);
        XServer.target = PutTarget{display, xwindow};
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
        Visual* visual = attributes.visual;
        // The surface SDL made for this window holds 0x00RRGGBB pixels.
        XServer.target.usable = (attributes.depth == 24 || attributes.depth == 32) &&
                                visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
                                visual->blue_mask == 0x0000FF;
        if (!XServer.target.usable) return false;
        XGCValues values{};
        values.graphics_exposures = False;
        XServer.target.gc = XCreateGC(display, xwindow, GCGraphicsExposures, &values);
        XServer.target.visual = visual;
        XServer.target.depth = attributes.depth;
    }
    if (!XServer.target.usable || XServer.target.gc == nullptr) return false;
    XImage* image =
        XCreateImage(display, XServer.target.visual, static_cast<unsigned>(XServer.target.depth),
                     ZPixmap, 0, static_cast<char*>(const_cast<void*>(pixels)),
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, pitch);
    if (image == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        XPutImage(display, xwindow, XServer.target.gc, image, r.x, r.y, r.x, r.y,
                  static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    }
    image->data = nullptr; // the pixels are the surface's
    XDestroyImage(image);
    XFlush(display);
    return true;
}

#else

void host_xlib_ignore_stale_wakeups() {}
void host_xlib_end_on_lost_display() {}
void host_xlib_watch_window(SDL_Window*, void (*)()) {}
bool host_xlib_window_gone() {
    return false;
}
bool host_xlib_right_alt_is_altgr() {
    return false;
}
bool host_xlib_put_rects(SDL_Window*, const void*, int, int, int, const SDL_Rect*, int) {
    return false;
}

#endif
