// SPDX-License-Identifier: GPL-3.0-or-later
// drills/drill_screen.cpp: the text above the keyboard picture and the
// measurement of a run: the drill header, the countdown, the elapsed-time
// clock and the results page; raises best_net_wpm.
#include "drills/drill_screen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/state_record.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {

// The drill clock's last text, which clock_text hands out.
struct DrillClockRecord {
    char text[6] = {};
};
StateRecord<DrillClockRecord, StateFloor::lessons> DrillClock;

// clang-format off
constexpr int HEADER_BOTTOM = 88;              // the band above the keyboard picture
constexpr int HEADER_RULE_Y = 9;
constexpr int MESSAGE_ROW = 11;                // the one-row message window
constexpr int CLOCK_ROW = 1, CLOCK_COLUMN = 36;
constexpr int DRILL_LENGTH_COLUMN = 15, EXERCISE_START_COLUMN = 12;
constexpr int READY_WAIT = 6;                  // hundredths per countdown text, divided by SkillLevel
constexpr int RESULTS_FIRST_WAIT = 50, RESULTS_SECOND_WAIT = 15;
constexpr int INT16_BIGGEST = 32767;
constexpr size_t LINE_ROOM = 200;              // a formatted line: at most five rows of 40
// clang-format on

// The results page: ScreenText offset, row and column of each figure's
// line, and the wording's entry that lays the line out anew (its own words
// and column) where the language of the screens gives one.
struct ResultLine {
    int offset, row, column, wording;
};

// clang-format off
// offset                row column wording
constexpr ResultLine RESULT_LINES[] = {
    {ST_RESULT_BEST,       1,  1, W_RESULTS_BEST},
    {ST_RESULT_NET,        2,  5, W_RESULTS_NET},
    {ST_RESULT_GROSS,      3,  6, W_RESULTS_GROSS},
    {ST_RESULT_LENGTH,     4,  7, W_RESULTS_LENGTH},
    {ST_RESULT_TYPED,      5, 10, W_RESULTS_TYPED},
    {ST_RESULT_KEYSTROKES, 6,  3, W_RESULTS_KEYSTROKES},
    {ST_RESULT_ERRORS,     7,  6, W_RESULTS_ERRORS},
    {ST_RESULT_ACCURACY,   8, 11, W_RESULTS_ACCURACY},
    {ST_RESULT_TIME,       9,  7, W_RESULTS_TIME},
};
// clang-format on
constexpr int RESULT_PROMPT_ROW = 11, RESULT_PROMPT_COLUMN = 1;

// One value for a placeholder of a screen-text format.
struct FormatValue {
    bool is_text;
    long number;
    const char* text;
};

void append(char* out, size_t room, size_t* used, const char* text, size_t length) {
    while (length-- > 0 && *used + 1 < room) out[(*used)++] = *text++;
    out[*used] = '\0';
}

// Fills a format from the screen-text file with the values, in order. The
// file is data: only %s, %d (with a width and a 0 flag) and %% take effect,
// each %s or %d only when the next value is of its kind; any other
// placeholder, or one past the values, is written as it stands. So a damaged
// file can spoil a line of text but never read memory it should not.
void format_line(char* out, size_t room, const char* format, const FormatValue* values, int count) {
    size_t used = 0;
    int next = 0;
    out[0] = '\0';
    for (const char* p = format; *p;) {
        if (*p != '%') {
            append(out, room, &used, p++, 1);
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            append(out, room, &used, p++, 1);
            continue;
        }
        bool zero = false;
        if (*p == '0') {
            zero = true;
            ++p;
        }
        int width = 0;
        while (*p >= '0' && *p <= '9' && width < 40) width = width * 10 + (*p++ - '0');
        while (*p >= '0' && *p <= '9') ++p;
        const char kind = *p;
        const bool fits = next < count && ((kind == 'd' && !values[next].is_text) ||
                                           (kind == 's' && values[next].is_text));
        if (!fits) {
            if (kind) ++p;
            append(out, room, &used, start, static_cast<size_t>(p - start));
            continue;
        }
        ++p;
        if (kind == 'd') {
            char field[48];
            std::snprintf(field, sizeof field, zero ? "%0*ld" : "%*ld", width, values[next].number);
            append(out, room, &used, field, std::strlen(field));
        } else {
            const char* text = values[next].text ? values[next].text : "";
            const size_t length = std::strlen(text);
            for (size_t pad = length; pad < static_cast<size_t>(width); ++pad)
                append(out, room, &used, " ", 1);
            append(out, room, &used, text, length);
        }
        ++next;
    }
}

