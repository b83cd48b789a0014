// SPDX-License-Identifier: GPL-3.0-or-later
// platform/machine/files.cpp: DOS-like file services over the Linux file system. Owns
// the table of open handles, the critical-error handler and the injected read
// error of the tests.

#include "platform/machine/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/state_record.h"
#include "common/utf8.h"
#include "platform/machine/cp437.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;
constexpr size_t TEXT_CHUNK = 4096;

struct OpenFile {
    bool open;
    int fd;
    FileMode mode;
    bool ended;               // text mode: Ctrl-Z or the end of the file was reached
    bool held_cr;             // text mode: a carriage return waits to see what follows it
    std::vector<uint8_t> raw; // text mode: bytes read but not yet delivered
    size_t raw_at;
};

struct FilesRecord {
    std::vector<OpenFile> files;                   // indexed by handle
    void (*critical_error_handler)(int) = nullptr; // installed by the program at start-up
    int injected_read_errno = 0;                   // tests: the next read fails with it

    FilesRecord() = default;
    FilesRecord(const FilesRecord&) = delete; // it owns the descriptors
    // A file a run left open is closed with the machine's reset.
    ~FilesRecord() {
        for (const OpenFile& file : files)
            if (file.open) close(file.fd);
    }
};
StateRecord<FilesRecord, StateFloor::machine> OpenFiles;
std::vector<OpenFile>& Files = OpenFiles->files;
void (*&CriticalErrorHandler)(int) = OpenFiles->critical_error_handler;
int& InjectedReadErrno = OpenFiles->injected_read_errno;

// The critical error code of a device-class failure, or -1 when the errno is
// an ordinary failure (a missing file, a refused type, no permission).
int device_error_code(int error, bool reading) {
    switch (error) {
        case EROFS: return DEVERR_WRITE_PROTECTED;
        case ENXIO:
        case ENODEV: return DEVERR_UNKNOWN_UNIT;
        case ENOMEDIUM:
        case EBUSY:
        case ETIMEDOUT: return DEVERR_NOT_READY;
        case EMEDIUMTYPE: return DEVERR_UNKNOWN_MEDIA;
        case EBADMSG: return DEVERR_CRC;
        case EIO: return reading ? DEVERR_READ_FAULT : DEVERR_GENERAL_FAILURE;
        case ESTALE:
        case EUCLEAN:
        case EREMOTEIO:
        case ENOLINK:
        case ECOMM:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENETDOWN:
        case ENETUNREACH:
        case ENOTCONN:
        case ECONNRESET:
        case ECONNABORTED: return DEVERR_GENERAL_FAILURE;
        default: return -1;
    }
}

// A device-class failure runs the handler first, as DOS runs the critical-error
// interrupt inside the failing call; the call then fails as usual.
void report_failure(int error, bool reading) {
    int code = device_error_code(error, reading);
    if (code >= 0 && CriticalErrorHandler) CriticalErrorHandler(code);
}

OpenFile* file_of(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= Files.size()) return nullptr;
    OpenFile* file = &Files[static_cast<size_t>(handle)];
    return file->open ? file : nullptr;
}

// The characters of a name, one code point each: UTF-8 as it decodes; a name
// that is not UTF-8 throughout is taken byte by byte as the PC character set
// (a name typed into the program) when `pc` is set, else each byte as the
// code point of its value (an old name on disk in Latin-1).
std::vector<uint32_t> name_characters(const char* name, bool pc) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const size_t length = std::strlen(name);
    std::vector<uint32_t> characters;
    if (utf8_valid(bytes, length)) {
        for (size_t at = 0; at < length;) {
            size_t taken = 0;
            characters.push_back(utf8_decode(bytes + at, &taken));
            at += taken;
        }
    } else {
        for (size_t at = 0; at < length; ++at)
            characters.push_back(pc && bytes[at] >= 0x80 ? cp437_unicode(bytes[at]) : bytes[at]);
    }
    return characters;
}

