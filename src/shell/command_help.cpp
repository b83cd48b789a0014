// SPDX-License-Identifier: GPL-3.0-or-later
// shell/command_help.cpp: the texts of --help and --version and the list of
// keyboards for a missing one. The wording sits in the tables below, so that
// it can move into a data file of its own as it stands.
#include "shell/command_help.h"

#include "platform/files.h"
#include "shell/language.h"

#ifndef KSTRIDER_VERSION
#error "the build gives the program's version as KSTRIDER_VERSION"
#endif

namespace {

// Builds the texts of --help, --version and the missing-keyboard note as strings and leaves the
// printing to the caller. The help text mixes fixed tables, laid out in two columns by
// append_items, with lists read from the home directory at the time of the call and wrapped by
// names_wrapped. Keyboards are found by the extension below, which is cut off again so that the
// names read as -K takes them. The help and the missing-keyboard note share that search, so both
// name the same keyboards.
constexpr const char* KEYBOARD_EXTENSION = ".fil";

// An item of --help: the option, variable or key as the user types it, and
// what it does. Columns: item, description.
struct HelpItem {
    // Empty on a row that carries on the description of the row above; append_items then prints
    // blanks up to the text column.
    const char* item;
    const char* text;
};

// clang-format off
constexpr HelpItem HELP_OPTIONS[] = {
    {"-KNAME",                  "drill on the keyboard NAME, one of those below;"},
    {"",                        "without it, the one of the desktop's layout"},
    {"-LCODE, --language=CODE", "lessons and screens in the language CODE, one of"},
    {"",                        "those below"},
    {"-MPAINT, -MFLASH",        "the screen-update mode of the menus (both look"},
    {"",                        "the same)"},
    {"--help",                  "print this help and leave"},
    {"--version",               "print the version and the licence and leave"},
};
constexpr HelpItem HELP_ENVIRONMENT[] = {
    {"KSTRIDER_SCALE",          "the window's opening size: 640x400 times 1 to 8"},
    {"LANGUAGE, LC_ALL, LC_MESSAGES, LANG",
                                "the screens' language: the first of them that"},
    {"",                        "names a language above (de_DE.UTF-8 names de);"},
    {"",                        "-L comes before them"},
    {"HOME",                    "your home directory: ~/ in a file name, and the"},
    {"",                        "last place for screenshots"},
    {"XDG_CONFIG_HOME",         "the directory of user-dirs.dirs, which names your"},
    {"",                        "Pictures, the second place for screenshots"},
};
constexpr HelpItem HELP_KEYS[] = {
    {"F11",                     "full screen on or off"},
    {"F12",                     "save a screenshot (a PNG, and the text of a text"},
    {"",                        "screen) in the current directory, else Pictures,"},
    {"",                        "else home; the window's title says where"},
};
// clang-format on

constexpr int ITEM_COLUMN = 2;
// An item starts at column 2 and needs one blank after it, so up to 25 characters fit beside the
// text.
constexpr int TEXT_COLUMN = 28;

void append_items(std::string& out, const char* heading, const HelpItem* items, size_t count) {
    out += heading;
    out += '\n';
    for (size_t i = 0; i < count; ++i) {
        std::string line(ITEM_COLUMN, ' ');
        line += items[i].item;
        // An item without text ends its line here, with no trailing blanks.
        if (items[i].text[0] != '\0') {
            // An item too long for its column has its text on the next line.
            if (line.size() + 1 > TEXT_COLUMN) {
                out += line + '\n';
                line.clear();
            }
            // Only ever pads, as the line is at most 27 characters here or was just emptied. The
            // 35 characters of the LANGUAGE item make a line of 37, so they go out alone and the
            // text starts below from 28 blanks.
            line.resize(TEXT_COLUMN, ' ');
            line += items[i].text;
        }
        out += line + '\n';
    }
}

// Names joined by blanks, lines broken before `width` columns, each line
// indented by `indent`.
std::string names_wrapped(const std::vector<std::string>& names, size_t indent, size_t width) {
    std::string out, line(indent, ' ');
    for (const std::string& name : names) {
        // A line longer than its indent already holds a name. With indent 2 and width 78, eight
        // names of 8 characters fill 73 columns; a ninth would need 73 + 1 + 8 = 82 and starts a
        // new line. A name too long for the width is not split but overruns on its own line.
        if (line.size() > indent && line.size() + 1 + name.size() > width) {
            out += line + '\n';
            line.assign(indent, ' ');
        }
        if (line.size() > indent) line += ' ';
        line += name;
    }
    // No names give an empty string, not a line of blanks.
    if (line.size() > indent) out += line + '\n';
    return out;
}

std::string directory_shown(const std::string& home_dir) {
    return home_dir.empty() ? std::string("the current directory") : home_dir;
}

} // namespace

