// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/tool_run.h: a data tool run as the build runs it, on a source
// written into the test's scratch directory, and our shipped source with one
// fault put in.
#pragma once

#include <string>

namespace tool_run {

struct ToolRun {
    int status;         // the exit status, -1 when the tool did not end by itself
    std::string output; // its standard output and error
};

// Writes `source` as `input_name` into the test's scratch directory and runs
// tools/<tool>/<tool> of the build on it, with `output` as the file it makes
// and `flag` (if any) first.
ToolRun run(const std::string& tool, const std::string& input_name, const std::string& source,
            const std::string& output, const std::string& flag = "");

// The bytes of a file (empty when it cannot be read).
std::string read_text(const std::string& path);

// `source` with its first `find` replaced by `replace`; empty when it does
// not hold `find`, so that a row outlived by its source is seen.
std::string with_fault(const std::string& source, const std::string& find,
                       const std::string& replace);

} // namespace tool_run
