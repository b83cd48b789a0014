// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_window.cpp: the SDL host's window (see host_sdl_window.h).
// Owns the window and presents the machine's screen in it, only the rows
// that changed where it can.
#include "platform/hosts/host_sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/hosts/host_clock.h"
#include "platform/hosts/host_sdl_start.h"
#include "platform/hosts/host_xlib.h"
#include "platform/hosts/window_scale.h"
#include "platform/hosts/window_wording.h"
#include "platform/machine/host.h"
#include "platform/output/icon.h"
#include "platform/output/render.h"
#include "platform/output/screenshot.h"

namespace {

// The window's largest size either way. A window surface of 4 bytes a pixel
// this size holds 256 MiB, well within the int sizes SDL computes a surface's
// buffer in (a window of 33,000 x 33,000 would wrap them and get a buffer
// far smaller than the surface it is drawn as).
constexpr int WINDOW_MOST = 8192;

struct Display {
    bool allowed = false; // host_show_display was called
    SDL_Window* window = nullptr;
    bool fullscreen = false;
    // The window's size before full screen, given back after it.
    int windowed_width = RENDER_WIDTH, windowed_height = RENDER_HEIGHT;
    bool windowed_maximised = false;
    // The picture of the screen the window surface holds, and what it was
    // rendered from: a present renders, copies and sends only the rows that
    // changed (a typed key changes sixteen of them, a blink a key's).
    uint32_t picture[RENDER_WIDTH * RENDER_HEIGHT];
    RenderShadow shadow;
    bool have_picture = false;
    SDL_Surface* shown_surface = nullptr; // the surface it went into
    int shown_width = 0, shown_height = 0;
    const PcState* last_pc = nullptr;       // what F12 saves
    uint32_t wake_event_type = 0;           // SDL_RegisterEvents' number for the wake event
    uint64_t title_restore_us = UINT64_MAX; // when the title goes back to "KEYSTRIDER"
};
Display Screen;

// One of the window's lines on standard error, in the user's language.
void tell(const std::string& line) {
    std::fprintf(stderr, "kstrider: %s\n", line.c_str());
}

// `format`: a line of the window's wording with %s for the library's reason.
void fail_display(const std::string& format) {
    quit_window_opening(false);
    tell(window_worded(format, SDL_GetError()));
    host_exit(1);
}

// The tutor's own icon on the window (the desktop shows it in its task list
// and the window's title bar), drawn as the icon files are.
void window_icon_set() {
    constexpr int ICON_SIZE = 64;
    std::vector<uint8_t> rgba = icon_draw(ICON_SIZE);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), ICON_SIZE, ICON_SIZE, 32,
                                                           ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(Screen.window, icon);
    SDL_FreeSurface(icon);
}

// The window manager's frame is known only once the window is shown. When
// the scale was the desktop's choice and the frame would reach past the
// usable area (its bottom rows out of sight), the window takes the largest
// scale at which it fits with its frame.
void window_fit_frame(const SDL_Rect& usable, int scale) {
    SDL_PumpEvents(); // the frame's size arrives as a property of the window
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(Screen.window, &top, &left, &bottom, &right) != 0) return;
    int fit = window_scale_choose(nullptr, usable.w - left - right, usable.h - top - bottom);
    if (fit >= scale) return;
    SDL_SetWindowSize(Screen.window, RENDER_WIDTH * fit, RENDER_HEIGHT * fit);
    SDL_SetWindowPosition(Screen.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace

void window_open() {
    struct Opening {
        Opening() { quit_window_opening(true); }
        ~Opening() { quit_window_opening(false); }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;
    } opening;
    if (host_quit_requested()) return;
    host_xlib_ignore_stale_wakeups(); // before SDL puts its own handler in front
    sdl_hints_set();
    // A busy X server may refuse a connection for a moment.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; attempt++) {
        if (attempt == 5) fail_display(window_wording().display_failed);
        if (host_quit_requested()) return;
        timespec pause{0, 100000000};
        nanosleep(&pause, nullptr);
    }
    host_xlib_end_on_lost_display(); // in front of SDL's own, if any
    if (host_quit_requested()) return;
    // Without a desktop SDL falls back to drivers that show nothing; the user
    // would face a program that seems to hang. They serve only when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strstr(asked, driver) == nullptr)) {
        SDL_SetError("%s", window_wording().no_desktop.c_str());
        fail_display(window_wording().display_failed);
    }
    if (Screen.wake_event_type == 0) Screen.wake_event_type = SDL_RegisterEvents(1);

    SDL_Rect usable{0, 0, RENDER_WIDTH, RENDER_HEIGHT};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = {0, 0, mode.w, mode.h};
    }
    const char* asked_scale = std::getenv("KSTRIDER_SCALE");
    bool refused = false;
    int scale = window_scale_choose(asked_scale, usable.w, usable.h, &refused);
    if (refused) tell(window_worded(window_wording().scale_refused, asked_scale, scale));
    // Resizable, so that it can be maximised too: the picture then takes the
    // largest whole scale that fits (picture_show); never smaller than scale 1.
    Screen.window =
        SDL_CreateWindow("KEYSTRIDER", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         RENDER_WIDTH * scale, RENDER_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (Screen.window == nullptr) fail_display(window_wording().window_failed);
    SDL_SetWindowMinimumSize(Screen.window, RENDER_WIDTH, RENDER_HEIGHT);
    SDL_SetWindowMaximumSize(Screen.window, WINDOW_MOST, WINDOW_MOST);
    // Destroyed by another program, the window ends the program at once as
    // a confirmed quit does: nothing is left to show the closing screen on.
    // The news comes in an X error, on the thread whose request failed: a
    // quit request, and a wake-up for a wait that would otherwise go on for
    // the next key.
    host_xlib_watch_window(Screen.window, quit_request_from_any_thread);
    window_icon_set();
    bool scale_asked = asked_scale != nullptr && asked_scale[0] != 0 && !refused;
    if (!scale_asked) window_fit_frame(usable, scale);
    SDL_StartTextInput();
    quit_wakes_sdl_events(true, Screen.wake_event_type);
}

