// SPDX-License-Identifier: GPL-3.0-or-later
// tests/data_files/test_screen_text_file.cpp: the screen-text file's coding,
// and the files the build makes (English and every language's), decoded as
// the program decodes them: every text where the screens look for it, drawn
// by both fonts, every format with exactly its placeholders, every list ended
// as its reader expects, the help topics and refused names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "languages.h"
#include "platform/hosts/host_headless.h"
#include "shared_state.h"
#include "shell/data_files/screen_text.h"
#include "shell/data_files/screen_text_codec.h"
#include "shell/services/language.h"

namespace {

// The languages with screen texts of their own: English and each folder of
// data/ that holds a screen_texts.txt.
std::vector<std::string> screen_languages() {
    std::vector<std::string> codes;
    for (const std::string& code : data_languages::codes()) {
        std::string source;
        if (data_languages::read(data_languages::source_path(code, "screen_texts.txt"), &source))
            codes.push_back(code);
    }
    return codes;
}

// The screen-text file the build made for a language, decoded.
std::vector<uint8_t> decoded_file(const std::string& code = "en") {
    HomeDirectory = headless::home_dir();
    std::ifstream in(language_file_path(code, SCREEN_TEXT_FILE_NAME), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() == SCREEN_TEXT_SIZE) screen_text_unscramble(bytes.data(), bytes.size());
    return bytes;
}

// Copies up to the first zero byte from offset. Nothing here checks the bounds, so the offset must
// lie inside the block and a zero must follow it.
std::string text_at(const std::vector<uint8_t>& block, int offset) {
    return reinterpret_cast<const char*>(block.data() + offset);
}

// Reads two bytes, low byte first, as a signed number: 0x63 0x00 gives 99, 0xFF 0xFF gives -1. The
// shift binds tighter than the |, so only the second byte is moved up.
int word_at(const std::vector<uint8_t>& block, int offset) {
    return static_cast<int16_t>(block[offset] | block[offset + 1] << 8);
}

// The conversions of a format in order ("d", "s"), or "!" for a % that is
// none of them.
std::string placeholders(const std::string& text) {
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Steps over flags and width, so "%3d" counts as "d". A point or a length letter is not
        // stepped over: "%.2d" and "%ld" both give "!", as does a % at the very end.
        size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789", text[j])) ++j;
        if (j < text.size() && (text[j] == 'd' || text[j] == 's'))
            found.push_back(text[j]);
        else
            found.push_back('!');
        // Goes on behind the character just judged. In "%%" the second % is thereby used up, and
        // the pair gives one "!" instead of two.
        i = j;
    }
    return found;
}

struct SingleText {
    // Place in the decoded block. It must be at least 1, since the test also reads the byte before
    // it.
    int offset;
    // The most characters the text may have, its closing zero not counted. A placeholder counts as
    // it is written, so "%s" takes two.
    int room;
    // What placeholders() must return: "" for a plain text, "dd" for one that takes two numbers.
    const char* args;
    bool error_box; // shown by the error box: three lines of at most 35
};

