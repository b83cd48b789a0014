// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/screenshot_wording.cpp: the words of F12's line to the user, as
// the program's wording gives them. Built on every host, the web one (which
// saves no screenshot here) included, so that the program sets them alike.
#include "platform/output/screenshot_wording.h"

#include "common/state_record.h"

namespace {

// Written by the program's wording, read by screenshot_save: the program's words, so
// reset with the program's values (whose wording gives them again), not with
// the machine.
StateRecord<ScreenshotWording, StateFloor::services> ScreenshotWords;

} // namespace

void screenshot_set_wording(const ScreenshotWording& wording) {
    *ScreenshotWords = wording;
}

const ScreenshotWording& screenshot_wording() {
    return *ScreenshotWords;
}
