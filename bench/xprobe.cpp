// SPDX-License-Identifier: GPL-3.0-or-later
// bench/xprobe.cpp: looks at the real program from outside, as the X server
// sees it: finds, grabs and closes its window, types into it through XTEST and
// times what comes back on the screen, and reads a process's CPU time.
//   xprobe find NAME [TIMEOUT_MS]        the window's id once it is viewable
//   xprobe grab NAME FILE.png            the window's pixels as a PNG
//   xprobe match NAME FILE.png           the window is FILE scaled up, pixel for pixel
//   xprobe close NAME                    asks the window to close (its close button)
//   xprobe key NAME KEYSYM               presses and releases one key
//   xprobe startup RUNS COLOUR CMD...    ms from starting CMD to COLOUR on its screen
//   xprobe latency NAME KEYS ROW COL     ms from a key press to its echo at ROW, COL
//   xprobe latency-area NAME KEYS MIN_MS MAX_MS X Y W H KEYSYM...
//                                        ms from a key press (the keysyms by turns, MIN_MS
//                                        to MAX_MS apart) to a change in the area (picture
//                                        pixels of the unscaled 640 x 400 screen)
//   xprobe latency-lit NAME KEYS KEYSYM:X:Y:W:H...
//                                        the drill's prompted key: waits until one of the
//                                        areas is lit (all the background blue), presses its
//                                        key and times the change of its area
//   xprobe cpu PID SECONDS [SPANS]       CPU of one core and wake-ups per second
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <png.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "x_window.h"

namespace {

using x_window::now_ms;
using x_window::percentile;
using x_window::pixels_of;
using x_window::sleep_ms;
using x_window::window_named;

constexpr int SCREEN_WIDTH = 640; // the program's screen in pixels at scale 1
constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 16;

// A busy server may refuse a connection for a moment: try for two seconds.
Display* open_display() {
    Display* d = XOpenDisplay(nullptr);
    for (int i = 0; d == nullptr && i < 200; i++) {
        sleep_ms(10);
        d = XOpenDisplay(nullptr);
    }
    if (d == nullptr) {
        std::fprintf(stderr, "xprobe: cannot open the display %s\n", std::getenv("DISPLAY"));
        std::exit(2);
    }
    return d;
}

Window wait_window(Display* d, const char* name, double timeout_ms) {
    double end = now_ms() + timeout_ms;
    for (;;) {
        Window w = window_named(d, name);
        if (w != 0 || now_ms() > end) return w;
        sleep_ms(1);
    }
}

Window need_window(Display* d, const char* name) {
    Window w = wait_window(d, name, 5000);
    if (w == 0) {
        std::fprintf(stderr, "xprobe: no window called %s\n", name);
        std::exit(1);
    }
    return w;
}

bool window_size(Display* d, Window w, int* width, int* height) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
}

int command_find(int argc, char** argv) {
    if (argc < 1) return 2;
    Display* d = open_display();
    Window w = wait_window(d, argv[0], argc > 1 ? std::atof(argv[1]) : 5000);
    if (w == 0) return 1;
    std::printf("%lu\n", w);
    return 0;
}

int command_grab(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    int width, height;
    if (!window_size(d, w, &width, &height)) return 1;
    std::vector<uint32_t> rgb = pixels_of(d, w, 0, 0, width, height);
    FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || rgb.empty()) return 1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) return 1;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t p = rgb[static_cast<size_t>(y) * width + x];
            row[x * 3] = static_cast<uint8_t>(p >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::printf("%dx%d\n", width, height);
    return 0;
}

// The window must show the PNG (a screenshot of the unscaled screen) at a
// whole scale with every pixel exact: no border, no smoothing, no colour shift.
int command_match(int argc, char** argv) {
    if (argc < 2) return 2;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "xprobe: cannot read %s\n", argv[1]);
        return 1;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> picture(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.data(), 0, nullptr)) return 1;
    int pw = static_cast<int>(image.width), ph = static_cast<int>(image.height);
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    int width, height;
    if (!window_size(d, w, &width, &height)) return 1;
    int scale = width / pw;
    if (scale < 1 || width != pw * scale || height != ph * scale) {
        std::printf("window %dx%d is not %dx%d at a whole scale\n", width, height, pw, ph);
        return 1;
    }
    std::vector<uint32_t> shown = pixels_of(d, w, 0, 0, width, height);
    long wrong = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const uint8_t* p = &picture[(static_cast<size_t>(y / scale) * pw + x / scale) * 3];
            uint32_t want = static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
            if (shown[static_cast<size_t>(y) * width + x] != want) wrong++;
        }
    }
    if (wrong != 0) {
        std::printf("window %dx%d differs from %s at scale %d in %ld pixels\n", width, height,
                    argv[1], scale, wrong);
        return 1;
    }
    std::printf("window %dx%d is the screenshot at scale %d, pixel for pixel\n", width, height,
                scale);
    return 0;
}

