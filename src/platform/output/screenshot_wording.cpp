// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/screenshot_wording.cpp: the words of F12's line to the user, as
// the program's wording gives them. Built on every host, the web one (which
// saves no screenshot here) included, so that the program sets them alike.
#include "platform/output/screenshot_wording.h"

namespace {

ScreenshotWording Words; // written by the program's wording, read by screenshot_save

} // namespace

void screenshot_set_wording(const ScreenshotWording& wording) {
    Words = wording;
}

const ScreenshotWording& screenshot_wording() {
    return Words;
}
