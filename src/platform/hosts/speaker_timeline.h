// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/speaker_timeline.h: the speaker's stream (square_wave.h's SpeakerStream)
// for an audio callback that may not wait and asks for blocks of samples at
// an uneven pace, early or late: each tone still sounds exactly as long as
// the program held it, and the sound follows the host's clock a steady delay
// behind, as short as the audio's own pace allows. Used by the web host, whose
// audio runs in blocks on the page's own thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hosts/square_wave.h"

struct SpeakerTimeline {
    SpeakerStream stream{};             // its wave zeroed too
    std::vector<SpeakerChange> changes; // not yet played, oldest first
    bool placed = false;                // the stream has its place behind the clock
    double delay_us = 0;                // how long after its host time a sample is heard
};

// Records a change of the speaker at host time `at_us`.
void speaker_timeline_set(SpeakerTimeline& t, uint64_t at_us, unsigned hz);
// The next `samples` samples at `rate_hz`, asked for at host time `now_us`
// and heard from host time `heard_us` on. They play the stream from
// `delay_us` before `heard_us`; the delay grows to what the audio needs (the
// span a block plays must be over when the block is asked for) and shrinks
// back in silence. A change that comes too late for its place (the audio
// started late, or ran ahead) is played at once and the ones after it keep
// their spacing; in silence the stream takes its place behind the clock again.
void speaker_timeline_fill(SpeakerTimeline& t, uint64_t now_us, uint64_t heard_us, int rate_hz,
                           int16_t* out, int samples);
// Nothing sounds or is still to be played: the audio may stop.
bool speaker_timeline_quiet(const SpeakerTimeline& t);
