// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_preview.h: screenshots of a keyboard file as
// the drill screen shows it, plain and with its helpers, lit, flashed and
// Caps Lock keys, drawn from the file's own geometry.
#pragma once

#include <string>

// Draws the keyboard held in KeyboardImage in each look and saves it as
// "<prefix>-<look>.png". False when a PNG cannot be written.
bool keyboard_preview(const std::string& prefix);
