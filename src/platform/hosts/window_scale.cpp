// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/window_scale.cpp: the opening scale and the picture's place
// in a window of any size.

#include "platform/hosts/window_scale.h"

#include <algorithm>

#include "platform/output/render.h"

// Takes a valid setting as it stands, even if too large for the desktop, and otherwise reuses the
// placement's whole-number fit on the usable area.
int window_scale_choose(const char* env_value, int usable_width, int usable_height,
                        bool* env_rejected) {
    bool set = env_value != nullptr && env_value[0] != 0;
    // Testing `set` first keeps a null pointer from being indexed; the end check refuses "10".
    bool valid = set && env_value[0] >= '1' && env_value[0] <= '8' && env_value[1] == 0;
    if (env_rejected != nullptr) *env_rejected = set && !valid;
    if (valid) return env_value[0] - '0';
    return picture_place(usable_width, usable_height).scale;
}

PicturePlace picture_place(int width, int height) {
    // The tighter side decides: 1920 x 1000 gives min(3, 2) = 2, placed at (320, 100).
    int scale = std::max(1, std::min(width / RENDER_WIDTH, height / RENDER_HEIGHT));
    int w = RENDER_WIDTH * scale, h = RENDER_HEIGHT * scale;
    return PicturePlace{(width - w) / 2, (height - h) / 2, w, h, scale};
}
