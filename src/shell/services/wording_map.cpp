// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording_map.cpp: the wording file's entries and the room each text
// has, and the check every text passes: in tools/make_wording, and again when
// the program reads a file, so that a file changed by hand can spoil a text
// but never overflow a label or hand the formatted printing a placeholder it
// has no value for. Also the home keys' templates.
#include "shell/services/wording_map.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using K = WordingKind;

} // namespace

// Cuts at each break and keeps what follows the last one, so the result is never empty: "" gives
// one empty line and "a\n" gives "a" and "". A trailing break therefore counts as a further line
// in wording_check. The reader's set_file cuts with this same function, so the lines shown are
// divided just as the lines checked.
std::vector<std::string> wording_split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // On the last line `end` is npos, and the huge length that gives is cut by substr to what
        // remains. `start` is at most text.size(), where substr still returns an empty string
        // instead of throwing.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// clang-format off
// name                         kind        width count args keys optional
const WordingEntry WordingEntries[W_COUNT] = {
    {"menu_main_title",             K::text,     31,  1, "",   false, false},
    {"menu_main_labels",            K::lines,    32, 11, "",   false, false},
    {"menu_main_descriptions",      K::lines,    76, 11, "",   false, false},
    {"menu_beginner_title",         K::text,     31,  1, "",   false, false},
    {"menu_beginner_labels",        K::lines,    32, 12, "",   false, false},
    {"menu_beginner_descriptions",  K::lines,    76, 12, "",   true, false},
    {"menu_intermediate_title",     K::text,     31,  1, "",   false, false},
    {"menu_intermediate_labels",    K::lines,    32,  9, "",   false, false},
    {"menu_intermediate_descriptions", K::lines, 76,  9, "",   false, false},
    {"menu_advanced_title",         K::text,     31,  1, "",   false, false},
    {"menu_advanced_labels",        K::lines,    32,  8, "",   false, false},
    {"menu_advanced_descriptions",  K::lines,    76,  8, "",   false, false},
    {"menu_helpers_title",          K::text,     31,  1, "",   false, false},
    {"menu_helpers_labels",         K::lines,    32, 12, "",   false, false},
    {"menu_helpers_descriptions",   K::lines,    76, 12, "",   true, false},
    {"menu_prompt",                 K::lines,    32,  3, "",   false, false},
    {"list_letters_title",          K::text,     22,  1, "",   false, false},
    {"list_numbers_title",          K::text,     22,  1, "",   false, false},
    {"list_capitals_title",         K::text,     22,  1, "",   false, false},
    {"list_prompt",                 K::lines,    22,  3, "",   false, false},
    {"list_space_bar",              K::text,     23,  1, "",   false, false},
    {"list_quick_help",             K::text,     23,  1, "",   false, false},
    {"list_no_numbers",             K::text,     23,  1, "",   false, false},
    {"list_no_capitals",            K::text,     23,  1, "",   false, false},
    {"list_exit",                   K::text,     23,  1, "",   false, false},
    {"list_enter_key",              K::text,     17,  1, "",   false, false},
    {"name_label",                  K::placed,   54,  1, "",   false, false},
    {"name_keys",                   K::placed,   54,  1, "",   false, false},
    {"name_accept",                 K::placed,   54,  1, "",   false, false},
    {"name_bad_character",          K::text,     52,  1, "",   false, false},
    {"name_not_text",               K::text,     52,  1, "",   false, false},
    {"count_current",               K::placed,   43,  1, "d",  false, false},
    {"count_label",                 K::placed,   32,  1, "",   false, false},
    {"count_keys",                  K::placed,   43,  1, "",   false, false},
    {"count_accept",                K::placed,   43,  1, "",   false, false},
    {"count_out_of_range",          K::text,     43,  1, "",   false, false},
    {"count_not_digit",             K::text,     43,  1, "",   false, false},
    {"chooser_labels",              K::lines,     8,  4, "",   false, false},
    {"chooser_classes",             K::lines,    12,  4, "",   false, false},
    {"chooser_help",                K::lines,    52,  3, "",   false, false},
    {"chooser_too_few",             K::text,     52,  1, "",   false, false},
    {"chooser_not_valid",           K::text,     52,  1, "",   false, false},
    {"chooser_enter_twice",         K::text,     52,  1, "",   false, false},
    {"chooser_already_chosen",      K::text,     52,  1, "",   false, false},
    {"chooser_no_room",             K::text,     52,  1, "s",  false, false},
    {"window_names",                K::lines,    22,  3, "",   false, false},
    {"no_window_memory",            K::message,   0,  1, "s",  false, false},
    {"error_label",                 K::text,     36,  1, "",   false, false},
    {"error_resume",                K::text,     37,  1, "",   false, false},
    {"device_error",                K::message,   0,  1, "s",  false, false},
    {"device_error_names",          K::lines,    20, 13, "",   false, false},
    {"keyboard_missing",            K::message,   0,  1, "s",  false, false},
    {"keyboard_clobbered",          K::message,   0,  1, "s",  false, false},
    {"nothing_to_drill",            K::message,   0,  1, "",   false, false},
    {"exercise_no_open",            K::message,   0,  1, "s",  false, false},
    {"exercise_no_length",          K::message,   0,  1, "s",  false, false},
    {"exercise_clobbered",          K::message,   0,  1, "s",  false, false},
    {"exercise_too_long",           K::message,   0,  1, "s",  false, false},
    {"exercise_no_memory",          K::message,   0,  1, "s",  false, false},
    {"exercise_past_end",           K::message,   0,  1, "s",  false, false},
    {"exercise_read_error",         K::message,   0,  1, "s",  false, false},
    {"exercise_not_text",           K::message,   0,  1, "s",  false, false},
    {"exercise_empty_note",         K::text,     40,  1, "d",  false, false},
    {"exercise_wait",               K::text,     35,  1, "",   false, false},
    {"exercise_statistics",         K::text,     36,  1, "",   false, false},
    {"exercise_no_lines",           K::message,   0,  1, "",   false, false},
    {"exercise_no_line_list",       K::message,   0,  1, "",   false, false},
    {"help_no_pages",               K::text,     76,  1, "",   false, false},
    {"loading",                     K::text,     80,  1, "",   false, false},
    {"quit_yes",                    K::letters,   4,  1, "",   false, false},
    {"quit_no",                     K::letters,   4,  1, "",   false, false},
    {"results_best",                K::placed,   41,  1, "d",  false, true},
    {"results_net",                 K::placed,   41,  1, "d",  false, true},
    {"results_gross",               K::placed,   41,  1, "d",  false, true},
    {"results_length",              K::placed,   41,  1, "d",  false, true},
    {"results_typed",               K::placed,   41,  1, "d",  false, true},
    {"results_keystrokes",          K::placed,   41,  1, "d",  false, true},
    {"results_errors",              K::placed,   41,  1, "d",  false, true},
    {"results_accuracy",            K::placed,   41,  1, "d",  false, true},
    {"results_time",                K::placed,   41,  1, "dd", false, true},
    {"stderr_error",                K::text,    200,  1, "s",  false, false},
    {"stderr_abnormal_end",         K::text,    200,  1, "",   false, false},
    {"screenshot_saved",            K::text,    200,  1, "s",  false, false},
    {"screenshot_saved_with_text",  K::text,    200,  1, "s",  false, false},
    {"screenshot_not_saved",        K::text,    200,  1, "s",  false, false},
    {"screenshot_no_picture",       K::text,    200,  1, "",   false, false},
    {"screenshot_names_taken",      K::text,    200,  1, "sds", false, false},
    {"screenshot_no_directory",     K::text,    200,  1, "",   false, false},
    {"host_display_failed",         K::text,    200,  1, "s",  false, false},
    {"host_window_failed",          K::text,    200,  1, "s",  false, false},
    {"host_no_desktop",             K::text,    200,  1, "",   false, false},
    {"host_full_screen_failed",     K::text,    200,  1, "s",  false, false},
    {"host_scale_refused",          K::text,    200,  1, "sd", false, false},
    {"host_window_closed",          K::text,    200,  1, "",   false, false},
    {"host_display_lost",           K::text,    200,  1, "s",  false, false},
    {"help_intro",                  K::free,     79, 60, "",   false, false},
    {"help_keyboards",              K::text,     79,  1, "s",  false, false},
    {"help_no_keyboards",           K::text,     79,  1, "",   false, false},
    {"help_languages",              K::text,     79,  1, "",   false, false},
    {"help_outro",                  K::free,     79, 60, "",   false, false},
    {"help_here",                   K::text,     60,  1, "",   false, false},
    {"version_text",                K::free,     79, 10, "s",  false, false},
    {"keyboard_not_found",          K::text,    200,  1, "ss", false, false},
    {"keyboards_none",              K::text,    200,  1, "",   false, false},
    {"keyboards_listed",            K::text,    200,  1, "",   false, false},
};
// clang-format on

