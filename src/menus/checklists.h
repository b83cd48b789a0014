// SPDX-License-Identifier: GPL-3.0-or-later
// menus/checklists.h: the check-list sub-menus ADD MORE LETTERS, ADD
// NUMBERS and ADD CAPITALS (MenuTable slots 6 to 8) and their handlers.
#pragma once

#include "menus/menu_engine.h"

int checklist_run(int slot, const MenuPlacementRecord& placement); // 97 help, 0 left, 99 no window
void checklist_toggle(int slot);
// The BEGINNER DRILLS handlers of the three check-lists: each runs its
// check-list, rebuilds its list and marks its own `item` of the menu.
int sel_add_letters(int item, int unused);
int sel_add_numbers(int item, int unused);
int sel_add_capitals(int item, int unused);

// The groups of ADD MORE LETTERS and ADD CAPITALS from the keyboard in use,
// in the group sizes of the menu tables: the home keys, then the LetterList
// cut group by group, the CapitalList cut as many capitals a group as its
// letter group has letters (what is left over joins the last group). Their
// labels show them, and the BEGINNER DRILLS and KEYBOARD HELPERS items that
// name the home keys name the keyboard's. On the US keyboard every text comes
// out as the tables have it. Called by drill_selection_init.
void checklist_groups_from_keyboard();