void write_at(int row, int column, const char* text) {
    gfx_set_text_position(row, column);
    gfx_out_text(text);
}

void write_number_line(int row, int column, int offset, long number) {
    char line[LINE_ROOM];
    const FormatValue value = {false, number, nullptr};
    format_line(line, sizeof line, screen_text(offset), &value, 1);
    write_at(row, column, line);
}

void write_text_line(int row, int column, int offset, const char* text) {
    char line[LINE_ROOM];
    const FormatValue value = {true, 0, text};
    format_line(line, sizeof line, screen_text(offset), &value, 1);
    write_at(row, column, line);
}

// A drill list as its header row shows it: whole where it fits the row after
// its label, else its front and "..." to the row's last column (a national
// keyboard's lists may be longer than a row).
std::string list_in_row(int offset, const char* list) {
    constexpr size_t ROW_COLUMNS = 40, PLACEHOLDER = 2; // "%s"
    constexpr const char* MORE = "...";
    const size_t label = std::strlen(screen_text(offset)) - PLACEHOLDER;
    const size_t room = label < ROW_COLUMNS ? ROW_COLUMNS - label : 0;
    std::string shown = list;
    if (shown.size() > room && room > std::strlen(MORE))
        shown = shown.substr(0, room - std::strlen(MORE)) + MORE;
    return shown;
}

// A 16-bit result of the run's arithmetic, which the wide intermediate
// products keep from overflowing on the way.
int to_int16(long long value) {
    if (value > INT16_BIGGEST) return INT16_BIGGEST;
    if (value < -INT16_BIGGEST - 1) return -INT16_BIGGEST - 1;
    return static_cast<int>(value);
}

void park_cursor() {
    bios_set_cursor(0, 25, 80);
}

} // namespace

void show_drill_header() {
    gfx_set_color(0);
    gfx_rectangle(GFX_FILL, 0, 0, SCREEN_WIDTH - 1, HEADER_BOTTOM);
    write_at(1, 1, screen_text(ST_DRILL_TITLE));
    gfx_set_color(7); // the four-colour mode takes it as 3, white
    gfx_moveto(0, HEADER_RULE_Y);
    gfx_lineto(SCREEN_WIDTH - 1, HEADER_RULE_Y);
    write_at(3, 1, screen_text(ST_DRILL_HEADING));
    write_text_line(5, 1, ST_DRILL_LETTERS,
                    list_in_row(ST_DRILL_LETTERS, DrillSelection.letters).c_str());
    write_text_line(6, 1, ST_DRILL_SYMBOLS,
                    list_in_row(ST_DRILL_SYMBOLS, DrillSelection.symbols).c_str());
    write_text_line(7, 1, ST_DRILL_NUMBERS,
                    list_in_row(ST_DRILL_NUMBERS, DrillSelection.numbers).c_str());
    write_text_line(8, 1, ST_DRILL_CAPITALS,
                    list_in_row(ST_DRILL_CAPITALS, DrillSelection.capitals).c_str());
    RunStats.typed = 0;
}

void get_ready() {
    const int blinks = 12 - 2 * SkillLevel;
    const bool drill = PendingActivity == ACTIVITY_DRILL;
    if (drill) write_at(CLOCK_ROW, CLOCK_COLUMN, "00:00");
    gfx_set_text_window(MESSAGE_ROW, 1, MESSAGE_ROW, 40);
    // A text that reaches the last column of the one-row window must not
    // scroll the row away.
    gfx_wrap(false);
    for (int i = 0; i < blinks; ++i) {
        write_at(1, 1, screen_text(ST_READY_1));
        delay_hundredths(static_cast<unsigned>(per_level(READY_WAIT)));
        write_at(1, 1, screen_text(ST_READY_2));
        delay_hundredths(static_cast<unsigned>(per_level(READY_WAIT)));
    }
    write_at(1, 1, screen_text(ST_READY_GO));
    if (!HelperOptions.quiet) speaker_tone(BEEP_HZ, BEEP_TICKS);
    // This message stays until the first character is done.
    if (drill)
        write_number_line(1, DRILL_LENGTH_COLUMN, ST_DRILL_LENGTH, RunStats.length);
    else
        write_at(1, EXERCISE_START_COLUMN, screen_text(ST_EXERCISE_START));
    gfx_wrap(true);
    gfx_set_text_window(LessonTextArea.top, LessonTextArea.left, LessonTextArea.bottom,
                        LessonTextArea.right);
    keyboard_flush();
    clock_text(true);
}

