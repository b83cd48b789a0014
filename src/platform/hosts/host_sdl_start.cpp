// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_start.cpp: the SDL host's start before main, its clock
// and its quit requests (see host_sdl_start.h).
#include "platform/hosts/host_sdl_start.h"

#include <SDL.h>

#include <atomic>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "platform/hosts/host_clock.h"
#include "platform/machine/host.h"

namespace {

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The process's start and its ways to quit, set up before main and kept to
// its end (the signal thread reads it until then).
struct Process {
    bool started = false;
    char program_path[PATH_MAX + 1] = {};
    sigset_t quit_signals{};
    std::atomic<bool> quit_requested{false};
    int wake_pipe[2] = {-1, -1}; // written by the signal thread, read by the wait before SDL
    std::mutex events_mutex;     // held while events_live changes or a wake event is pushed
    bool events_live = false;    // SDL's video is up: wake the wait with an event
    uint32_t wake_event_type = 0;
    std::atomic<bool> window_opening{false};
};
Process Host;

// With events_mutex held.
void wake_event_push() {
    if (!Host.events_live) return;
    SDL_Event e{};
    e.type = Host.wake_event_type;
    SDL_PushEvent(&e);
}

void* signal_thread_main(void*) {
    for (;;) {
        int sig = 0;
        if (sigwait(&Host.quit_signals, &sig) != 0) continue;
        Host.quit_requested.store(true);
        if (Host.window_opening.load()) _exit(0);
        {
            std::lock_guard<std::mutex> lock(Host.events_mutex);
            wake_event_push();
        }
        char byte = 1;
        if (write(Host.wake_pipe[1], &byte, 1) < 0) {
            // A full pipe already holds a wake-up.
        }
    }
    return nullptr;
}

void quit_on_signal(int) {
    Host.quit_requested.store(true);
}

void clock_start() {
    timespec steady{};
    clock_gettime(CLOCK_MONOTONIC, &steady);
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    tm local{};
    time_t seconds = wall.tv_sec;
    localtime_r(&seconds, &local);
    host_clock_start(static_cast<int64_t>(steady.tv_sec) * 1000000000 + steady.tv_nsec,
                     static_cast<int64_t>(wall.tv_sec) * 1000000 + wall.tv_nsec / 1000,
                     static_cast<int32_t>(local.tm_gmtoff));
}

void drain_wake_pipe() {
    char buffer[64];
    while (Host.wake_pipe[0] >= 0 && read(Host.wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace

// Runs before main (host_start_before_main) so that the signals are blocked before
// any thread, SDL's included, exists; every entry point calls it too.
void host_start() {
    if (Host.started) return;
    Host.started = true;
    // A handful of threads (signals, sound, SDL's audio) that allocate a few
    // kB between them: one heap for all of them, where each would otherwise
    // take an arena of its own (64 MB of address space and its first pages).
    mallopt(M_ARENA_MAX, 1);
    clock_start();
    ssize_t length = readlink("/proc/self/exe", Host.program_path, PATH_MAX);
    Host.program_path[length > 0 && length < PATH_MAX ? length : 0] = 0;

    // Standard error or output may be a pipe whose reader has gone (a log
    // viewer closed): a line written there is lost, never the end of the
    // program. Writes then fail with EPIPE, which every writer takes as
    // nothing to do.
    signal(SIGPIPE, SIG_IGN);
    if (pipe2(Host.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        Host.wake_pipe[0] = Host.wake_pipe[1] = -1;
    sigset_t& set = Host.quit_signals;
    sigemptyset(&set);
    for (int sig : QUIT_SIGNALS) sigaddset(&set, sig);
    pthread_t thread;
    if (Host.wake_pipe[0] >= 0 && pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0 &&
        pthread_create(&thread, nullptr, signal_thread_main, nullptr) == 0) {
        pthread_detach(thread);
        return;
    }
    // Without the thread a signal still asks to quit; the wait ends at its deadline.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    struct sigaction action {};
    action.sa_handler = quit_on_signal;
    for (int sig : QUIT_SIGNALS) sigaction(sig, &action, nullptr);
}

namespace {
[[gnu::constructor]] void host_start_before_main() {
    host_start();
}
} // namespace

int64_t host_monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sdl_hints_set() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void quit_request_from_any_thread() {
    Host.quit_requested.store(true);
    std::unique_lock<std::mutex> lock(Host.events_mutex, std::try_to_lock);
    if (lock.owns_lock()) wake_event_push();
}

void quit_request() {
    Host.quit_requested.store(true);
}

void quit_wakes_sdl_events(bool live, uint32_t wake_event_type) {
    std::lock_guard<std::mutex> lock(Host.events_mutex);
    Host.events_live = live;
    if (live) Host.wake_event_type = wake_event_type;
}

void quit_window_opening(bool opening) {
    Host.window_opening.store(opening);
}

void quit_wait_without_window(uint64_t until_us) {
    uint64_t now = host_clock_now_us();
    if (until_us <= now) return;
    uint64_t wait = until_us - now;
    timespec timeout{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
    bool forever = until_us == UINT64_MAX;
    if (Host.wake_pipe[0] < 0) {
        if (forever) timeout = timespec{1, 0}; // a signal may still ask to quit
        nanosleep(&timeout, nullptr);
        return;
    }
    pollfd fd{Host.wake_pipe[0], POLLIN, 0};
    ppoll(&fd, 1, forever ? nullptr : &timeout, nullptr);
    drain_wake_pipe();
}

// --- the door ----------------------------------------------------------------------

bool host_quit_requested() {
    return Host.quit_requested.load();
}

const char* host_program_path() {
    host_start();
    return Host.program_path;
}
