// SPDX-License-Identifier: GPL-3.0-or-later
// exercises/exercise_files.cpp: the exercise-file store ExerciseTexts-> Owns
// FileBuffer (the file as decoded, cleaned in place and cut at its markers),
// the TextTable with its used flags, the cycle of picks and the cached name
// with the stamp of the file it was read from.
#include "exercises/exercise_files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/state_record.h"
#include "common/utf8.h"
#include "drills/data_files/keyboard_file.h"
#include "exercises/text_decoding.h"
#include "exercises/utf8_text.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/cp437.h"
#include "platform/machine/files.h"
#include "shared_state.h"
#include "shell/services/error_box.h"
#include "shell/services/random.h"
#include "shell/services/wording.h"

namespace {

// clang-format off
constexpr char TEXT_MARKER[] = "@TEXT@";
constexpr size_t TEXT_MARKER_LENGTH = sizeof TEXT_MARKER - 1;
constexpr long SHORTEST_FILE = 5;     // anything shorter has been damaged
constexpr long BUFFER_SLACK = 4;      // zero bytes behind the data
constexpr unsigned char PARAGRAPH = 20;
constexpr char ENTER_SYMBOL = 17;       // the Enter key as the keyboard's lists hold it
constexpr size_t MOST_UNKNOWN_PART = 4; // more than a quarter shown as "^": no text to type

// The failures of a load, each with the file's full path for its %s.
constexpr int MSG_OPEN      = W_EXERCISE_NO_OPEN;
constexpr int MSG_LENGTH    = W_EXERCISE_NO_LENGTH;
constexpr int MSG_CLOBBERED = W_EXERCISE_CLOBBERED;
constexpr int MSG_TOO_LONG  = W_EXERCISE_TOO_LONG;
constexpr int MSG_MEMORY    = W_EXERCISE_NO_MEMORY;
constexpr int MSG_PAST_EOF  = W_EXERCISE_PAST_END;
constexpr int MSG_READ      = W_EXERCISE_READ_ERROR;
constexpr int MSG_NOT_TEXT  = W_EXERCISE_NOT_TEXT;
constexpr int NO_FAILURE    = -1;
// clang-format on

struct TextEntry {
    size_t start; // offset of the text inside FileBuffer
    bool used;    // handed out in the current cycle
};

// The store. Written by exercise_file_open (a load) and exercise_text_pick;
// the texts it hands out are read by the text exercise.
struct ExerciseTextsRecord {
    char* file_buffer = nullptr; // FileBuffer: the data, then at least four zero bytes
    size_t buffer_size = 0;
    TextEntry text_table[EXERCISE_MAX_TEXTS] = {};
    int text_count = 0;  // 1..64 once a file is loaded, 0 when none is
    int cycle_count = 0; // entries whose used flag is set
    std::string cached_name;
    FileStamp cached_stamp;   // the version of the file that was read
    char empty_note[48] = {}; // the wording's note and the two line ends after it

