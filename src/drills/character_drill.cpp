// SPDX-License-Identifier: GPL-3.0-or-later
// drills/character_drill.cpp: the character drill: characters drawn at
// random from the DrillSet, each lit on the keyboard until it is typed,
// paced by SkillLevel; counts into RunStats. Owns nothing beyond one run.
#include "drills/character_drill.h"

#include <cstring>
#include <string>

#include "drills/data_files/keyboard_file.h"
#include "drills/drill_screen.h"
#include "drills/onscreen_keyboard.h"
#include "drills/services/hundredths_clock.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/pc.h"
#include "shared_state.h"
#include "shell/services/keyboard_input.h"
#include "shell/services/random.h"

namespace {

// clang-format off
constexpr char CARRIAGE_RETURN = CHAR_ENTER; // what the Enter key types
constexpr int BLINK_THRESHOLD = 76;   // hundredths between blinks, divided by SkillLevel
constexpr int WAITED_CAP = 30000;     // a hesitation this long keeps blinking
constexpr int DRAWS_BEFORE_SEARCH = 4096;
// clang-format on

bool has_key(unsigned char code) {
    KeyRecord record;
    return key_lookup(code, &record);
}

// The next position to prompt: drawn at random, never the position examined
// last, and only a character the keyboard has a key for. A rejected position
// counts as examined, so after it the position presented before may come
// again at once. `last` is updated. The set is usable (two positions or more,
// one of them with a key); should the generator keep missing, the next keyed
// position after the last one is taken, so the drill can never spin forever.
int choose_position(const std::string& set, int* last) {
    const int length = static_cast<int>(set.size());
    for (int draws = 0; draws < DRAWS_BEFORE_SEARCH; ++draws) {
        const int p = random_next() % length;
        if (p == *last) continue;
        *last = p;
        if (has_key(static_cast<unsigned char>(set[static_cast<size_t>(p)]))) return p;
    }
    for (int step = 1; step <= length; ++step) {
        const int p = ((*last < 0 ? 0 : *last) + step) % length;
        if (p != *last && has_key(static_cast<unsigned char>(set[static_cast<size_t>(p)]))) {
            *last = p;
            return p;
        }
    }
    return -1;
}

// The result of waiting for one character.
enum class Outcome { typed, stopped };

// The inner loop: polls the keyboard and paces the prompt until the right
// key, Esc or F1 to F5.
Outcome wait_for(unsigned char wanted) {
    int waited = 0;
    int threshold = 0;
    for (;;) {
        if (keyboard_poll()) {
            ++RunStats.keystrokes;
            const uint8_t typed = KeyboardState.ascii;
            if (typed == wanted) return Outcome::typed;
            if (typed == CHAR_ESC) {
                --RunStats.typed;
                return Outcome::stopped;
            }
            if (is_menu_function_key(KeyboardState.scan)) {
                PendingFunctionKey = KeyboardState.scan;
                StartMenu = menu_of_function_key(KeyboardState.scan);
                return Outcome::stopped;
            }
            // Anything else is an error, keys that type no character included.
            ++RunStats.errors;
            if (has_key(typed))
                flash_key(typed);
            else if (!HelperOptions.quiet)
                speaker_tone(WRONG_KEY_HZ, WRONG_KEY_TICKS);
        }
        // A refused Caps Lock, a held Alt or Ctrl suspend the pacing for the pass.
        if (sync_caps_indicator(true)) continue;
        if (flash_held_modifier()) continue;
        // Time spent in the waits of a prompt or flash takes readings of its
        // own and does not count here; a tone's time does.
        waited += hundredths_clock_step();
        if (waited > WAITED_CAP) waited = WAITED_CAP;
        if (waited > threshold) {
            prompt_key();
            threshold = per_level(BLINK_THRESHOLD);
        }
    }
}

} // namespace

bool drill_set_usable(const char* set) {
    if (set == nullptr || std::strlen(set) < 2) return false;
    // The drill prompts the first Enter key of the set as a carriage return.
    bool enter_seen = false;
    KeyRecord record;
    for (const char* p = set; *p != '\0'; ++p) {
        int code = static_cast<unsigned char>(*p);
        if (code == ENTER_IN_LISTS && !enter_seen) {
            enter_seen = true;
            code = CARRIAGE_RETURN;
        }
        if (key_lookup(code, &record)) return true;
    }
    return false;
}

void run_character_drill() {
    // The lists store the Enter key as 17; the first one is prompted as the
    // carriage return that the Enter key types.
    const bool usable = drill_set_usable(DrillSet.c_str());
    const size_t enter = DrillSet.find(ENTER_IN_LISTS);
    if (enter != std::string::npos) DrillSet[enter] = CARRIAGE_RETURN;
    RunStats.typed = 0;
    KeyLit = false;
    int last = -1;
    // A set with nothing to draw never reaches the drill; should one come,
    // the drill ends at once with nothing typed.
    bool stop = !usable;

    for (;;) {
        restore_key();
        if (stop || RunStats.typed >= RunStats.length) return;
        const int p = choose_position(DrillSet, &last);
        if (p < 0) return;
        const unsigned char c = static_cast<unsigned char>(DrillSet[static_cast<size_t>(p)]);
        present_key(c);
        ++RunStats.typed;
        stop = wait_for(c) == Outcome::stopped;
        // The get-ready message goes once the first character is done.
        if (RunStats.typed < 2) clear_message_row();
    }
}
