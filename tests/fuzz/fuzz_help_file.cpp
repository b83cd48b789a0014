// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/fuzz_help_file.cpp: any bytes as a help file. Help is run as the
// menus run it: the topic is chosen from the list, the loader cuts the file
// into pages, and the pager walks forward past the last page and back past
// the first (each end sounding its tone), then Esc leaves the page and the
// list.
#include <cstdint>
#include <string>

#include "fuzz_machine.h"
#include "help/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_machine();
    HomeDirectory = fuzz::scratch_dir();
    fuzz::write_file(HomeDirectory + "h01.hlp", data, size);

    // Topic 1 starts the list on the entry of h01.hlp. A file too short or
    // empty gives a box instead of pages, which takes the first page key.
    std::string script = "{Enter}";
    for (int i = 0; i < 66; ++i) script += "{PgDn}";
    for (int i = 0; i < 66; ++i) script += "{PgUp}";
    script += "{Esc}{Esc}{Esc}";
    fuzz::keys(script.c_str());
    help_run(1);
    fuzz::drain();
    fuzz::check_after_run();
    return 0;
}
