// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/window_wording.cpp: the window's lines as the program's
// wording gives them.
#include "platform/hosts/window_wording.h"

namespace {

WindowWording Words; // written by the program's wording at start-up, read by the SDL host

} // namespace

void window_set_wording(const WindowWording& wording) {
    Words = wording;
}

const WindowWording& window_wording() {
    return Words;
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
