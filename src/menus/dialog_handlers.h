// SPDX-License-Identifier: GPL-3.0-or-later
// menus/dialog_handlers.h: the menu handlers that run an input dialog.
#pragma once

// Empties the texts of the character chooser and of the two file dialogs
// (start-up, from drill_selection_init).
void menu_dialogs_clear();

// Choose Your Own...: the character chooser; its result becomes the lists,
// and `item` of BEGINNER DRILLS shows whether they hold the user's choice.
int sel_choose_own(int item, int unused);
// The file name dialog, then an exercise on the user's own text.
int cmd_own_text(int item, int unused);
// The drill count dialog; DrillCount takes the count accepted.
int cmd_drill_count(int unused, int also_unused);
