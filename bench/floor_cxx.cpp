// The floor of a C++ terminal program: floor.c's screen and keys, with a std::string and a
// std::vector in use, linked with the system's shared C++ runtime as every C++ program on the
// system is. What formhost pays beyond this is its own. Built and used by terminal_bench.sh.
#include <curses.h>

#include <string>
#include <vector>

int main() {
    std::vector<int> columns{1};
    const std::string title = "floor";
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    box(stdscr, 0, 0);
    mvaddstr(0, 2, title.c_str());
    move(1, columns.back());
    refresh();
    for (;;) {
        const int c = getch();
        if (c == '\n' || c == '\r' || c == KEY_ENTER || c == ERR) break;
        int x = columns.back();
        if (c == KEY_RIGHT && x < COLS - 2) ++x;
        if (c == KEY_LEFT && x > 1) --x;
        columns.push_back(x);
        move(1, x);
        refresh();
    }
    endwin();
    return 0;
}
