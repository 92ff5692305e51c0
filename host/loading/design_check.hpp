// The mistakes a design can make that would otherwise show only as a form that looks or acts
// wrong: each is refused when the form opens, with host::Error naming the row.
#pragma once

#include <cstddef>
#include <string>

#include "host/design.hpp"

namespace host {

// "row 3 (\"btn\")": a row of the design by its place (from 1) and its name.
std::string rowName(std::size_t index, const ObjectRow& row);

// The first row is the form's own (class Form, no container) and no other is; no size is
// negative.
void checkRow(std::size_t index, const ObjectRow& row);

// An object that is not the form or a page lies wholly inside its page.
void checkOnPage(std::size_t index, const ObjectRow& row, const Rect& onPage, const Rect& page);

// No custom method is listed twice (names match without regard to case, as calls do).
void checkCustomMethods(const FormClass& cls);

// Every method, custom method and variable row names a member of form's class: a FormClass
// written without FormDesign<F> takes members of any form class, and another's would be run
// on form.
void checkMembers(const FormClass& cls, const Form& form);

}  // namespace host
