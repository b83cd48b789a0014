// main.cpp: the program's entry. Until the shell's start-up takes its place,
// a small program on the platform: it greets the user on the text screen and
// shows the key word of every key pressed; Esc ends it.
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

int main(int, char**) {
    std::string home = pc_program_path();
    home.erase(home.find_last_of('/') + 1); // no '/' at all leaves it empty
    if (!pc_load_fonts(home.c_str())) pc_exit(3);
    pc_show_display();
    bios_clear_text_screen(0x07);
    con_puts("KEYSTRIDER\r\n\r\nPress keys to see their key words; Esc ends.\r\n\r\n");
    for (;;) {
        uint16_t word = bios_key_read();
        if ((word & 0xFF) == 27) pc_exit(0);
        char line[40];
        std::snprintf(line, sizeof line, "key word %04Xh\r\n", word);
        con_puts(line);
    }
}
