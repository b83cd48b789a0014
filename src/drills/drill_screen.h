// SPDX-License-Identifier: GPL-3.0-or-later
// drills/drill_screen.h: the text above the keyboard picture and the
// measurement of a run: the drill header, the countdown, the elapsed-time
// clock and the results page, over RunStats (shared_state.h).
#pragma once

#include "drills/services/hundredths_clock.h"
#include "shared_state.h"

void show_drill_header();
void get_ready();
// With the start flag, start_time becomes now. The text "MM:SS" of the time
// since start_time, valid until the next call.
const char* clock_text(bool start);
void show_results();

// The results arithmetic (16-bit results, truncating division, products
// without overflow).
struct ResultFigures {
    int net_wpm, gross_wpm, accuracy, seconds;
};
ResultFigures results_compute(int typed, int keystrokes, int errors, int minutes, int seconds);
