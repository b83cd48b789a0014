// SPDX-License-Identifier: GPL-3.0-or-later
// tests/soak/window_soak.cpp: the window soak's driver. Starts the program on
// the X server of DISPLAY (a private one: tests/soak/window-soak starts it)
// and types into its window through XTEST for a given time: a seeded stream
// of keys, chords, held modifiers and keys, Caps Lock, pauses, and text the
// keyboard map has no key for, and now and then the window sized by another
// client past its largest size and back. It watches from outside: the
// program never ends before its time, the window keeps answering (every so
// often Esc is pressed until the quit question shows and N takes it back,
// each key changing the screen within a second) and keeps within its largest
// size, its resident memory stays flat, and it leaves at the end through the
// quit question with status 0 and nothing unexpected on standard error.
//   window_soak SECONDS SEED PROGRAM [ARGUMENTS...]
// Prints its figures; exits with 0 when it found nothing, 1 when it did.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "x_window.h"

namespace {

using x_window::now_ms;
using x_window::percentile;
using x_window::sleep_ms;
using x_window::window_named;

// clang-format off
constexpr int SCREEN_WIDTH         = 640;  // the program's screen at scale 1
constexpr int SCREEN_HEIGHT        = 400;
constexpr int CELL_HEIGHT          = 16;
constexpr int QUIT_QUESTION_ROW    = 9;    // the quit question's row, from 0
constexpr double ANSWER_MS         = 1000; // a key must change the screen within this
constexpr double SETTLED_MS        = 60;   // no change for this long: the screen has settled
constexpr double ROUND_TRIP_EVERY_MS = 15000;
constexpr double SIZES_EVERY_MS    = 20000; // another client sizes the window
constexpr int WINDOW_MOST          = 8192; // the program's largest window either way
constexpr int ROUND_TRIP_MOST_ESCS = 30;
constexpr double MEMORY_EVERY_MS   = 2000;
constexpr long MEMORY_SLACK_KB     = 4096; // the most the resident memory may grow after the warm-up
constexpr double WARM_UP_SHARE     = 0.25; // of the run, before the memory's baseline
// clang-format on

int Findings = 0;
void screen_report();

// A finding, and the screen's text as the program saw it then.
void finding(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("window soak: FOUND: ", stdout);
    std::vprintf(format, args);
    std::fputs("\n", stdout);
    va_end(args);
    screen_report();
    std::fflush(stdout);
    ++Findings;
}

// A window may change size or go while it is looked at: such errors are
// answered by a failed look, not by the end of the driver.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// --- the program -----------------------------------------------------------------

struct Program {
    pid_t pid = -1;
    bool ended = false;
    int status = 0;
    std::string dir;    // its working directory (screenshots go there)
    std::string errors; // its standard error, as a file
};
Program Tutor;

void program_start(char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kstrider-window-soak-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    Tutor.dir = pattern;
    Tutor.errors = Tutor.dir + ".stderr";
    Tutor.pid = fork();
    if (Tutor.pid == 0) {
        if (chdir(Tutor.dir.c_str()) != 0) _exit(126);
        int err = open(Tutor.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        setenv("KSTRIDER_SCALE", "1", 1); // the smallest window is the cheapest to look at
        execv(argv[0], argv);
        _exit(127);
    }
}

bool program_running() {
    if (Tutor.ended) return false;
    int status = 0;
    if (waitpid(Tutor.pid, &status, WNOHANG) == Tutor.pid) {
        Tutor.ended = true;
        Tutor.status = status;
        return false;
    }
    return true;
}

std::string status_text(int status) {
    if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status ?";
}

long resident_kb() {
    std::ifstream in("/proc/" + std::to_string(Tutor.pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Screenshots of the soak's F12 presses are not kept.
void screenshots_remove() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Tutor.dir, ignored))
        if (entry.path().filename().string().rfind("kstrider-", 0) == 0)
            std::filesystem::remove(entry.path(), ignored);
}

// --- the window ------------------------------------------------------------------

Display* X = nullptr;
Window Win = 0;

// The window's pixels as 0xRRGGBB rows; its size in width and height.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    bool operator==(const Picture& o) const {
        return width == o.width && height == o.height && rgb == o.rgb;
    }
};

Picture look() {
    Picture p;
    XWindowAttributes a;
    if (!XGetWindowAttributes(X, Win, &a)) return p;
    p.rgb = x_window::pixels_of(X, Win, 0, 0, a.width, a.height);
    if (!p.rgb.empty()) {
        p.width = a.width;
        p.height = a.height;
    }
    return p;
}

