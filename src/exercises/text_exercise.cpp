// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/text_exercise.cpp: the text exercise. Owns the exercise window
// (the line store WindowLines, its slot table WinLinePtr and the record of
// the marks on the typing rows), the cursor, scrolling and the key loop.
#include "exercises/text_exercise.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/state_record.h"
#include "drills/data_files/keyboard_file.h"
#include "drills/onscreen_keyboard.h"
#include "drills/services/hundredths_clock.h"
#include "exercises/exercise_files.h"
#include "exercises/line_formatter.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr int SLOT_SIZE      = 44; // 40 characters, the end mark, the terminator and room
constexpr int MAX_SLOTS      = 5;
constexpr int WINDOW_COLUMNS = 40;
constexpr int MESSAGE_ROW    = 11; // screen row of the message under the window
constexpr int LINE_WIDTH     = 40;

constexpr uint8_t CURSOR_MARK = 127;
constexpr uint8_t ERROR_MARK  = '*';
constexpr uint8_t NO_MARK     = ' ';

constexpr int FIRST_PROMPT_HUNDREDTHS = 160; // divided by SkillLevel
constexpr int NEXT_PROMPT_HUNDREDTHS  = 76;
constexpr int WAITED_CAP = 30000;            // prompting goes on at any wait beyond it
constexpr unsigned SCROLL_PAUSE = 10, FINISH_PAUSE = 40;
// clang-format on

// layout, first screen row, window height H, scroll threshold T
// clang-format off
struct Layout { int top, height, threshold; };
constexpr Layout WORD_LAYOUT     = {2, 8, 3};
constexpr Layout SENTENCE_LAYOUT = {1, 10, 4};
// clang-format on

// The exercise window. Written by text_exercise_prepare and the run; the
// main loop releases the two buffers through text_exercise_release.
struct ExerciseWindowRecord {
    const char* text = nullptr; // the text picked for this exercise
    int slots = 0;              // S: text lines the window holds
    int height = 0;             // H: window rows
    int threshold = 0;          // T: typing rows up to it move down, beyond it the window scrolls
    int slot_index = 0;         // WinLinePtr entry of the line being typed
    int typing_row = 2;         // window row of that line's marks
    int column = 0;             // 1-based column of the expected character; 0 before the first step
    const char* position = nullptr; // the expected character inside its slot
    bool no_more_lines = false;     // the formatter has nothing more for scrolling
    bool error_pending = false;     // the key just handled was wrong
    int waited = 0;                 // hundredths waited for the expected character
    int prompt_threshold = 0;       // above it the key is prompted
};

// The window and its two buffers, which text_exercise_release frees.
struct TextExerciseRecord {
    ExerciseWindowRecord window;
    char* window_lines = nullptr; // WindowLines: S slots of SLOT_SIZE bytes
    char** line_ptr = nullptr;    // WinLinePtr: entry i, the slot shown as text line i
    // The marks each slot's typing row shows, column by column: what
    // Backspace reads back, so the error count always matches the error
    // marks on screen.
    uint8_t marks[MAX_SLOTS][SLOT_SIZE] = {};

    TextExerciseRecord() = default;
    TextExerciseRecord(const TextExerciseRecord&) = delete; // it owns the two buffers
    ~TextExerciseRecord() {
        std::free(window_lines);
        std::free(line_ptr);
    }
};

StateRecord<TextExerciseRecord, StateFloor::lessons> TextExercise;
ExerciseWindowRecord& ExerciseWindow = TextExercise->window;
char*& WindowLines = TextExercise->window_lines;
char**& WinLinePtr = TextExercise->line_ptr;
uint8_t (&MarkRecord)[MAX_SLOTS][SLOT_SIZE] = TextExercise->marks;

enum class KeyOutcome { typed, back, esc, function_key };

void count_up(int& counter) {
    if (counter < INT_MAX) ++counter;
}

void count_down(int& counter) {
    if (counter > 0) --counter;
}

uint8_t* marks_of(const char* slot) {
    return MarkRecord[(slot - WindowLines) / SLOT_SIZE];
}

