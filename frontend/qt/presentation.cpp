#include "frontend/qt/presentation.hpp"

#include <QString>

#include "frontend/image/render.hpp"

namespace qt {

namespace {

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
    p.focus = p.current;
    p.announcement = host::announcement(w);
    return p;
}

}  // namespace qt
