// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/speaker_timeline.cpp: where the speaker's stream stands behind the
// clock for an audio callback that may not wait. The samples themselves are
// the shared stream's (square_wave.cpp); this owns only its place and its delay.
#include "platform/hosts/speaker_timeline.h"

#include <algorithm>

namespace {

// clang-format off
// A program that switches the speaker faster than the audio plays keeps only
// this many changes waiting; later ones then replace the last.
constexpr size_t MAX_WAITING_CHANGES = 4096;
constexpr double DELAY_MARGIN_US = 5000; // beyond what the audio's pace needs
constexpr double DELAY_EASING    = 0.05; // in silence the delay shrinks by this part of a block
// clang-format on

// Puts the stream's next sample at host time `at_us`.
void place(SpeakerStream& stream, uint64_t at_us) {
    stream.start_us = at_us;
    stream.rendered = 0;
}

} // namespace

void speaker_timeline_set(SpeakerTimeline& t, uint64_t at_us, unsigned hz) {
    if (!t.changes.empty() && at_us < t.changes.back().at_us) at_us = t.changes.back().at_us;
    if (t.changes.size() >= MAX_WAITING_CHANGES) {
        t.changes.back().hz = hz;
        return;
    }
    t.changes.push_back(SpeakerChange{at_us, hz});
}

void speaker_timeline_fill(SpeakerTimeline& t, uint64_t now_us, uint64_t heard_us, int rate_hz,
                           int16_t* out, int samples) {
    if (samples <= 0 || rate_hz <= 0) return;
    SpeakerStream& s = t.stream;
    if (rate_hz != s.wave.rate_hz) {
        const uint64_t next = t.placed ? speaker_stream_time_us(s, s.rendered) : 0;
        s.wave.rate_hz = rate_hz;
        if (t.placed) place(s, next);
    }
    const double block_us = samples * 1e6 / rate_hz;
    const bool silent = speaker_stream_quiet(s);
    // The span this block plays must be over now: it ends `delay` before
    // the block is heard.
    const double ahead_us = heard_us > now_us ? static_cast<double>(heard_us - now_us) : 0.0;
    const double needed_us = ahead_us + block_us + DELAY_MARGIN_US;
    if (needed_us > t.delay_us) {
        t.delay_us = needed_us;
    } else if (silent) {
        t.delay_us = std::max(needed_us, t.delay_us - block_us * DELAY_EASING);
    }
    const double target_us = std::max(0.0, static_cast<double>(heard_us) - t.delay_us);
    // In silence the stream takes its place behind the clock again: the
    // audio may have started late, stalled, or asked for blocks early.
    const auto position = static_cast<double>(speaker_stream_time_us(s, s.rendered));
    if (!t.placed || (silent && (position > target_us || position < target_us - block_us))) {
        place(s, static_cast<uint64_t>(target_us));
        t.placed = true;
    }
    // A change already behind the stream starts now, and every change after
    // it is played as much later (the stream's times move back), so that no
    // tone is cut short.
    const uint64_t next = speaker_stream_time_us(s, s.rendered);
    if (!t.changes.empty() && t.changes.front().at_us < next)
        s.start_us -= std::min(s.start_us, next - t.changes.front().at_us);
    const size_t taken = speaker_stream_fill(s, t.changes.data(), t.changes.size(), out, samples);
    t.changes.erase(t.changes.begin(), t.changes.begin() + static_cast<long>(taken));
}

bool speaker_timeline_quiet(const SpeakerTimeline& t) {
    return t.changes.empty() && speaker_stream_quiet(t.stream);
}
