// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_headless.cpp: the host of the tests. A virtual clock, scripted
// key events, recorded tones and presents, and the turns that the program
// thread and the test thread take, so that a run is exact and repeatable.

#include "platform/hosts/host_headless.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "common/state_record.h"
#include "common/utf8.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/cp437.h"
#include "platform/machine/files.h"
#include "platform/machine/host.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "platform/output/render_packed.h"

namespace {

// clang-format off
constexpr uint64_t US_PER_MS          = 1000;
constexpr uint64_t READ_STEP_US       = 10;        // each clock read costs the program a little time
constexpr uint64_t KEY_HOLD_US        = 20 * US_PER_MS; // make to break of a scripted key
constexpr uint64_t RUNAWAY_US         = 1000000;   // read past the script without waiting: hand back
constexpr uint64_t DIRECT_WAIT_MAX_US = 2ull * 3600 * 1000000; // direct mode: nothing scripted, 2 h
constexpr int64_t  START_DAY_UTC      = 1709510400; // Monday 4 March 2024, 00:00, in a UTC time zone
constexpr int      DEFAULT_START_S    = 10 * 3600;  // 10:00:00.00 at virtual time 0
// clang-format on

struct ScriptedKey {
    uint64_t at_us;
    RawKey key;
};

// Everything the host keeps. Touched by one thread at a time: the test thread,
// or the program thread while it has the turn.
struct HeadlessState {
    uint64_t now_us = 0;
    uint64_t read_cost_us = READ_STEP_US; // what each clock read costs the program
    uint64_t horizon_us = 0;              // the program runs until it waits beyond this time
    std::deque<ScriptedKey> script;
    uint64_t last_scripted_us = 0;
    uint64_t direct_waited_us = 0; // direct mode: virtual time waited since the last key
    std::vector<headless::Tone> tones;
    unsigned speaker_hz = 0;
    uint64_t presents = 0;
    // The latest presents in a ring of fixed size: no heap while a long run goes.
    std::array<headless::Present, headless::PRESENTS_KEPT> present_ring{};
    PcState shown{}; // the machine as the latest present gave it to be shown
    uint64_t sleeps = 0;
    bool display_shown = false;
    std::string program_path;                   // set_program_directory's, else the build's
    std::map<uint16_t, uint8_t> desktop_layout; // what host_layout_char reports
    bool quit_requested = false;
    bool started = false, finished = false, exited = false;
    int exit_status = 0;
};
StateRecord<HeadlessState, StateFloor::machine> HeadlessHost;
int StartSeconds = DEFAULT_START_S; // survives reset: set_start_time is called before it

// The turns. Never destroyed, so that a program thread still waiting when the
// process ends finds them there.
struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    bool program_turn = false;
    unsigned generation = 0; // the program thread that may run; older ones end
    std::thread program;     // the program thread of the latest start
};
Turns& turns() {
    static Turns* t = new Turns;
    return *t;
}

thread_local unsigned ProgramGeneration = 0; // 0 on the test thread

bool on_program_thread() {
    return ProgramGeneration != 0;
}

// Thrown on the program thread when its run is over (pc_exit, or a test
// that moved on while it waited): the stack unwinds to the thread's start,
// every local of the program is destroyed, and the thread ends there.
struct ProgramEnd {};

// Program thread: waits for its turn; a run that was given up unwinds.
void wait_for_turn(std::unique_lock<std::mutex>& lock) {
    Turns& t = turns();
    const unsigned mine = ProgramGeneration;
    t.changed.wait(lock, [&] { return t.generation != mine || t.program_turn; });
    if (t.generation != mine) throw ProgramEnd{};
}

// Program thread: hands the turn to the test and waits until it is given back.
void yield_to_test() {
    Turns& t = turns();
    std::unique_lock<std::mutex> lock(t.mutex);
    t.program_turn = false;
    t.changed.notify_all();
    wait_for_turn(lock);
}

// Test thread: lets the program run until it hands the turn back.
void run_program() {
    if (!headless::running()) return;
    Turns& t = turns();
    std::unique_lock<std::mutex> lock(t.mutex);
    t.program_turn = true;
    t.changed.notify_all();
    t.changed.wait(lock, [&] { return !t.program_turn; });
}

