// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/window_wording.cpp: the window's lines as the program's
// wording gives them.
#include "platform/hosts/window_wording.h"

#include "common/state_record.h"

namespace {

// Written by the program's wording, read by the SDL host: the program's words, so
// reset with the program's values (whose wording gives them again), not with
// the machine.
StateRecord<WindowWording, StateFloor::services> WindowWords;

} // namespace

void window_set_wording(const WindowWording& wording) {
    *WindowWords = wording;
}

const WindowWording& window_wording() {
    return *WindowWords;
}

std::string window_worded(const std::string& format, const std::string& text, int number) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == 's') {
            out += text;
            ++i;
        } else if (format[i] == '%' && next == 'd') {
            out += std::to_string(number);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
