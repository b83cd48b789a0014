// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/window_wording.h: the words of the window's own lines on
// standard error (the display or window that will not open, full screen
// refused, a scale refused, the window or the display lost). Kept by every
// build, so that the program sets them alike on every host.
#pragma once

#include <string>

// The lines in UTF-8, each without the "kstrider: " before it, as the
// program's wording gives them; English until it does.
struct WindowWording {
    std::string display_failed = "cannot open the display: %s"; // %s the library's reason
    std::string window_failed = "cannot open the window: %s";   // %s the library's reason
    std::string no_desktop = "no desktop to show the window on (is DISPLAY set?)";
    std::string full_screen_failed = "cannot switch full screen: %s"; // %s the library's reason
    // %s the value asked for, %d the scale taken instead
    std::string scale_refused = "KSTRIDER_SCALE=%s is not a whole number from 1 to 8; using %d, "
                                "the largest scale that fits the desktop";
    std::string window_closed = "the window was closed by another program";
    std::string display_lost = "lost the display %s"; // %s the display's name
};
// The words in use (start-up sets them, before the window opens).
void window_set_wording(const WindowWording& wording);
const WindowWording& window_wording();
// A line with its values: each %s the text, each %d the number; any other
// % as it stands.
std::string window_worded(const std::string& format, const std::string& text = "", int number = 0);
