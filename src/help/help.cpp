// SPDX-License-Identifier: GPL-3.0-or-later
// help/help.cpp: help on the tutor. The topic list is a window over the
// current screen, drawn from the topic record in the screen texts; a chosen
// topic's help file is shown page by page in a full-screen window. Owns the
// loaded help text's page table, the page window and the list's window.
#include "help/help.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/state_record.h"
#include "drills/data_files/keyboard_file.h"
#include "platform/libraries/graphics.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/services/error_box.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/language.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
// The topic record at ST_HELP_TOPICS: byte offsets of its fields, 16-bit
// little-endian unless said otherwise.
constexpr int RECORD_ROOM    = 557; // the record's bytes; the next screen text follows
constexpr int REC_WINDOW     = 0;   // 4 bytes: the list's Window while it is open
constexpr int REC_OPEN       = 4;   // 1 while the list's window exists
constexpr int REC_CURRENT    = 6;   // the entry chosen last
constexpr int REC_START      = 8;   // where the highlight starts
constexpr int REC_FIRST      = 10;  // first selectable entry
constexpr int REC_LAST       = 12;  // last selectable entry
constexpr int REC_ENTRIES    = 14;  // entry k at REC_ENTRIES + ST_HELP_ENTRY_BYTES * k
constexpr int ENTRY_ROW      = 0;
constexpr int ENTRY_COLUMN   = 2;
constexpr int ENTRY_LABEL    = 4;   // 28 bytes, a terminated string
constexpr int ENTRY_FILE     = 32;  // the file number of the entry's help file
constexpr int LABEL_BYTES    = 28;
constexpr int END_ROW        = 99;  // the row that ends the entries
// Only entries that lie whole inside the record are read.
constexpr int MAX_ENTRIES    = (RECORD_ROOM - REC_ENTRIES) / ST_HELP_ENTRY_BYTES;

// The list's window, and the page window: white on blue over the whole screen.
constexpr int LIST_ROW = 2, LIST_COLUMN = 20, LIST_WIDTH = 33, LIST_HEIGHT = 19;
constexpr uint8_t LIST_ATTR = 0x70, LIST_FRAME_ATTR = 0x17;
constexpr int PAGE_WIDTH = 78, PAGE_HEIGHT = 23;
constexpr uint8_t PAGE_ATTR = 0x17;
constexpr uint8_t INTENSITY = 0x08;
constexpr int PAGE_ROWS = 22;       // rows of page text; row 22 is the footer
constexpr int PAGE_TEXT_COLUMN = 2; // 76 of a row's characters show from here
constexpr int LINE_PIECE = 79;      // a longer line goes on in the next row

constexpr int MAX_PAGES = 64;
constexpr long SHORTEST_FILE = 5;
constexpr long LARGEST_BUFFER = 0xFFFF; // the text's buffer size is a 16-bit number
constexpr long BUFFER_SLACK = 4;

constexpr int CURSOR_PARK_ROW = 25, CURSOR_PARK_COLUMN = 80;
// clang-format on

const char PAGE_MARKER[] = "@PAGE@";

// The pages of the text help_load built last: starts within it, then null.
struct HelpRecord {
    // Written by help_load and help_release; read by help_pages.
    const char* page_starts[MAX_PAGES + 1] = {};
    // That text while it is loaded, so that a reset can free one whose visit
    // never ended.
    char* loaded_text = nullptr;
    // The page window while a topic is read; opened and closed by help_run.
    Window page_window = NO_WINDOW;
    // The list's window as this visit opened it: the record's window field
    // is trusted only while it names this one.
    Window list_window = NO_WINDOW;

    HelpRecord() = default;
    HelpRecord(const HelpRecord&) = delete; // it owns the loaded text
    ~HelpRecord() { std::free(loaded_text); }
};
StateRecord<HelpRecord, StateFloor::lessons> Help;
const char* (&PageStarts)[MAX_PAGES + 1] = Help->page_starts;
char*& LoadedText = Help->loaded_text;
Window& PageWindow = Help->page_window;
Window& ListWindow = Help->list_window;

uint8_t* record() {
    return ScreenText + ST_HELP_TOPICS;
}

