#include "frontend/qt/presentation.hpp"

#include <QString>

#include "frontend/image/render.hpp"

namespace qt {

namespace {

bool inGrid(const std::vector<PresentedObject>& objects, const QRect& r) {
    for (const PresentedObject& o : objects)
        if (o.about.role == host::Role::grid && o.rect.contains(r)) return true;
    return false;
}

// The shown presented object right above r, overlapping it from side to side, or -1.
int above(const std::vector<PresentedObject>& objects, const QRect& r) {
    int nearest = -1;
    for (std::size_t j = 0; j < objects.size(); ++j) {
        if (objects[j].about.states.hidden) continue;
        const QRect o = objects[j].rect;
        const bool over = o.bottom() < r.top() && o.left() <= r.right() && o.right() >= r.left();
        if (over && (nearest < 0 || o.bottom() > objects[std::size_t(nearest)].rect.bottom()))
            nearest = int(j);
    }
    return nearest;
}

// A text right under a button, with nothing between, is what the button fills in (a date box
// under "Get Date1"): the button labels it and is described by it. Texts in a grid head its
// columns instead.
void labelByButtons(std::vector<PresentedObject>& objects) {
    for (PresentedObject& o : objects) {
        const host::Role r = o.about.role;
        if ((r != host::Role::label && r != host::Role::text) || inGrid(objects, o.rect)) continue;
        const int b = above(objects, o.rect);
        if (b < 0 || objects[std::size_t(b)].about.role != host::Role::button) continue;
        o.labelledBy = b;
        host::Description& button = objects[std::size_t(b)].about;
        if (button.description.empty()) button.description = o.about.name;
    }
}

// The UTF-16 length of the first chars characters of text.
int utf16At(const std::string& text, int chars) {
    const QString all = QString::fromStdString(text);
    int units = 0;
    for (int i = 0; i < chars && units < all.size(); ++i)
        units += all.at(units).isHighSurrogate() && units + 1 < all.size() ? 2 : 1;
    return units;
}

}  // namespace

Presentation present(const host::Window& w, int scale) {
    Presentation p;
    const host::Rect page = w.page().pageRect();
    const host::Object current = host::currentObject(w);
    for (host::Object o : w.objects()) {
        host::Description about = host::describe(w, o);
        if (about.role == host::Role::none) continue;
        const host::Rect r = o.pageRect();
        const image::PixelRect px = image::toPixels({r.x - page.x, r.y - page.y, r.w, r.h}, scale);
        if (o == current) p.current = int(p.objects.size());
        const QPoint centre(r.x - page.x + r.w / 2, r.y - page.y + r.h / 2);
        PresentedObject presented{std::move(about), QRect(px.x, px.y, px.w, px.h), centre};
        if (o.cls() == host::ObjClass::Entry) {
            const host::TextSpan sel = o.selection();
            presented.caret = utf16At(o.text(), o.caret());
            presented.selectionStart = utf16At(o.text(), sel.start);
            presented.selectionEnd = utf16At(o.text(), sel.end);
        }
        p.objects.push_back(std::move(presented));
    }
    labelByButtons(p.objects);
    p.focus = p.current;
    p.announcement = host::announcement(w);
    return p;
}

}  // namespace qt