// A character's small letter, for the letters a to z and those of Latin-1
// and Latin Extended-A, whose small letter follows its capital.
uint32_t small_letter(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        const bool pairs_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((c % 2 == 1) == pairs_odd) return c + 1;
    }
    return c;
}

// A name on disk against a name as given, ignoring the case of letters,
// national letters too (café.txt on disk is CAFÉ.TXT or caf\x82.txt typed in
// the PC character set).
bool name_equal_ignoring_case(const char* on_disk, const char* given) {
    for (const unsigned char *a = reinterpret_cast<const unsigned char*>(on_disk),
                             *b = reinterpret_cast<const unsigned char*>(given);
         ; ++a, ++b) {
        if (*a >= 0x80 || *b >= 0x80) break; // the rest by characters
        unsigned char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
        if (x == '\0') return true;
    }
    const std::vector<uint32_t> a = name_characters(on_disk, false);
    const std::vector<uint32_t> b = name_characters(given, true);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (small_letter(a[i]) != small_letter(b[i])) return false;
    return true;
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that matches `name` ignoring case; of several, the
// first in byte order, so that the choice does not depend on the directory.
bool match_in_directory(const std::string& directory, const std::string& name, std::string* found) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        if (!name_equal_ignoring_case(entry->d_name, name.c_str())) continue;
        if (!any || std::strcmp(entry->d_name, found->c_str()) < 0) *found = entry->d_name;
        any = true;
    }
    closedir(dir);
    return any;
}

// The user's home directory: HOME, else the password database's entry; empty
// when neither names one.
std::string user_home_directory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return "";
}

// A leading "~/" stands for the user's home directory, as in a shell.
std::string home_expanded(const std::string& path) {
    if (path.compare(0, 2, "~/") != 0) return path;
    std::string home = user_home_directory();
    if (home.empty()) return path;
    if (home.back() != '/') home += '/';
    return home + path.substr(2);
}

