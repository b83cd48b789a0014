// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/line_formatter.cpp: the line formatter. Owns its reading state
// between calls (read position, pending word, the line being built and its
// flags) and adds every line's length to the characters a run asks for.
#include "exercises/line_formatter.h"

#include <cstring>

#include "common/state_record.h"
#include "shared_state.h"

namespace {

// clang-format off
constexpr int WIDTH_MAX = 40;
// The longest line while it is built: a 39-letter word that ends a sentence
// with its two spaces; then the end mark and the terminator.
constexpr int LINE_ROOM = WIDTH_MAX + 4;
// clang-format on

// The formatter. Written by line_format_next only.
struct LineFormatterRecord {
    const char* read = nullptr; // where the next word starts
    char pending[LINE_ROOM] = {};
    int pending_length = 0;
    char line[LINE_ROOM] = {};
    int line_length = 0;
    bool paragraph = false;
    bool ended = false;    // the text has no word left
    bool new_text = false; // LineFormatStart: set by the text exercise, cleared by the first call
};

StateRecord<LineFormatterRecord, StateFloor::lessons> Formatter;

bool is_separator(unsigned char c) {
    switch (c) {
        case ' ':
        case '\n':
        case '\t':
        case 27:
        case '\v':
        case '\b':
        case '\r':
        case '\f':
        case '\a':
        case END_MARK: return true; // in a text it is no character: it cannot end the text
        default: return false;
    }
}

// The next separator at or after the read position. The end of the text ends
// a last word as a separator would (many files lack their final line end);
// null once nothing is left to read.
const char* next_separator() {
    const char* p = Formatter->read;
    for (; *p != '\0'; ++p) {
        if (is_separator(static_cast<unsigned char>(*p))) return p;
    }
    return p > Formatter->read ? p : nullptr;
}

void append_pending() {
    std::memcpy(Formatter->line + Formatter->line_length, Formatter->pending,
                static_cast<size_t>(Formatter->pending_length));
    Formatter->line_length += Formatter->pending_length;
    Formatter->line[Formatter->line_length] = '\0';
    Formatter->pending_length = 0;
    Formatter->pending[0] = '\0';
}

// A paragraph mark in the line becomes a space that ends the line. The mark
// stands in the word just appended: the rest of that word, with its spaces,
// becomes the pending word and starts the next line.
void cut_at_paragraph_mark() {
    char* mark = static_cast<char*>(
        std::memchr(Formatter->line, PARAGRAPH_MARK, static_cast<size_t>(Formatter->line_length)));
    if (mark == nullptr) return;
    const char* rest = mark + 1;
    const int rest_length = static_cast<int>(Formatter->line + Formatter->line_length - rest);
    if (rest_length > 0 && *rest != ' ') {
        std::memcpy(Formatter->pending, rest, static_cast<size_t>(rest_length));
        Formatter->pending_length = rest_length;
        Formatter->pending[rest_length] = '\0';
    }
    *mark = ' ';
    Formatter->line_length = static_cast<int>(mark - Formatter->line) + 1;
    Formatter->line[Formatter->line_length] = '\0';
    Formatter->paragraph = true;
}

void add_char(char c) {
    Formatter->pending[Formatter->pending_length++] = c;
    Formatter->pending[Formatter->pending_length] = '\0';
}

// Reads the word up to `separator` into the pending word (at most width - 1
// characters of it) and moves past the separator. False for an empty word.
bool read_word(const char* separator, int width) {
    int length = static_cast<int>(separator - Formatter->read);
    if (length > width - 1) length = width - 1;
    std::memcpy(Formatter->pending, Formatter->read, static_cast<size_t>(length));
    Formatter->pending_length = length;
    Formatter->pending[length] = '\0';
    Formatter->read = *separator != '\0' ? separator + 1 : separator;
    return length > 0;
}

bool ends_sentence() {
    return std::strstr(Formatter->pending, ". ") != nullptr ||
           std::strstr(Formatter->pending, "? ") != nullptr ||
           std::strstr(Formatter->pending, "! ") != nullptr;
}

} // namespace

bool& LineFormatStart = Formatter->new_text;

const char* line_format_next(const char* text, int width) {
    if (width > WIDTH_MAX) width = WIDTH_MAX;
    if (width < 2) width = 2;
    if (LineFormatStart) {
        LineFormatStart = false;
        Formatter->ended = false;
        Formatter->pending_length = 0;
        Formatter->pending[0] = '\0';
        Formatter->line_length = 0;
        Formatter->line[0] = '\0';
        Formatter->read = text != nullptr ? text : "";
    }
    if (Formatter->ended || Formatter->read == nullptr) return nullptr;
    Formatter->paragraph = false;
    Formatter->line_length = 0;
    Formatter->line[0] = '\0';

    for (;;) {
        const char* separator = next_separator();
        append_pending();
        cut_at_paragraph_mark();
        if (Formatter->pending_length > 0) break; // the word after a paragraph mark waits
        if (separator == nullptr) {
            Formatter->ended = true;
            break;
        }
        if (!read_word(separator, width)) continue;
        add_char(' ');
        if (Formatter->paragraph) break; // the word waits for the next line
        if (ends_sentence()) add_char(' ');
        // A word too long for an empty line (a 39-letter one that ends a
        // sentence) still goes on it: the line end takes its spaces' place.
        if (Formatter->line_length > 0 &&
            Formatter->line_length + Formatter->pending_length > width)
            break;
    }

    // The line end takes the place of the first of the spaces that end the
    // line: trailing spaces never reach the typist, not even the three that a
    // paragraph mark standing alone leaves after a sentence end.
    char* space = Formatter->line + Formatter->line_length;
    while (space > Formatter->line && space[-1] != ' ') --space;
    if (space == Formatter->line) return nullptr; // the text holds no word: nothing to type
    --space;
    while (space > Formatter->line && space[-1] == ' ') --space;
    *space = static_cast<char>(HelperOptions.word_wrap ? LINE_END_WRAP : LINE_END_ENTER);
    Formatter->line_length = static_cast<int>(space - Formatter->line) + 1;
    int counted = Formatter->line_length;
    if (Formatter->ended) Formatter->line[Formatter->line_length++] = static_cast<char>(END_MARK);
    Formatter->line[Formatter->line_length] = '\0';
    RunStats.length += counted;
    return Formatter->line;
}