int get_word(int offset) {
    const uint8_t* at = record() + offset;
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

void put_word(int offset, int value) {
    uint8_t* at = record() + offset;
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

Window get_window() {
    const uint8_t* at = record() + REC_WINDOW;
    const uint32_t bits = at[0] | (at[1] << 8) | (at[2] << 16) | (uint32_t(at[3]) << 24);
    return static_cast<Window>(bits);
}

void put_window(Window w) {
    const uint32_t bits = static_cast<uint32_t>(w);
    uint8_t* at = record() + REC_WINDOW;
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
}

int entry_offset(int k) {
    return REC_ENTRIES + ST_HELP_ENTRY_BYTES * k;
}

// The entries before the one whose row ends them.
int entry_count() {
    int k = 0;
    while (k < MAX_ENTRIES && get_word(entry_offset(k) + ENTRY_ROW) != END_ROW) ++k;
    return k;
}

// An entry's label, cut at its field's end when it lacks a terminator.
struct Label {
    char text[LABEL_BYTES];
};
Label label_of(int k) {
    Label label{};
    if (k < 0 || k >= entry_count()) return label;
    const char* field = reinterpret_cast<const char*>(record() + entry_offset(k) + ENTRY_LABEL);
    const size_t length = strnlen(field, LABEL_BYTES - 1);
    std::memcpy(label.text, field, length);
    return label;
}

// The file number, read as an unsigned 16-bit count: no entry can give the
// code of a list that cannot be shown, and the name made from it stays short.
int file_number_of(int k) {
    return get_word(entry_offset(k) + ENTRY_FILE) & 0xFFFF;
}

void write_label(int k, uint8_t attr) {
    if (k < 0 || k >= entry_count()) return;
    const int at = entry_offset(k);
    wn_putsa(ListWindow, get_word(at + ENTRY_ROW), get_word(at + ENTRY_COLUMN), label_of(k).text,
             attr);
}

// Foreground and background swapped, blink and intensity kept (0x70 gives 0x07).
uint8_t inverted(uint8_t attr) {
    return static_cast<uint8_t>((attr & 0x88) | ((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
}

bool list_open() {
    return ListWindow != NO_WINDOW && get_word(REC_OPEN) == 1 && get_window() == ListWindow;
}

// A failure box whose text comes from the screen texts with the file's name
// for its one %s; a text with any other % is shown as it stands.
void help_file_box(int offset, const char* name) {
    const char* format = screen_text(offset);
    const char* first = std::strchr(format, '%');
    const bool one_name =
        first != nullptr && first[1] == 's' && std::strchr(first + 2, '%') == nullptr;
    if (one_name)
        error_box(format, name);
    else
        error_box("%s", format);
}

void end_tone() {
    if (!HelperOptions.quiet) speaker_tone(BEEP_HZ, BEEP_TICKS);
}

// One page from the window's top row: a line per row with the home keys'
// templates filled from the keyboard in use, a line longer than the piece
// split into the next row, the footer on the last row in the window's
// attribute made bright.
void show_page(const char* page) {
    const std::string keys = wording_home_keys();
    int row = 0;
    for (const char* p = page; *p != '\0' && row < PAGE_ROWS;) {
        const char* end = p;
        while (*end != '\0' && *end != '\n' && *end != '\r') ++end;
        const std::string line = wording_fill_keys(std::string(p, end), keys);
        size_t at = 0;
        do {
            wn_puts(PageWindow, row++, PAGE_TEXT_COLUMN, line.substr(at, LINE_PIECE).c_str());
            at += LINE_PIECE;
        } while (at < line.size() && row < PAGE_ROWS);
        p = end;
        if (*p == '\n' || *p == '\r') ++p;
    }
    win_set_attribute(PageWindow, PAGE_ATTR | INTENSITY);
    wn_puts(PageWindow, PAGE_ROWS, 0, screen_text(ST_HELP_FOOTER));
    win_set_attribute(PageWindow, PAGE_ATTR);
}

void close_list() {
    if (list_open()) wn_close(ListWindow);
    ListWindow = NO_WINDOW;
    put_window(NO_WINDOW);
    put_word(REC_OPEN, 0);
}

} // namespace

int help_run(int topic) {
    win_save_screen();
    for (;;) {
        const int n = help_topics(topic, LIST_ROW, LIST_COLUMN, LIST_WIDTH, LIST_HEIGHT, LIST_ATTR,
                                  LIST_FRAME_ATTR);
        if (n == HELP_LEFT || n == HELP_NO_LIST) break;

        char name[16];
        std::snprintf(name, sizeof name, "h%02d.hlp", n);
        char* text = help_load(name);
        if (text == nullptr) break;

        PageWindow =
            win_open(WIN_OPEN_AT_ONCE, 0, 0, PAGE_WIDTH, PAGE_HEIGHT, PAGE_ATTR, PAGE_ATTR);
        if (PageWindow == NO_WINDOW) {
            error_box("%s", screen_text(ST_HELP_NO_WINDOW));
            help_release(text);
            break;
        }
        // The title is the label of the topic's entry without its two-character lead.
        const Label label = label_of(n + 1);
        const char* title_text = std::strlen(label.text) > 2 ? label.text + 2 : "";
        char title[LABEL_BYTES + 4];
        std::snprintf(title, sizeof title, "\xB5 %s \xC6", title_text);
        wn_title(PageWindow, title);
        wn_wrap(PageWindow, 0);

        int cursor_row = 0;
        int cursor_column = 0;
        bios_get_cursor(0, &cursor_row, &cursor_column);
        bios_set_cursor(0, CURSOR_PARK_ROW, CURSOR_PARK_COLUMN);
        wn_locate(PageWindow, 0, 0);
        help_pages();

        wn_close(PageWindow);
        PageWindow = NO_WINDOW;
        bios_set_cursor(0, cursor_row, cursor_column);
        help_release(text);
        // The list is still open, its highlight on the topic just read.
    }
    close_list();
    win_restore_screen();
    return 0;
}

int help_topics(int topic, int row, int column, int width, int height, uint8_t attr,
                uint8_t frame_attr) {
    const int count = entry_count();
    if (!list_open()) {
        put_word(REC_START, topic + 1);
        put_word(REC_CURRENT, 0);
        ListWindow = win_open(WIN_OPEN_AT_ONCE, row, column, width, height, attr, frame_attr);
        if (ListWindow == NO_WINDOW) {
            error_box("%s", screen_text(ST_HELP_NO_WINDOW));
            return HELP_NO_LIST;
        }
        wn_sync(ListWindow, 0);
        put_window(ListWindow);
        put_word(REC_OPEN, 1);
        for (int k = 0; k < count; ++k) write_label(k, attr);
    }
    wn_activate(ListWindow);
    write_label(get_word(REC_CURRENT), attr);
    if (count == 0) {
        // Nothing to choose from: only Esc means anything.
        while ((keyboard_read() >> 8) != SCAN_ESC) {
        }
        return HELP_LEFT;
    }

    // A damaged record cannot move the highlight off the entries.
    auto within = [count](int k) { return k < 0 ? 0 : k >= count ? count - 1 : k; };
    const int first = within(get_word(REC_FIRST));
    const int last = within(get_word(REC_LAST));
    int lit = get_word(REC_START);
    if (lit < first || lit > last || lit >= count) lit = first;

    for (;;) {
        write_label(lit, inverted(attr));
        const int scan = keyboard_read() >> 8;
        if (scan == SCAN_ESC) return HELP_LEFT;
        if (scan == SCAN_ENTER) {
            put_word(REC_START, lit);
            put_word(REC_CURRENT, lit);
            return file_number_of(lit);
        }
        write_label(lit, attr);
        // Every key that is not a down key moves the highlight up, as in the menus.
        lit = highlight_move(lit, scan, first, last);
    }
}

char* help_load(const char* name) {
    // The screen language's page, else the English one.
    const std::string path = language_file_or_english(ScreenLanguage, name);
    const int handle = dos_open(path.c_str(), FileMode::text);
    if (handle < 0) {
        help_file_box(ST_HELP_NO_OPEN, name);
        return nullptr;
    }
    auto fail = [handle, name](int offset, char* buffer) -> char* {
        dos_close(handle);
        std::free(buffer);
        help_file_box(offset, name);
        return nullptr;
    };
    const long length = dos_file_length(handle);
    if (length < 0) return fail(ST_HELP_NO_LENGTH, nullptr);
    if (length < SHORTEST_FILE) return fail(ST_HELP_TOO_SHORT, nullptr);
    // Its size must fit the 16-bit count the text is held by; a longer file
    // is refused as too big for memory rather than read in part.
    if (length + BUFFER_SLACK > LARGEST_BUFFER) return fail(ST_HELP_NO_MEMORY, nullptr);
    const size_t size = static_cast<size_t>(length + BUFFER_SLACK);
    char* text = static_cast<char*>(std::calloc(size, 1));
    if (text == nullptr) return fail(ST_HELP_NO_MEMORY, nullptr);

    // One byte stays for the terminator, even for a file that grew since its
    // length was taken.
    size_t got = 0;
    while (got < size - 1) {
        const long n = dos_read(handle, text + got, size - 1 - got);
        if (n < 0) return fail(ST_HELP_READ_ERROR, text);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == 0) return fail(ST_HELP_READ_NOTHING, text);
    text[got] = '\0';

    // Each marker ends the page before it; text before the first one belongs
    // to no page, and the 65th marker ends the 64th page and all after it.
    int pages = 0;
    char* marker = std::strstr(text, PAGE_MARKER);
    while (marker != nullptr && pages < MAX_PAGES) {
        *marker = '\0';
        char* start = marker + std::strlen(PAGE_MARKER);
        if (*start == '\n') ++start;
        PageStarts[pages++] = start;
        marker = std::strstr(start, PAGE_MARKER);
    }
    if (marker != nullptr) *marker = '\0';
    if (pages == 0) PageStarts[pages++] = wording(W_HELP_NO_PAGES); // a file without markers
    PageStarts[pages] = nullptr;
    dos_close(handle);
    LoadedText = text;
    return text;
}

void help_pages() {
    if (PageStarts[0] == nullptr) return;
    int page = 0;
    show_page(PageStarts[page]);
    for (;;) {
        const int scan = keyboard_read() >> 8;
        if (scan == SCAN_ESC) return;
        if (scan == SCAN_PGUP) {
            if (page == 0) {
                end_tone();
                continue;
            }
            --page;
        } else {
            if (PageStarts[page + 1] == nullptr) {
                end_tone();
                continue;
            }
            ++page;
        }
        wn_clr(PageWindow);
        show_page(PageStarts[page]);
    }
}

void help_release(char* text) {
    if (text == LoadedText) LoadedText = nullptr;
    std::free(text);
    for (const char*& start : PageStarts) start = nullptr;
}
