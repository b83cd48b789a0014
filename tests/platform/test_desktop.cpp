// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_desktop.cpp: the SDL host's desktop translations that
// need no display: key positions to scan codes, typed text to CP437, the
// pairing of key-downs with their text, the window scale and the speaker's wave.
#include "platform/hosts/desktop_keys.h"
#include "platform/hosts/key_pairing.h"
#include "platform/hosts/square_wave.h"
#include "platform/hosts/window_scale.h"
#include "platform/machine/cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(KeyPositions, MapToThePcScanCodeOfTheSameKey) {
    // clang-format off
    // Columns: USB HID usage, set-1 code, the key.
    struct Case { unsigned usage; uint16_t scan; const char* key; };
    const Case cases[] = {
        {0x04, 0x1E, "A"},           {0x1D, 0x2C, "Z"},            {0x14, 0x10, "Q"},
        {0x1E, 0x02, "1"},           {0x1F, SCAN_2, "2"},          {0x27, 0x0B, "0"},
        {0x28, SCAN_ENTER, "Enter"}, {0x29, SCAN_ESC, "Esc"},      {0x2A, SCAN_BACKSPACE, "Backspace"},
        {0x2B, SCAN_TAB, "Tab"},     {0x2C, SCAN_SPACE, "Space"},  {0x35, 0x29, "` ~"},
        {0x31, 0x2B, "\\ |"},        {0x32, 0x2B, "ISO # ~"},      {0x64, 0x56, "ISO < >"},
        {0x39, SCAN_CAPSLOCK, "Caps Lock"}, {0x3A, SCAN_F1, "F1"}, {0x43, SCAN_F10, "F10"},
        {0x44, SCAN_F11, "F11"},     {0x45, SCAN_F12, "F12"},
        {0x4A, SCAN_HOME | SCAN_EXTENDED, "grey Home"}, {0x4C, SCAN_DEL | SCAN_EXTENDED, "grey Del"},
        {0x52, SCAN_UP | SCAN_EXTENDED, "grey Up"},     {0x50, SCAN_LEFT | SCAN_EXTENDED, "grey Left"},
        {0x5F, SCAN_HOME, "keypad 7"}, {0x63, SCAN_DEL, "keypad ."}, {0x62, SCAN_INS, "keypad 0"},
        {0x58, SCAN_ENTER | SCAN_EXTENDED, "keypad Enter"}, {0x54, 0x35 | SCAN_EXTENDED, "keypad /"},
        {0x53, SCAN_NUMLOCK, "Num Lock"}, {0x47, SCAN_SCROLLLOCK, "Scroll Lock"}, {0x48, SCAN_PAUSE, "Pause"},
        {0xE0, SCAN_LCTRL, "left Ctrl"}, {0xE4, SCAN_LCTRL | SCAN_EXTENDED, "right Ctrl"},
        {0xE2, SCAN_LALT, "left Alt"},   {0xE6, SCAN_LALT | SCAN_EXTENDED, "right Alt"},
        {0xE1, SCAN_LSHIFT, "left Shift"}, {0xE5, SCAN_RSHIFT, "right Shift"},
        {0x00, 0, "no key"},         {0x7F, 0, "Mute, not on the PC"}, {0x1000, 0, "out of range"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(scan_from_usb_usage(c.usage), c.scan) << c.key;
    }
}

