// The accessibles of a window's presented objects and of its table of day cells, as Qt's
// accessibility bridge reads them; FormAccessible (accessible.cpp) makes and owns them.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <vector>

#include "frontend/qt/form_window.hpp"

namespace qt {

class TableAccessible;

// Off the screen: nothing of a hidden or minimised window shows.
bool offScreen(const FormWindow* fw);

// The accessible of fw's presented object at index (the table for the grid), or nullptr.
QAccessibleInterface* presentedAccessible(FormWindow& fw, int index);

// One presented object: its index in the window's presentation. A day cell is also a cell of
// the table, at its position there; a button is pushed and a day cell clicked by its press
// action, which a disabled one (a day that may not be picked) refuses.
class ObjectAccessible : public QAccessibleInterface,
                         public QAccessibleTableCellInterface,
                         public QAccessibleActionInterface {
  public:
    ObjectAccessible(FormWindow* fw, int index, QAccessibleInterface* parent,
                     TableAccessible* table = nullptr, int position = -1)
        : fw_(fw), index_(index), parent_(parent), table_(table), position_(position) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fw_ ? fw_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    // The button that labels a date box, the date box a button labels.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

    // As a cell of the table.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // As a button or a day cell.
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  protected:
    const std::vector<PresentedObject>& objects() const { return fw_->presentation().objects; }
    const PresentedObject& presented() const { return objects()[std::size_t(index_)]; }
    const host::Description& about() const { return presented().about; }

    QPointer<FormWindow> fw_;
    int index_;
    QAccessibleInterface* parent_;
    TableAccessible* table_;
    int position_;
};

// An entry: editable text whose value, caret and selection an assistive technology reads
// through the text interface. It edits through the person's keys only: the setters refuse.
class EntryAccessible : public ObjectAccessible, public QAccessibleTextInterface {
  public:
    EntryAccessible(FormWindow* fw, int index, QAccessibleInterface* parent)
        : ObjectAccessible(fw, index, parent) {}

    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    QString text(QAccessible::Text t) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QString value() const;
};

// A part of a window that is no presented object: held by the window, under parent.
class PartAccessible : public QAccessibleInterface {
  public:
    PartAccessible(FormWindow* fw, QAccessibleInterface* parent) : fw_(fw), parent_(parent) {}

    bool isValid() const override { return fw_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fw_ ? fw_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    QPointer<FormWindow> fw_;
    QAccessibleInterface* parent_;
};

// The day cells, as one table: as many columns as cells share the first one's row, named as
// the grid that holds them. Orca reads every cell of a table's row whenever the row changes
// (its setting for the tables of desktop programs, on by default): a whole week on opening and
// on each Up or Down. A month is no data table, and the accessible date pickers have one day
// read at a time, so the grid is a group that offers the table's rows and columns (not a
// table, whose rows Orca would read) without column headers (each cell's name says its day).
// Where the form shows week numbers left of the rows, they are the rows' headers ("Week 42"),
// which no cell's name says.
class TableAccessible : public PartAccessible, public QAccessibleTableInterface {
  public:
    using PartAccessible::PartAccessible;

    // The cells in design order, and their places in the window.
    void setCells(std::vector<QAccessibleInterface*> cells, const std::vector<QRect>& places);
    int columns() const { return columns_; }
    // One header (or nullptr) per row.
    void setRowHeaders(std::vector<QAccessibleInterface*> headers) {
        rowHeaders_ = std::move(headers);
    }
    QAccessibleInterface* rowHeaderOf(int row) const;
    // The index in the presentation of the grid the table stands for, or -1.
    void setGrid(int index) { grid_ = index; }

    QAccessibleInterface* child(int i) const override;
    int childCount() const override { return int(cells_.size()); }
    int indexOfChild(const QAccessibleInterface* c) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // As a table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int row) const override;
    int columnCount() const override { return columns_; }
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // A day is picked with the form's own keys and clicks, not through the table.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    std::vector<QAccessibleInterface*> cells_;
    std::vector<QAccessibleInterface*> rowHeaders_;
    int columns_ = 1;
    int grid_ = -1;
};

// The status line: a live status region (a status bar) named by the line's text, with the
// message it shows as a notification in it, showing while it shows: a screen reader says the
// notification when it comes (Orca does, as for the desktop's notifications), not the form's
// own announcements, which the focus says already.
class StatusAccessible : public PartAccessible {
  public:
    using PartAccessible::PartAccessible;
    void setMessage(QAccessibleInterface* message) { message_ = message; }

    QAccessibleInterface* child(int i) const override { return i == 0 ? message_ : nullptr; }
    int childCount() const override { return message_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return c && c == message_ ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override;

  private:
    QAccessibleInterface* message_ = nullptr;
};

class MessageAccessible : public PartAccessible {
  public:
    using PartAccessible::PartAccessible;

    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};

}  // namespace qt