// Test thread: ends the program thread of the last start, if it still waits,
// by unwinding it, and waits until it has ended.
void abandon_program() {
    Turns& t = turns();
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        ++t.generation;
        t.program_turn = false;
        ending = std::move(t.program);
        t.changed.notify_all();
    }
    if (ending.joinable()) ending.join();
}

// A test that would hang ends here, with what the user would see.
[[noreturn]] void fail_run(const char* why) {
    std::fprintf(stderr, "headless host: %s (virtual time %llu ms)\n", why,
                 static_cast<unsigned long long>(HeadlessHost->now_us / US_PER_MS));
    if (Pc.video_mode == VIDEO_MODE_TEXT)
        std::fprintf(stderr, "--- screen ---\n%s--------------\n", render_text_dump(Pc).c_str());
    std::fflush(stderr);
    std::abort();
}

// --- the key script -------------------------------------------------------------

struct KeyName {
    const char* name;
    uint16_t scan;
    uint8_t ch;
};

// clang-format off
// Named keys of the script: name, set-1 scan code, character the US layout gives.
constexpr KeyName KEY_NAMES[] = {
    {"Esc", SCAN_ESC, 27}, {"Enter", SCAN_ENTER, 13}, {"Tab", SCAN_TAB, 9},
    {"Space", SCAN_SPACE, ' '}, {"Backspace", SCAN_BACKSPACE, 8},
    {"Up", SCAN_UP | SCAN_EXTENDED, 0}, {"Down", SCAN_DOWN | SCAN_EXTENDED, 0},
    {"Left", SCAN_LEFT | SCAN_EXTENDED, 0}, {"Right", SCAN_RIGHT | SCAN_EXTENDED, 0},
    {"Home", SCAN_HOME | SCAN_EXTENDED, 0}, {"End", SCAN_END | SCAN_EXTENDED, 0},
    {"PgUp", SCAN_PGUP | SCAN_EXTENDED, 0}, {"PgDn", SCAN_PGDN | SCAN_EXTENDED, 0},
    {"Ins", SCAN_INS | SCAN_EXTENDED, 0}, {"Del", SCAN_DEL | SCAN_EXTENDED, 0},
    {"F1", 0x3B, 0}, {"F2", 0x3C, 0}, {"F3", 0x3D, 0}, {"F4", 0x3E, 0}, {"F5", 0x3F, 0},
    {"F6", 0x40, 0}, {"F7", 0x41, 0}, {"F8", 0x42, 0}, {"F9", 0x43, 0}, {"F10", 0x44, 0},
    {"F11", SCAN_F11, 0}, {"F12", SCAN_F12, 0},
    {"Caps", SCAN_CAPSLOCK, 0}, {"NumLock", SCAN_NUMLOCK, 0}, {"ScrollLock", SCAN_SCROLLLOCK, 0},
    {"Break", SCAN_PAUSE, 0}, {"Pause", SCAN_PAUSE, 0},
};

// The US layout: the keys of the four rows, unshifted and shifted, from the
// scan code of the first key of each row.
struct LayoutRow { uint8_t first_scan; const char* plain; const char* shifted; };
constexpr LayoutRow US_ROWS[] = {
    {0x02, "1234567890-=",  "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]",  "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`",  "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./",  "|ZXCVBNM<>?"},
};
// clang-format on

// The key of a character on the US layout, and whether it needs Shift.
bool us_key_of(char c, uint16_t* scan, bool* shifted) {
    if (c == ' ') {
        *scan = SCAN_SPACE;
        *shifted = false;
        return true;
    }
    for (const LayoutRow& row : US_ROWS)
        for (int pass = 0; pass < 2; ++pass) {
            const char* keys = pass ? row.shifted : row.plain;
            for (int i = 0; keys[i]; ++i)
                if (keys[i] == c) {
                    *scan = static_cast<uint16_t>(row.first_scan + i);
                    *shifted = pass == 1;
                    return true;
                }
        }
    return false;
}

