// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_files.cpp: the DOS-like file services: names found
// whatever their case, "\" as a separator, "~/" as the home directory, only
// regular files opened and never a wait, text and binary mode, and device
// errors running the handler.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/files.h"
#include "scratch.h"

namespace {

std::vector<int> HandlerCodes; // codes the critical-error handler was run with

class Files : public ::testing::Test {
  protected:
    std::string dir;

    void SetUp() override {
        dir = scratch::test_dir();
        HandlerCodes.clear();
        files_set_critical_error_handler([](int code) { HandlerCodes.push_back(code); });
        files_inject_read_error(0);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + name, std::ios::binary) << bytes;
    }
    std::string read_all(const std::string& name, FileMode mode, size_t chunk = 4096) {
        int handle = dos_open((dir + name).c_str(), mode);
        EXPECT_GE(handle, 0) << name;
        std::string data;
        std::vector<char> buffer(chunk);
        long got;
        while ((got = dos_read(handle, buffer.data(), chunk)) > 0) data.append(buffer.data(), got);
        EXPECT_EQ(got, 0);
        dos_close(handle);
        return data;
    }
};

} // namespace

TEST_F(Files, NamesAreFoundWhateverTheirCaseWithBackslashes) {
    ASSERT_EQ(mkdir((dir + "Lessons").c_str(), 0755), 0);
    write("Lessons/KR32.TYP", "words");
    write("exact.txt", "exact");
    write("EXACT.TXT", "upper");

    EXPECT_EQ(dos_resolve_path((dir + "lessons\\kr32.typ").c_str()), dir + "Lessons/KR32.TYP");
    EXPECT_EQ(read_all("LESSONS\\Kr32.typ", FileMode::binary), "words");
    // A name that exists as typed is taken as typed.
    EXPECT_EQ(read_all("exact.txt", FileMode::binary), "exact");
    EXPECT_EQ(read_all("EXACT.TXT", FileMode::binary), "upper");
    // Of several that match, the same one every time.
    EXPECT_EQ(dos_resolve_path((dir + "Exact.txt").c_str()), dir + "EXACT.TXT");
    // Nothing matches: the name itself, with "/", and open fails without the handler.
    EXPECT_EQ(dos_resolve_path((dir + "none\\kr32.typ").c_str()), dir + "none/kr32.typ");
    EXPECT_EQ(dos_open((dir + "missing.typ").c_str(), FileMode::text), -1);
    EXPECT_TRUE(HandlerCodes.empty());
}

// Names on disk are UTF-8; the program may give a name in the PC character
// set, as the file name dialog holds what was typed. National letters match
// whatever their case, where the PC has the capital and where it has not.
TEST_F(Files, NationalLettersMatchWhateverTheirCaseAndCharacterSet) {
    ASSERT_EQ(mkdir((dir + "Übungen").c_str(), 0755), 0);
    write("Übungen/café.txt", "cafe");
    write("À bientôt.txt", "french");
    write("straße.txt", "street");
    write("Łódź.txt", "city");
    write("old\xe9"
          ".txt",
          "latin-1"); // an old name on disk, not UTF-8
    struct Case {
        const char* given;
        const char* found; // "" when nothing matches
    };
    const Case cases[] = {
        {"übungen/CAFÉ.TXT", "Übungen/café.txt"},
        {"\x9a"
         "BUNGEN/CAF\x90.TXT",
         "Übungen/café.txt"}, // Ü and É in the PC set
        {"\x81"
         "bungen\\caf\x82.txt",
         "Übungen/café.txt"},                     // ü and é
        {"\x85 BIENT\x93T.TXT", "À bientôt.txt"}, // à has no PC capital
        {"STRA\xE1"
         "E.TXT",
         "straße.txt"},
        {"STRASSE.TXT", ""}, // ß is no pair of letters
        {"łÓDŹ.TXT", "Łódź.txt"},
        {"OLD\x90.TXT", "old\xe9"
                        ".txt"},
        {"cafe.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string resolved = dos_resolve_path((dir + c.given).c_str());
        if (*c.found == '\0') {
            EXPECT_EQ(dos_open((dir + c.given).c_str(), FileMode::binary), -1);
        } else {
            EXPECT_EQ(resolved, dir + c.found);
            const int handle = dos_open((dir + c.given).c_str(), FileMode::binary);
            EXPECT_GE(handle, 0);
            dos_close(handle);
        }
    }
}

TEST_F(Files, ALeadingTildeIsTheHomeDirectory) {
    ASSERT_EQ(mkdir((dir + "Texts").c_str(), 0755), 0);
    write("Texts/My Notes.txt", "mine");
    const char* before = std::getenv("HOME");
    const std::string saved = before != nullptr ? before : "";
    for (const std::string& home : {dir, dir.substr(0, dir.size() - 1)}) { // with and without "/"
        setenv("HOME", home.c_str(), 1);
        EXPECT_EQ(dos_resolve_path("~/Texts/My Notes.txt"), dir + "Texts/My Notes.txt");
        EXPECT_EQ(dos_resolve_path("~\\texts\\my notes.TXT"), dir + "Texts/My Notes.txt");
        const int handle = dos_open("~/texts/my notes.txt", FileMode::binary);
        EXPECT_GE(handle, 0);
        dos_close(handle);
    }
    // Only a leading "~/" is the home directory.
    EXPECT_EQ(dos_resolve_path("~Texts/a"), "~Texts/a");
    EXPECT_EQ(dos_resolve_path("a/~/b"), "a/~/b");
    // Without HOME (or with it empty), the password database says where home
    // is; a user it does not know keeps the name as typed.
    const passwd* entry = getpwuid(getuid());
    const std::string home = entry != nullptr && entry->pw_dir[0] ? entry->pw_dir : "";
    const std::string expected = home.empty()         ? "~/kstrider-none/x"
                                 : home.back() == '/' ? home + "kstrider-none/x"
                                                      : home + "/kstrider-none/x";
    for (bool empty : {false, true}) {
        if (empty)
            setenv("HOME", "", 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(dos_resolve_path("~/kstrider-none/x"), expected);
    }
    if (before != nullptr) setenv("HOME", saved.c_str(), 1);
}

TEST_F(Files, OnlyRegularFilesOpenAndNothingBlocks) {
    ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "folder").c_str(), 0755), 0);
    // A FIFO with no writer would block an ordinary open for ever.
    for (const std::string& path :
         {dir + "pipe", dir + "folder", dir, std::string("/dev/null"), std::string("/dev/zero")})
        EXPECT_EQ(dos_open(path.c_str(), FileMode::binary), -1) << path;
    EXPECT_TRUE(HandlerCodes.empty());
    EXPECT_EQ(dos_open("", FileMode::binary), -1);
}

