// SPDX-License-Identifier: GPL-3.0-or-later
// common/utf8.h: UTF-8 as the desktop, the tools and text files bring it:
// the length of a well-formed sequence, whether bytes are well-formed
// throughout, the code point a sequence holds, and a code point written out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of the well-formed sequence that starts at `data` (1 to 4),
// looking at no more than `available` bytes; 0 when none starts there (a
// stray continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, a sequence cut short, or nothing left).
size_t utf8_sequence_length(const unsigned char* data, size_t available);
// True when the `length` bytes are well-formed UTF-8 throughout.
bool utf8_valid(const unsigned char* data, size_t length);
// The code point of the well-formed sequence at `data`; `*length` gets the
// bytes it takes.
uint32_t utf8_decode(const unsigned char* data, size_t* length);
// The code point of the first character of a terminated text; 0 when the
// text is empty or does not start with a well-formed sequence.
uint32_t utf8_first(const char* text);
// Appends the UTF-8 sequence of a code point (at most U+10FFFF) to `out`.
void utf8_append(std::string* out, uint32_t code_point);
