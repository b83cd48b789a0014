// SPDX-License-Identifier: GPL-3.0-or-later
// dialogs/file_dialogs.h: the file name dialog of "Type YOUR Own Text..."
// and the drill count dialog of "Change Drill Count...".
#pragma once

// Returns the file name text: the name accepted with Enter, as typed (the
// field shows it in capitals), or after Esc the text the dialog opened with.
const char* file_name_dialog();
// 1 when a count of 11 to 999 was accepted (drill_count_value() gives it), -1 on Esc.
int drill_count_dialog();
int drill_count_value();          // the decimal value of the count text
void file_dialog_buffers_clear(); // empties both dialogs' texts and saved copies