uint8_t& mark_cell() {
    return marks_of(WinLinePtr[ExerciseWindow.slot_index])[ExerciseWindow.column - 1];
}

// Writes a mark on the typing row with wrapping off, so that a mark in the
// window's last cell never scrolls it, and records it.
void put_mark(uint8_t mark) {
    mark_cell() = mark;
    const char cell[2] = {static_cast<char>(mark), '\0'};
    gfx_wrap(false);
    gfx_set_text_position(ExerciseWindow.typing_row, ExerciseWindow.column);
    gfx_out_text(cell);
    gfx_wrap(true);
}

// The expected character moved back onto: an error mark there is taken back.
void uncount_mark() {
    if (mark_cell() == ERROR_MARK) count_down(RunStats.errors);
    mark_cell() = NO_MARK;
}

// Writes a line as the typist sees it: the end mark is never shown.
// Returns the number of characters shown.
int show_line(const char* line) {
    char shown[SLOT_SIZE];
    int n = 0;
    while (n < SLOT_SIZE - 1 && line[n] != '\0' && static_cast<uint8_t>(line[n]) != END_MARK) {
        shown[n] = line[n];
        ++n;
    }
    shown[n] = '\0';
    gfx_out_text(shown);
    return n;
}

void copy_line(char* slot, const char* line) {
    std::memset(slot, 0, SLOT_SIZE);
    std::strncpy(slot, line, SLOT_SIZE - 1);
}

int line_length(const char* slot) {
    int n = 0;
    while (n < SLOT_SIZE && slot[n] != '\0' && static_cast<uint8_t>(slot[n]) != END_MARK) ++n;
    return n;
}

int expected_of(uint8_t c) {
    if (c == LINE_END_WRAP) return HelperOptions.word_wrap ? ' ' : LINE_END_WRAP;
    if (c == LINE_END_ENTER) return LINE_END_WRAP;
    return c;
}

// Brings the next line in at the bottom: the window's pixels move up two
// rows, so the lines above keep their marks. False when no line came in.
bool text_window_scroll() {
    if (ExerciseWindow.no_more_lines) return false;
    const char* line = line_format_next(ExerciseWindow.text, LINE_WIDTH);
    if (line == nullptr) {
        ExerciseWindow.no_more_lines = true;
        return false;
    }
    char* first = WinLinePtr[0];
    for (int i = 0; i + 1 < ExerciseWindow.slots; ++i) WinLinePtr[i] = WinLinePtr[i + 1];
    WinLinePtr[ExerciseWindow.slots - 1] = first;
    copy_line(first, line);
    std::memset(marks_of(first), NO_MARK, SLOT_SIZE);

    gfx_wrap(true);
    gfx_set_text_position(ExerciseWindow.height, WINDOW_COLUMNS);
    gfx_out_text("\n");
    bios_set_cursor(0, 25, 80);
    delay_hundredths(SCROLL_PAUSE);
    gfx_set_text_position(ExerciseWindow.height, 1);
    const int shown = show_line(first);
    // A line's own line feed moves the window up the second row, and so does
    // a full row wrapping at the edge; an Enter symbol line needs one more.
    if (!HelperOptions.word_wrap && shown < WINDOW_COLUMNS) gfx_out_text("\n");
    return true;
}

void move_down() {
    ExerciseWindow.typing_row += 2;
    ++ExerciseWindow.slot_index;
}

