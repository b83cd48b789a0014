// SPDX-License-Identifier: GPL-3.0-or-later
// platform/libraries/textwin.cpp: the text-window layer. Owns the window stack (every
// open window with its own cells, border included), the screen beneath all
// windows, the one saved screen and the border characters of new windows.
//
// The screen is always the composition of the layers: the screen beneath,
// then each window in stack order. Every window keeps its full contents, so a
// window written while covered, brought back on top or closed in any order
// shows and restores exactly. What the program writes to the screen directly
// (BIOS, console, graphics-layer text) is taken into the topmost layer of each
// changed cell before the layer next recomposes, as it would lie in video
// memory on the PC.
#include "platform/libraries/textwin.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/state_record.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"

namespace {

// clang-format off
constexpr int DEFAULT_STORAGE_WINDOWS = 64;  // far more than the program ever has open
constexpr int EXPLODE_STEPS = 5;             // frames of a growing window, the last one full size
constexpr uint32_t EXPLODE_STEP_MS = 20;     // about a tenth of a second in all
constexpr uint8_t BLANK = 0x20;
constexpr int CURSOR_PARK_ROW = 25;          // row 25, column 80: off the screen
constexpr int CURSOR_PARK_COL = 80;
// Border character indexes: top-left, top-right, horizontal, vertical,
// bottom-left, bottom-right.
enum { TOP_LEFT, TOP_RIGHT, HORIZONTAL, VERTICAL, BOTTOM_LEFT, BOTTOM_RIGHT };
// clang-format on

struct WindowRecord {
    Window handle;
    bool border;
    int top, left; // screen cell of the outer top-left corner
    int outer_rows, outer_columns;
    int height, width; // the interior
    uint8_t attr, border_attr;
    uint8_t frame_attr;         // the attribute the border was drawn with
    uint8_t frame_chars[6];     // the border characters it was drawn with
    int cursor_row, cursor_col; // the window's cursor; cursor_col == width after a full row
    bool sync, wrap;
    int under_cursor_row, under_cursor_col; // the hardware cursor to give back beneath it
    std::vector<TextCell> cells;            // outer_rows x outer_columns
};

struct SavedScreen {
    bool held = false;
    TextCell cells[TEXT_ROWS][TEXT_COLUMNS] = {};
    int cursor_row = 0, cursor_col = 0, cursor_start = 0, cursor_end = 0;
};

// The layer's state. Written only by the operations below.
struct TextWindowsRecord {
    std::vector<WindowRecord> stack;                // bottom to top
    TextCell beneath[TEXT_ROWS][TEXT_COLUMNS] = {}; // the screen under every window
    TextCell shown[TEXT_ROWS][TEXT_COLUMNS] = {};   // the screen as last composed
    Window next_handle = 1;
    int storage_limit = DEFAULT_STORAGE_WINDOWS;
    uint8_t border_chars[6] = {201, 187, 205, 186, 200, 188};
    int display_mode = 0; // 1 PAINT, else FLASH; both copy at once here
    SavedScreen saved;
};
StateRecord<TextWindowsRecord, StateFloor::machine> TextWindows;
std::vector<WindowRecord>& Stack = TextWindows->stack;
TextCell (&Beneath)[TEXT_ROWS][TEXT_COLUMNS] = TextWindows->beneath;
TextCell (&Shown)[TEXT_ROWS][TEXT_COLUMNS] = TextWindows->shown;
Window& NextHandle = TextWindows->next_handle;
int& StorageLimit = TextWindows->storage_limit;
uint8_t (&BorderChars)[6] = TextWindows->border_chars;
int& DisplayMode = TextWindows->display_mode;
SavedScreen& Saved = TextWindows->saved;

WindowRecord* find(Window w) {
    if (w == NO_WINDOW) return nullptr;
    for (auto& record : Stack)
        if (record.handle == w) return &record;
    return nullptr;
}

size_t stack_index(const WindowRecord* record) {
    return record - Stack.data();
}

bool covers(const WindowRecord& r, int row, int col) {
    return row >= r.top && row < r.top + r.outer_rows && col >= r.left &&
           col < r.left + r.outer_columns;
}

TextCell& cell_of(WindowRecord& r, int row, int col) {
    return r.cells[(row - r.top) * r.outer_columns + (col - r.left)];
}

// The topmost layer's cell at a screen position.
TextCell& topmost_cell(int row, int col) {
    for (auto it = Stack.rbegin(); it != Stack.rend(); ++it)
        if (covers(*it, row, col)) return cell_of(*it, row, col);
    return Beneath[row][col];
}

// Takes what was written to the screen behind the layer's back into the
// topmost layer of each changed cell.
void absorb_direct_writes() {
    if (Stack.empty()) return;
    // Called before every write: a row left alone is passed over whole.
    for (int row = 0; row < TEXT_ROWS; ++row) {
        if (std::memcmp(Pc.text[row], Shown[row], sizeof Shown[row]) == 0) continue;
        for (int col = 0; col < TEXT_COLUMNS; ++col) {
            const TextCell& now = Pc.text[row][col];
            TextCell& shown = Shown[row][col];
            if (now.ch == shown.ch && now.attr == shown.attr) continue;
            topmost_cell(row, col) = now;
            shown = now;
        }
    }
}

// Recomposes the screen cells of a rectangle (outer coordinates, clipped).
void compose(int top, int left, int rows, int columns) {
    int r0 = std::max(top, 0), r1 = std::min(top + rows, TEXT_ROWS);
    int c0 = std::max(left, 0), c1 = std::min(left + columns, TEXT_COLUMNS);
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col) {
            TextCell cell = topmost_cell(row, col);
            Pc.text[row][col] = cell;
            Shown[row][col] = cell;
        }
    pc_screen_changed();
}

