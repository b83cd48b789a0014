// SPDX-License-Identifier: GPL-3.0-or-later
// drills/character_drill.h: the character drill: random characters from the
// DrillSet, each lit on the keyboard until it is typed, paced by SkillLevel.
#pragma once

void run_character_drill();