// The character the US layout gives for a key, with or without Shift.
uint8_t us_char_of(uint16_t scan, bool shift) {
    if (scan == SCAN_SPACE) return ' ';
    for (const LayoutRow& row : US_ROWS) {
        const char* keys = shift ? row.shifted : row.plain;
        int index = static_cast<int>(scan) - row.first_scan;
        if (index >= 0 && index < static_cast<int>(std::char_traits<char>::length(keys)))
            return static_cast<uint8_t>(keys[index]);
    }
    return 0;
}

// clang-format off
enum : unsigned { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4 };
constexpr uint16_t MODIFIER_SCANS[] = {SCAN_LSHIFT, SCAN_LCTRL, SCAN_LALT}; // by bit
// clang-format on

struct ScriptWriter {
    uint64_t cursor_us;
    unsigned gap_us;
    unsigned held; // modifiers held down by {X down}
    std::vector<ScriptedKey> events;
    uint64_t end_us;

    void add(uint64_t at, uint16_t scan, bool make, uint8_t ch) {
        events.push_back(ScriptedKey{at, RawKey{scan, make, ch}});
        end_us = std::max(end_us, at);
    }

    // One key press: the modifiers not held yet go down with it and up after it.
    void press(uint16_t scan, uint8_t ch, unsigned modifiers) {
        cursor_us += gap_us;
        end_us = std::max(end_us, cursor_us);
        unsigned extra = modifiers & ~held;
        for (unsigned bit = 0; bit < 3; ++bit)
            if (extra & (1u << bit)) add(cursor_us, MODIFIER_SCANS[bit], true, 0);
        add(cursor_us, scan, true, ch);
        add(cursor_us + KEY_HOLD_US, scan, false, 0);
        for (unsigned bit = 3; bit-- > 0;)
            if (extra & (1u << bit)) add(cursor_us + KEY_HOLD_US, MODIFIER_SCANS[bit], false, 0);
    }

    void character(char c, unsigned modifiers, const std::string& script) {
        uint16_t scan;
        bool shifted;
        if (c == '\n') return press(SCAN_ENTER, 13, modifiers);
        if (c == '\t') return press(SCAN_TAB, 9, modifiers);
        if (!us_key_of(c, &scan, &shifted)) {
            std::fprintf(stderr, "headless key script: no US key types '%c' in \"%s\"\n", c,
                         script.c_str());
            std::abort();
        }
        if (shifted) modifiers |= MOD_SHIFT;
        bool shift_down = (modifiers | held) & MOD_SHIFT;
        press(scan, us_char_of(scan, shift_down), modifiers);
    }

    void modifier(unsigned bit_mask, bool make) {
        cursor_us += gap_us;
        unsigned bit = bit_mask == MOD_SHIFT ? 0 : bit_mask == MOD_CTRL ? 1 : 2;
        add(cursor_us, MODIFIER_SCANS[bit], make, 0);
        held = make ? held | bit_mask : held & ~bit_mask;
    }

    [[noreturn]] void bad(const std::string& token, const std::string& script) {
        std::fprintf(stderr, "headless key script: cannot read {%s} in \"%s\"\n", token.c_str(),
                     script.c_str());
        std::abort();
    }

