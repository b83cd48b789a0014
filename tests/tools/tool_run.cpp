// SPDX-License-Identifier: GPL-3.0-or-later
// tests/tools/tool_run.cpp: a data tool run as the build runs it.
#include "tool_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/hosts/host_headless.h"
#include "scratch.h"

namespace tool_run {

ToolRun run(const std::string& tool, const std::string& input_name, const std::string& source,
            const std::string& output, const std::string& flag) {
    const std::string input = scratch::test_file(input_name, source);
    const std::string program = headless::home_dir() + "../tools/" + tool + "/" + tool;
    // The flag stands unquoted so that an empty one disappears instead of reaching the tool as an
    // empty argument. popen hands back standard output only, hence the 2>&1 that brings the error
    // messages into it.
    const std::string command =
        "'" + program + "' " + flag + " '" + input + "' '" + output + "' 2>&1";
    ToolRun result{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // A line over 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the macros must unpack it before a test
    // can compare it with 0 or 1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string with_fault(const std::string& source, const std::string& find,
                       const std::string& replace) {
    const size_t at = source.find(find);
    if (at == std::string::npos) return "";
    std::string broken = source;
    broken.replace(at, find.size(), replace);
    return broken;
}

} // namespace tool_run
