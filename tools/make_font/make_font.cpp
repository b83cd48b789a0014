// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_font/make_font.cpp: the 8 x 8 console font for the home
// directory, with our own capitals drawn into it.
//   make_font SOURCE.psf.gz OUTPUT.psf.gz
// SOURCE is the font as the console-data package ships it (gzip, or a plain
// PSF); OUTPUT is packed with gzip without a time stamp or a name, so that
// every build writes the same bytes.
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "font_capitals.h"

namespace {

constexpr size_t FONT_MOST_BYTES = 1 << 20;

bool read_font(const char* path, std::vector<uint8_t>* psf) {
    gzFile in = gzopen(path, "rb"); // reads a plain file as it stands
    if (!in) return false;
    uint8_t chunk[4096];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0) {
        psf->insert(psf->end(), chunk, chunk + got);
        if (psf->size() > FONT_MOST_BYTES) break;
    }
    const bool ok = got == 0 && psf->size() <= FONT_MOST_BYTES;
    gzclose(in);
    return ok;
}

// gzip of the bytes with zlib's own header: no name, time stamp 0.
bool pack(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* packed) {
    constexpr int GZIP_WINDOW = 15 + 16, MEMORY_LEVEL = 9;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    packed->resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = packed->data();
    z.avail_out = static_cast<uInt>(packed->size());
    const int status = deflate(&z, Z_FINISH);
    packed->resize(z.total_out);
    deflateEnd(&z);
    return status == Z_STREAM_END;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_font SOURCE.psf.gz OUTPUT.psf.gz\n");
        return 2;
    }
    std::vector<uint8_t> psf, packed;
    if (!read_font(argv[1], &psf)) {
        std::fprintf(stderr, "make_font: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!font_patch_capitals(&psf)) {
        std::fprintf(stderr, "make_font: %s is not an 8x8 PSF font of 256 glyphs\n", argv[1]);
        return 1;
    }
    if (!pack(psf, &packed) || !write_file(argv[2], packed)) {
        std::fprintf(stderr, "make_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
