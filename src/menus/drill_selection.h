// SPDX-License-Identifier: GPL-3.0-or-later
// menus/drill_selection.h: which characters a character drill prompts: the
// start-up of the drill selection, the DrillSet joined from the
// DrillSelection's lists, the TypeableSet of the keyboard (shared values of
// shared_state.h) and the BEGINNER DRILLS handlers. The lists and marks they
// share are drill_lists.h's, the dialog handlers dialog_handlers.h's.
#pragma once

#include "drills/character_drill.h" // drill_set_usable, which drill_set_build applies
#include "menus/dialog_handlers.h"
#include "menus/drill_lists.h"
#include "shared_state.h"

// TypeableSet, the lists at the home keys, the check-lists' groups from the
// keyboard in use and the dialogs' texts emptied: 0, or 3 when TypeableSet
// cannot be allocated.
int drill_selection_init();
// Joins the lists into DrillSet, sets RunStats length to DrillCount and the
// lesson text area. 0; 3 after an error box when no character can be drawn
// from the set (empty, a single position, or no character with a key).
int drill_set_build();

// The BEGINNER DRILLS handlers: each rebuilds the lists and marks its own
// `item` of the menu.
int sel_home_keys(int item, int unused);
int sel_punctuation(int item, int unused);
int sel_capitals_only(int item, int unused);
int sel_do_it_all(int item, int unused);
