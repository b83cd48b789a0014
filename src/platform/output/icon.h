// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/icon.h: the tutor's icon, drawn at any size: the desktop's icon
// files (tools/make_icon) and the SDL window's own icon come from it.
#pragma once

#include <cstdint>
#include <vector>

// The icon as `size` x `size` RGBA pixels, rows top down, alpha not
// premultiplied. The letter comes from the 8 x 16 font: load the fonts first.
std::vector<uint8_t> icon_draw(int size);
