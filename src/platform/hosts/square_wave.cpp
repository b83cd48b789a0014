// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/square_wave.cpp: the speaker's square wave and the stream
// that lays the speaker's timed changes on the device's samples.

#include "platform/hosts/square_wave.h"

#include <algorithm>
#include <cmath>

namespace {

// The correction that rounds a step of the wave at phase 0 over one sample
// (`dt` is a sample's part of a period): a polynomial band-limited step.
float blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

} // namespace

void square_wave_fill(SquareWave& wave, unsigned hz, int16_t* out, int samples) {
    constexpr float FADE_STEP_PER_MS = 1000.0f;
    float step = FADE_STEP_PER_MS / static_cast<float>(std::max(wave.rate_hz, 1000));
    if (hz != 0) wave.sounding_hz = hz;
    float target = hz != 0 ? 1.0f : 0.0f;
    double dt = wave.rate_hz > 0 ? static_cast<double>(wave.sounding_hz) / wave.rate_hz : 0;
    if (dt >= 0.5) dt = 0; // above what the rate can carry: silence
    for (int i = 0; i < samples; i++) {
        if (wave.level < target) wave.level = std::min(target, wave.level + step);
        if (wave.level > target) wave.level = std::max(target, wave.level - step);
        float value = 0.0f;
        if (dt > 0 && wave.level > 0) {
            value = wave.phase < 0.5 ? 1.0f : -1.0f;
            value += blep(wave.phase, dt);
            double half = wave.phase + 0.5;
            value -= blep(half >= 1.0 ? half - 1.0 : half, dt);
            wave.phase += dt;
            if (wave.phase >= 1.0) wave.phase -= 1.0;
        } else if (wave.level == 0) {
            wave.phase = 0;
        }
        out[i] = static_cast<int16_t>(std::lround(value * wave.level * SPEAKER_LEVEL * 32767.0f));
    }
}

uint64_t speaker_stream_time_us(const SpeakerStream& stream, uint64_t index) {
    const uint64_t rate = static_cast<uint64_t>(std::max(stream.wave.rate_hz, 1));
    return stream.start_us + index * 1000000 / rate;
}

size_t speaker_stream_fill(SpeakerStream& stream, const SpeakerChange* changes, size_t count,
                           int16_t* out, int samples) {
    const uint64_t rate = static_cast<uint64_t>(std::max(stream.wave.rate_hz, 1));
    size_t taken = 0;
    int done = 0;
    while (done < samples) {
        // The sample on which the next change lands (at once if it is due).
        int until = samples;
        if (taken < count) {
            const uint64_t at = changes[taken].at_us;
            uint64_t index =
                at <= stream.start_us ? 0 : ((at - stream.start_us) * rate + 999999) / 1000000;
            if (index <= stream.rendered + static_cast<uint64_t>(done)) {
                stream.hz = changes[taken++].hz;
                continue;
            }
            until = static_cast<int>(std::min<uint64_t>(samples, index - stream.rendered));
        }
        square_wave_fill(stream.wave, stream.hz, out + done, until - done);
        done = until;
    }
    stream.rendered += static_cast<uint64_t>(samples);
    return taken;
}

bool speaker_stream_quiet(const SpeakerStream& stream) {
    return stream.hz == 0 && stream.wave.level == 0;
}
