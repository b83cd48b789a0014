// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_helpfile: turns a help file written in UTF-8 (a translation's
// data/<code>/hNN.hlp) into the PC character set the pager shows, as the
// build copies it into the home directory.
//
//   make_helpfile SOURCE OUTPUT
//
// Every character must have a code in the PC character set (CP437) that both
// console fonts draw: the cent, the yen and the closing guillemet (155, 157,
// 175) are other letters in the 8x8 font, so they are refused too, as are
// control characters other than the line feed. On a refusal the tool names
// the line and the character and writes nothing.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/utf8.h"
#include "platform/machine/cp437.h"
#include "platform/output/render.h"

namespace {

// The CP437 code of a character, or 0 when none of the codes both fonts
// draw stands for it.
uint8_t help_code(uint32_t c) {
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) return static_cast<uint8_t>(c);
    for (int code = 128; code < 256; ++code) {
        if (code == 155 || code == 157 || code == 175) continue;
        if (cp437_unicode(static_cast<uint8_t>(code)) == c) return static_cast<uint8_t>(code);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_helpfile SOURCE OUTPUT\n");
        return 2;
    }
    const std::string source = argv[1], output = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_helpfile: cannot read %s\n", source.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());

    std::string converted;
    int line = 1;
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8_sequence_length(data + at, text.size() - at);
        if (length == 0) {
            std::fprintf(stderr, "make_helpfile: %s:%d: the text is not UTF-8\n", source.c_str(),
                         line);
            return 1;
        }
        size_t taken = 0;
        const uint32_t c = utf8_decode(data + at, &taken);
        const uint8_t code = help_code(c);
        if (code == 0) {
            std::fprintf(stderr,
                         "make_helpfile: %s:%d: U+%04X is not a character the help pages show\n",
                         source.c_str(), line, static_cast<unsigned>(c));
            return 1;
        }
        converted.push_back(static_cast<char>(code));
        if (c == '\n') ++line;
        at += length;
    }

    // Written beside the output and renamed over it, so that a failed write
    // leaves no half file.
    const std::string partial = output + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << converted;
        if (!out.flush()) {
            std::fprintf(stderr, "make_helpfile: cannot write %s\n", partial.c_str());
            std::remove(partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "make_helpfile: cannot write %s\n", output.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
