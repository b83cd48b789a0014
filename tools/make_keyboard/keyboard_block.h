// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_block.h: the optional block after a keyboard
// image: what a keyboard puts in it, and the block laid out as the loader
// reads it (a header naming its parts, then the parts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BlockContent {
    std::vector<uint8_t> high_keys;     // 128 KeyRecords for codes 128..255, or empty
    std::vector<uint8_t> dead_keys;     // the dead keys' records, or empty
    std::vector<uint8_t> pressed_first; // 256 bytes, or empty
    std::string lists[4];               // letters, numbers, symbols, capitals; empty: none
    std::vector<uint8_t> letter_groups; // the sizes of the seven letter groups, or empty
    std::string language;               // empty: none (the lessons are English)
};

// Whether the content has anything to write: a keyboard with no part at all
// gets no block, and its file is the image alone.
bool block_wanted(const BlockContent& content);
// The block's bytes: "KSXB", version 1, the part count, one entry a part
// (tag, offset, size), then the parts in the order of their entries.
std::vector<uint8_t> block_assemble(const BlockContent& content);
