// SPDX-License-Identifier: GPL-3.0-or-later
// tools/make_keyboard/keyboard_layouts.cpp: the legends and lists of the
// keyboards we ship. Each LetterList starts with the layout's home keys and
// the space, then adds letter groups in an order that suits its reaches (the
// menus cut them in the sizes of their check-lists). The three other lists
// hold exactly what the keyboard types besides: digits, the symbols and the
// capitals, with Shift or AltGr. A symbol goes into the LetterList only where
// the symbol list would be too long for the drill header (';' of the US home
// row, ',' beside M on the German and Spanish keyboards).
#include "keyboard_layouts.h"

#include <cstring>

namespace {

constexpr int DEAD_PLAIN = 1, DEAD_SHIFTED = 2;

// clang-format off
// plain, shifted, AltGr, dead legends
const KeyLegends US_NUMBERS[] = {
    {"`", "~"}, {"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"}, {"6", "^"},
    {"7", "&"}, {"8", "*"}, {"9", "("}, {"0", ")"}, {"-", "_"}, {"=", "+"},
};
const KeyLegends US_TOP[] = {
    {"q", "Q"}, {"w", "W"}, {"e", "E"}, {"r", "R"}, {"t", "T"}, {"y", "Y"}, {"u", "U"},
    {"i", "I"}, {"o", "O"}, {"p", "P"}, {"[", "{"}, {"]", "}"}, {"\\", "|"},
};
const KeyLegends US_HOME[] = {
    {"a", "A"}, {"s", "S"}, {"d", "D"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"j", "J"},
    {"k", "K"}, {"l", "L"}, {";", ":"}, {"'", "\""},
};
const KeyLegends US_BOTTOM[] = {
    {"z", "Z"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"}, {"n", "N"}, {"m", "M"},
    {",", "<"}, {".", ">"}, {"/", "?"},
};

const KeyLegends DVORAK_NUMBERS[] = {
    {"`", "~"}, {"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"}, {"6", "^"},
    {"7", "&"}, {"8", "*"}, {"9", "("}, {"0", ")"}, {"[", "{"}, {"]", "}"},
};
const KeyLegends DVORAK_TOP[] = {
    {"'", "\""}, {",", "<"}, {".", ">"}, {"p", "P"}, {"y", "Y"}, {"f", "F"}, {"g", "G"},
    {"c", "C"}, {"r", "R"}, {"l", "L"}, {"/", "?"}, {"=", "+"}, {"\\", "|"},
};
const KeyLegends DVORAK_HOME[] = {
    {"a", "A"}, {"o", "O"}, {"e", "E"}, {"u", "U"}, {"i", "I"}, {"d", "D"}, {"h", "H"},
    {"t", "T"}, {"n", "N"}, {"s", "S"}, {"-", "_"},
};
const KeyLegends DVORAK_BOTTOM[] = {
    {";", ":"}, {"q", "Q"}, {"j", "J"}, {"k", "K"}, {"x", "X"}, {"b", "B"}, {"m", "M"},
    {"w", "W"}, {"v", "V"}, {"z", "Z"},
};

const KeyLegends COLEMAK_TOP[] = {
    {"q", "Q"}, {"w", "W"}, {"f", "F"}, {"p", "P"}, {"g", "G"}, {"j", "J"}, {"l", "L"},
    {"u", "U"}, {"y", "Y"}, {";", ":"}, {"[", "{"}, {"]", "}"}, {"\\", "|"},
};
const KeyLegends COLEMAK_HOME[] = {
    {"a", "A"}, {"r", "R"}, {"s", "S"}, {"t", "T"}, {"d", "D"}, {"h", "H"}, {"n", "N"},
    {"e", "E"}, {"i", "I"}, {"o", "O"}, {"'", "\""},
};
const KeyLegends COLEMAK_BOTTOM[] = {
    {"z", "Z"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"}, {"k", "K"}, {"m", "M"},
    {",", "<"}, {".", ">"}, {"/", "?"},
};

const KeyLegends WORKMAN_TOP[] = {
    {"q", "Q"}, {"d", "D"}, {"r", "R"}, {"w", "W"}, {"b", "B"}, {"j", "J"}, {"f", "F"},
    {"u", "U"}, {"p", "P"}, {";", ":"}, {"[", "{"}, {"]", "}"}, {"\\", "|"},
};
const KeyLegends WORKMAN_HOME[] = {
    {"a", "A"}, {"s", "S"}, {"h", "H"}, {"t", "T"}, {"g", "G"}, {"y", "Y"}, {"n", "N"},
    {"e", "E"}, {"o", "O"}, {"i", "I"}, {"'", "\""},
};
const KeyLegends WORKMAN_BOTTOM[] = {
    {"z", "Z"}, {"x", "X"}, {"m", "M"}, {"c", "C"}, {"v", "V"}, {"k", "K"}, {"l", "L"},
    {",", "<"}, {".", ">"}, {"/", "?"},
};

// The UK keyboard's AltGr gives only characters without a glyph in the PC's
// character set (the broken bar, the euro sign), so none is drawn.
const KeyLegends UK_NUMBERS[] = {
    {"`", "¬"}, {"1", "!"}, {"2", "\""}, {"3", "£"}, {"4", "$"}, {"5", "%"}, {"6", "^"},
    {"7", "&"}, {"8", "*"}, {"9", "("}, {"0", ")"}, {"-", "_"}, {"=", "+"},
};
const KeyLegends UK_TOP[] = {
    {"q", "Q"}, {"w", "W"}, {"e", "E"}, {"r", "R"}, {"t", "T"}, {"y", "Y"}, {"u", "U"},
    {"i", "I"}, {"o", "O"}, {"p", "P"}, {"[", "{"}, {"]", "}"},
};
const KeyLegends UK_HOME[] = {
    {"a", "A"}, {"s", "S"}, {"d", "D"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"j", "J"},
    {"k", "K"}, {"l", "L"}, {";", ":"}, {"'", "@"}, {"#", "~"},
};
const KeyLegends UK_BOTTOM[] = {
    {"\\", "|"}, {"z", "Z"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"}, {"n", "N"},
    {"m", "M"}, {",", "<"}, {".", ">"}, {"/", "?"},
};

// The circumflex key and the acute and grave accent key are dead: their
// accents alone are typed with the space bar after them. The superscript
// three and the euro sign have no glyph in the PC's character set and are
// not drawn.
const KeyLegends GERMAN_NUMBERS[] = {
    {"^", "°", "", DEAD_PLAIN}, {"1", "!"}, {"2", "\"", "²"}, {"3", "§", "³"}, {"4", "$"},
    {"5", "%"}, {"6", "&"}, {"7", "/", "{"}, {"8", "(", "["}, {"9", ")", "]"},
    {"0", "=", "}"}, {"ß", "?", "\\"}, {"´", "`", "", DEAD_PLAIN | DEAD_SHIFTED},
};
const KeyLegends GERMAN_TOP[] = {
    {"q", "Q", "@"}, {"w", "W"}, {"e", "E", "€"}, {"r", "R"}, {"t", "T"}, {"z", "Z"},
    {"u", "U"}, {"i", "I"}, {"o", "O"}, {"p", "P"}, {"ü", "Ü"}, {"+", "*", "~"},
};
const KeyLegends GERMAN_HOME[] = {
    {"a", "A"}, {"s", "S"}, {"d", "D"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"j", "J"},
    {"k", "K"}, {"l", "L"}, {"ö", "Ö"}, {"ä", "Ä"}, {"#", "'"},
};
const KeyLegends GERMAN_BOTTOM[] = {
    {"<", ">", "|"}, {"y", "Y"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"},
    {"n", "N"}, {"m", "M", "µ"}, {",", ";"}, {".", ":"}, {"-", "_"},
};

// The number row gives its symbols and accented letters unshifted and the
// digits with Shift. The circumflex and diaeresis key is dead and types the
// accented vowels; the circumflex alone is drilled on AltGr 9, which types
// it at once.
const KeyLegends FRENCH_NUMBERS[] = {
    {"²"}, {"&", "1"}, {"é", "2", "~"}, {"\"", "3", "#"}, {"'", "4", "{"}, {"(", "5", "["},
    {"-", "6", "|"}, {"è", "7", "`"}, {"_", "8", "\\"}, {"ç", "9", "^"}, {"à", "0", "@"},
    {")", "°", "]"}, {"=", "+", "}"},
};
const KeyLegends FRENCH_TOP[] = {
    {"a", "A"}, {"z", "Z"}, {"e", "E", "€"}, {"r", "R"}, {"t", "T"}, {"y", "Y"}, {"u", "U"},
    {"i", "I"}, {"o", "O"}, {"p", "P"}, {"^", "¨", "", DEAD_PLAIN | DEAD_SHIFTED},
    {"$", "£"},
};
const KeyLegends FRENCH_HOME[] = {
    {"q", "Q"}, {"s", "S"}, {"d", "D"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"j", "J"},
    {"k", "K"}, {"l", "L"}, {"m", "M"}, {"ù", "%"}, {"*", "µ"},
};
const KeyLegends FRENCH_BOTTOM[] = {
    {"<", ">"}, {"w", "W"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"}, {"n", "N"},
    {",", "?"}, {";", "."}, {":", "/"}, {"!", "§"},
};

// The grave and circumflex key and the acute and diaeresis key are dead: the
// acute and the diaeresis type the accented vowels, the grave and the
// circumflex alone are typed with the space bar after them.
const KeyLegends SPANISH_NUMBERS[] = {
    {"º", "ª", "\\"}, {"1", "!", "|"}, {"2", "\"", "@"}, {"3", "·", "#"}, {"4", "$", "~"},
    {"5", "%"}, {"6", "&", "¬"}, {"7", "/"}, {"8", "("}, {"9", ")"}, {"0", "="},
    {"'", "?"}, {"¡", "¿"},
};
const KeyLegends SPANISH_TOP[] = {
    {"q", "Q"}, {"w", "W"}, {"e", "E", "€"}, {"r", "R"}, {"t", "T"}, {"y", "Y"}, {"u", "U"},
    {"i", "I"}, {"o", "O"}, {"p", "P"}, {"`", "^", "[", DEAD_PLAIN | DEAD_SHIFTED},
    {"+", "*", "]"},
};
const KeyLegends SPANISH_HOME[] = {
    {"a", "A"}, {"s", "S"}, {"d", "D"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"j", "J"},
    {"k", "K"}, {"l", "L"}, {"ñ", "Ñ"}, {"´", "¨", "{", DEAD_PLAIN | DEAD_SHIFTED},
    {"ç", "Ç", "}"},
};
const KeyLegends SPANISH_BOTTOM[] = {
    {"<", ">"}, {"z", "Z"}, {"x", "X"}, {"c", "C"}, {"v", "V"}, {"b", "B"}, {"n", "N"},
    {"m", "M"}, {",", ";"}, {".", ":"}, {"-", "_"},
};

// Every letter code page 437 has that a dead key makes with the key after
// it. Most capitals with an accent are missing from it (and from the drill
// screen's font); those it has (Ä Ö Ü É) are typed with the dead key and
// Shift. The drills offer those the lists name; texts and file names take
// them all.
const DeadCompose GERMAN_DEAD[] = {
    {"^", " ", "^"}, {"`", " ", "`"},
    {"´", "a", "á"}, {"´", "e", "é"}, {"´", "i", "í"}, {"´", "o", "ó"}, {"´", "u", "ú"},
    {"´", "E", "É"},
    {"`", "a", "à"}, {"`", "e", "è"}, {"`", "i", "ì"}, {"`", "o", "ò"}, {"`", "u", "ù"},
    {"^", "a", "â"}, {"^", "e", "ê"}, {"^", "i", "î"}, {"^", "o", "ô"}, {"^", "u", "û"},
};
const DeadCompose FRENCH_DEAD[] = {
    {"^", "a", "â"}, {"^", "e", "ê"}, {"^", "i", "î"}, {"^", "o", "ô"}, {"^", "u", "û"},
    {"¨", "e", "ë"}, {"¨", "i", "ï"}, {"¨", "u", "ü"},
    {"¨", "a", "ä"}, {"¨", "o", "ö"}, {"¨", "y", "ÿ"},
    {"¨", "A", "Ä"}, {"¨", "O", "Ö"}, {"¨", "U", "Ü"},
};
const DeadCompose SPANISH_DEAD[] = {
    {"´", "a", "á"}, {"´", "e", "é"}, {"´", "i", "í"}, {"´", "o", "ó"}, {"´", "u", "ú"},
    {"¨", "u", "ü"}, {"`", " ", "`"}, {"^", " ", "^"},
    {"´", "E", "É"}, {"¨", "U", "Ü"},
    {"¨", "a", "ä"}, {"¨", "e", "ë"}, {"¨", "i", "ï"}, {"¨", "o", "ö"}, {"¨", "y", "ÿ"},
    {"¨", "A", "Ä"}, {"¨", "O", "Ö"},
    {"`", "a", "à"}, {"`", "e", "è"}, {"`", "i", "ì"}, {"`", "o", "ò"}, {"`", "u", "ù"},
    {"^", "a", "â"}, {"^", "e", "ê"}, {"^", "i", "î"}, {"^", "o", "ô"}, {"^", "u", "û"},
};

constexpr const char* DIGITS_BY_GROUP = "4567382910";
constexpr const char* US_SYMBOLS = "~,/'-=[]\\`!@#$%^&*()_+{}|:\"<>?~";
// clang-format on

} // namespace

// clang-format off
// name, alias, title, kind, block, rows, LetterList, NumberList, SymbolList, CapitalList,
// lessons' language, characters of dead keys, letter groups, named keys' legends
const KeyboardLayout KEYBOARD_LAYOUTS[] = {
    {"enkbscrn", "us", "US (QWERTY)", 1, Geometry::ansi,
     {legend_row(US_NUMBERS), legend_row(US_TOP), legend_row(US_HOME), legend_row(US_BOTTOM)},
     "asdfjkl; ei\x11rughtyqwopcvnzxbm", DIGITS_BY_GROUP, US_SYMBOLS,
     "ASDFJKLEIRUGHTYQWOPCVNZXBM"},
    {"dvorak", nullptr, "US Dvorak", 2, Geometry::ansi,
     {legend_row(DVORAK_NUMBERS), legend_row(DVORAK_TOP), legend_row(DVORAK_HOME), legend_row(DVORAK_BOTTOM)},
     "aoeuhtns id\x11pgyfcrlkmwbjqvxz;", DIGITS_BY_GROUP, "~,'/-=[]\\`!@#$%^&*()_+{}|:\"<>?~",
     "AOEUHTNSIDPGYFCRLKMWBJQVXZ"},
    {"uk", nullptr, "UK (QWERTY)", 3, Geometry::iso,
     {legend_row(UK_NUMBERS), legend_row(UK_TOP), legend_row(UK_HOME), legend_row(UK_BOTTOM)},
     "asdfjkl; ei\x11rughtyqwopcvnzxbm", DIGITS_BY_GROUP, "~,/'#-=[]\\`!\"$%^&*()_+{}:@~|<>?£¬",
     "ASDFJKLEIRUGHTYQWOPCVNZXBM"},
    {"german", nullptr, "German (QWERTZ)", 4, Geometry::iso,
     {legend_row(GERMAN_NUMBERS), legend_row(GERMAN_TOP), legend_row(GERMAN_HOME), legend_row(GERMAN_BOTTOM)},
     "asdfjklö ei\x11rughtzqwopücvnäßyxbm,", DIGITS_BY_GROUP,
     "~-#+<^!\"$%&/()=?`*'>;:_@{[]}\\~|°²µ", "ASDFJKLÖEIRUGHTZQWOPÜCVNÄYXBM", "de",
     compose_list(GERMAN_DEAD), {{3, 2, 2, 2, 5, 5, 5}}, {"Strg", "\x19", false}},
    {"french", nullptr, "French (AZERTY)", 5, Geometry::iso,
     {legend_row(FRENCH_NUMBERS), legend_row(FRENCH_TOP), legend_row(FRENCH_HOME), legend_row(FRENCH_BOTTOM)},
     "qsdfjklm ei\x11ruéèêghàçâtyazîopôûùcvnëwxb,ïü", DIGITS_BY_GROUP,
     "~&\"'(-_)=$*<;:!+%>?/~#{[|`\\^@]}²°£µ", "QSDFJKLMEIRUGHTYAZOPCVNWXBÜ", "fr",
     compose_list(FRENCH_DEAD), {{3, 5, 5, 5, 5, 4, 6}}, {nullptr, "Verr\nMaj", false}},
    {"spanish", nullptr, "Spanish (QWERTY)", 6, Geometry::iso,
     {legend_row(SPANISH_NUMBERS), legend_row(SPANISH_TOP), legend_row(SPANISH_HOME), legend_row(SPANISH_BOTTOM)},
     "asdfjklñ ei\x11ruéúghíótyáqwopücvnçzxbm,", DIGITS_BY_GROUP,
     "~'-+<`!\"$%&/()=?^*>;:_\\|@#~[]{}ºª¡¿·¬", "ASDFJKLÑEIRUÉGHTYQWOPÜCVNÇZXBM", "es",
     compose_list(SPANISH_DEAD), {{3, 4, 4, 3, 5, 4, 5}}, {nullptr, "Bloq\nMay", false}},
    {"colemak", nullptr, "Colemak", 7, Geometry::ansi,
     {legend_row(US_NUMBERS), legend_row(COLEMAK_TOP), legend_row(COLEMAK_HOME), legend_row(COLEMAK_BOTTOM)},
     "arstneio dh\x11" "fuplcmwygjvkbq;zx", DIGITS_BY_GROUP, US_SYMBOLS,
     "ARSTNEIODHFUPLCMWYGJVKBQZX", "en", {}, {}, {nullptr, nullptr, true}},
    {"workman", nullptr, "Workman", 8, Geometry::ansi,
     {legend_row(US_NUMBERS), legend_row(WORKMAN_TOP), legend_row(WORKMAN_HOME), legend_row(WORKMAN_BOTTOM)},
     "ashtneoi ru\x11" "dpgywfmclkbjvq;zx", DIGITS_BY_GROUP, US_SYMBOLS,
     "ASHTNEOIRUDPGYWFMCLKBJVQZX", "en", {}, {}, {nullptr, nullptr, true}},
};
// clang-format on
const int KEYBOARD_LAYOUT_COUNT = sizeof KEYBOARD_LAYOUTS / sizeof KEYBOARD_LAYOUTS[0];

const KeyboardLayout* layout_named(const char* name) {
    for (const KeyboardLayout& layout : KEYBOARD_LAYOUTS) {
        if (std::strcmp(name, layout.name) == 0) return &layout;
        if (layout.alias && std::strcmp(name, layout.alias) == 0) return &layout;
    }
    return nullptr;
}

int layout_row_keys(const KeyboardLayout& layout, int row) {
    return layout.geometry == Geometry::iso ? ISO_ROW_KEYS[row] : ANSI_ROW_KEYS[row];
}

bool layout_rows_complete(const KeyboardLayout& layout) {
    for (int row = 0; row < 4; ++row)
        if (layout.rows[row].count != layout_row_keys(layout, row)) return false;
    return true;
}
