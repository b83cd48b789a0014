// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/wording.cpp: the reader of the wording files, the English one of
// the home directory and the language's over it, each entry checked against
// its room before it is used. Owns the texts in use.
#include "shell/services/wording.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/state_record.h"
#include "platform/hosts/window_wording.h"
#include "platform/machine/cp437.h"
#include "platform/machine/files.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "platform/output/screenshot_wording.h"

namespace {

constexpr long LONGEST_FILE = 65536;

// The texts in use and the English ones as the program's home gave them.
struct Texts {
    std::string text[W_COUNT]; // lines joined by '\n', a placed one without its column
    std::vector<std::string> lines[W_COUNT]; // the same, line by line
    int column[W_COUNT] = {};
};
// The English texts of the program's home, read once in a process: the
// program's own file, the same for every run, which each reset starts from.
Texts English;
bool EnglishRead = false;

void read_english_once();
void tell_platform();

struct WordingRecord {
    Texts live;
    // The English texts of the program's own home directory, as at start-up.
    void start() {
        read_english_once();
        live = English;
        tell_platform();
    }
};
StateRecord<WordingRecord, StateFloor::services> Wording;
Texts& Live = Wording->live;

// Reads a file's entries (name and text pairs after the magic line); false
// when it is missing or any part is damaged.
bool parse_file(const std::string& path, std::vector<std::pair<int, std::string>>* entries) {
    const int handle = dos_open(path.c_str(), FileMode::binary);
    if (handle < 0) return false;
    std::string bytes;
    char chunk[4096];
    bool failed = false;
    for (;;) {
        const long n = dos_read(handle, chunk, sizeof chunk);
        if (n < 0) failed = true;
        if (n <= 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        if (static_cast<long>(bytes.size()) > LONGEST_FILE) failed = true;
        if (failed) break;
    }
    dos_close(handle);
    const size_t magic = std::strlen(WORDING_FILE_MAGIC);
    if (failed || bytes.compare(0, magic, WORDING_FILE_MAGIC) != 0) return false;
    std::vector<bool> seen(W_COUNT, false);
    for (size_t at = magic; at < bytes.size();) {
        const size_t name_end = bytes.find('\0', at);
        if (name_end == std::string::npos) return false;
        const size_t text_end = bytes.find('\0', name_end + 1);
        if (text_end == std::string::npos) return false;
        const int id = wording_id(bytes.substr(at, name_end - at));
        if (id < 0 || seen[id]) return false;
        seen[id] = true;
        std::string text = bytes.substr(name_end + 1, text_end - name_end - 1);
        if (!wording_check(id, text).empty()) return false;
        entries->emplace_back(id, std::move(text));
        at = text_end + 1;
    }
    return true;
}

// The English file must give every entry an optional one aside.
bool every_entry(const std::vector<std::pair<int, std::string>>& entries) {
    std::vector<bool> given(W_COUNT, false);
    for (const auto& entry : entries) given[static_cast<size_t>(entry.first)] = true;
    for (int id = 0; id < W_COUNT; ++id)
        if (!given[static_cast<size_t>(id)] && !WordingEntries[id].optional) return false;
    return true;
}

bool set_file(Texts* into, const std::vector<std::pair<int, std::string>>& entries) {
    for (const auto& [id, text] : entries) {
        std::string shown = text;
        into->column[id] = 0;
        if (WordingEntries[id].kind == WordingKind::placed) {
            const size_t bar = text.find('|');
            into->column[id] = std::atoi(text.substr(0, bar).c_str());
            shown = text.substr(bar + 1);
        }
        into->text[id] = shown;
        into->lines[id] = wording_split_lines(shown);
    }
    return true;
}

// F12's line and the window's lines in the words in use.
void tell_platform() {
    ScreenshotWording words;
    words.saved = wording_utf8(wording(W_SCREENSHOT_SAVED));
    words.saved_with_text = wording_utf8(wording(W_SCREENSHOT_SAVED_WITH_TEXT));
    words.not_saved = wording_utf8(wording(W_SCREENSHOT_NOT_SAVED));
    words.no_picture = wording_utf8(wording(W_SCREENSHOT_NO_PICTURE));
    words.names_taken = wording_utf8(wording(W_SCREENSHOT_NAMES_TAKEN));
    words.no_directory = wording_utf8(wording(W_SCREENSHOT_NO_DIRECTORY));
    screenshot_set_wording(words);
    // The window's lines; the host's English stands where no file gives one.
    WindowWording window;
    const auto take = [](std::string* line, int id) {
        if (*wording(id) != '\0') *line = wording_utf8(wording(id));
    };
    take(&window.display_failed, W_HOST_DISPLAY_FAILED);
    take(&window.window_failed, W_HOST_WINDOW_FAILED);
    take(&window.no_desktop, W_HOST_NO_DESKTOP);
    take(&window.full_screen_failed, W_HOST_FULL_SCREEN_FAILED);
    take(&window.scale_refused, W_HOST_SCALE_REFUSED);
    take(&window.window_closed, W_HOST_WINDOW_CLOSED);
    take(&window.display_lost, W_HOST_DISPLAY_LOST);
    window_set_wording(window);
}

void read_english_once() {
    if (EnglishRead) return;
    std::string home = pc_program_path();
    home.erase(home.find_last_of('/') + 1);
    std::vector<std::pair<int, std::string>> entries;
    if (parse_file(home + WORDING_FILE_NAME, &entries) && every_entry(entries)) {
        set_file(&English, entries);
        EnglishRead = true;
    }
}

} // namespace

const char* wording(int id) {
    if (id < 0 || id >= W_COUNT) return "";
    return Live.text[id].c_str();
}

const char* wording_line(int id, int n) {
    if (id < 0 || id >= W_COUNT || n < 0 || n >= static_cast<int>(Live.lines[id].size())) return "";
    return Live.lines[id][static_cast<size_t>(n)].c_str();
}

int wording_line_count(int id) {
    if (id < 0 || id >= W_COUNT || Live.text[id].empty()) return 0;
    return static_cast<int>(Live.lines[id].size());
}

int wording_column(int id) {
    return id >= 0 && id < W_COUNT ? Live.column[id] : 0;
}

std::string wording_utf8(const std::string& cp437) {
    std::string utf8;
    for (char c : cp437) utf8 += cp437_to_utf8(static_cast<uint8_t>(c));
    return utf8;
}

bool wording_read_file(const std::string& path) {
    std::vector<std::pair<int, std::string>> entries;
    if (!parse_file(path, &entries)) return false;
    set_file(&Live, entries);
    tell_platform();
    return true;
}

bool wording_load_quietly(const std::string& home, const std::string& language) {
    std::vector<std::pair<int, std::string>> entries;
    if (parse_file(home + WORDING_FILE_NAME, &entries) && every_entry(entries)) {
        set_file(&English, entries);
        EnglishRead = true;
    } else if (!EnglishRead) {
        return false;
    }
    Live = English;
    if (!language.empty() && language != "en" &&
        language.find_first_of("/\\.") == std::string::npos)
        wording_read_file(home + language + "/" + WORDING_FILE_NAME);
    tell_platform();
    return true;
}
