// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/pc.cpp: the machine's power-on, its clocks (tick count,
// time of day, calendar time), the one idle operation with its present and
// wait policy, the speaker and the end.

#include "platform/machine/pc.h"

#include <algorithm>
#include <cstring>

#include "common/state_record.h"
#include "platform/machine/host.h"
#include "platform/machine/keyboard.h"

namespace {

// clang-format off
constexpr uint64_t US_PER_SECOND        = 1000000;
constexpr uint64_t US_PER_DAY           = 86400 * US_PER_SECOND;
constexpr uint64_t TICK_US_TIMES_PIT    = 65536 * US_PER_SECOND; // a tick lasts this / PIT_HZ us
constexpr uint32_t TICKS_PER_DAY        = 0x1800B0; // the BIOS starts the count again here
// DOS turns the tick count into hundredths as ticks x 5 x 65536 / 59659
// (59659 = PIT_HZ / 20): each tick is 5 or 6 hundredths, 5.49 on average.
constexpr uint64_t DOS_TICK_HUNDREDTHS  = 5 * 65536;
constexpr uint64_t DOS_TICK_DIVISOR     = 59659;
constexpr uint64_t HUNDREDTHS_PER_DAY   = 8640000;
constexpr uint64_t PRESENT_INTERVAL_US  = 8000;    // at most one present per 8 ms
constexpr uint64_t BLINK_HALF_PERIOD_US = 266667;  // 16 frames at 60 Hz, as the CGA blinks
constexpr uint64_t KEY_FRESH_US         = 2000;    // a new key keeps the idle calls awake this long
constexpr unsigned SPIN_CALLS           = 8;       // unchanged calls within a tick that mean spinning
constexpr uint64_t NO_DEADLINE          = UINT64_MAX;
// clang-format on

// The wall clock at host time 0, read from the host once (again after pc_reset):
// UTC for calendar time, local for the time of day and the tick count.
struct ClockAnchor {
    bool set = false;
    int64_t utc_us = 0;
    int64_t local_us = 0;
    int32_t utc_offset_s = 0;
    uint64_t start_tick = 0; // the tick (counted from the epoch's local midnight) at host time 0
};
StateRecord<ClockAnchor, StateFloor::machine> WallClock;

// Written by pc_idle and pc_wait_for_key_event only.
struct IdleState {
    bool have_previous = false;   // a previous call exists to compare with
    uint64_t keys_delivered = 0;  // key events delivered so far, by any wait
    uint64_t last_key_us = 0;     // when the last key event was delivered
    uint64_t previous_keys = 0;   // keys_delivered at the previous call
    uint16_t previous_head = 0;   // the key buffer's head at the previous call (a key read)
    uint64_t counted_tick = 0;    // the tick of the previous call
    unsigned unchanged_calls = 0; // calls in a row within that tick with nothing new
    uint32_t previous_serial = 0; // screen serial at the previous call
    bool presented = false;       // something was presented since the reset
    uint32_t presented_serial = 0;
    bool presented_blink = false;
    uint64_t last_present_us = 0;
    uint64_t present_due_us = NO_DEADLINE; // NO_DEADLINE unless a change waits for the 8 ms spacing
    uint64_t changed_since_us = NO_DEADLINE; // the oldest change not yet shown (NO_DEADLINE: none)
    uint64_t blink_origin_us = 0;
    int blink_cursor_row = -1, blink_cursor_col = 0; // the cursor's phase restarts when it moves
    uint32_t blink_checked_serial = 0;               // blink_needed is valid for this serial
    bool blink_checked = false;
    bool blink_needed = false;
    bool quit_handled = false;
};
StateRecord<IdleState, StateFloor::machine> IdleWatch;

// Installed by the program at start-up; called when the host asks to quit.
struct QuitRecord {
    void (*handler)() = nullptr;
};
StateRecord<QuitRecord, StateFloor::machine> Quit;

uint64_t tick_of_local(uint64_t local);

void anchor_clocks() {
    if (WallClock->set) return;
    WallClock->utc_us = host_epoch_us_at_start();
    WallClock->utc_offset_s = host_utc_offset_seconds();
    WallClock->local_us =
        WallClock->utc_us + static_cast<int64_t>(WallClock->utc_offset_s) * int64_t{1000000};
    WallClock->set = true;
    WallClock->start_tick = tick_of_local(static_cast<uint64_t>(WallClock->local_us));
}

// Local wall-clock microseconds since the epoch at host time `now_us`.
uint64_t local_us(uint64_t now_us) {
    anchor_clocks();
    return static_cast<uint64_t>(WallClock->local_us + static_cast<int64_t>(now_us));
}

// Ticks are counted on from the epoch's local midnight, TICKS_PER_DAY a day:
// the BIOS count is the tick of the day, and the clocks never run backwards
// at midnight. The last tick of a day is 2 ms longer, as the BIOS's is.
uint64_t tick_of_local(uint64_t local) {
    uint64_t day = local / US_PER_DAY;
    uint64_t tick = local % US_PER_DAY * PIT_HZ / TICK_US_TIMES_PIT;
    if (tick >= TICKS_PER_DAY) tick = TICKS_PER_DAY - 1;
    return day * TICKS_PER_DAY + tick;
}

uint64_t tick_at(uint64_t now_us) {
    return tick_of_local(local_us(now_us));
}

uint32_t tick_of_day(uint64_t tick) {
    return static_cast<uint32_t>(tick % TICKS_PER_DAY);
}

// Host time at which `tick` begins (0 for a tick before the host started).
uint64_t tick_start_us(uint64_t tick) {
    anchor_clocks();
    uint64_t day = tick / TICKS_PER_DAY;
    uint64_t in_day = tick % TICKS_PER_DAY;
    uint64_t local = day * US_PER_DAY + (in_day * TICK_US_TIMES_PIT + PIT_HZ - 1) / PIT_HZ;
    int64_t host = static_cast<int64_t>(local) - WallClock->local_us;
    return host > 0 ? static_cast<uint64_t>(host) : 0;
}

// Host time of the next tick-count change after `now_us` (midnight counts).
uint64_t next_tick_us(uint64_t now_us) {
    return tick_start_us(tick_at(now_us) + 1);
}

// The DOS time of day in hundredths since midnight, as DOS reckons it from
// the tick count.
uint32_t dos_hundredths_of_tick(uint32_t tick_in_day) {
    return static_cast<uint32_t>(tick_in_day * DOS_TICK_HUNDREDTHS / DOS_TICK_DIVISOR);
}

void write_tick_count(uint32_t ticks) {
    uint32_t previous;
    std::memcpy(&previous, &Pc.bda[BDA_TICK_COUNT], 4);
    if (ticks < previous) Pc.bda[BDA_MIDNIGHT_FLAG] = 1; // the BIOS notes the day's rollover
    std::memcpy(&Pc.bda[BDA_TICK_COUNT], &ticks, 4);
}

bool cursor_visible() {
    return Pc.cursor_start < 32 && Pc.cursor_start <= Pc.cursor_end &&
           pc_cursor_row() < TEXT_ROWS && pc_cursor_col() < TEXT_COLUMNS;
}

// Whether anything on the screen blinks: the hardware cursor or a blinking
// attribute in text mode. Without it the blink phase needs no presents.
bool blink_needed() {
    if (Pc.video_mode != VIDEO_MODE_TEXT) return false;
    if (IdleWatch->blink_checked && IdleWatch->blink_checked_serial == Pc.screen_serial)
        return IdleWatch->blink_needed || cursor_visible();
    bool any = false;
    for (int row = 0; row < TEXT_ROWS && !any; ++row)
        for (int col = 0; col < TEXT_COLUMNS; ++col)
            if (Pc.text[row][col].attr & 0x80) {
                any = true;
                break;
            }
    IdleWatch->blink_checked = true;
    IdleWatch->blink_checked_serial = Pc.screen_serial;
    IdleWatch->blink_needed = any;
    return any || cursor_visible();
}

bool blink_phase(uint64_t now_us) {
    if (pc_cursor_row() != IdleWatch->blink_cursor_row ||
        pc_cursor_col() != IdleWatch->blink_cursor_col) {
        IdleWatch->blink_cursor_row = pc_cursor_row();
        IdleWatch->blink_cursor_col = pc_cursor_col();
        IdleWatch->blink_origin_us = now_us;
    }
    return ((now_us - IdleWatch->blink_origin_us) / BLINK_HALF_PERIOD_US) % 2 == 0;
}

uint64_t next_blink_us(uint64_t now_us) {
    if (!blink_needed()) return NO_DEADLINE;
    uint64_t since = now_us - IdleWatch->blink_origin_us;
    return now_us + (BLINK_HALF_PERIOD_US - since % BLINK_HALF_PERIOD_US);
}

// Shows the screen when it or the blink phase changed. A program that is
// about to sleep has drawn what it will show for a while: the screen is shown
// then, so that all its changes since the last sleep go out in one present.
// A program that works on without sleeping has its changes shown once they
// are 8 ms old. Either way there are at most one present per 8 ms; a present
// held back by that sets the deadline a sleep must wake for.
void present_if_due(uint64_t now_us, bool before_sleep) {
    bool blink = blink_phase(now_us);
    bool changed = !IdleWatch->presented || Pc.screen_serial != IdleWatch->presented_serial ||
                   (blink != IdleWatch->presented_blink && blink_needed());
    if (!changed) {
        IdleWatch->present_due_us = NO_DEADLINE;
        IdleWatch->changed_since_us = NO_DEADLINE;
        return;
    }
    if (IdleWatch->changed_since_us == NO_DEADLINE) IdleWatch->changed_since_us = now_us;
    uint64_t due = IdleWatch->presented ? IdleWatch->last_present_us + PRESENT_INTERVAL_US : 0;
    if (!before_sleep) due = std::max(due, IdleWatch->changed_since_us + PRESENT_INTERVAL_US);
    if (now_us < due) {
        IdleWatch->present_due_us = due;
        return;
    }
    host_present(Pc, blink);
    IdleWatch->presented = true;
    IdleWatch->presented_serial = Pc.screen_serial;
    IdleWatch->presented_blink = blink;
    IdleWatch->last_present_us = now_us;
    IdleWatch->present_due_us = NO_DEADLINE;
    IdleWatch->changed_since_us = NO_DEADLINE;
}

bool deliver_keys() {
    bool delivered = false;
    RawKey key;
    while (host_next_key(&key)) {
        kbd_interrupt(key);
        ++IdleWatch->keys_delivered;
        IdleWatch->last_key_us = host_now_us();
        delivered = true;
    }
    return delivered;
}

void handle_quit() {
    if (IdleWatch->quit_handled || !host_quit_requested()) return;
    IdleWatch->quit_handled = true;
    if (Quit->handler) Quit->handler();
    pc_exit(0);
}

uint64_t earliest(uint64_t a, uint64_t b) {
    return a < b ? a : b;
}

bool key_waiting() {
    uint16_t head =
        static_cast<uint16_t>(Pc.bda[BDA_BUFFER_HEAD] | Pc.bda[BDA_BUFFER_HEAD + 1] << 8);
    uint16_t tail =
        static_cast<uint16_t>(Pc.bda[BDA_BUFFER_TAIL] | Pc.bda[BDA_BUFFER_TAIL + 1] << 8);
    return head != tail;
}

// The sleep of every wait with a known end: until host time `until_us` or,
// when `key_ends`, until a key is waiting in the buffer (it stays there).
// Keys are delivered and the screen shown meanwhile; true when a key ended it.
bool sleep_until(uint64_t until_us, bool key_ends) {
    bool key_wait = Pc.key_wait;
    Pc.key_wait = key_ends && until_us == NO_DEADLINE;
    bool key = false;
    for (;;) {
        deliver_keys();
        handle_quit();
        uint64_t now = host_now_us();
        write_tick_count(tick_of_day(tick_at(now)));
        present_if_due(now, true);
        if (key_ends && key_waiting()) {
            key = true;
            break;
        }
        if (now >= until_us) break;
        host_wait(earliest(until_us, earliest(IdleWatch->present_due_us, next_blink_us(now))));
    }
    Pc.key_wait = key_wait;
    return key;
}

// The first tick at which DOS's time of day, counted on from the epoch's
// local midnight in hundredths, reaches `hundredths`.
uint64_t tick_reaching(uint64_t hundredths) {
    uint64_t day = hundredths / HUNDREDTHS_PER_DAY;
    uint64_t in_day = hundredths % HUNDREDTHS_PER_DAY;
    uint64_t tick = (in_day * DOS_TICK_DIVISOR + DOS_TICK_HUNDREDTHS - 1) / DOS_TICK_HUNDREDTHS;
    if (tick >= TICKS_PER_DAY) return (day + 1) * TICKS_PER_DAY;
    return day * TICKS_PER_DAY + tick;
}

} // namespace