    ExerciseTextsRecord() = default;
    ExerciseTextsRecord(const ExerciseTextsRecord&) = delete; // it owns its buffer
    ~ExerciseTextsRecord() { std::free(file_buffer); }
};

StateRecord<ExerciseTextsRecord, StateFloor::lessons> ExerciseTexts;

void unload() {
    std::free(ExerciseTexts->file_buffer);
    ExerciseTexts->file_buffer = nullptr;
    ExerciseTexts->buffer_size = 0;
    ExerciseTexts->text_count = 0;
    ExerciseTexts->cycle_count = 0;
    ExerciseTexts->cached_name.clear();
    ExerciseTexts->cached_stamp = FileStamp{};
}

// The characters a text may keep: the keyboard's (its Enter key as the line
// feed, and every national character it has a key for, whether or not a
// drill list names it) and the paragraph mark. The Enter key stands in
// TypeableSet as the line feed, or as the lists' symbol 17 once the character
// chooser has looked it up there; either way it is the line feed of a text.
struct AllowedBytes {
    bool byte[256] = {};
};

AllowedBytes allowed_bytes() {
    AllowedBytes allowed;
    for (char c : TypeableSet)
        allowed.byte[c == ENTER_SYMBOL ? '\n' : static_cast<unsigned char>(c)] = true;
    KeyRecord record;
    for (int c = 128; c < 256; ++c)
        if (key_lookup(c, &record)) allowed.byte[c] = true;
    allowed.byte[PARAGRAPH] = true;
    return allowed;
}

// How much of a text the keyboard cannot show: its characters, and those of
// them written as "^".
struct CleanCount {
    size_t characters = 0, unknown = 0;
};

// One byte of text as the exercise keeps it: the whitespace controls become
// spaces, everything else the keyboard cannot show "^".
unsigned char cleaned_byte(unsigned char c, const AllowedBytes& allowed, CleanCount* count) {
    ++count->characters;
    switch (c) {
        case '\t':
        case '\v':
        case '\b':
        case '\f':
        case '\a': return ' ';
        default:
            if (allowed.byte[c]) return c;
            ++count->unknown;
            return '^';
    }
}

// A character above 127 as the keyboard types it: itself, as its PC
// character, when the keyboard has a key for it (ä on the German keyboard);
// else its spelling when the keyboard has every letter of it (ä as a on the
// US one); else one "^".
size_t put_character(uint32_t code_point, unsigned char* out, const AllowedBytes& allowed,
                     CleanCount* count) {
    ++count->characters;
    const uint8_t pc = cp437_from_unicode(code_point);
    if (pc >= 0x80 && allowed.byte[pc]) {
        *out = pc;
        return 1;
    }
    const char* spelling = keyboard_spelling(code_point);
    if (spelling != nullptr) {
        size_t n = 0;
        while (spelling[n] != '\0' && allowed.byte[static_cast<unsigned char>(spelling[n])]) ++n;
        if (spelling[n] == '\0') {
            std::memcpy(out, spelling, n);
            return n;
        }
    }
    ++count->unknown;
    *out = '^';
    return 1;
}

// A text in UTF-8 read as characters, in place (no spelling is longer than
// its character): a byte-order mark at the start goes; a letter with its
// accent written after it is the one accented letter, and any other accent
// so written goes, so that its letter stands alone. Returns the new length.
size_t clean_characters(unsigned char* data, size_t length, const AllowedBytes& allowed,
                        CleanCount* count) {
    size_t in = 0, out = 0;
    size_t taken = 0;
    if (utf8_decode(data, &taken) == BYTE_ORDER_MARK) in = taken;
    while (in < length) {
        if (data[in] < 0x80 && in + 1 < length && data[in + 1] >= 0x80) {
            const uint32_t mark = utf8_decode(data + in + 1, &taken);
            const uint32_t letter = composed_letter(data[in], mark);
            if (letter != 0) {
                in += 1 + taken;
                out += put_character(letter, data + out, allowed, count);
                continue;
            }
        }
        if (data[in] < 0x80) {
            data[out++] = cleaned_byte(data[in++], allowed, count);
            continue;
        }
        const uint32_t code_point = utf8_decode(data + in, &taken);
        in += taken;
        if (!combining_mark(code_point))
            out += put_character(code_point, data + out, allowed, count);
    }
    return out;
}

// Cleans the decoded data (it holds no zero) in place. Data that is
// well-formed UTF-8 is read as characters (a plain ASCII file comes out the
// same either way); anything else is an old PC text, cleaned byte by byte.
// False when more than a quarter of its characters would be "^": that is no
// text to type on this keyboard (a binary file, or a script it has no keys
// for), and it is refused rather than drilled as a row of "^".
bool clean(char* text) {
    unsigned char* data = reinterpret_cast<unsigned char*>(text);
    const size_t length = std::strlen(text);
    const AllowedBytes allowed = allowed_bytes();
    CleanCount count;
    if (utf8_valid(data, length)) {
        const size_t kept = clean_characters(data, length, allowed, &count);
        std::memset(data + kept, 0, length - kept);
    } else {
        for (size_t i = 0; i < length; ++i) data[i] = cleaned_byte(data[i], allowed, &count);
    }
    return count.unknown * MOST_UNKNOWN_PART <= count.characters;
}

// Cuts the data into texts at the markers; each marker's first character
// becomes the terminator of the text before it.
void cut(char* data) {
    int count = 0;
    char* search = data;
    while (char* marker = std::strstr(search, TEXT_MARKER)) {
        *marker = '\0';
        if (count == EXERCISE_MAX_TEXTS) break; // this marker has ended the 64th text
        char* start = marker + TEXT_MARKER_LENGTH;
        if (*start == '\n') ++start;
        ExerciseTexts->text_table[count++] = {static_cast<size_t>(start - data), false};
        search = start;
    }
    if (count == 0) ExerciseTexts->text_table[count++] = {0, false};
    ExerciseTexts->text_count = count;
    ExerciseTexts->cycle_count = 0;
}

// The checks of the file's length: the failure's message, or NO_FAILURE.
int length_refusal(long length) {
    if (length < 0) return MSG_LENGTH;
    if (length < SHORTEST_FILE) return MSG_CLOBBERED;
    if (length > EXERCISE_MAX_FILE_LENGTH)
        return MSG_TOO_LONG; // its buffer size would not fit in 16 bits
    return NO_FAILURE;
}

// The open file read whole in binary (at most the length the checks passed:
// a file that grew since cannot push the data over its terminator) and
// decoded into `text`: the failure's message, or NO_FAILURE.
int read_decoded(int handle, long length, std::string* text) {
    uint8_t* raw = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    if (raw == nullptr) return MSG_MEMORY;
    const long got = dos_read(handle, raw, static_cast<size_t>(length));
    int failure = NO_FAILURE;
    if (got < 0) {
        failure = MSG_READ;
    } else if (!text_decode(raw, static_cast<size_t>(got), text)) {
        failure = MSG_NOT_TEXT;
    } else if (text->empty()) {
        failure = MSG_PAST_EOF; // nothing, or nothing before a Ctrl-Z
    }
    std::free(raw);
    return failure;
}

// The note typed in place of a text that holds nothing, with its number.
void empty_note(int number) {
    char note[sizeof ExerciseTexts->empty_note - 2];
    std::snprintf(note, sizeof note, wording(W_EXERCISE_EMPTY_NOTE), number);
    std::string ended = std::string(note) + "\n\n";
    std::memcpy(ExerciseTexts->empty_note, ended.c_str(), ended.size() + 1);
}

bool load(const char* path) {
    gfx_set_text_position(2, 6);
    gfx_out_text(wording(W_EXERCISE_WAIT));

    const int handle = dos_open(path, FileMode::binary);
    if (handle < 0) {
        error_box(wording(MSG_OPEN), path);
        return false;
    }
    dos_file_stamp(handle, &ExerciseTexts->cached_stamp);
    const long length = dos_file_length(handle);
    std::string text;
    int failure = length_refusal(length);
    if (failure == NO_FAILURE) failure = read_decoded(handle, length, &text);
    if (failure == NO_FAILURE) {
        const size_t size = text.size() + BUFFER_SLACK;
        ExerciseTexts->file_buffer = static_cast<char*>(std::calloc(size, 1));
        if (ExerciseTexts->file_buffer == nullptr) {
            failure = MSG_MEMORY;
        } else {
            ExerciseTexts->buffer_size = size;
            std::memcpy(ExerciseTexts->file_buffer, text.data(), text.size());
            if (clean(ExerciseTexts->file_buffer)) {
                cut(ExerciseTexts->file_buffer);
            } else {
                failure = MSG_NOT_TEXT;
            }
        }
    }
    dos_close(handle);
    if (failure != NO_FAILURE) {
        unload();
        error_box(wording(failure), path);
        return false;
    }
    return true;
}

// Whether the file the cache holds is still the version that was read.
bool cached_file_unchanged(const char* path) {
    const int handle = dos_open(path, FileMode::binary);
    if (handle < 0) return false;
    FileStamp now;
    const bool known = dos_file_stamp(handle, &now);
    dos_close(handle);
    return known && now == ExerciseTexts->cached_stamp;
}

// The lowest-numbered entry not yet used in this cycle, or -1.
int first_unused() {
    for (int i = 0; i < ExerciseTexts->text_count; ++i) {
        if (!ExerciseTexts->text_table[i].used) return i;
    }
    return -1;
}

void start_cycle() {
    for (TextEntry& entry : ExerciseTexts->text_table) entry.used = false;
    ExerciseTexts->cycle_count = 0;
}

} // namespace

