// SPDX-License-Identifier: GPL-3.0-or-later
// common/utf8.cpp: well-formed UTF-8, its decoding and its encoding.
#include "common/utf8.h"

#include <cstring>

namespace {

// Tests for the bit pattern 10xxxxxx. It serves the third and fourth bytes only, since the second
// can have a narrower range that depends on the lead.
bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

size_t utf8_sequence_length(const unsigned char* data, size_t available) {
    if (available == 0) return 0;
    const unsigned char lead = data[0];
    size_t tail = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the first continuation byte
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        tail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        tail = 2;
        if (lead == 0xE0) low = 0xA0;  // overlong below U+0800
        if (lead == 0xED) high = 0x9F; // the surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        tail = 3;
        if (lead == 0xF0) low = 0x90;  // overlong below U+10000
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return 0; // a continuation byte without its lead, C0, C1, F5 to FF
    }
    // Must come before the reads below: a lead with `tail` bytes to follow needs tail + 1 bytes in
    // hand.
    if (available <= tail) return 0;
    if (data[1] < low || data[1] > high) return 0;
    for (size_t k = 2; k <= tail; ++k)
        if (!continuation(data[k])) return 0;
    return tail + 1;
}

bool utf8_valid(const unsigned char* data, size_t length) {
    size_t i = 0;
    while (i < length) {
        // The length left is passed on, so a sequence cut off at the end gives 0 and fails the
        // whole; empty input never enters the loop and is valid.
        const size_t n = utf8_sequence_length(data + i, length - i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Checks nothing itself: the caller must already know the sequence is well-formed, as utf8_first
// does through utf8_sequence_length.
uint32_t utf8_decode(const unsigned char* data, size_t* length) {
    const unsigned char lead = data[0];
    if (lead < 0x80) {
        *length = 1;
        return lead;
    }
    const size_t tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for a tail of 1, 2 or 3. E2 82 AC
    // starts as 2, becomes 0x82, then 0x20AC.
    uint32_t code_point = lead & (0x3F >> tail);
    for (size_t k = 1; k <= tail; ++k) code_point = code_point << 6 | (data[k] & 0x3F);
    *length = tail + 1;
    return code_point;
}

uint32_t utf8_first(const char* text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    // strnlen stops at the terminator, so a short text is not read past its end.
    if (utf8_sequence_length(data, strnlen(text, 4)) == 0) return 0;
    size_t length = 0;
    return utf8_decode(data, &length);
}

void utf8_append(std::string* out, uint32_t c) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The shift binds tighter than the OR: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out->push_back(static_cast<char>(0xC0 | c >> 6));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | c >> 12));
        out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | c >> 18));
        out->push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