namespace {

// What a placeholder covers at most: a count below 100000 (or the field
// width it is written in), a name of the program's own (a file name in a box is cut by the
// box, so boxes do not count it).
constexpr int NUMBER_COLUMNS = 5;
// Stands in for a %s when a row is measured, since the string itself is not known while the file
// is being read.
constexpr int NAME_COLUMNS = 9;
constexpr int MESSAGE_LINES = 3;
constexpr int MESSAGE_LINE_COLUMNS = 35;
// A limit of its own beside the two above: three full lines of 35 with two breaks come to 107, so
// a message can pass line by line and still be refused for its total.
constexpr int MESSAGE_MOST = 99;

// A home key's template at `at`: its number 1..8, else 0.
int key_template(const std::string& text, size_t at) {
    // A template is exactly four characters, so the length is tested first and the indexing after
    // it stays inside the text. A lone brace near the end is then ordinary text.
    if (at + 3 >= text.size() || text[at] != '{' || text[at + 3] != '}') return 0;
    if (text[at + 1] != 'k' && text[at + 1] != 'K') return 0;
    const char n = text[at + 2];
    // {k0} and {k9} give 0 as well, so they are measured and later shown as the four plain
    // characters they are.
    return n >= '1' && n <= '8' ? n - '0' : 0;
}

// The columns a line covers, its placeholders in `found`; "" or a fault.
std::string measure(const WordingEntry& e, const std::string& line, std::string* found,
                    int* columns) {
    int shown = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, a code above 127 would be negative and never equal 155, 157 or
        // 175, hence the unsigned copy.
        const uint8_t c = static_cast<uint8_t>(line[i]);
        if (c == '\n' || c == '\r' || c == '\t' || c == 7 || c == 8)
            return "holds a control character";
        // Drawn differently by the two fonts.
        if (c == 155 || c == 157 || c == 175) return "holds a character the fonts do not share";
        // Asked before the plain-character case, because a template takes four characters in the
        // file but at most one on the screen: wording_fill_keys puts one key in its place, or
        // none.
        if (key_template(line, i) != 0) {
            // An entry without the `keys` mark may not hold a template, even a well-formed one.
            if (!e.keys) return "names no home key here";
            // Three here and one from the loop's own step pass over the whole template.
            i += 3;
            ++shown;
            continue;
        }
        if (c != '%') {
            ++shown;
            continue;
        }
        // Reads what follows the % as optional digits and then d or s. The stop at 100 keeps
        // `field` to 999 at most: %1234d stops after 123, finds the 4 where a letter should be,
        // and is refused.
        size_t j = i + 1;
        int field = 0;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9' && field < 100)
            field = field * 10 + (line[j++] - '0');
        // Flags, precision and other conversions end here too, so %-3d, %.2s and %% are all
        // refused, as is a % at the end of a line.
        if (j >= line.size() || (line[j] != 'd' && line[j] != 's'))
            return "holds a % that is none of its placeholders";
        // Gathers the letters alone, without the widths. The caller passes one string for all the
        // lines of an entry, so the order runs on from line to line.
        found->push_back(line[j]);
        if (e.kind != K::message) {
            // A number's field width says how wide it is written (the
            // drill count's %3d); without one it may take 5 columns.
            const int plain = line[j] == 'd' ? NUMBER_COLUMNS : NAME_COLUMNS;
            // A %d takes its written width, or 5 without one. For %s a written width is only a
            // minimum, so the larger of it and 9 counts: %4s is taken as 9 columns and %12s as 12.
            shown += line[j] == 'd' && field > 0 ? field : (field > plain ? field : plain);
        }
        // Leaves `i` on the d or s, which the loop's step then passes.
        i = j;
    }
    *columns = shown;
    // `columns` is set only on this way out; after a fault the caller must not use it.
    return "";
}