const char* clock_text(bool start) {
    char* text = DrillClock->text;
    const int64_t now = dos_calendar_seconds();
    if (start) RunStats.start_time = now;
    // The clock counts in 16 bits and drops the hours: after 59:59 it starts
    // again at 00:00.
    const unsigned elapsed = static_cast<uint16_t>(now - RunStats.start_time);
    const unsigned hours = elapsed / 3600;
    const unsigned minutes = elapsed / 60 - 60 * hours;
    const unsigned seconds = elapsed - 3600 * hours - 60 * minutes;
    std::snprintf(text, sizeof DrillClock->text, "%02u:%02u", minutes, seconds);
    return text;
}

ResultFigures results_compute(int typed, int keystrokes, int errors, int minutes, int seconds) {
    ResultFigures f;
    const long long net_words = to_int16(typed / 5 - static_cast<long long>(errors));
    // The whole run counts, however long: the seconds are no 16-bit figure.
    const long long run_seconds = 60LL * minutes + seconds;
    f.seconds = run_seconds > INT_MAX ? INT_MAX : static_cast<int>(run_seconds);
    if (f.seconds <= 0) f.seconds = 1;
    f.net_wpm = to_int16(60 * net_words / f.seconds);
    if (f.net_wpm <= 0) f.net_wpm = 1;
    long long gross_words = keystrokes / 5;
    if (gross_words <= 0) gross_words = 1;
    f.gross_wpm = to_int16(60 * gross_words / f.seconds);
    if (f.gross_wpm <= 0 || f.net_wpm <= 1) f.gross_wpm = 1;
    float accuracy = 0;
    if (typed > 0)
        accuracy = static_cast<float>(100.0 - static_cast<double>(errors) / typed * 100.0);
    if (accuracy <= 0.99f) accuracy = 0;
    f.accuracy = static_cast<int>(accuracy);
    return f;
}

void show_results() {
    // The time of the whole run, its hours counted in the minutes (62:05):
    // the clock above the lesson shows minutes and seconds only.
    long long elapsed = dos_calendar_seconds() - RunStats.start_time;
    if (elapsed < 0) elapsed = 0;
    if (elapsed > INT_MAX) elapsed = INT_MAX;
    const int minutes = static_cast<int>(elapsed / 60), seconds = static_cast<int>(elapsed % 60);

    gfx_set_text_window(1, 1, 25, 40);
    park_cursor();
    delay_hundredths(RESULTS_FIRST_WAIT);
    gfx_set_color(0);
    gfx_rectangle(GFX_FILL, 0, 0, SCREEN_WIDTH - 1, HEADER_BOTTOM); // the keyboard stays
    park_cursor();
    delay_hundredths(RESULTS_SECOND_WAIT);
    if (!HelperOptions.quiet) sound_cue(CUE_FINISHED);

    const ResultFigures f =
        results_compute(RunStats.typed, RunStats.keystrokes, RunStats.errors, minutes, seconds);
    if (f.net_wpm > best_net_wpm) best_net_wpm = f.net_wpm;

    const long figures[] = {best_net_wpm,   f.net_wpm,           f.gross_wpm,     RunStats.length,
                            RunStats.typed, RunStats.keystrokes, RunStats.errors, f.accuracy};
    const size_t counts = sizeof figures / sizeof figures[0];
    for (size_t i = 0; i <= counts; ++i) {
        const ResultLine& at = RESULT_LINES[i];
        const char* format = screen_text(at.offset);
        int column = at.column;
        if (*wording(at.wording) != '\0') {
            format = wording(at.wording);
            column = std::max(1, wording_column(at.wording));
        }
        char line[LINE_ROOM];
        const FormatValue figure = {false, i < counts ? figures[i] : 0, nullptr};
        const FormatValue clock[] = {{false, minutes, nullptr}, {false, seconds, nullptr}};
        if (i < counts)
            format_line(line, sizeof line, format, &figure, 1);
        else
            format_line(line, sizeof line, format, clock, 2);
        write_at(at.row, column, line);
    }
    write_at(RESULT_PROMPT_ROW, RESULT_PROMPT_COLUMN, screen_text(ST_RESULT_PROMPT));

    for (;;) {
        const int key = wait_page_key();
        PendingFunctionKey = key;
        if (key == CHAR_ESC || key == SCAN_F10) return;
        if (key == CHAR_ENTER) {
            PendingFunctionKey = SCAN_F10; // Enter repeats the run, as F10 does
            return;
        }
        if (is_menu_function_key(key)) {
            // Chosen here, F1 opens the menus rather than the help.
            ResultsKeyFlag = 1;
            StartMenu = menu_of_function_key(key);
            return;
        }
        if (key >= SCAN_F6 && key <= SCAN_F9 && !HelperOptions.quiet) sound_cue(CUE_REFUSED);
    }
}
