// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/make_keyboard.cpp: the generator of the keyboard data
// files. Draws a layout on the headless machine, checks the image against
// what the drills rely on and writes it; also checks existing files.
//   make_keyboard LAYOUT OUTPUT.fil [--png PREFIX]
//   make_keyboard --check FILE...
// LAYOUT is a keyboard's file name (enkbscrn, dvorak, uk, german, french,
// spanish, colemak, workman) or "us" for enkbscrn.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "drills/data_files/keyboard_check.h"
#include "drills/data_files/keyboard_file.h"
#include "keyboard_block.h"
#include "keyboard_layouts.h"
#include "keyboard_picture.h"
#include "keyboard_preview.h"
#include "platform/hosts/host_headless.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: make_keyboard LAYOUT OUTPUT.fil [--png PREFIX]\n"
                         "       make_keyboard --check FILE...\n"
                         "LAYOUT:");
    for (int i = 0; i < KEYBOARD_LAYOUT_COUNT; ++i)
        std::fprintf(stderr, " %s", KEYBOARD_LAYOUTS[i].name);
    std::fprintf(stderr, " (us: enkbscrn)\n");
    return 2;
}

bool report(const char* name, const uint8_t* file, size_t size) {
    std::vector<std::string> problems;
    keyboard_check_file(file, size, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", name, p.c_str());
    return problems.empty();
}

// Files are read as the loader reads them: the image, then the block.
int check_files(int count, char** names) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        std::ifstream in(names[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be opened\n", names[i]);
            status = 1;
            continue;
        }
        std::vector<uint8_t> bytes(KEYBOARD_IMAGE_SIZE + KEYBOARD_BLOCK_ROOM);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (!report(names[i], bytes.data(), bytes.size())) status = 1;
    }
    return status;
}

// Every printable ASCII character must have its key on the keyboards we
// ship, and the four lists hold each keyed character once: the lists are what
// the drills offer. A letter typed after a dead key may stand in none (the
// accented letters of other languages, which texts and file names take but
// no drill asks for). Read from the file as the program loads it.
bool lists_hold_every_key(const char* name, const std::vector<uint8_t>& file) {
    keyboard_file_take(file.data(), file.size());
    bool ok = true;
    int seen[KEY_CODES] = {};
    for (size_t list : {KB_LETTER_LIST, KB_NUMBER_LIST, KB_SYMBOL_LIST, KB_CAPITAL_LIST}) {
        bool first_tilde = list == KB_SYMBOL_LIST;
        for (const char* p = keyboard_long_list(list); *p; ++p) {
            int ch = static_cast<uint8_t>(*p);
            if (ch == '~' && first_tilde) {
                first_tilde = false;
                ch = '.';
            }
            ++seen[ch];
        }
    }
    for (int code = 32; code < KEY_CODES; ++code) {
        KeyRecord record;
        const bool has_key = code != 127 && key_lookup(code, &record);
        if (code < 127 && !has_key) {
            std::fprintf(stderr, "%s: character %d has no key\n", name, code);
            ok = false;
        } else if (has_key && seen[code] == 0 && record.dead_key != 0) {
            continue;
        } else if (has_key && seen[code] != 1) {
            std::fprintf(stderr, "%s: character %d stands %d times in the lists\n", name, code,
                         seen[code]);
            ok = false;
        } else if (!has_key && seen[code] != 0) {
            std::fprintf(stderr, "%s: character %d has no key\n", name, code);
            ok = false;
        }
    }
    keyboard_file_reset();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return check_files(argc - 2, argv + 2);
    if (argc != 3 && argc != 5) return usage();
    const KeyboardLayout* layout = layout_named(argv[1]);
    if (!layout || (argc == 5 && std::strcmp(argv[3], "--png") != 0)) return usage();
    if (!layout_rows_complete(*layout)) {
        std::fprintf(stderr, "make_keyboard: %s: a row has not one legend for each key\n",
                     layout->name);
        return 1;
    }

    headless::reset();
    static uint8_t image[KEYBOARD_IMAGE_SIZE];
    BlockContent content;
    keyboard_build(*layout, image, &content);
    // A keyboard with nothing beyond the image is written as the image alone.
    std::vector<uint8_t> file(image, image + sizeof image);
    if (block_wanted(content)) {
        const std::vector<uint8_t> block = block_assemble(content);
        file.insert(file.end(), block.begin(), block.end());
    }
    if (!report(argv[2], file.data(), file.size()) || !lists_hold_every_key(argv[2], file))
        return 1;

    std::string temporary = std::string(argv[2]) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "make_keyboard: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "make_keyboard: cannot write %s\n", argv[2]);
        return 1;
    }

    if (argc == 5) {
        keyboard_file_take(file.data(), file.size());
        if (!keyboard_preview(argv[4])) return 1;
    }
    return 0;
}
