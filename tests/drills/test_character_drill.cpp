// SPDX-License-Identifier: GPL-3.0-or-later
// The character drill as the user meets it: random characters from the
// drill set, the counters, the ways a drill ends, wrong keys, Ctrl, Alt and
// Caps Lock, and the pacing of the prompt at each skill level.
#include <algorithm>
#include <cctype>

#include "drills/drill_fixture.h"
#include "platform/machine/bios_keyboard.h"

using namespace drill_fixture;

namespace {

// Types the prompted character `count` times; returns what was asked for.
std::string type_through(int count, unsigned gap_ms = 60) {
    std::string asked;
    for (int i = 0; i < count && headless::running() && !Pass.results; ++i) {
        asked += static_cast<char>(presented_key());
        type_prompted(gap_ms);
    }
    return asked;
}

// Whether the presented key shows its dark face (with the label) rather than
// its plain one.
bool presented_key_dark() {
    KeyRecord record;
    if (!key_lookup(presented_key(), &record)) return false;
    const std::vector<uint8_t> look = pixels(record.key_rect);
    return static_cast<size_t>(std::count(look.begin(), look.end(), 0)) > look.size() / 2;
}

// Lets the blinking go on until the presented key turns to the face asked for.
void wait_for_face(bool dark) {
    bool was = presented_key_dark();
    for (int ms = 0; ms < 2000; ++ms) {
        headless::wait_ms(1);
        const bool now = presented_key_dark();
        if (now != was && now == dark) return;
        was = now;
    }
    ADD_FAILURE() << "the key never turned " << (dark ? "dark" : "plain");
}

bool cue_2_played() {
    return headless::tone_played(750, 1) && headless::tone_played(550, 1) &&
           headless::tone_played(650, 1);
}

} // namespace

TEST(CharacterDrill, TwentyHomeKeysTypedRightReachTheResults) {
    fresh();
    start_drill();
    ASSERT_TRUE(Pass.built);
    EXPECT_EQ(gfx_row(11).substr(14), "20 characters to type");
    std::string asked = type_through(1);
    EXPECT_EQ(gfx_row(11), "") << "the get-ready message goes with the first character";
    asked += type_through(40);
    ASSERT_TRUE(Pass.results);
    EXPECT_EQ(asked.size(), 20u);
    EXPECT_EQ(asked.find_first_not_of("asdfjkl; "), std::string::npos) << asked;
    EXPECT_EQ(RunStats.typed, 20);
    EXPECT_EQ(RunStats.keystrokes, 20);
    EXPECT_EQ(RunStats.errors, 0);
    let_results_show();
    headless::keys("{Esc}");
    EXPECT_TRUE(headless::finished());
    EXPECT_EQ(PendingFunctionKey, KEY_LEFT_WITH_ESC);
}

TEST(CharacterDrill, EscOnTheSeventhCharacterCountsSixAndShowsTheResults) {
    fresh();
    start_drill();
    type_through(6);
    const int seventh = presented_key();
    headless::keys("{Esc}");
    EXPECT_TRUE(Pass.results);
    EXPECT_EQ(RunStats.typed, 6);
    EXPECT_EQ(RunStats.keystrokes, 7) << "Esc is a keystroke";
    EXPECT_EQ(RunStats.errors, 0) << "but not an error";
    KeyRecord record;
    ASSERT_TRUE(key_lookup(seventh, &record));
    EXPECT_FALSE(all_colour(record.key_rect, 0)) << "the last key is restored";
}

TEST(CharacterDrill, FunctionKeysOneToFiveLeaveWithoutResults) {
    struct Case {
        const char* key;
        int pending, start_menu;
    };
    for (const Case& c : {Case{"{F3}", SCAN_F3, MENU_INTERMEDIATE},
                          Case{"{F1}", SCAN_F1, MENU_MAIN}, Case{"{F5}", SCAN_F5, MENU_HELPERS}}) {
        SCOPED_TRACE(c.key);
        fresh();
        start_drill();
        type_through(2);
        headless::keys(c.key);
        EXPECT_TRUE(headless::finished());
        EXPECT_FALSE(Pass.results);
        EXPECT_EQ(PendingFunctionKey, c.pending);
        EXPECT_EQ(StartMenu, c.start_menu);
        EXPECT_EQ(RunStats.typed, 3) << "the abandoned character still counts as presented";
    }
}