void compose_window(const WindowRecord& r) {
    compose(r.top, r.left, r.outer_rows, r.outer_columns);
}

// Writes one cell of a window (outer coordinates within the window) and
// shows it when no window above covers it.
void put_outer(WindowRecord& r, int outer_row, int outer_col, TextCell cell) {
    r.cells[outer_row * r.outer_columns + outer_col] = cell;
    int row = r.top + outer_row, col = r.left + outer_col;
    if (row >= TEXT_ROWS || col >= TEXT_COLUMNS || row < 0 || col < 0) return;
    for (size_t i = stack_index(&r) + 1; i < Stack.size(); ++i)
        if (covers(Stack[i], row, col)) return;
    Pc.text[row][col] = cell;
    Shown[row][col] = cell;
}

int inner_offset(const WindowRecord& r) {
    return r.border ? 1 : 0;
}

void put_inner(WindowRecord& r, int row, int col, uint8_t ch, uint8_t attr) {
    put_outer(r, row + inner_offset(r), col + inner_offset(r), {ch, attr});
}

void hardware_cursor(int* row, int* col) {
    bios_get_cursor(0, row, col);
}

void set_hardware_cursor(int row, int col) {
    if (row < 0 || col < 0 || row >= TEXT_ROWS || col >= TEXT_COLUMNS) {
        row = CURSOR_PARK_ROW;
        col = CURSOR_PARK_COL;
    }
    bios_set_cursor(0, row, col);
}

// With cursor tracking on, the hardware cursor stands on the window's cursor
// (on its last column after a full row).
void sync_cursor(const WindowRecord& r) {
    if (!r.sync) return;
    int col = std::min(r.cursor_col, r.width - 1);
    set_hardware_cursor(r.top + inner_offset(r) + r.cursor_row, r.left + inner_offset(r) + col);
}