int command_close(int argc, char** argv) {
    if (argc < 1) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

void fake_key(Display* d, KeyCode code, bool press) {
    XTestFakeKeyEvent(d, code, press ? True : False, CurrentTime);
    XSync(d, False);
}

int command_key(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(argv[1]));
    if (code == 0) return 1;
    fake_key(d, code, true);
    fake_key(d, code, false);
    XSync(d, False);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts the command RUNS times; each time waits for its window to show
// COLOUR (0xRRGGBB) in its centre, then ends it with SIGTERM and checks that
// it ended with status 0.
int command_startup(int argc, char** argv) {
    if (argc < 3) return 2;
    int runs = std::atoi(argv[0]);
    uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 16));
    Display* d = open_display();
    std::vector<double> times, after_map;
    for (int run = 0; run < runs; run++) {
        double start = now_ms();
        pid_t child = fork();
        if (child == 0) {
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        double shown = -1, mapped = -1;
        while (now_ms() - start < 10000) {
            Window w = window_named(d, "KEYSTRIDER");
            int width, height;
            if (w != 0 && mapped < 0) mapped = now_ms() - start;
            if (w != 0 && window_size(d, w, &width, &height)) {
                std::vector<uint32_t> p = pixels_of(d, w, width / 2, height / 2, 1, 1);
                if (!p.empty() && p[0] == colour) {
                    shown = now_ms() - start;
                    break;
                }
            }
            sleep_ms(0.25);
        }
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (shown < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "xprobe: run %d: %s, status %d\n", run + 1,
                         shown < 0 ? "nothing shown" : "shown", status);
            return 1;
        }
        times.push_back(shown);
        after_map.push_back(shown - mapped);
    }
    std::printf("start to first frame over %d runs: median %.1f ms, worst %.1f ms "
                "(%.1f ms after the window appeared)\n",
                runs, median(times), *std::max_element(times.begin(), times.end()),
                median(after_map));
    return 0;
}

// Types KEYS keys (f and j by turns) into the window with random pauses, and
// times each press until the text cell at ROW, COL (0-based) changes.
int command_latency(int argc, char** argv) {
    if (argc < 4) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    int keys = std::atoi(argv[1]), row = std::atoi(argv[2]), col = std::atoi(argv[3]);
    int width, height;
    if (!window_size(d, w, &width, &height)) return 1;
    int scale = std::max(1, width / SCREEN_WIDTH);
    int x = col * CELL_WIDTH * scale, y = row * CELL_HEIGHT * scale;
    int cw = CELL_WIDTH * scale, ch = CELL_HEIGHT * scale;
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    KeyCode codes[2] = {XKeysymToKeycode(d, XK_f), XKeysymToKeycode(d, XK_j)};
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pause(40.0, 90.0);
    std::vector<double> times;
    sleep_ms(300);
    for (int i = 0; i < keys; i++) {
        std::vector<uint32_t> before = pixels_of(d, w, x, y, cw, ch);
        double start = now_ms();
        fake_key(d, codes[i % 2], true);
        double seen = -1;
        while (now_ms() - start < 1000) {
            if (pixels_of(d, w, x, y, cw, ch) != before) {
                seen = now_ms() - start;
                break;
            }
        }
        fake_key(d, codes[i % 2], false);
        if (seen < 0) {
            std::fprintf(stderr, "xprobe: key %d never showed\n", i + 1);
            return 1;
        }
        times.push_back(seen);
        sleep_ms(pause(random));
    }
    std::printf("key to screen over %d keys: median %.2f ms, 90%% %.2f ms, worst %.2f ms\n", keys,
                median(times), percentile(times, 0.9),
                *std::max_element(times.begin(), times.end()));
    return 0;
}

