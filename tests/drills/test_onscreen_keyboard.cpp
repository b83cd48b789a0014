// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard picture of the drill screen: lit keys with their Shift,
// hidden labels, the PressMark of a flash, the Caps Lock indicator, the
// helpers' frames and lines, and the waits of a blink and a flash.
#include <algorithm>

#include "drills/drill_fixture.h"

using namespace drill_fixture;

namespace {

// The drill screen as it first appears, in direct mode.
std::vector<uint8_t> fresh_screen() {
    show_drill_screen();
    return pixels({0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1});
}

std::vector<uint8_t> part(const std::vector<uint8_t>& screen, const Rect& r) {
    std::vector<uint8_t> out;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) out.push_back(screen[y * SCREEN_WIDTH + x]);
    return out;
}

} // namespace

TEST(OnscreenKeyboard, ACapitalLightsItsShiftKeyAndBothAreRestored) {
    fresh();
    const std::vector<uint8_t> normal = fresh_screen();
    lists("", "", "", "AB");
    DrillCount = 2;
    start_drill();
    const int capital = presented_key();
    KeyRecord record;
    ASSERT_TRUE(key_lookup(capital, &record));
    ASSERT_GT(record.second_key, 0) << "a capital needs a Shift key";
    const Rect shift = key_rect(record.second_key);
    EXPECT_TRUE(all_colour(record.key_rect, 0)) << "the letter key goes dark";
    EXPECT_TRUE(all_colour(shift, 0)) << "and so does its Shift";
    headless::keys(key_for(capital));
    headless::keys(key_for(presented_key()));
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_TRUE(Pass.results);
    EXPECT_EQ(pixels(record.key_rect), part(normal, record.key_rect));
    EXPECT_EQ(pixels(shift), part(normal, shift));
}

TEST(OnscreenKeyboard, AKeyTypedBeforeItsFirstPromptIsNeverDrawn) {
    fresh();
    const std::vector<uint8_t> normal = fresh_screen();
    const Rect a = key_rect('a');
    present_key('a');
    EXPECT_FALSE(KeyLit);
    restore_key();
    EXPECT_EQ(pixels(a), part(normal, a));
    present_key('a');
    prompt_key();
    EXPECT_TRUE(KeyLit);
    EXPECT_TRUE(all_colour(a, 0));
    restore_key();
    EXPECT_FALSE(KeyLit);
    EXPECT_EQ(pixels(a), part(normal, a));
}

// The two-row Enter of an ISO keyboard is lit as two rectangles, the upper
// part and its second key, the lower part: it goes dark whole, and while it
// blinks no seam or outline shows between the parts.
TEST(OnscreenKeyboard, TheTwoRowEnterGoesDarkWholeAndBlinksWithoutASeam) {
    fresh("german");
    const std::vector<uint8_t> normal = fresh_screen();
    const Rect upper = key_rect(KEY_ENTER), lower = key_rect(KEY_ENTER_LOWER);
    HelperOptions.quiet = 1;
    present_key(KEY_ENTER);
    prompt_key();
    EXPECT_TRUE(all_colour(upper, 0));
    EXPECT_TRUE(all_colour(lower, 0));
    prompt_key(); // the dark half of a blink, the label standing out
    EXPECT_TRUE(all_colour(lower, 0));
    EXPECT_TRUE(all_colour({upper.left, upper.bottom, upper.right, upper.bottom}, 0))
        << "the row the parts meet on";
    EXPECT_FALSE(all_colour(upper, 0)) << "the return arrow shows";
    restore_key();
    EXPECT_EQ(pixels(upper), part(normal, upper));
    EXPECT_EQ(pixels(lower), part(normal, lower));
}

