/* The floors' screen: the calendar's month grid as a curses program draws it, framed and
 * titled, the date above it in bold, the weekdays, the days in cells four columns wide with the
 * chosen one on yellow, and the buttons under it. Right and Left move the chosen day (into the
 * next or the last month at its ends), Enter ends. C and C++ alike: bench/floor.c and
 * bench/floor_cxx.cpp include it. */
#include <curses.h>
#include <stdio.h>  // NOLINT(modernize-deprecated-headers): C and C++ include it alike

enum { kWidth = 31, kHeight = 16, kGridRow = 5 };

struct floor_date {
    int year, month, day;
};

static int floor_days_in(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap);
}

/* 0 for Sunday. */
static int floor_weekday(int year, int month, int day) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
}

static void floor_text(int row, int col, const char* text, attr_t a) {
    attrset(a);
    mvaddstr(row, col, text);
}

/* The window at top, left: frame, title, buttons, the date and the month of d. */
static void floor_frame(int top, int left, const char* title) {
    attrset(A_BOLD);
    mvaddch(top, left, ACS_ULCORNER);
    for (int c = 1; c < kWidth - 1; ++c) {
        mvaddch(top, left + c, ACS_HLINE);
        mvaddch(top + kHeight - 1, left + c, ACS_HLINE);
    }
    mvaddch(top, left + kWidth - 1, ACS_URCORNER);
    mvaddch(top + kHeight - 1, left, ACS_LLCORNER);
    mvaddch(top + kHeight - 1, left + kWidth - 1, ACS_LRCORNER);
    for (int r = 1; r < kHeight - 1; ++r) {
        mvaddch(top + r, left, ACS_VLINE);
        mvaddch(top + r, left + kWidth - 1, ACS_VLINE);
    }
    floor_text(top, left + 2, title, A_BOLD | A_REVERSE);
    floor_text(top + 1, left + 3, "<<", COLOR_PAIR(1));
    floor_text(top + 1, left + 8, "<", COLOR_PAIR(1));
    floor_text(top + 1, left + 23, ">", COLOR_PAIR(1));
    floor_text(top + 1, left + 26, ">>", COLOR_PAIR(1));
    floor_text(top + 3, left + 2, "Sun Mon Tue Wed Thu Fri Sat", A_NORMAL);
    floor_text(top + 13, left + 3, "Cancel", COLOR_PAIR(1));
    floor_text(top + 13, left + 13, "Today", COLOR_PAIR(1));
    floor_text(top + 13, left + 22, "Done", COLOR_PAIR(1) | A_BOLD);
}

static void floor_month(int top, int left, struct floor_date d) {
    static const char* names[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    char text[32];
    (void)snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
    floor_text(top + 1, left + 11, text, A_BOLD);
    (void)snprintf(text, sizeof text, "%-13s", names[d.month - 1]);
    floor_text(top + 2, left + 12, text, A_BOLD);
    const int first = floor_weekday(d.year, d.month, 1), days = floor_days_in(d.year, d.month);
    for (int cell = 0; cell < 42; ++cell) {
        const int day = cell - first + 1;
        if (day >= 1 && day <= days)
            (void)snprintf(text, sizeof text, " %2d ", day);
        else
            (void)snprintf(text, sizeof text, "    ");
        floor_text(top + kGridRow + cell / 7, left + 1 + 4 * (cell % 7), text,
                   day == d.day ? COLOR_PAIR(2) : A_NORMAL);
    }
}

static struct floor_date floor_step(struct floor_date d, int by) {
    d.day += by;
    if (d.day > floor_days_in(d.year, d.month)) {
        d.day = 1;
        d.month = d.month % 12 + 1;
        d.year += d.month == 1;
    } else if (d.day < 1) {
        d.month = d.month == 1 ? 12 : d.month - 1;
        d.year -= d.month == 12;
        d.day = floor_days_in(d.year, d.month);
    }
    return d;
}

/* Runs the screen until Enter; the day cells are where the cursor stands. */
static int floor_run(const char* title, struct floor_date d) {
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    use_default_colors();
    init_pair(1, COLOR_BLACK, COLOR_WHITE);
    init_pair(2, COLOR_BLACK, COLOR_YELLOW);
    const int top = (LINES - kHeight) / 2, left = (COLS - kWidth) / 2;
    floor_frame(top, left, title);
    for (;;) {
        floor_month(top, left, d);
        const int cell = floor_weekday(d.year, d.month, 1) + d.day - 1;
        move(top + kGridRow + cell / 7, left + 2 + 4 * (cell % 7));
        refresh();
        const int c = getch();
        if (c == '\n' || c == '\r' || c == KEY_ENTER || c == ERR) break;
        if (c == KEY_RIGHT) d = floor_step(d, 1);
        if (c == KEY_LEFT) d = floor_step(d, -1);
    }
    endwin();
    return 0;
}