// Draws a frame with its interior cleared straight onto the screen (the
// growing frames of an exploding window, which the window then covers).
void draw_frame_on_screen(int top, int left, int rows, int columns, uint8_t attr,
                          uint8_t border_attr) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int row = top + r, col = left + c;
            if (row < 0 || col < 0 || row >= TEXT_ROWS || col >= TEXT_COLUMNS) continue;
            bool first_row = r == 0, last_row = r == rows - 1;
            bool first_col = c == 0, last_col = c == columns - 1;
            uint8_t ch = BLANK, a = border_attr;
            if (first_row && first_col)
                ch = BorderChars[TOP_LEFT];
            else if (first_row && last_col)
                ch = BorderChars[TOP_RIGHT];
            else if (last_row && first_col)
                ch = BorderChars[BOTTOM_LEFT];
            else if (last_row && last_col)
                ch = BorderChars[BOTTOM_RIGHT];
            else if (first_row || last_row)
                ch = BorderChars[HORIZONTAL];
            else if (first_col || last_col)
                ch = BorderChars[VERTICAL];
            else
                a = attr;
            Pc.text[row][col] = {ch, a};
        }
    pc_screen_changed();
}

void explode(const WindowRecord& r) {
    for (int step = 1; step < EXPLODE_STEPS; ++step) {
        int rows = std::max(2, r.outer_rows * step / EXPLODE_STEPS);
        int columns = std::max(2, r.outer_columns * step / EXPLODE_STEPS);
        draw_frame_on_screen(r.top + (r.outer_rows - rows) / 2,
                             r.left + (r.outer_columns - columns) / 2, rows, columns, r.attr,
                             r.border_attr);
        // The pause lets the host show each frame.
        pc_pause_ms(EXPLODE_STEP_MS);
    }
}

// Scrolls a window's interior up one row, the bottom row cleared.
void scroll_interior(WindowRecord& r) {
    int off = inner_offset(r);
    for (int row = 0; row + 1 < r.height; ++row)
        std::memcpy(&r.cells[(row + off) * r.outer_columns + off],
                    &r.cells[(row + 1 + off) * r.outer_columns + off], r.width * sizeof(TextCell));
    for (int col = 0; col < r.width; ++col)
        r.cells[(r.height - 1 + off) * r.outer_columns + off + col] = {BLANK, r.attr};
    compose(r.top + off, r.left + off, r.height, r.width);
}

void next_row(WindowRecord& r) {
    r.cursor_col = 0;
    if (r.cursor_row + 1 < r.height)
        ++r.cursor_row;
    else
        scroll_interior(r);
}

void write_text(Window w, int row, int col, const char* text, uint8_t attr, bool use_window_attr) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r || !text || row < 0 || row >= r->height || col < 0) return;
    r->cursor_row = row;
    r->cursor_col = std::min(col, r->width);
    for (const char* p = text; *p; ++p) {
        uint8_t ch = static_cast<uint8_t>(*p);
        if (ch == '\n') {
            next_row(*r);
            continue;
        }
        if (r->cursor_col >= r->width) {
            if (!r->wrap) continue; // cut at the right edge
            next_row(*r);
        }
        put_inner(*r, r->cursor_row, r->cursor_col, ch, use_window_attr ? r->attr : attr);
        ++r->cursor_col;
    }
    sync_cursor(*r);
    pc_screen_changed();
}

void write_title(Window w, const char* text, bool use_border_attr, uint8_t attr) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r || !r->border || !text) return;
    // A new title replaces the old: the top border is drawn afresh first.
    for (int c = 1; c + 1 < r->outer_columns; ++c)
        put_outer(*r, 0, c, {r->frame_chars[HORIZONTAL], r->frame_attr});
    uint8_t a = use_border_attr ? r->border_attr : attr;
    for (int c = 1; text[c - 1] && c + 1 < r->outer_columns; ++c)
        put_outer(*r, 0, c, {static_cast<uint8_t>(text[c - 1]), a});
    pc_screen_changed();
}

} // namespace

