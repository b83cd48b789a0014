// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_screentext: builds the screen-text file kstr.scr from its
// readable source (data/screen_texts.txt). It lays every entry at its offset
// of the 8,488-byte block, refuses any text that would not fit or not read
// right where the program shows it, and writes the block scrambled.
//
//   make_screentext SOURCE OUTPUT     (OUTPUT must be named kstr.scr)
//
// The source, line by line:
//   # ...                 a comment (only at the start of a line)
//   [name]                starts the entry of that name (see Entries below)
//   |text                 one line of the entry; an optional closing | keeps
//                         trailing blanks visible (write || for a text that
//                         ends with a |)
//   R C |text             a record of a title panel at row R, column C
//   R C F |label          a help topic at row R, column C for file number F
//   first N / last N      the first and last selectable help topics
// Texts are UTF-8; every character is mapped to its code in the PC character
// set (CP437), so the box pieces, arrows and blocks are written as they look.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/output/render.h"
#include "shell/data_files/screen_text.h"
#include "shell/data_files/screen_text_codec.h"

namespace {

// ---- the PC character set -------------------------------------------------

// The CP437 code of a character of the source, or -1 for none: the codes
// the program's own screens show for each, 0 (a blank) apart.
int cp437_code(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    for (int code = 1; code < 256; ++code)
        if (cp437_unicode(static_cast<uint8_t>(code)) == c) return code;
    return -1;
}

// ---- reporting --------------------------------------------------------------

std::string SourcePath;
int Failures = 0;

// Line 0: the entry as a whole (a missing entry has no line).
void fail_at(int line, const std::string& entry, const std::string& what) {
    if (line > 0)
        std::fprintf(stderr, "make_screentext: %s:%d: [%s]: %s\n", SourcePath.c_str(), line,
                     entry.c_str(), what.c_str());
    else
        std::fprintf(stderr, "make_screentext: %s: [%s]: %s\n", SourcePath.c_str(), entry.c_str(),
                     what.c_str());
    ++Failures;
}

// ---- the source --------------------------------------------------------------

struct SourceLine {
    int line;         // line number in the source
    std::string head; // what stands before the first |, blanks trimmed
    std::string text; // CP437 bytes after the |
};

struct Section {
    int line = 0;
    std::vector<SourceLine> lines;
    std::map<std::string, std::pair<int, int>> settings; // "first" -> {value, line}
};

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// UTF-8 to CP437; false (after a message) on a byte sequence that is not
// UTF-8 or a character the PC cannot show.
bool to_cp437(const std::string& utf8, int line, const std::string& entry, std::string* out) {
    out->clear();
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        int extra;
        if (b < 0x80)
            c = b, extra = 0;
        else if ((b & 0xE0) == 0xC0)
            c = b & 0x1F, extra = 1;
        else if ((b & 0xF0) == 0xE0)
            c = b & 0x0F, extra = 2;
        else if ((b & 0xF8) == 0xF0)
            c = b & 0x07, extra = 3;
        else {
            fail_at(line, entry, "the text is not UTF-8");
            return false;
        }
        if (extra > 0 && i + extra >= utf8.size()) {
            fail_at(line, entry, "the text is not UTF-8");
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(utf8[i + k]);
            if ((n & 0xC0) != 0x80) {
                fail_at(line, entry, "the text is not UTF-8");
                return false;
            }
            c = (c << 6) | (n & 0x3F);
        }
        i += 1 + extra;
        int code = cp437_code(c);
        if (code <= 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "U+%04X has no place in the PC character set",
                          static_cast<unsigned>(c));
            fail_at(line, entry, buf);
            return false;
        }
        out->push_back(static_cast<char>(code));
    }
    return true;
}