TEST(OnscreenKeyboard, HiddenKeysBlankEveryUnshiftedFaceButTheReferenceKeys) {
    // keyboard, the fewest keys blanked: every character key of its main block
    const struct {
        const char* keyboard;
        int keys;
    } cases[] = {{"enkbscrn", 47}, {"german", 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        fresh(c.keyboard);
        const std::vector<uint8_t> normal = fresh_screen();
        HelperOptions.hidden_keys = 1;
        const uint32_t ticks = bios_tick_count();
        show_drill_screen();
        const uint32_t took = bios_tick_count() - ticks;
        const Rect reference = key_rect(KEY_REFERENCE_BLANK);
        const Rect line_end = key_rect(KEY_LINE_END);
        int blanked = 0;
        for (int code = 0; code < 128; ++code) {
            KeyRecord record;
            if (!key_lookup(code, &record) || record.second_key > 0) continue;
            const Rect& r = record.key_rect;
            // Records 3, 4 and 10 keep their labels, and with them record 13,
            // which is the line-end key's Enter.
            if (code == KEY_REFERENCE_BLANK || code == KEY_ENTER_LOWER || code == KEY_LINE_END ||
                code == KEY_ENTER) {
                EXPECT_EQ(pixels(r), part(normal, r)) << "record " << code << " keeps its label";
                continue;
            }
            // The key's inside and bottom row show the reference blank face.
            const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
            const Rect face = {reference.left + 1, reference.top, reference.left + w - 2,
                               reference.top + h - 2};
            EXPECT_EQ(pixels({r.left + 1, r.top + 1, r.right - 1, r.bottom}), part(normal, face))
                << "code " << code;
            ++blanked;
        }
        EXPECT_GE(blanked, c.keys);
        // The labels go one after another: a pause of a hundredth, which is a
        // whole tick, after every other key.
        EXPECT_GE(took, static_cast<uint32_t>(blanked / 2));
        EXPECT_LE(took, static_cast<uint32_t>(blanked / 2 + 3));
        EXPECT_NE(pixels(key_rect('q')), part(normal, key_rect('q')));
        EXPECT_EQ(pixels(line_end), part(normal, line_end)) << "the Enter key keeps its label";
    }
}

TEST(OnscreenKeyboard, AHiddenKeyShowsItsLabelWhileItBlinks) {
    fresh();
    HelperOptions.hidden_keys = 1;
    HelperOptions.quiet = 1;
    start_drill();
    KeyRecord record;
    ASSERT_TRUE(key_lookup(presented_key(), &record));
    headless::wait_ms(780);
    bool label_seen = false;
    for (int i = 0; i < 60 && !label_seen; ++i) {
        headless::wait_ms(5);
        size_t dark = 0;
        const std::vector<uint8_t> look = pixels(record.key_rect);
        for (uint8_t p : look) dark += p == 0;
        label_seen = dark < look.size() && dark * 10 > look.size() * 7;
    }
    EXPECT_TRUE(label_seen) << "the label stands out on the dark key";
}

TEST(OnscreenKeyboard, AFlashPutsThePressMarkAtTheKeysOffset) {
    struct Case {
        int record;
        int offset_entry; // -1: the offset of every other key, 1
    };
    for (const Case& c : {Case{KEY_SPACE, 11}, Case{KEY_CTRL, KEY_CTRL}, Case{'a', -1}}) {
        SCOPED_TRACE(c.record);
        fresh();
        HelperOptions.quiet = 1; // the flash then waits, and the test looks meanwhile
        const std::vector<uint8_t> normal = fresh_screen();
        headless::start([&] { flash_key(c.record); });
        const Rect r = key_rect(c.record);
        const int offset =
            c.offset_entry < 0 ? 1 : keyboard_word(KB_MARK_OFFSETS + 2 * c.offset_entry);
        EXPECT_TRUE(shows_image(KeyboardImage + KB_PRESS_MARK, r.left + offset, r.top + 1));
        headless::wait_ms(1000);
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(pixels(r), part(normal, r));
    }
}

TEST(OnscreenKeyboard, QuietBlinksAndFlashesWaitTheLevelsHundredthsInTicks) {
    struct Case {
        int level;
        uint32_t flash_ticks, blink_ticks;
    };
    // A flash waits 36 / level hundredths; a later prompt 4 / level plain and
    // 24 / level dark; each wait ends on the first tick that reaches it, the
    // tick being 5 or 6 hundredths.
    for (const Case& c : {Case{1, 7, 1 + 5}, Case{2, 4, 1 + 3}, Case{3, 3, 1 + 2}}) {
        SCOPED_TRACE(c.level);
        fresh();
        HelperOptions.quiet = 1;
        SkillLevel = c.level;
        uint32_t flash_ticks = 0, blink_ticks = 0;
        headless::start([&] {
            show_drill_screen();
            uint32_t t = bios_tick_count();
            flash_key('a');
            flash_ticks = bios_tick_count() - t;
            present_key('j');
            prompt_key();
            t = bios_tick_count();
            prompt_key();
            blink_ticks = bios_tick_count() - t;
        });
        headless::wait_ms(2000);
        ASSERT_TRUE(headless::finished());
        EXPECT_EQ(flash_ticks, c.flash_ticks);
        EXPECT_EQ(blink_ticks, c.blink_ticks);
        EXPECT_TRUE(headless::tones().empty());
    }
}

// What the user sees of a quiet blink at the advanced level: the plain face
// for one tick (4 / 3 hundredths), the dark face for two (24 / 3), each phase
// whole ticks, so that even the short one lasts several frames.
TEST(OnscreenKeyboard, EveryPhaseOfABlinkLastsWholeTicks) {
    fresh();
    HelperOptions.quiet = 1;
    SkillLevel = 3;
    headless::start([] {
        show_drill_screen();
        present_key('j');
        for (;;) prompt_key();
    });
    const Rect r = key_rect('j');
    std::vector<uint8_t> look = pixels(r);
    std::vector<std::pair<uint64_t, bool>> changes; // virtual time, dark face
    while (headless::now_ms() < 1500) {
        headless::wait_ms(1);
        const std::vector<uint8_t> now = pixels(r);
        const size_t dark_pixels = static_cast<size_t>(std::count(now.begin(), now.end(), 0));
        if (now != look) changes.push_back({headless::now_ms(), dark_pixels > now.size() / 2});
        look = now;
    }
    ASSERT_GE(changes.size(), 10u);
    for (size_t i = 2; i < changes.size(); ++i) {
        const double ticks = (changes[i].first - changes[i - 1].first) / TICK_MS;
        // The phase that ended at change i: dark when change i shows the plain face.
        const double expected = changes[i].second ? 1 : 2;
        EXPECT_NEAR(ticks, expected, 1.5 / TICK_MS) << "change " << i;
    }
}

TEST(OnscreenKeyboard, CapsLockOffRestoresTheKeyEvenWithHiddenLabels) {
    fresh();
    HelperOptions.hidden_keys = 1;
    show_drill_screen();
    const Rect caps = key_rect(KEY_CAPS_LOCK);
    const std::vector<uint8_t> blank = pixels(caps);
    caps_indicator(CAPS_INDICATOR_ON);
    EXPECT_TRUE(CapsShown);
    const std::vector<uint8_t> shown = pixels(caps);
    size_t inverted_blank = 0;
    for (size_t i = 0; i < shown.size(); ++i) inverted_blank += shown[i] == 3 - blank[i];
    EXPECT_LT(inverted_blank, shown.size()) << "the inverted key shows its label";
    caps_indicator(CAPS_INDICATOR_OFF);
    EXPECT_FALSE(CapsShown);
    EXPECT_EQ(pixels(caps), blank);
}

TEST(OnscreenKeyboard, HelpersDrawHomeFramesAndFingerLinesInColourZero) {
    fresh();
    const std::vector<uint8_t> plain = fresh_screen();
    HelperOptions.outline_home_keys = 1;
    HelperOptions.finger_lines = 1;
    show_drill_screen();

    std::vector<Rect> drawn;
    for (int k = 0; k < 2; ++k) {
        const Rect f = keyboard_rect(KB_HOME_FRAMES + 8 * k);
        for (int inset = 0; inset < 2; ++inset) {
            const Rect g = {f.left + inset, f.top + inset, f.right - inset, f.bottom - inset};
            drawn.push_back({g.left, g.top, g.right, g.top});
            drawn.push_back({g.left, g.bottom, g.right, g.bottom});
            drawn.push_back({g.left, g.top, g.left, g.bottom});
            drawn.push_back({g.right, g.top, g.right, g.bottom});
        }
    }
    const int step = keyboard_word(KB_FINGER_STEP);
    const int x0 = keyboard_word(KB_FINGER_ORIGIN_X), y0 = keyboard_word(KB_FINGER_ORIGIN_Y);
    for (int steps : {1, 2, 3, 5, 7, 8, 9})
        for (int k = 0; k < 7; ++k) {
            const Rect s = keyboard_rect(KB_FINGER_SEGMENTS + 8 * k);
            const int x = x0 + steps * step;
            drawn.push_back({std::max(0, s.left + x), s.top + y0,
                             std::min(SCREEN_WIDTH - 1, s.right + x), s.bottom + y0});
        }
    bool changed = false;
    for (const Rect& r : drawn) {
        EXPECT_TRUE(all_colour(r, 0))
            << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        changed = changed || part(plain, r) != pixels(r);
    }
    EXPECT_TRUE(changed) << "the helpers draw over the picture";
}