// Raw read that retries when a signal interrupts it; honours the injected error.
ssize_t read_raw(int fd, void* buffer, size_t size) {
    if (InjectedReadErrno != 0) {
        errno = InjectedReadErrno;
        InjectedReadErrno = 0;
        return -1;
    }
    for (;;) {
        ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// Fills the text-mode buffer when it is used up; -1 on a read error.
int refill(OpenFile* file) {
    if (file->raw_at < file->raw.size()) return 1;
    file->raw.resize(TEXT_CHUNK);
    ssize_t got = read_raw(file->fd, file->raw.data(), TEXT_CHUNK);
    if (got < 0) {
        file->raw.clear();
        file->raw_at = 0;
        return -1;
    }
    file->raw.resize(static_cast<size_t>(got));
    file->raw_at = 0;
    return got > 0 ? 1 : 0;
}

long read_text(OpenFile* file, uint8_t* out, size_t size) {
    size_t delivered = 0;
    while (delivered < size && !file->ended) {
        int state = refill(file);
        if (state < 0) {
            int error = errno;
            report_failure(error, true);
            return -1;
        }
        if (state == 0) { // end of the file: a carriage return held back goes out
            file->ended = true;
            if (file->held_cr) {
                file->held_cr = false;
                out[delivered++] = '\r';
            }
            break;
        }
        uint8_t byte = file->raw[file->raw_at];
        if (file->held_cr) {
            file->held_cr = false;
            if (byte != '\n') {
                out[delivered++] = '\r';
                continue; // the byte is looked at again with room checked
            }
        }
        ++file->raw_at;
        if (byte == CTRL_Z) {
            file->ended = true;
        } else if (byte == '\r') {
            file->held_cr = true;
        } else {
            out[delivered++] = byte;
        }
    }
    return static_cast<long>(delivered);
}

} // namespace

void files_set_critical_error_handler(void (*handler)(int code)) {
    CriticalErrorHandler = handler;
}

int dos_open(const char* path, FileMode mode) {
    if (!path || !*path) return -1;
    std::string real = dos_resolve_path(path);
    // Look before opening, so that opening a device has no side effect; look
    // again at what was opened, in case the name changed in between.
    struct stat info;
    if (stat(real.c_str(), &info) != 0) {
        report_failure(errno, false);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) return -1;
    int fd = open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        report_failure(errno, false);
        return -1;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    size_t handle = 0;
    while (handle < Files.size() && Files[handle].open) ++handle;
    if (handle == Files.size()) Files.emplace_back();
    Files[handle] = OpenFile{true, fd, mode, false, false, {}, 0};
    return static_cast<int>(handle);
}

long dos_file_length(int handle) {
    OpenFile* file = file_of(handle);
    struct stat info;
    if (!file || fstat(file->fd, &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

bool dos_file_stamp(int handle, FileStamp* stamp) {
    *stamp = FileStamp{};
    OpenFile* file = file_of(handle);
    struct stat info;
    if (!file || fstat(file->fd, &info) != 0) return false;
    stamp->size = static_cast<long long>(info.st_size);
    stamp->modified_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                         static_cast<long long>(info.st_mtim.tv_nsec);
    stamp->device = static_cast<unsigned long long>(info.st_dev);
    stamp->inode = static_cast<unsigned long long>(info.st_ino);
    return true;
}

long dos_read(int handle, void* buffer, size_t size) {
    OpenFile* file = file_of(handle);
    if (!file || (!buffer && size > 0)) return -1;
    if (size == 0) return 0;
    if (file->mode == FileMode::text) return read_text(file, static_cast<uint8_t*>(buffer), size);
    size_t delivered = 0;
    while (delivered < size) {
        ssize_t got =
            read_raw(file->fd, static_cast<uint8_t*>(buffer) + delivered, size - delivered);
        if (got < 0) {
            report_failure(errno, true);
            return -1;
        }
        if (got == 0) break;
        delivered += static_cast<size_t>(got);
    }
    return static_cast<long>(delivered);
}

void dos_close(int handle) {
    OpenFile* file = file_of(handle);
    if (!file) return;
    close(file->fd);
    *file = OpenFile{};
}

bool dos_directory_exists(const char* path) {
    if (!path || !*path) return false;
    struct stat info;
    return stat(dos_resolve_path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string dos_resolve_path(const char* path) {
    std::string typed = path ? path : "";
    for (char& c : typed)
        if (c == '\\') c = '/';
    typed = home_expanded(typed);
    if (typed.empty() || exists(typed)) return typed;

    std::string resolved = typed[0] == '/' ? "/" : "";
    size_t at = 0;
    while (at < typed.size()) {
        while (at < typed.size() && typed[at] == '/') ++at;
        size_t end = typed.find('/', at);
        if (end == std::string::npos) end = typed.size();
        if (end == at) break;
        std::string component = typed.substr(at, end - at);
        std::string candidate = resolved + component;
        std::string found;
        if (component != "." && component != ".." && !exists(candidate)) {
            if (!match_in_directory(resolved, component, &found)) return typed;
            candidate = resolved + found;
        }
        resolved = candidate;
        if (end < typed.size()) resolved += '/';
        at = end;
    }
    return resolved;
}

std::vector<std::string> dos_find_files(const std::string& directory, const char* extension) {
    std::vector<std::string> names;
    const std::string dir_path = directory.empty() ? "." : directory;
    DIR* dir = opendir(dir_path.c_str());
    if (!dir) return names;
    const size_t extension_length = std::strlen(extension);
    while (const dirent* entry = readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length <= extension_length ||
            !name_equal_ignoring_case(entry->d_name + length - extension_length, extension))
            continue;
        std::string path = dir_path + "/" + entry->d_name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> dos_find_directories(const std::string& directory) {
    std::vector<std::string> names;
    const std::string dir_path = directory.empty() ? "." : directory;
    DIR* dir = opendir(dir_path.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat info;
        std::string path = dir_path + "/" + entry->d_name;
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

void files_inject_read_error(int errno_value) {
    InjectedReadErrno = errno_value;
}
