// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl.cpp: the host for users. An SDL2 window showing the
// machine's screen, the desktop's keys as PC key events, the speaker as a
// square wave, the clocks and a clean end. Owns every SDL object of the program.
#include "platform/machine/host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/hosts/desktop_keys.h"
#include "platform/hosts/host_xlib.h"
#include "platform/hosts/key_pairing.h"
#include "platform/hosts/speaker_timeline.h"
#include "platform/hosts/window_scale.h"
#include "platform/hosts/window_wording.h"
#include "platform/output/icon.h"
#include "platform/output/render.h"
#include "platform/output/screenshot.h"

namespace {

// --- start, clocks and quit requests --------------------------------------------
// The signal thread turns SIGINT, SIGTERM and SIGHUP (the terminal closed) into
// a quit request and wakes a waiting host_wait: through an SDL event once SDL's events run (SDL's
// own wait does not return for a signal), else through the wake pipe.

struct HostStart {
    timespec monotonic;
    int64_t epoch_us;
    int32_t utc_offset_seconds;
};
HostStart Start;
bool Started = false;

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> QuitRequested{false};
int WakePipe[2] = {-1, -1}; // written by the signal thread, read by host_wait before SDL
std::mutex SdlEventsMutex;  // held while SdlEventsLive changes or a wake event is pushed
bool SdlEventsLive = false; // SDL's video is up: wake the wait with an event
uint32_t WakeEventType = 0; // SDL_RegisterEvents' number for the wake event
// Set while the main thread is in SDL's video start, which cannot look at the
// quit flag and can take a tenth of a second or more (without a session bus
// it forks to look for one). Nothing of the program outlives the process
// then, so the signal thread ends it itself, as the quit would.
std::atomic<bool> WindowOpening{false};

void* signal_thread_main(void* arg) {
    sigset_t* set = static_cast<sigset_t*>(arg);
    for (;;) {
        int sig = 0;
        if (sigwait(set, &sig) != 0) continue;
        QuitRequested.store(true);
        if (WindowOpening.load()) _exit(0);
        {
            std::lock_guard<std::mutex> lock(SdlEventsMutex);
            if (SdlEventsLive) {
                SDL_Event e{};
                e.type = WakeEventType;
                SDL_PushEvent(&e);
            }
        }
        char byte = 1;
        if (write(WakePipe[1], &byte, 1) < 0) {
            // A full pipe already holds a wake-up.
        }
    }
    return nullptr;
}

void quit_on_signal(int) {
    QuitRequested.store(true);
}

// Runs before main (see HostStartedEarly) so that the signals are blocked before
// any thread, SDL's included, exists; every entry point calls it too.
void host_start() {
    if (Started) return;
    Started = true;
    // A handful of threads (signals, sound, SDL's audio) that allocate a few
    // kB between them: one heap for all of them, where each would otherwise
    // take an arena of its own (64 MB of address space and its first pages).
    mallopt(M_ARENA_MAX, 1);
    clock_gettime(CLOCK_MONOTONIC, &Start.monotonic);
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    Start.epoch_us = static_cast<int64_t>(wall.tv_sec) * 1000000 + wall.tv_nsec / 1000;
    tm local{};
    time_t seconds = wall.tv_sec;
    localtime_r(&seconds, &local);
    Start.utc_offset_seconds = static_cast<int32_t>(local.tm_gmtoff);

    // Standard error or output may be a pipe whose reader has gone (a log
    // viewer closed): a line written there is lost, never the end of the
    // program. Writes then fail with EPIPE, which every writer takes as
    // nothing to do.
    signal(SIGPIPE, SIG_IGN);
    if (pipe2(WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) WakePipe[0] = WakePipe[1] = -1;
    static sigset_t set;
    sigemptyset(&set);
    for (int sig : QUIT_SIGNALS) sigaddset(&set, sig);
    pthread_t thread;
    if (WakePipe[0] >= 0 && pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0 &&
        pthread_create(&thread, nullptr, signal_thread_main, &set) == 0) {
        pthread_detach(thread);
        return;
    }
    // Without the thread a signal still asks to quit; the wait ends at its deadline.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    struct sigaction action {};
    action.sa_handler = quit_on_signal;
    for (int sig : QUIT_SIGNALS) sigaction(sig, &action, nullptr);
}

const bool HostStartedEarly = (host_start(), true);

uint64_t now_us() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    int64_t us = (static_cast<int64_t>(t.tv_sec) - Start.monotonic.tv_sec) * 1000000 +
                 (t.tv_nsec - Start.monotonic.tv_nsec) / 1000;
    return us < 0 ? 0 : static_cast<uint64_t>(us);
}

void drain_wake_pipe() {
    char buffer[64];
    while (WakePipe[0] >= 0 && read(WakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

// --- the window -----------------------------------------------------------------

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
    const PcState* last_pc = nullptr; // what F12 saves
};
Display Screen;

// One of the window's lines on standard error, in the user's language.
void tell(const std::string& line) {
    std::fprintf(stderr, "kstrider: %s\n", line.c_str());
}

// `format`: a line of the window's wording with %s for the library's reason.
void fail_display(const std::string& format) {
    WindowOpening.store(false);
    tell(window_worded(format, SDL_GetError()));
    host_exit(1);
}

// Before any part of SDL starts: the signals are the signal thread's, and the
// window surface is the native framebuffer (a GL texture behind it costs ten
// times the memory and time on a machine without a GPU).
void sdl_hints_set() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

// Another program destroyed the window (heard of in an X error, on the
// thread whose request failed): a quit request, and a wake-up for a wait that
// would otherwise go on for the next key. The lock is only tried: whoever
// holds it (the signal thread, whose own push may have brought the error)
// is waking the wait already.
void window_gone() {
    QuitRequested.store(true);
    std::unique_lock<std::mutex> lock(SdlEventsMutex, std::try_to_lock);
    if (lock.owns_lock() && SdlEventsLive) {
        SDL_Event e{};
        e.type = WakeEventType;
        SDL_PushEvent(&e);
    }
}

// Opens the window; a quit request on the way leaves it unopened, for the
// program to end at its next look at the quit flag.
void window_open() {
    struct Opening {
        Opening() { WindowOpening.store(true); }
        ~Opening() { WindowOpening.store(false); }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;
    } opening;
    if (QuitRequested.load()) return;
    host_xlib_ignore_stale_wakeups(); // before SDL puts its own handler in front
    sdl_hints_set();
    // A busy X server may refuse a connection for a moment.
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; attempt++) {
        if (attempt == 5) fail_display(window_wording().display_failed);
        if (QuitRequested.load()) return;
        timespec pause{0, 100000000};
        nanosleep(&pause, nullptr);
    }
    host_xlib_end_on_lost_display(); // in front of SDL's own, if any
    if (QuitRequested.load()) return;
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
    if (WakeEventType == 0) WakeEventType = SDL_RegisterEvents(1);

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
    host_xlib_watch_window(Screen.window, window_gone);
    window_icon_set();
    bool scale_asked = asked_scale != nullptr && asked_scale[0] != 0 && !refused;
    if (!scale_asked) window_fit_frame(usable, scale);
    SDL_StartTextInput();
    std::lock_guard<std::mutex> lock(SdlEventsMutex);
    SdlEventsLive = true;
}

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

// Another program (or a window manager that ignores the window's largest
// size) may size the window past it: the window takes the largest size again.
void window_keep_within_most() {
    if (Screen.window == nullptr || Screen.fullscreen) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(Screen.window, &width, &height);
    if (width <= WINDOW_MOST && height <= WINDOW_MOST) return;
    SDL_SetWindowSize(Screen.window, std::min(width, WINDOW_MOST), std::min(height, WINDOW_MOST));
}

// --- F12: screenshot and text dump, told in the title and on standard error --------

constexpr uint64_t TITLE_MESSAGE_US = 2000000;
uint64_t TitleRestoreUs = UINT64_MAX; // when the title goes back to "KEYSTRIDER"

void screenshot_take() {
    if (Screen.last_pc == nullptr) return;
    ScreenshotResult result =
        screenshot_save(*Screen.last_pc, screenshot_directories(), std::time(nullptr));
    std::fprintf(stderr, "kstrider: %s\n", result.message.c_str());
    SDL_SetWindowTitle(Screen.window, ("KEYSTRIDER - " + result.message).c_str());
    TitleRestoreUs = now_us() + TITLE_MESSAGE_US;
}

void title_restore_when_due(uint64_t now) {
    if (now < TitleRestoreUs) return;
    TitleRestoreUs = UINT64_MAX;
    if (Screen.window != nullptr) SDL_SetWindowTitle(Screen.window, "KEYSTRIDER");
}

// --- keys --------------------------------------------------------------------------

KeyPairing Keys;
uint64_t LastPumpUs = 0;
bool Pumped = false;

// --- the desktop's keyboard layout ----------------------------------------------
// What the layout types at a PC key position is SDL's key code for the
// position: the unshifted character, as Unicode.

uint8_t layout_char_at(uint16_t scan) {
    for (int position = 0; position < SDL_NUM_SCANCODES; ++position) {
        if (scan_from_usb_usage(static_cast<unsigned>(position)) != scan) continue;
        SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(position));
        return cp437_from_key_code(static_cast<uint32_t>(key), false);
    }
    return 0;
}

// A layout's AltGr is its way to type characters, not the PC's Alt. SDL says
// so on some desktops (the key code SDLK_MODE); on X the layout is asked.
bool right_alt_is_altgr(const SDL_KeyboardEvent& e) {
    static int altgr = -1;
    if (e.keysym.sym == SDLK_MODE) return true;
    if (altgr < 0) altgr = host_xlib_right_alt_is_altgr() ? 1 : 0;
    return altgr == 1;
}

// A dead key (or a compose key) types with the key that follows, as a PC's
// keyboard driver for such a layout stores nothing for it: it has no key
// code of its own, or its accent's combining mark where no input method
// takes the key in. It is no keystroke of a lesson.
bool types_with_next_key(const SDL_KeyboardEvent& e) {
    return e.keysym.sym == SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN) ||
           key_code_is_dead(static_cast<uint32_t>(e.keysym.sym));
}

