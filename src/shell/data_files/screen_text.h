// SPDX-License-Identifier: GPL-3.0-or-later
// shell/data_files/screen_text.h: the screen-text file, loaded and unscrambled once at
// start-up into ScreenText, and the map of where each text stands in it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t SCREEN_TEXT_SIZE = 8488;

// The block: loaded by screen_text_load for the whole run (before it, every
// text reads as empty). The help topic list at ST_HELP_TOPICS is written at
// run time by help.
extern uint8_t*& ScreenText;

// Loads "<home><name>" with the name from the keyboard image's name field.
// 0 when ready; -1 after it has shown its ABORT box.
int screen_text_load();

// The text at an offset, as a C string of CP437 bytes.
inline const char* screen_text(int offset) {
    return reinterpret_cast<const char*>(ScreenText + offset);
}

// clang-format off
// offset                       room   what, where
enum : int {
    ST_OPENING_TEXT      =   18, // lines of 61 bytes: opening text, up to 21 lines of 60
    ST_CLOSING_TEXT      = 3185, // lines of 73 bytes: closing text, up to 24 lines of 72
    ST_FILE_BAD_EXT      = 5010, //  41  file name dialog: extension refused
    ST_FILE_BAD_NAME     = 5052, //  47  file name dialog: name refused
    ST_FILE_NO_OPEN      = 5100, //  35  file name dialog: file cannot be opened
    ST_REFUSED_NAMES     = 5136, //  19 entries of 7 bytes; 0 and 1 are extensions
    ST_HELP_TOPICS       = 5270, // 557  help topic list record
    ST_HELP_NO_WINDOW    = 5828, //  50  error box: help window cannot be opened
    ST_HELP_FOOTER       = 5879, //  79  help page footer, row 22
    ST_HELP_NO_OPEN      = 5959, //  51  error box format, %s help file
    ST_HELP_NO_LENGTH    = 6011, //  53
    ST_HELP_TOO_SHORT    = 6065, //  49
    ST_HELP_NO_MEMORY    = 6115, //  48
    ST_HELP_READ_NOTHING = 6164, //  49
    ST_HELP_READ_ERROR   = 6214, //  51
    ST_DRILL_TITLE       = 6266, //  22  drill header row 1
    ST_DRILL_HEADING     = 6335, //  23  drill header row 3
    ST_DRILL_LETTERS     = 6359, //  11  format %s, row 5
    ST_DRILL_SYMBOLS     = 6371, //  11  format %s, row 6
    ST_DRILL_NUMBERS     = 6383, //  11  format %s, row 7
    ST_DRILL_CAPITALS    = 6395, //  11  format %s, row 8
    ST_READY_1           = 6407, //  11  countdown, first blinking text
    ST_READY_2           = 6419, //  11  countdown, second blinking text
    ST_READY_GO          = 6431, //  11  countdown, last text
    ST_DRILL_LENGTH      = 6443, //  22  format %d characters, row 11 column 15
    ST_EXERCISE_START    = 6466, //  28  exercise notice, row 11 column 12
    ST_RESULT_BEST       = 6495, //  37  results line 1, %d best net WPM
    ST_RESULT_NET        = 6533, //  33  line 2, %d net WPM
    ST_RESULT_GROSS      = 6567, //  32  line 3, %d gross WPM
    ST_RESULT_LENGTH     = 6600, //  27  line 4, %d length
    ST_RESULT_TYPED      = 6628, //  24  line 5, %d typed
    ST_RESULT_KEYSTROKES = 6653, //  20  line 6, %d keystrokes
    ST_RESULT_ERRORS     = 6674, //  17  line 7, %d errors
    ST_RESULT_ACCURACY   = 6692, //  21  line 8, %d accuracy
    ST_RESULT_TIME       = 6714, //  34  line 9, %d minutes %d seconds
    ST_RESULT_PROMPT     = 6749, // 140  results prompt, row 11
    ST_NO_TYPEABLE_SET   = 6890, //  43  error box: TypeableSet cannot be allocated
    ST_MENU_TITLE_1      = 6934, //  15  menu title box row 1 column 2
    ST_MENU_TITLE_2      = 6950, //   8  menu title box row 2 column 5
    ST_MENU_IMPOSSIBLE   = 6959, //  41  error box: impossible menu number
    ST_MENU_NO_WINDOW    = 7001, //  46  error box: menu window cannot be opened
    ST_MENU_NO_DESC      = 7048, //  47  error box: description line cannot be opened
    ST_CHECKLIST_NO_WIN  = 7096, //  53  error box: check-list window cannot be opened
    ST_TITLE_BOX         = 7150, //  35 (17 visible) title box row 1 column 2
    ST_TITLE_LEFT        = 7186, //   8 records of 36: {row, column, text <= 31}
    ST_TITLE_RIGHT       = 7474, //   9 records of 42: {row, column, text <= 37}
    ST_TITLE_LOWER_1     = 7852, //  21  lower-left panel row 0
    ST_TITLE_LOWER_2     = 7874, //  21  row 1
    ST_TITLE_LOWER_3     = 7896, //  21  row 2
    ST_OPENING_TITLE     = 7918, //  60  opening-text window title
    ST_TITLE_SMALL_1     = 8101, //  12  small box row 4 column 6
    ST_TITLE_SMALL_2     = 8114, //  16  small box row 5 column 4
    ST_TITLE_PROMPT      = 8134, //  17  lower-left panel row 4 column 2
    ST_CLOSING_PROMPT    = 8152, //  67  after the closing text
    ST_QUIT_QUESTION     = 8405, //  82  row 10 column 10, answer echoed at column 59
};
constexpr int ST_OPENING_LINE_BYTES = 61;
constexpr int ST_CLOSING_LINE_BYTES = 73;
constexpr int ST_TITLE_LEFT_RECORD  = 36;
constexpr int ST_TITLE_RIGHT_RECORD = 42;
constexpr int ST_REFUSED_NAME_BYTES = 7;
constexpr int ST_REFUSED_NAME_COUNT = 19;
constexpr int ST_HELP_ENTRY_BYTES   = 34;
// clang-format on

// The screen-text file's name as the keyboard data file's name field holds it
// (shared with tools/make_keyboard and tools/make_screentext).
constexpr const char* SCREEN_TEXT_FILE_NAME = "kstr.scr"; // at most 8 characters