bool exercise_file_open(const char* path) {
    if (path == nullptr) path = "";
    // The cached name only counts while a file is loaded (an empty path must
    // not match the empty name of an empty store) and while the file is the
    // one that was read: a text edited since is read again.
    if (ExerciseTexts->text_count > 0 && ExerciseTexts->cached_name == path &&
        cached_file_unchanged(path))
        return true;
    unload();
    if (!load(path)) return false;
    ExerciseTexts->cached_name = path;
    return true;
}

const char* exercise_text_pick() {
    const int n = ExerciseTexts->text_count;
    if (n == 0) {
        empty_note(0);
        return ExerciseTexts->empty_note;
    }
    // The first `need` texts of a cycle come at random, the rest in file
    // order; the last text of a cycle is never reached, a new cycle begins.
    const int need = n <= 1 ? 1 : n / 5 * 3 + 2;
    int taken = -1;
    while (taken < 0) {
        if (ExerciseTexts->cycle_count < need) {
            int r;
            do {
                r = random_next() % n;
            } while (ExerciseTexts->text_table[r].used);
            ++ExerciseTexts->cycle_count;
            taken = r;
        } else {
            const int i = first_unused();
            if (i >= 0) ++ExerciseTexts->cycle_count;
            if (ExerciseTexts->cycle_count >= n || i < 0) {
                start_cycle();
            } else {
                taken = i;
            }
        }
    }
    TextEntry& entry = ExerciseTexts->text_table[taken];
    entry.used = true;
    const char* text = ExerciseTexts->file_buffer + entry.start;
    if (*text == '\0') {
        empty_note(taken);
        return ExerciseTexts->empty_note;
    }
    return text;
}

bool exercise_file_is_text(const char* path) {
    const int handle = dos_open(path, FileMode::binary);
    if (handle < 0) return true;
    const long length = dos_file_length(handle);
    std::string text;
    int failure = length_refusal(length);
    if (failure == NO_FAILURE) failure = read_decoded(handle, length, &text);
    dos_close(handle);
    if (failure == MSG_NOT_TEXT) return false;
    return failure != NO_FAILURE || clean(text.data());
}

int exercise_text_count() {
    return ExerciseTexts->text_count;
}
