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

}  // namespace host
