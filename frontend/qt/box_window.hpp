// The desktop's message box (host::Desktop::messageBox()) in a small window of its own: the
// box's title, its text as written, and OK. Like a form's window it only queues what the
// person does (OK, Enter, Esc, the window manager's close); the host closes the box.
#pragma once

#include <QLabel>
#include <QWidget>

#include "frontend/qt/input.hpp"
#include "host/runtime/desktop_view.hpp"
#include "host/runtime/window.hpp"

namespace qt {

class BoxWindow : public QWidget {
  public:
    BoxWindow(int scale, InputQueue& queue);

    // Shows box over the window at over (null for none), raised and with the keyboard; only
    // its text changes when it already shows that box (the same id).
    void show(const host::MessageBox& box, const QWidget* over);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    InputQueue& queue_;
    QLabel* text_;
    std::uint64_t shown_ = 0;  // the id of the box it shows
};

}  // namespace qt