Window win_open(int mode, int row, int column, int width, int height, uint8_t attr,
                uint8_t border_attr) {
    if (static_cast<int>(Stack.size()) >= StorageLimit) return NO_WINDOW;
    if (width < 1 || height < 1 || width > TEXT_COLUMNS || height > TEXT_ROWS || row < 0 ||
        column < 0 || row >= TEXT_ROWS || column >= TEXT_COLUMNS)
        return NO_WINDOW;
    if (Stack.empty()) {
        std::memcpy(Beneath, Pc.text, sizeof Beneath);
        std::memcpy(Shown, Pc.text, sizeof Shown);
    } else {
        absorb_direct_writes();
    }
    WindowRecord r{};
    r.handle = NextHandle++;
    r.border = mode != WIN_OPEN_NO_BORDER;
    r.top = row;
    r.left = column;
    r.height = height;
    r.width = width;
    r.outer_rows = height + (r.border ? 2 : 0);
    r.outer_columns = width + (r.border ? 2 : 0);
    r.attr = attr;
    r.border_attr = r.frame_attr = border_attr;
    std::memcpy(r.frame_chars, BorderChars, sizeof r.frame_chars);
    r.wrap = true;
    hardware_cursor(&r.under_cursor_row, &r.under_cursor_col);
    r.cells.assign(static_cast<size_t>(r.outer_rows) * r.outer_columns, TextCell{BLANK, attr});
    if (r.border) {
        int last_row = r.outer_rows - 1, last_col = r.outer_columns - 1;
        for (int c = 0; c <= last_col; ++c) {
            r.cells[c] = {BorderChars[HORIZONTAL], border_attr};
            r.cells[last_row * r.outer_columns + c] = {BorderChars[HORIZONTAL], border_attr};
        }
        for (int rr = 0; rr <= last_row; ++rr) {
            r.cells[rr * r.outer_columns] = {BorderChars[VERTICAL], border_attr};
            r.cells[rr * r.outer_columns + last_col] = {BorderChars[VERTICAL], border_attr};
        }
        r.cells[0] = {BorderChars[TOP_LEFT], border_attr};
        r.cells[last_col] = {BorderChars[TOP_RIGHT], border_attr};
        r.cells[last_row * r.outer_columns] = {BorderChars[BOTTOM_LEFT], border_attr};
        r.cells[last_row * r.outer_columns + last_col] = {BorderChars[BOTTOM_RIGHT], border_attr};
    }
    if (mode == WIN_OPEN_EXPLODING) explode(r);
    Stack.push_back(std::move(r));
    compose_window(Stack.back());
    return Stack.back().handle;
}

void wn_close(Window w) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r) return;
    size_t index = stack_index(r);
    if (index + 1 == Stack.size()) {
        set_hardware_cursor(r->under_cursor_row, r->under_cursor_col);
    } else {
        // What lay beneath it now lies beneath the window above it.
        Stack[index + 1].under_cursor_row = r->under_cursor_row;
        Stack[index + 1].under_cursor_col = r->under_cursor_col;
    }
    int top = r->top, left = r->left, rows = r->outer_rows, columns = r->outer_columns;
    Stack.erase(Stack.begin() + static_cast<long>(index));
    compose(top, left, rows, columns);
}

void wn_activate(Window w) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r) return;
    size_t index = stack_index(r);
    if (index + 1 != Stack.size()) {
        Stack[index + 1].under_cursor_row = r->under_cursor_row;
        Stack[index + 1].under_cursor_col = r->under_cursor_col;
        WindowRecord moved = std::move(*r);
        Stack.erase(Stack.begin() + static_cast<long>(index));
        hardware_cursor(&moved.under_cursor_row, &moved.under_cursor_col);
        Stack.push_back(std::move(moved));
        compose_window(Stack.back());
    }
    sync_cursor(Stack.back());
}

