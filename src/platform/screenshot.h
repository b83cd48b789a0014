// SPDX-License-Identifier: GPL-3.0-or-later
// platform/screenshot.h: F12's screenshot for the desktop hosts: a PNG of the
// unscaled screen and, in text mode, the screen's text in UTF-8, each file
// created new (never through a link, never over a file) in the first
// directory that takes it, and one line for the user on what happened.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/pc.h"

struct ScreenshotResult {
    bool saved = false;
    std::string message;            // what was saved and where, or why nothing was
    std::vector<std::string> paths; // the files written, when saved
};

// The words of the user's line, in UTF-8, as the program's wording gives
// them (start-up sets them; each format takes exactly the values named).
struct ScreenshotWording {
    std::string saved;           // %s the picture's path
    std::string saved_with_text; // %s the picture's path, its text beside it
    std::string not_saved;       // %s why
    std::string no_picture;      // why: the picture could not be made
    std::string names_taken;     // why: %s the first name, %d the last number, %s the directory
    std::string no_directory;    // why: no place was left to try
};
// The words in use (screenshot_wording.cpp, which the web build keeps too,
// so that the program sets them on every host).
void screenshot_set_wording(const ScreenshotWording& wording);
const ScreenshotWording& screenshot_wording();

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
