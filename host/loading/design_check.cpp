#include "host/loading/design_check.hpp"

#include <optional>

#include "host/error.hpp"
#include "host/text/ascii.hpp"

namespace host {

namespace {

std::string size(const Rect& r) {
    return std::to_string(r.w) + " x " + std::to_string(r.h);
}

std::string where(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + size(r);
}

// "row 3 (\"btn\")": a row of the design by its place (from 1) and its name.
std::string rowName(std::size_t index, const ObjectRow& row) {
    std::string name = "row " + std::to_string(index + 1);
    if (!row.name.empty()) name.append(" (\"").append(row.name).append("\")");
    return name;
}

// The first row is the form's own (class Form, no container) and no other is; no size is
// negative.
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

// No custom method is listed twice (names match without regard to case, as calls do).
void checkCustomMethods(const FormClass& cls) {
    const auto& rows = cls.customMethods;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (equalsNoCase(rows[i].name, rows[j].name))
                throw Error("custom method row " + std::to_string(i + 1) + " (\"" +
                            std::string(rows[i].name) + "\"): listed twice, also in row " +
                            std::to_string(j + 1));
}

// The first row of rows whose member is not one of form's class, or rows.size().
template <class Row>
std::size_t foreignRow(const std::vector<Row>& rows, const Form& form) {
    std::size_t i = 0;
    while (i < rows.size() && rows[i].ofClass && rows[i].ofClass(form)) ++i;
    return i;
}

constexpr std::string_view kForeign = ": a member of a class other than the form's";

// The rows laid out so far, and where each name stands among them.
class Layout {
  public:
    explicit Layout(const std::vector<ObjectRow>& rows) : rows_(rows) {
        done_.rows.reserve(rows_.size());
    }

    void place(std::size_t index) {
        const ObjectRow& row = rows_[index];
        checkRow(index, row);
        PlacedRow p;
        p.name = row.name.empty() ? "#" + std::to_string(index) : std::string(row.name);
        // The form and its page both span the page's origin; all else is placed inside.
        Rect base{};
        if (index > 0) {
            const std::optional<std::size_t> c = done_.names.find(row.container);
            if (!c)
                throw Error(rowName(index, row) + ": no container \"" + std::string(row.container) +
                            "\" in the rows before it");
            p.container = *c;
            if (rows_[*c].cls != ObjClass::Form) base = done_.rows[*c].pageRect;
        }
        p.pageRect = {base.x + row.place.x, base.y + row.place.y, row.place.w, row.place.h};
        if (const std::optional<std::size_t> page = pageOf(index, p.container))
            checkOnPage(index, p.pageRect, done_.rows[*page].pageRect);
        if (!done_.names.add(p.name, index))
            throw Error(rowName(index, row) + ": a second object named \"" + p.name + "\"");
        done_.rows.push_back(std::move(p));
    }

    void checkMethod(const MethodRow& m) const {
        forEachCarrier(m, [this](std::string_view name) {
            if (!done_.names.find(name))
                throw Error("a method for \"" + std::string(name) +
                            "\", which no row of the design names");
        });
    }

    DesignLayout done() && { return std::move(done_); }

  private:
    // The page a row lies on: its nearest container of class Page; none for the form and pages.
    std::optional<std::size_t> pageOf(std::size_t index, std::size_t container) const {
        const ObjClass cls = rows_[index].cls;
        if (cls == ObjClass::Page || cls == ObjClass::Form) return std::nullopt;
        std::size_t c = container;
        while (c != 0 && rows_[c].cls != ObjClass::Page) c = done_.rows[c].container;
        return rows_[c].cls == ObjClass::Page ? std::optional(c) : std::nullopt;
    }

    // An object that is not the form or a page lies wholly inside its page.
    void checkOnPage(std::size_t index, const Rect& onPage, const Rect& page) const {
        const bool inside = onPage.x >= page.x && onPage.y >= page.y &&
                            onPage.x + onPage.w <= page.x + page.w &&
                            onPage.y + onPage.h <= page.y + page.h;
        if (!inside)
            throw Error(rowName(index, rows_[index]) + ": lies outside its page, at " +
                        where(onPage) + " on a page of " + size(page));
    }

    const std::vector<ObjectRow>& rows_;
    DesignLayout done_;
};

}  // namespace

DesignLayout layOutDesign(const FormClass& cls, const std::vector<ObjectRow>& rows) {
    if (rows.empty()) throw Error("the design holds no objects");
    checkCustomMethods(cls);
    Layout layout(rows);
    for (std::size_t index = 0; index < rows.size(); ++index) layout.place(index);
    for (const MethodRow& m : cls.methods) layout.checkMethod(m);
    return std::move(layout).done();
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
