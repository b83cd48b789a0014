// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/screenshot_wording.h: the words of F12's line for the user.
// Kept by every build, the web's too, so that the program sets them on every
// host.
#pragma once

#include <string>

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
// The words in use.
void screenshot_set_wording(const ScreenshotWording& wording);
const ScreenshotWording& screenshot_wording();