// A key event: F11 and F12 belong to the host; AltGr and dead keys are the
// layout's ways to type characters and are not passed on.
void key_event(const SDL_KeyboardEvent& e) {
    SDL_Scancode position = e.keysym.scancode;
    if (position == SDL_SCANCODE_F11 || position == SDL_SCANCODE_F12) {
        if (e.type == SDL_KEYDOWN && !e.repeat) {
            if (position == SDL_SCANCODE_F11) {
                fullscreen_toggle();
            } else {
                screenshot_take();
            }
        }
        return;
    }
    if (position == SDL_SCANCODE_RALT && right_alt_is_altgr(e)) return;
    if (types_with_next_key(e)) return;
    uint16_t scan = scan_for_layout_key(scan_from_usb_usage(static_cast<unsigned>(position)),
                                        static_cast<uint32_t>(e.keysym.sym));
    if (e.type == SDL_KEYUP) {
        keypair_up(Keys, scan);
        return;
    }
    uint8_t fallback =
        cp437_from_key_code(static_cast<uint32_t>(e.keysym.sym), (e.keysym.mod & KMOD_SHIFT) != 0);
    bool expects_text = fallback != 0 && (e.keysym.mod & KMOD_CTRL) == 0;
    keypair_down(Keys, scan, fallback, expects_text, now_us());
}

void sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: QuitRequested.store(true); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key_event(e.key); break;
        case SDL_TEXTINPUT: keypair_text(Keys, e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) QuitRequested.store(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_keep_within_most();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                picture_refresh();
            }
            break;
        default: break;
    }
}

void events_drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_event(e);
    LastPumpUs = now_us();
    Pumped = true;
    title_restore_when_due(LastPumpUs);
}

// --- the speaker ---------------------------------------------------------------------
// The sound device is open only while the speaker sounds and for a short
// hold after. A tone opens it (a sound thread of ours does the opening and
// closing, so that the program never waits for the device); SDL's audio
// thread then plays the speaker's timed changes through the shared
// SpeakerTimeline, a steady delay behind the clock, so that every tone keeps
// its length and its place and starts within 20 ms of the program's request.
// Once the tone and its fade have been played SDL's audio thread sleeps in
// the callback until the next tone wakes it, and the sound thread closes the
// device when the hold has passed in silence: the clicks of a blinking key
// find it open and cost no opening each. While the device is closed no
// thread of the sound wakes at all. The sound library itself goes after a
// few seconds of silence (its device watcher wakes ten times a second while
// it is up) or at once when no device opens.

// clang-format off
constexpr int AUDIO_RATE = 48000;
constexpr int AUDIO_BUFFER_SAMPLES = 512;     // 10.7 ms: the delay behind the clock stays short
// Longer than a blinking key's clicks are apart (a third of a second at Beginner).
constexpr uint64_t AUDIO_HOLD_US = 500000;       // the device closes after this much silence
constexpr uint64_t AUDIO_LINGER_US = 3000000;    // the library goes after this much silence
// clang-format on

