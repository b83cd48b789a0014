// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/utf8_text.h: the characters of a UTF-8 text file as a keyboard
// types them: which bytes are well-formed UTF-8, the code point a sequence
// holds, and the plain letters or marks a typographic character stands for.
#pragma once

#include <cstddef>
#include <cstdint>

// clang-format off
constexpr uint32_t BYTE_ORDER_MARK = 0xFEFF;
// clang-format on

// True when the `length` bytes are well-formed UTF-8 throughout (no
// overlong forms, no surrogates, nothing past U+10FFFF, no cut sequence).
bool utf8_valid(const unsigned char* data, size_t length);
// The code point that starts at `data` in well-formed UTF-8; `*length` gets
// the bytes it takes (1 to 4).
uint32_t utf8_decode(const unsigned char* data, size_t* length);
// The plain ASCII a character above 127 is typed as (curly quotes as
// straight ones, dashes as "-", "..." for the ellipsis, Unicode spaces as a
// space, a letter with a diacritic as its base letter, "ss", "ae", "oe"), or
// null when it stands for nothing a keyboard types. Never longer than the
// character's own UTF-8 form, so a text can be rewritten in place.
const char* keyboard_spelling(uint32_t code_point);
// A combining mark (U+0300 to U+036F): the accent of a letter written as the
// letter followed by its accent.
bool combining_mark(uint32_t code_point);