// clang-format off
// offset                room  placeholders  error box
const SingleText Texts[] = {
    {ST_FILE_BAD_EXT,       41, "",   false}, {ST_FILE_BAD_NAME,     47, "",   false},
    {ST_FILE_NO_OPEN,       35, "",   false}, {ST_HELP_NO_WINDOW,    50, "",   true},
    {ST_HELP_FOOTER,        79, "",   false}, {ST_HELP_NO_OPEN,      51, "s",  true},
    {ST_HELP_NO_LENGTH,     53, "s",  true},  {ST_HELP_TOO_SHORT,    49, "s",  true},
    {ST_HELP_NO_MEMORY,     48, "s",  true},  {ST_HELP_READ_NOTHING, 49, "s",  true},
    {ST_HELP_READ_ERROR,    51, "s",  true},  {ST_DRILL_TITLE,       22, "",   false},
    {ST_DRILL_HEADING,      23, "",   false}, {ST_DRILL_LETTERS,     11, "s",  false},
    {ST_DRILL_SYMBOLS,      11, "s",  false}, {ST_DRILL_NUMBERS,     11, "s",  false},
    {ST_DRILL_CAPITALS,     11, "s",  false}, {ST_READY_1,           11, "",   false},
    {ST_READY_2,            11, "",   false}, {ST_READY_GO,          11, "",   false},
    {ST_DRILL_LENGTH,       22, "d",  false}, {ST_EXERCISE_START,    28, "",   false},
    {ST_RESULT_BEST,        37, "d",  false}, {ST_RESULT_NET,        33, "d",  false},
    {ST_RESULT_GROSS,       32, "d",  false}, {ST_RESULT_LENGTH,     27, "d",  false},
    {ST_RESULT_TYPED,       24, "d",  false}, {ST_RESULT_KEYSTROKES, 20, "d",  false},
    {ST_RESULT_ERRORS,      17, "d",  false}, {ST_RESULT_ACCURACY,   21, "d",  false},
    {ST_RESULT_TIME,        34, "dd", false}, {ST_RESULT_PROMPT,    140, "",   false},
    {ST_NO_TYPEABLE_SET,    43, "",   true},  {ST_MENU_TITLE_1,      15, "",   false},
    {ST_MENU_TITLE_2,        8, "",   false}, {ST_MENU_IMPOSSIBLE,   41, "",   true},
    {ST_MENU_NO_WINDOW,     46, "",   true},  {ST_MENU_NO_DESC,      47, "",   true},
    {ST_CHECKLIST_NO_WIN,   53, "",   true},  {ST_TITLE_BOX,         35, "",   false},
    {ST_TITLE_LOWER_1,      21, "",   false}, {ST_TITLE_LOWER_2,     21, "",   false},
    {ST_TITLE_LOWER_3,      21, "",   false}, {ST_OPENING_TITLE,     60, "",   false},
    {ST_TITLE_SMALL_1,      12, "",   false}, {ST_TITLE_SMALL_2,     16, "",   false},
    {ST_TITLE_PROMPT,       17, "",   false}, {ST_CLOSING_PROMPT,    67, "",   false},
    {ST_QUIT_QUESTION,      82, "",   false},
};
// clang-format on

TEST(ScreenTextCodec, DecodesTheFileFormOfAKnownBlock) {
    // The pairs below come out whole only if this size is even.
    const size_t L = SCREEN_TEXT_SIZE;
    std::vector<uint8_t> plain(L);
    // The values wrap at 256: 11, 48, 85 and so on, with i = 7 giving 270 - 256 = 14. As 37 is
    // odd, 256 bytes in a row all differ, so a byte that lands in a neighbour's place shows up.
    for (size_t i = 0; i < L; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
    plain[L - 2] = 0xA5; // the last two bytes are kept out of the reversal
    plain[L - 1] = 0x3C;

    // The file form as the file is described: bytes 0 to L - 3 reversed, then
    // each pair swapped and masked, the very last byte unmasked.
    std::vector<uint8_t> reversed = plain;
    // The end is exclusive, so the last byte moved is L - 3, which becomes byte 0.
    std::reverse(reversed.begin(), reversed.begin() + (L - 2));
    std::vector<uint8_t> file(L);
    // For i = 0, file[0] is plain[L - 4] masked and file[1] is plain[L - 3] masked: within a pair
    // the swap undoes the reversal, while the pairs themselves stand in reverse order.
    for (size_t i = 0; i < L - 2; i += 2) {
        file[i] = reversed[i + 1] ^ SCREEN_TEXT_MASK;
        file[i + 1] = reversed[i] ^ SCREEN_TEXT_MASK;
    }
    // The last pair is swapped like the others, but only one of its bytes is masked: 0x3C moves to
    // L - 2 as it is, 0xA5 moves to L - 1 with the mask.
    file[L - 2] = reversed[L - 1];
    file[L - 1] = reversed[L - 2] ^ SCREEN_TEXT_MASK;

    // Each direction is compared with the form built by hand above. A round trip alone would also
    // pass if both functions shared the same mistake.
    std::vector<uint8_t> decoded = file;
    screen_text_unscramble(decoded.data(), L);
    EXPECT_EQ(decoded, plain);
    std::vector<uint8_t> encoded = plain;
    screen_text_scramble(encoded.data(), L);
    EXPECT_EQ(encoded, file);

    // Short and odd lengths come back unchanged too.
    for (size_t n = 0; n < 8; ++n) {
        // Lengths 0 to 7 cover the empty block, lengths too short for a full pair ahead of the
        // last two bytes, and odd ones. Only the round trip is checked here, not the coded form.
        std::vector<uint8_t> bytes(plain.begin(), plain.begin() + n);
        screen_text_scramble(bytes.data(), n);
        screen_text_unscramble(bytes.data(), n);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), plain.begin())) << n;
    }
}