// Shared by the program's thread (host_speaker), SDL's audio thread (the
// callback) and the sound thread, under `mutex`. Made once and never
// destroyed: at the end the threads are left asleep in it.
struct Speaker {
    std::mutex mutex;
    std::condition_variable wake; // the sound thread's
    std::condition_variable idle; // the callback's, between tones and at the end
    SpeakerTimeline timeline;     // the changes and their place behind the clock
    unsigned hz = 0;              // the speaker as the program last set it
    bool open = false;            // the device is open (the sound thread's to change)
    bool closing = false;         // the callback may not sleep: the device is closing
    bool subsystem_up = false;
    bool unavailable = false; // no device opens: silent for the rest of the run
    uint64_t quiet_since = 0; // the callback has played silence since then (0: sounding)
    uint64_t closed_at = 0;   // the device was closed then
    bool parked = false;      // the program ends: nothing opens, the callback sleeps for good
    int rate = AUDIO_RATE;    // what the device took
    int buffer_samples = AUDIO_BUFFER_SAMPLES;
    SDL_AudioDeviceID device = 0;
    bool thread_started = false;
};
Speaker& speaker() {
    static Speaker* s = new Speaker;
    return *s;
}

// Nothing sounds or waits to be played, and the silence after it has gone
// out whole: the callback may sleep until the next tone.
bool audio_idle(const Speaker& s) {
    return s.quiet_since != 0 && s.hz == 0 && !s.closing && speaker_timeline_quiet(s.timeline);
}

// SDL's audio thread asks for the next block. Between tones it sleeps here;
// otherwise it never waits: the timeline gives the stream as far as the
// clock has come, and silence after it.
void audio_fill(void*, Uint8* bytes, int length) {
    Speaker& s = speaker();
    int16_t* out = reinterpret_cast<int16_t*>(bytes);
    const int samples = length / 2;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (s.parked || audio_idle(s)) s.idle.wait(lock);
    const uint64_t now = now_us();
    speaker_timeline_fill(s.timeline, now, now, s.rate, out, samples);
    if (!speaker_timeline_quiet(s.timeline) || s.hz != 0) {
        s.quiet_since = 0;
    } else if (s.quiet_since == 0) {
        s.quiet_since = now;
        s.wake.notify_all(); // the sound thread closes the device after the hold
    }
}

// The sound library reports every card it fails to find on standard error;
// a machine without sound is no error here, so its words are dropped.
class StderrMuted {
  public:
    StderrMuted() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~StderrMuted() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrMuted(const StderrMuted&) = delete;
    StderrMuted& operator=(const StderrMuted&) = delete;

