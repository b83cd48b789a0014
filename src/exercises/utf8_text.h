// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/utf8_text.h: the characters of a UTF-8 text file as a keyboard
// types them: the plain letters or marks a typographic character stands for
// (common/utf8.h reads the characters).
#pragma once

#include <cstdint>

// clang-format off
constexpr uint32_t BYTE_ORDER_MARK = 0xFEFF;
// clang-format on

// The plain ASCII a character above 127 is typed as (curly quotes as
// straight ones, dashes as "-", "..." for the ellipsis, Unicode spaces as a
// space, a letter with a diacritic as its base letter, "ss", "ae", "oe"; the
// pilcrow as the paragraph mark, code 20, that ends a paragraph), or
// null when it stands for nothing a keyboard types. Never longer than the
// character's own UTF-8 form, so a text can be rewritten in place.
const char* keyboard_spelling(uint32_t code_point);
// A combining mark (U+0300 to U+036F): the accent of a letter written as the
// letter followed by its accent.
bool combining_mark(uint32_t code_point);
// The one character a plain letter and the combining mark after it make
// ("u" and U+0308 make "ü"), or 0 when Latin-1 has none for them.
uint32_t composed_letter(uint32_t letter, uint32_t mark);
