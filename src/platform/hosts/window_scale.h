// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/window_scale.h: the SDL host's window worked out without a
// display: the scale it opens at and where the picture goes in it.
#pragma once

// The scale the window opens at: KSTRIDER_SCALE (`env_value`, may be null)
// when it is a whole number 1 to 8, else the largest scale at which 640 x 400
// fits the desktop's usable area of `usable_width` x `usable_height` (at least
// 1). `env_rejected` (may be null) says whether a value was set and refused,
// so that the host can name it; an empty value counts as unset.
int window_scale_choose(const char* env_value, int usable_width, int usable_height,
                        bool* env_rejected = nullptr);

// Where the picture goes in a window surface of `width` x `height`: the
// largest whole scale at which it fits (at least 1), centred, the rest black.
struct PicturePlace {
    int x, y;          // top left corner in the surface (negative: cut at both sides)
    int width, height; // RENDER_WIDTH and RENDER_HEIGHT times scale
    int scale;
};
PicturePlace picture_place(int width, int height);
