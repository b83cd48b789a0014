// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/icon.cpp: draws the icon: a key cap lit in the drill screen's
// colours on a blue tile, with the letter K from the program's own 8 x 16
// font and the bump of a home key, smoothed by sampling each pixel 4 x 4 times.
#include "platform/output/icon.h"

#include <algorithm>
#include <cmath>

#include "platform/output/render.h"

namespace {

struct Rgba {
    double r, g, b, a;
};

// clang-format off
constexpr Rgba TILE  = {0x00 / 255.0, 0x00 / 255.0, 0xAA / 255.0, 1}; // the drill screen's blue
constexpr Rgba EDGE  = {0x55 / 255.0, 0xFF / 255.0, 0xFF / 255.0, 1}; // cyan key edge
constexpr Rgba FACE  = {1, 1, 1, 1};                                   // white key face
constexpr Rgba SHADE = {0x55 / 255.0, 0x55 / 255.0, 0xFF / 255.0, 1};
constexpr Rgba INK   = {0x00 / 255.0, 0x00 / 255.0, 0xAA / 255.0, 1};
constexpr Rgba MARK  = {0xFF / 255.0, 0x55 / 255.0, 0xFF / 255.0, 1}; // magenta home bump
// clang-format on

constexpr int SAMPLES = 4; // per pixel and direction

// Coverage of a rounded rectangle (in units of the icon's side) at a point.
bool in_rounded(double x, double y, double left, double top, double right, double bottom,
                double radius) {
    if (x < left || x > right || y < top || y > bottom) return false;
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool glyph_bit(uint8_t code, double u, double v) { // u, v in 0..1 over the 8 x 16 cell
    const int column = static_cast<int>(u * 8), row = static_cast<int>(v * 16);
    if (column < 0 || column > 7 || row < 0 || row > 15) return false;
    return (font_glyph_8x16(code)[row] >> (7 - column)) & 1;
}

// The colour of the icon at (x, y), both 0..1.
Rgba sample(double x, double y) {
    Rgba colour = {0, 0, 0, 0};
    if (in_rounded(x, y, 0.02, 0.02, 0.98, 0.98, 0.16)) colour = TILE;
    if (in_rounded(x, y, 0.14, 0.16, 0.86, 0.90, 0.10)) colour = SHADE;
    if (in_rounded(x, y, 0.14, 0.12, 0.86, 0.84, 0.10)) colour = EDGE;
    if (in_rounded(x, y, 0.22, 0.18, 0.78, 0.74, 0.06)) colour = FACE;
    // The letter stands on the face, two font cells high.
    const double u = (x - 0.34) / 0.32, v = (y - 0.16) / 0.60;
    if (glyph_bit('K', u, v)) colour = INK;
    // The bump that touch typists feel on a home key.
    if (in_rounded(x, y, 0.42, 0.76, 0.58, 0.80, 0.02)) colour = MARK;
    return colour;
}

} // namespace

std::vector<uint8_t> icon_draw(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Rgba c = sample((px + (sx + 0.5) / SAMPLES) / size,
                                          (py + (sy + 0.5) / SAMPLES) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            const double n = SAMPLES * SAMPLES;
            out[0] = static_cast<uint8_t>(a > 0 ? std::lround(255 * r / a) : 0);
            out[1] = static_cast<uint8_t>(a > 0 ? std::lround(255 * g / a) : 0);
            out[2] = static_cast<uint8_t>(a > 0 ? std::lround(255 * b / a) : 0);
            out[3] = static_cast<uint8_t>(std::lround(255 * a / n));
        }
    }
    return rgba;
}
