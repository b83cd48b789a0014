// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/square_wave.h: the PC speaker's square wave as sound
// samples: band-limited, so that high tones stay clean, and faded in and out
// over a millisecond instead of clicking. A new tone starts on a rising edge;
// a change of pitch keeps the phase. Shared by the SDL and web hosts.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr float SPEAKER_LEVEL = 0.2f; // of full scale

struct SquareWave {
    int rate_hz;          // samples a second
    double phase;         // 0..1 within a period, 0 the rising edge
    unsigned sounding_hz; // the pitch that sounds (it outlives the tone by its fade)
    float level;          // 0..1, the fade
};

// Fills `samples` mono samples for the speaker at `hz` (0 silent).
void square_wave_fill(SquareWave& wave, unsigned hz, int16_t* out, int samples);

// The speaker as the sound device plays it: the program's changes of the
// speaker, each at its host time, laid out on a stream of samples whose first
// sample stands for the host time start_us. A change lands on the sample of
// its time, so every tone keeps its length and its place however the
// device's buffers fall.
struct SpeakerChange {
    uint64_t at_us; // host time
    unsigned hz;    // 0 silent
};
struct SpeakerStream {
    SquareWave wave;
    unsigned hz = 0;       // the speaker at the next sample
    uint64_t start_us = 0; // host time of the stream's first sample
    uint64_t rendered = 0; // samples so far
};
// Host time of the stream's sample `index`.
uint64_t speaker_stream_time_us(const SpeakerStream& stream, uint64_t index);
// Fills the next `samples` of the stream, taking the changes (oldest first)
// that fall within them; a change from before the stream's position takes
// effect at once. Returns how many changes it took.
size_t speaker_stream_fill(SpeakerStream& stream, const SpeakerChange* changes, size_t count,
                           int16_t* out, int samples);
// Nothing sounds, not even a fade.
bool speaker_stream_quiet(const SpeakerStream& stream);