    // {Name}, {Ctrl+X}, {Alt+X}, {Shift+X}, {Ctrl+Alt+Del}, {X down}, {X up}, {wait N}.
    void braced(const std::string& token, const std::string& script) {
        static const struct {
            const char* name;
            unsigned bit;
        } MODIFIERS[] = {{"Shift", MOD_SHIFT}, {"Ctrl", MOD_CTRL}, {"Alt", MOD_ALT}};
        for (const auto& m : MODIFIERS) {
            std::string name = m.name;
            if (token == name + " down") return modifier(m.bit, true);
            if (token == name + " up") return modifier(m.bit, false);
        }
        // A dead key: the desktop keeps it for the key after it and sends
        // nothing; only its time passes.
        if (token.rfind("Dead ", 0) == 0 && token.size() > 5) {
            cursor_us += gap_us;
            end_us = std::max(end_us, cursor_us);
            return;
        }
        // One character of the desktop's layout beyond ASCII (a national
        // letter, or what a dead key and its letter make): its text, as a
        // key press of no position.
        if (static_cast<unsigned char>(token[0]) >= 0x80) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(token.data());
            size_t taken = utf8_sequence_length(bytes, token.size());
            const uint8_t ch =
                taken == token.size() ? cp437_from_unicode(utf8_decode(bytes, &taken)) : 0;
            if (ch == 0) bad(token, script);
            return press(0, ch, 0);
        }
        if (token.rfind("wait ", 0) == 0) {
            char* end = nullptr;
            unsigned long ms = std::strtoul(token.c_str() + 5, &end, 10);
            if (!end || *end != '\0' || end == token.c_str() + 5) bad(token, script);
            cursor_us += ms * US_PER_MS;
            end_us = std::max(end_us, cursor_us);
            return;
        }
        unsigned modifiers = 0;
        std::string rest = token;
        for (bool again = true; again;) {
            again = false;
            for (const auto& m : MODIFIERS) {
                std::string prefix = std::string(m.name) + "+";
                if (rest.size() > prefix.size() && rest.rfind(prefix, 0) == 0) {
                    modifiers |= m.bit;
                    rest = rest.substr(prefix.size());
                    again = true;
                }
            }
        }
        for (const KeyName& key : KEY_NAMES)
            if (rest == key.name) return press(key.scan, key.ch, modifiers);
        if (rest.size() == 1) return character(rest[0], modifiers, script);
        bad(token, script);
    }

    void parse(const std::string& script, bool literal_only) {
        for (size_t i = 0; i < script.size(); ++i) {
            char c = script[i];
            if (!literal_only && c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
                character('{', 0, script);
                ++i;
            } else if (!literal_only && c == '}' && i + 1 < script.size() && script[i + 1] == '}') {
                character('}', 0, script);
                ++i;
            } else if (!literal_only && c == '{') {
                size_t close = script.find('}', i + 1);
                if (close == std::string::npos || close == i + 1) bad(script.substr(i + 1), script);
                braced(script.substr(i + 1, close - i - 1), script);
                i = close;
            } else {
                character(c, 0, script);
            }
        }
    }
};

// Appends a script after what is scripted already and lets the program run.
void append_script(const std::string& script, unsigned gap_ms, bool literal_only) {
    ScriptWriter writer{
        std::max(HeadlessHost->now_us, HeadlessHost->last_scripted_us), gap_ms * 1000u, 0, {}, 0};
    writer.end_us = writer.cursor_us;
    writer.parse(script, literal_only);
    std::stable_sort(writer.events.begin(), writer.events.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.at_us < b.at_us; });
    for (const ScriptedKey& event : writer.events) HeadlessHost->script.push_back(event);
    HeadlessHost->last_scripted_us = std::max(HeadlessHost->last_scripted_us, writer.end_us);
    HeadlessHost->horizon_us = std::max(HeadlessHost->horizon_us, writer.end_us);
    run_program();
}

// One text row of `pc` as UTF-8.
std::string row_text_of(const PcState& pc, int row) {
    std::string text;
    for (int col = 0; col < TEXT_COLUMNS; ++col) text += cp437_to_utf8(pc.text[row][col].ch);
    return text;
}

// The golden form of a machine's screen (see headless::screen_dump).
std::string machine_dump(const PcState& pc) {
    char line[96];
    std::snprintf(line, sizeof line, "%s, cursor at row %d column %d, shape %d to %d\n",
                  pc.video_mode == VIDEO_MODE_GRAPHICS ? "graphics 320 x 200" : "text 80 x 25",
                  pc.bda[BDA_CURSOR_POS + 1], pc.bda[BDA_CURSOR_POS], pc.cursor_start,
                  pc.cursor_end);
    std::string dump = line;
    if (pc.video_mode == VIDEO_MODE_GRAPHICS) {
        std::snprintf(line, sizeof line, "palette %d, background %d %d %d (0..63)\n", pc.palette,
                      pc.background_rgb[0], pc.background_rgb[1], pc.background_rgb[2]);
        dump += line;
        static const char PIXEL[4] = {' ', '.', '+', '#'};
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) dump += PIXEL[pc.pixels[y][x] & 3];
            dump += '|';
            dump += '\n';
        }
        return dump;
    }
    for (int row = 0; row < TEXT_ROWS; ++row) dump += row_text_of(pc, row) + "|\n";
    // Letters for the attributes in the order they first appear.
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int letter_of[256];
    std::fill(std::begin(letter_of), std::end(letter_of), -1);
    std::string legend = "attributes:";
    std::string rows;
    int used = 0;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int col = 0; col < TEXT_COLUMNS; ++col) {
            const uint8_t attr = pc.text[row][col].attr;
            if (letter_of[attr] < 0) {
                letter_of[attr] = used < static_cast<int>(sizeof LETTERS - 1) ? used : -2;
                if (letter_of[attr] >= 0) {
                    std::snprintf(line, sizeof line, " %c=%02X", LETTERS[used], attr);
                    legend += line;
                }
                ++used;
            }
            rows += letter_of[attr] >= 0 ? LETTERS[letter_of[attr]] : '?';
        }
        rows += "|\n";
    }
    return dump + legend + "\n" + rows;
}

} // namespace

