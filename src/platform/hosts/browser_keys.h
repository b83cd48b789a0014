// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/browser_keys.h: what the web host works out from a browser's key
// events without a browser: the key's position (KeyboardEvent.code) as a PC
// scan code, and the event with its typed character (KeyboardEvent.key) into
// the key pairing the desktop hosts share.
#pragma once

#include <cstdint>

#include "platform/hosts/desktop_keys.h"
#include "platform/hosts/key_pairing.h"

// The USB HID keyboard usage of a position named as the browser names it
// ("KeyA", "Digit1", "ShiftLeft", ...); 0 for a name the table does not know.
unsigned usb_usage_from_dom_code(const char* code);
// The set-1 scan code of that position (see scan_from_usb_usage); 0 unknown.
uint16_t scan_from_dom_code(const char* code);
// The browser's name of the position of a set-1 scan code; null for a scan
// code of no position the table knows.
const char* dom_code_from_scan(uint16_t scan);
// What the browser's layout map says a key types unmodified, as CP437: 0
// unless it is a single character with a CP437 code.
uint8_t browser_layout_char(const char* key);

// A key event of the browser into the pairing: `down` for keydown (also each
// repeat), `code` and `key` as the event gives them, `ctrl` whether Control
// was held. A key that types one character carries it (as CP437, 0 when it has
// no CP437 code); named keys ("Enter", "ArrowUp", ...) carry none. The
// layout's AltGr ("AltGraph") is its way to type characters, not the PC's
// Alt; a dead key types nothing until the next key, which brings the
// character they make; an input method's "Process" keys type nothing yet:
// none of these is passed on.
void browser_key_event(KeyPairing& p, bool down, const char* code, const char* key, bool ctrl,
                       uint64_t now_us);
