// SPDX-License-Identifier: GPL-3.0-or-later
// help/help.h: the topic list and the pager over the help files h00.hlp and on.
#pragma once

#include <cstdint>

// clang-format off
constexpr int HELP_LEFT    = 98; // help_topics: the user pressed Esc in the list
constexpr int HELP_NO_LIST = -1; // help_topics: the list's window could not be opened
// clang-format on

// Runs help with the list's highlight on the topic of file number `topic`
// until the user leaves it with Esc; 0. The screen and hardware cursor are
// given back as they were. Called by the main loop for a help pass.
int help_run(int topic);
// Shows the topic list (opening its window on the first call of a visit) and
// waits: the chosen entry's file number, HELP_LEFT on Esc, HELP_NO_LIST after
// the failure box.
int help_topics(int topic, int row, int column, int width, int height, uint8_t attr,
                uint8_t frame_attr);
// Reads the help file `name` of the screen language (the English one where
// the language has none) and builds the page
// table over it: the text (release it with help_release), or null after a
// failure box.
char* help_load(const char* name);
// Shows the pages of the text help_load built last in the page window until Esc.
void help_pages();
// Frees a text of help_load and forgets its pages.
void help_release(char* text);
