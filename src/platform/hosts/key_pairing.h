// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/key_pairing.h: a key and its typed character. Desktops
// report a key press and the text it types as two events, the text possibly
// later (an input method) or not at all. A key-down waits in the queue until
// its text arrives, another key event follows, or its time is up. Shared by
// the SDL and web hosts.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/machine/keyboard.h"

constexpr uint64_t KEY_TEXT_WAIT_US = 25000; // how long a key-down that should type waits

struct PendingKey {
    RawKey key;
    bool closed;         // nothing more can be added: it may be delivered
    uint64_t release_us; // delivered from then on even without text
};

struct KeyPairing {
    std::deque<PendingKey> queue;
};

// A key going down at `now_us`. `fallback_ch` is its character without text
// (cp437_from_key_code); `expects_text` says whether the desktop should send
// text for it, so that it is worth waiting for.
void keypair_down(KeyPairing& p, uint16_t scan, uint8_t fallback_ch, bool expects_text,
                  uint64_t now_us);
// A key going up: never carries a character.
void keypair_up(KeyPairing& p, uint16_t scan);
// Typed text: its first character goes to the key-down still waiting for it.
// Text that no key-down waits for (an input method's own) becomes a press and
// release of scan code 0 with its character, when it has a CP437 code.
void keypair_text(KeyPairing& p, const char* utf8);
// The next key that may be delivered at `now_us`.
bool keypair_next(KeyPairing& p, uint64_t now_us, RawKey* key);
// When the key at the front may be delivered; UINT64_MAX when the queue is empty.
uint64_t keypair_deadline_us(const KeyPairing& p);
