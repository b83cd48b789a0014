// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_speaker_timeline.cpp: the web host's sound, played in
// blocks behind the clock: tones keep their pitch and their length whatever
// the block size and however unevenly the blocks are asked for, a tone set
// before the audio ran still sounds whole, and a silent timeline takes its
// place behind the clock again.
#include "platform/hosts/speaker_timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int RATE = 48000;

// An audio device whose blocks are heard one after the other from `from_us`
// on; block k is asked for `ahead_us` before it is heard, plus `early_us(k)`
// earlier still. Each change is set once the clock has reached it, as the
// program sets it. Returns the samples played, the first heard at `from_us`.
template <typename Early>
std::vector<int16_t> play(SpeakerTimeline& t, uint64_t from_us, uint64_t to_us, int block,
                          std::vector<SpeakerChange> changes, uint64_t ahead_us, Early early_us) {
    std::vector<int16_t> out;
    size_t next = 0;
    for (int k = 0;; k++) {
        const uint64_t heard = from_us + static_cast<uint64_t>(k) * block * 1000000 / RATE;
        if (heard >= to_us) break;
        const uint64_t now = heard - ahead_us - early_us(k);
        for (; next < changes.size() && changes[next].at_us <= now; ++next)
            speaker_timeline_set(t, changes[next].at_us, changes[next].hz);
        std::vector<int16_t> samples(static_cast<size_t>(block));
        speaker_timeline_fill(t, now, heard, RATE, samples.data(), block);
        out.insert(out.end(), samples.begin(), samples.end());
    }
    return out;
}

std::vector<int16_t> play(SpeakerTimeline& t, uint64_t from_us, uint64_t to_us, int block,
                          std::vector<SpeakerChange> changes, uint64_t ahead_us = 30000) {
    return play(t, from_us, to_us, block, changes, ahead_us, [](int) { return 0; });
}

// The sounds of the samples: where each starts and ends, and its periods.
struct Sound {
    int first, last, rises;
};

std::vector<Sound> sounds(const std::vector<int16_t>& s, int gap = RATE / 200) {
    std::vector<Sound> found;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == 0) continue;
        const int at = static_cast<int>(i);
        if (found.empty() || at - found.back().last > gap) found.push_back(Sound{at, at, 0});
        found.back().last = at;
        if (s[i] > 0 && (i == 0 || s[i - 1] <= 0)) found.back().rises++;
    }
    return found;
}

constexpr int samples_of_us(uint64_t us) {
    return static_cast<int>(us * RATE / 1000000);
}

// A tone's samples from its start to its end: its length, the fade out's
// millisecond, less the first and last samples of the fades, which round to 0.
constexpr int tone_span(uint64_t us) {
    return samples_of_us(us) + RATE / 1000 - 2;
}

constexpr uint64_t TICK_US = 54925; // one BIOS tick

TEST(SpeakerTimeline, ATickLongToneKeepsItsLengthAndPitchWhateverTheBlockSize) {
    constexpr uint64_t START_US = 1000000, AHEAD_US = 30000;
    for (int block : {128, 1024, 2048, 4096}) {
        SpeakerTimeline t;
        auto s = play(t, START_US, START_US + 600000, block,
                      {{START_US + 200000, 750}, {START_US + 200000 + TICK_US, 0}}, AHEAD_US);
        auto found = sounds(s);
        ASSERT_EQ(found.size(), 1u) << block;
        EXPECT_NEAR(found[0].last - found[0].first, tone_span(TICK_US), 2) << block;
        EXPECT_NEAR(found[0].rises, 41, 1) << block; // 750 Hz for a tick
        // Heard as soon as the audio's pace allows: once the block that
        // plays it has been asked for, and no later than a block after.
        const uint64_t block_us = static_cast<uint64_t>(block) * 1000000 / RATE;
        const uint64_t heard_after =
            static_cast<uint64_t>(found[0].first) * 1000000 / RATE - 200000;
        EXPECT_GE(heard_after, AHEAD_US + block_us) << block;
        EXPECT_LE(heard_after, AHEAD_US + 2 * block_us + 6000) << block;
    }
}

TEST(SpeakerTimeline, BlocksAskedForUnevenlyCutNoToneShortNorDrawItOut) {
    // As a page's audio asks: a burst of blocks when it starts, then blocks
    // in pairs, the second of each asked for a block early.
    auto early = [](int k) -> uint64_t {
        const uint64_t block_us = 1024 * 1000000 / RATE;
        if (k < 6) return (6 - static_cast<uint64_t>(k)) * block_us; // the burst
        return k % 2 == 1 ? block_us : 0;
    };
    SpeakerTimeline t;
    constexpr uint64_t GO = 1300000, CUE = 1600000;
    auto s = play(t, 1000000, 2200000, 1024,
                  {{GO, 1000},
                   {GO + TICK_US, 0},
                   {CUE, 750},
                   {CUE + TICK_US, 550},
                   {CUE + 2 * TICK_US, 650},
                   {CUE + 3 * TICK_US, 0}},
                  30000, early);
    auto found = sounds(s);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0].last - found[0].first, tone_span(TICK_US), 2);
    EXPECT_NEAR(found[1].last - found[1].first, tone_span(3 * TICK_US), 2);
    EXPECT_NEAR(found[1].rises, (750 + 550 + 650) * TICK_US / 1000000, 2);
}

TEST(SpeakerTimeline, AToneSetBeforeTheAudioRanSoundsWhole) {
    // The page's audio starts late (after a key, or a resume that takes time):
    // the whole tone is already in the past when the first block is asked for.
    SpeakerTimeline t;
    speaker_timeline_set(t, 1000000, 600);
    speaker_timeline_set(t, 1000000 + 2 * TICK_US, 0);
    auto found = sounds(play(t, 1330000, 1700000, 1024, {}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_LE(found[0].first, 1);
    EXPECT_NEAR(found[0].last - found[0].first, tone_span(2 * TICK_US), 2);
    EXPECT_TRUE(speaker_timeline_quiet(t));
}

TEST(SpeakerTimeline, AfterAStallTheSilentTimelineTakesItsPlaceBehindTheClockAgain) {
    SpeakerTimeline t;
    play(t, 1000000, 1200000, 1024, {{1050000, 500}, {1100000, 0}});
    EXPECT_TRUE(speaker_timeline_quiet(t));
    // No block for five seconds (a hidden page, a busy thread); then a tone.
    auto found = sounds(play(t, 6200000, 6600000, 1024, {{6300000, 1000}, {6350000, 0}}));
    ASSERT_EQ(found.size(), 1u);
    const uint64_t heard_after = static_cast<uint64_t>(found[0].first) * 1000000 / RATE - 100000;
    EXPECT_LE(heard_after, 30000 + 2 * 21334 + 6000);
}

TEST(SpeakerTimeline, IsQuietOnlyWhenNothingSoundsOrWaits) {
    SpeakerTimeline t;
    EXPECT_TRUE(speaker_timeline_quiet(t));
    speaker_timeline_set(t, 1000000, 440);
    EXPECT_FALSE(speaker_timeline_quiet(t)); // waiting to be played
    std::vector<int16_t> s(4800);
    speaker_timeline_fill(t, 1100000, 1130000, RATE, s.data(), 4800);
    EXPECT_FALSE(speaker_timeline_quiet(t)); // sounding
    speaker_timeline_set(t, 1100000, 0);
    speaker_timeline_fill(t, 1200000, 1230000, RATE, s.data(), 4800);
    EXPECT_TRUE(speaker_timeline_quiet(t)); // ended and faded
}

} // namespace