bool read_source(const std::string& path, std::map<std::string, Section>* sections) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "make_screentext: cannot read %s\n", path.c_str());
        return false;
    }
    std::string raw;
    std::string current;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string t = trim(raw);
        if (t.empty() || raw[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            current = t.substr(1, t.size() - 2);
            if (sections->count(current)) {
                fail_at(number, current, "the entry is written twice");
                continue;
            }
            (*sections)[current].line = number;
            continue;
        }
        if (current.empty()) {
            fail_at(number, "-", "text before the first [entry]");
            continue;
        }
        Section& s = (*sections)[current];
        size_t bar = raw.find('|');
        if (bar == std::string::npos) {
            std::istringstream words(t);
            std::string key;
            int value;
            if (words >> key >> value && (key == "first" || key == "last") && !(words >> raw)) {
                s.settings[key] = {value, number};
                continue;
            }
            fail_at(number, current, "a line of an entry starts with | (or is first N / last N)");
            continue;
        }
        std::string text = raw.substr(bar + 1);
        if (!text.empty() && text.back() == '|') text.pop_back();
        SourceLine l;
        l.line = number;
        l.head = trim(raw.substr(0, bar));
        if (!to_cp437(text, number, current, &l.text)) continue;
        s.lines.push_back(l);
    }
    return true;
}

// ---- the entries ---------------------------------------------------------------

enum class Kind {
    text,    // one line
    error,   // an error box message: up to three lines of 35 once formatted
    lines,   // a line list ended by a line whose first byte is 0
    records, // {row, column, text} records ended by row 99
    names,   // the refused file names
    topics,  // the help topic list record
};

struct Entry {
    const char* name;
    int offset;
    Kind kind;
    int room;         // characters before the terminator (per line or record for lists)
    int width;        // columns the text may cover where it is shown; 0: not checked
    const char* args; // the placeholders, in order: d and s
    int count;        // lists: most lines or records shown
    int stride;       // lists: bytes of a line or record
    int rows;         // records: rows of the window
};

// What a placeholder shows at most when a width is checked: a 16-bit count
// below 100000, and a help file name such as h13.hlp.
constexpr int NUMBER_WIDTH = 5;
constexpr int NAME_WIDTH = 7;
constexpr int ERROR_LINES = 3;
constexpr int ERROR_LINE_WIDTH = 35;
constexpr int ERROR_MESSAGE_MAX = 99;

