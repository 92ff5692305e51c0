// The mistakes a design can make that would otherwise show only as a form that looks or acts
// wrong, all decided here: the design is laid out and checked as a whole before a window holds
// any of it, and the first mistake is refused with host::Error naming the row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/design.hpp"
#include "host/loading/name_index.hpp"

namespace host {

// One row of a design as laid out.
struct PlacedRow {
    std::string name;           // as declared, or the host name '#' and the row's place
    std::size_t container = 0;  // the container's row; 0 for the form's own row
    Rect pageRect;              // the place on the page
};

struct DesignLayout {
    std::vector<PlacedRow> rows;  // in design order
    NameIndex names;              // the row of each name
};

// The rows of cls's design laid out: cls.objects, or the rows its objectsFor gives for the
// person's calendar. Refused: no rows; a first row that is not the form's own (class Form, no
// container), or a second Form row; a negative size; a container that no row before names; two
// objects of one name (without regard to case); an object that is not the form or a page and
// does not lie wholly inside its page; a custom method listed twice; a method for an object
// that no row names.
DesignLayout layOutDesign(const FormClass& cls, const std::vector<ObjectRow>& rows);

// Calls f with the name of each object a method row is carried by: its object, or each object
// of its series.
template <class F>
void forEachCarrier(const MethodRow& m, F f) {
    if (m.last == 0) return f(m.object);
    std::string name(m.object);
    for (int n = m.first; n <= m.last; ++n) {
        name.resize(m.object.size());
        name += std::to_string(n);
        f(std::string_view(name));
    }
}

// Every method, custom method and variable row names a member of form's class: a FormClass
// written without FormDesign<F> takes members of any form class, and another's would be run
// on form.
void checkMembers(const FormClass& cls, const Form& form);

}  // namespace host