TEST_F(Files, TextModeDropsCarriageReturnsBeforeLineFeedsAndStopsAtCtrlZ) {
    const std::string stored = "one\r\ntwo\rthree\r\r\nend\r\n\x1A"
                               "after the end\r\n";
    write("text.txt", stored);
    for (size_t chunk : {4096u, 1u, 2u, 3u}) // a CR at the end of a read waits for the next byte
        EXPECT_EQ(read_all("text.txt", FileMode::text, chunk), "one\ntwo\rthree\r\nend\n")
            << "chunk " << chunk;
    EXPECT_EQ(read_all("text.txt", FileMode::binary), stored);
    write("cr.txt", "last\r");
    EXPECT_EQ(read_all("cr.txt", FileMode::text), "last\r");

    int handle = dos_open((dir + "text.txt").c_str(), FileMode::text);
    EXPECT_EQ(dos_file_length(handle), static_cast<long>(stored.size())); // as stored
    dos_close(handle);
}

TEST_F(Files, DeviceErrorsRunTheHandlerThenTheReadFails) {
    write("data.bin", "0123456789");
    // clang-format off
    // errno, the code the handler gets (-1: an ordinary failure, no handler)
    const struct { int error; int code; } cases[] = {
        {EIO, DEVERR_READ_FAULT}, {ENOMEDIUM, DEVERR_NOT_READY}, {ETIMEDOUT, DEVERR_NOT_READY},
        {EROFS, DEVERR_WRITE_PROTECTED}, {ENXIO, DEVERR_UNKNOWN_UNIT},
        {EBADMSG, DEVERR_CRC}, {EMEDIUMTYPE, DEVERR_UNKNOWN_MEDIA},
        {EHOSTDOWN, DEVERR_GENERAL_FAILURE}, {EACCES, -1}, {ENOENT, -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        for (FileMode mode : {FileMode::binary, FileMode::text}) {
            HandlerCodes.clear();
            int handle = dos_open((dir + "data.bin").c_str(), mode);
            ASSERT_GE(handle, 0);
            files_inject_read_error(c.error);
            char buffer[16];
            EXPECT_EQ(dos_read(handle, buffer, sizeof buffer), -1) << c.error;
            if (c.code < 0)
                EXPECT_TRUE(HandlerCodes.empty()) << c.error;
            else
                EXPECT_EQ(HandlerCodes, std::vector<int>{c.code}) << c.error;
            // Only the one read fails.
            EXPECT_EQ(dos_read(handle, buffer, sizeof buffer), 10);
            dos_close(handle);
        }
    }
}

TEST_F(Files, HandlesAreCheckedAndReused) {
    write("a.txt", "a");
    int first = dos_open((dir + "a.txt").c_str(), FileMode::binary);
    int second = dos_open((dir + "A.TXT").c_str(), FileMode::binary);
    EXPECT_NE(first, second);
    dos_close(first);
    dos_close(first); // twice: nothing happens
    char byte;
    EXPECT_EQ(dos_read(first, &byte, 1), -1);
    EXPECT_EQ(dos_file_length(first), -1);
    EXPECT_EQ(dos_read(-1, &byte, 1), -1);
    EXPECT_EQ(dos_read(9999, &byte, 1), -1);
    EXPECT_EQ(dos_open((dir + "a.txt").c_str(), FileMode::binary), first);
    EXPECT_EQ(dos_read(second, &byte, 1), 1);
    EXPECT_EQ(byte, 'a');
    dos_close(first);
    dos_close(second);
}
