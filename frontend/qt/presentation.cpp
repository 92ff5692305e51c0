/*
 * Lists a window's described objects in pixels and twips measured from the page's corner, with the
 * index of the current one.
 */
#include "frontend/qt/presentation.hpp"

#include "frontend/image/render.hpp"

namespace qt {

Presentation present(const host::Window& w, int scale) {
    Presentation p;
    const host::Rect page = w.page().pageRect();
    const host::Object current = host::currentObject(w);
    for (host::Object o : w.objects()) {
        host::Description about = host::describe(w, o);
        if (about.role == host::Role::none) continue;
        const host::Rect r = o.pageRect();
        const image::PixelRect px = image::toPixels({r.x - page.x, r.y - page.y, r.w, r.h}, scale);
        // Taken before the push, so it is the index this object is about to get; a current object
        // with no role leaves -1.
        if (o == current) p.current = int(p.objects.size());
        const QPoint centre(r.x - page.x + r.w / 2, r.y - page.y + r.h / 2);
        p.objects.push_back({std::move(about), QRect(px.x, px.y, px.w, px.h), centre});
    }
    p.focus = p.current;
    p.announcement = host::announcement(w);
    return p;
}

}  // namespace qt
