// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/cp437.h: the PC's character set, code page 437, as Unicode
// and UTF-8, and back.
#pragma once

#include <cstdint>
#include <string>

// One CP437 code as UTF-8, and as the Unicode code point the PC shows for it
// (code 0 as a blank).
std::string cp437_to_utf8(uint8_t code);
uint32_t cp437_unicode(uint8_t code);

// The first character of UTF-8 text as CP437, 0 when the text is empty or
// malformed or its first character has no printable CP437 code (32..126,
// 128..255).
uint8_t cp437_from_utf8(const char* text);
// One Unicode code point as CP437, with the same rules.
uint8_t cp437_from_unicode(uint32_t code_point);