// clang-format off
// name                 offset                kind           room width args  count stride rows
const Entry Entries[] = {
    {"opening_text",      ST_OPENING_TEXT,      Kind::lines,    60,  61, "",   21, ST_OPENING_LINE_BYTES, 0},
    {"closing_text",      ST_CLOSING_TEXT,      Kind::lines,    72,  79, "",   24, ST_CLOSING_LINE_BYTES, 0},
    {"file_bad_ext",      ST_FILE_BAD_EXT,      Kind::text,     41,  52, "",    0, 0, 0},
    {"file_bad_name",     ST_FILE_BAD_NAME,     Kind::text,     47,  52, "",    0, 0, 0},
    {"file_no_open",      ST_FILE_NO_OPEN,      Kind::text,     35,  52, "",    0, 0, 0},
    {"refused_names",     ST_REFUSED_NAMES,     Kind::names,     6,   0, "",   ST_REFUSED_NAME_COUNT, ST_REFUSED_NAME_BYTES, 0},
    {"help_topics",       ST_HELP_TOPICS,       Kind::topics,   27,  33, "",   15, ST_HELP_ENTRY_BYTES, 19},
    {"help_no_window",    ST_HELP_NO_WINDOW,    Kind::error,    50,   0, "",    0, 0, 0},
    {"help_footer",       ST_HELP_FOOTER,       Kind::text,     79,  78, "",    0, 0, 0},
    {"help_no_open",      ST_HELP_NO_OPEN,      Kind::error,    51,   0, "s",   0, 0, 0},
    {"help_no_length",    ST_HELP_NO_LENGTH,    Kind::error,    53,   0, "s",   0, 0, 0},
    {"help_too_short",    ST_HELP_TOO_SHORT,    Kind::error,    49,   0, "s",   0, 0, 0},
    {"help_no_memory",    ST_HELP_NO_MEMORY,    Kind::error,    48,   0, "s",   0, 0, 0},
    {"help_read_nothing", ST_HELP_READ_NOTHING, Kind::error,    49,   0, "s",   0, 0, 0},
    {"help_read_error",   ST_HELP_READ_ERROR,   Kind::error,    51,   0, "s",   0, 0, 0},
    {"drill_title",       ST_DRILL_TITLE,       Kind::text,     22,  34, "",    0, 0, 0},
    {"drill_heading",     ST_DRILL_HEADING,     Kind::text,     23,  40, "",    0, 0, 0},
    {"drill_letters",     ST_DRILL_LETTERS,     Kind::text,     11,   0, "s",   0, 0, 0},
    {"drill_symbols",     ST_DRILL_SYMBOLS,     Kind::text,     11,   0, "s",   0, 0, 0},
    {"drill_numbers",     ST_DRILL_NUMBERS,     Kind::text,     11,   0, "s",   0, 0, 0},
    {"drill_capitals",    ST_DRILL_CAPITALS,    Kind::text,     11,   0, "s",   0, 0, 0},
    {"ready_1",           ST_READY_1,           Kind::text,     11,  11, "",    0, 0, 0},
    {"ready_2",           ST_READY_2,           Kind::text,     11,  11, "",    0, 0, 0},
    {"ready_go",          ST_READY_GO,          Kind::text,     11,  11, "",    0, 0, 0},
    {"drill_length",      ST_DRILL_LENGTH,      Kind::text,     22,  26, "d",   0, 0, 0},
    {"exercise_start",    ST_EXERCISE_START,    Kind::text,     28,  29, "",    0, 0, 0},
    {"result_best",       ST_RESULT_BEST,       Kind::text,     37,  40, "d",   0, 0, 0},
    {"result_net",        ST_RESULT_NET,        Kind::text,     33,  36, "d",   0, 0, 0},
    {"result_gross",      ST_RESULT_GROSS,      Kind::text,     32,  35, "d",   0, 0, 0},
    {"result_length",     ST_RESULT_LENGTH,     Kind::text,     27,  34, "d",   0, 0, 0},
    {"result_typed",      ST_RESULT_TYPED,      Kind::text,     24,  31, "d",   0, 0, 0},
    {"result_keystrokes", ST_RESULT_KEYSTROKES, Kind::text,     20,  38, "d",   0, 0, 0},
    {"result_errors",     ST_RESULT_ERRORS,     Kind::text,     17,  35, "d",   0, 0, 0},
    {"result_accuracy",   ST_RESULT_ACCURACY,   Kind::text,     21,  30, "d",   0, 0, 0},
    {"result_time",       ST_RESULT_TIME,       Kind::text,     34,  34, "dd",  0, 0, 0},
    {"result_prompt",     ST_RESULT_PROMPT,     Kind::text,    140,  40, "",    0, 0, 0},
    {"no_typeable_set",   ST_NO_TYPEABLE_SET,   Kind::error,    43,   0, "",    0, 0, 0},
    {"menu_title_1",      ST_MENU_TITLE_1,      Kind::text,     15,  17, "",    0, 0, 0},
    {"menu_title_2",      ST_MENU_TITLE_2,      Kind::text,      8,  14, "",    0, 0, 0},
    {"menu_impossible",   ST_MENU_IMPOSSIBLE,   Kind::error,    41,   0, "",    0, 0, 0},
    {"menu_no_window",    ST_MENU_NO_WINDOW,    Kind::error,    46,   0, "",    0, 0, 0},
    {"menu_no_desc",      ST_MENU_NO_DESC,      Kind::error,    47,   0, "",    0, 0, 0},
    {"checklist_no_win",  ST_CHECKLIST_NO_WIN,  Kind::error,    53,   0, "",    0, 0, 0},
    {"title_box",         ST_TITLE_BOX,         Kind::text,     35,  17, "",    0, 0, 0},
    {"title_left",        ST_TITLE_LEFT,        Kind::records,  31,  35, "",    7, ST_TITLE_LEFT_RECORD, 13},
    {"title_right",       ST_TITLE_RIGHT,       Kind::records,  37,  36, "",    8, ST_TITLE_RIGHT_RECORD, 8},
    {"title_lower_1",     ST_TITLE_LOWER_1,     Kind::text,     21,  27, "",    0, 0, 0},
    {"title_lower_2",     ST_TITLE_LOWER_2,     Kind::text,     21,  27, "",    0, 0, 0},
    {"title_lower_3",     ST_TITLE_LOWER_3,     Kind::text,     21,  27, "",    0, 0, 0},
    {"opening_title",     ST_OPENING_TITLE,     Kind::text,     60,  62, "",    0, 0, 0},
    {"title_small_1",     ST_TITLE_SMALL_1,     Kind::text,     12,  17, "",    0, 0, 0},
    {"title_small_2",     ST_TITLE_SMALL_2,     Kind::text,     16,  19, "",    0, 0, 0},
    {"title_prompt",      ST_TITLE_PROMPT,      Kind::text,     17,  25, "",    0, 0, 0},
    {"closing_prompt",    ST_CLOSING_PROMPT,    Kind::text,     67,  79, "",    0, 0, 0},
    {"quit_question",     ST_QUIT_QUESTION,     Kind::text,     82,  49, "",    0, 0, 0},
};
// clang-format on