// Leaves the current cell with its mark and moves the cursor. Returns the
// next expected character, or 0 at the end of the text.
int text_cursor_step(bool back, bool error_pending) {
    if (ExerciseWindow.column > 0) {
        // A wrong key typed with Ctrl or Alt held left the cursor where it
        // was; Backspace then takes it back with the cell, which ends up
        // after the cursor, where no error may be counted.
        const bool error = error_pending && !back;
        if (error) count_up(RunStats.errors);
        put_mark(error ? ERROR_MARK : NO_MARK);
    }
    if (!back) {
        ++ExerciseWindow.column;
        if (ExerciseWindow.column > 1) ++ExerciseWindow.position;
        if (static_cast<uint8_t>(*ExerciseWindow.position) == END_MARK) return 0;
        count_up(RunStats.typed);
        if (*ExerciseWindow.position == '\0') {
            ExerciseWindow.column = 1;
            if (ExerciseWindow.typing_row <= ExerciseWindow.threshold || !text_window_scroll())
                move_down();
            ExerciseWindow.position = WinLinePtr[ExerciseWindow.slot_index];
        }
    } else if (ExerciseWindow.column == 1 && ExerciseWindow.typing_row == 2) {
        if (!HelperOptions.quiet) speaker_tone(BEEP_HZ, BEEP_TICKS); // the top row reached
    } else if (ExerciseWindow.column > 1) {
        --ExerciseWindow.column;
        --ExerciseWindow.position;
        count_down(RunStats.typed);
        uncount_mark();
    } else {
        ExerciseWindow.typing_row -= 2;
        --ExerciseWindow.slot_index;
        const char* line = WinLinePtr[ExerciseWindow.slot_index];
        ExerciseWindow.column = line_length(line);
        ExerciseWindow.position = line + ExerciseWindow.column - 1;
        count_down(RunStats.typed);
        uncount_mark();
        // With word wrap the line end is passed over too, back onto the
        // line's last character (a line that is only its line end keeps it).
        if (*ExerciseWindow.position == static_cast<char>(LINE_END_WRAP) &&
            ExerciseWindow.column > 1) {
            put_mark(NO_MARK);
            --ExerciseWindow.column;
            --ExerciseWindow.position;
            count_down(RunStats.typed);
            uncount_mark();
        }
    }
    const int expected = expected_of(static_cast<uint8_t>(*ExerciseWindow.position));
    put_mark(CURSOR_MARK);
    return expected;
}

bool is_right(int ascii, int expected) {
    if (ascii == expected) return true;
    if (ascii == CHAR_ENTER && expected == ' ' && HelperOptions.word_wrap) return true;
    return !HelperOptions.word_wrap && ascii == CHAR_ENTER && expected == LINE_END_WRAP;
}

void wrong_key(int ascii) {
    ExerciseWindow.error_pending = true;
    KeyRecord record;
    if (key_lookup(ascii, &record)) {
        flash_key(ascii);
    } else if (!HelperOptions.quiet) {
        speaker_tone(WRONG_KEY_HZ, WRONG_KEY_TICKS);
    }
}

// Polls until a key moves the cursor or ends the exercise, prompting the
// expected key once the typist hesitates.
KeyOutcome wait_for_key(int expected) {
    for (;;) {
        const bool came = keyboard_poll() == 1;
        bool right = false;
        if (came) {
            count_up(RunStats.keystrokes);
            const int ascii = KeyboardState.ascii;
            const int scan = KeyboardState.scan;
            if (is_right(ascii, expected)) {
                right = true;
            } else if (ascii == CHAR_ESC) {
                count_down(RunStats.keystrokes);
                return KeyOutcome::esc;
            } else if (is_menu_function_key(scan)) {
                PendingFunctionKey = scan;
                StartMenu = menu_of_function_key(scan);
                return KeyOutcome::function_key;
            } else if (ascii == CHAR_BACKSPACE) {
                return KeyOutcome::back;
            } else {
                wrong_key(ascii);
            }
        }

        sync_caps_indicator(false); // an exercise shows Caps Lock but never refuses it

        if (flash_held_modifier()) {
            // A wrong key typed with Ctrl or Alt held is counted and waits on;
            // a right one (Ctrl+Enter types the line feed itself) still counts.
            if (came && right) return KeyOutcome::typed;
            continue;
        }

        ExerciseWindow.waited += hundredths_clock_step();
        if (ExerciseWindow.waited > WAITED_CAP) ExerciseWindow.waited = WAITED_CAP;
        if (ExerciseWindow.waited > ExerciseWindow.prompt_threshold) {
            if (came && right) return KeyOutcome::typed;
            // waited is not reset: once prompting has begun the key blinks
            // on every pass until the typist acts.
            prompt_key();
            ExerciseWindow.prompt_threshold = per_level(NEXT_PROMPT_HUNDREDTHS);
        }
        if (came) return KeyOutcome::typed;
    }
}

