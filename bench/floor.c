/* The floor of a terminal program: curses started, one box drawn, the cursor moved by the
 * arrow keys, Enter ends. Whatever a curses program needs, this needs too. Built and used by
 * terminal_bench.sh. */
#include <curses.h>

int main(void) {
    int y = 1, x = 1;
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    box(stdscr, 0, 0);
    move(y, x);
    refresh();
    for (;;) {
        const int c = getch();
        if (c == '\n' || c == '\r' || c == KEY_ENTER || c == ERR) break;
        if (c == KEY_RIGHT && x < COLS - 2) ++x;
        if (c == KEY_LEFT && x > 1) --x;
        move(y, x);
        refresh();
    }
    endwin();
    return 0;
}