// The quit question: a black screen with white text on its tenth row only
// (wherever the picture stands in the window, at whatever scale).
double QuitQuestionSeenMs = -1e12; // when a look last found the quit question

bool shows_quit_question(const Picture& p) {
    if (p.rgb.empty()) return false;
    int scale = std::max(1, std::min(p.width / SCREEN_WIDTH, p.height / SCREEN_HEIGHT));
    int left = (p.width - SCREEN_WIDTH * scale) / 2, top = (p.height - SCREEN_HEIGHT * scale) / 2;
    int row_top = top + QUIT_QUESTION_ROW * CELL_HEIGHT * scale;
    int row_bottom = row_top + CELL_HEIGHT * scale;
    bool white = false;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            uint32_t c = p.rgb[static_cast<size_t>(y) * p.width + x];
            bool in_row = y >= row_top && y < row_bottom && x >= left;
            if (c != 0 && !in_row) return false;
            if (c == 0xFFFFFF && in_row) white = true;
        }
    }
    if (white) QuitQuestionSeenMs = now_ms();
    return white;
}

// Waits for the screen to differ from `before`, at most `limit_ms`; the
// time it took, or -1.
double await_change(const Picture& before, double limit_ms) {
    double start = now_ms();
    while (now_ms() - start < limit_ms) {
        if (!(look() == before)) return now_ms() - start;
        if (!program_running()) return -1;
        sleep_ms(2);
    }
    return -1;
}

// Waits until the screen stays the same for `quiet_ms` (at most `limit_ms`).
Picture settle(double quiet_ms = SETTLED_MS, double limit_ms = ANSWER_MS) {
    double start = now_ms(), since = now_ms();
    Picture last = look();
    while (now_ms() - start < limit_ms && now_ms() - since < quiet_ms) {
        sleep_ms(5);
        Picture p = look();
        if (!(p == last)) {
            last = std::move(p);
            since = now_ms();
        }
    }
    return last;
}

// --- keys ------------------------------------------------------------------------

struct KeyOf {
    KeyCode code;
    bool shift;
};
std::map<KeySym, KeyOf> Keymap; // the first key (and level) that types a keysym
KeyCode SpareKey = 0;           // a key without keysyms, mapped to what the keymap lacks
KeySym SpareSym = NoSymbol;

void keymap_read() {
    int low, high;
    XDisplayKeycodes(X, &low, &high);
    for (int level = 0; level < 2; level++) {
        for (int code = low; code <= high; code++) {
            KeySym sym = XkbKeycodeToKeysym(X, static_cast<KeyCode>(code), 0, level);
            if (sym != NoSymbol && Keymap.find(sym) == Keymap.end())
                Keymap[sym] = KeyOf{static_cast<KeyCode>(code), level == 1};
        }
    }
    for (int code = high; code >= low && SpareKey == 0; code--) {
        if (XkbKeycodeToKeysym(X, static_cast<KeyCode>(code), 0, 0) == NoSymbol &&
            XkbKeycodeToKeysym(X, static_cast<KeyCode>(code), 0, 1) == NoSymbol)
            SpareKey = static_cast<KeyCode>(code);
    }
}

long KeysSent = 0, SpareTyped = 0;

// The last key events sent, for a report when the program ends early.
struct Sent {
    double at_ms;
    KeyCode code;
    bool down;
};
std::deque<Sent> LastSent;
constexpr size_t LAST_SENT_KEPT = 40;

void key_event(KeyCode code, bool down) {
    XTestFakeKeyEvent(X, code, down ? True : False, CurrentTime);
    XFlush(X);
    LastSent.push_back(Sent{now_ms(), code, down});
    if (LastSent.size() > LAST_SENT_KEPT) LastSent.pop_front();
}

void last_sent_report() {
    std::puts("    the last key events sent:");
    double end = now_ms();
    for (const Sent& k : LastSent) {
        const char* name = XKeysymToString(XkbKeycodeToKeysym(X, k.code, 0, 0));
        std::printf("    %8.0f ms ago  %-4s %s\n", end - k.at_ms, k.down ? "down" : "up",
                    name != nullptr ? name : "?");
    }
}

KeyCode code_of(KeySym sym) {
    auto it = Keymap.find(sym);
    return it == Keymap.end() ? 0 : it->second.code;
}

