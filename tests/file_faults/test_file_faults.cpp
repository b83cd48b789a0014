// SPDX-License-Identifier: GPL-3.0-or-later
// tests/file_faults/test_file_faults.cpp: every way a file can fail the
// tutor, through the file services and each of their users: names that are
// no readable file (missing, a directory, a FIFO, devices, links, no read
// permission), a read that fails on the device, console fonts that are no
// readable file or are damaged, a file that changes between
// the file name dialog's check and the exercise's load, and data files cut
// short. The user always gets a clear message and the menus back (or, for
// the data files of start-up, a clear end), and nothing blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/file_dialogs.h"
#include "drills/data_files/keyboard_file.h"
#include "exercises/exercise_files.h"
#include "help/help.h"
#include "menus/drill_selection.h"
#include "menus/menu_commands.h"
#include "platform/hosts/host_headless.h"
#include "platform/libraries/textwin.h"
#include "platform/machine/files.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "scratch.h"
#include "shell/data_files/screen_text.h"
#include "shell/program.h"
#include "shell/services/error_box.h"

namespace {

namespace fs = std::filesystem;

char program_name[] = "kstrider";

// A directory of the test's own, short enough to be typed into the file name
// dialog (so under /tmp, wherever TMPDIR points), removed (permissions given
// back first) when it goes.
class Scratch : public scratch::ScratchDir {
  public:
    Scratch() : ScratchDir("kf", "/tmp/") {}
    const std::string& dir() const { return path(); }
};

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string shipped(const char* name) {
    return read_bytes(headless::home_dir() + name);
}

// The keyboard file's name field for a screen-text file `name` (at most 8
// characters): its characters at every third byte from byte 3, the bytes
// between them not zero, a zero after the last.
void put_name_field(uint8_t* field, const std::string& name) {
    std::memset(field, 0, 26);
    size_t next = 0;
    for (size_t pos = 2; pos < 26 && next < name.size(); ++pos)
        field[pos] = pos % 3 == 0 ? static_cast<uint8_t>(name[next++]) : 1;
}

// The first line of a screen text used as a message, up to its placeholder.
std::string first_line(int offset) {
    std::string text = screen_text(offset);
    return text.substr(0, text.find_first_of("\n%"));
}

bool screen_shows(const std::string& text) {
    return headless::screen_text().find(text) != std::string::npos;
}

// The shipped keyboard and screen texts loaded, the settings at their start
// values and the program's critical-error handler installed, as start-up
// leaves them.
void fresh() {
    headless::reset();
    files_inject_read_error(0);
    HomeDirectory = headless::home_dir();
    load_keyboard_file(HomeDirectory, "enkbscrn");
    ASSERT_EQ(screen_text_load(), 0);
    settings_start_values();
    drill_selection_init();
    files_set_critical_error_handler(critical_error_handler);
}

// --- names that are no readable file ------------------------------------------

// A way for the name `path` to be no readable file; false where this machine
// cannot make it (the permission bits do not stop root).
struct Fault {
    const char* what;
    std::function<bool(const std::string& path)> make;
};

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all = {
        {"missing", [](const std::string&) { return true; }},
        {"a directory", [](const std::string& p) { return fs::create_directory(p); }},
        // With no writer, an ordinary open of a FIFO waits for ever.
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
        {"/dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
        {"/dev/null", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
        {"a link to a directory",
         [](const std::string& p) { return symlink("/", p.c_str()) == 0; }},
        {"a dangling link",
         [](const std::string& p) { return symlink("/nonexistent/x", p.c_str()) == 0; }},
        {"no read permission",
         [](const std::string& p) {
             if (geteuid() == 0) return false; // root reads it all the same
             write_bytes(p, "@TEXT@\nreadable text\n");
             return chmod(p.c_str(), 0) == 0;
         }},
        // A write-only kernel setting: its mode bits refuse reading even to root.
        {"a file no one may read",
         [](const std::string& p) {
             const char* target = "/proc/sys/vm/drop_caches";
             const int fd = ::open(target, O_RDONLY);
             if (fd >= 0) ::close(fd);
             return fd < 0 && errno == EACCES && symlink(target, p.c_str()) == 0;
         }},
    };
    return all;
}

// One user of the file services: where it looks for its file, what it tells
// the user when that is no file, and what it does then.
struct Opener {
    const char* what;
    const char* file_name; // in the scratch directory
    const char* key;       // the key that answers its message
    std::function<void()> run;
    std::function<std::string()> message;
    std::function<void()> check; // after the key
};

std::string ScratchDir;
bool Opened = true;
const char* TypedName = nullptr;

const std::vector<Opener>& openers() {
    static const std::vector<Opener> all = {
        {"the exercise store", "text.typ", "{Enter}",
         [] { Opened = exercise_file_open((ScratchDir + "text.typ").c_str()); },
         [] { return std::string("Unable to OPEN file"); },
         [] {
             EXPECT_TRUE(headless::finished());
             EXPECT_FALSE(Opened);
             EXPECT_EQ(exercise_text_count(), 0);
         }},
        {"help", "h01.hlp", "{Enter}",
         [] {
             HomeDirectory = ScratchDir;
             char* text = help_load("h01.hlp");
             Opened = text != nullptr;
             help_release(text);
         },
         [] { return first_line(ST_HELP_NO_OPEN); },
         [] {
             EXPECT_TRUE(headless::finished());
             EXPECT_FALSE(Opened);
         }},
        {"the file name dialog", "own.txt", "{Esc}", [] { TypedName = file_name_dialog(); },
         [] { return first_line(ST_FILE_NO_OPEN); },
         [] {
             EXPECT_TRUE(headless::finished());
             EXPECT_STREQ(TypedName, "") << "the refused name is not taken";
         }},
        {"the keyboard file", "kb.fil", "{Enter}", [] { load_keyboard_file(ScratchDir, "kb"); },
         [] { return std::string("KEYBOARD DATA FILE MISSING!"); },
         [] {
             EXPECT_TRUE(headless::exited());
             EXPECT_EQ(headless::exit_status(), EXIT_ABNORMAL);
         }},
        {"the screen-text file", "kstr.scr", "{Enter}",
         [] {
             HomeDirectory = ScratchDir;
             std::memcpy(KeyboardImage, shipped("enkbscrn.fil").data(), KEYBOARD_IMAGE_SIZE);
             Opened = screen_text_load() == 0;
         },
         [] { return std::string("ABORT 31! (file not found)"); },
         [] {
             EXPECT_TRUE(headless::finished());
             EXPECT_FALSE(Opened);
         }},
    };
    return all;
}

} // namespace

TEST(FileFaults, NamesThatAreNoReadableFileAreReportedByEveryUserAndNothingBlocks) {
    for (const Opener& opener : openers()) {
        for (const Fault& fault : faults()) {
            SCOPED_TRACE(std::string(opener.what) + ": " + fault.what);
            fresh();
            Scratch scratch;
            ScratchDir = scratch.dir();
            if (!fault.make(scratch.dir() + opener.file_name)) continue;
            const std::string message = opener.message(); // before a failed load empties the texts
            Opened = true;
            TypedName = nullptr;
            headless::start(opener.run);
            if (std::string(opener.what) == "the file name dialog")
                headless::keys(scratch.dir() + opener.file_name + "\n");
            ASSERT_TRUE(headless::running()) << "the message waits for its key";
            EXPECT_TRUE(screen_shows(message)) << headless::screen_text();
            EXPECT_FALSE(screen_shows("DEVICE ERROR")) << "an unusable name is no device error";
            headless::keys(opener.key);
            opener.check();
        }
    }
}

// --- a read that fails on the device ---------------------------------------------

TEST(FileFaults, AFailingReadShowsTheDeviceErrorThenTheUsersOwnMessage) {
    // what is read, its file (copied from the build), its own message (empty:
    // the help's from the screen texts), the end it makes
    struct Case {
        const char* what;
        const char* file;
        std::string message;
        std::function<void()> run;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"the keyboard file", "enkbscrn.fil", "KEYBOARD DATA FILE CLOBBERED!",
         [] { load_keyboard_file(ScratchDir, "copy"); },
         [] {
             EXPECT_TRUE(headless::exited());
             EXPECT_EQ(headless::exit_status(), EXIT_ABNORMAL);
         }},
        {"the screen-text file", "kstr.scr", "ABORT 33! (corrupte)",
         [] {
             HomeDirectory = ScratchDir;
             Opened = screen_text_load() == 0;
         },
         [] { EXPECT_FALSE(Opened); }},
        {"an exercise file", "kr42.typ", "Read Error for file:",
         [] { Opened = exercise_file_open((ScratchDir + "copy.typ").c_str()); },
         [] { EXPECT_FALSE(Opened); }},
        {"a help file", "h01.hlp", "",
         [] {
             HomeDirectory = ScratchDir;
             char* text = help_load("copy.hlp");
             Opened = text != nullptr;
             help_release(text);
         },
         [] { EXPECT_FALSE(Opened); }},
    };
    for (const Case& c : cases) {
        for (const bool injected : {true, false}) {
            SCOPED_TRACE(std::string(c.what) +
                         (injected ? ", an injected error" : ", /proc/self/mem"));
            fresh();
            Scratch scratch;
            ScratchDir = scratch.dir();
            const std::string extension = fs::path(c.file).extension().string();
            std::string copy = scratch.dir() + "copy" + extension;
            // The screen-text loader finds its file by the keyboard's name field.
            if (extension == ".scr") {
                copy = scratch.dir() + "copy";
                put_name_field(KeyboardImage + KB_SCREEN_TEXT_NAME, "copy");
            }
            if (injected) {
                write_bytes(copy, shipped(c.file));
            } else {
                // A regular file whose every read fails on the device: only
                // the loaders that read without looking at the length first
                // get as far as reading it.
                if (extension != ".fil" && extension != ".scr") continue;
                ASSERT_EQ(symlink("/proc/self/mem", copy.c_str()), 0);
            }
            const std::string message =
                c.message.empty() ? first_line(ST_HELP_READ_ERROR) : c.message;
            Opened = true;
            if (injected) files_inject_read_error(EIO);
            headless::start(c.run);
            files_inject_read_error(0);
            ASSERT_TRUE(headless::running());
            EXPECT_TRUE(screen_shows("DEVICE ERROR; Read Fault")) << headless::screen_text();
            headless::keys("{Enter}");
            ASSERT_TRUE(headless::running()) << "the user's own message follows";
            EXPECT_TRUE(screen_shows(message)) << headless::screen_text();
            EXPECT_FALSE(screen_shows("DEVICE ERROR"));
            headless::keys("{Enter}");
            EXPECT_FALSE(headless::running());
            c.check();
        }
    }
}

