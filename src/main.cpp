// SPDX-License-Identifier: GPL-3.0-or-later
// main.cpp: the program's entry. The shell runs the tutor from start-up to
// shutdown and ends it through the platform with the exit status.
#include "shell/program.h"

int main(int argc, char** argv) {
    kstrider_main(argc, argv);
}