// --- host.h ---------------------------------------------------------------------

uint64_t host_now_us() {
    HeadlessHost->now_us += HeadlessHost->read_cost_us;
    // A program that works on past the script without ever waiting hands the
    // turn back after a virtual second, so that a test cannot hang on it.
    if (on_program_thread() && HeadlessHost->script.empty() &&
        HeadlessHost->now_us > HeadlessHost->horizon_us + RUNAWAY_US) {
        yield_to_test();
    }
    return HeadlessHost->now_us;
}

int64_t host_epoch_us_at_start() {
    return (START_DAY_UTC + StartSeconds) * int64_t{1000000};
}
int32_t host_utc_offset_seconds() {
    return 0;
}

bool host_next_key(RawKey* key) {
    if (HeadlessHost->script.empty() || HeadlessHost->script.front().at_us > HeadlessHost->now_us)
        return false;
    *key = HeadlessHost->script.front().key;
    HeadlessHost->script.pop_front();
    HeadlessHost->direct_waited_us = 0;
    return true;
}

void host_wait(uint64_t until_us) {
    ++HeadlessHost->sleeps;
    if (!on_program_thread()) {
        // Direct mode: time passes at once, but never forever.
        if (HeadlessHost->quit_requested) return;
        if (!HeadlessHost->script.empty() &&
            HeadlessHost->script.front().at_us <= HeadlessHost->now_us)
            return;
        if (HeadlessHost->script.empty() && Pc.key_wait)
            fail_run("a blocking key read with nothing scripted");
        uint64_t target = until_us;
        if (!HeadlessHost->script.empty())
            target = std::min(target, HeadlessHost->script.front().at_us);
        if (target <= HeadlessHost->now_us) return;
        HeadlessHost->direct_waited_us += target - HeadlessHost->now_us;
        if (target == UINT64_MAX || HeadlessHost->direct_waited_us > DIRECT_WAIT_MAX_US)
            fail_run("direct mode waited two hours of virtual time with nothing scripted");
        HeadlessHost->now_us = target;
        return;
    }
    for (;;) {
        if (HeadlessHost->quit_requested) return;
        if (!HeadlessHost->script.empty() &&
            HeadlessHost->script.front().at_us <= HeadlessHost->now_us)
            return;
        uint64_t target = until_us;
        if (!HeadlessHost->script.empty())
            target = std::min(target, HeadlessHost->script.front().at_us);
        if (target <= HeadlessHost->now_us) return;
        if (target <= HeadlessHost->horizon_us) {
            HeadlessHost->now_us = target;
            return;
        }
        HeadlessHost->now_us = std::max(HeadlessHost->now_us, HeadlessHost->horizon_us);
        yield_to_test();
    }
}

void host_present(const PcState& pc, bool blink_on) {
    HeadlessHost->present_ring[HeadlessHost->presents % headless::PRESENTS_KEPT] =
        headless::Present{
            HeadlessHost->now_us,
            blink_on,
            pc.screen_serial,
            pc.video_mode,
            pc.bda[BDA_CURSOR_POS + 1],
            pc.bda[BDA_CURSOR_POS],
            pc.cursor_start,
            pc.cursor_end,
        };
    HeadlessHost->shown = pc;
    ++HeadlessHost->presents;
}
void host_show_display() {
    HeadlessHost->display_shown = true;
}