std::vector<std::string> keyboards_available(const std::string& home_dir) {
    std::vector<std::string> names = dos_find_files(home_dir, KEYBOARD_EXTENSION);
    // The size is unsigned, so the cut relies on each name found ending in the extension:
    // "abc.fil" has 7 - 4 = 3 characters left.
    for (std::string& name : names)
        name.resize(name.size() - std::string(KEYBOARD_EXTENSION).size());
    return names;
}

std::vector<std::string> languages_available(const std::string& home_dir) {
    // English stands first without a folder being looked for, so the list is never empty; the loop
    // skips a folder of that code to keep it from appearing twice.
    std::vector<std::string> codes{LANGUAGE_ENGLISH};
    for (const std::string& name : dos_find_directories(home_dir))
        if (name != LANGUAGE_ENGLISH && language_available(name)) codes.push_back(name);
    return codes;
}

// The order of the sections matters: the options speak of keyboards and languages "below", the
// environment of a language "above".
std::string command_help_text(const std::string& home_dir) {
    std::string out = "Usage: kstrider [-KNAME] [-LCODE] [-MPAINT|-MFLASH]\n"
                      "       kstrider --help | --version\n"
                      "KEYSTRIDER, a touch-typing tutor: drills and exercises over a picture of\n"
                      "the keyboard that lights the next key. Settings last for the session;\n"
                      "nothing is written to disk but the screenshots you ask for.\n\n";
    append_items(out, "Options:", HELP_OPTIONS, std::size(HELP_OPTIONS));
    out += "\nKeyboards (the .fil files in " + directory_shown(home_dir) + "):\n";
    std::vector<std::string> keyboards = keyboards_available(home_dir);
    // names_wrapped would leave nothing under the heading for an empty list, hence the line of its
    // own.
    out += keyboards.empty() ? std::string("  none\n") : names_wrapped(keyboards, 2, 78);
    out += "\nLanguages (English, and the language folders there):\n";
    out += names_wrapped(languages_available(home_dir), 2, 78);
    out += '\n';
    append_items(out, "Environment:", HELP_ENVIRONMENT, std::size(HELP_ENVIRONMENT));
    out += '\n';
    append_items(out, "Keys:", HELP_KEYS, std::size(HELP_KEYS));
    out += "\nThe menus' other keys and the lessons' are on the help pages (F1 in a menu).\n"
           "The manual: man 6 kstrider once installed, or man -l packaging/kstrider.6 in\n"
           "the source tree, whose README.md says how to report a problem.\n";
    return out;
}

std::string command_version_text() {
    // The version is joined to its neighbours as adjacent literals, so KSTRIDER_VERSION must be
    // defined as a quoted string.
    return "kstrider (KEYSTRIDER) " KSTRIDER_VERSION "\n"
           "Copyright 2026 the KEYSTRIDER developers\n"
           "Licence: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you may change and share it. It comes with no warranty.\n";
}

// Does not check whether the keyboard is really missing; that is up to the caller.
std::string keyboards_missing_note(const std::string& home_dir, const std::string& keyboard_name) {
    std::vector<std::string> keyboards = keyboards_available(home_dir);
    std::string out =
        "kstrider: no keyboard \"" + keyboard_name + "\" in " + directory_shown(home_dir) + "; ";
    // Both endings complete the sentence begun above, after its semicolon.
    if (keyboards.empty()) return out + "there are no keyboards (.fil files) there\n";
    out += "the keyboards there are:";
    // The names follow on one line, unwrapped, each with its blank in front.
    for (const std::string& name : keyboards) out += ' ' + name;
    return out + '\n';
}
