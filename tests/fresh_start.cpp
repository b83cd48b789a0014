// SPDX-License-Identifier: GPL-3.0-or-later
// tests/fresh_start.cpp: every test starts on a fresh machine with a fresh
// program, however the tests before it left them, so that the whole test
// program runs as one process in any order as it does case by case.
#include <gtest/gtest.h>

#include "platform/hosts/host_headless.h"
#include "shell/program.h"

namespace {

class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        headless::reset(); // a program the last test left waiting ends here
        program_reset();
    }
};

// Registered before main runs the tests; gtest owns the listener.
const bool Registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return true;
}();

} // namespace
