// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording_load.cpp: the wording as start-up reads it, its refusal in
// the error box.

#include "shell/services/wording_load.h"

#include "shell/services/error_box.h"
#include "shell/services/wording.h"

int wording_load(const std::string& home, const std::string& language) {
    if (wording_load_quietly(home, language)) return 0;
    error_box("ABORT 34! (wording file)\ncannot run program!");
    return -1;
}
