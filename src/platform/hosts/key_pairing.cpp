// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/key_pairing.cpp: the queue that joins a key-down with the
// text it types.

#include "platform/hosts/key_pairing.h"

#include "platform/machine/cp437.h"

void keypair_down(KeyPairing& p, uint16_t scan, uint8_t fallback_ch, bool expects_text,
                  uint64_t now_us) {
    if (!p.queue.empty()) p.queue.back().closed = true;
    uint64_t release = expects_text ? now_us + KEY_TEXT_WAIT_US : now_us;
    p.queue.push_back(PendingKey{RawKey{scan, true, fallback_ch}, false, release});
}

void keypair_up(KeyPairing& p, uint16_t scan) {
    if (!p.queue.empty()) p.queue.back().closed = true;
    p.queue.push_back(PendingKey{RawKey{scan, false, 0}, true, 0});
}

void keypair_text(KeyPairing& p, const char* utf8) {
    uint8_t ch = cp437_from_utf8(utf8);
    if (!p.queue.empty() && !p.queue.back().closed && p.queue.back().key.make) {
        // The text replaces the guess from the key code, also when it has no
        // CP437 code: a layout's euro sign must not arrive as its key's letter.
        p.queue.back().key.ch = ch;
        p.queue.back().closed = true;
        return;
    }
    // Text of no key (an input method's, or a character the layout lacks):
    // a key press of no position, as the keypad's Alt entry gives one.
    if (ch == 0) return;
    if (!p.queue.empty()) p.queue.back().closed = true;
    p.queue.push_back(PendingKey{RawKey{0, true, ch}, true, 0});
    p.queue.push_back(PendingKey{RawKey{0, false, 0}, true, 0});
}

bool keypair_next(KeyPairing& p, uint64_t now_us, RawKey* key) {
    if (p.queue.empty()) return false;
    PendingKey& front = p.queue.front();
    if (!front.closed && now_us < front.release_us) return false;
    *key = front.key;
    p.queue.pop_front();
    return true;
}

uint64_t keypair_deadline_us(const KeyPairing& p) {
    if (p.queue.empty()) return UINT64_MAX;
    const PendingKey& front = p.queue.front();
    return front.closed ? 0 : front.release_us;
}
