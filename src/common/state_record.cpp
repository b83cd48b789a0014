// SPDX-License-Identifier: GPL-3.0-or-later
// common/state_record.cpp: the list of every StateRecord, filled as they are
// constructed, and the resets that walk it floor by floor.
#include "common/state_record.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Room for every record the program declares; an overflow stops the program
// as it starts, before any record could go unreset.
constexpr int RECORDS_ROOM = 96;

struct Enlisted {
    void* record;
    StateFloor floor;
    state_detail::Step reset;
    state_detail::Step start;
};

// The list itself, constant-initialised, so that records of any file may
// enlist in any order before main.
constinit Enlisted Records[RECORDS_ROOM] = {};
constinit int RecordCount = 0;

// The floor's values first, then the starts, which may read any of them.
void reset_floor(StateFloor floor) {
    for (int i = 0; i < RecordCount; ++i) {
        if (Records[i].floor == floor) Records[i].reset(Records[i].record);
    }
    for (int i = 0; i < RecordCount; ++i) {
        if (Records[i].floor == floor && Records[i].start) Records[i].start(Records[i].record);
    }
}

} // namespace

void state_detail::enlist(void* record, StateFloor floor, Step reset, Step start) noexcept {
    if (RecordCount == RECORDS_ROOM) {
        std::fputs("KEYSTRIDER: more state records than the list holds\n", stderr);
        std::abort();
    }
    Records[RecordCount++] = {record, floor, reset, start};
}

void state_detail::delist(void* record) noexcept {
    for (int i = 0; i < RecordCount; ++i) {
        if (Records[i].record != record) continue;
        Records[i] = Records[--RecordCount];
        return;
    }
}

void state_reset_machine() {
    reset_floor(StateFloor::machine);
}

void state_reset_program() {
    for (StateFloor floor :
         {StateFloor::services, StateFloor::lessons, StateFloor::menus, StateFloor::main_loop}) {
        reset_floor(floor);
    }
}
