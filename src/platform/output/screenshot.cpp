// SPDX-License-Identifier: GPL-3.0-or-later
// platform/output/screenshot.cpp: F12's screenshot: which directory takes it, its
// free name, the files created new and written through their own
// descriptors, and nothing left behind when that fails.
#include "platform/output/screenshot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/output/render.h"
#include "platform/output/render_packed.h"

namespace {

// clang-format off
constexpr int NAMES_A_SECOND           = 99;    // the time stamp, then -2 to -99
constexpr size_t USER_DIRS_MAX_BYTES   = 65536; // the XDG user-dirs file is a few lines
constexpr mode_t NEW_FILE_MODE         = 0666;  // less the user's umask, as any new file
// clang-format on

std::string path_in(const std::string& dir, const std::string& name) {
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string home_directory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "";
}

// A small regular file's text; empty when it is missing, no regular file or
// too long (it is read without ever blocking).
std::string small_file_text(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char chunk[4096];
        ssize_t got;
        while ((got = read(fd, chunk, sizeof chunk)) > 0 && text.size() <= USER_DIRS_MAX_BYTES)
            text.append(chunk, static_cast<size_t>(got));
        if (got < 0 || text.size() > USER_DIRS_MAX_BYTES) text.clear();
    }
    close(fd);
    return text;
}

// The Pictures directory of the XDG user-dirs file: its last line
// XDG_PICTURES_DIR="$HOME/..." or XDG_PICTURES_DIR="/...", as the shell reads it.
std::string pictures_directory(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string config_dir = config != nullptr && config[0] == '/' ? std::string(config)
                             : home.empty()                        ? std::string()
                                                                   : home + "/.config";
    if (config_dir.empty()) return "";
    const std::string text = small_file_text(config_dir + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string found;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value;
        bool closed = false;
        for (size_t i = start + key.size(); i < line.size(); ++i) {
            if (line[i] == '"') {
                closed = true;
                break;
            }
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value.push_back(line[i]);
        }
        if (!closed) continue;
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            if (!home.empty()) found = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    return found;
}

// A file this save created: its descriptor, name and identity.
struct Created {
    int fd = -1;
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
};

// Creates `name` new in the directory: 0, or the errno value (EEXIST when
// the name is taken by anything, a link included).
int create_new(int dir_fd, const std::string& name, Created* file) {
    int fd = openat(dir_fd, name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, NEW_FILE_MODE);
    if (fd < 0) return errno;
    struct stat info {};
    fstat(fd, &info);
    *file = Created{fd, name, info.st_dev, info.st_ino};
    return 0;
}

// Closes and removes a file this save created, unless its name has been
// given to another file since.
void discard(int dir_fd, Created* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    struct stat now;
    if (fstatat(dir_fd, file->name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == file->device && now.st_ino == file->inode) {
        unlinkat(dir_fd, file->name.c_str(), 0);
    }
}

// Writes all of `size` bytes and closes the file: 0, or the errno value.
int write_and_close(Created* file, const void* data, size_t size) {
    int error = 0;
    const auto* at = static_cast<const uint8_t*>(data);
    while (size > 0 && error == 0) {
        ssize_t written = write(file->fd, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        at += written;
        size -= static_cast<size_t>(written);
    }
    if (close(file->fd) != 0 && error == 0) error = errno;
    file->fd = -1;
    return error;
}

// A line of the wording with its values; a format whose placeholders are not
// the ones given is shown as it stands.
std::string worded(const std::string& format, const std::string& first = "", int number = 0,
                   const std::string& last = "") {
    std::string out;
    int strings = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
        } else if (format[i + 1] == 's') {
            out += strings++ == 0 ? first : last;
            ++i;
        } else if (format[i + 1] == 'd') {
            out += std::to_string(number);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

ScreenshotResult not_saved(const std::string& why) {
    ScreenshotResult result;
    result.message = worded(screenshot_wording().not_saved, why);
    return result;
}

} // namespace

std::vector<std::string> screenshot_directories() {
    std::vector<std::string> dirs;
    auto add = [&dirs](std::string dir) {
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (dir.empty()) return;
        for (const std::string& known : dirs)
            if (known == dir) return;
        dirs.push_back(dir);
    };
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) add(cwd);
    const std::string home = home_directory();
    add(pictures_directory(home));
    add(home);
    return dirs;
}

ScreenshotResult screenshot_save(const PcState& pc, const std::vector<std::string>& directories,
                                 time_t when) {
    const bool text_mode = pc.video_mode == VIDEO_MODE_TEXT;
    std::vector<uint8_t> png;
    if (!render_png(pc, &png)) return not_saved(screenshot_wording().no_picture);
    const std::string dump = text_mode ? render_text_dump(pc) : std::string();
    tm local{};
    localtime_r(&when, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "kstrider-%Y%m%d-%H%M%S", &local);

    // Why each place took nothing, for the message when none does. Any error
    // of a place (it is gone, read-only, out of space or of inodes, over the
    // file size limit) sends the screenshot on to the next.
    std::string why;
    auto refused = [&why](const std::string& what, int error) {
        why += (why.empty() ? "" : "; ") + what + ": " + std::strerror(error);
    };
    for (const std::string& dir : directories) {
        int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        if (dir_fd < 0) {
            refused(dir, errno);
            continue;
        }
        bool names_taken = true;
        for (int n = 1; n <= NAMES_A_SECOND; ++n) {
            const std::string base = n == 1 ? stamp : std::string(stamp) + "-" + std::to_string(n);
            Created picture, text;
            int error = create_new(dir_fd, base + ".png", &picture);
            if (error == 0 && text_mode) {
                error = create_new(dir_fd, base + ".txt", &text);
                if (error != 0) discard(dir_fd, &picture);
            }
            if (error == EEXIST) continue; // a second screenshot within the second
            names_taken = false;
            if (error != 0) {
                refused(dir, error);
                break;
            }
            std::string failed = picture.name;
            error = write_and_close(&picture, png.data(), png.size());
            if (error == 0 && text_mode) {
                failed = text.name;
                error = write_and_close(&text, dump.data(), dump.size());
            }
            if (error != 0) {
                discard(dir_fd, &picture);
                if (text_mode) discard(dir_fd, &text);
                refused(path_in(dir, failed), error);
                break;
            }
            close(dir_fd);
            ScreenshotResult result;
            result.saved = true;
            result.paths.push_back(path_in(dir, picture.name));
            if (text_mode) result.paths.push_back(path_in(dir, text.name));
            result.message = worded(text_mode ? screenshot_wording().saved_with_text
                                              : screenshot_wording().saved,
                                    result.paths[0]);
            return result;
        }
        close(dir_fd);
        // A flood of screenshots within one second is stopped, not spread
        // over the other places.
        if (names_taken) {
            return not_saved(worded(screenshot_wording().names_taken, stamp, NAMES_A_SECOND, dir));
        }
    }
    return not_saved(why.empty() ? screenshot_wording().no_directory : why);
}
