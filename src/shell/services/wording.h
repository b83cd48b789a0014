// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording.h: the program's own wording (menus, check-lists, dialog
// prompts, boxes, notices), read from the wording file kstr.wrd of the
// language in use over the English one (the entries and their rooms are in
// wording_map.h).
#pragma once

#include <string>

#include "shell/services/wording_map.h"

// The text of an entry; for a placed entry without its column. While no
// file was read, and for an optional entry no file gave, the text is empty.
const char* wording(int id);
// Line `n` of an entry (0 from the first), "" past its last.
const char* wording_line(int id, int n);
// How many lines an entry has (0 for an optional one no file gave).
int wording_line_count(int id);
// The column of a placed entry.
int wording_column(int id);
// The home keys' templates filled in: {kN} by the Nth character of
// `home_keys` as typed, {KN} by its capital (where code page 437 has one);
// a key the keyboard lacks is left out.
std::string wording_fill_keys(const std::string& text, const std::string& home_keys);

// A text of the PC character set as the terminal reads it (UTF-8), for the
// lines the program writes to standard error.
std::string wording_utf8(const std::string& cp437);

// Reads "<home>kstr.wrd" (English), then, for a language other than "en",
// "<home><language>/kstr.wrd" over it: a text the language's file lacks, or
// a file that is missing or damaged, stays English. False when there is no
// English file. Shows no box, so that --help and --version may use it before
// the window; start-up's wording_load (wording_load.h) shows one.
bool wording_load_quietly(const std::string& home, const std::string& language);
// Reads one wording file over the texts in place: false, and nothing
// changed, when it is missing or any entry is damaged.
bool wording_read_file(const std::string& path);
