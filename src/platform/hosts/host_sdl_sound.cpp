// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_sdl_sound.cpp: the SDL host's speaker (see host_sdl_sound.h).
//
// The sound device is open only while the speaker sounds and for a short
// hold after. A tone opens it (a sound thread of ours does the opening and
// closing, so that the program never waits for the device); SDL's audio
// thread then plays the speaker's timed changes through the shared
// SpeakerTimeline, a steady delay behind the clock, so that every tone keeps
// its length and its place and starts within 20 ms of the program's request.
// Once the tone and its fade have been played SDL's audio thread sleeps in
// the callback until the next tone wakes it, and the sound thread closes the
// device when the hold has passed in silence: the clicks of a blinking key
// find it open and cost no opening each. While the device is closed no
// thread of the sound wakes at all. The sound library itself goes after a
// few seconds of silence (its device watcher wakes ten times a second while
// it is up) or at once when no device opens.
#include "platform/hosts/host_sdl_sound.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

#include "platform/hosts/host_clock.h"
#include "platform/hosts/host_sdl_start.h"
#include "platform/hosts/speaker_timeline.h"
#include "platform/machine/host.h"

namespace {

// clang-format off
constexpr int AUDIO_RATE = 48000;
constexpr int AUDIO_BUFFER_SAMPLES = 512;     // 10.7 ms: the delay behind the clock stays short
// Longer than a blinking key's clicks are apart (a third of a second at Beginner).
constexpr uint64_t AUDIO_HOLD_US = 500000;       // the device closes after this much silence
constexpr uint64_t AUDIO_LINGER_US = 3000000;    // the library goes after this much silence
// clang-format on

// Shared by the program's thread (host_speaker), SDL's audio thread (the
// callback) and the sound thread, under `mutex`. Made once and never
// destroyed: at the end the threads are left asleep in it.
struct Speaker {
    std::mutex mutex;
    std::condition_variable wake; // the sound thread's
    std::condition_variable idle; // the callback's, between tones and at the end
    SpeakerTimeline timeline;     // the changes and their place behind the clock
    unsigned hz = 0;              // the speaker as the program last set it
    bool open = false;            // the device is open (the sound thread's to change)
    bool closing = false;         // the callback may not sleep: the device is closing
    bool subsystem_up = false;
    bool unavailable = false; // no device opens: silent for the rest of the run
    uint64_t quiet_since = 0; // the callback has played silence since then (0: sounding)
    uint64_t closed_at = 0;   // the device was closed then
    bool parked = false;      // the program ends: nothing opens, the callback sleeps for good
    int rate = AUDIO_RATE;    // what the device took
    int buffer_samples = AUDIO_BUFFER_SAMPLES;
    SDL_AudioDeviceID device = 0;
    bool thread_started = false;
};
Speaker& speaker() {
    static Speaker* s = new Speaker;
    return *s;
}

// Nothing sounds or waits to be played, and the silence after it has gone
// out whole: the callback may sleep until the next tone.
bool audio_idle(const Speaker& s) {
    return s.quiet_since != 0 && s.hz == 0 && !s.closing && speaker_timeline_quiet(s.timeline);
}

// SDL's audio thread asks for the next block. Between tones it sleeps here;
// otherwise it never waits: the timeline gives the stream as far as the
// clock has come, and silence after it.
void audio_fill(void*, Uint8* bytes, int length) {
    Speaker& s = speaker();
    int16_t* out = reinterpret_cast<int16_t*>(bytes);
    const int samples = length / 2;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (s.parked || audio_idle(s)) s.idle.wait(lock);
    const uint64_t now = host_clock_now_us();
    speaker_timeline_fill(s.timeline, now, now, s.rate, out, samples);
    if (!speaker_timeline_quiet(s.timeline) || s.hz != 0) {
        s.quiet_since = 0;
    } else if (s.quiet_since == 0) {
        s.quiet_since = now;
        s.wake.notify_all(); // the sound thread closes the device after the hold
    }
}

// The sound library reports every card it fails to find on standard error;
// a machine without sound is no error here, so its words are dropped.
class StderrMuted {
  public:
    StderrMuted() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~StderrMuted() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrMuted(const StderrMuted&) = delete;
    StderrMuted& operator=(const StderrMuted&) = delete;