// The figures of a run of timed keys.
void latency_report(const std::vector<double>& times) {
    std::printf("key to screen over %zu keys: median %.2f ms, 90%% %.2f ms, worst %.2f ms\n",
                times.size(), median(times), percentile(times, 0.9),
                *std::max_element(times.begin(), times.end()));
}

// An area of the unscaled picture in the window's pixels.
struct Area {
    int x, y, width, height;
};
Area area_in_window(Display* d, Window w, int x, int y, int width, int height) {
    int ww, wh;
    if (!window_size(d, w, &ww, &wh)) return {0, 0, 0, 0};
    int scale = std::max(1, ww / SCREEN_WIDTH);
    return {x * scale, y * scale, width * scale, height * scale};
}

// Presses `code` and waits until the area changes: ms, or -1 after a second.
double time_key(Display* d, Window w, const Area& a, KeyCode code) {
    std::vector<uint32_t> before = pixels_of(d, w, a.x, a.y, a.width, a.height);
    double start = now_ms();
    fake_key(d, code, true);
    double seen = -1;
    while (now_ms() - start < 1000) {
        if (pixels_of(d, w, a.x, a.y, a.width, a.height) != before) {
            seen = now_ms() - start;
            break;
        }
    }
    fake_key(d, code, false);
    return seen;
}

int command_latency_area(int argc, char** argv) {
    if (argc < 8) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    int keys = std::atoi(argv[1]);
    double least = std::atof(argv[2]), most = std::atof(argv[3]);
    Area a = area_in_window(d, w, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                            std::atoi(argv[7]));
    std::vector<KeyCode> codes;
    for (int i = 8; i < argc; i++) codes.push_back(XKeysymToKeycode(d, XStringToKeysym(argv[i])));
    if (codes.empty() || a.width == 0) return 2;
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pause(least, most);
    std::vector<double> times;
    sleep_ms(300);
    for (int i = 0; i < keys; i++) {
        double seen = time_key(d, w, a, codes[i % codes.size()]);
        if (seen < 0) {
            std::fprintf(stderr, "xprobe: key %d never showed\n", i + 1);
            return 1;
        }
        times.push_back(seen);
        sleep_ms(pause(random));
    }
    latency_report(times);
    return 0;
}

// Whether every pixel of the area is the drill screen's background blue, as a
// key is when it is first prompted.
bool area_lit(Display* d, Window w, const Area& a) {
    std::vector<uint32_t> p = pixels_of(d, w, a.x, a.y, a.width, a.height);
    return !p.empty() && std::all_of(p.begin(), p.end(), [](uint32_t c) { return c == 0x0000AA; });
}

int command_latency_lit(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* d = open_display();
    Window w = need_window(d, argv[0]);
    int keys = std::atoi(argv[1]);
    struct Key {
        KeyCode code;
        Area area;
    };
    std::vector<Key> targets;
    for (int i = 2; i < argc; i++) {
        char name[64];
        int x, y, width, height;
        if (std::sscanf(argv[i], "%63[^:]:%d:%d:%d:%d", name, &x, &y, &width, &height) != 5)
            return 2;
        // The inside of the key, a pixel from its frame.
        targets.push_back({XKeysymToKeycode(d, XStringToKeysym(name)),
                           area_in_window(d, w, x + 2, y + 2, width - 4, height - 4)});
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> pause(40.0, 90.0);
    std::vector<double> times;
    for (int i = 0; i < keys; i++) {
        // The key is typed a moment after it lit up, as a typist would, long
        // before it starts to blink.
        const Key* lit = nullptr;
        double start = now_ms();
        while (lit == nullptr && now_ms() - start < 5000) {
            for (const Key& k : targets)
                if (area_lit(d, w, k.area)) lit = &k;
        }
        if (lit != nullptr) {
            sleep_ms(pause(random));
            if (!area_lit(d, w, lit->area)) lit = nullptr;
        }
        if (lit == nullptr) {
            std::fprintf(stderr, "xprobe: no key lit for the %d. key\n", i + 1);
            return 1;
        }
        double seen = time_key(d, w, lit->area, lit->code);
        if (seen < 0) {
            std::fprintf(stderr, "xprobe: key %d never showed\n", i + 1);
            return 1;
        }
        times.push_back(seen);
    }
    latency_report(times);
    return 0;
}

// CPU time of every thread of the process in nanoseconds, and its context
// switches (each one a wake-up or a preemption).
// CPU time and context switches of each thread of `pid`, by thread id.
struct ThreadUsage {
    uint64_t cpu_ns = 0, switches = 0;
};
bool threads_usage(pid_t pid, std::map<long, ThreadUsage>* threads) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return false;
    threads->clear();
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        ThreadUsage usage;
        std::ifstream sched(tasks + "/" + entry->d_name + "/schedstat");
        if (!(sched >> usage.cpu_ns)) continue; // it ended meanwhile
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                usage.switches += std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
            }
        }
        (*threads)[std::atol(entry->d_name)] = usage;
    }
    closedir(dir);
    return true;
}

