// SPDX-License-Identifier: GPL-3.0-or-later
// drills/character_drill.h: the character drill: random characters from the
// DrillSet, each lit on the keyboard until it is typed, paced by SkillLevel.
#pragma once

void run_character_drill();

// Whether a drill can draw from `set`: at least two positions, at least one
// of them a character with a key.
bool drill_set_usable(const char* set);