// --- the console fonts ------------------------------------------------------------

namespace {

// font_load on a thread of its own. A load that is still blocked after five
// seconds (in a FIFO that has no writer) is let go by opening the FIFO for
// writing, and the test fails instead of hanging.
bool font_load_unblocked(const std::string& dir, std::string* error) {
    std::promise<bool> result;
    std::future<bool> loaded = result.get_future();
    std::thread loader([&] { result.set_value(font_load(dir, error)); });
    if (loaded.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the font load blocks";
        for (const char* font : {FONT_FILE_8X16, FONT_FILE_8X8}) {
            const int fd = ::open((dir + font).c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    loader.join();
    return loaded.get();
}

} // namespace

// The fonts are read before anything can be shown: a font that is no
// readable file, cannot be read or is damaged is refused at once, named with
// its fault (start-up writes it to standard error and ends with status 3, as
// tests/host/check-desktop-host sees), and the fonts loaded
// before stay.
TEST(FileFaults, AFontThatIsNoReadableFileIsRefusedWithItsFaultAndNothingBlocks) {
    // how the font is spoilt, what the message says of it
    struct Spoilt {
        const char* what;
        std::function<bool(const std::string& path)> make;
        const char* says;
    };
    std::vector<Spoilt> spoilt;
    for (const Fault& fault : faults()) spoilt.push_back({fault.what, fault.make, ""});
    spoilt.push_back(
        {"a read that fails",
         [](const std::string& p) { return symlink("/proc/self/mem", p.c_str()) == 0; },
         "a read of it failed"});
    spoilt.push_back({"larger than any font",
                      [](const std::string& p) {
                          write_bytes(p, std::string(FONT_FILE_MAX_BYTES + 1, '\x36'));
                          return true;
                      },
                      "larger than any console font"});
    spoilt.push_back({"unpacked larger than any font",
                      [](const std::string& p) {
                          gzFile out = gzopen(p.c_str(), "wb9");
                          const std::string zeros(FONT_FILE_MAX_BYTES, '\0');
                          const bool ok = out && gzwrite(out, zeros.data(), zeros.size()) > 0 &&
                                          gzwrite(out, zeros.data(), 1) > 0;
                          return gzclose(out) == Z_OK && ok;
                      },
                      "larger than any console font once unpacked"});
    spoilt.push_back({"gzip cut short",
                      [](const std::string& p) {
                          write_bytes(p, shipped(FONT_FILE_8X16).substr(0, 1000));
                          return true;
                      },
                      "ends too soon"});
    spoilt.push_back({"not a font",
                      [](const std::string& p) {
                          write_bytes(p, "plain words, no glyphs");
                          return true;
                      },
                      "PSF font"});
    for (const char* font : {FONT_FILE_8X16, FONT_FILE_8X8}) {
        for (const Spoilt& s : spoilt) {
            SCOPED_TRACE(std::string(font) + ": " + s.what);
            headless::reset();
            files_set_critical_error_handler(nullptr); // as at start-up
            Scratch scratch;
            for (const char* other : {FONT_FILE_8X16, FONT_FILE_8X8})
                if (std::strcmp(other, font) != 0)
                    write_bytes(scratch.dir() + other, shipped(other));
            if (!s.make(scratch.dir() + font)) continue;
            std::string error;
            EXPECT_FALSE(font_load_unblocked(scratch.dir(), &error));
            EXPECT_NE(error.find(scratch.dir() + font), std::string::npos) << error;
            EXPECT_NE(error.find(s.says), std::string::npos) << error;
            EXPECT_EQ(font_glyph_8x16(0xDB)[3], 0xFF) << "the fonts loaded before stay";
        }
    }
}

// --- the whole program ---------------------------------------------------------------

namespace {

// The program at its menus, past the title screens; found in `home` when one
// is given, else in the build's home directory.
void start_program(std::vector<std::string> arguments = {}, const std::string& home = "") {
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    kept = std::move(arguments);
    argv.assign(1, program_name);
    for (std::string& a : kept) argv.push_back(a.data());
    argv.push_back(nullptr);
    headless::reset();
    if (!home.empty()) headless::set_program_directory(home);
    headless::start([] { kstrider_main(static_cast<int>(argv.size()) - 1, argv.data()); });
    headless::wait_ms(60000);
}

bool at_quit_question() {
    return headless::running() && PendingActivity == ACTIVITY_QUIT;
}

// Esc from wherever the program is leads to the quit question; yes ends it
// with status 0 after the closing screen's key.
void leave_through_the_quit_question() {
    for (int i = 0; i < 20 && !at_quit_question(); ++i) {
        ASSERT_TRUE(headless::running()) << headless::screen_text();
        headless::keys("{Esc}");
        headless::wait_ms(2000);
    }
    ASSERT_TRUE(at_quit_question()) << headless::screen_text();
    headless::keys("y");
    headless::wait_ms(1000);
    headless::keys("{Enter}");
    EXPECT_TRUE(headless::exited());
    EXPECT_EQ(headless::exit_status(), EXIT_OK);
}

} // namespace

// The file name dialog checks that the file opens; by the time the exercise
// loads it, it may be gone or changed. The exercise then reports it and the
// menus come back.
TEST(FileFaults, AnOwnTextThatChangesAfterTheDialogIsReportedAndTheMenusComeBack) {
    // what happens to the file after the dialog took it, the message of the load
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"it vanishes", [](const std::string& p) { return fs::remove(p); }, "Unable to OPEN file"},
        {"it shrinks",
         [](const std::string& p) {
             write_bytes(p, "abc");
             return true;
         },
         "File has been clobbered."},
        {"only Ctrl-Z is left",
         [](const std::string& p) {
             write_bytes(p, "\x1A"
                            "after");
             return true;
         },
         "Attempt to read past EOF"},
        {"it grows too long",
         [](const std::string& p) {
             write_bytes(p, std::string(70000, 'a'));
             return true;
         },
         "File is over 65,531 bytes."},
        {"a directory takes its place",
         [](const std::string& p) { return fs::remove(p) && fs::create_directory(p); },
         "Unable to OPEN file"},
        {"a FIFO takes its place",
         [](const std::string& p) { return fs::remove(p) && mkfifo(p.c_str(), 0644) == 0; },
         "Unable to OPEN file"},
        {"its read fails",
         [](const std::string&) {
             files_inject_read_error(EIO);
             return true;
         },
         "Read Error for file:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        const std::string path = scratch.dir() + "mine.txt";
        write_bytes(path, "@TEXT@\nMy own words to type.\n");
        start_program();
        headless::keys("{F4}{F5}"); // ADVANCED EXERCISES, Type YOUR Own Text...
        headless::keys(path + "\n");
        ASSERT_EQ(OwnTextFlag, 1) << headless::screen_text();
        ASSERT_TRUE(c.change(path));

        headless::keys("{F10}"); // Begin Typing
        files_inject_read_error(0);
        if (std::strcmp(c.what, "its read fails") == 0) {
            EXPECT_TRUE(screen_shows("DEVICE ERROR; Read Fault")) << headless::screen_text();
            headless::keys("{Enter}");
        }
        EXPECT_TRUE(screen_shows(c.message)) << headless::screen_text();
        EXPECT_TRUE(screen_shows(path)) << "the box names the file as typed\n"
                                        << headless::screen_text();
        headless::keys("{Enter}");
        headless::wait_ms(500);
        EXPECT_TRUE(screen_shows("ADVANCED")) << "the menus are back\n" << headless::screen_text();
        EXPECT_GT(win_open_count(), 0);
        leave_through_the_quit_question();
    }
}

// Data files cut short: the keyboard file without its end, the screen-text
// file (named by that keyboard's name field) without its end. Where the name
// field is gone the program cannot find its texts and says so; otherwise it
// runs, a drill starts or is refused with a message, and it ends normally.
TEST(FileFaults, DataFilesCutShortGiveAClearEndOrAWorkingProgram) {
    // clang-format off
    // keyboard bytes kept (0: whole), screen-text bytes kept (0: whole), it runs, a drill starts
    const struct { size_t keyboard, screen_text; bool runs, drills; } cases[] = {
        {100,   0,    false, false}, // the name field is cut off: ABORT 31
        {22500, 0,    true,  false}, // no lists: nothing to drill
        {22690, 0,    true,  true},  // the letters and part of the numbers: the home keys
        {0,     11,   true,  true},  // eleven bytes of screen texts
        {0,     4000, true,  true},
        {0,     8487, true,  true},
    };
    // clang-format on
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("keyboard " + std::to_string(c.keyboard) + ", screen texts " +
                     std::to_string(c.screen_text));
        // Written into a home directory of the test's own, beside the fonts.
        Scratch home;
        for (const char* font : {"default8x16.psf.gz", "cp865-8x8.psf.gz"})
            write_bytes(home.dir() + font, shipped(font));
        const std::string name = "kfcut" + std::to_string(++n);
        const std::string keyboard_path = home.dir() + name + ".fil";
        const std::string texts_name = "kfc" + std::to_string(n) + ".tx";
        const std::string texts_path = home.dir() + texts_name;
        std::string keyboard = shipped("enkbscrn.fil");
        put_name_field(reinterpret_cast<uint8_t*>(&keyboard[KB_SCREEN_TEXT_NAME]), texts_name);
        std::string texts = shipped("kstr.scr");
        if (c.keyboard) keyboard.resize(c.keyboard);
        if (c.screen_text) texts.resize(c.screen_text);
        write_bytes(keyboard_path, keyboard);
        write_bytes(texts_path, texts);

        start_program({"-K" + name}, home.dir());
        if (!c.runs) {
            ASSERT_TRUE(headless::running());
            EXPECT_TRUE(screen_shows("ABORT 31! (file not found)")) << headless::screen_text();
            headless::keys("{Enter}");
            EXPECT_TRUE(headless::exited());
            EXPECT_EQ(headless::exit_status(), EXIT_ABNORMAL);
            continue;
        }
        ASSERT_TRUE(headless::running()) << headless::screen_text();
        headless::keys("{F10}"); // Begin Typing: the home keys, if there are any
        headless::wait_ms(3000);
        ASSERT_EQ(ScreenState == SCREEN_DRILL, c.drills) << headless::screen_text();
        if (c.drills) {
            headless::keys("{Esc}"); // out of the drill, to its results
            headless::wait_ms(2000);
        } else {
            EXPECT_TRUE(screen_shows("Nothing to drill")) << headless::screen_text();
        }
        leave_through_the_quit_question();
    }
}