TEST(TypedText, BecomesCp437OrNothing) {
    // clang-format off
    // Columns: UTF-8 text, CP437 code.
    struct Case { const char* text; uint8_t code; };
    const Case cases[] = {
        {"a", 'a'}, {"~", '~'}, {" ", ' '}, {"ab", 'a'},       // only the first character counts
        {"\xC3\xA9", 0x82},      // e acute
        {"\xC3\x9F", 0xE1},      // sharp s, which CP437 shares with beta
        {"\xC2\xA3", 0x9C},      // pound sign
        {"\xC3\xB1", 0xA4},      // n tilde
        {"\xE2\x96\x91", 0xB0},  // light shade
        {"\xE2\x82\xAC", 0},     // the euro sign has no code
        {"\xF0\x9F\x98\x80", 0}, // nor has an emoji
        {"", 0}, {"\x7F", 0}, {"\x1B", 0},  // no text, or control characters
        {"\xC3", 0}, {"\xC3\x28", 0}, {"\xC1\x81", 0}, {"\xED\xA0\x80", 0}, {"\xFF", 0}, // malformed
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(cp437_from_utf8(c.text), c.code) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(cp437_from_utf8(nullptr), 0);
}

TEST(KeyCodes, GiveTheLayoutsCharacterWithShiftForLetters) {
    EXPECT_EQ(cp437_from_key_code('c', false), 'c');
    EXPECT_EQ(cp437_from_key_code('c', true), 'C');
    EXPECT_EQ(cp437_from_key_code('1', true), '1'); // only letters: the shifted symbol is unknown
    EXPECT_EQ(cp437_from_key_code(0xE9, false), 0x82);           // e acute on a French layout
    EXPECT_EQ(cp437_from_key_code((1u << 30) | 0x3A, false), 0); // F1: no character
    EXPECT_EQ(cp437_from_key_code(0x0D, false), 0); // Enter's code is a control character
}

// A dead key types with the key after it; Backspace and Caps Lock are the
// keys the layout makes of a position.
TEST(KeyCodes, DeadKeysAndTheLayoutsNamedKeys) {
    // key code, a dead key's
    const struct {
        uint32_t code;
        bool dead;
    } dead[] = {{0, true},     {0x300, true}, {0x301, true}, {0x302, true}, {0x308, true},
                {0x36F, true}, {'^', false},  {0xB4, false}, {0xA8, false}, {'e', false}};
    for (const auto& d : dead) EXPECT_EQ(key_code_is_dead(d.code), d.dead) << d.code;

    constexpr uint32_t CAPS_LOCK = (1u << 30) | 0x39;
    // position, key code, the key it is
    const struct {
        uint16_t position;
        uint32_t code;
        uint16_t scan;
    } keys[] = {
        {SCAN_CAPSLOCK, 8, SCAN_BACKSPACE},
        {SCAN_BACKSPACE, 8, SCAN_BACKSPACE},
        {SCAN_CAPSLOCK, CAPS_LOCK, SCAN_CAPSLOCK},
        {SCAN_BACKSPACE, CAPS_LOCK, SCAN_CAPSLOCK},
        {0x1E, 'a', 0x1E},
        {0x1E, 'q', 0x1E},
    };
    for (const auto& k : keys) EXPECT_EQ(scan_for_layout_key(k.position, k.code), k.scan);
}

TEST(WindowScale, FollowsTheVariableElseTheLargestThatFitsTheDesktop) {
    // clang-format off
    // Columns: KSTRIDER_SCALE, usable width, height, scale, value refused.
    struct Case { const char* env; int width, height, scale; bool refused; };
    const Case cases[] = {
        {nullptr, 1920, 1080, 2, false}, {nullptr, 1280, 800, 2, false}, {nullptr, 1280, 799, 1, false},
        {nullptr, 1279, 1024, 1, false}, {nullptr, 2560, 1400, 3, false}, {nullptr, 3840, 2110, 5, false},
        {nullptr, 7680, 4320, 10, false}, {nullptr, 800, 600, 1, false}, {nullptr, 320, 200, 1, false},
        {"", 1920, 1080, 2, false},
        {"1", 1920, 1080, 1, false},     {"3", 1920, 1080, 3, false},     {"8", 800, 600, 8, false},
        {"0", 1920, 1080, 2, true},      {"9", 2560, 1400, 3, true},      {"12", 1920, 1080, 2, true},
        {"2x", 800, 600, 1, true},       {"-1", 800, 600, 1, true},       {" 3", 1920, 1080, 2, true},
        {"abc", 1920, 1080, 2, true},    {"2.5", 1920, 1080, 2, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        bool refused = !c.refused;
        EXPECT_EQ(window_scale_choose(c.env, c.width, c.height, &refused), c.scale)
            << (c.env ? c.env : "(unset)") << " on " << c.width << "x" << c.height;
        EXPECT_EQ(refused, c.refused) << (c.env ? c.env : "(unset)");
    }
}

TEST(WindowScale, PictureTakesTheLargestWholeScaleCentredInTheWindow) {
    // clang-format off
    // Columns: window width, height, then the picture's x, y and scale.
    struct Case { int width, height, x, y, scale; };
    const Case cases[] = {
        {640, 400, 0, 0, 1},      {1280, 800, 0, 0, 2},     {2560, 1600, 0, 0, 4},
        {1920, 1080, 320, 140, 2}, {1366, 768, 363, 184, 1}, {1919, 1200, 319, 200, 2},
        {1000, 1000, 180, 300, 1}, {1280, 1600, 0, 400, 2},
        {600, 300, -20, -50, 1}, // smaller than the screen: cut evenly at both sides
    };
    // clang-format on
    for (const Case& c : cases) {
        PicturePlace place = picture_place(c.width, c.height);
        EXPECT_EQ(place.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(place.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(place.y, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(place.width, 640 * c.scale);
        EXPECT_EQ(place.height, 400 * c.scale);
    }
}

RawKey next_key(KeyPairing& p, uint64_t now_us) {
    RawKey key{0xFFFF, false, 0xFF};
    EXPECT_TRUE(keypair_next(p, now_us, &key)) << "nothing to deliver at " << now_us;
    return key;
}

TEST(KeyPairing, TextArrivingWithOrAfterTheKeyDownIsItsCharacter) {
    KeyPairing p;
    keypair_down(p, 0x1E, 'a', true, 1000);
    RawKey key;
    EXPECT_FALSE(keypair_next(p, 1000, &key)) << "the key-down waits for its text";
    EXPECT_EQ(keypair_deadline_us(p), 1000 + KEY_TEXT_WAIT_US);
    keypair_text(p, "A"); // Shift or the desktop's Caps Lock
    key = next_key(p, 1000);
    EXPECT_EQ(key.scan, 0x1E);
    EXPECT_TRUE(key.make);
    EXPECT_EQ(key.ch, 'A');

    keypair_down(p, 0x10, 'q', true, 2000); // an input method sends the text later
    EXPECT_FALSE(keypair_next(p, 2000 + KEY_TEXT_WAIT_US - 1, &key));
    keypair_text(p, "\xC3\xA9");
    EXPECT_EQ(next_key(p, 2000 + KEY_TEXT_WAIT_US - 1).ch, 0x82);
    EXPECT_EQ(keypair_deadline_us(p), UINT64_MAX);
}

TEST(KeyPairing, KeyDownWithoutTextKeepsItsKeyCodeCharacter) {
    KeyPairing p;
    RawKey key;
    // Ctrl+C: the desktop types nothing, and nothing is waited for.
    keypair_down(p, SCAN_C, 'c', false, 500);
    EXPECT_EQ(next_key(p, 500).ch, 'c');

    // Alt+X on a desktop that types nothing for it: delivered when its time is up.
    keypair_down(p, 0x2D, 'x', true, 1000);
    EXPECT_FALSE(keypair_next(p, 1000 + KEY_TEXT_WAIT_US - 1, &key));
    EXPECT_EQ(next_key(p, 1000 + KEY_TEXT_WAIT_US).ch, 'x');

    // Or at once when the key goes up (or another goes down) before any text.
    keypair_down(p, 0x2D, 'x', true, 5000);
    keypair_up(p, 0x2D);
    key = next_key(p, 5000);
    EXPECT_TRUE(key.make);
    EXPECT_EQ(key.ch, 'x');
    key = next_key(p, 5000);
    EXPECT_FALSE(key.make);
    EXPECT_EQ(key.ch, 0);
}

TEST(KeyPairing, TextGoesOnlyToTheLatestKeyDownStillWaiting) {
    KeyPairing p;
    keypair_down(p, 0x1E, 'a', true, 10);
    keypair_down(p, 0x30, 'b', true, 11); // the first gets no text any more
    keypair_text(p, "b");
    keypair_up(p, 0x30);
    EXPECT_EQ(next_key(p, 11).ch, 'a');
    EXPECT_EQ(next_key(p, 11).ch, 'b');
    RawKey key = next_key(p, 11);
    EXPECT_FALSE(key.make);
    EXPECT_EQ(key.ch, 0);
    EXPECT_FALSE(keypair_next(p, 11, &key));

    // A layout's character without a CP437 code replaces the key code's guess.
    keypair_down(p, 0x12, 'e', true, 20);
    keypair_text(p, "\xE2\x82\xAC");
    EXPECT_EQ(next_key(p, 20).ch, 0);
}

TEST(KeyPairing, TextOfNoKeyIsAPressOfNoPosition) {
    KeyPairing p;
    keypair_text(p, "\xC3\xB1"); // an input method's n tilde, with no key-down
    keypair_down(p, 0x30, 'b', true, 5);
    keypair_text(p, "b");
    keypair_text(p, "\xC3\xBC");     // a second text after the key's own
    keypair_text(p, "\xE2\x82\xAC"); // text without a CP437 code is lost
    // clang-format off
    // Columns: scan code, make, character.
    const RawKey expected[] = {{0, true, 0xA4}, {0, false, 0}, {0x30, true, 'b'},
                               {0, true, 0x81}, {0, false, 0}};
    // clang-format on
    for (const RawKey& want : expected) {
        RawKey key = next_key(p, 5);
        EXPECT_EQ(key.scan, want.scan);
        EXPECT_EQ(key.make, want.make);
        EXPECT_EQ(key.ch, want.ch);
    }
    RawKey key;
    EXPECT_FALSE(keypair_next(p, 5, &key));
}

} // namespace

namespace {

// Rising zero crossings of a stretch of samples.
int rising_edges(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int edges = 0;
    for (size_t i = from + 1; i < to; i++) {
        if (samples[i - 1] < 0 && samples[i] >= 0) edges++;
    }
    return edges;
}

TEST(SquareWave, SoundsAtItsPitchWithinItsLevelAndFadesInAndOut) {
    constexpr int RATE = 48000;
    const int peak = static_cast<int>(SPEAKER_LEVEL * 32767.0f + 0.5f);
    for (unsigned hz : {440u, 1000u, 750u, 3520u}) {
        SquareWave wave{RATE, 0, 0, 0};
        std::vector<int16_t> samples(RATE + RATE / 10);
        square_wave_fill(wave, hz, samples.data(), RATE); // one second of tone
        square_wave_fill(wave, 0, samples.data() + RATE, RATE / 10);

        EXPECT_NEAR(rising_edges(samples, 0, RATE), static_cast<int>(hz), 1) << hz << " Hz";
        EXPECT_EQ(samples[0], 0) << "a tone starts in the middle of a rising edge";
        EXPECT_GT(samples[1], 0);
        EXPECT_LT(samples[1], peak / 20) << "and fades in";
        int loudest = 0;
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_LE(loudest, peak) << hz << " Hz";
        EXPECT_GE(loudest, peak * 9 / 10) << hz << " Hz";
        // Silent 1 ms after the end, and exactly silent from then on.
        for (size_t i = RATE + RATE / 1000; i < samples.size(); i++) {
            ASSERT_EQ(samples[i], 0) << hz << " Hz, sample " << i;
        }
        int fading = 0;
        for (int i = RATE; i < RATE + RATE / 1000; i++)
            fading = std::max(fading, std::abs(samples[i]));
        EXPECT_GT(fading, peak / 2) << "the end fades instead of cutting off";
    }
}

TEST(SquareWave, APitchTheRateCannotCarryIsSilent) {
    SquareWave wave{8000, 0, 0, 0};
    std::vector<int16_t> samples(800, 1);
    square_wave_fill(wave, 4000, samples.data(), 800);
    for (int16_t s : samples) EXPECT_EQ(s, 0);
}

// The stream a sound device plays, in buffers of `buffer` samples.
std::vector<int16_t> speaker_stream(const std::vector<SpeakerChange>& changes, int buffer,
                                    int total) {
    SpeakerStream stream;
    stream.wave = SquareWave{48000, 0, 0, 0};
    stream.start_us = 1000000;
    std::vector<int16_t> out(static_cast<size_t>(total));
    size_t next = 0;
    for (int done = 0; done < total; done += buffer) {
        const int n = std::min(buffer, total - done);
        next += speaker_stream_fill(stream, changes.data() + next, changes.size() - next,
                                    out.data() + done, n);
    }
    EXPECT_EQ(next, changes.size());
    return out;
}

size_t first_sound(const std::vector<int16_t>& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == 0) i++;
    return i;
}
size_t last_sound(const std::vector<int16_t>& s) {
    size_t i = s.size();
    while (i > 0 && s[i - 1] == 0) i--;
    return i - 1;
}

// A tick's tone lands on the sample of its time and lasts its length (and
// the millisecond of its fade), in whatever buffers the device asks for.
TEST(SpeakerStream, ATonePlaysAtItsTimeForItsLengthWhateverTheBuffers) {
    constexpr uint64_t TICK_US = 54925;
    const std::vector<SpeakerChange> tone = {{1010000, 1000}, {1010000 + TICK_US, 0}};
    const std::vector<int16_t> whole = speaker_stream(tone, 8192, 8192);
    for (int buffer : {4096, 1000, 441, 1}) {
        EXPECT_EQ(speaker_stream(tone, buffer, 8192), whole) << buffer << " a buffer";
    }
    EXPECT_EQ(first_sound(whole), 481u) << "10 ms after the stream's start";
    const size_t length = last_sound(whole) - 480;
    EXPECT_GE(length, 2636u); // 54.925 ms at 48 kHz
    EXPECT_LE(length, 2637u + 48u);
    EXPECT_NEAR(rising_edges(whole, 480, 480 + 2636), 55, 1) << "1000 Hz";
}

// The wrong-key cue: three tones one after another, with no gap between them.
TEST(SpeakerStream, TonesBackToBackFollowWithoutAGap) {
    constexpr uint64_t TICK_US = 54925, START = 1020000;
    const std::vector<SpeakerChange> cue = {{START, 750},
                                            {START + TICK_US, 0},
                                            {START + TICK_US, 550},
                                            {START + 2 * TICK_US, 0},
                                            {START + 2 * TICK_US, 650},
                                            {START + 3 * TICK_US, 0}};
    const std::vector<int16_t> s = speaker_stream(cue, 4096, 16384);
    EXPECT_EQ(s, speaker_stream(cue, 512, 16384));
    const size_t from = first_sound(s), to = last_sound(s);
    EXPECT_EQ(from, 961u);
    for (size_t i = from + 1; i < to; i++) {
        ASSERT_FALSE(s[i] == 0 && s[i - 1] == 0) << "a gap at sample " << i;
    }
    const size_t tick = 2636;
    EXPECT_NEAR(rising_edges(s, from, from + tick), 41, 1) << "750 Hz";
    EXPECT_NEAR(rising_edges(s, from + tick, from + 2 * tick), 30, 1) << "550 Hz";
    EXPECT_NEAR(rising_edges(s, from + 2 * tick, from + 3 * tick), 36, 1) << "650 Hz";
    EXPECT_LE(to - from, 3 * tick + 3 + 48);
    EXPECT_TRUE(std::all_of(s.begin() + static_cast<long>(to) + 1, s.end(),
                            [](int16_t v) { return v == 0; }));
}

} // namespace
