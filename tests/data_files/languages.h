// SPDX-License-Identifier: GPL-3.0-or-later
// tests/data_files/languages.h: the languages whose data files the checks
// read: English at the top of data/, every other language in data/<code>/,
// its sources in UTF-8 read here as the PC character set the program shows.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "platform/machine/cp437.h"
#include "platform/output/render.h"

namespace data_languages {

// "en", then the code of each folder of data/ in byte order.
inline std::vector<std::string> codes() {
    std::vector<std::string> found;
    const std::string data = std::string(KSTRIDER_SOURCE_DIR) + "data/";
    if (DIR* dir = opendir(data.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            struct stat info;
            if (name[0] != '.' && stat((data + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                found.push_back(name);
        }
        closedir(dir);
    }
    std::sort(found.begin(), found.end());
    found.insert(found.begin(), "en");
    return found;
}

// The source of a data file of a language.
inline std::string source_path(const std::string& code, const std::string& name) {
    return std::string(KSTRIDER_SOURCE_DIR) + "data/" + (code == "en" ? "" : code + "/") + name;
}

inline bool read(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The PC characters a translation's text may hold besides printable ASCII:
// its national letters and signs, any of codes 128 to 255 but the cent, the
// yen and the guillemet, which the drill screen's font draws as other letters.
// Whether a keyboard types them is the keyboards' check.
inline bool national_letter(uint8_t code) {
    return code >= 128 && code != 155 && code != 157 && code != 175;
}

// A UTF-8 source as the PC characters the program gets from it (the pilcrow
// as `pilcrow`, the paragraph mark of exercise texts; 0 leaves it a
// character like any other). A character with no code comes out as 0x7F and
// is named in `*problem`, as is text that is not UTF-8.
inline std::string pc_text(const std::string& utf8, uint8_t pilcrow, std::string* problem) {
    std::string out;
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = utf8_sequence_length(data + at, utf8.size() - at);
        if (length == 0) {
            if (problem->empty()) *problem = "not UTF-8 at offset " + std::to_string(at);
            out.push_back(0x7F);
            ++at;
            continue;
        }
        size_t taken = 0;
        const uint32_t c = utf8_decode(data + at, &taken);
        at += length;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c == 0xB6 && pilcrow != 0) {
            out.push_back(static_cast<char>(pilcrow));
            continue;
        }
        int code = 128;
        while (code < 256 && cp437_unicode(static_cast<uint8_t>(code)) != c) ++code;
        if (code == 256) {
            char name[32];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            if (problem->empty()) *problem = std::string(name) + " has no PC character";
            out.push_back(0x7F);
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

} // namespace data_languages
