// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/test_make_helpfile.cpp: the help-file converter run as the
// build runs it: a translation's UTF-8 becomes the PC character set byte for
// byte; a character the help pages cannot show stops it with its line named,
// and no file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

tool_run::ToolRun run_tool(const std::string& source, const fs::path& out) {
    return tool_run::run("make_helpfile", "source.hlp", source, out.string());
}

} // namespace

TEST(MakeHelpfile, TurnsUTF8IntoThePCCharacterSet) {
    const fs::path out = scratch::test_dir() + "h00.hlp";
    const tool_run::ToolRun run =
        run_tool("@PAGE@\nÜbung für {k8}: Größe, Señor, ¿qué?, Noël, 3 £\n", out);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(tool_run::read_text(out.string()), "@PAGE@\n\x9A"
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
        const tool_run::ToolRun run = run_tool(c.source, out);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(out.string() + ".part"));
    }
}
