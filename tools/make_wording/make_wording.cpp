// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_wording: builds a wording file (kstr.wrd) from its readable
// source (data/wording.txt, or a translation of it). Every entry of the
// program's map must be there once (an optional one at most once); each is turned into the PC
// character set and checked against its room by the program's own check, the one the program makes
// again when it reads the file.
//
//   make_wording [--translation] SOURCE OUTPUT     (OUTPUT named kstr.wrd)
//
// The English source must hold every entry. A translation may lack some (an
// entry added since it was made): each is named as not translated yet, and
// the program shows the English text there.
//
// The source, line by line:
//   # ...        a comment (only at the start of a line)
//   [name]       starts the entry of that name
//   |text        one line of the entry; an optional closing | keeps trailing
//                blanks visible (write || for a text that ends with a |)
//   C |text      a placed text at column C
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "platform/machine/cp437.h"
#include "platform/output/render.h"
#include "shell/services/wording_map.h"

namespace {

std::string SourcePath;
int Failures = 0;

void fail_at(int line, const std::string& entry, const std::string& what) {
    std::fprintf(stderr, "make_wording: %s:%d: [%s]: %s\n", SourcePath.c_str(), line, entry.c_str(),
                 what.c_str());
    ++Failures;
}

// The CP437 code of a character, or -1: the code whose glyph the program's
// screens show for it, 0 (a blank) apart.
int cp437_code(uint32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    for (int code = 1; code < 256; ++code)
        if (cp437_unicode(static_cast<uint8_t>(code)) == c) return code;
    return -1;
}

bool to_cp437(const std::string& utf8, int line, const std::string& entry, std::string* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    out->clear();
    for (size_t i = 0; i < utf8.size();) {
        if (utf8_sequence_length(bytes + i, utf8.size() - i) == 0) {
            fail_at(line, entry, "the text is not UTF-8");
            return false;
        }
        size_t length = 0;
        const uint32_t c = utf8_decode(bytes + i, &length);
        i += length;
        const int code = cp437_code(c);
        if (code <= 0) {
            char what[64];
            std::snprintf(what, sizeof what, "U+%04X has no place in the PC character set",
                          static_cast<unsigned>(c));
            fail_at(line, entry, what);
            return false;
        }
        out->push_back(static_cast<char>(code));
    }
    return true;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

struct Entry {
    int line = 0; // where it starts
    std::string name;
    std::string text; // lines joined by '\n'; a placed one "C|text"
    int lines = 0;
};

bool read_source(std::vector<Entry>* entries) {
    std::ifstream in(SourcePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_wording: cannot read %s\n", SourcePath.c_str());
        return false;
    }
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string t = trim(raw);
        if (t.empty() || raw[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            Entry e;
            e.line = number;
            e.name = t.substr(1, t.size() - 2);
            entries->push_back(e);
            continue;
        }
        if (entries->empty()) {
            fail_at(number, "-", "text before the first [entry]");
            continue;
        }
        Entry& e = entries->back();
        const size_t bar = raw.find('|');
        if (bar == std::string::npos) {
            fail_at(number, e.name, "a line of an entry starts with | (or C |)");
            continue;
        }
        std::string text = raw.substr(bar + 1);
        if (!text.empty() && text.back() == '|') text.pop_back();
        std::string shown;
        if (!to_cp437(text, number, e.name, &shown)) continue;
        const std::string head = trim(raw.substr(0, bar));
        if (!head.empty()) shown = head + "|" + shown;
        if (e.lines++ > 0) e.text.push_back('\n');
        e.text += shown;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool translation = argc == 4 && std::string(argv[1]) == "--translation";
    if (argc != 3 && !translation) {
        std::fprintf(stderr, "usage: make_wording [--translation] SOURCE OUTPUT\n");
        return 2;
    }
    SourcePath = argv[argc - 2];
    const std::string output = argv[argc - 1];
    if (output.substr(output.find_last_of('/') + 1) != WORDING_FILE_NAME) {
        std::fprintf(stderr, "make_wording: the program reads its wording from %s\n",
                     WORDING_FILE_NAME);
        return 2;
    }
    std::vector<Entry> entries;
    if (!read_source(&entries)) return 1;

    std::vector<int> seen(W_COUNT, 0);
    for (const Entry& e : entries) {
        const int id = wording_id(e.name);
        if (id < 0) {
            fail_at(e.line, e.name, "no such entry in the wording map");
            continue;
        }
        if (seen[id] != 0) {
            fail_at(e.line, e.name,
                    "the entry is written twice (first at line " + std::to_string(seen[id]) + ")");
            continue;
        }
        seen[id] = e.line;
        if (e.lines == 0) {
            fail_at(e.line, e.name, "has no text");
            continue;
        }
        const std::string fault = wording_check(id, e.text);
        if (!fault.empty()) fail_at(e.line, e.name, fault);
    }
    for (int id = 0; id < W_COUNT; ++id)
        if (seen[id] == 0 && !WordingEntries[id].optional) {
            if (translation)
                std::fprintf(stderr,
                             "make_wording: %s: [%s]: not translated yet; English is shown\n",
                             SourcePath.c_str(), WordingEntries[id].name);
            else
                fail_at(0, WordingEntries[id].name, "the entry is missing");
        }
    if (Failures > 0) {
        std::fprintf(stderr, "make_wording: %d fault%s; %s not written\n", Failures,
                     Failures == 1 ? "" : "s", output.c_str());
        std::remove(output.c_str());
        return 1;
    }

    std::string file = WORDING_FILE_MAGIC;
    for (const Entry& e : entries) {
        file += e.name;
        file.push_back('\0');
        file += e.text;
        file.push_back('\0');
    }
    const std::string temporary = output + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "make_wording: cannot write %s\n", temporary.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "make_wording: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