// For this kind `width` is a number of letters, not of columns. With a width of 4, "JY" passes,
// while "", "y" and "YY" are refused.
std::string check_letters(const WordingEntry& e, const std::string& text) {
    if (text.empty() || static_cast<int>(text.size()) > e.width)
        return "holds 1 to " + std::to_string(e.width) + " answer letters";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return "answer letters are capitals A to Z or digits";
        // Looks only to the right of the letter at hand, so it does not find itself, and a pair is
        // caught at its first member.
        if (text.find(c, i + 1) != std::string::npos) return "holds a letter twice";
    }
    return "";
}

// The capital of a home key where code page 437 has one.
char key_capital(char key) {
    // Code page 437 has its accented letters above 127, so the key is compared unsigned with the
    // table's bytes.
    const uint8_t c = static_cast<uint8_t>(key);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    // clang-format off
    // small, capital: ü é ä å ç æ ö ñ
    static const uint8_t pairs[][2] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
                                       {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
    // clang-format on
    for (const auto& p : pairs)
        if (c == p[0]) return static_cast<char>(p[1]);
    // A digit, a punctuation mark or a letter without a listed capital comes back as it was, so
    // {K4} on a ';' key still shows ';'.
    return key;
}

} // namespace

// The position in the table is the id, so the rows of WordingEntries must stand in the order of
// the WordingId names; a row moved on its own would give its text to another entry. The match is
// exact, capitals included, and parse_file refuses a whole file over one unknown name.
int wording_id(const std::string& name) {
    for (int id = 0; id < W_COUNT; ++id)
        if (name == WordingEntries[id].name) return id;
    return -1;
}

