// SPDX-License-Identifier: GPL-3.0-or-later
// tests/platform/test_screenshot.cpp: F12's screenshot without a window: the
// files and their names, names taken by files and by links planted to be
// written through, a write that fails, the directory that takes it and where
// the Pictures directory is found.
#include <gtest/gtest.h>

#include <png.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "platform/libraries/graphics.h"
#include "platform/machine/pc.h"
#include "platform/output/render.h"
#include "platform/output/render_packed.h"
#include "platform/output/screenshot.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

// 2023-11-14 22:13:20 UTC; the tests run with TZ=UTC.
constexpr time_t WHEN = 1700000000;
const std::string STAMP = "kstrider-20231114-221320";

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        dir = fs::canonical(scratch::test_dir()); // as the working directory reads it
        saved_tz = std::getenv("TZ") ? std::getenv("TZ") : "";
        had_tz = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        for (int row = 0; row < TEXT_ROWS; ++row)
            for (int col = 0; col < TEXT_COLUMNS; ++col)
                Pc.text[row][col] = TextCell{static_cast<uint8_t>(0xC4 + (row + col) % 3), 0x1E};
    }
    void TearDown() override {
        if (had_tz)
            setenv("TZ", saved_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The names in a directory of the scratch.
    std::set<std::string> names(const std::string& in) const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(in)) all.insert(entry.path().filename());
        return all;
    }
    std::string dir;
    std::string saved_tz;
    bool had_tz = false;
};

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The PNG's pixels as 0xRRGGBB, empty when it is no 640 x 400 PNG.
std::vector<uint32_t> png_pixels(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (image.width != RENDER_WIDTH || image.height != RENDER_HEIGHT ||
        !png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return {};
    std::vector<uint32_t> rgb(bytes.size() / 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] =
            static_cast<uint32_t>(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2]);
    return rgb;
}

std::vector<uint32_t> screen_pixels() {
    std::vector<uint32_t> rgb(RENDER_WIDTH * RENDER_HEIGHT);
    render_screen(Pc, true, rgb.data());
    return rgb;
}

} // namespace

TEST_F(Screenshot, ThePictureAndInTextModeTheTextAreSavedUnderTheTimeOfDay) {
    ScreenshotResult text = screenshot_save(Pc, {dir}, WHEN);
    ASSERT_TRUE(text.saved) << text.message;
    const std::string png = dir + "/" + STAMP + ".png", txt = dir + "/" + STAMP + ".txt";
    EXPECT_EQ(text.paths, (std::vector<std::string>{png, txt}));
    EXPECT_EQ(text.message, "screenshot saved as " + png + " and .txt");
    EXPECT_EQ(png_pixels(png), screen_pixels());
    EXPECT_EQ(read_bytes(txt), render_text_dump(Pc));

    gfx_set_video_mode(VIDEO_MODE_GRAPHICS);
    gfx_rectangle(2, 10, 10, 100, 50);
    ScreenshotResult graphics = screenshot_save(Pc, {dir}, WHEN);
    ASSERT_TRUE(graphics.saved) << graphics.message;
    const std::string second = dir + "/" + STAMP + "-2.png";
    EXPECT_EQ(graphics.paths, std::vector<std::string>{second});
    EXPECT_EQ(graphics.message, "screenshot saved as " + second);
    EXPECT_EQ(png_pixels(second), screen_pixels());
    EXPECT_EQ(names(dir),
              (std::set<std::string>{STAMP + ".png", STAMP + ".txt", STAMP + "-2.png"}));
}

