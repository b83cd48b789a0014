// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_picture.h: drawing a keyboard with the
// graphics layer and cutting it into the keyboard data file's image.
#pragma once

#include <cstdint>

#include "keyboard_block.h"
#include "keyboard_layouts.h"

// Draws the keyboard of `layout` on the machine's screen (mode 4, palette 3,
// blue background) and fills `image` (KEYBOARD_IMAGE_SIZE bytes, cleared
// first) with its KeyTable, picture, labels, PressMark, helper geometry,
// lists and screen-text name field, and `content` with what the image cannot
// hold. Needs the fonts loaded.
void keyboard_build(const KeyboardLayout& layout, uint8_t* image, BlockContent* content);
