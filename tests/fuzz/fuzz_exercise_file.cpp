// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_exercise_file.cpp: any bytes as an exercise file. The store
// loads, cleans and cuts them; every text of a whole cycle of picks (and one
// more) goes through the line formatter with word wrap on and off; then a
// whole exercise runs on the file as the main loop runs it, in the layout and
// word wrap a hash of the bytes chooses, typed by a seeded typist (mostly
// right, some wrong keys, Backspace, keys with Ctrl held) until its end or
// Esc, its error count checked against its marks after every key.
#include <cstdint>
#include <cstring>
#include <string>

#include "exercises/exercise_files.h"
#include "exercises/line_formatter.h"
#include "exercises/text_exercise.h"
#include "fuzz_machine.h"
#include "soak/exercise_watch.h"

namespace {

constexpr int MOST_KEYS = 120; // then Esc: a long text need not be typed to its end

// Every line of a text: within its 40 characters and its line end, the line
// end last (or before the end mark on the last line), the lengths adding up.
void format_whole_text(const char* text) {
    LineFormatStart = true;
    RunStats.length = 0;
    long total = 0, lines = 0;
    const long most_lines = static_cast<long>(std::strlen(text)) + 1;
    while (const char* line = line_format_next(text, 40)) {
        const size_t length = std::strlen(line);
        const bool last = length > 0 && static_cast<uint8_t>(line[length - 1]) == END_MARK;
        const size_t shown = last ? length - 1 : length;
        if (shown == 0 || shown > 40) fuzz::broken("a line is empty or longer than 40");
        const uint8_t end = static_cast<uint8_t>(line[shown - 1]);
        if (end != LINE_END_WRAP && end != LINE_END_ENTER) fuzz::broken("a line without its end");
        total += static_cast<long>(shown);
        if (++lines > most_lines) fuzz::broken("the formatter does not end");
        if (last) break;
    }
    if (line_format_next(text, 40) != nullptr) fuzz::broken("a line after the last");
    if (RunStats.length != total) fuzz::broken("the length is not the sum of the lines");
}

int PassLayout = LAYOUT_WORDS;
std::string PassPath;

// A pass of the main loop for an exercise on PassPath in PassLayout.
void exercise_pass() {
    PendingActivity = PassLayout == LAYOUT_WORDS ? ACTIVITY_WORDS : ACTIVITY_TEXT;
    ExerciseFileName = PassPath;
    main_loop_pass();
}

std::string key_for(int code) {
    if (code == 13 || code == 10) return "{Enter}";
    if (code == ' ') return "{Space}";
    if (code == '{') return "{{";
    if (code == '}') return "}}";
    if (code > ' ' && code < 127) return std::string(1, static_cast<char>(code));
    return "x";
}

void typed_exercise(uint64_t seed) {
    headless::start(exercise_pass);
    exercise_watch::Watch watch;
    std::string why;
    for (int n = 0; n < MOST_KEYS && headless::running(); ++n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const int pick = static_cast<int>((seed >> 33) % 100);
        const char* wrong[] = {"q", "{Backspace}", "{Ctrl+x}", "{Alt+q}", "{Up}", "{Enter}"};
        headless::keys(pick < 75 ? key_for(presented_key()) : wrong[pick % 6], 40);
        fuzz::settle();
        if (!exercise_watch::exercise_marks_agree(watch, &why)) fuzz::broken(why.c_str());
    }
    for (int n = 0; n < 4 && headless::running(); ++n) {
        headless::keys("{Esc}", 300);
        fuzz::settle();
    }
    if (!headless::finished()) fuzz::broken("Esc does not end the exercise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    // A name the store has not cached, so that it reads these bytes.
    static int name = 0;
    PassPath = fuzz::scratch_dir() + (++name % 2 ? "fuzz1.typ" : "fuzz2.typ");
    fuzz::write_file(PassPath, data, size);

    fuzz::keys("{Enter}"); // the store's box, for a file it refuses
    show_drill_screen();
    if (exercise_file_open(PassPath.c_str())) {
        const int count = exercise_text_count();
        if (count < 1 || count > EXERCISE_MAX_TEXTS) fuzz::broken("a text count out of range");
        for (int i = 0; i <= count; ++i) {
            const char* text = exercise_text_pick();
            HelperOptions.word_wrap = 1;
            format_whole_text(text);
            HelperOptions.word_wrap = 0;
            format_whole_text(text);
        }
    }
    fuzz::drain();

    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    PassLayout = hash & 1 ? LAYOUT_WORDS : LAYOUT_SENTENCES;
    HelperOptions.word_wrap = hash & 2 ? 1 : 0;
    fuzz::keys("{Enter}");
    typed_exercise(hash);
    fuzz::drain();
    text_exercise_release();
    fuzz::check_after_run();
    return 0;
}
