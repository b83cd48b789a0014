// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_helpfile.cpp: the help-file converter run as the
// build runs it: a translation's UTF-8 becomes the PC character set byte for
// byte; a character the help pages cannot show stops it with its line named,
// and no file is left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/host_headless.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string output;
};

ToolRun run_tool(const std::string& source, const fs::path& out) {
    const std::string input = scratch::test_file("source.hlp", source);
    const std::string tool = headless::home_dir() + "../tools/make_helpfile/make_helpfile";
    const std::string command = "'" + tool + "' '" + input + "' '" + out.string() + "' 2>&1";
    ToolRun run{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(MakeHelpfile, TurnsUTF8IntoThePCCharacterSet) {
    const fs::path out = scratch::test_dir() + "h00.hlp";
    const ToolRun run = run_tool("@PAGE@\nÜbung für {k8}: Größe, Señor, ¿qué?, Noël, 3 £\n", out);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "@PAGE@\n\x9A"
                     "bung f\x81r {k8}: Gr\x94\xE1"
                     "e, Se\xA4or, \xA8qu\x82?, No\x89l, 3 \x9C\n");
}

TEST(MakeHelpfile, RefusesWhatThePagesCannotShow) {
    // clang-format off
    // what is wrong, the source, part of the message
    const struct { const char* what; const char* source; const char* message; } cases[] = {
        {"a cent sign",        "@PAGE@\nok\n5 ¢\n",       "source.hlp:3: U+00A2"},
        {"a yen sign",         "@PAGE@\n¥\n",             "source.hlp:2: U+00A5"},
        {"guillemets",         "@PAGE@\n«oui»\n",         "source.hlp:2: U+00BB"},
        {"the oe ligature",    "@PAGE@\nœuf\n",           "source.hlp:2: U+0153"},
        {"a capital PC lacks", "@PAGE@\nÀ bientôt\n",     "source.hlp:2: U+00C0"},
        {"a tab",              "@PAGE@\na\tb\n",          "source.hlp:2: U+0009"},
        {"not UTF-8",          "@PAGE@\nna\xefve\n",      "source.hlp:2: the text is not UTF-8"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = scratch::test_dir() + "h01.hlp";
        const ToolRun run = run_tool(c.source, out);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(out.string() + ".part"));
    }
}