void finish() {
    delay_hundredths(FINISH_PAUSE);
    sound_cue(CUE_FINISHED);
    clear_message_row(); // a text with nothing to type never cleared it
    gfx_set_text_window(MESSAGE_ROW, 1, MESSAGE_ROW, WINDOW_COLUMNS);
    gfx_set_text_position(1, 5);
    gfx_out_text(wording(W_EXERCISE_STATISTICS));
    wait_key_press();
}

} // namespace

int text_exercise_prepare(int layout, const char* path) {
    if (!exercise_file_open(path)) return 3;
    const Layout& shape = layout == LAYOUT_WORDS ? WORD_LAYOUT : SENTENCE_LAYOUT;
    text_exercise_release();
    const int slots = shape.height / 2;
    WindowLines = static_cast<char*>(std::calloc(static_cast<size_t>(slots), SLOT_SIZE));
    if (WindowLines == nullptr) {
        error_box("%s", wording(W_EXERCISE_NO_LINES));
        return 3;
    }
    WinLinePtr = static_cast<char**>(std::calloc(static_cast<size_t>(slots), sizeof(char*)));
    if (WinLinePtr == nullptr) {
        text_exercise_release();
        error_box("%s", wording(W_EXERCISE_NO_LINE_LIST));
        return 3;
    }
    for (int i = 0; i < slots; ++i) WinLinePtr[i] = WindowLines + i * SLOT_SIZE;
    std::memset(MarkRecord, NO_MARK, sizeof MarkRecord);

    ExerciseWindow = ExerciseWindowRecord{};
    ExerciseWindow.slots = slots;
    ExerciseWindow.height = shape.height;
    ExerciseWindow.threshold = shape.threshold;
    LessonTextArea = {shape.top, 1, shape.top + shape.height - 1, WINDOW_COLUMNS};
    gfx_set_text_window(LessonTextArea.top, LessonTextArea.left, LessonTextArea.bottom,
                        LessonTextArea.right);
    gfx_set_text_color(7);
    gfx_wrap(true);
    gfx_clear_text_window();

    ExerciseWindow.text = exercise_text_pick();
    LineFormatStart = true;
    RunStats.length = 0;
    RunStats.typed = 0;
    gfx_display_cursor(false);
    int lines = 0;
    while (lines < slots) {
        const char* line = line_format_next(ExerciseWindow.text, LINE_WIDTH);
        if (line == nullptr) break;
        copy_line(WinLinePtr[lines], line);
        gfx_set_text_position(2 * lines + 1, 1);
        show_line(WinLinePtr[lines]);
        ++lines;
    }
    if (lines == 0) {
        // Nothing to type: the first step meets the end of the text at once.
        WinLinePtr[0][0] = static_cast<char>(END_MARK);
        ExerciseWindow.no_more_lines = true;
    }
    ExerciseWindow.position = WinLinePtr[0];
    RunStats.errors = 0;
    return 0;
}

void text_exercise_run() {
    if (WinLinePtr == nullptr) return; // nothing prepared
    KeyLit = false;
    gfx_set_text_color(7);
    bool back = false;
    for (;;) {
        restore_key();
        const int expected = text_cursor_step(back, ExerciseWindow.error_pending);
        ExerciseWindow.error_pending = false;
        if (expected == 0) {
            finish();
            return;
        }
        present_key(expected);
        ExerciseWindow.waited = 0;
        ExerciseWindow.prompt_threshold = per_level(FIRST_PROMPT_HUNDREDTHS);
        const KeyOutcome outcome = wait_for_key(expected);
        if (RunStats.typed < 2) clear_message_row();
        if (outcome == KeyOutcome::esc) {
            count_down(RunStats.typed); // the expected character was not typed
            restore_key();
            return;
        }
        if (outcome == KeyOutcome::function_key) return;
        back = outcome == KeyOutcome::back;
    }
}

void text_exercise_release() {
    std::free(WindowLines);
    WindowLines = nullptr;
    std::free(WinLinePtr);
    WinLinePtr = nullptr;
}
