// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/text_decoding.h: a text file's bytes as the exercise store reads
// them before it cleans them: UTF-16 as UTF-8, every line end a line feed,
// and whether the bytes are text at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a text file as one text. UTF-16 with its byte-order mark
// (either byte order) becomes UTF-8, a lone surrogate or a last odd byte
// U+FFFD; any other text (UTF-8, an old PC text) keeps its bytes. Then CR LF,
// CR alone and LF are each one line feed, and the data ends at a Ctrl-Z
// (code 26), as a DOS text file's does. False, with `out` empty, when the
// bytes are no text: a zero byte before the end outside a UTF-16 text, or a
// zero character in one.
bool text_decode(const uint8_t* data, size_t length, std::string* out);
