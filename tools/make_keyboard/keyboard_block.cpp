// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_block.cpp: laying out the optional block of a
// keyboard file.
#include "keyboard_block.h"

#include <cstdio>
#include <cstdlib>

#include "drills/data_files/keyboard_file.h"

namespace {

// Low byte first: 0x0123 is stored as 23 01. Both bytes must already exist in the vector, and only
// the low 16 bits of the value are kept.
void put_word(std::vector<uint8_t>& bytes, size_t offset, size_t value) {
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

struct Part {
    const char* tag;
    std::vector<uint8_t> bytes;
};

// The closing zero counts in the length the directory records: "en" takes 3 bytes.
std::vector<uint8_t> terminated(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

} // namespace

// Asks about the same fields block_assemble turns into parts, so a new kind of part has to be
// added in both places.
bool block_wanted(const BlockContent& c) {
    bool lists = false;
    for (const std::string& list : c.lists) lists = lists || !list.empty();
    return !c.high_keys.empty() || !c.dead_keys.empty() || !c.pressed_first.empty() || lists ||
           !c.language.empty() || !c.letter_groups.empty();
}

std::vector<uint8_t> block_assemble(const BlockContent& c) {
    std::vector<Part> parts;
    if (!c.language.empty()) parts.push_back({"LANG", terminated(c.language)});
    if (!c.high_keys.empty()) parts.push_back({"HIGH", c.high_keys});
    if (!c.dead_keys.empty()) parts.push_back({"DEAD", c.dead_keys});
    if (!c.pressed_first.empty()) parts.push_back({"PRES", c.pressed_first});
    const char* list_tags[4] = {"LETR", "NUMB", "SYMB", "CAPS"};
    for (int i = 0; i < 4; ++i)
        if (!c.lists[i].empty()) parts.push_back({list_tags[i], terminated(c.lists[i])});
    if (!c.letter_groups.empty()) parts.push_back({"GRPS", c.letter_groups});

    // Offsets count from the start of the block, and the first part lies right behind the
    // directory. That is why all parts are gathered before anything is laid out: their number
    // fixes where the data begins.
    size_t offset = KB_BLOCK_HEADER + KB_BLOCK_ENTRY * parts.size();
    std::vector<uint8_t> block(offset, 0);
    block[0] = 'K';
    block[1] = 'S';
    block[2] = 'X';
    block[3] = 'B';
    put_word(block, 4, KB_BLOCK_VERSION);
    put_word(block, 6, parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        size_t entry = KB_BLOCK_HEADER + KB_BLOCK_ENTRY * i;
        for (int k = 0; k < 4; ++k) block[entry + k] = static_cast<uint8_t>(parts[i].tag[k]);
        put_word(block, entry + 4, offset);
        put_word(block, entry + 6, parts[i].bytes.size());
        // With "en" as the first part, the second part's offset is 3 higher than the first's.
        offset += parts[i].bytes.size();
    }
    // Must follow the same order as the loop above, since the offsets written there assume the
    // parts lie end to end.
    for (const Part& part : parts) block.insert(block.end(), part.bytes.begin(), part.bytes.end());
    // An oversized block ends the whole program with status 1, so a caller never receives one it
    // would have to check.
    if (block.size() > KEYBOARD_BLOCK_ROOM) {
        std::fprintf(stderr, "make_keyboard: the block (%zu bytes) is larger than the %zu read\n",
                     block.size(), KEYBOARD_BLOCK_ROOM);
        std::exit(1);
    }
    return block;
}
