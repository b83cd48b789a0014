// SPDX-License-Identifier: GPL-3.0-or-later
// bench/audio_bench.cpp: ways of playing the speaker through SDL, measured on
// SDL's disk device (it paces its thread as a sound card does and writes what
// it plays to a file): how often the audio thread wakes while nothing sounds
// and while a key blinks (a click of one tick every six ticks), and how long
// each click lasts in what was played (a tick is 54.9 ms). The host's own
// design plays through a FIFO to a reader process, which notes where each
// opening of the device starts; the host holds its device open between
// clicks this close, so it is measured a second time with its clicks twelve
// ticks apart, where each opens the device, and the time from the program's
// request to the tone's first sample is measured there.
//   audio_bench [SECONDS]        every design, each in a process of its own
//   audio_bench DESIGN SECONDS   one design (run by the first form)
#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/hosts/square_wave.h"
#include "platform/machine/pc.h"

namespace {

// clang-format off
constexpr int RATE = 48000;
constexpr double TICK_MS = 65536.0 * 1000.0 / PIT_HZ;
constexpr unsigned CLICK_HZ = 25;
constexpr int CLICK_SAMPLES = static_cast<int>(TICK_MS * RATE / 1000 + 0.5);

// name, what it is
const struct { const char* name; const char* what; } DESIGNS[] = {
    {"small",  "callback of 512 samples, open for good (the speaker as a level)"},
    {"large",  "callback of 4096 samples, open for good"},
    {"paused", "callback of 512 samples, paused while silent"},
    {"queue",  "SDL_QueueAudio of each click's samples, 512-sample device, paused when drained"},
    {"closed", "callback of 512 samples, the device closed after each click"},
    {"host",   "the SDL host: the device open while tones play and for a hold after, SDL's audio thread asleep in the callback between them, 512 samples, the changes a steady delay behind the clock"},
    {"host-apart", "the SDL host with its clicks twelve ticks apart, past its hold: each opens the device"},
};
// clang-format on

bool is_host(const std::string& name) {
    return name == "host" || name == "host-apart";
}

double now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleep_ms(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// Context switches of every thread but the main one, those that have ended
// included.
long other_threads_switches() {
    rusage all{}, main{};
    getrusage(RUSAGE_THREAD, &main);
    getrusage(RUSAGE_SELF, &all);
    return std::max(0L, (all.ru_nvcsw + all.ru_nivcsw) - (main.ru_nvcsw + main.ru_nivcsw));
}

// --- the designs that drive SDL themselves ---------------------------------------

std::atomic<unsigned> LevelHz{0};
SquareWave Wave{RATE, 0, 0, 0};

void level_fill(void*, Uint8* stream, int length) {
    square_wave_fill(Wave, LevelHz.load(), reinterpret_cast<int16_t*>(stream), length / 2);
}

SDL_AudioDeviceID open_device(int samples, SDL_AudioCallback callback) {
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(samples);
    want.callback = callback;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "audio_bench: no device: %s\n", SDL_GetError());
        std::exit(1);
    }
    return device;
}

struct Design {
    SDL_AudioDeviceID device = 0;
    std::string name;
    std::string out; // the file the disk device writes
    int opened = 0;  // the closing design writes a file per opening
    double longest_close_ms = 0;

    void start() {
        if (is_host(name)) return;
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (name == "small" || name == "paused") device = open_device(512, level_fill);
        if (name == "large") device = open_device(4096, level_fill);
        if (name == "queue") device = open_device(512, nullptr);
        if (device != 0 && name != "paused" && name != "queue") SDL_PauseAudioDevice(device, 0);
    }