// Presses and releases the key of `sym` (with Shift where its level needs
// it), holding it `hold_ms`; a keysym the keymap lacks goes on the spare key.
void tap(KeySym sym, double hold_ms = 15) {
    auto it = Keymap.find(sym);
    KeyCode code;
    bool shift = false;
    if (it != Keymap.end()) {
        code = it->second.code;
        shift = it->second.shift;
    } else {
        if (SpareKey == 0) return;
        if (SpareSym != sym) {
            XChangeKeyboardMapping(X, SpareKey, 1, &sym, 1);
            XSync(X, False);
            SpareSym = sym;
            sleep_ms(30); // the program's side takes in the new map first
        }
        code = SpareKey;
        ++SpareTyped;
    }
    KeyCode shift_code = code_of(XK_Shift_L);
    if (shift) key_event(shift_code, true);
    key_event(code, true);
    sleep_ms(hold_ms);
    key_event(code, false);
    if (shift) key_event(shift_code, false);
    ++KeysSent;
}

void with_modifier(KeySym modifier, KeySym sym) {
    KeyCode m = code_of(modifier);
    key_event(m, true);
    sleep_ms(8);
    tap(sym);
    sleep_ms(8);
    key_event(m, false);
}

// The screen's text by F12's dump (none on a graphics screen), indented.
void screen_report() {
    if (Win == 0 || !program_running()) return;
    screenshots_remove();
    tap(XK_F12);
    namespace fs = std::filesystem;
    std::string text;
    bool png = false;
    for (int i = 0; i < 100 && text.empty(); ++i) {
        sleep_ms(10);
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(Tutor.dir, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("kstrider-", 0) != 0) continue;
            if (entry.path().extension() == ".png") png = true;
            if (entry.path().extension() == ".txt") {
                std::ifstream in(entry.path());
                text.assign(std::istreambuf_iterator<char>(in), {});
            }
        }
        if (png && i > 20) break; // a graphics screen has no text
    }
    screenshots_remove();
    if (text.empty()) {
        std::puts(png ? "    (a graphics screen)" : "    (no screenshot)");
        return;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) std::printf("    |%s\n", line.c_str());
        at = end + 1;
    }
}

// --- the stream ------------------------------------------------------------------

std::mt19937 Random;

int roll(int n) {
    return static_cast<int>(Random() % static_cast<unsigned>(n));
}

template <typename T> const T& pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(roll(static_cast<int>(from.size())))];
}

// clang-format off
const std::string HomeKeys  = "asdfjkl;";
const std::string Letters   = "ghqwertuiopzxcvbnmei"; // no y: it answers the quit question
const std::string Others    = "0123456789,./'-=[]\\` ";
const std::string Shifted   = "ASDFJKLEIGH!@#$%^&*()_+{}|:\"<>?~";
// Characters typed on the spare key: most have a CP437 code, a few none.
const std::vector<KeySym> Foreign = {
    XK_eacute, XK_egrave, XK_udiaeresis, XK_odiaeresis, XK_adiaeresis, XK_ssharp, XK_ntilde,
    XK_ccedilla, XK_agrave, XK_acircumflex, XK_sterling, XK_yen, XK_ae, XK_aring,
    XK_oslash, 0x1000142 /* ł */, 0x10020AC /* € */, 0x10003B1 /* α */};
const std::vector<KeySym> Named = {
    XK_Up, XK_Down, XK_Left, XK_Right, XK_Home, XK_End, XK_Page_Up, XK_Page_Down,
    XK_Insert, XK_Delete, XK_Tab, XK_BackSpace, XK_Return, XK_Escape, XK_space};
const std::vector<KeySym> Functions = {
    XK_F1, XK_F2, XK_F3, XK_F4, XK_F5, XK_F6, XK_F7, XK_F8, XK_F9, XK_F10};
// clang-format on

// One of the characters of `from`, as the keysym that types it.
KeySym pick_key(const std::string& from) {
    return static_cast<KeySym>(from[static_cast<size_t>(roll(static_cast<int>(from.size())))]);
}

bool AtQuitQuestion = false;
bool FullScreen = false;
long FullScreenKeys = 0;
long Escs = 0, QuitQuestions = 0, Sizings = 0;
std::vector<double> Answers; // ms from a probe's key to the screen's change

// After a key that may lead to the quit question (Esc, Enter), waits for the
// screen to settle and looks whether it shows it.
void look_for_quit_question() {
    AtQuitQuestion = shows_quit_question(settle());
}

