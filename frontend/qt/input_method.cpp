// A window's entry and the desktop's input method: the text being composed shows at the
// entry's caret, drawn by the window until the input method commits it (then it is typed
// into the entry) or drops it; the input method reads the entry's text and places its list
// of candidates at the caret as drawn.
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <algorithm>

#include "frontend/qt/form_window.hpp"

namespace qt {

namespace {

// The composition as the input method gives it; its own caret at its end unless it says where.
image::Preedit composed(const QInputMethodEvent& e) {
    const QString& text = e.preeditString();
    qsizetype cursor = text.size();
    bool shown = true;
    for (const QInputMethodEvent::Attribute& a : e.attributes()) {
        if (a.type != QInputMethodEvent::Cursor) continue;
        cursor = std::clamp<qsizetype>(a.start, 0, text.size());
        shown = a.length != 0;
    }
    if (cursor > 0 && cursor < text.size() && text.at(cursor).isLowSurrogate()) ++cursor;
    return {text.toStdString(), std::size_t(text.left(cursor).toUtf8().size()), shown};
}

}  // namespace

// Committed text is typed into the entry by the host; composed text is only shown, so the
// entry's text and its change event wait for the commit.
void FormWindow::inputMethodEvent(QInputMethodEvent* e) {
    e->accept();
    if (!e->commitString().isEmpty())
        queue_.push_back(host::TextInput{e->commitString().toStdString()});
    image::Preedit now = focusedEntry() ? composed(*e) : image::Preedit{};
    if (now.text.empty() && preedit_.text.empty()) return;
    preedit_ = std::move(now);
    composingIn_ = presentation_.current;
    preeditChanged_ = true;
}

QVariant FormWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    const PresentedObject* entry = focusedEntry();
    switch (query) {
        case Qt::ImEnabled:
            return entry != nullptr;
        case Qt::ImCursorRectangle:
            return entry ? caret_ : QRect();
        case Qt::ImSurroundingText:
            return entry ? QString::fromStdString(entry->about.value) : QString();
        case Qt::ImCursorPosition:
            return entry ? entry->caret : 0;
        case Qt::ImAnchorPosition:
            if (!entry) return 0;
            return entry->caret == entry->selectionStart ? entry->selectionEnd
                                                         : entry->selectionStart;
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// The composition goes with its entry's focus; the input method forgets it too.
void FormWindow::dropPreedit() {
    if (preedit_.text.empty()) return;
    preedit_ = {};
    preeditChanged_ = true;
    if (hasFocus()) QGuiApplication::inputMethod()->reset();
}

// Qt tells the input method itself that the window lost the keyboard.
void FormWindow::focusOutEvent(QFocusEvent* e) {
    dropPreedit();
    QWidget::focusOutEvent(e);
}

}  // namespace qt