    void speaker(unsigned hz) {
        if (is_host(name)) {
            pc_speaker(hz);
            return;
        }
        if (name == "queue") {
            if (hz == 0) return; // the click's samples were queued whole
            std::vector<int16_t> samples(CLICK_SAMPLES + RATE / 1000);
            square_wave_fill(Wave, hz, samples.data(), CLICK_SAMPLES);
            square_wave_fill(Wave, 0, samples.data() + CLICK_SAMPLES, RATE / 1000);
            SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * 2));
            SDL_PauseAudioDevice(device, 0);
            return;
        }
        if (name == "closed" && hz != 0) {
            setenv("SDL_DISKAUDIOFILE", (out + "." + std::to_string(++opened)).c_str(), 1);
            device = open_device(512, level_fill);
            SDL_PauseAudioDevice(device, 0);
        }
        if (name == "paused" && hz != 0) SDL_PauseAudioDevice(device, 0);
        LevelHz.store(hz);
    }

    // Between clicks: a paused design pauses, a queue pauses once drained, a
    // closing design closes once the click's fade has been played.
    void after_click() {
        if (name == "paused" || name == "closed") {
            sleep_ms(15);
            if (name == "paused") SDL_PauseAudioDevice(device, 1);
            if (name == "closed") {
                double start = now_ms();
                SDL_CloseAudioDevice(device);
                longest_close_ms = std::max(longest_close_ms, now_ms() - start);
                device = 0;
            }
        }
        if (name == "queue") {
            while (SDL_GetQueuedAudioSize(device) != 0) sleep_ms(5);
            SDL_PauseAudioDevice(device, 1);
        }
    }
};

// The lengths of the sounding stretches of what the device played, in ms.
std::vector<double> clicks_in(const char* path) {
    std::vector<double> lengths;
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t n = bytes.size() / 2;
    constexpr size_t QUIET_RUN = RATE / 100; // 10 ms of silence ends a stretch
    for (size_t i = 0; i < n;) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        size_t last = i, j = i;
        while (j < n && j - last < QUIET_RUN) {
            if (s[j] != 0) last = j;
            ++j;
        }
        lengths.push_back(static_cast<double>(last - i + 1) * 1000.0 / RATE);
        i = j;
    }
    return lengths;
}

// The reader of the host's FIFO, in a process of its own: what the device
// writes goes on into `raw`, and the index of each opening's first sample
// into `log` (each opening of the device is a new writer).
[[noreturn]] void fifo_reader(const std::string& fifo, const std::string& raw,
                              const std::string& log) {
    FILE* out = std::fopen(raw.c_str(), "wb");
    FILE* times = std::fopen(log.c_str(), "w");
    if (out == nullptr || times == nullptr) _exit(1);
    std::vector<char> buffer(1 << 16);
    size_t samples = 0;
    for (;;) {
        int fd = open(fifo.c_str(), O_RDONLY);
        if (fd < 0) _exit(1);
        std::fprintf(times, "%zu\n", samples); // an opening's first sample
        std::fflush(times);
        ssize_t n;
        while ((n = read(fd, buffer.data(), buffer.size())) > 0) {
            std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out);
            samples += static_cast<size_t>(n) / 2;
            std::fflush(out);
            std::fflush(times);
        }
        close(fd);
    }
}

// The first sample of each sounding stretch of what was played.
std::vector<size_t> stretch_starts(const char* path) {
    std::vector<size_t> starts;
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t n = bytes.size() / 2;
    size_t quiet = RATE;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] != 0 && quiet >= static_cast<size_t>(RATE / 100)) starts.push_back(i);
        quiet = s[i] == 0 ? quiet + 1 : 0;
    }
    return starts;
}

