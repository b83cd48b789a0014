// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/render_packed.cpp: the renderer's packed files, for the desktop
// builds (the hosts, the tests and the tools): the console fonts as Debian
// ships them, packed with gzip and read through zlib, and PNG screenshots
// written with libpng.
#include "platform/output/render_packed.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/output/render.h"

const char* const FONT_FILE_8X16 = "default8x16.psf.gz";
const char* const FONT_FILE_8X8 = "cp865-8x8.psf.gz";

namespace {

// The unscaled screen as 8-bit RGB triples, and libpng's description of it.
std::vector<uint8_t> screen_rgb_bytes(const PcState& pc, png_image* image) {
    std::vector<uint32_t> rgb(RENDER_WIDTH * RENDER_HEIGHT);
    render_screen(pc, true, rgb.data());
    std::vector<uint8_t> bytes(RENDER_WIDTH * RENDER_HEIGHT * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        bytes[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
    }
    std::memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    image->width = RENDER_WIDTH;
    image->height = RENDER_HEIGHT;
    image->format = PNG_FORMAT_RGB;
    return bytes;
}

} // namespace

bool render_save_png(const PcState& pc, const char* path) {
    png_image image;
    std::vector<uint8_t> bytes = screen_rgb_bytes(pc, &image);
    bool ok = png_image_write_to_file(&image, path, 0, bytes.data(), RENDER_WIDTH * 3, nullptr);
    png_image_free(&image);
    return ok;
}

bool render_png(const PcState& pc, std::vector<uint8_t>* png) {
    png_image image;
    std::vector<uint8_t> bytes = screen_rgb_bytes(pc, &image);
    png_alloc_size_t size = 0;
    bool ok = png_image_write_get_memory_size(image, size, 0, bytes.data(), RENDER_WIDTH * 3,
                                              nullptr) != 0;
    if (ok) {
        png->resize(size);
        ok = png_image_write_to_memory(&image, png->data(), &size, 0, bytes.data(),
                                       RENDER_WIDTH * 3, nullptr) != 0;
        png->resize(ok ? size : 0);
    }
    png_image_free(&image);
    return ok;
}

// --- gzip, which only the font files use -----------------------------------------------

bool font_unpack(const std::vector<uint8_t>& file, std::vector<uint8_t>* psf, std::string* error) {
    psf->clear();
    if (file.size() < 2 || file[0] != 0x1F || file[1] != 0x8B) {
        *psf = file; // a plain font
        return true;
    }
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) { // 15 + 16: a gzip wrapper
        *error = "no memory to unpack it";
        return false;
    }
    z.next_in = const_cast<Bytef*>(file.data());
    z.avail_in = static_cast<uInt>(file.size());
    uint8_t chunk[16384];
    bool ok = true;
    for (;;) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        int status = inflate(&z, Z_NO_FLUSH);
        psf->insert(psf->end(), chunk, chunk + (sizeof chunk - z.avail_out));
        if (psf->size() > FONT_FILE_MAX_BYTES) {
            *error = "larger than any console font once unpacked";
            ok = false;
            break;
        }
        if (status == Z_STREAM_END) {
            // Joined gzip files read as one; anything else after the end is
            // ignored, as gzip itself does.
            if (z.avail_in < 2 || z.next_in[0] != 0x1F || z.next_in[1] != 0x8B) break;
            inflateReset(&z);
            continue;
        }
        if (status != Z_OK) {
            *error =
                status == Z_BUF_ERROR ? "its gzip data ends too soon" : "its gzip data is damaged";
            ok = false;
            break;
        }
    }
    inflateEnd(&z);
    if (!ok) psf->clear();
    return ok;
}