void host_speaker(unsigned hz) {
    if (hz == HeadlessHost->speaker_hz) return;
    if (HeadlessHost->speaker_hz != 0 && !HeadlessHost->tones.empty())
        HeadlessHost->tones.back().end_us = HeadlessHost->now_us;
    if (hz != 0)
        HeadlessHost->tones.push_back(headless::Tone{hz, HeadlessHost->now_us, UINT64_MAX});
    HeadlessHost->speaker_hz = hz;
}

const char* host_program_path() {
    static const std::string build_path = headless::home_dir() + "kstrider";
    return HeadlessHost->program_path.empty() ? build_path.c_str()
                                              : HeadlessHost->program_path.c_str();
}

uint8_t host_layout_char(uint16_t scan) {
    const auto found = HeadlessHost->desktop_layout.find(scan);
    return found == HeadlessHost->desktop_layout.end() ? 0 : found->second;
}

bool host_quit_requested() {
    return HeadlessHost->quit_requested;
}

[[noreturn]] void host_exit(int status) {
    if (!on_program_thread()) {
        std::fprintf(stderr, "headless host: pc_exit(%d) in direct mode; run it with start()\n",
                     status);
        std::abort();
    }
    // The test sees the end once the thread has unwound to its start.
    HeadlessHost->exit_status = status;
    throw ProgramEnd{};
}

// --- host_headless.h ---------------------------------------------------------------

