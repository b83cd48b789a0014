// SPDX-License-Identifier: GPL-3.0-or-later
// drills/onscreen_keyboard.h: the keyboard of the drill screen. Draws the
// picture with its helpers, lights the key to type next (and its Shift),
// blinks it while the user hesitates, marks wrong keys, shows Caps Lock.
#pragma once

#include <cstdint>

#include "drills/data_files/keyboard_file.h"

extern bool& KeyLit;    // CurrentKey is drawn lit
extern bool& CapsShown; // the Caps Lock key is drawn inverted

void show_drill_screen();
void select_key(int code);
void present_key(int code);
int presented_key(); // the character of CurrentKey, the one being asked for
void prompt_key();
void restore_key();
void flash_key(int record);
// clang-format off
constexpr int CAPS_INDICATOR_OFF = 0, CAPS_INDICATOR_ON = 1, CAPS_INDICATOR_SET_UP = 2;
// clang-format on
// Set-up takes the Caps Lock key's place from the keyboard file (at start-up);
// on and off draw it inverted or as it was.
void caps_indicator(int mode);
bool sync_caps_indicator(bool enforce); // true when Caps Lock was refused
// A held Alt or Ctrl flashes its key (Alt first) after KeyboardState's ascii,
// scan, ctrl and alt are cleared, so the lesson's pacing waits for that pass.
// True when one was held.
bool flash_held_modifier();
// Saves the reference blank key's face sized to `rect` into `image`.
bool make_blank_face(const Rect& rect, uint8_t* image, size_t capacity);
void hide_labels();
void draw_home_frames();
void draw_finger_lines();
void clear_message_row();
