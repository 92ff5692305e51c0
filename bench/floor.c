/* The floor of a terminal program that shows a month to pick a day from: the calendar's grid
 * drawn with curses (floor_grid.h), the chosen day moved by the arrows, Enter ends. Whatever a
 * curses calendar needs, this needs too. Built and used by terminal_bench.sh. */
#include "floor_grid.h"

int main(void) {
    const struct floor_date start = {1994, 10, 1};
    return floor_run(" Calendar V3.1 ", start);
}