void pc_reset() {
    if (Pc.speaker_hz != 0) host_speaker(0);
    // Every record of the machine as it powers on (each is there from the
    // start, so a host may show the machine and the keyboard fill its
    // buffer before anything resets it): the PC, its clocks, the layers
    // over it, the keyboard's hooks, the files.
    state_reset_machine();
}

namespace {

// Every clock the program reads lets the host in first.
uint64_t clock_read() {
    pc_idle();
    return tick_at(host_now_us());
}

} // namespace

uint32_t bios_tick_count() {
    uint32_t ticks = tick_of_day(clock_read());
    write_tick_count(ticks);
    return ticks;
}

DosTime dos_time_of_day() {
    uint32_t hundredths = dos_hundredths_of_tick(tick_of_day(clock_read()));
    uint32_t seconds = hundredths / 100;
    DosTime time;
    time.hour = static_cast<uint8_t>(seconds / 3600);
    time.minute = static_cast<uint8_t>(seconds / 60 % 60);
    time.second = static_cast<uint8_t>(seconds % 60);
    time.hundredths = static_cast<uint8_t>(hundredths % 100);
    return time;
}

int64_t dos_calendar_seconds() {
    // The date and the time of day, as the C run time builds time() from DOS's.
    uint64_t tick = clock_read();
    int64_t day = static_cast<int64_t>(tick / TICKS_PER_DAY);
    int64_t local_s = day * 86400 + dos_hundredths_of_tick(tick_of_day(tick)) / 100;
    return local_s - WallClock->utc_offset_s;
}

