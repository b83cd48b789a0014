// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_layouts.cpp: the legends and lists of the US
// and the Dvorak keyboard. The lists follow the order in which the check-list
// menus add letter groups (home keys, then the reaches most used first).
#include "keyboard_layouts.h"

#include <cstring>

const KeyboardLayout LAYOUT_US = {
    "enkbscrn",
    1,
    {
        "`~1!2@3#4$5%6^7&8*9(0)-_=+",
        "qQwWeErRtTyYuUiIoOpP[{]}\\|",
        "aAsSdDfFgGhHjJkKlL;:'\"",
        "zZxXcCvVbBnNmM,<.>/?",
    },
    "asdfjkl; ei\x11rughtyqwopcvnzxbm",
    "4567382910",
    "~,/'-=[]\\`!@#$%^&*()_+{}|:\"<>?~",
    "ASDFJKLEIRUGHTYQWOPCVNZXBM",
};

const KeyboardLayout LAYOUT_DVORAK = {
    "dvorak",
    2,
    {
        "`~1!2@3#4$5%6^7&8*9(0)[{]}",
        "'\",<.>pPyYfFgGcCrRlL/?=+\\|",
        "aAoOeEuUiIdDhHtTnNsS-_",
        ";:qQjJkKxXbBmMwWvVzZ",
    },
    "aoeuhtns id\x11pgyfcrlkmwbjqvxz",
    "4567382910",
    "~,';/-=[]\\`!@#$%^&*()_+{}|:\"<>?~",
    "AOEUHTNSIDPGYFCRLKMWBJQVXZ",
};

const KeyboardLayout* layout_named(const char* name) {
    if (std::strcmp(name, "us") == 0) return &LAYOUT_US;
    if (std::strcmp(name, "dvorak") == 0) return &LAYOUT_DVORAK;
    return nullptr;
}
