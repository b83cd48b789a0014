// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/render_plain.cpp: the renderer's font files for the web build,
// which has neither zlib nor libpng: the console fonts as plain PSF files (the
// build unpacks them), and no PNG writing (the browser saves screenshots).
#include "platform/output/render.h"

const char* const FONT_FILE_8X16 = "default8x16.psf";
const char* const FONT_FILE_8X8 = "cp865-8x8.psf";

bool font_unpack(const std::vector<uint8_t>& file, std::vector<uint8_t>* psf, std::string* error) {
    if (file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B) {
        *error = "packed with gzip, which this build does not read";
        psf->clear();
        return false;
    }
    *psf = file;
    return true;
}
