// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <deque>

class QTableView;

// The score grid as a screen reader reads it: one table of RowCount x ColCount cells whose row 0
// holds the dog names and column 0 the criterion headings, as the table itself does. Qt's own
// table leaves the two headers out of its rows and columns, so Orca, which reads the whole row
// when the user steps up or down, never said which criterion the row was; with the heading as
// the row's first cell it does, and the dog's name stays the column's header for left and right.
// The child order is the one QTableView's own focus and selection events count by (headings
// included), so those events reach the right cell.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView *grid);
    ~GridAccessible() override;

    // For QAccessible::installFactory: the interface of a TStringGrid.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    // Described by what it holds: its counts of rows and columns take in the headings.
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The most cell objects kept: a screen reader reading a row of 255 dogs, and the rows
    // around it, finds its objects again; one that has read the whole table does not keep
    // 65,025 of them.
    static constexpr int cellLimit = 1024;
    // Cell objects of every grid that exist now.
    static int cellObjectsAlive();

private:
    QTableView *grid() const;
    void forget(int key);
    void forgetCells();

    // The cells handed out lately, by row and column; the registry owns them, so that a screen
    // reader keeps one object (and one D-Bus path) per cell while it reads round it. The oldest
    // go first when there are too many.
    mutable QHash<int, QAccessible::Id> cells_;
    mutable std::deque<int> handedOut_;
};