  private:
    int saved_;
};

// With the lock held and the device closed: opens it (and the library
// first), false when none opens.
bool audio_device_open(std::unique_lock<std::mutex>& lock, Speaker& s) {
    lock.unlock();
    bool library_up = s.subsystem_up, ok = true;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = 0;
    {
        // The sound library reports on standard error every card it fails
        // to find as it starts.
        std::unique_ptr<StderrMuted> muted;
        if (!library_up) muted = std::make_unique<StderrMuted>();
        if (!library_up) {
            sdl_hints_set();
            ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            library_up = ok;
        }
        if (ok) {
            SDL_AudioSpec want{};
            want.freq = AUDIO_RATE;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = AUDIO_BUFFER_SAMPLES;
            want.callback = audio_fill;
            device =
                SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        // Without a device the library's watch for new ones would wake ten
        // times a second for the rest of the run.
        if (library_up && device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            library_up = false;
        }
    }
    lock.lock();
    s.subsystem_up = library_up;
    if (device == 0) {
        s.unavailable = true;
        s.timeline = SpeakerTimeline{};
        return false;
    }
    s.device = device;
    s.rate = have.freq;
    s.buffer_samples = have.samples;
    s.open = true;
    s.quiet_since = 0;
    lock.unlock();
    SDL_PauseAudioDevice(device, 0);
    lock.lock();
    return true;
}

// With the lock held: closes the device, which wakes SDL's audio thread
// from its sleep in the callback and waits for it to end (a block or two).
void audio_device_close(std::unique_lock<std::mutex>& lock, Speaker& s) {
    const SDL_AudioDeviceID device = s.device;
    s.device = 0;
    s.closing = true;
    s.idle.notify_all();
    lock.unlock();
    SDL_CloseAudioDevice(device);
    lock.lock();
    s.closing = false;
    s.open = false;
    s.closed_at = host_clock_now_us();
    s.quiet_since = 0;
}

// The sound thread: opens the device for a tone, closes it once the hold
// after the last one has passed in silence, lets the library go after a
// longer silence. Asleep otherwise.
void* sound_thread_main(void*) {
    Speaker& s = speaker();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        const uint64_t now = host_clock_now_us();
        if (s.parked) {
            s.wake.wait(lock);
        } else if (!s.open) {
            if (!s.unavailable && !speaker_timeline_quiet(s.timeline)) {
                audio_device_open(lock, s);
            } else if (s.subsystem_up && now >= s.closed_at + AUDIO_LINGER_US) {
                lock.unlock();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                lock.lock();
                s.subsystem_up = false;
            } else if (s.subsystem_up) {
                s.wake.wait_for(lock,
                                std::chrono::microseconds(s.closed_at + AUDIO_LINGER_US - now));
            } else {
                s.wake.wait(lock);
            }
        } else if (s.quiet_since != 0 && s.hz == 0 && speaker_timeline_quiet(s.timeline)) {
            if (now >= s.quiet_since + AUDIO_HOLD_US) {
                audio_device_close(lock, s);
            } else {
                s.wake.wait_for(lock,
                                std::chrono::microseconds(s.quiet_since + AUDIO_HOLD_US - now));
            }
        } else {
            s.wake.wait(lock); // the callback tells when it has played the last of it
        }
    }
    return nullptr;
}

} // namespace

void audio_park() {
    Speaker& s = speaker();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.parked = true;
    s.wake.notify_all();
}

// --- the door ----------------------------------------------------------------------

void host_speaker(unsigned hz) {
    host_start();
    Speaker& s = speaker();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (hz == s.hz || s.unavailable || s.parked) return;
    s.hz = hz;
    speaker_timeline_set(s.timeline, host_clock_now_us(), hz);
    if (hz == 0) return; // the callback plays the tone's end when its time comes
    s.quiet_since = 0;
    if (s.open) {
        s.idle.notify_all(); // SDL's audio thread sleeps in the callback
        return;
    }
    if (!s.thread_started) {
        // Made with the quit signals blocked, as every thread is (host_start).
        pthread_t thread;
        if (pthread_create(&thread, nullptr, sound_thread_main, nullptr) != 0) {
            s.unavailable = true;
            return;
        }
        pthread_detach(thread);
        s.thread_started = true;
    }
    s.wake.notify_all();
}