void wn_clr(Window w) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r) return;
    for (int row = 0; row < r->height; ++row)
        for (int col = 0; col < r->width; ++col) put_inner(*r, row, col, BLANK, r->attr);
    r->cursor_row = r->cursor_col = 0;
    sync_cursor(*r);
    pc_screen_changed();
}

void wn_locate(Window w, int row, int column) {
    WindowRecord* r = find(w);
    if (!r) return;
    r->cursor_row = std::clamp(row, 0, r->height - 1);
    r->cursor_col = std::clamp(column, 0, r->width - 1);
    sync_cursor(*r);
}

void wn_puts(Window w, int row, int column, const char* text) {
    write_text(w, row, column, text, 0, true);
}

void wn_putsa(Window w, int row, int column, const char* text, uint8_t attr) {
    write_text(w, row, column, text, attr, false);
}

void wn_putca(Window w, int row, int column, uint8_t ch, uint8_t attr) {
    absorb_direct_writes();
    WindowRecord* r = find(w);
    if (!r || row < 0 || row >= r->height || column < 0 || column >= r->width) return;
    put_inner(*r, row, column, ch, attr);
    r->cursor_row = row;
    r->cursor_col = column + 1;
    sync_cursor(*r);
    pc_screen_changed();
}

void win_set_attribute(Window w, uint8_t attr) {
    if (WindowRecord* r = find(w)) r->attr = attr;
}

void win_set_border_attribute(Window w, uint8_t attr) {
    if (WindowRecord* r = find(w)) r->border_attr = attr;
}

void wn_sync(Window w, int flag) {
    WindowRecord* r = find(w);
    if (!r) return;
    r->sync = flag != 0;
    sync_cursor(*r);
}

void wn_wrap(Window w, int flag) {
    if (WindowRecord* r = find(w)) r->wrap = flag != 0;
}

void wn_title(Window w, const char* text) {
    write_title(w, text, true, 0);
}

void wn_titlea(Window w, const char* text, uint8_t attr) {
    write_title(w, text, false, attr);
}

void win_border_chars(uint8_t top_left, uint8_t top_right, uint8_t horizontal, uint8_t vertical,
                      uint8_t bottom_left, uint8_t bottom_right) {
    BorderChars[TOP_LEFT] = top_left;
    BorderChars[TOP_RIGHT] = top_right;
    BorderChars[HORIZONTAL] = horizontal;
    BorderChars[VERTICAL] = vertical;
    BorderChars[BOTTOM_LEFT] = bottom_left;
    BorderChars[BOTTOM_RIGHT] = bottom_right;
}

int win_save_screen() {
    if (Saved.held) return 1; // one copy at a time: the held one stays
    std::memcpy(Saved.cells, Pc.text, sizeof Saved.cells);
    hardware_cursor(&Saved.cursor_row, &Saved.cursor_col);
    Saved.cursor_start = Pc.cursor_start;
    Saved.cursor_end = Pc.cursor_end;
    Saved.held = true;
    return 1;
}

int win_restore_screen() {
    if (!Saved.held) return 0;
    std::memcpy(Pc.text, Saved.cells, sizeof Saved.cells);
    bios_set_cursor(0, Saved.cursor_row, Saved.cursor_col);
    bios_set_cursor_shape(Saved.cursor_start, Saved.cursor_end);
    Saved.held = false;
    pc_screen_changed();
    return 1;
}

void win_display_mode(int mode) {
    DisplayMode = mode == 1 ? 1 : 0;
}

uint16_t win_read_cell(int page) {
    (void)page; // one display page
    int row = 0, col = 0;
    hardware_cursor(&row, &col);
    if (row >= TEXT_ROWS || col >= TEXT_COLUMNS) return 0;
    const TextCell& cell = Pc.text[row][col];
    return static_cast<uint16_t>(cell.attr << 8 | cell.ch);
}

void win_set_storage_limit(int windows) {
    StorageLimit = std::max(windows, 0);
}

int win_open_count() {
    return static_cast<int>(Stack.size());
}
