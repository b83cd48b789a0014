// SPDX-License-Identifier: GPL-3.0-or-later
// shell/data_files/screen_text_codec.cpp: the screen-text file's scrambling, both ways.
// Kept apart from the loader so that tools/make_screentext builds it alone.
#include "shell/data_files/screen_text_codec.h"

#include <algorithm>

// The file stores each pair of bytes swapped and masked, after the whole
// block but its last two bytes was reversed. Decoding walks the block once,
// in place: byte i is masked after the swap of its pair, so the very last byte
// (the partner of the last swap) is never masked.
void screen_text_unscramble(uint8_t* block, size_t length) {
    if (length < 2) return;
    for (size_t i = 0; i + 2 <= length; ++i) {
        if (i % 2 == 0) std::swap(block[i], block[i + 1]);
        block[i] ^= SCREEN_TEXT_MASK;
    }
    std::reverse(block, block + (length - 2));
}

// The exact inverse of screen_text_unscramble: the reversal first, then each
// step of the decoding undone from the last to the first.
void screen_text_scramble(uint8_t* block, size_t length) {
    if (length < 2) return;
    std::reverse(block, block + (length - 2));
    for (size_t i = length - 1; i-- > 0;) {
        block[i] ^= SCREEN_TEXT_MASK;
        if (i % 2 == 0) std::swap(block[i], block[i + 1]);
    }
}
