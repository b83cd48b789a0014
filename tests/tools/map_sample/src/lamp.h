// SPDX-License-Identifier: GPL-3.0-or-later
// src/lamp.h: a lamp that lights.
#pragma once

struct LampState {
    bool lit;
};
void lamp_light(LampState* lamp);
