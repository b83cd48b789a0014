// SPDX-License-Identifier: GPL-3.0-or-later
// tests/scratch.h: where a test keeps its scratch files. Each test that asks
// gets a fresh directory of its own (mkdtemp under $TMPDIR, else /tmp),
// removed with everything in it when the test ends; so any user can run the
// suite, twice in a row and beside another build tree, and nothing is left.
#pragma once

#include <string>

namespace scratch {

// A fresh directory that lives as long as the object; its path ends in "/".
// `base` is where it is made (the temporary directory when empty); `prefix`
// starts its name. Permissions a test took away are given back before it
// goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& prefix = "kstrider-", const std::string& base = "");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside, and the same with `bytes` written there.
    std::string file(const std::string& name) const { return path_ + name; }
    std::string write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

// The scratch directory of the test running now: made the first time the
// test asks for it, removed when the test ends. Ends in "/".
const std::string& test_dir();
// A file in it: its path, and the same with `bytes` written there.
std::string test_file(const std::string& name);
std::string test_file(const std::string& name, const std::string& bytes);

// The temporary directory: $TMPDIR, else /tmp; ends in "/".
std::string temporary_directory();

} // namespace scratch
