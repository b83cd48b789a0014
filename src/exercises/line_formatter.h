// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/line_formatter.h: turns an exercise text into the lines the
// typist copies, 40 characters wide, with sentence spacing, line-end
// characters and the end mark; adds up the characters asked for.
#pragma once

// clang-format off
constexpr unsigned char LINE_END_WRAP  = 10;  // line end with word wrap on
constexpr unsigned char LINE_END_ENTER = 17;  // the Enter symbol, word wrap off
// After the last line end, never shown. A control code that reads as a
// separator, so that no character of a text (not the Spanish ¡, which is
// 173) can stand for the end.
constexpr unsigned char END_MARK       = 3;
constexpr unsigned char PARAGRAPH_MARK = 20;
// clang-format on

extern bool& LineFormatStart; // set by the caller before the first call for a new text

// The next line (owned by the formatter, valid until the next call), or null
// when the text is used up. Adds the line's length to RunStats length.
const char* line_format_next(const char* text, int width);
