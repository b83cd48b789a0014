// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/files.h: DOS-like file services. A name that does not exist as
// typed is matched case-insensitively, component by component; "\" is taken
// as a separator, and a leading "~/" stands for the user's home directory.
// Opening never blocks and refuses anything that is not a regular file. A
// device-class failure (an I/O error, a missing medium, a read-only file
// system, a device that is not ready) first runs the program's critical-error
// handler, then the call fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileMode {
    binary,
    text, // reads drop a carriage return that stands before a line feed; Ctrl-Z ends the data
};

// clang-format off
// Critical error codes, as DOS hands them to the handler (the index into the
// program's DeviceErrorNames).
enum : int {
    DEVERR_WRITE_PROTECTED = 0, DEVERR_UNKNOWN_UNIT = 1, DEVERR_NOT_READY = 2,
    DEVERR_UNKNOWN_COMMAND = 3, DEVERR_CRC = 4, DEVERR_BAD_DRIVE = 5, DEVERR_SEEK = 6,
    DEVERR_UNKNOWN_MEDIA = 7, DEVERR_SECTOR_NOT_FOUND = 8, DEVERR_OUT_OF_PAPER = 9,
    DEVERR_WRITE_FAULT = 10, DEVERR_READ_FAULT = 11, DEVERR_GENERAL_FAILURE = 12,
};
// clang-format on

// Installs the handler that a device-class failure runs before the failing
// call returns its error (the program's critical_error_handler).
void files_set_critical_error_handler(void (*handler)(int code));

// Opens an existing regular file read-only. Returns a handle of 0 or more, or -1.
int dos_open(const char* path, FileMode mode);
// The file's length in bytes as stored, or -1.
long dos_file_length(int handle);
// What tells one version of a file from the next: its size, its
// modification time and which file it is (an editor may save by replacing it).
struct FileStamp {
    long long size = -1, modified_ns = 0;
    unsigned long long device = 0, inode = 0;
    bool operator==(const FileStamp&) const = default;
};
// The open file's stamp; false (and an empty stamp) when it cannot be had.
bool dos_file_stamp(int handle, FileStamp* stamp);
// Reads up to `size` bytes (after text-mode translation). Returns the number
// delivered (0 at the end of the data), or -1 on a read error.
long dos_read(int handle, void* buffer, size_t size);
void dos_close(int handle);

// True when the name (resolved as dos_open resolves it) is a directory.
bool dos_directory_exists(const char* path);

// The real path a DOS-style name resolves to ("\" as "/", "~/" as the home
// directory from HOME or the password database, then the case-insensitive
// fallback), or that name itself when nothing matches.
std::string dos_resolve_path(const char* path);

// The names of the regular files in `directory` (empty: the current one)
// whose names end in `extension` whatever its case, in byte order; none when
// the directory cannot be read.
std::vector<std::string> dos_find_files(const std::string& directory, const char* extension);
// The names of the directories in `directory` (empty: the current one),
// without "." and "..", in byte order.
std::vector<std::string> dos_find_directories(const std::string& directory);

// For tests: the next read of any file fails with the given errno value
// (EIO, for instance) as a device would; 0 clears it.
void files_inject_read_error(int errno_value);
