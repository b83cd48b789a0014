// SPDX-License-Identifier: GPL-3.0-or-later
// shell/services/command_help.h: what the program says on its standard output and
// error outside its screen: --help, --version and the keyboards there are
// when the one asked for is missing. Every text is built in one place here.
#pragma once

#include <string>
#include <vector>

// The keyboards in `home_dir`: the names of its .fil files without the
// extension, in byte order.
std::vector<std::string> keyboards_available(const std::string& home_dir);

// The languages of `home_dir` (the program's home directory): English,
// then the language folders -L takes, in byte order.
std::vector<std::string> languages_available(const std::string& home_dir);

// The --help text: usage, every option, the keyboards of `home_dir`, the
// environment variables, the host's keys and where the manual is.
std::string command_help_text(const std::string& home_dir);

// The --version text: the program's version as the build gives it and the
// licence.
std::string command_version_text();

// One line for standard error after a keyboard named on the command line was
// not found: the keyboards `home_dir` holds.
std::string keyboards_missing_note(const std::string& home_dir, const std::string& keyboard_name);