// ---- checks ------------------------------------------------------------------------

// Reads the % conversions of a text: each must be %[flags][width]d or s, and
// nothing else may use a % (not even %%), since the program hands these texts
// to the formatted printing. Gives the conversions in order and the widest the
// text can show.
bool scan_format(const Entry& e, const std::string& text, int line, std::string* found,
                 int* shown) {
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            ++width;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0", text[j])) ++j;
        int field = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && field < 1000)
            field = field * 10 + text[j++] - '0';
        if (j >= text.size() || (text[j] != 'd' && text[j] != 's')) {
            fail_at(line, e.name,
                    "holds a % that is not one of its placeholders (" +
                        std::string(*e.args ? e.args : "it takes none") + ")");
            return false;
        }
        found->push_back(text[j]);
        int least = text[j] == 'd' ? NUMBER_WIDTH : NAME_WIDTH;
        width += field > least ? field : least;
        i = j;
    }
    *shown = width;
    return true;
}

// A text that is not a format at all, or a line of a list: no % in it.
bool check_format(const Entry& e, const std::string& text, int line, int* shown) {
    std::string found;
    if (!scan_format(e, text, line, &found, shown)) return false;
    if (found != e.args) {
        fail_at(line, e.name,
                "takes the placeholders \"" + std::string(e.args) + "\" but holds \"" + found +
                    "\"");
        return false;
    }
    return true;
}

void check_room(const Entry& e, const std::string& text, int room, int line) {
    if (static_cast<int>(text.size()) > room)
        fail_at(line, e.name,
                std::to_string(text.size()) + " characters overflow its room of " +
                    std::to_string(room));
}

void check_width(const Entry& e, int shown, int width, int line, const char* where) {
    if (width > 0 && shown > width)
        fail_at(line, e.name,
                "shows up to " + std::to_string(shown) + " columns " + where + ", but only " +
                    std::to_string(width) + " fit");
}

