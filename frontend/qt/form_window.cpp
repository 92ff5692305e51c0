#include "frontend/qt/form_window.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

#include "frontend/image/scale.hpp"
#include "frontend/qt/accessible.hpp"
#include "frontend/qt/desktop_ties.hpp"
#include "frontend/qt/page_image.hpp"
#include "frontend/qt/qt_keys.hpp"

namespace qt {

namespace {

// A click lands at the centre of its pixel.
int twipsAt(double logical, int scale) {
    const auto pixel = static_cast<long long>(std::floor(logical * scale));
    return static_cast<int>(((2 * pixel + 1) * image::kTwipsPerPixel) / (2LL * scale));
}

constexpr int kWheelStep = 120;  // one notch of a common wheel

// Posted to a window that got the focus, for once Qt has said so.
constexpr auto kAnnounceFocus = static_cast<QEvent::Type>(QEvent::User + 1);

}  // namespace

// A page has the size its design gives it: the window can be minimised and closed, never
// maximised.
FormWindow::FormWindow(std::uint64_t id, int scale, InputQueue& queue)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      id_(id),
      scale_(scale),
      queue_(queue) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);  // composed text for the form's entries
    setFocusPolicy(Qt::StrongFocus);
}

double FormWindow::paintScale() const {
    return std::clamp(devicePixelRatioF() * scale_, double(image::kMinScale),
                      double(image::kMaxScale));
}

void FormWindow::redraw(const host::Window& w, colours::Choice colours, image::Tone tone) {
    setPresentation(present(w, scale_));
    if (composingIn_ != presentation_.current) dropPreedit();
    preeditChanged_ = false;
    const bool composing = !preedit_.text.empty();
    setPage(paintPage(w, paintScale(), status_, colours, tone, composing ? &preedit_ : nullptr));
    // The input method's list of candidates follows the caret.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImQueryInput);
}

void FormWindow::setPage(PagePicture page) {
    const double ratio = paintScale() / scale_;
    page.image.setDevicePixelRatio(ratio);
    const image::PixelRect c = page.caret.value_or(image::PixelRect{});
    caret_ = page.caret ? QRectF(c.x / ratio, c.y / ratio, c.w / ratio, c.h / ratio).toAlignedRect()
                        : QRect();
    if (page.image == page_ && ratio == page_.devicePixelRatio()) return;
    page_ = std::move(page.image);
    fitWindow();
    update();
}

// Qt draws the title bar itself on Wayland where the compositor draws none (weston, GNOME):
// the title centred on the whole bar, cut where its three buttons begin, 77 pixels from the
// right. The width at which the whole title shows there, or 0 where the title bar is not
// the window's own.
int FormWindow::titleRoom() const {
    constexpr int kButtons = 80;      // the buttons' room, with a little to spare
    constexpr int kTitlePixels = 14;  // the size Qt draws the title at
    const QWindow* w = windowHandle();
    if (!w || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return 0;
    const QMargins frame = w->frameMargins();
    if (frame.top() <= 0) return 0;
    QFont drawn = QGuiApplication::font();
    drawn.setPixelSize(kTitlePixels);
    const int title =
        std::max(QFontMetrics(QGuiApplication::font()).horizontalAdvance(windowTitle()),
                 QFontMetrics(drawn).horizontalAdvance(windowTitle()));
    return title + 2 * kButtons - frame.left() - frame.right();
}

// The window is the page's size, wider where its own title bar needs room for the title. The
// picture shown covers the window to its last device pixel (at a fractional ratio the window
// may be a pixel larger than the page), the page's last column and row going on to its edges.
void FormWindow::fitWindow() {
    if (page_.isNull()) return;
    const QSize page = page_.deviceIndependentSize().toSize();
    const QSize logical(std::max(page.width(), titleRoom()), page.height());
    if (logical != size_) {
        size_ = logical;
        setFixedSize(logical);
    }
    const double ratio = page_.devicePixelRatio();
    shown_ = grownTo(page_, QSize(int(std::ceil(logical.width() * ratio)),
                                  int(std::ceil(logical.height() * ratio))));
}

void FormWindow::showMessage(const std::string& text) {
    status_ = message_ = text;
    if (isActiveWindow()) announceMessage(*this);
}

QRect FormWindow::statusRect() const {
    const int h = kStatusTwips * scale_ / image::kTwipsPerPixel;
    return {0, height() - h, width(), h};
}

void FormWindow::setPresentation(Presentation p) {
    if (!p.announcement.empty() && p.announcement != presentation_.announcement)
        status_ = p.announcement;
    std::swap(presentation_, p);
    announceChanges(*this, p, presentation_);
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == kAnnounceFocus) {
        announceFocus(*this);
        return true;
    }
    // Tab and Shift+Tab belong to the form, not to Qt's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

void FormWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (shown_.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(QPoint(0, 0), shown_);
    // A title bar of the window's own is known once the window first paints.
    if (!titleFitted_ && titleRoom() > 0) {
        titleFitted_ = true;
        if (titleRoom() > width())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fitWindow();
                    update();
                },
                Qt::QueuedConnection);
    }
}

