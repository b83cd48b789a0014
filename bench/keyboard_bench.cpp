// SPDX-License-Identifier: GPL-3.0-or-later
// bench/keyboard_bench.cpp: Google Benchmark of start-up's keyboard load, a
// file of the image alone (the US keyboard) against files with the block
// after it (German, French, Spanish), with the lookup of every code as the
// drill screen's Hidden Keys makes it; the memory the block takes is
// reported as a counter.
#include <benchmark/benchmark.h>

#include "drills/data_files/keyboard_file.h"
#include "platform/hosts/host_headless.h"

namespace {

void load(benchmark::State& state, const char* keyboard) {
    headless::reset();
    for (auto _ : state) {
        load_keyboard_file(KSTRIDER_HOME_DIR, keyboard);
        int keys = 0;
        KeyRecord record;
        for (int code = 0; code < KEY_CODES; ++code) keys += key_lookup(code, &record) ? 1 : 0;
        for (int k = 1; k <= dead_key_count(); ++k) keys += dead_key_record(k, &record) ? 1 : 0;
        benchmark::DoNotOptimize(keys);
    }
    state.counters["block_room_bytes"] = static_cast<double>(KEYBOARD_BLOCK_ROOM);
}

void BM_LoadKeyboard_US(benchmark::State& state) {
    load(state, "enkbscrn");
}
void BM_LoadKeyboard_German(benchmark::State& state) {
    load(state, "german");
}
void BM_LoadKeyboard_French(benchmark::State& state) {
    load(state, "french");
}
void BM_LoadKeyboard_Spanish(benchmark::State& state) {
    load(state, "spanish");
}

} // namespace

BENCHMARK(BM_LoadKeyboard_US);
BENCHMARK(BM_LoadKeyboard_German);
BENCHMARK(BM_LoadKeyboard_French);
BENCHMARK(BM_LoadKeyboard_Spanish);
BENCHMARK_MAIN();
