// SPDX-License-Identifier: GPL-3.0-or-later
// tests/x_window.h: looking at the real program's window from outside, as the
// X server sees it: the clock and sleeps of a driver, the window found by its
// title, its pixels, and a percentile of timings. Shared by the window soak
// (tests/soak/window_soak.cpp) and the benchmarks' probe (bench/xprobe.cpp).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace x_window {

inline double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline void sleep_ms(double ms) {
    if (ms <= 0) return;
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// The first viewable window called `name` below `top` (the root when 0; a
// window manager puts its frame around it, so the whole tree is searched), or 0.
inline Window window_named(Display* d, const char* name, Window top = 0) {
    Window root = top != 0 ? top : DefaultRootWindow(d), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; i++) {
        char* title = nullptr;
        if (XFetchName(d, children[i], &title) && title != nullptr) {
            XWindowAttributes a;
            if (std::strcmp(title, name) == 0 && XGetWindowAttributes(d, children[i], &a) &&
                a.map_state == IsViewable) {
                found = children[i];
            }
            XFree(title);
        }
        if (found == 0) found = window_named(d, name, children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The window's pixels (or a part) as 0xRRGGBB rows, empty when they cannot be
// read. Called in the drivers' tight loops: the usual 24-bit layout is taken
// as it stands, any other has its channels' shifts found once per picture.
inline std::vector<uint32_t> pixels_of(Display* d, Window w, int x, int y, int width, int height) {
    std::vector<uint32_t> out;
    XImage* image = XGetImage(d, w, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.resize(static_cast<size_t>(width) * height);
    if (image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++)
                out[static_cast<size_t>(row) * width + col] =
                    static_cast<uint32_t>(XGetPixel(image, col, row) & 0xFFFFFF);
    } else {
        struct Channel {
            unsigned long mask;
            int shift;
            uint32_t of(unsigned long p) const {
                return mask == 0 ? 0u : static_cast<uint32_t>((p >> shift & mask) * 255 / mask);
            }
        };
        auto channel = [](unsigned long mask) {
            int shift = 0;
            while (mask != 0 && !(mask & 1)) mask >>= 1, shift++;
            return Channel{mask, shift};
        };
        const Channel red = channel(image->red_mask), green = channel(image->green_mask),
                      blue = channel(image->blue_mask);
        for (int row = 0; row < height; row++)
            for (int col = 0; col < width; col++) {
                unsigned long p = XGetPixel(image, col, row);
                out[static_cast<size_t>(row) * width + col] =
                    red.of(p) << 16 | green.of(p) << 8 | blue.of(p);
            }
    }
    XDestroyImage(image);
    return out;
}

// The value below which the share `p` (0 to 1) of the timings lie; 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

} // namespace x_window
