// SPDX-License-Identifier: GPL-3.0-or-later
// shell/title/title_screens.h: the title sequence at start-up and the closing
// screen at the end, all wording from ScreenText.
#pragma once

void title_sequence(); // leaves the saved screen for start-up to restore
void closing_screen();
