// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/render_packed.h: what only the desktop builds have, with
// libpng: the screen as a PNG file or in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/pc_state.h"

// Writes the unscaled screen (640 x 400) as a PNG file. False on failure.
bool render_save_png(const PcState& pc, const char* path);
// The same PNG in memory (for a file the caller has opened itself).
bool render_png(const PcState& pc, std::vector<uint8_t>* png);
