// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and --help tell the same: every option, environment
// variable and window key of one is in the other. Each side is read as a
// user reads it: --help's sections, the manual's tagged paragraphs.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hosts/host_headless.h"
#include "shell/services/command_help.h"

namespace {

using Names = std::set<std::string>;

// The names in an item: options ("-KNAME" and "-Kkeyboard" are both -K,
// "--language=CODE" is --language), variables and keys; anything else (a
// word of a description, punctuation) is left out.
Names names_in(const std::string& item) {
    Names names;
    std::string word;
    std::istringstream in(item);
    while (in >> word) {
        while (!word.empty() && (word.back() == ',' || word.back() == '|')) word.pop_back();
        if (word.rfind("--", 0) == 0) {
            names.insert(word.substr(0, word.find('=')));
        } else if (word.size() >= 2 && word[0] == '-' &&
                   std::isalpha(static_cast<unsigned char>(word[1]))) {
            names.insert(word.substr(0, 2));
        } else if (word.size() >= 2 &&
                   word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789") ==
                       std::string::npos &&
                   std::isalpha(static_cast<unsigned char>(word[0]))) {
            names.insert(word);
        }
    }
    return names;
}

// --help's items under `heading`: the text of each line that starts an
// item, up to the two blanks before its description.
Names help_section(const std::string& help, const std::string& heading) {
    Names names;
    std::istringstream in(help);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line == heading;
            continue;
        }
        if (line.empty()) break;
        if (line.rfind("  ", 0) != 0 || line[2] == ' ') continue; // a description's next line
        const std::string item = line.substr(2, line.find("  ", 2) - 2);
        for (const std::string& name : names_in(item)) names.insert(name);
    }
    return names;
}

// A roff text line as it reads: font changes and \c gone, \- as -.
std::string roff_plain(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == '-') {
            out += '-';
        } else if (next == 'f' && i + 1 < text.size()) {
            ++i; // \fB, \fI, \fR
        } else if (next == '(' && i + 2 < text.size()) {
            i += 2; // a special character
        } else if (next != 'c' && next != '&') {
            out += next;
        }
    }
    return out;
}

// A macro line's arguments as they print: ".B a b" joined by blanks, the
// alternating fonts (.BR, .BI, .IR ...) run together.
std::string macro_text(const std::string& line) {
    std::vector<std::string> args;
    size_t at = line.find(' ');
    const std::string macro = line.substr(1, at == std::string::npos ? std::string::npos : at - 1);
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at >= line.size()) break;
        std::string arg;
        if (line[at] == '"') {
            const size_t end = line.find('"', at + 1);
            arg = line.substr(at + 1, end - at - 1);
            at = end == std::string::npos ? end : end + 1;
        } else {
            const size_t end = line.find(' ', at);
            arg = line.substr(at, end - at);
            at = end;
        }
        args.push_back(roff_plain(arg));
    }
    std::string out;
    const bool alternating = macro.size() == 2;
    for (const std::string& arg : args) out += (alternating || out.empty() ? "" : " ") + arg;
    return out;
}

// The manual's tags (the line after each .TP) in section `section`, and in
// its subsection `subsection` when one is given.
Names manual_section(const std::string& page, const std::string& section,
                     const std::string& subsection = "") {
    Names names;
    std::istringstream in(page);
    std::string line;
    bool in_section = false, in_subsection = subsection.empty(), tag_next = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            in_section = line.substr(4) == section;
            in_subsection = subsection.empty();
            continue;
        }
        if (line.rfind(".SS ", 0) == 0) {
            in_subsection = subsection.empty() || line.substr(4) == subsection;
            continue;
        }
        if (!in_section || !in_subsection) continue;
        if (line.rfind(".TP", 0) == 0) {
            tag_next = true;
        } else if (tag_next) {
            tag_next = false;
            const std::string tag = line[0] == '.' ? macro_text(line) : roff_plain(line);
            for (const std::string& name : names_in(tag)) names.insert(name);
        }
    }
    return names;
}

std::string manual_page() {
    std::ifstream in(std::string(KSTRIDER_SOURCE_DIR) + "packaging/kstrider.6");
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string shown(const Names& names) {
    std::string out;
    for (const std::string& name : names) out += name + " ";
    return out;
}

} // namespace

TEST(ManualPage, ReaderSeesTheNamesAsPrinted) {
    EXPECT_EQ(names_in("-LCODE, --language=CODE"), (Names{"-L", "--language"}));
    EXPECT_EQ(names_in("LANGUAGE, LC_ALL the screens"), (Names{"LANGUAGE", "LC_ALL"}));
    EXPECT_EQ(macro_text(R"(.BI \-L code ", \-\-language=" code)"), "-Lcode, --language=code");
    EXPECT_EQ(macro_text(R"(.B KSTRIDER_SCALE)"), "KSTRIDER_SCALE");
    EXPECT_EQ(
        manual_section(".SH OPTIONS\n.TP\n.BI \\-K keyboard\ntext\n.SH ENVIRONMENT\n.TP\n.B HOME\n",
                       "OPTIONS"),
        (Names{"-K"}));
}

TEST(ManualPage, SaysWhatHelpSays) {
    const std::string help = command_help_text(headless::home_dir());
    const std::string page = manual_page();
    ASSERT_FALSE(page.empty());
    struct Part {
        const char* help_heading;
        const char* section;
        const char* subsection;
    };
    const Part parts[] = {
        {"Options:", "OPTIONS", ""},
        {"Environment:", "ENVIRONMENT", ""},
        {"Keys:", "KEYS", "At any time"},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.section);
        const Names in_help = help_section(help, part.help_heading);
        const Names in_manual = manual_section(page, part.section, part.subsection);
        EXPECT_FALSE(in_help.empty());
        Names only_help, only_manual;
        for (const std::string& name : in_help)
            if (!in_manual.count(name)) only_help.insert(name);
        for (const std::string& name : in_manual)
            if (!in_help.count(name)) only_manual.insert(name);
        EXPECT_TRUE(only_help.empty()) << "in --help, not in the manual: " << shown(only_help);
        EXPECT_TRUE(only_manual.empty()) << "in the manual, not in --help: " << shown(only_manual);
    }
    // Every option --help names, the long ones too.
    EXPECT_EQ(help_section(help, "Options:"),
              (Names{"-K", "-L", "--language", "-M", "--help", "--version"}));
}
