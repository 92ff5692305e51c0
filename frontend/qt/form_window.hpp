// One top-level window for one host window: shows the page's picture and a status line under
// it, and queues the person's clicks, keys, activation and close for the host's loop. Its
// handlers never call into the desktop: a form's method never runs inside a Qt handler.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/colours/shades.hpp"
#include "frontend/image/entry_line.hpp"
#include "frontend/qt/input.hpp"
#include "frontend/qt/page_image.hpp"
#include "frontend/qt/presentation.hpp"

namespace qt {

class FormWindow : public QWidget {
  public:
    FormWindow(std::uint64_t id, int scale, InputQueue& queue);

    std::uint64_t id() const { return id_; }
    // Follows w, from the host's loop: what its form says about itself (setPresentation), and
    // its picture (the page and the status line under it) painted at paintScale() with the text
    // being composed in its focused entry. A composition in an entry that lost the focus goes.
    void redraw(const host::Window& w, colours::Choice colours, image::Tone tone);
    // An input method composed, committed or dropped text since the last redraw.
    bool preeditChanged() const { return preeditChanged_; }
    // The status line: the last message, or the form's announcement when that changed since.
    const std::string& status() const { return status_; }
    void setStatus(std::string text) { status_ = std::move(text); }
    // A message of the host's or the form's on the status line, announced to a screen reader
    // when this is the window the person is in.
    void showMessage(const std::string& text);
    // Whether the status line shows a message (not an announcement), and where it is.
    bool showsMessage() const { return !status_.empty() && status_ == message_; }
    QRect statusRect() const;
    // What the form says about itself now; the accessibility layer hears what changed, and a
    // new announcement shows on the status line.
    void setPresentation(Presentation p);
    const Presentation& presentation() const { return presentation_; }
    // The device pixels per logical pixel, times the chosen scale: the scale to paint at, so
    // that the picture is shown pixel for pixel, also at a fractional ratio.
    double paintScale() const;
    // The host's window state that the window last followed.
    std::optional<host::WindowState> followedState() const { return followed_; }
    void setFollowedState(host::WindowState s) { followed_ = s; }
    // Whether the window manager was last told that the window is modal.
    bool modalShown() const { return modalShown_; }
    void setModalShown(bool modal) { modalShown_ = modal; }
    // A click at page twips x, y, as the person's (an accessibility layer's press).
    void queueClick(int x, int y) { queue_.push_back(host::ClickInput{id_, x, y, false}); }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    // The picture, and where its caret is.
    void setPage(PagePicture page);
    void dropPreedit();
    void press(QMouseEvent* e);
    bool command(const QKeyEvent& e);
    int titleRoom() const;
    void fitWindow();
    const PresentedObject* focusedEntry() const;
    void stateChanged(Qt::WindowStates old);

    std::uint64_t id_;
    int scale_;
    InputQueue& queue_;
    QImage page_;
    QImage shown_;              // page_ grown to the window
    bool titleFitted_ = false;  // to the title bar the window draws itself, if any
    std::string status_;
    std::string message_;  // the last message shown
    Presentation presentation_;
    QSize size_;  // in logical pixels
    std::optional<host::WindowState> followed_;
    bool modalShown_ = false;
    // The last press, for telling a double-click: its time and place.
    unsigned long lastPressMs_ = 0;
    QPointF lastPressAt_;
    bool lastPressCounts_ = false;
    int wheel_ = 0;  // eighths of a degree not yet turned into a page
    // The input method's text being composed in the current object (an entry), shown but not
    // yet the entry's; the caret as drawn last, in logical pixels (an empty one without an entry).
    image::Preedit preedit_;
    int composingIn_ = -1;
    bool preeditChanged_ = false;
    QRect caret_;
};

}  // namespace qt