void put_word(std::vector<uint8_t>& block, size_t at, int value) {
    block[at] = static_cast<uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void put_text(std::vector<uint8_t>& block, size_t at, const std::string& text) {
    std::memcpy(block.data() + at, text.data(), text.size());
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// ---- laying out each kind ---------------------------------------------------

void lay_text(const Entry& e, const Section& s, std::vector<uint8_t>& block) {
    int most_lines = e.kind == Kind::error ? ERROR_LINES : 1;
    if (s.lines.empty()) {
        fail_at(s.line, e.name, "has no text");
        return;
    }
    if (static_cast<int>(s.lines.size()) > most_lines) {
        fail_at(s.lines[most_lines].line, e.name,
                e.kind == Kind::error ? "an error box shows at most three lines"
                                      : "is a single line");
        return;
    }
    std::string joined;
    std::string found;
    int message = 0;
    for (const SourceLine& l : s.lines) {
        if (!l.head.empty()) fail_at(l.line, e.name, "text lines start with |");
        int shown = 0;
        if (!scan_format(e, l.text, l.line, &found, &shown)) return;
        if (e.kind == Kind::error) {
            check_width(e, shown, ERROR_LINE_WIDTH, l.line, "in the error box");
            message += shown + (joined.empty() ? 0 : 1);
        } else {
            check_width(e, shown, e.width, l.line, "where it is shown");
        }
        if (!joined.empty()) joined.push_back('\n');
        joined += l.text;
    }
    if (found != e.args) {
        fail_at(s.line, e.name,
                "takes the placeholders \"" + std::string(e.args) + "\" but holds \"" + found +
                    "\"");
        return;
    }
    if (e.kind == Kind::error && message > ERROR_MESSAGE_MAX)
        fail_at(s.line, e.name, "the formatted message can exceed 99 characters");
    if (joined.find_first_not_of('\n') == std::string::npos) fail_at(s.line, e.name, "has no text");
    check_room(e, joined, e.room, s.line);
    if (static_cast<int>(joined.size()) <= e.room) put_text(block, e.offset, joined);
}

void lay_lines(const Entry& e, const Section& s, std::vector<uint8_t>& block) {
    if (static_cast<int>(s.lines.size()) > e.count) {
        fail_at(s.lines[e.count].line, e.name,
                "shows at most " + std::to_string(e.count) + " lines");
        return;
    }
    if (e.offset == ST_OPENING_TEXT && s.lines.empty())
        fail_at(s.line, e.name, "needs at least one line");
    for (size_t n = 0; n < s.lines.size(); ++n) {
        const SourceLine& l = s.lines[n];
        if (!l.head.empty()) fail_at(l.line, e.name, "text lines start with |");
        int shown = 0;
        if (!check_format(e, l.text, l.line, &shown)) continue;
        check_room(e, l.text, e.room, l.line);
        if (static_cast<int>(l.text.size()) > e.room) continue;
        // An empty line would end the list: a blank keeps it going.
        std::string text = l.text.empty() ? std::string(" ") : l.text;
        put_text(block, e.offset + n * e.stride, text);
    }
}

// "R C" before the bar, as numbers within the window.
bool record_place(const Entry& e, const SourceLine& l, int fields, int* values) {
    std::istringstream in(l.head);
    for (int i = 0; i < fields; ++i)
        if (!(in >> values[i])) {
            fail_at(l.line, e.name,
                    fields == 2 ? "a record is: row column |text"
                                : "a topic is: row column file |label");
            return false;
        }
    std::string rest;
    if (in >> rest) {
        fail_at(l.line, e.name, "too many numbers before the |");
        return false;
    }
    return true;
}

void check_place(const Entry& e, const SourceLine& l, int row, int column) {
    int end = column + static_cast<int>(l.text.size());
    if (row < 0 || row >= e.rows)
        fail_at(l.line, e.name,
                "row " + std::to_string(row) + " is outside the window's " +
                    std::to_string(e.rows) + " rows");
    if (column < 0 || end > e.width)
        fail_at(l.line, e.name,
                "columns " + std::to_string(column) + " to " + std::to_string(end - 1) +
                    " do not fit the window's " + std::to_string(e.width) + " columns");
}

void lay_records(const Entry& e, const Section& s, std::vector<uint8_t>& block) {
    if (s.lines.empty()) fail_at(s.line, e.name, "needs at least one record");
    if (static_cast<int>(s.lines.size()) > e.count) {
        fail_at(s.lines[e.count].line, e.name,
                "shows at most " + std::to_string(e.count) + " records");
        return;
    }
    for (size_t n = 0; n < s.lines.size(); ++n) {
        const SourceLine& l = s.lines[n];
        int place[2];
        if (!record_place(e, l, 2, place)) continue;
        int shown = 0;
        if (!check_format(e, l.text, l.line, &shown)) continue;
        check_room(e, l.text, e.room, l.line);
        check_place(e, l, place[0], place[1]);
        size_t at = e.offset + n * e.stride;
        put_word(block, at, place[0]);
        put_word(block, at + 2, place[1]);
        if (static_cast<int>(l.text.size()) <= e.room) put_text(block, at + 4, l.text);
    }
    put_word(block, e.offset + s.lines.size() * e.stride, 99);
}

void lay_names(const Entry& e, const Section& s, std::vector<uint8_t>& block) {
    if (static_cast<int>(s.lines.size()) != e.count) {
        fail_at(s.line, e.name,
                "holds exactly " + std::to_string(e.count) + " names, not " +
                    std::to_string(s.lines.size()));
        return;
    }
    // The file-name dialog stores capitals and cuts a name at its first full
    // stop, so a name only ever matches in capitals and without a stop; an
    // empty entry would refuse every path whose first stop is in a directory.
    std::vector<std::string> seen;
    for (size_t n = 0; n < s.lines.size(); ++n) {
        const SourceLine& l = s.lines[n];
        const std::string& name = l.text;
        bool extension = n < 2;
        if (name.empty() || name.size() > 6)
            fail_at(l.line, e.name, "a name has 1 to 6 characters");
        else if (upper(name) != name)
            fail_at(l.line, e.name, "names are written in capitals, as the dialog stores them");
        else if (extension && (name[0] != '.' || name.size() < 2))
            fail_at(l.line, e.name, "the first two entries are extensions with their full stop");
        else if (!extension && name.find('.') != std::string::npos)
            fail_at(l.line, e.name, "a name holds no full stop");
        else if (name.find(' ') != std::string::npos)
            fail_at(l.line, e.name, "the dialog refuses blanks, so a name cannot hold one");
        for (const std::string& other : seen)
            if (other == name) fail_at(l.line, e.name, name + " is listed twice");
        seen.push_back(name);
        if (name.size() <= 6) put_text(block, e.offset + n * e.stride, name);
    }
    // The program's own binary files: the keyboard files by their extension,
    // the screen-text file by its extension or its name.
    auto refused = [&](const std::string& file) {
        size_t stop = file.find('.');
        std::string base = upper(file.substr(0, stop));
        std::string ext = stop == std::string::npos ? "" : upper(file.substr(stop));
        for (size_t n = 0; n < seen.size(); ++n) {
            if (n < 2 && !ext.empty() && ext.compare(0, seen[n].size(), seen[n]) == 0) return true;
            if (seen[n] == base) return true;
        }
        return false;
    };
    if (!refused("keyboard.fil"))
        fail_at(s.line, e.name, "the keyboard files' extension .FIL must be refused");
    if (!refused(SCREEN_TEXT_FILE_NAME))
        fail_at(s.line, e.name,
                std::string("the screen-text file ") + SCREEN_TEXT_FILE_NAME + " must be refused");
}

// The help topic list record: window (4 bytes), open flag, current entry and
// start entry (written by help at run time), first and last selectable entry,
// then the entries {row, column, label[28], file number} ended by row 99.
void lay_topics(const Entry& e, const Section& s, std::vector<uint8_t>& block) {
    int count = static_cast<int>(s.lines.size());
    if (count == 0 || count > e.count) {
        fail_at(s.line, e.name, "holds 1 to " + std::to_string(e.count) + " entries");
        return;
    }
    int limit[2] = {-1, -1};
    const char* keys[2] = {"first", "last"};
    for (int k = 0; k < 2; ++k) {
        auto it = s.settings.find(keys[k]);
        if (it == s.settings.end()) {
            fail_at(s.line, e.name, std::string("needs its ") + keys[k] + " selectable entry");
            return;
        }
        limit[k] = it->second.first;
        if (limit[k] < 1 || limit[k] >= count)
            fail_at(it->second.second, e.name,
                    std::string(keys[k]) + " must name one of the topics 1 to " +
                        std::to_string(count - 1));
    }
    if (limit[0] > limit[1]) fail_at(s.line, e.name, "first comes after last");
    std::vector<std::vector<bool>> used(e.rows, std::vector<bool>(e.width, false));
    for (int k = 0; k < count; ++k) {
        const SourceLine& l = s.lines[k];
        int place[3];
        if (!record_place(e, l, 3, place)) continue;
        int shown = 0;
        if (!check_format(e, l.text, l.line, &shown)) continue;
        check_room(e, l.text, e.room, l.line);
        check_place(e, l, place[0], place[1]);
        // The page window's title is the label without its first two characters.
        if (k >= 1 && l.text.size() < 3)
            fail_at(l.line, e.name, "a topic label is a two-character lead and a title");
        if (k >= 1 && place[2] != k - 1)
            fail_at(l.line, e.name,
                    "entry " + std::to_string(k) + " carries file number " + std::to_string(k - 1));
        if (place[0] >= 0 && place[0] < e.rows)
            for (int c = place[1];
                 c >= 0 && c < place[1] + static_cast<int>(l.text.size()) && c < e.width; ++c) {
                if (used[place[0]][c]) fail_at(l.line, e.name, "overlaps another entry");
                used[place[0]][c] = true;
            }
        size_t at = e.offset + 14 + k * e.stride;
        put_word(block, at, place[0]);
        put_word(block, at + 2, place[1]);
        if (static_cast<int>(l.text.size()) <= e.room) put_text(block, at + 4, l.text);
        put_word(block, at + 32, place[2]);
    }
    put_word(block, e.offset + 10, limit[0]);
    put_word(block, e.offset + 12, limit[1]);
    put_word(block, e.offset + 14 + count * e.stride, 99);
}

// The three countdown texts are written over each other in one place.
void check_countdown(const std::map<std::string, Section>& sections) {
    size_t length = std::string::npos;
    for (const char* name : {"ready_1", "ready_2", "ready_go"}) {
        auto it = sections.find(name);
        if (it == sections.end() || it->second.lines.empty()) return;
        size_t n = it->second.lines[0].text.size();
        if (length == std::string::npos)
            length = n;
        else if (n != length)
            fail_at(it->second.line, name,
                    "the countdown texts overwrite each other, so all three have one length");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_screentext SOURCE OUTPUT\n");
        return 2;
    }
    SourcePath = argv[1];
    std::string output = argv[2];
    std::string base = output.substr(output.find_last_of('/') + 1);
    if (base != SCREEN_TEXT_FILE_NAME) {
        std::fprintf(stderr,
                     "make_screentext: the keyboard files name the screen texts %s, not %s\n",
                     SCREEN_TEXT_FILE_NAME, base.c_str());
        return 2;
    }
    std::map<std::string, Section> sections;
    if (!read_source(SourcePath, &sections)) return 1;

    std::vector<uint8_t> block(SCREEN_TEXT_SIZE, 0);
    for (const Entry& e : Entries) {
        auto it = sections.find(e.name);
        if (it == sections.end()) {
            fail_at(0, e.name, "the entry is missing");
            continue;
        }
        const Section& s = it->second;
        if (!s.settings.empty() && e.kind != Kind::topics)
            fail_at(s.line, e.name, "first and last belong to the help topics");
        switch (e.kind) {
            case Kind::text:
            case Kind::error: lay_text(e, s, block); break;
            case Kind::lines: lay_lines(e, s, block); break;
            case Kind::records: lay_records(e, s, block); break;
            case Kind::names: lay_names(e, s, block); break;
            case Kind::topics: lay_topics(e, s, block); break;
        }
    }
    for (const auto& [name, s] : sections) {
        bool known = false;
        for (const Entry& e : Entries) known = known || name == e.name;
        if (!known) fail_at(s.line, name, "no such entry in the screen-text map");
    }
    check_countdown(sections);
    if (Failures > 0) {
        std::fprintf(stderr, "make_screentext: %d fault%s; %s not written\n", Failures,
                     Failures == 1 ? "" : "s", output.c_str());
        std::remove(output.c_str());
        return 1;
    }

    screen_text_scramble(block.data(), block.size());
    std::string temporary = output + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f || std::fwrite(block.data(), 1, block.size(), f) != block.size() ||
        std::fclose(f) != 0) {
        std::fprintf(stderr, "make_screentext: cannot write %s\n", temporary.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "make_screentext: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