uint32_t pc_elapsed_ms() {
    uint64_t ticks = clock_read() - WallClock->start_tick;
    return static_cast<uint32_t>(ticks * TICK_US_TIMES_PIT / PIT_HZ / 1000);
}

// Delivers keys and shows a changed screen; sleeps only when the program is
// spinning: it has called here several times within one tick with no key and
// no screen write in between, so that whatever it watches (the keyboard, the
// clock) can only change with the next tick or a key. It then sleeps until the
// next tick, the next key or the next thing to show. A single clock read or
// keyboard test never sleeps.
void pc_idle() {
    deliver_keys();
    handle_quit();
    uint64_t now = host_now_us();
    uint64_t tick = tick_at(now);
    write_tick_count(tick_of_day(tick));
    present_if_due(now, false);

    uint16_t head =
        static_cast<uint16_t>(Pc.bda[BDA_BUFFER_HEAD] | Pc.bda[BDA_BUFFER_HEAD + 1] << 8);
    uint16_t tail =
        static_cast<uint16_t>(Pc.bda[BDA_BUFFER_TAIL] | Pc.bda[BDA_BUFFER_TAIL + 1] << 8);
    // A key that has just arrived keeps the calls awake until the program has
    // had a look: keyboard_poll tests for a key before it reads the shift
    // state, and the key arrives on its own time, not with a wait's end. A
    // program that lets keys wait (a pause) sleeps again soon after.
    bool key_fresh = head != tail && now - IdleWatch->last_key_us < KEY_FRESH_US;
    bool active =
        !IdleWatch->have_previous || IdleWatch->keys_delivered != IdleWatch->previous_keys ||
        head != IdleWatch->previous_head || Pc.screen_serial != IdleWatch->previous_serial ||
        key_fresh || tick != IdleWatch->counted_tick;
    IdleWatch->have_previous = true;
    IdleWatch->previous_keys = IdleWatch->keys_delivered;
    IdleWatch->previous_head = head;
    IdleWatch->previous_serial = Pc.screen_serial;
    IdleWatch->counted_tick = tick;
    if (active) {
        IdleWatch->unchanged_calls = 0;
        return;
    }
    if (++IdleWatch->unchanged_calls < SPIN_CALLS) return;

    present_if_due(now, true);
    uint64_t deadline = next_tick_us(now);
    deadline = earliest(deadline, IdleWatch->present_due_us);
    deadline = earliest(deadline, next_blink_us(now));
    host_wait(deadline);
    IdleWatch->unchanged_calls = 0;

    deliver_keys();
    handle_quit();
    present_if_due(host_now_us(), true);
}

