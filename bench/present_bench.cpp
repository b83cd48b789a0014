// SPDX-License-Identifier: GPL-3.0-or-later
// bench/present_bench.cpp: the cost of showing the screen on the SDL host, in
// a real window (run under X, at the scale KSTRIDER_SCALE gives): rendering
// alone; a full present (render, scale into the window surface, send to the X
// server) of a text and a graphics screen that changed everywhere; and the
// present of one changed cell, as after a typed key. The rows named Scale4
// resize the window to 2560 x 1600 first, as a user would on a large screen
// (the X screen should be that large, or the server sends less).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/host.h"
#include "platform/output/render.h"

namespace {

// A text screen with every glyph and colour on it, and a four-colour picture.
void screens_fill() {
    for (int row = 0; row < TEXT_ROWS; row++) {
        for (int col = 0; col < TEXT_COLUMNS; col++) {
            Pc.text[row][col] = TextCell{static_cast<uint8_t>(row * TEXT_COLUMNS + col),
                                         static_cast<uint8_t>((row * 7 + col) & 0x7F)};
        }
    }
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            Pc.pixels[y][x] = static_cast<uint8_t>((x / 8 + y / 8) & 3);
        }
    }
    Pc.palette = 3;
    Pc.background_rgb[2] = 42;
}

void change_one_cell() {
    Pc.text[12][40].ch ^= 1;
    Pc.pixels[100][160] ^= 1;
    ++Pc.screen_serial;
}

// Every row of the picture differs from the one before: a full present.
void change_everything() {
    for (auto& row : Pc.text) {
        for (TextCell& cell : row) cell.attr ^= 0x11;
    }
    for (auto& row : Pc.pixels) {
        for (uint8_t& pixel : row) pixel ^= 1;
    }
    ++Pc.screen_serial;
}

void render_loop(benchmark::State& state, int video_mode) {
    screens_fill();
    Pc.video_mode = video_mode;
    std::vector<uint32_t> rgb(RENDER_WIDTH * RENDER_HEIGHT);
    for (auto _ : state) {
        change_everything();
        render_screen(Pc, true, rgb.data());
        benchmark::DoNotOptimize(rgb.data());
    }
}

void present_loop(benchmark::State& state, int video_mode, void (*change)()) {
    screens_fill();
    Pc.video_mode = video_mode;
    host_show_display();
    host_present(Pc, true); // opens the window outside the timing
    for (auto _ : state) {
        change();
        host_present(Pc, true);
    }
}

// Resizes the program's window so that the picture takes `scale`, and waits
// until the window surface has that size. 0 gives the window its opening size.
void window_scale_set(int scale) {
    static int opening_width = 0, opening_height = 0;
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && window == nullptr; id++) window = SDL_GetWindowFromID(id);
    if (window == nullptr) return;
    if (opening_width == 0) SDL_GetWindowSize(window, &opening_width, &opening_height);
    int width = scale == 0 ? opening_width : RENDER_WIDTH * scale;
    int height = scale == 0 ? opening_height : RENDER_HEIGHT * scale;
    SDL_SetWindowSize(window, width, height);
    for (int i = 0; i < 200; i++) {
        SDL_PumpEvents();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface != nullptr && surface->w == width && surface->h == height) break;
        SDL_Delay(10);
    }
    host_present(Pc, true); // the whole picture at the new size, outside the timing
}

void present_at_scale(benchmark::State& state, int scale, int video_mode, void (*change)()) {
    screens_fill();
    Pc.video_mode = video_mode;
    host_show_display();
    host_present(Pc, true);
    window_scale_set(scale);
    for (auto _ : state) {
        change();
        host_present(Pc, true);
    }
    window_scale_set(0);
}

void BM_RenderText(benchmark::State& state) {
    render_loop(state, VIDEO_MODE_TEXT);
}
void BM_RenderGraphics(benchmark::State& state) {
    render_loop(state, VIDEO_MODE_GRAPHICS);
}
void BM_PresentFullText(benchmark::State& state) {
    present_loop(state, VIDEO_MODE_TEXT, change_everything);
}
void BM_PresentFullGraphics(benchmark::State& state) {
    present_loop(state, VIDEO_MODE_GRAPHICS, change_everything);
}
void BM_PresentOneCell(benchmark::State& state) {
    present_loop(state, VIDEO_MODE_TEXT, change_one_cell);
}
void BM_PresentFullTextScale4(benchmark::State& state) {
    present_at_scale(state, 4, VIDEO_MODE_TEXT, change_everything);
}
void BM_PresentFullGraphicsScale4(benchmark::State& state) {
    present_at_scale(state, 4, VIDEO_MODE_GRAPHICS, change_everything);
}
void BM_PresentOneCellScale4(benchmark::State& state) {
    present_at_scale(state, 4, VIDEO_MODE_TEXT, change_one_cell);
}

} // namespace

BENCHMARK(BM_RenderText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullGraphics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullTextScale4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentFullGraphicsScale4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOneCellScale4)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    std::string error;
    if (!font_load(KSTRIDER_HOME_DIR, &error)) {
        std::fprintf(stderr, "present_bench: %s\n", error.c_str());
        return 3;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host_exit(0);
}