TEST(ScreenTextFile, EveryTextStandsAtItsOffsetWithItsPlaceholders) {
    for (const std::string& code : screen_languages()) {
        SCOPED_TRACE(code);
        std::vector<uint8_t> block = decoded_file(code);
        ASSERT_EQ(block.size(), SCREEN_TEXT_SIZE);
        for (const SingleText& t : Texts) {
            SCOPED_TRACE("offset " + std::to_string(t.offset));
            // The byte before a text ends whatever lies before it, so a text laid
            // one byte off would show here.
            EXPECT_EQ(block[t.offset - 1], 0);
            std::string text = text_at(block, t.offset);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(text.size(), static_cast<size_t>(t.room));
            EXPECT_EQ(placeholders(text), t.args);
            // The cent, the yen and the guillemet are other letters in the
            // drill screen's font.
            EXPECT_EQ(text.find_first_of("\x9b\x9d\xaf"), std::string::npos) << text;
            if (!t.error_box) {
                EXPECT_EQ(text.find('\n'), std::string::npos);
                continue;
            }
            // Formatted with a help file name such as h13.hlp for each %s.
            int lines = 0;
            for (size_t start = 0; start <= text.size(); ++lines) {
                size_t end = std::min(text.find('\n', start), text.size());
                std::string line = text.substr(start, end - start);
                size_t names = 0;
                for (size_t at = line.find("%s"); at != std::string::npos;
                     at = line.find("%s", at + 2))
                    ++names;
                EXPECT_LE(line.size() + names * (7 - 2), 35u) << line;
                start = end + 1;
            }
            EXPECT_LE(lines, 3);
        }
    }
}

// The words a new user needs are where they look for them.
TEST(ScreenTextFile, PromptsNameTheirKeys) {
    std::vector<uint8_t> block = decoded_file();
    ASSERT_EQ(block.size(), SCREEN_TEXT_SIZE);
    std::string opening;
    // Lines stand 61 bytes apart, and one that starts with a zero ends the list, except the first,
    // which is always taken. The added line end keeps words of two lines from running together
    // into a false match.
    for (int n = 0; n < 21 && (n == 0 || block[ST_OPENING_TEXT + 61 * n]); ++n)
        opening += text_at(block, ST_OPENING_TEXT + 61 * n) + "\n";
    // The space in "F1 " matters: a bare "F1" would already be found inside "F10".
    for (const char* key : {"F10", "F1 ", "Esc", "Enter", "MAIN MENU"})
        EXPECT_NE(opening.find(key), std::string::npos) << key;
    std::string prompt = text_at(block, ST_RESULT_PROMPT);
    for (const char* key : {"Esc", "Enter", "F10", "F1"})
        EXPECT_NE(prompt.find(key), std::string::npos) << key;
    // A tighter limit than the 140 characters the table of texts accepts at this offset.
    EXPECT_LE(prompt.size(), 40u); // one row of the drill screen, above the keyboard
    EXPECT_NE(text_at(block, ST_QUIT_QUESTION).find("Y/N"), std::string::npos);
    // The echo of the answer stands at column 59, the question from column 10.
    EXPECT_LE(text_at(block, ST_QUIT_QUESTION).size(), 49u);
}