// N at the quit question: its echo stands a moment, then the menus come back.
// The time until the question has gone; -1 when it stays.
double leave_quit_question() {
    double start = now_ms();
    tap(XK_n);
    while (program_running() && now_ms() - start < ANSWER_MS) {
        if (!shows_quit_question(look())) {
            AtQuitQuestion = false;
            return now_ms() - start;
        }
        sleep_ms(2);
    }
    return -1;
}

// At the quit question only N leaves it; anything but Y and Enter may be typed.
void quit_question_key() {
    int r = roll(10);
    if (r < 6) {
        leave_quit_question();
        return;
    }
    if (r < 8) {
        tap(XK_Escape);
    } else {
        tap(static_cast<KeySym>(pick(std::vector<char>{'a', 'q', '7', 'Z'})));
    }
    look_for_quit_question();
}

// Enter answers the quit question too. A key the program takes late (it was
// busy when it came) may have brought the question up unseen, so Enter goes
// only to a screen that has been still for a while and is not the question.
bool enter_allowed() {
    AtQuitQuestion = shows_quit_question(settle(250));
    return !AtQuitQuestion;
}

void stream_step() {
    if (AtQuitQuestion) {
        quit_question_key();
        return;
    }
    int r = roll(1000);
    KeySym sent = NoSymbol;
    if (r < 420) {
        sent = pick_key(HomeKeys);
        tap(sent);
    } else if (r < 560) {
        sent = pick_key(Letters);
        tap(sent);
    } else if (r < 620) {
        sent = pick_key(Others);
        tap(sent);
    } else if (r < 660) {
        sent = pick_key(Shifted);
        tap(sent);
    } else if (r < 700) {
        tap(pick(Foreign));
    } else if (r < 800) {
        sent = pick(Named);
        if (sent != XK_Return || enter_allowed()) tap(sent);
    } else if (r < 850) {
        tap(pick(Functions));
    } else if (r < 900) {
        // A chord with Ctrl or Alt, Ctrl+Alt+Delete now and then.
        int c = roll(20);
        if (c == 0) {
            KeyCode ctrl = code_of(XK_Control_L), alt = code_of(XK_Alt_L);
            key_event(ctrl, true);
            key_event(alt, true);
            tap(XK_Delete);
            key_event(alt, false);
            key_event(ctrl, false);
        } else {
            sent = c < 3 ? XK_Return
                         : static_cast<KeySym>(pick(std::vector<char>{'c', 'a', 'x', 'f', 'j'}));
            if (sent != XK_Return || enter_allowed())
                with_modifier(c % 2 ? XK_Control_L : XK_Alt_L, sent);
        }
    } else if (r < 930) {
        // A modifier held over a few keys.
        KeySym m = pick(std::vector<KeySym>{XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Alt_L});
        KeyCode mc = code_of(m);
        key_event(mc, true);
        for (int i = roll(4) + 1; i > 0; --i) {
            tap(pick_key(HomeKeys));
            sleep_ms(20 + roll(60));
        }
        key_event(mc, false);
    } else if (r < 950) {
        tap(XK_Caps_Lock);
    } else if (r < 965) {
        // A key held long enough for the keyboard to repeat it.
        tap(pick_key(HomeKeys), 550 + roll(500));
    } else if (r < 968) {
        tap(XK_F12);
    } else if (r < 970 && !FullScreen) {
        tap(XK_F11);
        FullScreen = true;
        FullScreenKeys = KeysSent;
    } else {
        sent = XK_Escape;
        tap(sent);
    }
    if (FullScreen && KeysSent - FullScreenKeys > 25) {
        tap(XK_F11);
        FullScreen = false;
    }
    // Any key may have been the one that brought the quit question up late.
    if (sent == XK_Escape || sent == XK_Return)
        look_for_quit_question();
    else if (!AtQuitQuestion)
        AtQuitQuestion = shows_quit_question(look());
    // The pause before the next key: mostly a typist's, now and then a
    // hesitation long enough for the blinking and the prompts.
    int p = roll(100);
    sleep_ms(p < 75 ? 15 + roll(45) : p < 98 ? 60 + roll(240) : 300 + roll(1200));
}