namespace headless {

void reset() {
    abandon_program();
    pc_reset(); // the machine's records, this host's among them
    // The build's fonts, read again only when something loaded others since.
    static unsigned fonts_of_the_build = 0;
    if (fonts_of_the_build == 0 || font_load_count() != fonts_of_the_build) {
        std::string error;
        if (!font_load(home_dir(), &error)) {
            std::fprintf(stderr, "headless host: %s\n", error.c_str());
            std::abort();
        }
        fonts_of_the_build = font_load_count();
    }
}

void set_program_directory(const std::string& dir) {
    HeadlessHost->program_path = dir + "kstrider";
}

void set_start_time(int hour, int minute, int second) {
    StartSeconds = hour * 3600 + minute * 60 + second;
}

const std::string& home_dir() {
    static const std::string home = KSTRIDER_BUILD_HOME;
    return home;
}

void start(std::function<void()> program) {
    abandon_program();
    HeadlessHost->started = true;
    HeadlessHost->finished = HeadlessHost->exited = false;
    HeadlessHost->exit_status = 0;
    HeadlessHost->horizon_us = std::max(HeadlessHost->horizon_us, HeadlessHost->last_scripted_us);
    Turns& t = turns();
    std::unique_lock<std::mutex> lock(t.mutex);
    unsigned generation = t.generation;
    t.program_turn = true;
    t.program = std::thread([generation, program = std::move(program)] {
        ProgramGeneration = generation;
        Turns& turn = turns();
        bool exited = false;
        try {
            {
                std::unique_lock<std::mutex> wait_lock(turn.mutex);
                wait_for_turn(wait_lock);
            }
            program();
        } catch (const ProgramEnd&) {
            exited = true;
        }
        std::lock_guard<std::mutex> done_lock(turn.mutex);
        // A run that was given up leaves the host to the run after it.
        if (turn.generation != generation) return;
        if (exited)
            HeadlessHost->exited = true;
        else
            HeadlessHost->finished = true;
        turn.program_turn = false;
        turn.changed.notify_all();
    });
    t.changed.wait(lock, [&] { return !t.program_turn; });
}

void keys(const std::string& script, unsigned gap_ms) {
    append_script(script, gap_ms, false);
}
void type(const std::string& text, unsigned gap_ms) {
    append_script(text, gap_ms, true);
}

void raw(const RawKey& key, unsigned delay_ms) {
    uint64_t at = std::max(HeadlessHost->now_us + uint64_t{delay_ms} * US_PER_MS,
                           HeadlessHost->last_scripted_us);
    HeadlessHost->script.push_back(ScriptedKey{at, key});
    HeadlessHost->last_scripted_us = at;
    HeadlessHost->horizon_us = std::max(HeadlessHost->horizon_us, at);
    run_program();
}

void wait_ms(unsigned ms) {
    uint64_t target = HeadlessHost->now_us + uint64_t{ms} * US_PER_MS;
    HeadlessHost->horizon_us = std::max(HeadlessHost->horizon_us, target);
    run_program();
    HeadlessHost->now_us = std::max(HeadlessHost->now_us, target);
}

bool running() {
    return HeadlessHost->started && !HeadlessHost->finished && !HeadlessHost->exited;
}
bool finished() {
    return HeadlessHost->finished;
}
bool exited() {
    return HeadlessHost->exited;
}
int exit_status() {
    return HeadlessHost->exit_status;
}
uint64_t now_ms() {
    return HeadlessHost->now_us / US_PER_MS;
}

void request_quit() {
    HeadlessHost->quit_requested = true;
    run_program();
}
void set_desktop_layout(const std::map<uint16_t, uint8_t>& chars) {
    HeadlessHost->desktop_layout = chars;
}

bool display_shown() {
    return HeadlessHost->display_shown;
}

const std::vector<Tone>& tones() {
    return HeadlessHost->tones;
}

void clear_tones() {
    HeadlessHost->tones.clear();
    if (HeadlessHost->speaker_hz != 0)
        HeadlessHost->tones.push_back(
            Tone{HeadlessHost->speaker_hz, HeadlessHost->now_us, UINT64_MAX});
}

bool tone_played(unsigned hz, unsigned ticks) {
    // A tick is 65536 / 1193180 s; "within one tick" is ticks - 1 to ticks of them.
    const double tick_us = 65536.0 * 1e6 / PIT_HZ;
    const double slack_us = 1000;
    for (const Tone& tone : HeadlessHost->tones) {
        if (tone.hz != hz || tone.end_us == UINT64_MAX) continue;
        double length = static_cast<double>(tone.end_us - tone.start_us);
        double shortest = (ticks > 0 ? ticks - 1 : 0) * tick_us - slack_us;
        if (length >= shortest && length <= ticks * tick_us + slack_us) return true;
    }
    return false;
}

std::string screen_text() {
    return render_text_dump(Pc);
}

std::string row_text(int row) {
    if (row < 0 || row >= TEXT_ROWS) return std::string();
    return row_text_of(Pc, row);
}

uint8_t attr_at(int row, int column) {
    if (row < 0 || row >= TEXT_ROWS || column < 0 || column >= TEXT_COLUMNS) return 0;
    return Pc.text[row][column].attr;
}

uint8_t char_at(int row, int column) {
    if (row < 0 || row >= TEXT_ROWS || column < 0 || column >= TEXT_COLUMNS) return 0;
    return Pc.text[row][column].ch;
}

uint8_t pixel_at(int x, int y) {
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return 0;
    return Pc.pixels[y][x];
}

std::string test_output_dir() {
    std::string directory = KSTRIDER_TEST_OUTPUT;
    mkdir(directory.c_str(), 0755);
    return directory;
}

std::string save_png(const std::string& name) {
    std::string path = test_output_dir() + name;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
    if (!render_save_png(Pc, path.c_str())) {
        std::fprintf(stderr, "headless host: cannot write %s\n", path.c_str());
        return "";
    }
    return path;
}

std::string screen_dump() {
    return machine_dump(Pc);
}

std::string shown_dump() {
    return HeadlessHost->presents == 0 ? std::string() : machine_dump(HeadlessHost->shown);
}

uint64_t present_count() {
    return HeadlessHost->presents;
}

std::vector<Present> presents() {
    const uint64_t kept = std::min<uint64_t>(HeadlessHost->presents, PRESENTS_KEPT);
    std::vector<Present> list;
    list.reserve(kept);
    for (uint64_t n = HeadlessHost->presents - kept; n < HeadlessHost->presents; ++n)
        list.push_back(HeadlessHost->present_ring[n % PRESENTS_KEPT]);
    return list;
}

uint64_t now_us() {
    return HeadlessHost->now_us;
}

void set_clock_read_cost_us(unsigned us) {
    HeadlessHost->read_cost_us = us;
}

uint64_t sleep_count() {
    return HeadlessHost->sleeps;
}

} // namespace headless