// Another client may resize the window whatever its size hints say: it keeps the page's size,
// before Qt paints it, so that its backing image is never larger than the page.
void FormWindow::resizeEvent(QResizeEvent* e) {
    if (!size_.isEmpty() && e->size() != size_) resize(size_);
}

void FormWindow::press(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF at = e->position();
    // Toolkits report some double-clicks as two presses; the time and distance decide here.
    const QStyleHints* hints = QGuiApplication::styleHints();
    const unsigned long ms = e->timestamp();
    const QPointF moved = at - lastPressAt_;
    const bool dbl = lastPressCounts_ &&
                     ms - lastPressMs_ <= unsigned(hints->mouseDoubleClickInterval()) &&
                     std::hypot(moved.x(), moved.y()) <= hints->mouseDoubleClickDistance();
    lastPressCounts_ = !dbl;  // a third press starts afresh
    lastPressMs_ = ms;
    lastPressAt_ = at;
    queue_.push_back(host::ClickInput{id_, twipsAt(at.x(), scale_), twipsAt(at.y(), scale_), dbl});
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
    press(e);
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    press(e);
}

void FormWindow::wheelEvent(QWheelEvent* e) {
    wheel_ += e->angleDelta().y();
    const int notches = wheel_ / kWheelStep;  // Qt's positive is away from the person
    wheel_ -= notches * kWheelStep;
    if (notches != 0) queue_.push_back(host::WheelInput{id_, -notches});
    e->accept();
}

const PresentedObject* FormWindow::focusedEntry() const {
    const int at = presentation_.current;
    if (at < 0 || at >= int(presentation_.objects.size())) return nullptr;
    const PresentedObject& o = presentation_.objects[std::size_t(at)];
    return o.about.role == host::Role::entry ? &o : nullptr;
}

// The front end's own Ctrl keys: Ctrl+Q quits as on the terminal; Ctrl+C copies the name of
// the form's chosen cell (a calendar's date), where it has one; in an entry it is the entry's.
bool FormWindow::command(const QKeyEvent& e) {
    if (e.modifiers() != Qt::ControlModifier) return false;
    if (e.key() == Qt::Key_Q) {
        queue_.push_back(host::QuitInput{});
        return true;
    }
    if (e.key() != Qt::Key_C || focusedEntry()) return false;
    for (const PresentedObject& o : presentation_.objects) {
        if (o.about.states.selected && !o.about.name.empty()) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(o.about.name));
            return true;
        }
    }
    QApplication::beep();
    return true;
}

// A key the host names goes with what it types (the layout's character, Shift applied); a
// character no key name covers (é on a French keyboard) goes as typed text.
void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (command(*e)) {
        e->accept();
        return;
    }
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    const QString typed = e->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() && !ctrl;
    if (auto k = keyPressFor(e->key(), e->modifiers())) {
        k->ctrl = ctrl;
        k->text = printable ? typed.toStdString() : std::string();
        queue_.push_back(host::KeyInput{std::move(*k)});
    } else if (printable) {
        queue_.push_back(host::TextInput{typed.toStdString()});
    }
    e->accept();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The host decides whether and when the window goes.
    e->ignore();
    queue_.push_back(host::CloseInput{id_});
}

void FormWindow::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // After Qt has said the window has the focus: within it, the current object has it.
    QCoreApplication::postEvent(this, new QEvent(kAnnounceFocus));
}

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowTitleChange) {
        titleFitted_ = false;
        fitWindow();
    }
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        queue_.push_back(host::ActivateInput{id_});
    if (e->type() == QEvent::WindowStateChange)
        stateChanged(static_cast<QWindowStateChangeEvent*>(e)->oldState());
    QWidget::changeEvent(e);
}

// Minimised by the window manager: the host follows. Qt reports a minimised window as normal
// for a moment while the window manager changes its properties, so only an activation counts
// as restoring it (Wayland tells neither).
void FormWindow::stateChanged(Qt::WindowStates old) {
    if (isMinimized() && !old.testFlag(Qt::WindowMinimized))
        queue_.push_back(host::MinimizeInput{id_});
}

}  // namespace qt
