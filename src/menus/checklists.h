// SPDX-License-Identifier: GPL-3.0-or-later
// menus/checklists.h: the check-list sub-menus ADD MORE LETTERS, ADD
// NUMBERS and ADD CAPITALS (MenuTable slots 6 to 8) and their handlers.
#pragma once

#include "menus/menu_engine.h"

int checklist_run(int slot, const MenuPlacementRecord& placement); // 97 help, 0 left, 99 no window
void checklist_toggle(int slot);
int sel_add_letters(int item, int second);
int sel_add_numbers(int item, int second);
int sel_add_capitals(int item, int second);