// Returns the first fault met, so a text with several shows them one at a time. parse_file takes
// any non-empty answer as a damaged file and uses none of its entries.
std::string wording_check(int id, const std::string& text) {
    if (id < 0 || id >= W_COUNT) return "no such entry";
    const WordingEntry& e = WordingEntries[id];
    // Answer letters have no lines, column or placeholders, so none of the rules below apply to
    // them.
    if (e.kind == K::letters) return check_letters(e, text);
    std::string body = text;
    int column = 0;
    if (e.kind == K::placed) {
        // What stands before the first bar must be one or two digits and nothing else: "12|Name:"
        // gives column 12 and the body "Name:". Later bars belong to the text. set_file cuts at
        // the same bar without testing again, so it depends on this check having passed.
        const size_t bar = text.find('|');
        const std::string place = text.substr(0, bar == std::string::npos ? 0 : bar);
        if (bar == std::string::npos || place.empty() || place.size() > 2 ||
            place.find_first_not_of("0123456789") != std::string::npos)
            return "a placed text is: column |text";
        column = std::atoi(place.c_str());
        body = text.substr(bar + 1);
    }
    const std::vector<std::string> lines = wording_split_lines(body);
    // A message takes its limit from the box, not from its row. For the kinds text and placed the
    // row's count is 1, so any line break is refused.
    const int most = e.kind == K::message ? MESSAGE_LINES : e.count;
    // Too few lines are refused as well as too many, as the entry has a fixed number of places: 11
    // labels need exactly 10 breaks, and one more at the end makes 12 lines.
    if (e.kind == K::lines && static_cast<int>(lines.size()) != e.count)
        return "holds exactly " + std::to_string(e.count) + " lines, not " +
               std::to_string(lines.size());
    if (static_cast<int>(lines.size()) > most)
        return e.kind == K::message ? "a message box shows at most three lines"
               : e.kind == K::free  ? "holds at most " + std::to_string(e.count) + " lines"
                                    : "is a single line";
    std::string found;
    int message = 0;
    for (const std::string& line : lines) {
        int columns = 0;
        const std::string fault = measure(e, line, &found, &columns);
        if (!fault.empty()) return fault;
        // A placed text has only what is left to the right of its column: width 41 and column 10
        // leave 31, and "%d:%02d" takes 5 + 1 + 2 = 8 of them. A column past the width makes the
        // room negative, which refuses even an empty text.
        const int room = e.kind == K::message ? MESSAGE_LINE_COLUMNS : e.width - column;
        // In a message the placeholders add nothing to `columns`, so only its fixed characters are
        // held to the 35.
        if (columns > room)
            return "covers up to " + std::to_string(column + columns) + " columns where " +
                   std::to_string(e.kind == K::message ? room : e.width) + " fit";
        // Adds one for the break before a line once something has been counted: lines of 10, 20
        // and 5 give 10, 31 and 37. The sizes are those of the text as written, so a %s counts as
        // two.
        message += static_cast<int>(line.size()) + (message ? 1 : 0);
    }
    if (e.kind == K::message && message > MESSAGE_MOST)
        return "the message can exceed 99 characters";
    // Number, type and order must all agree, because formatted printing takes its values by
    // position. For "sds" a translation may move words around the placeholders but not swap, drop
    // or add one; a field width makes no difference here.
    if (found != e.args)
        return "takes the placeholders \"" + std::string(e.args) + "\" but holds \"" + found + "\"";
    return "";
}

// One pass from left to right, with what is put in never looked at again, so a home key that is
// itself a brace cannot start a new template. With the keys "asdf", "{K1} {k2}" becomes "A s".
std::string wording_fill_keys(const std::string& text, const std::string& home_keys) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const int n = key_template(text, i);
        if (n == 0) {
            filled.push_back(text[i]);
            continue;
        }
        if (static_cast<size_t>(n) <= home_keys.size()) {
            // Templates count from 1 and the string from 0. key_template has already ruled out 0,
            // so the subtraction cannot wrap.
            const char key = home_keys[static_cast<size_t>(n - 1)];
            filled.push_back(text[i + 1] == 'K' ? key_capital(key) : key);
        }
        // Stands outside the test above so that the template of a missing key is passed over too;
        // inside it, the rest of that template would be copied out as text.
        i += 3;
    }
    return filled;
}
