// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording_load.h: start-up's reading of the wording, which ends the
// program through the error box when the English file cannot be read.
#pragma once

#include <string>

// Reads "<home>kstr.wrd" (English), then, for a language other than "en",
// "<home><language>/kstr.wrd" over it: a text the language's file lacks, or
// a file that is missing or damaged, stays English. 0 when the English file
// was read; -1 (after its ABORT box) when it cannot be.
int wording_load(const std::string& home, const std::string& language);
