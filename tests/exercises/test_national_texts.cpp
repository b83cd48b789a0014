// SPDX-License-Identifier: GPL-3.0-or-later
// Texts with national letters: the store keeps every letter the keyboard has
// a key for and folds the rest; a Spanish text with ¡ in its middle keeps
// its end.
#include <string>
#include <vector>

#include "exercises/exercise_fixture.h"
#include "menus/drill_selection.h"
#include "shell/services/language.h"

using namespace exercise_fixture;

namespace {

// A text given to the store, cleaned on a keyboard that types `typeable`.
std::string cleaned(const std::string& typeable, const std::string& utf8) {
    headless::reset();
    TypeableSet = typeable;
    static int n = 0;
    const std::string path = scratch::test_file("knational_" + std::to_string(n++), utf8);
    EXPECT_TRUE(exercise_file_open(path.c_str()));
    return exercise_text_pick();
}

// Types PC characters as a layout does: letters above 127 as raw key events
// with their character, the rest through the script.
void type_pc(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x80) {
            headless::keys(std::string(1, static_cast<char>(c)), 40);
        } else {
            headless::raw(RawKey{0x0D, true, c}, 40);
            headless::raw(RawKey{0x0D, false, 0}, 20);
        }
    }
    headless::wait_ms(400);
}

} // namespace

TEST(NationalTexts, TheStoreKeepsTheLettersTheKeyboardHas) {
    const std::string us = "abcdefghijklmnopqrstuvwxyzAEGKQS !?.,\n";
    const std::string german = us + "\x84\x94\x81\xE1\x8E\x99\x9A";  // ä ö ü ß Ä Ö Ü
    const std::string spanish = us + "\xA4\xA5\xAD\xA8\xA0\xA2\x82"; // ñ Ñ ¡ ¿ á ó é
    struct Case {
        const std::string& keyboard;
        const char* utf8;
        const char* expected; // CP437
    };
    const Case cases[] = {
        {german, "Grüße aus Köln\n",
         "Gr\x81\xE1"
         "e aus K\x94ln\n"},
        {us, "Grüße aus Köln\n", "Grusse aus Koln\n"},
        {german, "Ko\xCC\x88ln\n", "K\x94ln\n"}, // o and a combining diaeresis
        {us, "Ko\xCC\x88ln\n", "Koln\n"},
        {german, "Æsop\n", "AEsop\n"}, // no key, a spelling
        {spanish, "¡Qué año! ¿Sí?\n",
         "\xAD"
         "Qu\x82 a\xA4o! \xA8Si?\n"},                 // no í: its plain i
        {us, "¡Qué año! ¿Sí?\n", "!Que ano! ?Si?\n"}, // the marks as their closing ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cleaned(c.keyboard, c.utf8), c.expected);
    }
}

// The same on the shipped keyboards: what has a key stays, the rest folds.
TEST(NationalTexts, OwnTextsOnTheShippedKeyboards) {
    const struct {
        const char* keyboard;
        const char* expected;
    } cases[] = {
        {"german", "Gr\x81\xE1"
                   "e aus K\x94ln, \x85 bient\x93t!\n"},         // à and ô by dead keys
        {"french", "Gr\x81sse aus K\x94ln, \x85 bient\x93t!\n"}, // ü, ö and ô by dead keys, no ß
        {"enkbscrn", "Grusse aus Koln, a bientot!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyboard);
        drill_fixture::fresh(c.keyboard);
        const std::string path =
            scratch::test_file(std::string("kown_") + c.keyboard, "Grüße aus Köln, à bientôt!\n");
        ASSERT_TRUE(exercise_file_open(path.c_str()));
        EXPECT_EQ(std::string(exercise_text_pick()), c.expected);
    }
}

// The end of a text is marked in memory by a code no character of it can
// be: the ¡ (173 in the PC character set) is a letter like any other, and a
// stray end mark in a text is no end.
TEST(NationalTexts, TheEndMarkStandsOnlyAfterTheLastLine) {
    HelperOptions.word_wrap = 1;
    const std::string text = "Hola amigo. \xADQu\x82 bien! Adi\xA2s, \xADhasta luego!\n"
                             "\x03Otra vez.\n";
    LineFormatStart = true;
    std::vector<std::string> lines;
    while (const char* line = line_format_next(text.c_str(), 40)) lines.emplace_back(line);
    const std::vector<std::string> expected = {
        "Hola amigo.  \xADQu\x82 bien!  Adi\xA2s, \xADhasta\n",
        "luego!  Otra vez.\n\x03",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(END_MARK, '\x03');
}

// The Spanish ¡ in the middle of a text, drilled and typed on the Spanish
// keyboard: the text goes on to its end.
TEST(NationalTexts, ASpanishTextWithAnInvertedExclamationMarkIsTypedToItsEnd) {
    // Two spaces after each sentence's end, the line cut before "luego!".
    const std::string line1 = "Hola amigo.  \xADQu\x82 bien!  Adi\xA2s, \xADhasta";
    const std::string line2 = "luego!";
    start_exercise("spanish", "Hola amigo. ¡Qué bien! Adiós, ¡hasta luego!\n", LAYOUT_WORDS, true,
                   "spanish");
    ASSERT_TRUE(ExercisePass.prepared);
    EXPECT_EQ(row(1), line1);
    EXPECT_EQ(row(3), line2);
    EXPECT_EQ(RunStats.length, static_cast<int>(line1.size() + 1 + line2.size() + 1));

    type_pc(line1 + " " + line2 + " ");
    headless::wait_ms(1000);
    EXPECT_EQ(RunStats.errors, 0);
    EXPECT_EQ(RunStats.typed, RunStats.length);
    EXPECT_EQ(drill_fixture::gfx_row(11), "    Press any key to view statistics...");
}
