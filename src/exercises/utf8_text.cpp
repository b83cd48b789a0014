// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/utf8_text.cpp: the table of characters above 127 that stand for
// something a keyboard types.
//
// The table is our own rather than the C library's transliteration (iconv's
// //TRANSLIT): that one follows the user's locale, so the same file would
// give another exercise to another user, or "?" for every accented letter
// under the C locale. A text must come out the same for everyone.
#include "exercises/utf8_text.h"

#include <cstddef>

namespace {

struct Spelling {
    uint32_t code_point;
    const char* ascii;
};

// clang-format off
// Typographic characters and the ligature letters; code point, typed as.
// Sorted by code point.
constexpr Spelling Spellings[] = {
    {0x00A0, " "},                                  // no-break space
    {0x00A1, "!"},                                  // the Spanish opening marks, on a keyboard
    {0x00AB, "\""}, {0x00B4, "'"},                  // guillemet, acute accent used as apostrophe
    {0x00B6, "\x14"},                               // pilcrow: the exercises' own paragraph mark
    {0x00BB, "\""},                                 // guillemet
    {0x00BF, "?"},                                  // without them: as their closing ones
    {0x00C6, "AE"}, {0x00DF, "ss"}, {0x00E6, "ae"},
    {0x0132, "IJ"}, {0x0133, "ij"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x0218, "S"},  {0x0219, "s"},  {0x021A, "T"},  {0x021B, "t"},   // comma below
    {0x02BC, "'"},                                  // modifier letter apostrophe
    {0x1680, " "},
    {0x1E9E, "SS"},
    {0x2000, " "}, {0x2001, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "},
    {0x2006, " "}, {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "},
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},
    {0x2026, "..."},
    {0x202F, " "},
    {0x2032, "'"}, {0x2033, "\""},
    {0x2039, "'"}, {0x203A, "'"},                   // single guillemets
    {0x205F, " "},
    {0x2212, "-"},                                  // minus sign
    {0x3000, " "},
};

// The letters of U+00C0 to U+017F, sixteen a row: each as its base letter;
// '*' for one of the Spellings above, '_' for none (a sign such as the
// multiplication sign, or a letter without a base letter such as the thorn).
constexpr uint32_t LETTERS_FIRST = 0x00C0;
constexpr const char* LetterRows[] = {
    "AAAAAA*CEEEEIIII", // U+00C0
    "DNOOOOO_OUUUUY_*", // U+00D0
    "aaaaaa*ceeeeiiii", // U+00E0
    "dnooooo_ouuuuy_y", // U+00F0
    "AaAaAaCcCcCcCcDd", // U+0100
    "DdEeEeEeEeEeGgGg", // U+0110
    "GgGgHhHhIiIiIiIi", // U+0120
    "Ii**JjKk_LlLlLlL", // U+0130
    "lLlNnNnNn___OoOo", // U+0140
    "Oo**RrRrRrSsSsSs", // U+0150
    "SsTtTtTtUuUuUuUu", // U+0160
    "UuUuWwYyYZzZzZzs", // U+0170
};
// clang-format on
constexpr uint32_t LETTERS_END = LETTERS_FIRST + 16 * (sizeof LetterRows / sizeof LetterRows[0]);

// clang-format off
// The accents written after their letter, and the capitals they make with it;
// each small letter's character is its capital's plus 0x20, as in Latin-1.
struct Composition {
    uint32_t mark;
    const char* capitals;   // the plain capitals that take the mark
    const char* characters; // Latin-1 code of each, as bytes
};
constexpr Composition Compositions[] = {
    {0x0300, "AEIOU",  "\xC0\xC8\xCC\xD2\xD9"},     // grave
    {0x0301, "AEIOUY", "\xC1\xC9\xCD\xD3\xDA\xDD"}, // acute
    {0x0302, "AEIOU",  "\xC2\xCA\xCE\xD4\xDB"},     // circumflex
    {0x0303, "ANO",    "\xC3\xD1\xD5"},             // tilde
    {0x0308, "AEIOU",  "\xC4\xCB\xCF\xD6\xDC"},     // diaeresis
    {0x030A, "A",      "\xC5"},                     // ring above
    {0x0327, "C",      "\xC7"},                     // cedilla
};
// clang-format on

// A one-letter text for each ASCII code, for the base letters.
struct OneLetterTexts {
    char text[128][2];
};
constexpr OneLetterTexts make_one_letter_texts() {
    OneLetterTexts t{};
    for (int c = 0; c < 128; ++c) t.text[c][0] = static_cast<char>(c);
    return t;
}
constexpr OneLetterTexts OneLetter = make_one_letter_texts();

constexpr size_t utf8_length(uint32_t code_point) {
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

constexpr size_t text_length(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

constexpr const char* spelling_listed(uint32_t code_point) {
    size_t low = 0, high = sizeof Spellings / sizeof Spellings[0];
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (Spellings[mid].code_point == code_point) return Spellings[mid].ascii;
        if (Spellings[mid].code_point < code_point) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return nullptr;
}

// Every spelling fits in the place of its character, the list is sorted,
// every row of letters has its sixteen, and each '*' has its spelling.
constexpr bool tables_sound() {
    for (size_t i = 0; i < sizeof Spellings / sizeof Spellings[0]; ++i) {
        if (text_length(Spellings[i].ascii) > utf8_length(Spellings[i].code_point)) return false;
        if (i > 0 && Spellings[i - 1].code_point >= Spellings[i].code_point) return false;
    }
    for (uint32_t c = LETTERS_FIRST; c < LETTERS_END; ++c) {
        const char* row = LetterRows[(c - LETTERS_FIRST) / 16];
        if (text_length(row) != 16) return false;
        if (row[(c - LETTERS_FIRST) % 16] == '*' && spelling_listed(c) == nullptr) return false;
    }
    return true;
}
static_assert(tables_sound(),
              "a spelling is too long or out of order, or a row of letters is wrong");

} // namespace

const char* keyboard_spelling(uint32_t code_point) {
    if (code_point < 0x80) return nullptr;
    if (code_point >= LETTERS_FIRST && code_point < LETTERS_END) {
        const uint32_t at = code_point - LETTERS_FIRST;
        const char letter = LetterRows[at / 16][at % 16];
        if (letter == '_') return nullptr;
        if (letter != '*') return OneLetter.text[static_cast<unsigned char>(letter)];
    }
    return spelling_listed(code_point);
}

bool combining_mark(uint32_t code_point) {
    return code_point >= 0x0300 && code_point <= 0x036F;
}

uint32_t composed_letter(uint32_t letter, uint32_t mark) {
    if (letter == 'y' && mark == 0x0308) return 0x00FF; // its capital lies outside Latin-1
    const bool small = letter >= 'a' && letter <= 'z';
    const uint32_t capital = small ? letter - 0x20 : letter;
    for (const Composition& c : Compositions) {
        if (c.mark != mark) continue;
        for (size_t i = 0; c.capitals[i] != '\0'; ++i) {
            if (static_cast<uint32_t>(c.capitals[i]) != capital) continue;
            const uint32_t code = static_cast<unsigned char>(c.characters[i]);
            return small ? code + 0x20 : code;
        }
    }
    return 0;
}
