// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/character_chooser.h: the dialog behind "Choose Your Own...": the
// user types the characters a drill is to prompt; on acceptance they are
// sorted into four result lists by the keyboard's lists.
#pragma once

#include "shared_state.h"

// clang-format off
constexpr int CHOOSER_ENTRY_ROOM = 50;
// clang-format on

struct ChooserBuffers {
    char entry[CHOOSER_ENTRY_ROOM + 1]; // characters chosen, each once; Enter as 17
    char saved[CHOOSER_ENTRY_ROOM + 1]; // the entry line when the chooser opened
    // Result lists, sized to the DrillSelection lists they are copied into.
    char letters[LETTERS_ROOM + 1];
    char numbers[NUMBERS_ROOM + 1];
    char symbols[SYMBOLS_ROOM + 1];
    char capitals[CAPITALS_ROOM + 1];
};

extern ChooserBuffers& Chooser;

int character_chooser(); // 1 accepted with F10 (10 or more characters), -1 Esc
void chooser_buffers_clear();