// Whatever holds a name (a file, a directory, a link to a file of the user's
// or to nowhere) is left as it is: the screenshot takes the next free name,
// and when none of the 99 names of the second is free it writes nothing. The
// last name used to be taken without a look, through a link planted there.
TEST_F(Screenshot, NamesTakenByFilesOrLinksAreNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::vector<std::string> taken;    // names (without the stamp) taken by files
        std::vector<std::string> linked;   // names linked to the user's file
        std::vector<std::string> dangling; // names linked to a file that does not exist
        const char* saved_as; // the name the screenshot takes (without the stamp), or none
    };
    std::vector<std::string> all_but_last = {".png"};
    for (int n = 2; n <= 98; ++n) {
        char name[16]; // formatted: GCC 12 takes "-" + a string for an overlapping copy
        std::snprintf(name, sizeof name, "-%d.png", n);
        all_but_last.push_back(name);
    }
    const Case cases[] = {
        {"a link under the name", {}, {".png"}, {}, "-2"},
        {"a link to nowhere under the name", {}, {}, {".png"}, "-2"},
        {"a link under the text's name", {}, {".txt"}, {}, "-2"},
        {"a file under the text's name", {".txt"}, {}, {}, "-2"},
        {"a run of taken names, a link among them",
         {".png", "-2.txt", "-3.png"},
         {"-4.txt"},
         {},
         "-5"},
        {"every name taken but the last", all_but_last, {}, {}, "-99"},
        {"the last name a link, every other taken", all_but_last, {"-99.png"}, {}, nullptr},
        {"every name taken", all_but_last, {}, {"-99.txt"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shots = dir + "/shots", user = dir + "/user";
        fs::remove_all(shots);
        fs::remove_all(user);
        fs::create_directory(shots);
        fs::create_directory(user);
        write_bytes(user + "/letter", "the user's own words");
        for (const std::string& n : c.taken) write_bytes(shots + "/" + STAMP + n, "taken");
        for (const std::string& n : c.linked)
            ASSERT_EQ(symlink((user + "/letter").c_str(), (shots + "/" + STAMP + n).c_str()), 0);
        for (const std::string& n : c.dangling)
            ASSERT_EQ(symlink((user + "/new").c_str(), (shots + "/" + STAMP + n).c_str()), 0);
        const std::set<std::string> before = names(shots);

        ScreenshotResult result = screenshot_save(Pc, {shots}, WHEN);

        EXPECT_EQ(read_bytes(user + "/letter"), "the user's own words");
        EXPECT_EQ(names(user), std::set<std::string>{"letter"}) << "nothing created through a link";
        for (const std::string& n : c.taken)
            EXPECT_EQ(read_bytes(shots + "/" + STAMP + n), "taken");
        std::set<std::string> expected = before;
        if (c.saved_as) {
            ASSERT_TRUE(result.saved) << result.message;
            expected.insert(STAMP + c.saved_as + ".png");
            expected.insert(STAMP + c.saved_as + ".txt");
            EXPECT_EQ(png_pixels(shots + "/" + STAMP + c.saved_as + ".png"), screen_pixels());
        } else {
            EXPECT_FALSE(result.saved);
            EXPECT_EQ(result.message, "screenshot not saved: every name from " + STAMP +
                                          " to -99 is taken in " + shots);
        }
        EXPECT_EQ(names(shots), expected);
    }
}

// A write that fails (the file size limit here, a full disk for the user)
// takes back every file of the screenshot.
TEST_F(Screenshot, AFailedWriteLeavesNoFileBehind) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(render_png(Pc, &png));
    ASSERT_LT(png.size(), render_text_dump(Pc).size()) << "the text must be the larger file";
    // the screen mode, the file size limit, the file that fails
    struct Case {
        const char* what;
        int video_mode;
        rlim_t limit;
        const char* failing;
    };
    const Case cases[] = {
        {"the picture, in text mode", VIDEO_MODE_TEXT, 100, ".png"},
        {"the text after the picture", VIDEO_MODE_TEXT, png.size(), ".txt"},
        {"the picture, in graphics mode", VIDEO_MODE_GRAPHICS, 100, ".png"},
    };
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pc.video_mode = c.video_mode;
        rlimit small = saved;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        ScreenshotResult result = screenshot_save(Pc, {dir}, WHEN);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, "screenshot not saved: " + dir + "/" + STAMP + c.failing + ": " +
                                      std::strerror(EFBIG));
        EXPECT_TRUE(names(dir).empty()) << "left behind: " << *names(dir).begin();
    }
    sigaction(SIGXFSZ, &before, nullptr);
}

TEST_F(Screenshot, TheFirstDirectoryThatTakesANewFileGetsIt) {
    const std::string file = dir + "/a-file", locked = dir + "/locked";
    const std::string first = dir + "/first", second = dir + "/second";
    write_bytes(file, "not a directory");
    fs::create_directory(locked);
    fs::create_directory(first);
    fs::create_directory(second);
    std::vector<std::string> unwritable = {dir + "/missing", file, "/proc"};
    if (geteuid() != 0 && chmod(locked.c_str(), 0555) == 0) unwritable.push_back(locked);

    std::vector<std::string> dirs = unwritable;
    dirs.push_back(first);
    dirs.push_back(second);
    ScreenshotResult result = screenshot_save(Pc, dirs, WHEN);
    ASSERT_TRUE(result.saved) << result.message;
    EXPECT_EQ(result.paths[0], first + "/" + STAMP + ".png");
    EXPECT_TRUE(names(second).empty());

    // None takes it: the message names each place and why.
    result = screenshot_save(Pc, unwritable, WHEN);
    EXPECT_FALSE(result.saved);
    const std::string reasons = "screenshot not saved: " + dir +
                                "/missing: " + std::strerror(ENOENT) + "; " + file + ": " +
                                std::strerror(ENOTDIR) + "; /proc: ";
    EXPECT_EQ(result.message.substr(0, reasons.size()), reasons);
    EXPECT_EQ(screenshot_save(Pc, {}, WHEN).message,
              "screenshot not saved: no directory to save it in");
}

