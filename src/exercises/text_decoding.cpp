// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/text_decoding.cpp: UTF-16 with a byte-order mark read as UTF-8,
// the three kinds of line end made one, the end at Ctrl-Z and the refusal of
// bytes that are no text.
#include "exercises/text_decoding.h"

#include "common/utf8.h"

namespace {

// clang-format off
constexpr uint8_t CTRL_Z = 26;
constexpr uint32_t REPLACEMENT = 0xFFFD; // a character that cannot be read
// clang-format on

// UTF-16 after its byte-order mark, as UTF-8; false at a zero character.
bool utf16_to_utf8(const uint8_t* data, size_t length, bool big_endian, std::string* out) {
    auto unit = [&](size_t at) {
        return big_endian ? static_cast<uint32_t>(data[at] << 8 | data[at + 1])
                          : static_cast<uint32_t>(data[at + 1] << 8 | data[at]);
    };
    size_t at = 2;
    while (at + 1 < length) {
        uint32_t c = unit(at);
        at += 2;
        if (c == 0) return false;
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < length && unit(at) >= 0xDC00 &&
            unit(at) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = REPLACEMENT;
        }
        utf8_append(out, c);
    }
    if (at < length) utf8_append(out, REPLACEMENT);
    return true;
}

} // namespace

bool text_decode(const uint8_t* data, size_t length, std::string* out) {
    out->clear();
    std::string utf16;
    if (length >= 2 &&
        ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) {
        if (!utf16_to_utf8(data, length, data[0] == 0xFE, &utf16)) return false;
        data = reinterpret_cast<const uint8_t*>(utf16.data());
        length = utf16.size();
    }
    out->reserve(length);
    for (size_t i = 0; i < length && data[i] != CTRL_Z; ++i) {
        const uint8_t byte = data[i];
        if (byte == 0) {
            out->clear();
            return false;
        }
        if (byte == '\r') {
            out->push_back('\n');
            if (i + 1 < length && data[i + 1] == '\n') ++i;
        } else {
            out->push_back(static_cast<char>(byte));
        }
    }
    return true;
}
