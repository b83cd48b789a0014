// SPDX-License-Identifier: GPL-3.0-or-later
// src/bulb.cpp: a file the map lacks, its header naming a file of another name.