namespace {

// Copies rows first..last, columns left..right, of `picture` into the surface
// at `target`, each pixel a block of scale x scale.
void rows_blit(const uint32_t* picture, SDL_Surface* surface, const SDL_Rect& target, int scale,
               int first, int last, int left, int right) {
    uint32_t format = surface->format->format;
    bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const int columns = right - left + 1;
    if (!direct || target.x < 0 || target.y < 0) {
        SDL_Surface* from_surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(picture), RENDER_WIDTH, RENDER_HEIGHT, 32, RENDER_WIDTH * 4,
            SDL_PIXELFORMAT_RGB888);
        if (from_surface == nullptr) return;
        SDL_Rect from{left, first, columns, last - first + 1};
        SDL_Rect to{target.x + left * scale, target.y + first * scale, columns * scale,
                    (last - first + 1) * scale};
        SDL_BlitScaled(from_surface, &from, surface, &to);
        SDL_FreeSurface(from_surface);
        return;
    }
    uint32_t alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = first; y <= last; y++) {
        auto* row = reinterpret_cast<uint32_t*>(base + (target.y + y * scale) * surface->pitch) +
                    target.x + left * scale;
        const uint32_t* source = picture + y * RENDER_WIDTH + left;
        if (scale == 1) {
            for (int x = 0; x < columns; x++) row[x] = source[x] | alpha;
        } else {
            uint32_t* out = row;
            for (int x = 0; x < columns; x++) {
                uint32_t pixel = source[x] | alpha;
                for (int i = 0; i < scale; i++) *out++ = pixel;
            }
        }
        for (int i = 1; i < scale; i++) {
            std::memcpy(reinterpret_cast<uint8_t*>(row) + i * surface->pitch, row,
                        static_cast<size_t>(columns * scale) * 4);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Whether the surface's buffer holds all its rows: SDL computes the size of
// a window surface's buffer as an int, which a window too large for it
// wraps. Such a surface is never drawn into; the window keeps the picture it
// has until it has a size the surface can hold.
bool surface_sound(const SDL_Surface* surface) {
    if (surface->w <= 0 || surface->h <= 0 || surface->format == nullptr) return false;
    const long long row_bytes = static_cast<long long>(surface->w) * surface->format->BytesPerPixel;
    return surface->pitch >= row_bytes &&
           static_cast<long long>(surface->h) * surface->pitch <= INT_MAX;
}

// The most pixels a present sends over the X connection itself (a key's
// band at scale 4 is some 40,000).
constexpr long DIRECT_PRESENT_MOST_PIXELS = 65536;

// Shows the bands of the picture, or all of it when `whole` or when the
// surface is new (the first frame, a new size, full screen on or off). The
// picture takes the largest whole scale that fits the window, centred on black.
void picture_show(bool whole, const RenderBands& bands) {
    if (Screen.window == nullptr || !Screen.have_picture) return;
    SDL_Surface* surface = SDL_GetWindowSurface(Screen.window);
    if (surface == nullptr || !surface_sound(surface)) return;
    if (surface != Screen.shown_surface || surface->w != Screen.shown_width ||
        surface->h != Screen.shown_height) {
        whole = true;
    }
    const uint32_t* picture = Screen.picture;
    PicturePlace place = picture_place(surface->w, surface->h);
    int scale = place.scale, width = place.width, height = place.height;
    SDL_Rect target{place.x, place.y, width, height};
    if (whole && (target.x != 0 || target.y != 0 || width < surface->w || height < surface->h)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    if (whole)
        rows_blit(picture, surface, target, scale, 0, RENDER_HEIGHT - 1, 0, RENDER_WIDTH - 1);
    SDL_Rect rects[RenderBands::MOST];
    int count = 0;
    for (int b = 0; !whole && b < bands.count; b++) {
        rows_blit(picture, surface, target, scale, bands.first[b], bands.last[b], bands.left[b],
                  bands.right[b]);
        SDL_Rect area{target.x + bands.left[b] * scale, target.y + bands.first[b] * scale,
                      (bands.right[b] - bands.left[b] + 1) * scale,
                      (bands.last[b] - bands.first[b] + 1) * scale};
        SDL_Rect whole_surface{0, 0, surface->w, surface->h}, shown;
        if (SDL_IntersectRect(&area, &whole_surface, &shown)) rects[count++] = shown;
    }
    Screen.shown_surface = surface;
    Screen.shown_width = surface->w;
    Screen.shown_height = surface->h;
    if (whole) {
        SDL_UpdateWindowSurface(Screen.window);
        return;
    }
    // A few changed bands (a typed key, a blink) go straight to the X server,
    // without the round trip SDL's update waits for: such a present then costs
    // no wake-up of its own. Larger changes go through SDL's shared memory,
    // which copies less than the connection would.
    if (count == 0) return;
    long area = 0;
    for (int i = 0; i < count; i++) area += static_cast<long>(rects[i].w) * rects[i].h;
    if (area > DIRECT_PRESENT_MOST_PIXELS ||
        !host_xlib_put_rects(Screen.window, surface->pixels, surface->pitch, surface->w, surface->h,
                             rects, count))
        SDL_UpdateWindowSurfaceRects(Screen.window, rects, count);
}

// Shows the picture the window holds again, whole (exposed, resized).
void picture_refresh() {
    picture_show(true, RenderBands{});
}

// Another program (or a window manager that ignores the window's largest
// size) may size the window past it: the window takes the largest size again.
void window_keep_within_most() {
    if (Screen.window == nullptr || Screen.fullscreen) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(Screen.window, &width, &height);
    if (width <= WINDOW_MOST && height <= WINDOW_MOST) return;
    SDL_SetWindowSize(Screen.window, std::min(width, WINDOW_MOST), std::min(height, WINDOW_MOST));
}

constexpr uint64_t TITLE_MESSAGE_US = 2000000;

} // namespace

bool window_allowed() {
    return Screen.allowed;
}

bool window_is_open() {
    return Screen.window != nullptr;
}

void window_close() {
    if (Screen.window == nullptr) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(Screen.window);
    Screen.window = nullptr;
}

void window_event(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_keep_within_most();
    if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        picture_refresh();
    }
}

void fullscreen_toggle() {
    bool on = !Screen.fullscreen;
    if (on) {
        SDL_GetWindowSize(Screen.window, &Screen.windowed_width, &Screen.windowed_height);
        Screen.windowed_maximised = (SDL_GetWindowFlags(Screen.window) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    if (SDL_SetWindowFullscreen(Screen.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        tell(window_worded(window_wording().full_screen_failed, SDL_GetError()));
        return;
    }
    Screen.fullscreen = on;
    // Back in a window, it gets the size it had again: without a window
    // manager the window never left the full screen's size, and SDL would keep
    // that surface. A maximised window is maximised again (SDL drops the
    // state), and the window manager keeps the size it had before.
    if (!on && Screen.windowed_maximised) {
        SDL_MaximizeWindow(Screen.window);
    } else if (!on) {
        SDL_SetWindowSize(Screen.window, Screen.windowed_width, Screen.windowed_height);
    }
    picture_refresh();
}

// --- F12: screenshot and text dump, told in the title and on standard error --------

void screenshot_take() {
    if (Screen.last_pc == nullptr) return;
    ScreenshotResult result =
        screenshot_save(*Screen.last_pc, screenshot_directories(), std::time(nullptr));
    std::fprintf(stderr, "kstrider: %s\n", result.message.c_str());
    SDL_SetWindowTitle(Screen.window, ("KEYSTRIDER - " + result.message).c_str());
    Screen.title_restore_us = host_clock_now_us() + TITLE_MESSAGE_US;
}

uint64_t title_restore_due_us() {
    return Screen.title_restore_us;
}

void title_restore_when_due(uint64_t now) {
    if (now < Screen.title_restore_us) return;
    Screen.title_restore_us = UINT64_MAX;
    if (Screen.window != nullptr) SDL_SetWindowTitle(Screen.window, "KEYSTRIDER");
}

// --- the door ----------------------------------------------------------------------

void host_present(const PcState& pc, bool blink_on) {
    host_start();
    if (!Screen.allowed) return;
    if (Screen.window == nullptr) window_open();
    if (Screen.window == nullptr) return;
    Screen.last_pc = &pc;
    RenderBands bands;
    bool first_picture = !Screen.have_picture;
    if (!render_update(pc, blink_on, Screen.picture, &Screen.shadow, &bands) && !first_picture)
        return;
    Screen.have_picture = true;
    picture_show(first_picture, bands);
}

void host_show_display() {
    host_start();
    Screen.allowed = true;
}
