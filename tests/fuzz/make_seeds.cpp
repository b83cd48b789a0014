// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fuzz/make_seeds.cpp: the seed corpora of the fuzz targets, made at
// build time from the data files in the home directory (the key pairing's
// from the exercise texts, typed):
//   make_fuzz_seeds KIND OUTPUT_DIR FILE...
// Each file is written whole, cut short at a few lengths, and damaged (runs
// of bytes overwritten at fixed pseudo-random places); each kind adds the
// damages that matter to its loader. The corpus is the same on every build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path OutputDir;
int SeedCount = 0;

void seed(const std::string& name, const Bytes& bytes) {
    std::ofstream out(OutputDir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ++SeedCount;
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A file through zlib, which reads a gzip file and a plain one alike.
Bytes read_gzip(const std::string& path) {
    Bytes out;
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return read_file(path);
    uint8_t chunk[4096];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
    gzclose(in);
    return out;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A fixed stream of numbers, so that the damages are the same on every build.
struct Stream {
    uint32_t state;
    uint32_t next() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

void word(Bytes& b, size_t at, int value) {
    if (at + 1 >= b.size()) return;
    b[at] = static_cast<uint8_t>(value & 0xFF);
    b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The whole file, three cuts and three damaged copies.
void cuts_and_damages(const std::string& stem, const Bytes& whole) {
    seed(stem, whole);
    for (size_t length : {size_t{1}, size_t{11}, whole.size() / 2, whole.size() - 1})
        if (length > 0 && length < whole.size())
            seed(stem + ".cut" + std::to_string(length),
                 Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
    for (uint32_t variant = 1; variant <= 3; ++variant) {
        Bytes damaged = whole;
        Stream s{variant * 7919u + static_cast<uint32_t>(whole.size())};
        for (int run = 0; run < 8 && !damaged.empty(); ++run) {
            size_t at = s.next() % damaged.size();
            for (int i = 0; i < 4 && at + i < damaged.size(); ++i)
                damaged[at + i] = static_cast<uint8_t>(s.next());
        }
        seed(stem + ".damaged" + std::to_string(variant), damaged);
    }
}

// clang-format off
// Keyboard data file offsets the damages aim at.
constexpr size_t KEY_RECORD = 44, SECOND_KEY = 2, LABEL_X = 4, LABEL_Y = 6, KEY_RECT = 8;
constexpr size_t PICTURE = 5634, PRESS_MARK = 14522, LABEL_SLOTS = 14777, MARK_OFFSETS = 22484;
constexpr size_t HOME_FRAMES = 22516, FINGER_STEP = 22536, FINGER_SEGMENTS = 22540;
constexpr size_t LETTER_LIST = 22609, LIST_SIZE = 40;
// clang-format on

void keyboard_seeds(const std::string& stem, const Bytes& whole) {
    cuts_and_damages(stem, whole);
    // Fields at the ends of their ranges, one kind of damage per seed.
    const int extremes[] = {-1, -32768, 32767, 319, 200};
    int n = 0;
    for (int value : extremes) {
        Bytes b = whole;
        for (int code : {3, 5, 10, 13, 32, int{'a'}, int{'A'}}) {
            size_t r = KEY_RECORD * static_cast<size_t>(code);
            word(b, r + SECOND_KEY, value);
            word(b, r + LABEL_Y, value);
            word(b, r + KEY_RECT + 4, value);
        }
        seed(stem + ".fields" + std::to_string(n++), b);
    }
    Bytes slots = whole;
    word(slots, KEY_RECORD * 32 + LABEL_X, -1);
    word(slots, KEY_RECORD * 32 + LABEL_Y, 99);
    word(slots, KEY_RECORD * 'A' + SECOND_KEY, 14);
    word(slots, LABEL_SLOTS + 512 * 14, 32767);
    seed(stem + ".slots", slots);
    Bytes images = whole;
    word(images, PICTURE, 640);
    word(images, PICTURE + 2, 112);
    word(images, PRESS_MARK, -2);
    word(images, PRESS_MARK + 2, 255);
    seed(stem + ".images", images);
    Bytes helpers = whole;
    for (size_t i = 0; i < 16; ++i) word(helpers, MARK_OFFSETS + 2 * i, 32000);
    for (size_t i = 0; i < 8; ++i) word(helpers, HOME_FRAMES + 2 * i, -5 + 100 * int(i));
    word(helpers, FINGER_STEP, -32768);
    for (size_t i = 0; i < 28; ++i) word(helpers, FINGER_SEGMENTS + 2 * i, 32767);
    seed(stem + ".helpers", helpers);
    Bytes lists = whole;
    for (size_t i = 0; i < 4 * LIST_SIZE && LETTER_LIST + i < lists.size(); ++i)
        lists[LETTER_LIST + i] = static_cast<uint8_t>('a' + i % 26);
    seed(stem + ".lists", lists);
}

void screen_text_seeds(const std::string& stem, const Bytes& whole) {
    cuts_and_damages(stem, whole);
    seed(stem + ".ten", Bytes(whole.begin(), whole.begin() + 10));
    seed(stem + ".zeros", Bytes(whole.size(), 0));
    seed(stem + ".percent", Bytes(whole.size(), '%'));
    Bytes longer = whole;
    longer.resize(whole.size() + 100, 'x');
    seed(stem + ".longer", longer);
}

void help_seeds(const std::string& stem, const Bytes& whole) {
    cuts_and_damages(stem, whole);
}

void help_samples() {
    seed("nomarker", text("no marker at all\nin these lines\n"));
    std::string many;
    for (int i = 0; i < 70; ++i) many += "@PAGE@\npage " + std::to_string(i) + "\n";
    seed("seventy", text(many));
    seed("longline", text("@PAGE@\n" + std::string(300, 'w') + "\n\r\r\rend\n"));
    seed("rows", text("@PAGE@" + std::string(40, '\n') + "@PAGE@@PAGE@\x1A" + "after"));
    seed("crlf", text("before\r\n@PAGE@\r\nfirst\r\n@PAGE@\r\nsecond\r\n"));
}

void exercise_samples() {
    seed("tiny", text("abcd"));
    seed("five", text("abcde"));
    seed("ctrlz", text("\x1A@TEXT@\nnothing read\n"));
    std::string many;
    for (int i = 0; i < 70; ++i) many += "@TEXT@\ntext " + std::to_string(i) + ".\n";
    seed("seventy", text(many));
    seed("adjacent", text("title\n@TEXT@@TEXT@\n@TEXT@"));
    seed("controls", text("@TEXT@\r\nTab\there, bell\a, esc\x1b, cr\r alone, \x14 pilcrow\x14\n"
                          "\x80\xff high\n\0after a zero\n"));
    seed("words", text("@TEXT@\n" + std::string(45, 'w') + " " + std::string(39, 'x') + ". " +
                       std::string(38, 'y') + "! end\n"));
    seed("nowrap", text("one word"));
    seed("spaces", text("@TEXT@\n   \n\n\n   \n"));
    seed("pilcrows", text("@TEXT@\na\x14"
                          "b c\n\x14\x14\x14\nx\x14\n"));
    // UTF-16 both ways round, with a pair and a lone surrogate; old Mac line ends.
    seed("utf16le",
         text(std::string("\xff\xfe@\0T\0E\0X\0T\0@\0\r\0h\0i\0=\xd8\0\xde\0\xd8\r\0", 26)));
    seed("utf16be", text(std::string("\xfe\xff\0@\0T\0E\0X\0T\0@\0\r\0h\0i\0\r\0", 22)));
    seed("macline", text("@TEXT@\rone line\rtwo\r\r"));
}

// A font's own header fields at the ends of their ranges, in its own form.
void font_seeds(const std::string& stem, const Bytes& whole) {
    cuts_and_damages(stem, whole);
    const bool psf2 = whole.size() >= 32 && whole[0] == 0x72 && whole[1] == 0xB5;
    const size_t fields[] = {8, 16, 20, 24, 28}; // header size, length, charsize, height, width
    int n = 0;
    if (psf2) {
        for (size_t field : fields)
            for (uint32_t value : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
                Bytes b = whole;
                for (int i = 0; i < 4; ++i) b[field + i] = static_cast<uint8_t>(value >> (8 * i));
                seed(stem + ".field" + std::to_string(n++), b);
            }
    } else if (whole.size() >= 4) {
        for (uint8_t mode : {0, 1, 2, 0xFF})
            for (uint8_t height : {0, 8, 16, 255}) {
                Bytes b = whole;
                b[2] = mode;
                b[3] = height;
                seed(stem + ".field" + std::to_string(n++), b);
            }
    }
}

// Chooser input: the four lists of a keyboard, then keys (F0h F10, F1h F9,
// F2h Home, F3h End, F4h Left, F5h Right, F6h Del, F7h Backspace, F8h Enter).
void chooser_seeds(const std::string& stem, const Bytes& keyboard) {
    Bytes lists(keyboard.begin() + LETTER_LIST, keyboard.begin() + LETTER_LIST + 4 * LIST_SIZE);
    auto with_keys = [&](const std::string& name, const Bytes& typed) {
        Bytes b = lists;
        b.insert(b.end(), typed.begin(), typed.end());
        seed(stem + "." + name, b);
    };
    with_keys("ten", Bytes{'a', 's', 'd', 'f', 'j', 'k', 'l', ';', ' ', 0xF8, 0xF0});
    with_keys("nine", Bytes{'a', 's', 'd', 'f', 'j', 'k', 'l', ';', ' ', 0xF0});
    with_keys("twice", Bytes{'a', 'a', 0xF8, 0xF8, 0xF0});
    with_keys("edit",
              Bytes{'1', 'a', 'B', '.', 0xF2, 'q', 0xF6, 0xF3, 0xF7, 0xF4, 0xF5, 'z', 0xF0});
    with_keys("clear", Bytes{'a', 's', 0xF1, 'd', 0xF0});
    Bytes all;
    for (int c = 1; c < 0xF0; ++c) all.push_back(static_cast<uint8_t>(c));
    all.push_back(0xF0);
    with_keys("every", all);
    Bytes long_lists(4 * LIST_SIZE, 0);
    for (size_t i = 0; i < long_lists.size(); ++i)
        long_lists[i] = static_cast<uint8_t>(i % LIST_SIZE == LIST_SIZE - 1 ? 0 : 'a' + i % 26);
    Bytes b = long_lists;
    for (int c = 'a'; c <= 'z'; ++c) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0xF0);
    seed(stem + ".full", b);
}

// The key pairing's operations (see fuzz_key_pairing.cpp): a text typed as a
// desktop reports it, key by key, in the ways desktops do: the text with the
// key-down, late (an input method), none at all (Ctrl held), text of no key,
// keys repeated while held, and the host taking keys between.
void key_pairing_seeds(const std::string& stem, const Bytes& whole) {
    // clang-format off
    // Set-1 scan codes of the US keys by character, unshifted and shifted.
    const std::string rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    const std::string shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    const uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2B};
    constexpr uint8_t DOWN = 0, DOWN_TEXT = 1, UP = 2, TEXT = 3, TIME = 4, TAKE = 5, READ = 6;
    constexpr uint8_t SHIFT = 0x2A, CTRL = 0x1D, SPACE = 0x39, ENTER = 0x1C;
    // clang-format on
    auto scan_of = [&](char c, bool* shift) -> uint8_t {
        if (c == ' ') return SPACE;
        if (c == '\n') return ENTER;
        for (int r = 0; r < 4; ++r) {
            size_t at = rows[r].find(c);
            if (at == std::string::npos) at = shifted[r].find(c);
            if (at == std::string::npos) continue;
            *shift = shifted[r].find(c) != std::string::npos;
            return static_cast<uint8_t>(first_scan[r] + at);
        }
        return 0;
    };
    const std::string typed(whole.begin(),
                            whole.begin() + static_cast<long>(std::min<size_t>(whole.size(), 300)));
    for (int way = 0; way < 5; ++way) {
        Bytes b;
        for (size_t i = 0; i < typed.size(); ++i) {
            const char c = typed[i];
            bool shift = false;
            const uint8_t scan = scan_of(c, &shift);
            if (scan == 0) continue;
            if (shift) b.insert(b.end(), {DOWN, SHIFT, 0});
            const bool ctrl = way == 2 && i % 7 == 3;
            if (ctrl) b.insert(b.end(), {DOWN, CTRL, 0});
            const uint8_t ch = static_cast<uint8_t>(c == '\n' ? 13 : c);
            b.insert(b.end(), {ctrl ? DOWN : DOWN_TEXT, scan, ch});
            if (way == 1) b.insert(b.end(), {TIME, 20}); // the input method's text comes late
            if (!ctrl && c != '\n')
                b.insert(b.end(), {static_cast<uint8_t>(TEXT | 1 << 3), static_cast<uint8_t>(c)});
            if (way == 3 && i % 5 == 0) { // held: the desktop repeats it
                for (int r = 0; r < 3; ++r)
                    b.insert(b.end(),
                             {TIME, 120, DOWN_TEXT, scan, ch, static_cast<uint8_t>(TEXT | 1 << 3),
                              static_cast<uint8_t>(c)});
            }
            b.insert(b.end(), {TAKE, UP, scan});
            if (ctrl) b.insert(b.end(), {UP, CTRL});
            if (shift) b.insert(b.end(), {UP, SHIFT});
            if (way == 4 && i % 4 == 0) // text of no key: letters the layout lacks, in UTF-8
                b.insert(b.end(), {static_cast<uint8_t>(TEXT | 2 << 3), 0xC3, 0xA9,
                                   static_cast<uint8_t>(TEXT | 3 << 3), 0xE2, 0x82, 0xAC});
            b.insert(b.end(), {TIME, static_cast<uint8_t>(40 + i % 80), READ});
        }
        seed(stem + ".typed" + std::to_string(way), b);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds KIND OUTPUT_DIR FILE...\n");
        return 2;
    }
    const std::string kind = argv[1];
    OutputDir = argv[2];
    fs::remove_all(OutputDir);
    fs::create_directories(OutputDir);
    for (int i = 3; i < argc; ++i) {
        const std::string stem = fs::path(argv[i]).filename().string();
        const Bytes whole = kind == "font" ? read_gzip(argv[i]) : read_file(argv[i]);
        if (kind == "keyboard")
            keyboard_seeds(stem, whole);
        else if (kind == "screen_text")
            screen_text_seeds(stem, whole);
        else if (kind == "help")
            help_seeds(stem, whole);
        else if (kind == "chooser")
            chooser_seeds(stem, whole);
        else if (kind == "font")
            font_seeds(stem, whole);
        else if (kind == "key_pairing")
            key_pairing_seeds(stem, whole);
        else
            cuts_and_damages(stem, whole);
    }
    if (kind == "help") help_samples();
    if (kind == "exercise") exercise_samples();
    std::printf("make_fuzz_seeds: %d %s seeds in %s\n", SeedCount, kind.c_str(),
                OutputDir.string().c_str());
    return 0;
}
