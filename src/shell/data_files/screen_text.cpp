// SPDX-License-Identifier: GPL-3.0-or-later
// shell/data_files/screen_text.cpp: the screen-text loader. Owns ScreenText, the block
// of screen texts read once at start-up and kept for the whole run.
#include "shell/data_files/screen_text.h"
#include "shell/data_files/screen_text_codec.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/state_record.h"
#include "drills/data_files/keyboard_file.h"
#include "platform/machine/files.h"
#include "shared_state.h"
#include "shell/services/error_box.h"
#include "shell/services/language.h"

namespace {
struct ScreenTextsRecord {
    // What ScreenText shows before a load: every text empty, so that a
    // screen used on its own (as the tests use them) shows nothing rather
    // than failing.
    uint8_t none[SCREEN_TEXT_SIZE] = {};
    // The block of the last load, allocated by the first and reused by the
    // next; ScreenText may point elsewhere (a test's own texts), so only this
    // one is ever freed.
    std::unique_ptr<uint8_t[]> loaded;
    uint8_t* shown = none;
};
StateRecord<ScreenTextsRecord, StateFloor::services> ScreenTexts;
} // namespace

// Set by screen_text_load; read in place by every screen that shows a text.
uint8_t*& ScreenText = ScreenTexts->shown;

namespace {

constexpr size_t NAME_FIELD_SIZE = 26;
constexpr size_t SHORTEST_FILE = 11; // ten bytes or fewer are no screen texts at all

// The block's texts, sealed after decoding so that a damaged file cannot make
// a screen read past a text's room (for the lists: past each line's or
// record's own room, and past the last record a list may have).
struct TextRoom {
    int offset, room;
};
// clang-format off
// offset                room (the terminator stands at offset + room)
const TextRoom SingleTexts[] = {
    {ST_FILE_BAD_EXT, 41},      {ST_FILE_BAD_NAME, 47},     {ST_FILE_NO_OPEN, 35},
    {ST_HELP_NO_WINDOW, 50},    {ST_HELP_FOOTER, 79},       {ST_HELP_NO_OPEN, 51},
    {ST_HELP_NO_LENGTH, 53},    {ST_HELP_TOO_SHORT, 49},    {ST_HELP_NO_MEMORY, 48},
    {ST_HELP_READ_NOTHING, 49}, {ST_HELP_READ_ERROR, 51},   {ST_DRILL_TITLE, 22},
    {ST_DRILL_HEADING, 23},     {ST_DRILL_LETTERS, 11},     {ST_DRILL_SYMBOLS, 11},
    {ST_DRILL_NUMBERS, 11},     {ST_DRILL_CAPITALS, 11},    {ST_READY_1, 11},
    {ST_READY_2, 11},           {ST_READY_GO, 11},          {ST_DRILL_LENGTH, 22},
    {ST_EXERCISE_START, 28},    {ST_RESULT_BEST, 37},       {ST_RESULT_NET, 33},
    {ST_RESULT_GROSS, 32},      {ST_RESULT_LENGTH, 27},     {ST_RESULT_TYPED, 24},
    {ST_RESULT_KEYSTROKES, 20}, {ST_RESULT_ERRORS, 17},     {ST_RESULT_ACCURACY, 21},
    {ST_RESULT_TIME, 34},       {ST_RESULT_PROMPT, 140},    {ST_NO_TYPEABLE_SET, 43},
    {ST_MENU_TITLE_1, 15},      {ST_MENU_TITLE_2, 8},       {ST_MENU_IMPOSSIBLE, 41},
    {ST_MENU_NO_WINDOW, 46},    {ST_MENU_NO_DESC, 47},      {ST_CHECKLIST_NO_WIN, 53},
    {ST_TITLE_BOX, 35},         {ST_TITLE_LOWER_1, 21},     {ST_TITLE_LOWER_2, 21},
    {ST_TITLE_LOWER_3, 21},     {ST_OPENING_TITLE, 60},     {ST_TITLE_SMALL_1, 12},
    {ST_TITLE_SMALL_2, 16},     {ST_TITLE_PROMPT, 17},      {ST_CLOSING_PROMPT, 67},
    {ST_QUIT_QUESTION, 82},
};

// The lists: first byte, bytes of a line or record, how many, and where in
// each the terminator of its text stands.
struct ListRoom {
    int offset, stride, count, end;
};
const ListRoom Lists[] = {
    {ST_OPENING_TEXT,           ST_OPENING_LINE_BYTES, 21, ST_OPENING_LINE_BYTES - 1},
    {ST_CLOSING_TEXT,           ST_CLOSING_LINE_BYTES, 24, ST_CLOSING_LINE_BYTES - 1},
    {ST_REFUSED_NAMES,          ST_REFUSED_NAME_BYTES, ST_REFUSED_NAME_COUNT, ST_REFUSED_NAME_BYTES - 1},
    {ST_TITLE_LEFT,             ST_TITLE_LEFT_RECORD,  8, ST_TITLE_LEFT_RECORD - 1},
    {ST_TITLE_RIGHT,            ST_TITLE_RIGHT_RECORD, 9, ST_TITLE_RIGHT_RECORD - 1},
    {ST_HELP_TOPICS + 14,       ST_HELP_ENTRY_BYTES,  15, 4 + 27},
};
// clang-format on

void put_word(uint8_t* at, int value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A whole file in the right form already holds every one of these zeros and
// end marks; a damaged one is made safe to show.
void screen_text_seal(uint8_t* block) {
    for (const TextRoom& t : SingleTexts) block[t.offset + t.room] = 0;
    for (const ListRoom& l : Lists)
        for (int n = 0; n < l.count; ++n) block[l.offset + n * l.stride + l.end] = 0;
    // The last slot of each record list can only end it.
    put_word(block + ST_TITLE_LEFT + 7 * ST_TITLE_LEFT_RECORD, 99);
    put_word(block + ST_TITLE_RIGHT + 8 * ST_TITLE_RIGHT_RECORD, 99);
    put_word(block + ST_HELP_TOPICS + 14 + 15 * ST_HELP_ENTRY_BYTES, 99);
}

// The name stands at every third byte of the field, up to the first zero
// from position 2 on; the field holds at most 8 of them.
std::string name_from_field(const uint8_t* field) {
    std::string name;
    for (size_t pos = 2; pos < NAME_FIELD_SIZE && field[pos] != 0; ++pos)
        if (pos % 3 == 0) name.push_back(static_cast<char>(field[pos]));
    return name;
}

// A failed load; `drop_block`: the texts were given up for this load, and
// its block goes too.
int fail(const char* message, bool drop_block) {
    if (drop_block) {
        ScreenText = ScreenTexts->none;
        ScreenTexts->loaded.reset();
    }
    error_box(message);
    return -1;
}

} // namespace

int screen_text_load() {
    uint8_t* field = KeyboardImage + KB_SCREEN_TEXT_NAME;
    std::string name = name_from_field(field);
    // The name is a file beside the program (in the screen language's
    // folder, else the English one); one that would lead elsewhere is not
    // found.
    bool plain = name.find_first_of("/\\") == std::string::npos;
    std::string path =
        plain ? language_file_or_english(ScreenLanguage, name) : HomeDirectory + name;

    int handle = plain ? dos_open(path.c_str(), FileMode::binary) : -1;
    if (handle < 0) return fail("ABORT 31! (file not found)\ncannot run program!", false);

    // Zeroed, so that bytes a short file leaves out read as nothing. A second
    // load (the tests make one) reuses the block.
    ScreenText = ScreenTexts->none;
    if (ScreenTexts->loaded)
        std::memset(ScreenTexts->loaded.get(), 0, SCREEN_TEXT_SIZE);
    else
        ScreenTexts->loaded.reset(new (std::nothrow) uint8_t[SCREEN_TEXT_SIZE]());
    uint8_t* block = ScreenTexts->loaded.get();
    if (!block) {
        dos_close(handle);
        return fail("ABORT 32! (allocate)\ncannot run program!", true);
    }

    size_t got = 0;
    bool read_failed = false;
    while (got < SCREEN_TEXT_SIZE) {
        long n = dos_read(handle, block + got, SCREEN_TEXT_SIZE - got);
        if (n < 0) read_failed = true;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    dos_close(handle);
    if (read_failed || got < SHORTEST_FILE)
        return fail("ABORT 33! (corrupte)\ncannot run program!", true);

    screen_text_unscramble(block, SCREEN_TEXT_SIZE);
    screen_text_seal(block);
    ScreenText = block;

    std::memset(field, 0, NAME_FIELD_SIZE);
    path.clear();
    return 0;
}
