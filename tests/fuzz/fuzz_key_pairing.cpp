// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_key_pairing.cpp: any sequence of key-downs, key-ups and
// typed text (any bytes) from the desktop, at any times, through the SDL
// host's key pairing and on into the keyboard interrupt and the BIOS's
// buffer. What comes out is checked against what must: every key event once
// and in order, a key-down carrying the text that came for it before
// anything else did (else its key code's character), a text no key-down
// waits for as a press and release of no position, nothing held back once
// its text has come or its time is up and nothing delivered before; and the
// buffer and its flags within their bounds after every key.
//
// Input: a stream of operations, each a byte and its operands:
//   op & 7 = 0  key-down that types nothing   [scan] [character by its key code]
//            1  key-down that should type     [scan] [character by its key code]
//            2  key-up                        [scan]
//            3  text of (op >> 3) bytes       [bytes...]
//            4  time passes                   [n]: (n + 1) * 250 us
//            5  the host takes what may be delivered now
//            6  the program reads a key from the BIOS, if there is one
//            7  the program's hooks on or off
//   for 0 to 2, op bit 3 is the scan code's E0 prefix.
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "fuzz_machine.h"
#include "platform/hosts/key_pairing.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/cp437.h"
#include "platform/machine/keyboard.h"

namespace {

// What the pairing must deliver, event by event; the one at the back is
// still "open" to its text until anything else happens or it is delivered.
struct Expected {
    RawKey key;
    bool open;
    bool held_for_text; // it may wait for its text until `release_us`
    uint64_t release_us;
};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

uint16_t word_at(unsigned offset) {
    return static_cast<uint16_t>(Pc.bda[offset] | Pc.bda[offset + 1] << 8);
}

// The buffer's head and tail within its 16 words, on a word.
void check_buffer() {
    for (unsigned pointer : {BDA_BUFFER_HEAD, BDA_BUFFER_TAIL}) {
        uint16_t at = word_at(pointer);
        if (at < BDA_BUFFER_START || at >= BDA_BUFFER_END || (at - BDA_BUFFER_START) % 2 != 0)
            fuzz::broken("the keyboard buffer's head or tail left the buffer");
    }
}

bool same(const RawKey& a, const RawKey& b) {
    return a.scan == b.scan && a.make == b.make && a.ch == b.ch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    headless::reset();
    KeyPairing pairing;
    std::deque<Expected> expected;
    uint64_t now = 1000000;
    Input in{data, size};

    auto close_back = [&] {
        if (!expected.empty()) expected.back().open = false;
    };
    // The host's pump: what may go now goes, in order, into the interrupt.
    auto take = [&] {
        for (;;) {
            const bool may =
                !expected.empty() && (!expected.front().open || !expected.front().held_for_text ||
                                      now >= expected.front().release_us);
            const uint64_t deadline = keypair_deadline_us(pairing);
            if (expected.empty() ? deadline != UINT64_MAX : may != (deadline <= now))
                fuzz::broken("the deadline does not say when the front key may go");
            RawKey key{};
            const bool got = keypair_next(pairing, now, &key);
            if (got != may)
                fuzz::broken(may ? "a key that may go is held back" : "a key went before its time");
            if (!got) return;
            if (!same(key, expected.front().key))
                fuzz::broken("a key came out other than it went in");
            expected.pop_front();
            kbd_interrupt(key);
            check_buffer();
        }
    };

    while (in.more()) {
        const uint8_t op = in.next();
        const uint16_t extended = (op & 8) ? SCAN_EXTENDED : 0;
        switch (op & 7) {
            case 0:
            case 1: {
                const uint16_t scan = static_cast<uint16_t>(in.next() | extended);
                const uint8_t ch = in.next();
                const bool wants_text = (op & 7) == 1;
                close_back();
                keypair_down(pairing, scan, ch, wants_text, now);
                expected.push_back({RawKey{scan, true, ch}, true, wants_text,
                                    wants_text ? now + KEY_TEXT_WAIT_US : now});
                break;
            }
            case 2: {
                const uint16_t scan = static_cast<uint16_t>(in.next() | extended);
                close_back();
                keypair_up(pairing, scan);
                expected.push_back({RawKey{scan, false, 0}, false, false, 0});
                break;
            }
            case 3: {
                std::string text;
                for (int n = op >> 3; n > 0 && in.more(); --n)
                    text.push_back(static_cast<char>(in.next()));
                const uint8_t ch = cp437_from_utf8(text.c_str());
                keypair_text(pairing, text.c_str());
                if (!expected.empty() && expected.back().open && expected.back().key.make) {
                    expected.back().key.ch = ch;
                    expected.back().open = false;
                } else if (ch != 0) {
                    close_back();
                    expected.push_back({RawKey{0, true, ch}, false, false, 0});
                    expected.push_back({RawKey{0, false, 0}, false, false, 0});
                }
                break;
            }
            case 4:
                now += (static_cast<uint64_t>(in.next()) + 1) * 250;
                take();
                break;
            case 5: take(); break;
            case 6: {
                uint16_t word = 0;
                if (bios_key_ready(&word) && bios_key_read() != word)
                    fuzz::broken("the key read is not the key that was ready");
                check_buffer();
                break;
            }
            case 7: kbd_set_hooks(!kbd_hooks_installed()); break;
        }
    }
    // In the end every key goes out, text or no text.
    now += KEY_TEXT_WAIT_US;
    take();
    if (!expected.empty() || keypair_deadline_us(pairing) != UINT64_MAX)
        fuzz::broken("keys are kept after their time");
    return 0;
}