void pc_wait_for_key_event() {
    Pc.key_wait = true;
    for (;;) {
        bool delivered = deliver_keys();
        handle_quit();
        uint64_t now = host_now_us();
        present_if_due(now, true);
        if (delivered) break;
        host_wait(earliest(IdleWatch->present_due_us, next_blink_us(now)));
    }
    Pc.key_wait = false;
}

bool pc_wait_until_key() {
    return sleep_until(NO_DEADLINE, true);
}

bool pc_wait_ticks(unsigned ticks, bool key_ends) {
    return sleep_until(tick_start_us(tick_at(host_now_us()) + ticks), key_ends);
}

bool pc_wait_time_of_day(const DosTime& since, unsigned hundredths, bool key_ends) {
    uint64_t tick = tick_at(host_now_us());
    uint64_t today = dos_hundredths_of_tick(tick_of_day(tick));
    uint64_t now = tick / TICKS_PER_DAY * HUNDREDTHS_PER_DAY + today;
    // `since` is a reading of today or, past midnight, of yesterday.
    uint64_t then =
        ((since.hour * 60u + since.minute) * 60u + since.second) * 100u + since.hundredths;
    uint64_t gone = (today + HUNDREDTHS_PER_DAY - then % HUNDREDTHS_PER_DAY) % HUNDREDTHS_PER_DAY;
    uint64_t target = now - gone + hundredths;
    if (target <= now) return sleep_until(0, key_ends);
    return sleep_until(tick_start_us(tick_reaching(target)), key_ends);
}

