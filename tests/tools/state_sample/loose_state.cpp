// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/state_sample/loose_state.cpp: a file of state kept three ways
// that escape the resets (a file-scope value, a string, a function's static)
// beside a StateRecord and constants, which pass.
#include <string>

#include "common/state_record.h"

namespace {
struct CounterRecord {
    int count = 0;
};
StateRecord<CounterRecord, StateFloor::services> Counter;
int LooseCount = 0;
constexpr int TABLE[] = {1, 2, 3};
const char* const NAME = "sample";
} // namespace

std::string LooseName;

int next_number() {
    static int last = 0;
    ++LooseCount;
    LooseName += NAME;
    return ++last + TABLE[LooseCount % 3] + ++Counter->count;
}
