// The two-date form's design: two buttons over two date boxes, left and right column.
#include "twindate/twindate.hpp"

namespace twindate {

using host::ObjClass;
using host::On;

// Describes the form as data and hands the host one shared description. The objects table nests
// form, page, buttons and labels by container name, the methods table ties page and button events
// to the TwinDate handlers, and the variables table publishes the three handles by name.
const host::FormClass& formClass() {
    using host::Arial10;
    using host::Arial10Bold;
    using host::EmptyPattern;
    using host::Transparent;
    // The names are lookup keys: the handlers attach to "date1box" and "date2box", so a rename
    // here must be made there too. Both boxes' dates are only design text, since open sets them to
    // "No Date". A label's place counts from its button's corner: 427 + 885 leaves 428 of 1740,
    // which centres it.
    static const host::FormClass cls = host::FormDesign<TwinDate>{
        .title = "",  // no title of its own: the window shows "twindate"
        .objects =
            {
                // clang-format off
                // class           name         container    place                     color        pattern       frame        font         text
                {ObjClass::Form,   "#form",     "",          {0, 0, 7185, 3825}},
                {ObjClass::Page,   "#page",     "#form",     {0, 0, 12000, 8430}},
                {ObjClass::Button, "#getDate1", "#page",     {810, 570, 1740, 1260}},
                {ObjClass::Text,   "",          "#getDate1", {427, 510, 885, 240},     Transparent, EmptyPattern, Transparent, Arial10,     "Get Date1"},
                {ObjClass::Button, "#getDate2", "#page",     {4614, 600, 1740, 1260}},
                {ObjClass::Text,   "",          "#getDate2", {427, 510, 885, 240},     Transparent, EmptyPattern, Transparent, Arial10,     "Get Date2"},
                {ObjClass::Text,   "date1box",  "#page",     {804, 2445, 1884, 456},   Transparent, EmptyPattern, Transparent, Arial10Bold, "10/08/1991"},
                {ObjClass::Text,   "date2box",  "#page",     {4344, 2472, 1884, 480},  Transparent, EmptyPattern, Transparent, Arial10Bold, "October 01,1997"},
                // clang-format on
            },
        .methods =
            {
                {"#page", On::open, &TwinDate::open},
                {"#page", On::close, &TwinDate::close},
                {"#getDate1", On::pushButton, &TwinDate::getDate1_pushButton},
                {"#getDate2", On::pushButton, &TwinDate::getDate2_pushButton},
            },
        .customMethods = {},
        .variables = {{"f", &TwinDate::f}, {"f2", &TwinDate::f2}, {"sf", &TwinDate::sf}},
    };
    // The static is built on the first call only, so the returned reference outlives the call.
    return cls;
}

}  // namespace twindate
