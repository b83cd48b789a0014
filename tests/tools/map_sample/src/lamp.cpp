// SPDX-License-Identifier: GPL-3.0-or-later
// src/lamp.cpp: a lamp that lights.
#include "lamp.h"

void lamp_light(LampState* lamp) {
    lamp->lit = true;
}