TEST(ScreenTextFile, LinesAndRecordsEndWhereTheirReadersStop) {
    for (const std::string& code : screen_languages()) {
        SCOPED_TRACE(code);
        std::vector<uint8_t> block = decoded_file(code);
        ASSERT_EQ(block.size(), SCREEN_TEXT_SIZE);
        struct LineList {
            int offset, bytes, most, width;
        };
        for (LineList l :
             {LineList{ST_OPENING_TEXT, 61, 21, 60}, LineList{ST_CLOSING_TEXT, 73, 24, 72}}) {
            int n = 0;
            while (n < l.most && block[l.offset + n * l.bytes] != 0) {
                EXPECT_LE(text_at(block, l.offset + n * l.bytes).size(),
                          static_cast<size_t>(l.width));
                ++n;
            }
            EXPECT_GE(n, 1);
            if (n < l.most) {
                EXPECT_EQ(block[l.offset + n * l.bytes], 0);
            }
        }
        struct RecordList {
            int offset, bytes, most, rows, columns;
        };
        for (RecordList r :
             {RecordList{ST_TITLE_LEFT, 36, 7, 13, 35}, RecordList{ST_TITLE_RIGHT, 42, 8, 8, 36}}) {
            SCOPED_TRACE("records at " + std::to_string(r.offset));
            int n = 0;
            for (; n <= r.most; ++n) {
                int at = r.offset + n * r.bytes;
                if (word_at(block, at) == 99) break;
                EXPECT_LT(word_at(block, at), r.rows);
                EXPECT_LE(word_at(block, at + 2) + text_at(block, at + 4).size(),
                          static_cast<size_t>(r.columns));
            }
            EXPECT_GE(n, 1);
            EXPECT_LE(n, r.most);
        }
    }
}

TEST(ScreenTextFile, HelpTopicsOpenTheirFiles) {
    for (const std::string& code : screen_languages()) {
        SCOPED_TRACE(code);
        std::vector<uint8_t> block = decoded_file(code);
        ASSERT_EQ(block.size(), SCREEN_TEXT_SIZE);
        const char* titles[] = {
            "Welcome to KEYSTRIDER",   "The MAIN MENU",          "Touch Typing Technique",
            "BEGINNER DRILLS Menu",    "INTERMEDIATE EXERCISES", "ADVANCED EXERCISES",
            "KEYBOARD HELPERS Menu",   "Adding More Letters",    "Adding Numbers",
            "Adding CAPITAL Letters",  "Keys During a Lesson",   "Your Results and Speed",
            "Skill Levels and Pacing", "Typing Your Own Text"};
        const int list = ST_HELP_TOPICS;
        for (int field : {0, 2, 4, 6, 8}) EXPECT_EQ(word_at(block, list + field), 0) << field;
        EXPECT_EQ(word_at(block, list + 10), 1);  // first selectable
        EXPECT_EQ(word_at(block, list + 12), 14); // last selectable
        for (int k = 1; k <= 14; ++k) {
            int entry = list + 14 + ST_HELP_ENTRY_BYTES * k;
            std::string label = text_at(block, entry + 4);
            ASSERT_GT(label.size(), 2u);
            if (code == "en") {
                EXPECT_EQ(label.substr(2), titles[k - 1]);
            }
            EXPECT_EQ(word_at(block, entry + 32), k - 1);
            // Inside the list window of 33 x 19.
            EXPECT_LT(word_at(block, entry), 19);
            EXPECT_LE(word_at(block, entry + 2) + label.size(), 33u);
        }
        EXPECT_EQ(word_at(block, list + 14 + ST_HELP_ENTRY_BYTES * 15), 99);
    }
}

TEST(ScreenTextFile, RefusedNamesProtectDevicesAndProgramFiles) {
    for (const std::string& code : screen_languages()) {
        SCOPED_TRACE(code);
        std::vector<uint8_t> block = decoded_file(code);
        ASSERT_EQ(block.size(), SCREEN_TEXT_SIZE);
        std::vector<std::string> names;
        for (int n = 0; n < ST_REFUSED_NAME_COUNT; ++n) {
            std::string name = text_at(block, ST_REFUSED_NAMES + n * ST_REFUSED_NAME_BYTES);
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 6u);
            EXPECT_EQ(name.find('.') == 0, n < 2) << name;
            for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
            names.push_back(name);
        }
        EXPECT_TRUE(names[0] == ".FIL" || names[1] == ".FIL");
        std::string own = SCREEN_TEXT_FILE_NAME;
        own = own.substr(0, own.find('.'));
        for (char& c : own) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& name :
             {std::string("CON"), std::string("PRN"), std::string("AUX"), std::string("NUL"), own})
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

} // namespace
