// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/pc_state.cpp: the machine record Pc, the screen's serial,
// the hardware cursor's place and byte access to the BIOS data area and the
// text video memory.

#include "platform/machine/pc_state.h"
#include "common/state_record.h"

namespace {

// The machine as it powers on: text mode, every cell a blank in light grey,
// the BIOS data area's fields for that mode and an empty key buffer.
struct PoweredOn {
    PcState pc = {};
    PoweredOn();
};
StateRecord<PoweredOn, StateFloor::machine> Machine;

} // namespace

PcState& Pc = Machine->pc;

namespace {

// clang-format off
constexpr unsigned LINEAR_BDA         = 0x400;   // segment 0040h as a linear address
constexpr unsigned LINEAR_TEXT_MEMORY = 0xB8000; // colour text video memory, page 0
// clang-format on

uint8_t* memory_byte(unsigned segment, unsigned offset) {
    unsigned linear = ((segment << 4) + offset) & 0xFFFFF;
    if (linear >= LINEAR_BDA && linear < LINEAR_BDA + sizeof Pc.bda)
        return &Pc.bda[linear - LINEAR_BDA];
    unsigned text_bytes = TEXT_ROWS * TEXT_COLUMNS * 2;
    if (linear >= LINEAR_TEXT_MEMORY && linear < LINEAR_TEXT_MEMORY + text_bytes) {
        unsigned index = linear - LINEAR_TEXT_MEMORY;
        TextCell& cell = Pc.text[index / 2 / TEXT_COLUMNS][index / 2 % TEXT_COLUMNS];
        return index % 2 ? &cell.attr : &cell.ch;
    }
    return nullptr;
}

} // namespace

void pc_screen_changed() {
    ++Pc.screen_serial;
}

int pc_cursor_row() {
    return Pc.bda[BDA_CURSOR_POS + 1];
}
int pc_cursor_col() {
    return Pc.bda[BDA_CURSOR_POS];
}

uint8_t win_peekb(unsigned segment, unsigned offset) {
    const uint8_t* byte = memory_byte(segment, offset);
    return byte ? *byte : 0xFF; // open bus reads as all ones
}

void win_pokeb(unsigned segment, unsigned offset, uint8_t value) {
    uint8_t* byte = memory_byte(segment, offset);
    if (!byte) return;
    bool video = byte < Pc.bda || byte >= Pc.bda + sizeof Pc.bda;
    *byte = value;
    if (video) pc_screen_changed();
}

PoweredOn::PoweredOn() {
    pc.video_mode = VIDEO_MODE_TEXT;
    for (auto& row : pc.text)
        for (TextCell& cell : row) cell = TextCell{' ', 0x07};
    pc.palette = 3;
    pc.cursor_start = 6;
    pc.cursor_end = 7;
    pc.bda[BDA_VIDEO_MODE] = VIDEO_MODE_TEXT;
    pc.bda[0x4A] = TEXT_COLUMNS; // columns of the text mode (word)
    pc.bda[0x84] = TEXT_ROWS - 1;
    pc.bda[BDA_CURSOR_SHAPE] = 7;
    pc.bda[BDA_CURSOR_SHAPE + 1] = 6;
    pc.bda[BDA_BUFFER_HEAD] = BDA_BUFFER_START;
    pc.bda[BDA_BUFFER_TAIL] = BDA_BUFFER_START;
    pc.bda[0x80] = BDA_BUFFER_START; // the buffer's bounds, as the AT BIOS keeps them
    pc.bda[0x82] = BDA_BUFFER_END;
    pc.screen_serial = 1;
}