  private:
    int saved_;
};

// With the lock held and the device closed: opens it (and the library
// first), false when none opens.
bool audio_device_open(std::unique_lock<std::mutex>& lock, Speaker& s) {
    lock.unlock();
    bool library_up = s.subsystem_up, ok = true;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = 0;
    {
        // The sound library reports on standard error every card it fails
        // to find as it starts.
        std::unique_ptr<StderrMuted> muted;
        if (!library_up) muted = std::make_unique<StderrMuted>();
        if (!library_up) {
            sdl_hints_set();
            ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            library_up = ok;
        }
        if (ok) {
            SDL_AudioSpec want{};
            want.freq = AUDIO_RATE;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = AUDIO_BUFFER_SAMPLES;
            want.callback = audio_fill;
            device =
                SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        // Without a device the library's watch for new ones would wake ten
        // times a second for the rest of the run.
        if (library_up && device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            library_up = false;
        }
    }
    lock.lock();
    s.subsystem_up = library_up;
    if (device == 0) {
        s.unavailable = true;
        s.timeline = SpeakerTimeline{};
        return false;
    }
    s.device = device;
    s.rate = have.freq;
    s.buffer_samples = have.samples;
    s.open = true;
    s.quiet_since = 0;
    lock.unlock();
    SDL_PauseAudioDevice(device, 0);
    lock.lock();
    return true;
}

// With the lock held: closes the device, which wakes SDL's audio thread
// from its sleep in the callback and waits for it to end (a block or two).
void audio_device_close(std::unique_lock<std::mutex>& lock, Speaker& s) {
    const SDL_AudioDeviceID device = s.device;
    s.device = 0;
    s.closing = true;
    s.idle.notify_all();
    lock.unlock();
    SDL_CloseAudioDevice(device);
    lock.lock();
    s.closing = false;
    s.open = false;
    s.closed_at = now_us();
    s.quiet_since = 0;
}

// The sound thread: opens the device for a tone, closes it once the hold
// after the last one has passed in silence, lets the library go after a
// longer silence. Asleep otherwise.
void* sound_thread_main(void*) {
    Speaker& s = speaker();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        const uint64_t now = now_us();
        if (s.parked) {
            s.wake.wait(lock);
        } else if (!s.open) {
            if (!s.unavailable && !speaker_timeline_quiet(s.timeline)) {
                audio_device_open(lock, s);
            } else if (s.subsystem_up && now >= s.closed_at + AUDIO_LINGER_US) {
                lock.unlock();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                lock.lock();
                s.subsystem_up = false;
            } else if (s.subsystem_up) {
                s.wake.wait_for(lock,
                                std::chrono::microseconds(s.closed_at + AUDIO_LINGER_US - now));
            } else {
                s.wake.wait(lock);
            }
        } else if (s.quiet_since != 0 && s.hz == 0 && speaker_timeline_quiet(s.timeline)) {
            if (now >= s.quiet_since + AUDIO_HOLD_US) {
                audio_device_close(lock, s);
            } else {
                s.wake.wait_for(lock,
                                std::chrono::microseconds(s.quiet_since + AUDIO_HOLD_US - now));
            }
        } else {
            s.wake.wait(lock); // the callback tells when it has played the last of it
        }
    }
    return nullptr;
}

// The end: nothing opens any more, and SDL's audio thread, if it plays, goes
// to sleep for good in the callback instead of being joined (closing waits
// for a block or two).
void audio_park() {
    Speaker& s = speaker();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.parked = true;
    s.wake.notify_all();
}

} // namespace

// --- the door ----------------------------------------------------------------------

uint64_t host_now_us() {
    host_start();
    return now_us();
}

int64_t host_epoch_us_at_start() {
    host_start();
    return Start.epoch_us;
}

int32_t host_utc_offset_seconds() {
    host_start();
    return Start.utc_offset_seconds;
}

