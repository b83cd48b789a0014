// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_icon: writes the tutor's icon (platform/output/icon.cpp draws it) as a
// PNG of the size asked for, for the desktop's icon theme.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/output/icon.h"
#include "platform/output/render.h"

namespace {

bool write_png(const char* path, int size, const std::vector<uint8_t>& rgba) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in any png_ call below
    // lands in this branch, which frees both structures and closes the file. The order of the
    // tests matters: png_jmpbuf needs a png that exists.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding, four bytes a pixel, so `rgba` must hold size * size * 4
    // bytes. At size 16, row 1 starts at byte 64.
    for (int y = 0; y < size; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * size * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show in this result.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon HOME_DIR SIZE OUT.png\n");
        return 2;
    }
    std::string error;
    if (!font_load(argv[1], &error)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
    }
    const int size = std::atoi(argv[2]);
    // atoi gives 0 for text that starts with no number, so the lower bound refuses that as well.
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: a size of 16 to 1024 pixels, not %s\n", argv[2]);
        return 2;
    }
    const std::vector<uint8_t> rgba = icon_draw(size);
    if (!write_png(argv[3], size, rgba)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