bool pc_wait_elapsed_ms(uint32_t ms, bool key_ends) {
    anchor_clocks();
    // pc_elapsed_ms reaches `ms` at the first tick k after the start with
    // k x 65536 / PIT_HZ seconds at least ms / 1000.
    uint64_t ticks = (uint64_t{ms} * PIT_HZ + 65536000 - 1) / 65536000;
    return sleep_until(tick_start_us(WallClock->start_tick + ticks), key_ends);
}

void pc_pause_ms(unsigned ms) {
    sleep_until(host_now_us() + uint64_t{ms} * 1000, false);
}

void pc_show_display() {
    host_show_display();
}

void pc_speaker(unsigned hz) {
    Pc.speaker_hz = static_cast<uint16_t>(hz);
    host_speaker(hz);
}

const char* pc_program_path() {
    return host_program_path();
}

uint8_t pc_desktop_key_char(uint16_t scan) {
    return host_layout_char(scan);
}

[[noreturn]] void pc_exit(int status) {
    if (Pc.speaker_hz != 0) pc_speaker(0);
    host_exit(status);
}

void pc_set_quit_handler(void (*handler)()) {
    Quit->handler = handler;
}

// --- the speaker for a number of ticks ----------------------------------------

namespace {

bool tone(unsigned hz, unsigned ticks, bool key_ends) {
    if (hz != 0) pc_speaker(hz);
    bool key = false;
    if (ticks != 0) {
        bios_tick_count();
        key = pc_wait_ticks(ticks, key_ends);
    }
    pc_speaker(0);
    return key;
}

} // namespace

// The tone lasts for `ticks` changes of the tick count; the first change comes
// at the next tick, so it sounds between ticks - 1 and ticks whole ticks.
void speaker_tone(unsigned hz, unsigned ticks) {
    tone(hz, ticks, false);
}

bool speaker_tone_or_key(unsigned hz, unsigned ticks) {
    return tone(hz, ticks, true);
}
