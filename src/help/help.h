// help/help.h: the topic list and the pager over the help files h00.hlp and on.
#pragma once

#include <cstdint>

int help_run(int topic); // 0; the screen is given back as it was
int help_topics(int topic, int row, int column, int width, int height, uint8_t attr,
                uint8_t frame_attr); // file number, or 98 on Esc
char* help_load(const char* name);   // the help text with its page table built, or null
void help_pages();