// Another client sizes the window past the largest size the program allows
// (33000 x 33000 holds over 4 GiB, which used to end it), then to a size a
// desktop may give it, then back: the program runs on and takes its largest
// size again.
void sizes_step() {
    XWindowAttributes a;
    if (FullScreen || !XGetWindowAttributes(X, Win, &a)) return;
    const int width = a.width, height = a.height;
    const int sizes[][2] = {{33000, 33000}, {SCREEN_WIDTH + roll(800), SCREEN_HEIGHT + roll(500)}};
    for (const auto& size : sizes) {
        XResizeWindow(X, Win, static_cast<unsigned>(size[0]), static_cast<unsigned>(size[1]));
        XSync(X, False);
        sleep_ms(400);
        if (!program_running()) return; // the main loop tells of the end
        if (XGetWindowAttributes(X, Win, &a) && (a.width > WINDOW_MOST || a.height > WINDOW_MOST))
            finding("sized to %dx%d by another client, the window stays %dx%d", size[0], size[1],
                    a.width, a.height);
    }
    XResizeWindow(X, Win, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(X, False);
    settle(300, 3000);
    ++Sizings;
}

// From wherever the program is, Esc until the quit question shows: each Esc
// must change the screen within a second. Returns whether it got there.
bool to_quit_question() {
    for (int i = 0; i < ROUND_TRIP_MOST_ESCS && !AtQuitQuestion; ++i) {
        if (!program_running()) return false;
        Picture before = settle();
        if (shows_quit_question(before)) {
            AtQuitQuestion = true;
            break;
        }
        double start = now_ms();
        tap(XK_Escape);
        ++Escs;
        double took = await_change(before, ANSWER_MS);
        if (took < 0) {
            if (!program_running()) return false;
            finding("Esc changed nothing on the screen within %.0f ms (%ld keys in)", ANSWER_MS,
                    KeysSent);
        } else {
            Answers.push_back(now_ms() - start);
        }
        look_for_quit_question();
    }
    if (AtQuitQuestion) ++QuitQuestions;
    return AtQuitQuestion;
}

void round_trip() {
    if (FullScreen) {
        tap(XK_F11);
        FullScreen = false;
    }
    if (!to_quit_question()) {
        if (program_running())
            finding("%d times Esc did not lead to the quit question (%ld keys in)",
                    ROUND_TRIP_MOST_ESCS, KeysSent);
        return;
    }
    settle(500, 3000); // keys the program took late are answered first
    double took = leave_quit_question();
    if (took < 0) {
        if (program_running())
            finding("N at the quit question did not take it away within %.0f ms", ANSWER_MS);
        return;
    }
    Answers.push_back(took);
    look_for_quit_question();
}

} // namespace

// Starts the program, waits for its window and takes it through what it takes
// once for good, before the memory's baseline: the sound (a wrong answer to
// the quit question beeps) and a full-screen picture. False after a finding.
bool tutor_launch(char** argv) {
    Tutor = Program{};
    Win = 0;
    AtQuitQuestion = FullScreen = false;
    program_start(argv);
    double started = now_ms();
    while (Win == 0 && now_ms() - started < 10000 && program_running()) {
        Win = window_named(X, "KEYSTRIDER");
        sleep_ms(5);
    }
    if (Win == 0) {
        finding("no window within 10 s (%s)",
                program_running() ? "still running" : status_text(Tutor.status).c_str());
        if (program_running()) kill(Tutor.pid, SIGKILL);
        return false;
    }
    XSetInputFocus(X, Win, RevertToParent, CurrentTime);
    settle(1500, 10000); // the title screen drops the keys typed while it builds up
    if (to_quit_question()) {
        tap(XK_a);
        sleep_ms(300);
        leave_quit_question();
        look_for_quit_question();
    }
    tap(XK_F11);
    sleep_ms(300);
    tap(XK_F11);
    sleep_ms(300);
    return true;
}

