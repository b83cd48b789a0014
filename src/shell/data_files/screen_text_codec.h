// SPDX-License-Identifier: GPL-3.0-or-later
// shell/data_files/screen_text_codec.h: the screen-text file's scrambling,
// both ways, for the loader, the generator and the tests.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint8_t SCREEN_TEXT_MASK = 0x5B; // the scrambling byte shared with tools/make_screentext

// Undoes the file's scrambling in place (block of `length` bytes).
void screen_text_unscramble(uint8_t* block, size_t length);
// The file's form of a plain block, in place (used by the generator and tests).
void screen_text_scramble(uint8_t* block, size_t length);
