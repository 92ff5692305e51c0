#include "frontend/qt/box_window.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/qt/desktop_ties.hpp"

#include "host/text/printable.hpp"

namespace qt {

BoxWindow::BoxWindow(int scale, InputQueue& queue)
    : QWidget(nullptr, Qt::Dialog), queue_(queue), text_(new QLabel(this)) {
    // Over the forms' windows, which take no input while it shows.
    setWindowModality(Qt::ApplicationModal);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * scale);
    setFont(f);
    text_->setTextFormat(Qt::PlainText);  // a form's text is shown as written, never as markup
    text_->setWordWrap(true);             // a long text in lines of a readable width
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] { queue_.push_back(host::BoxCloseInput{}); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BoxWindow::show(const host::MessageBox& box, const QWidget* over) {
    const QString text = QString::fromStdString(host::printable(box.text));
    const QString title = QString::fromStdString(host::printable(box.title));
    const bool fresh = isHidden() || box.id != shown_;
    shown_ = box.id;
    text_->setText(text);
    setWindowTitle(title);
    if (!fresh) return;
    adjustSize();
    if (over) placeOver(*this, *over);
    QWidget::show();
    raise();
    activateWindow();
}

void BoxWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            queue_.push_back(host::BoxCloseInput{});
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    e->accept();
}

void BoxWindow::closeEvent(QCloseEvent* e) {
    e->ignore();  // the host closes the box
    queue_.push_back(host::BoxCloseInput{});
}

}  // namespace qt
