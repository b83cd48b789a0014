// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/command_help.cpp: the texts of --help and --version and the list of
// keyboards for a missing one, in the words of the wording in use (written
// as UTF-8), with the keyboards and languages the home directory has.
#include "shell/services/command_help.h"

#include "platform/machine/files.h"
#include "shell/services/language.h"
#include "shell/services/wording.h"

#ifndef KSTRIDER_VERSION
#error "the build gives the program's version as KSTRIDER_VERSION"
#endif

namespace {

constexpr const char* KEYBOARD_EXTENSION = ".fil";

// A text of the wording with its %s filled in (each value as it stands),
// as the terminal reads it.
std::string filled_text(const std::string& format, const std::string& first,
                        const std::string& second = "") {
    std::string out;
    int strings = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += strings++ == 0 ? first : second;
            ++i;
        } else {
            out += wording_utf8(format.substr(i, 1));
        }
    }
    return out;
}

std::string filled(int id, const std::string& first, const std::string& second = "") {
    return filled_text(wording(id), first, second);
}

// Every line of an entry, each ended, its %s filled in.
std::string lines_of(int id, const std::string& value = "") {
    std::string out;
    for (int n = 0; n < wording_line_count(id); ++n)
        out += filled_text(wording_line(id, n), value) + '\n';
    return out;
}

// Names joined by blanks, lines broken before `width` columns, each line
// indented by `indent`.
std::string names_wrapped(const std::vector<std::string>& names, size_t indent, size_t width) {
    std::string out, line(indent, ' ');
    for (const std::string& name : names) {
        if (line.size() > indent && line.size() + 1 + name.size() > width) {
            out += line + '\n';
            line.assign(indent, ' ');
        }
        if (line.size() > indent) line += ' ';
        line += name;
    }
    if (line.size() > indent) out += line + '\n';
    return out;
}

std::string directory_shown(const std::string& home_dir) {
    return home_dir.empty() ? wording_utf8(wording(W_HELP_HERE)) : home_dir;
}

} // namespace

std::vector<std::string> keyboards_available(const std::string& home_dir) {
    std::vector<std::string> names = dos_find_files(home_dir, KEYBOARD_EXTENSION);
    for (std::string& name : names)
        name.resize(name.size() - std::string(KEYBOARD_EXTENSION).size());
    return names;
}

std::vector<std::string> languages_available(const std::string& home_dir) {
    std::vector<std::string> codes{LANGUAGE_ENGLISH};
    for (const std::string& name : dos_find_directories(home_dir))
        if (name != LANGUAGE_ENGLISH && language_available(name)) codes.push_back(name);
    return codes;
}

std::string command_help_text(const std::string& home_dir) {
    // Appended piece by piece: "\n" + a temporary makes g++ 12's optimiser
    // warn of an overlap that cannot happen.
    std::string out = lines_of(W_HELP_INTRO);
    out += '\n';
    out += filled(W_HELP_KEYBOARDS, directory_shown(home_dir));
    out += '\n';
    std::vector<std::string> keyboards = keyboards_available(home_dir);
    if (keyboards.empty()) {
        out += wording_utf8(wording(W_HELP_NO_KEYBOARDS));
        out += '\n';
    } else {
        out += names_wrapped(keyboards, 2, 78);
    }
    out += '\n';
    out += wording_utf8(wording(W_HELP_LANGUAGES));
    out += '\n';
    out += names_wrapped(languages_available(home_dir), 2, 78);
    out += '\n';
    out += lines_of(W_HELP_OUTRO);
    return out;
}

std::string command_version_text() {
    return lines_of(W_VERSION_TEXT, KSTRIDER_VERSION);
}

std::string keyboards_missing_note(const std::string& home_dir, const std::string& keyboard_name) {
    std::vector<std::string> keyboards = keyboards_available(home_dir);
    std::string out = filled(W_KEYBOARD_NOT_FOUND, keyboard_name, directory_shown(home_dir));
    if (keyboards.empty()) return out + wording_utf8(wording(W_KEYBOARDS_NONE)) + "\n";
    out += wording_utf8(wording(W_KEYBOARDS_LISTED));
    for (const std::string& name : keyboards) out += ' ' + name;
    return out + '\n';
}
