// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/screenshot.h: F12's screenshot for the desktop hosts: a PNG of the
// unscaled screen and, in text mode, the screen's text in UTF-8, each file
// created new (never through a link, never over a file) in the first
// directory that takes it, and one line for the user on what happened.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/machine/pc_state.h"
#include "platform/output/screenshot_wording.h"

struct ScreenshotResult {
    bool saved = false;
    std::string message;            // what was saved and where, or why nothing was
    std::vector<std::string> paths; // the files written, when saved
};

// Where a screenshot goes, in this order: the current directory, the user's
// Pictures directory (XDG_PICTURES_DIR of the XDG user-dirs file), the home
// directory; each once, as absolute paths, the ones that are not known left out.
std::vector<std::string> screenshot_directories();

// Saves the screen into the first of `directories` that takes it whole, as
// kstrider-YYYYMMDD-HHMMSS.png (and .txt in text mode) by the local time
// `when`; when that name is taken, with -2 to -99 after it. Every file is
// created with O_EXCL and O_NOFOLLOW and written through its own descriptor.
// A directory that cannot be opened, takes no new file or fails a write
// (no space, no inodes, read-only, gone) passes it on to the next, leaving no
// file behind; the message then names each place with its error. When all
// names of a directory are taken nothing is written.
ScreenshotResult screenshot_save(const PcState& pc, const std::vector<std::string>& directories,
                                 time_t when);
