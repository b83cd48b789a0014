// SPDX-License-Identifier: GPL-3.0-or-later
// tests/scratch.cpp: the tests' scratch directories, and the listener that
// removes each test's own directory when the test ends.
#include "scratch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace scratch {

namespace fs = std::filesystem;

namespace {

std::string make_directory(const std::string& prefix, const std::string& base) {
    std::string pattern = (base.empty() ? temporary_directory() : base) + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(pattern.c_str());
        std::abort();
    }
    return pattern + "/";
}

void remove_directory(const std::string& path) {
    std::error_code ignored;
    // A test may have taken the permissions away to see a file refused.
    for (const auto& entry : fs::recursive_directory_iterator(path, ignored))
        if (!entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        std::fprintf(stderr, "scratch: cannot remove %s: %s\n", path.c_str(),
                     error.message().c_str());
}

std::unique_ptr<ScratchDir> TestDir; // the running test's, once it asked

class RemoveAtTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { TestDir.reset(); }
};

// Registered before main runs the tests; gtest owns the listener.
const bool Registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
    return true;
}();

} // namespace

std::string temporary_directory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = tmp && *tmp ? tmp : "/tmp";
    if (dir.back() != '/') dir += '/';
    return dir;
}

ScratchDir::ScratchDir(const std::string& prefix, const std::string& base)
    : path_(make_directory(prefix, base)) {}

ScratchDir::~ScratchDir() {
    remove_directory(path_);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const {
    const std::string path = file(name);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

const std::string& test_dir() {
    (void)Registered;
    if (!TestDir) TestDir = std::make_unique<ScratchDir>();
    return TestDir->path();
}

std::string test_file(const std::string& name) {
    return test_dir() + name;
}

std::string test_file(const std::string& name, const std::string& bytes) {
    test_dir();
    return TestDir->write(name, bytes);
}

} // namespace scratch