int run_design(const std::string& name, double seconds) {
    const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                            "/audio_bench." + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    const std::string fifo = out + ".fifo", log = out + ".times";
    pid_t reader = 0;
    if (is_host(name)) {
        mkfifo(fifo.c_str(), 0600);
        reader = fork();
        if (reader == 0) fifo_reader(fifo, out, log);
        setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    }
    Design design;
    design.name = name;
    design.out = out;
    design.start();
    if (is_host(name)) {
        pc_speaker(1000); // the host opens its device on the first tone
        sleep_ms(TICK_MS);
        pc_speaker(0);
    }
    sleep_ms(1000); // past the host's hold, so that its device is closed
    long before = other_threads_switches();
    double start = now_ms();
    sleep_ms(seconds * 500);
    const double silent =
        std::max(0L, other_threads_switches() - before) / ((now_ms() - start) / 1000);

    before = other_threads_switches();
    start = now_ms();
    int clicks = 0;
    std::vector<double> opened_after_ms; // the host: from each click's request to its device
    while (now_ms() - start < seconds * 1000) {
        const double at = now_ms();
        design.speaker(CLICK_HZ);
        if (name == "host-apart") {
            // The host's device is the first SDL hands out, playing once open.
            while (SDL_GetAudioDeviceStatus(2) != SDL_AUDIO_PLAYING && now_ms() - at < TICK_MS) {
            }
            opened_after_ms.push_back(now_ms() - at);
        }
        sleep_ms(TICK_MS);
        design.speaker(0);
        design.after_click();
        ++clicks;
        sleep_ms((name == "host-apart" ? 12 : 6) * TICK_MS - (now_ms() - at));
    }
    const double elapsed = (now_ms() - start) / 1000;
    const double blinking = std::max(0L, other_threads_switches() - before) / elapsed;
    sleep_ms(300);
    // The host: from each click's request to the device's opening (timed by
    // the loop above), and from there to the tone's first sample, which the
    // device plays at its own pace from its opening on.
    double slowest_start = 0, total_start = 0;
    int starts_timed = 0;
    if (reader > 0) {
        kill(reader, SIGKILL);
        waitpid(reader, nullptr, 0);
        std::vector<size_t> openings;
        std::ifstream times(log);
        for (size_t at; times >> at;) openings.push_back(at);
        const std::vector<size_t> starts = stretch_starts(out.c_str());
        // The first opening is the host's opening tone's; click i has the i+1st.
        for (size_t i = 0; i < opened_after_ms.size() && i + 1 < openings.size(); ++i) {
            size_t first = 0;
            for (size_t begins : starts)
                if (begins >= openings[i + 1]) {
                    first = begins;
                    break;
                }
            if (first == 0 || (i + 2 < openings.size() && first >= openings[i + 2])) continue;
            const double latency =
                opened_after_ms[i] + static_cast<double>(first - openings[i + 1]) * 1000 / RATE;
            slowest_start = std::max(slowest_start, latency);
            total_start += latency;
            ++starts_timed;
        }
        unlink(fifo.c_str());
        unlink(log.c_str());
    }
    // What the device played: each click's length, the first and the last
    // (the host's opening tone, a click cut by the end) aside.
    std::vector<double> lengths = clicks_in(out.c_str());
    unlink(out.c_str());
    for (int i = 1; i <= design.opened; ++i) {
        const std::string one = out + "." + std::to_string(i);
        const std::vector<double> more = clicks_in(one.c_str());
        lengths.insert(lengths.end(), more.begin(), more.end());
        unlink(one.c_str());
    }
    double shortest = 1e9, longest = 0;
    for (size_t i = 1; i + 1 < lengths.size(); ++i) {
        shortest = std::min(shortest, lengths[i]);
        longest = std::max(longest, lengths[i]);
    }
    if (lengths.size() < 3) shortest = longest = 0;
    std::printf("| %s | %.1f | %.1f | %d | %.1f to %.1f ms |", name.c_str(), silent, blinking,
                clicks, shortest, longest);
    if (name == "closed") std::printf(" closing took up to %.0f ms |", design.longest_close_ms);
    if (starts_timed > 0)
        std::printf(" each click's first sample played %.1f ms after the request on average, "
                    "%.1f ms at most (%d clicks) |",
                    total_start / starts_timed, slowest_start, starts_timed);
    std::printf("\n");
    std::fflush(stdout);
    std::_Exit(0); // the host's audio thread sleeps in its callback for good
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) return run_design(argv[1], std::atof(argv[2]));
    const double seconds = argc == 2 ? std::atof(argv[1]) : 10;
    std::printf("SDL's disk device, %d Hz; a click of %.1f ms every %.0f ms for %.0f s\n\n", RATE,
                TICK_MS, 6 * TICK_MS, seconds);
    std::printf("| design | audio thread wake-ups/s, silent | the same, a key blinking | "
                "clicks | each click as played |\n|---|---|---|---|---|\n");
    std::fflush(stdout);
    for (const auto& design : DESIGNS) {
        pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", argv[0], design.name, std::to_string(seconds).c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    std::printf("\n");
    for (const auto& design : DESIGNS) std::printf("%s: %s\n", design.name, design.what);
    return 0;
}