bool host_next_key(RawKey* key) {
    if (Screen.window == nullptr) return false;
    uint64_t now = now_us();
    // Pumping asks the X server; a program testing the keyboard in a busy loop
    // does not need it more than every half millisecond.
    if (!Pumped || now - LastPumpUs >= 500) events_drain();
    return keypair_next(Keys, now_us(), key);
}

void host_wait(uint64_t until_us) {
    host_start();
    uint64_t now = now_us();
    if (QuitRequested.load()) return;
    if (Screen.window == nullptr) {
        if (until_us <= now) return;
        uint64_t wait = until_us - now;
        timespec timeout{static_cast<time_t>(wait / 1000000),
                         static_cast<long>(wait % 1000000) * 1000};
        bool forever = until_us == UINT64_MAX;
        if (WakePipe[0] < 0) {
            if (forever) timeout = timespec{1, 0}; // a signal may still ask to quit
            nanosleep(&timeout, nullptr);
            return;
        }
        pollfd fd{WakePipe[0], POLLIN, 0};
        ppoll(&fd, 1, forever ? nullptr : &timeout, nullptr);
        drain_wake_pipe();
        return;
    }
    events_drain();
    uint64_t deadline = std::min({until_us, keypair_deadline_us(Keys), TitleRestoreUs});
    now = now_us();
    if (deadline <= now || QuitRequested.load()) return;
    // SDL waits in whole milliseconds: round up, so that the wait never ends
    // before the deadline and makes the caller spin.
    int timeout_ms = -1;
    if (deadline != UINT64_MAX) {
        timeout_ms = static_cast<int>(std::min<uint64_t>((deadline - now + 999) / 1000, INT_MAX));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout_ms)) {
        sdl_event(e);
        events_drain();
    }
}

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

void host_speaker(unsigned hz) {
    host_start();
    Speaker& s = speaker();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (hz == s.hz || s.unavailable || s.parked) return;
    s.hz = hz;
    speaker_timeline_set(s.timeline, now_us(), hz);
    if (hz == 0) return; // the callback plays the tone's end when its time comes
    s.quiet_since = 0;
    if (s.open) {
        s.idle.notify_all(); // SDL's audio thread sleeps in the callback
        return;
    }
    if (!s.thread_started) {
        // Made with the quit signals blocked, as every thread is (host_start).
        pthread_t thread;
        if (pthread_create(&thread, nullptr, sound_thread_main, nullptr) != 0) {
            s.unavailable = true;
            return;
        }
        pthread_detach(thread);
        s.thread_started = true;
    }
    s.wake.notify_all();
}

const char* host_program_path() {
    static char path[PATH_MAX + 1];
    static bool known = false;
    if (!known) {
        ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
        path[length > 0 && length < PATH_MAX ? length : 0] = 0;
        known = true;
    }
    return path;
}

uint8_t host_layout_char(uint16_t scan) {
    host_start();
    // SDL knows the layout once its video is up, which the window brings.
    if (!Screen.allowed) return 0;
    if (Screen.window == nullptr) window_open();
    return layout_char_at(scan);
}

bool host_quit_requested() {
    return QuitRequested.load();
}

// The order matters: nothing may wake on the window once it starts to go, the
// audio thread is put to sleep for good before SDL goes, and the window goes
// before SDL's video. A sound device still open and the library are left to
// the process's end: closing the device waits for a block or two and
// unloading the driver can take a tenth of a second (the end must come within
// that of a quit request).
void host_exit(int status) {
    {
        std::lock_guard<std::mutex> lock(SdlEventsMutex);
        SdlEventsLive = false;
    }
    audio_park();
    host_xlib_watch_window(nullptr, nullptr);
    if (host_xlib_window_gone()) {
        // SDL would wait for the window's unmapping, which never comes.
        std::fflush(nullptr);
        std::exit(status);
    }
    if (Screen.window != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(Screen.window);
        Screen.window = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::fflush(nullptr);
    std::exit(status);
}
