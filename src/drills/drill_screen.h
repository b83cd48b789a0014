// SPDX-License-Identifier: GPL-3.0-or-later
// drills/drill_screen.h: the text above the keyboard picture and the
// measurement of a run: the drill header, the countdown, the elapsed-time
// clock, RunStats, the hundredths clock and the results page.
#pragma once

#include <cstdint>

struct RunStatsRecord {
    int length;         // characters the run asks for
    int typed;          // characters completed
    int keystrokes;     // keys read
    int errors;         // wrong keystrokes
    int64_t start_time; // calendar seconds at the end of the countdown
};

extern RunStatsRecord RunStats;
extern int best_net_wpm; // the best net speed of the program run

struct TextArea {
    int top, left, bottom, right; // graphics text rows and columns, from 1
};
extern TextArea LessonTextArea; // where the lesson writes; the countdown returns to it

void show_drill_header();
void get_ready();
// With the start flag, start_time becomes now. The text "MM:SS" of the time
// since start_time (a static buffer).
const char* clock_text(bool start);
void delay_hundredths(unsigned n);
void hundredths_clock_read(); // a reading that later steps count from
int hundredths_clock_step();  // a reading; hundredths since the last, modulo 100
void show_results();

// The results arithmetic (16-bit results, truncating division, products
// without overflow).
struct ResultFigures {
    int net_wpm, gross_wpm, accuracy, seconds;
};
ResultFigures results_compute(int typed, int keystrokes, int errors, int minutes, int seconds);
