// The calendar form's design: the date text and month name at the top between the month and
// year buttons, the day grid under the day names, and Cancel, Today and Done at the bottom.
// Every button lies in a box whose frame marks the default button.
#include <vector>

#include "calendar/calendar.hpp"

namespace calendar {

using host::ObjClass;
using host::On;

namespace {

// Green and red are for the captions of Done and Cancel; the other five buttons take the host's
// Arial6.
constexpr host::Font kGreen10Bold{"Arial", 10, true, host::Green};
constexpr host::Font kRed10Bold{"Arial", 10, true, host::Red};
// Grey, with 96 each of red, green and blue, and not bold. The day cells beside these numbers use
// the host's Arial10, so a change here leaves the days alone.
constexpr host::Font kWeekNumberFont{"Arial", 10, false, host::Color::rgb(96, 96, 96)};

// The week numbers' column: as wide as a column of days, left of the grid.
constexpr int kWeekColumn = 450;
// Entry r - 1 names the number beside row r of the days. The spelling has to stay as isWeekNumber
// in day_cell.cpp tests it, "wkWEEK" in exactly this case and one digit from 1 to 6; under another
// name Calendar::describe would no longer put "Week" before the number.
constexpr std::string_view kWeekCells[] = {"wkWEEK1", "wkWEEK2", "wkWEEK3",
                                           "wkWEEK4", "wkWEEK5", "wkWEEK6"};

// The design with week numbers: the form grows by one column at its left, so everything on
// the page moves right by it, and a number stands beside each of the six rows of days. The
// day cells keep their names and their places in the grid.
std::vector<host::ObjectRow> withWeekNumbers(std::vector<host::ObjectRow> rows) {
    // The parameter is a copy, so its rows can be changed in place while the list in formClass()
    // keeps its narrow layout. This loop has to run before the new rows are added: they lie in
    // #page too and are given their final x, so they would be moved by another 450.
    for (host::ObjectRow& row : rows) {
        // The form goes from 2955 to 3405 and the page from 3172 to 3622. The heights stay, since
        // the numbers stand level with rows that are already there.
        if (row.cls == ObjClass::Form || row.cls == ObjClass::Page) row.place.w += kWeekColumn;
        // Places count from the container's corner, so only what lies directly in #page is moved.
        // #grid goes from x 15 to 465 and carries the titles and day cells with it; bxPREVYEAR
        // goes from 180 to 630 with its button and caption. Moving the inner objects as well would
        // shift them twice. #page itself lies in "Calendar" and keeps its x of 0.
        if (row.container == "#page") row.place.x += kWeekColumn;
    }
    // The y is the grid's top, 540, plus r heights of 270, the first of them being the row of
    // weekday titles: r = 1 gives 810, level with wkDATE1 (540 + 270), and r = 6 gives 2160, level
    // with wkDATE36 and wkDATE37 (540 + 1620). The figures repeat those of the table below, so
    // moving #grid or changing its row height means changing them here too.
    for (int r = 1; r <= 6; ++r) {
        // From x 15 a width of 450 ends at 465, where the moved grid begins. The container is
        // #page and not #grid, because the first column of days already starts at the grid's left
        // edge. No text is given here; Calendar::describe says "Week" only when the cell has one.
        rows.push_back({.cls = ObjClass::Text,
                        .name = kWeekCells[r - 1],
                        .container = "#page",
                        .place = {15, 540 + 270 * r, kWeekColumn, 270},
                        .font = kWeekNumberFont});
    }
    // A by-value parameter is moved out on return, so the list is not copied a second time.
    return rows;
}

// Reached through the pointer in .objectsFor below. It returns a reference, so both answers must
// be lists that outlive the call: one belongs to the static form class, the other is a static of
// this function. It calls formClass() itself and so must not run while that function is still
// building its static; there only its address is taken.
const std::vector<host::ObjectRow>& objectsFor(const host::DatePreferences& preferences) {
    if (!preferences.weekNumbers) return formClass().objects;
    // Built on the first call that wants week numbers and then kept. One list serves every such
    // call because the widening depends on nothing in the preferences but the flag just tested; a
    // layout that used more of them could not be kept this way.
    static const std::vector<host::ObjectRow> widened = withWeekNumbers(formClass().objects);
    return widened;
}

}  // namespace

// The names in this table are keys for the rest of the form. kRing in buttons.cpp and kButtonNames
// in describe.cpp repeat the button names, cellNumber and weekdayTitleColumn take the column or
// cell from the "wkDATE" and "#day" names, and describe looks for "#grid", so renaming an object
// here means renaming it there. Each button must also stay directly inside its own box, because
// markbutton finds the frame to colour through the button's container. Likewise .dateMethod has to
// be one of the names in .customMethods.
const host::FormClass& formClass() {
    using host::Arial10;
    using host::Arial10Bold;
    using host::Arial6;
    using host::Black;
    using host::EmptyPattern;
    using host::LightGray;
    using host::Transparent;
    using host::Yellow;
    // Day cell n has column (n - 1) % 7 and row (n - 1) / 7, and lies at about x = 450 * column, y
    // = 270 * (row + 1): wkDATE27 has column 5 and row 3, so 2250 and 1080. The 37 cells are
    // enough for 31 days starting in the last column (6 + 31), as the sample month, October 1994,
    // does. Each box is 30 wider and higher than its button, which leaves 15 on every side. Only
    // bxDONE starts with a Black frame; markbutton clears the frame of the button named in
    // wkENTERKEY, so a different name there would leave two boxes framed.
    static const host::FormClass cls =
        host::FormDesign<Calendar>{
            .title = "Calendar V3.1",
            .keyHint =
                "arrows: day  PgUp/PgDn: month  Enter: framed button  Tab: move frame  Esc: cancel",
            .objects =
                {
                    // clang-format off
                // class           name              container      place                   color        pattern       frame        font          text
                {ObjClass::Form,   "Calendar",       "",            {0, 0, 2955, 2580}},
                {ObjClass::Page,   "#page",          "Calendar",    {0, 0, 3172, 2970}},
                {ObjClass::Text,   "wkDATE",         "#page",       {907, 15, 1425, 240},   Transparent, EmptyPattern, Transparent, Arial10Bold,  "10/08/1994"},
                {ObjClass::Group,  "#grid",          "#page",       {15, 540, 3150, 1890}},
                {ObjClass::Text,   "#day1",          "#grid",       {7, 0, 443, 270},       Transparent, EmptyPattern, Transparent, Arial10,      "Sun"},
                {ObjClass::Text,   "#day2",          "#grid",       {450, 0, 450, 300},     Transparent, EmptyPattern, Transparent, Arial10,      "Mon"},
                {ObjClass::Text,   "#day3",          "#grid",       {900, 0, 450, 300},     Transparent, EmptyPattern, Transparent, Arial10,      "Tue"},
                {ObjClass::Text,   "#day4",          "#grid",       {1350, 0, 450, 300},    Transparent, EmptyPattern, Transparent, Arial10,      "Wed"},
                {ObjClass::Text,   "#day5",          "#grid",       {1800, 0, 450, 300},    Transparent, EmptyPattern, Transparent, Arial10,      "Thu"},
                {ObjClass::Text,   "#day6",          "#grid",       {2250, 0, 450, 300},    Transparent, EmptyPattern, Transparent, Arial10,      "Fri"},
                {ObjClass::Text,   "#day7",          "#grid",       {2700, 0, 450, 300},    Transparent, EmptyPattern, Transparent, Arial10,      "Sat"},
                {ObjClass::Text,   "wkDATE1",        "#grid",       {7, 270, 443, 270},     Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE2",        "#grid",       {450, 270, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE3",        "#grid",       {900, 270, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE4",        "#grid",       {1350, 270, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE5",        "#grid",       {1800, 270, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE6",        "#grid",       {2250, 270, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Text,   "wkDATE7",        "#grid",       {2700, 270, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "1"},
                {ObjClass::Text,   "wkDATE8",        "#grid",       {7, 540, 443, 270},     Transparent, EmptyPattern, Transparent, Arial10,      "2"},
                {ObjClass::Text,   "wkDATE9",        "#grid",       {450, 540, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      "3"},
                {ObjClass::Text,   "wkDATE10",       "#grid",       {900, 540, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      "4"},
                {ObjClass::Text,   "wkDATE11",       "#grid",       {1350, 540, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "5"},
                {ObjClass::Text,   "wkDATE12",       "#grid",       {1800, 540, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "6"},
                {ObjClass::Text,   "wkDATE13",       "#grid",       {2250, 540, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "7"},
                {ObjClass::Text,   "wkDATE14",       "#grid",       {2700, 540, 450, 270},  Yellow,      EmptyPattern, Transparent, Arial10,      "8"},
                {ObjClass::Text,   "wkDATE15",       "#grid",       {7, 810, 443, 270},     Transparent, EmptyPattern, Transparent, Arial10,      "9"},
                {ObjClass::Text,   "wkDATE16",       "#grid",       {450, 810, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      "10"},
                {ObjClass::Text,   "wkDATE17",       "#grid",       {900, 810, 450, 270},   Transparent, EmptyPattern, Transparent, Arial10,      "11"},
                {ObjClass::Text,   "wkDATE18",       "#grid",       {1350, 810, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "12"},
                {ObjClass::Text,   "wkDATE19",       "#grid",       {1800, 810, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "13"},
                {ObjClass::Text,   "wkDATE20",       "#grid",       {2250, 810, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "14"},
                {ObjClass::Text,   "wkDATE21",       "#grid",       {2700, 810, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "15"},
                {ObjClass::Text,   "wkDATE22",       "#grid",       {3, 1080, 447, 270},    Transparent, EmptyPattern, Transparent, Arial10,      "16"},
                {ObjClass::Text,   "wkDATE23",       "#grid",       {450, 1080, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "17"},
                {ObjClass::Text,   "wkDATE24",       "#grid",       {900, 1080, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "18"},
                {ObjClass::Text,   "wkDATE25",       "#grid",       {1350, 1080, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "19"},
                {ObjClass::Text,   "wkDATE26",       "#grid",       {1800, 1080, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "20"},
                {ObjClass::Text,   "wkDATE27",       "#grid",       {2250, 1080, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "21"},
                {ObjClass::Text,   "wkDATE28",       "#grid",       {2700, 1080, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "22"},
                {ObjClass::Text,   "wkDATE29",       "#grid",       {0, 1350, 447, 270},    Transparent, EmptyPattern, Transparent, Arial10,      "23"},
                {ObjClass::Text,   "wkDATE30",       "#grid",       {450, 1350, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "24"},
                {ObjClass::Text,   "wkDATE31",       "#grid",       {900, 1350, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "25"},
                {ObjClass::Text,   "wkDATE32",       "#grid",       {1350, 1350, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "26"},
                {ObjClass::Text,   "wkDATE33",       "#grid",       {1800, 1350, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "27"},
                {ObjClass::Text,   "wkDATE34",       "#grid",       {2250, 1350, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "28"},
                {ObjClass::Text,   "wkDATE35",       "#grid",       {2700, 1350, 450, 270}, Transparent, EmptyPattern, Transparent, Arial10,      "29"},
                {ObjClass::Text,   "wkDATE36",       "#grid",       {3, 1620, 447, 270},    Transparent, EmptyPattern, Transparent, Arial10,      "30"},
                {ObjClass::Text,   "wkDATE37",       "#grid",       {450, 1620, 450, 270},  Transparent, EmptyPattern, Transparent, Arial10,      "31"},
                {ObjClass::Box,    "bxPREVMONTH",    "#page",       {630, 90, 284, 338},    Black,       EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btPREVMONTH",    "bxPREVMONTH", {15, 15, 254, 308}},
                {ObjClass::Text,   "",               "btPREVMONTH", {97, 79, 60, 150},      Transparent, EmptyPattern, Transparent, Arial6,       "<"},
                {ObjClass::Box,    "bxNEXTMONTH",    "#page",       {2340, 90, 301, 352},   LightGray,   EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btNEXTMONTH",    "bxNEXTMONTH", {15, 15, 271, 322}},
                {ObjClass::Text,   "",               "btNEXTMONTH", {105, 86, 60, 150},     Transparent, EmptyPattern, Transparent, Arial6,       ">"},
                {ObjClass::Box,    "bxPREVYEAR",     "#page",       {180, 90, 277, 338},    LightGray,   EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btPREVYEAR",     "bxPREVYEAR",  {15, 15, 247, 308}},
                {ObjClass::Text,   "",               "btPREVYEAR",  {63, 79, 120, 150},     Transparent, EmptyPattern, Transparent, Arial6,       "<<"},
                {ObjClass::Box,    "bxNEXTYEAR",     "#page",       {2790, 90, 296, 360},   LightGray,   EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btNEXTYEAR",     "bxNEXTYEAR",  {15, 15, 266, 330}},
                {ObjClass::Text,   "",               "btNEXTYEAR",  {73, 90, 120, 150},     Transparent, EmptyPattern, Transparent, Arial6,       ">>"},
                {ObjClass::Box,    "bxTODAY",        "#page",       {1170, 2520, 840, 300}, LightGray,   EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btTODAY",        "bxTODAY",     {15, 15, 810, 270}},
                {ObjClass::Text,   "",               "btTODAY",     {232, 60, 345, 150},    Transparent, EmptyPattern, Transparent, Arial6,       "Today"},
                {ObjClass::Box,    "bxDONE",         "#page",       {2250, 2520, 840, 360}, LightGray,   EmptyPattern, Black,       Arial10,      ""},
                {ObjClass::Button, "btDONE",         "bxDONE",      {15, 15, 810, 330}},
                {ObjClass::Text,   "",               "btDONE",      {157, 45, 495, 240},    Transparent, EmptyPattern, Transparent, kGreen10Bold, "Done"},
                {ObjClass::Box,    "bxCANCEL",       "#page",       {90, 2520, 855, 390},   LightGray,   EmptyPattern, Transparent, Arial10,      ""},
                {ObjClass::Button, "btCANCEL",       "bxCANCEL",    {15, 15, 825, 360}},
                {ObjClass::Text,   "",               "btCANCEL",    {82, 60, 660, 240},     LightGray,   EmptyPattern, Transparent, kRed10Bold,   "Cancel"},
                {ObjClass::Text,   "wkMonthDisplay", "#page",       {903, 269, 1425, 240},  Transparent, EmptyPattern, Transparent, Arial10Bold,  "October"},
                    // clang-format on
                },
            .objectsFor = &objectsFor,
            .methods =
                {
                    {"#page", On::open, &Calendar::open},
                    {"#page", On::setFocus, &Calendar::setFocus},
                    {"#page", On::keyPhysical, &Calendar::keyPhysical},
                    {"#page", On::mouseDouble, &Calendar::mouseDouble},
                    {"wkDATE", On::mouseClick, &Calendar::cellMouseClick, 1, 37},
                    {"btPREVMONTH", On::pushButton, &Calendar::btPREVMONTH_pushButton},
                    {"btNEXTMONTH", On::pushButton, &Calendar::btNEXTMONTH_pushButton},
                    {"btPREVYEAR", On::pushButton, &Calendar::btPREVYEAR_pushButton},
                    {"btNEXTYEAR", On::pushButton, &Calendar::btNEXTYEAR_pushButton},
                    {"btTODAY", On::pushButton, &Calendar::btTODAY_pushButton},
                    {"btDONE", On::pushButton, &Calendar::btDONE_pushButton},
                    {"btCANCEL", On::pushButton, &Calendar::btCANCEL_pushButton},
                },
            .customMethods = {{"setdate", &Calendar::setdate}, {"setdatep", &Calendar::setdatep}},
            .variables =
                {
                    {"normal_leave", &Calendar::normal_leave},
                    {"first_time", &Calendar::first_time},
                    {"oldname", &Calendar::oldname},
                    {"oldtoday", &Calendar::oldtoday},
                    {"wkENTERKEY", &Calendar::wkENTERKEY},
                    {"wtitle", &Calendar::wtitle},
                    {"winDir", &Calendar::winDir},
                    {"old_signature", &Calendar::old_signature},
                },
            .handsBackResult = true,
            .dateMethod = "setdatep",
        };
    // The same object is returned at every call and lives as long as the program's statics, so a
    // reference to it or to its rows can be kept. It has to stay constant: objectsFor widens a
    // copy of the rows once, and a later change here would not reach that copy.
    return cls;
}

}  // namespace calendar