TEST(CharacterDrill, RandomChoiceNeverRepeatsAPosition) {
    struct Case {
        const char* letters;
        const char* must_contain;
        const char* must_not_contain;
    };
    // A character twice in the set may come twice; a position may not, except
    // after a position without a key, which counts as the last one examined.
    const Case cases[] = {{"ab", "ab", "aa"}, {"aab", "aa", "bb"}, {"a\xC8", "aaaa", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        fresh();
        lists(c.letters);
        DrillCount = 60;
        start_drill();
        const std::string asked = type_through(60, 30);
        EXPECT_TRUE(Pass.results);
        EXPECT_EQ(asked.size(), 60u);
        EXPECT_NE(asked.find(c.must_contain), std::string::npos) << asked;
        if (*c.must_not_contain) {
            EXPECT_EQ(asked.find(c.must_not_contain), std::string::npos) << asked;
        }
    }
}

TEST(CharacterDrill, TheEnterOfTheListsIsPromptedAsCarriageReturn) {
    fresh();
    lists("a\x11");
    start_drill();
    EXPECT_EQ(DrillSet, std::string("a\r"));
    const std::string asked = type_through(20);
    EXPECT_TRUE(Pass.results);
    EXPECT_NE(asked.find('\r'), std::string::npos);
    EXPECT_EQ(RunStats.errors, 0) << "the Enter key satisfies it";
}

TEST(CharacterDrill, WrongKeysAreCountedAndFlashedOrSounded) {
    struct Case {
        const char* name;
        bool quiet;
        bool capital; // type the prompted letter's capital
        const char* key;
        bool flash, tone;
    };
    const Case cases[] = {
        {"capital", false, true, nullptr, true, false},
        {"F6", false, false, "{F6}", false, true},
        {"arrow", false, false, "{Right}", false, true},
        {"quiet arrow", true, false, "{Right}", false, false},
        // Ctrl+C types 31, which has no key; the held Ctrl is flashed as well.
        {"Ctrl+C", false, false, "{Ctrl+c}", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        HelperOptions.quiet = c.quiet;
        start_drill();
        const int prompted = presented_key();
        headless::clear_tones();
        if (c.capital) {
            headless::keys(std::string(1, static_cast<char>(std::toupper(prompted))));
            // The PressMark stands in the capital's key while the cue sounds.
            KeyRecord capital;
            ASSERT_TRUE(key_lookup(std::toupper(prompted), &capital));
            EXPECT_TRUE(shows_image(KeyboardImage + KB_PRESS_MARK, capital.key_rect.left + 1,
                                    capital.key_rect.top + 1));
        } else {
            headless::keys(c.key);
        }
        headless::wait_ms(500);
        EXPECT_EQ(RunStats.errors, 1);
        EXPECT_EQ(RunStats.keystrokes, 1);
        EXPECT_EQ(presented_key(), prompted) << "a wrong key never moves the drill on";
        EXPECT_EQ(cue_2_played(), c.flash);
        EXPECT_EQ(headless::tone_played(600, 2), c.tone);
    }
}

TEST(CharacterDrill, HeldCtrlOrAltFlashesItsKeyAndHoldsTheBlinking) {
    struct Case {
        const char* down;
        const char* up;
        int record;
    };
    for (const Case& c :
         {Case{"{Ctrl down}", "{Ctrl up}", KEY_CTRL}, Case{"{Alt down}", "{Alt up}", KEY_ALT}}) {
        SCOPED_TRACE(c.down);
        fresh();
        start_drill();
        const Rect held = key_rect(c.record);
        const std::vector<uint8_t> normal = pixels(held);
        headless::clear_tones();
        headless::keys(c.down);
        EXPECT_NE(pixels(held), normal) << "the key is marked";
        headless::wait_ms(2000);
        EXPECT_EQ(clicks(), 0) << "no blinking while it is held";
        EXPECT_GE(headless::tones().size(), 12u) << "a flash after another";
        EXPECT_EQ(RunStats.errors, 0);
        headless::keys(c.up);
        headless::wait_ms(500);
        EXPECT_EQ(pixels(held), normal);
        headless::wait_ms(1500);
        EXPECT_GT(clicks(), 0) << "the prompt blinks again";
    }
}

TEST(CharacterDrill, CapsLockIsShownOrRefused) {
    struct Case {
        const char* name;
        bool capitals_only;
        bool on_before; // left on from an earlier run
    };
    const Case cases[] = {
        {"shown", false, false}, {"refused", true, false}, {"on from before", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        show_drill_screen();
        const Rect caps = key_rect(KEY_CAPS_LOCK);
        const std::vector<uint8_t> normal = pixels(caps);
        if (c.capitals_only) {
            CapitalsOnlyFlag = 1;
            lists("", "", "", "ASDF");
        }
        if (c.on_before) caps_lock_set(CAPS_LOCK_ON);
        start_drill();
        if (!c.on_before) {
            headless::clear_tones();
            headless::keys("{Caps}");
            headless::wait_ms(500);
        }
        const bool caps_on = (bios_shift_flags() & 0x40) != 0;
        EXPECT_EQ(caps_on, !c.capitals_only);
        EXPECT_EQ(CapsShown, !c.capitals_only);
        EXPECT_EQ(RunStats.errors, 0);
        if (c.capitals_only) {
            EXPECT_TRUE(cue_2_played()) << "the Caps Lock key is flashed";
            EXPECT_EQ(pixels(caps), normal) << "and never drawn inverted";
            continue;
        }
        // Inverted: the key's inside is its normal inside with every colour
        // c turned into 3 - c.
        const Rect inside = {caps.left + 1, caps.top + 1, caps.right - 1, caps.bottom - 1};
        const std::vector<uint8_t> now = pixels(inside);
        size_t i = 0, inverted = 0;
        for (int y = inside.top; y <= inside.bottom; ++y)
            for (int x = inside.left; x <= inside.right; ++x, ++i) {
                const int width = caps.right - caps.left + 1;
                inverted += now[i] == 3 - normal[(y - caps.top) * width + (x - caps.left)];
            }
        EXPECT_EQ(inverted, now.size());
        headless::keys("{Caps}");
        headless::wait_ms(200);
        EXPECT_FALSE(CapsShown);
        EXPECT_EQ(pixels(caps), normal) << "switched off, the key looks as before";
    }
}

TEST(CharacterDrill, PromptGoesDarkAtOnceAndBlinksAfterTheLevelsThreshold) {
    struct Case {
        int level;
        int threshold_ms;      // 76 / level hundredths after the key was presented
        unsigned period_ticks; // a click of a tick, then 24 / level hundredths in whole ticks
    };
    for (const Case& c : {Case{1, 760, 6}, Case{2, 380, 4}, Case{3, 250, 3}}) {
        SCOPED_TRACE(c.level);
        fresh();
        SkillLevel = c.level;
        start_drill();
        type_through(1);
        const uint64_t presented_ms = headless::now_ms() - 20; // the key's break came after
        KeyRecord record;
        ASSERT_TRUE(key_lookup(presented_key(), &record));
        headless::wait_ms(static_cast<unsigned>(TICK_MS) + 1 - 20);
        EXPECT_TRUE(all_colour(record.key_rect, 0)) << "a dark block within a tick";
        headless::clear_tones();
        headless::wait_ms(1500);
        ASSERT_GE(clicks(), 2);
        const headless::Tone first = headless::tones()[0];
        // The waited time grows tick by tick from the presentation.
        EXPECT_NEAR(static_cast<double>(first.start_us / 1000 - presented_ms), c.threshold_ms,
                    TICK_MS);
        // Each blink starts on a tick and lasts whole ticks.
        const headless::Tone second = headless::tones()[1];
        const double period_ticks =
            static_cast<double>(second.start_us - first.start_us) / 1000 / TICK_MS;
        EXPECT_NEAR(period_ticks, c.period_ticks, 0.01);
        EXPECT_NEAR(static_cast<double>(first.end_us - first.start_us) / 1000, TICK_MS, 0.1)
            << "the click lasts a tick";
    }
}

TEST(CharacterDrill, KeysTypedWithinTheThresholdNeverBlink) {
    fresh();
    start_drill();
    type_through(1);
    headless::clear_tones();
    // Each key comes 0.70 s after its character was presented. The 76
    // hundredths are counted tick by tick from the presentation, so the first
    // blink may come 13 ticks and a fraction (0.714 s) after it.
    type_through(10, 680); // 680 ms after the previous key's break
    EXPECT_EQ(RunStats.typed, 12);
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_EQ(clicks(), 0);
}

// A blink waits a tick or more in each face; a key typed meanwhile ends the
// wait, and the poll that follows the blink reads it, counts it and answers
// it as it would have after the whole blink.
TEST(CharacterDrill, AKeyTypedDuringABlinkIsAnsweredAtOnce) {
    struct Case {
        const char* name;
        bool quiet;
        int level;
        bool dark; // the face the key is typed during
        bool right;
    };
    const Case cases[] = {
        {"a wrong key while the key is dark", false, 1, true, false},
        {"the right key during the click", false, 1, false, true},
        {"a wrong key during a quiet plain face", true, 3, false, false},
        {"the right key while the key is dark", false, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        HelperOptions.quiet = c.quiet;
        SkillLevel = c.level;
        start_drill();
        headless::wait_ms(1000); // blinking by now
        wait_for_face(c.dark);
        const int prompted = presented_key();
        const int typed = c.right ? prompted : (prompted == 'f' ? 'j' : 'f');
        // Late in the dark face for the right key, whose wait it cuts short.
        const unsigned into_face_ms = c.dark && c.right ? 200 : 10;
        const uint64_t key_ms = headless::now_ms() + into_face_ms;
        headless::keys(std::string(1, static_cast<char>(typed)), into_face_ms);
        // The break came 20 ms after the key: well inside the face, which
        // lasts a tick at least (five at level 1 when dark).
        EXPECT_EQ(headless::now_ms(), key_ms + 20);
        EXPECT_EQ(RunStats.keystrokes, 1);
        EXPECT_EQ(RunStats.errors, c.right ? 0 : 1);
        if (c.right) {
            EXPECT_EQ(RunStats.typed, 2) << "the next character is presented";
            if (c.dark) {
                // The dark wait the key ended counts no time for the next
                // character: its threshold runs from its presentation.
                headless::clear_tones();
                headless::wait_ms(1500);
                ASSERT_GE(clicks(), 1);
                EXPECT_NEAR(static_cast<double>(headless::tones()[0].start_us / 1000 - key_ms - 20),
                            760, TICK_MS);
            }
        } else {
            EXPECT_EQ(presented_key(), prompted);
            EXPECT_TRUE(shows_image(KeyboardImage + KB_PRESS_MARK, key_rect(typed).left + 1,
                                    key_rect(typed).top + 1))
                << "the wrong key is flashed";
        }
    }
}

TEST(CharacterDrill, QuietBlinkingMakesNoSound) {
    fresh();
    HelperOptions.quiet = 1;
    start_drill();
    KeyRecord record;
    ASSERT_TRUE(key_lookup(presented_key(), &record));
    headless::wait_ms(800);
    std::vector<std::vector<uint8_t>> looks;
    for (int i = 0; i < 40; ++i) {
        headless::wait_ms(10);
        const std::vector<uint8_t> look = pixels(record.key_rect);
        if (looks.empty() || looks.back() != look) looks.push_back(look);
    }
    EXPECT_GE(looks.size(), 3u) << "the key still blinks";
    EXPECT_TRUE(headless::tones().empty());
}

TEST(CharacterDrill, ASetWithNothingToDrawEndsAtOnce) {
    // The drill selection refuses such sets; the drill itself never hangs or
    // divides by zero on one.
    for (const char* set : {"", "a", "\xC8\xC9", "\xFF\xFE\x80"}) {
        SCOPED_TRACE(set);
        fresh();
        DrillSet = set;
        RunStats.length = 20;
        RunStats.typed = RunStats.keystrokes = RunStats.errors = 0;
        run_character_drill();
        EXPECT_EQ(RunStats.typed, 0);
    }
}

TEST(CharacterDrill, FromTheFirstMenuToTheResultsAndAgain) {
    static char program_name[] = "kstrider";
    static char* argv[] = {program_name, nullptr};
    headless::reset();
    headless::start([] { kstrider_main(1, argv); });
    headless::wait_ms(60000); // the title screens give way to the menus
    headless::keys("{F10}");
    headless::wait_ms(3000); // the countdown
    ASSERT_EQ(ScreenState, SCREEN_DRILL);
    EXPECT_EQ(RunStats.typed, 1);
    std::string asked = type_through(20);
    EXPECT_EQ(asked.size(), 20u);
    let_results_show();
    EXPECT_EQ(RunStats.typed, 20);
    EXPECT_EQ(RunStats.errors, 0);
    headless::keys("{Enter}"); // another drill at once, without the menus
    headless::wait_ms(3000);
    EXPECT_EQ(ScreenState, SCREEN_DRILL);
    EXPECT_EQ(RunStats.typed, 1);
    EXPECT_EQ(RunStats.keystrokes, 0);
    headless::keys("{Esc}");
    let_results_show();
    headless::keys("{Esc}");
    EXPECT_EQ(ScreenState, SCREEN_TEXT_MODE) << "the menus again";
    EXPECT_NE(headless::screen_text().find("MAIN MENU"), std::string::npos);
    headless::request_quit();
}
