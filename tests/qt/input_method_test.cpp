// An input method composing in a window's entry: the composition shows at the caret while the
// host's text waits for the commit, goes when cancelled or when the focus leaves, and the input
// method is told where the caret is drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <memory>

#include "frontend/qt/form_window.hpp"
#include "host/runtime/desktop.hpp"
#include "tests/support/test_frontend.hpp"

namespace {

struct Counting : host::Form {
    int changes = 0;
    void change(host::Event&) { ++changes; }
};

// An entry (10, 10, 200 x 24 logical pixels) and a button to move the focus to.
const host::FormClass& entryClass() {
    using C = host::ObjClass;
    static const host::FormClass cls{
        .title = "Composing",
        .objects =
            {
                {.cls = C::Form, .name = "#form", .place = {0, 0, 4500, 1500}},
                {.cls = C::Page,
                 .name = "#page",
                 .container = "#form",
                 .place = {0, 0, 4500, 1500}},
                {.cls = C::Entry,
                 .name = "name",
                 .container = "#page",
                 .place = {150, 150, 3000, 360},
                 .color = host::White,
                 .font = host::Arial10,
                 .align = host::Align::left},
                {.cls = C::Button,
                 .name = "ok",
                 .container = "#page",
                 .place = {3300, 150, 1050, 420}},
            },
        .methods = {{"name", host::On::change, &Counting::change}},
        .create = []() -> std::unique_ptr<host::Form> { return std::make_unique<Counting>(); },
    };
    return cls;
}

host::ModuleLoader loader() {
    host::ModuleLoader l("");
    l.registerForm("composing", entryClass());
    return l;
}

class Composing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "input_method_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        ASSERT_NE(w_, nullptr) << desktop_.lastError();
        entry().setText("ab");
        ASSERT_TRUE(entry().focus());
        window_ = std::make_unique<qt::FormWindow>(w_->id(), 1, queue_);
        settle();
        before_ = shown();
    }

    host::Object entry() const { return w_->find("name"); }
    int changes() const { return static_cast<Counting&>(w_->form()).changes; }
    QImage shown() const { return window_->grab().toImage(); }
    // As the input method asks, through QWidget.
    QVariant query(Qt::InputMethodQuery q) const {
        return static_cast<const QWidget&>(*window_).inputMethodQuery(q);
    }
    QRect caret() const { return query(Qt::ImCursorRectangle).toRect(); }

    // What the session does once Qt has handled an event: the input queued goes to the host,
    // and the window follows the host.
    void settle() {
        for (; !queue_.empty(); queue_.pop_front()) desktop_.deliver(queue_.front());
        window_->redraw(*w_, colours::Choice::readable, image::Tone::light);
    }
    void send(const QString& preedit, const QString& commit = {}, int cursor = -1) {
        QList<QInputMethodEvent::Attribute> at;
        if (cursor >= 0) at.append({QInputMethodEvent::Cursor, cursor, 1});
        QInputMethodEvent e(preedit, at);
        if (!commit.isEmpty()) e.setCommitString(commit);
        QCoreApplication::sendEvent(window_.get(), &e);
        EXPECT_TRUE(window_->preeditChanged()) << "the window repaints";
        settle();
    }

    static std::unique_ptr<QApplication> app_;
    testing_support::TestFrontend frontend_;
    host::Desktop desktop_{frontend_, loader()};
    host::Window* w_ = desktop_.open("composing");
    qt::InputQueue queue_;
    std::unique_ptr<qt::FormWindow> window_;
    QImage before_;  // "ab", the caret after it
};

std::unique_ptr<QApplication> Composing::app_;

TEST_F(Composing, ShowsAtTheCaretUntilCommittedAndTheHostHearsOnlyTheCommit) {
    const QRect field(10, 10, 200, 24);
    const QRect atEnd = caret();
    EXPECT_TRUE(field.contains(atEnd)) << atEnd.x();
    EXPECT_LE(atEnd.width(), 2);
    EXPECT_LT(qGray(before_.pixel(atEnd.center())), 100)
        << "the caret is drawn where it is said to be";

    send(QStringLiteral("にほ"));
    EXPECT_EQ(entry().text(), "ab");
    EXPECT_EQ(changes(), 0);
    EXPECT_NE(shown(), before_);
    EXPECT_GT(caret().x(), atEnd.x() + 5) << "the caret after the composition";
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "ab");
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 2);

    send(QStringLiteral("にほ"), {}, 0);  // the composition's own caret at its start
    EXPECT_EQ(caret().x(), atEnd.x());
    send({});  // cancelled
    EXPECT_EQ(shown(), before_);
    EXPECT_EQ(caret(), atEnd);

    send(QStringLiteral("にほん"));
    send({}, QStringLiteral("日本"));
    EXPECT_EQ(entry().text(), "ab日本");
    EXPECT_EQ(changes(), 2) << "one for each character committed, none before";
    EXPECT_GT(caret().x(), atEnd.x() + 5);
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 4);

    entry().select({0, 0});  // Home
    settle();
    EXPECT_LT(caret().x(), atEnd.x());
    EXPECT_TRUE(field.contains(caret()));
}

// Composed over a selection, as the commit will replace it; the selection is no longer drawn.
TEST_F(Composing, GoesInOverTheSelection) {
    entry().select({0, 2});
    settle();
    const QImage selected = shown();
    send(QStringLiteral("x"));
    EXPECT_NE(shown(), selected);
    EXPECT_LT(caret().x(), 30) << "after the x that replaces ab";
    EXPECT_EQ(entry().text(), "ab");
}

TEST_F(Composing, GoesWhenTheFocusLeavesTheEntryOrTheWindow) {
    send(QStringLiteral("にほ"));
    ASSERT_TRUE(w_->find("ok").focus());
    settle();
    EXPECT_FALSE(query(Qt::ImEnabled).toBool());
    ASSERT_TRUE(entry().focus());
    settle();
    EXPECT_EQ(shown(), before_) << "not back with the focus";

    send(QStringLiteral("にほ"));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window_.get(), &out);
    EXPECT_TRUE(window_->preeditChanged());
    settle();
    EXPECT_EQ(shown(), before_);
    EXPECT_EQ(entry().text(), "ab");
}

}  // namespace