// CPU and wake-ups of every thread over a span, those that start and end
// within it too (the sound device's thread lives only while a tone plays):
// the threads are looked at every 5 ms, each counted from its first look (or
// its start, when it started within the span) to its last.
struct SpanUsage {
    double cpu_percent = 0, wakes_per_second = 0, seconds = 0;
    size_t threads = 0;
};
bool span_usage(pid_t pid, double seconds, SpanUsage* span) {
    std::map<long, ThreadUsage> now, first, last;
    if (!threads_usage(pid, &first)) return false;
    last = first;
    double start = now_ms();
    while (now_ms() - start < seconds * 1000) {
        sleep_ms(5);
        if (!threads_usage(pid, &now)) return false;
        for (const auto& [tid, usage] : now) {
            if (!first.count(tid)) first[tid] = ThreadUsage{}; // started within the span
            last[tid] = usage;
        }
    }
    double wall_ms = now_ms() - start;
    uint64_t cpu = 0, switches = 0;
    for (const auto& [tid, usage] : last) {
        cpu += usage.cpu_ns - first[tid].cpu_ns;
        switches += usage.switches - first[tid].switches;
    }
    span->cpu_percent = cpu / 1e6 / wall_ms * 100;
    span->wakes_per_second = switches / (wall_ms / 1000);
    span->seconds = wall_ms / 1000;
    span->threads = last.size();
    return true;
}

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// xprobe cpu PID SECONDS [SPANS]: with several spans one after the other,
// the median of each figure: a span in which the shared machine held the
// program's threads up (a busy neighbour, caches taken) weighs no more than
// one in which it did not.
int command_cpu(int argc, char** argv) {
    if (argc < 2) return 2;
    pid_t pid = static_cast<pid_t>(std::atoi(argv[0]));
    double seconds = std::atof(argv[1]);
    int spans = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1;
    std::vector<double> cpu, wakes;
    double total_seconds = 0;
    size_t threads = 0;
    for (int i = 0; i < spans; ++i) {
        SpanUsage span;
        if (!span_usage(pid, seconds, &span)) return 1;
        cpu.push_back(span.cpu_percent);
        wakes.push_back(span.wakes_per_second);
        total_seconds += span.seconds;
        threads = std::max(threads, span.threads);
    }
    std::printf("CPU %.3f %% of one core, %.1f wake-ups a second over %.1f s, %zu threads",
                median_of(cpu), median_of(wakes), total_seconds, threads);
    if (spans > 1) {
        auto [low, high] = std::minmax_element(cpu.begin(), cpu.end());
        std::printf(" (the median of %d spans of %.0f s; CPU %.3f to %.3f %%)", spans, seconds,
                    *low, *high);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        std::string command = argv[1];
        int rest = argc - 2;
        char** args = argv + 2;
        int status = 2;
        if (command == "find") status = command_find(rest, args);
        if (command == "grab") status = command_grab(rest, args);
        if (command == "match") status = command_match(rest, args);
        if (command == "close") status = command_close(rest, args);
        if (command == "key") status = command_key(rest, args);
        if (command == "startup") status = command_startup(rest, args);
        if (command == "latency") status = command_latency(rest, args);
        if (command == "latency-area") status = command_latency_area(rest, args);
        if (command == "latency-lit") status = command_latency_lit(rest, args);
        if (command == "cpu") status = command_cpu(rest, args);
        if (status != 2) return status;
    }
    std::fprintf(
        stderr,
        "usage: xprobe find|grab|match|close|key|startup|latency|latency-area|latency-lit|cpu"
        " ... (see the source)\n");
    return 2;
}