// The program's standard error holds only F12's lines; then its files go.
void tutor_clear_up() {
    std::ifstream errors(Tutor.errors);
    std::string line;
    while (std::getline(errors, line)) {
        if (line.rfind("kstrider: screenshot saved as ", 0) == 0) continue;
        finding("on standard error: %s", line.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(Tutor.dir, ignored);
    std::filesystem::remove(Tutor.errors, ignored);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_soak SECONDS SEED PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    Random.seed(seed);
    X = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (X == nullptr || !XTestQueryExtension(X, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "window_soak: no X server with XTEST at DISPLAY=%s\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    keymap_read();
    signal(SIGPIPE, SIG_IGN);

    const double started = now_ms(), run_ms = seconds * 1000;
    if (!tutor_launch(argv + 3)) return 1;
    double launched = now_ms();
    double next_round_trip = now_ms() + ROUND_TRIP_EVERY_MS, next_memory = now_ms();
    double next_sizes = now_ms() + SIZES_EVERY_MS / 2;
    std::vector<std::pair<double, long>> memory; // ms since the program started, kB
    int early_leaves = 0;
    bool ended = false;
    while (now_ms() - started < run_ms) {
        if (!program_running()) {
            // A key the program took late (it was busy when the key came)
            // can answer a quit question that came up unseen: the program
            // then leaves as it should, and the soak starts it again.
            bool quit_lately = now_ms() - QuitQuestionSeenMs < 10000;
            if (WIFEXITED(Tutor.status) && WEXITSTATUS(Tutor.status) == 0 && quit_lately) {
                ++early_leaves;
                std::printf("window soak: %.0f s in, a key the program took late answered the "
                            "quit question; it left with status 0 and starts again\n",
                            (now_ms() - started) / 1000);
                tutor_clear_up();
                memory.clear();
                if (!tutor_launch(argv + 3)) break;
                launched = now_ms();
                continue;
            }
            finding("the program ended after %.1f s of %.0f with %s", (now_ms() - started) / 1000,
                    seconds, status_text(Tutor.status).c_str());
            last_sent_report();
            ended = true;
            break;
        }
        stream_step();
        double now = now_ms();
        if (now >= next_round_trip) {
            round_trip();
            next_round_trip = now_ms() + ROUND_TRIP_EVERY_MS;
        }
        if (now >= next_sizes && !AtQuitQuestion) {
            sizes_step();
            next_sizes = now_ms() + SIZES_EVERY_MS;
        }
        if (now >= next_memory) {
            long kb = resident_kb();
            if (kb > 0) memory.emplace_back(now - launched, kb);
            next_memory = now + MEMORY_EVERY_MS;
            screenshots_remove();
        }
    }
    long keys_in_run = KeysSent;
    double instance_ms = now_ms() - launched;

    // The way out: the quit question, Y, the closing screen, a key.
    bool left = false;
    if (!ended && program_running()) {
        round_trip(); // the screen at its usual size, the menus once more
        if (to_quit_question()) {
            tap(XK_y);
            // The echo stands a moment before the closing screen replaces it.
            double start = now_ms();
            while (program_running() && shows_quit_question(look()) && now_ms() - start < ANSWER_MS)
                sleep_ms(5);
            if (shows_quit_question(look()))
                finding("Y at the quit question did not lead on within %.0f ms", ANSWER_MS);
            settle();
            tap(XK_Return); // the closing screen's key
            start = now_ms();
            while (program_running() && now_ms() - start < 5000) sleep_ms(5);
            left = true;
        }
    }
    if (program_running()) {
        finding("the program did not end after the quit question and the closing screen");
        kill(Tutor.pid, SIGKILL);
        waitpid(Tutor.pid, &Tutor.status, 0);
    } else if (left && (!WIFEXITED(Tutor.status) || WEXITSTATUS(Tutor.status) != 0)) {
        finding("the program left through the quit question with %s",
                status_text(Tutor.status).c_str());
    }
    tutor_clear_up();

    // Memory: flat after the warm-up, its highest in the last quarter of the
    // program's run no more than the slack over its highest in the first.
    long baseline = 0, late = 0, highest = 0;
    for (const auto& [at, kb] : memory) {
        highest = std::max(highest, kb);
        if (at < instance_ms * WARM_UP_SHARE) baseline = std::max(baseline, kb);
        if (at >= instance_ms * (1 - WARM_UP_SHARE)) late = std::max(late, kb);
    }
    if (baseline > 0 && late - baseline > MEMORY_SLACK_KB)
        finding("resident memory grew from %ld kB to %ld kB", baseline, late);

    double run_s = (now_ms() - started) / 1000;
    std::printf(
        "window soak: %.0f s, seed %u: %ld keys (%.1f a second), %ld of them text without a "
        "key of its own; %ld round trips to the quit question (%ld Esc), %ld times sized by "
        "another client; the screen "
        "answering in %.0f ms (median), %.0f ms (worst); %d early leaves; resident memory at "
        "most %ld kB in the first quarter of the last start, %ld kB in its last, %ld kB in "
        "all; %s\n",
        run_s, seed, keys_in_run, keys_in_run / seconds, SpareTyped, QuitQuestions, Escs, Sizings,
        percentile(Answers, 0.5), percentile(Answers, 1.0), early_leaves, baseline, late, highest,
        Findings == 0 ? "left through the quit question with status 0, nothing found"
                      : "FINDINGS above");
    return Findings == 0 ? 0 : 1;
}
