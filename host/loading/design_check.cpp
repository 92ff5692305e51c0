#include "host/loading/design_check.hpp"

#include "host/error.hpp"
#include "host/text/ascii.hpp"

namespace host {

namespace {

std::string size(const Rect& r) {
    return std::to_string(r.w) + " x " + std::to_string(r.h);
}

std::string place(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + size(r);
}

// The first row of rows whose member is not one of form's class, or rows.size().
template <class Row>
std::size_t foreignRow(const std::vector<Row>& rows, const Form& form) {
    std::size_t i = 0;
    while (i < rows.size() && rows[i].ofClass && rows[i].ofClass(form)) ++i;
    return i;
}

constexpr std::string_view kForeign = ": a member of a class other than the form's";

}  // namespace

std::string rowName(std::size_t index, const ObjectRow& row) {
    std::string name = "row " + std::to_string(index + 1);
    if (!row.name.empty()) name.append(" (\"").append(row.name).append("\")");
    return name;
}

void checkRow(std::size_t index, const ObjectRow& row) {
    const bool formRow = row.cls == ObjClass::Form;
    if (index == 0 && (!formRow || !row.container.empty()))
        throw Error(rowName(index, row) +
                    ": a design begins with the form's own row (class Form, no container), "
                    "here a " +
                    std::string(className(row.cls)));
    if (index > 0 && formRow) throw Error(rowName(index, row) + ": a second Form row");
    if (row.place.w < 0 || row.place.h < 0)
        throw Error(rowName(index, row) + ": a negative size, " + size(row.place));
}

void checkOnPage(std::size_t index, const ObjectRow& row, const Rect& onPage, const Rect& page) {
    const bool inside = onPage.x >= page.x && onPage.y >= page.y &&
                        onPage.x + onPage.w <= page.x + page.w &&
                        onPage.y + onPage.h <= page.y + page.h;
    if (!inside)
        throw Error(rowName(index, row) + ": lies outside its page, at " + place(onPage) +
                    " on a page of " + size(page));
}

void checkCustomMethods(const FormClass& cls) {
    const auto& rows = cls.customMethods;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (equalsNoCase(rows[i].name, rows[j].name))
                throw Error("custom method row " + std::to_string(i + 1) + " (\"" +
                            std::string(rows[i].name) + "\"): listed twice, also in row " +
                            std::to_string(j + 1));
}

void checkMembers(const FormClass& cls, const Form& form) {
    if (const std::size_t i = foreignRow(cls.methods, form); i < cls.methods.size())
        throw Error("method row " + std::to_string(i + 1) + " (\"" +
                    std::string(cls.methods[i].object) + "\", " +
                    std::string(eventName(cls.methods[i].event)) + ")" + std::string(kForeign));
    if (const std::size_t i = foreignRow(cls.customMethods, form); i < cls.customMethods.size())
        throw Error("custom method row " + std::to_string(i + 1) + " (\"" +
                    std::string(cls.customMethods[i].name) + "\")" + std::string(kForeign));
    if (const std::size_t i = foreignRow(cls.variables, form); i < cls.variables.size())
        throw Error("variable row " + std::to_string(i + 1) + " (\"" +
                    std::string(cls.variables[i].name) + "\")" + std::string(kForeign));
}

}  // namespace host