// A place out of space, out of inodes or read-only (file systems of their
// own, mounted in a mount namespace of a child process: root only) passes
// the screenshot on to the next, leaving nothing behind; F12 used to give up
// at the first with "No space left on device". The child reports each
// result's message and what each place holds afterwards, one per line.
TEST_F(Screenshot, APlaceThatFailsPassesItOnToTheNext) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting file systems takes root";
    const std::string full = dir + "/full", no_inodes = dir + "/no-inodes",
                      read_only = dir + "/read-only", gone = dir + "/gone", last = dir + "/last";
    for (const std::string& d : {full, no_inodes, read_only, last}) fs::create_directory(d);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
            mount("tmpfs", full.c_str(), "tmpfs", 0, "size=4k") ||
            mount("tmpfs", no_inodes.c_str(), "tmpfs", 0, "nr_inodes=1") ||
            mount("tmpfs", read_only.c_str(), "tmpfs", MS_RDONLY, nullptr))
            _exit(2);
        std::string lines =
            screenshot_save(Pc, {full, no_inodes, read_only, gone, last}, WHEN).message;
        lines += "\n" + screenshot_save(Pc, {full, no_inodes, read_only, gone}, WHEN).message;
        for (const std::string& d : {full, no_inodes, read_only}) {
            lines += "\n";
            for (const auto& entry : fs::directory_iterator(d))
                lines += entry.path().filename().string() + " ";
        }
        lines += "\n";
        const bool written =
            write(report[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
        _exit(written ? 0 : 3);
    }
    close(report[1]);
    std::string got;
    char chunk[4096];
    for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;)
        got.append(chunk, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no mount namespace here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = got.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(got.substr(at, end - at));
    ASSERT_EQ(lines.size(), 5u) << got;
    EXPECT_EQ(lines[0], "screenshot saved as " + last + "/" + STAMP + ".png and .txt");
    // The full one failed at a write (the picture's or the text's), the
    // others at the file's creation.
    const std::string failed_in_full = "screenshot not saved: " + full + "/" + STAMP + ".";
    EXPECT_EQ(lines[1].substr(0, failed_in_full.size()), failed_in_full);
    EXPECT_NE(lines[1].find(std::string(": ") + std::strerror(ENOSPC) + "; " + no_inodes + ": " +
                            std::strerror(ENOSPC) + "; " + read_only + ": " + std::strerror(EROFS) +
                            "; " + gone + ": " + std::strerror(ENOENT)),
              std::string::npos)
        << lines[1];
    for (int i = 2; i < 5; ++i) EXPECT_EQ(lines[i], "") << "left behind in place " << i - 1;
    EXPECT_EQ(names(last), (std::set<std::string>{STAMP + ".png", STAMP + ".txt"}));
}

// The current directory, then Pictures as the XDG user-dirs file names it,
// then home; each once.
TEST_F(Screenshot, TheDirectoriesAreTheCurrentOneThenPicturesThenHome) {
    const std::string home = dir + "/home", config = dir + "/config", work = dir + "/work";
    fs::create_directories(home + "/.config");
    fs::create_directories(config);
    fs::create_directories(work);
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const char* saved_home = std::getenv("HOME");
    const std::string home_was = saved_home ? saved_home : "";
    const char* saved_config = std::getenv("XDG_CONFIG_HOME");
    const std::string config_was = saved_config ? saved_config : "";

    // the user-dirs file, where it is (XDG_CONFIG_HOME or ~/.config), the
    // working directory, the directories
    struct Case {
        const char* what;
        const char* user_dirs; // null: no file
        bool in_config_home;
        std::string cwd;
        std::vector<std::string> dirs;
    };
    const Case cases[] = {
        {"no user-dirs file", nullptr, true, work, {work, home}},
        {"Pictures under home",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         true,
         work,
         {work, home + "/Bilder", home}},
        {"in ~/.config",
         "XDG_PICTURES_DIR=\"$HOME/Pics\"\n",
         false,
         work,
         {work, home + "/Pics", home}},
        {"an absolute Pictures",
         "  XDG_PICTURES_DIR=\"/srv/pictures\"\n",
         true,
         work,
         {work, "/srv/pictures", home}},
        {"the last line holds",
         "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
         true,
         work,
         {work, home + "/b", home}},
        {"a quote escaped in the name, as the shell reads it",
         "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n",
         true,
         work,
         {work, home + "/My \"Pics\"", home}},
        {"a line commented out or unquoted",
         "#XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=$HOME/b\n",
         true,
         work,
         {work, home}},
        {"Pictures is home, run from home", "XDG_PICTURES_DIR=\"$HOME\"\n", true, home, {home}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(config + "/user-dirs.dirs");
        fs::remove(home + "/.config/user-dirs.dirs");
        setenv("HOME", home.c_str(), 1);
        if (c.in_config_home)
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.user_dirs)
            write_bytes((c.in_config_home ? config : home + "/.config") + "/user-dirs.dirs",
                        c.user_dirs);
        ASSERT_EQ(chdir(c.cwd.c_str()), 0);
        EXPECT_EQ(screenshot_directories(), c.dirs);
    }
    EXPECT_EQ(chdir(cwd), 0);
    if (saved_home)
        setenv("HOME", home_was.c_str(), 1);
    else
        unsetenv("HOME");
    if (saved_config)
        setenv("XDG_CONFIG_HOME", config_was.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
