// The table control.
#include "charts/ui/OriginGrid_u.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace qm {

// Shows a grid of text cells in a Qt table view and keeps the grid's own selection rectangle and
// the view's selection equal. The model stores nothing: it reads and writes the grid's cells, with
// headings being ordinary cells in the fixed rows and columns. CellsChanged and SelectionChanged
// carry grid changes to the view, ViewSelectionChanged carries the user's selection back, and
// FSyncing stops one from setting off the other.
class TOriginGridModel : public QAbstractTableModel {
public:
    explicit TOriginGridModel(TOriginGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FGrid.RowCount(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FGrid.ColCount(); }
    bool Fixed(const QModelIndex& i) const { return i.row() < FGrid.FixedRows() || i.column() < FGrid.FixedCols(); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(FGrid.Cell(i.column(), i.row()));
        if (role == Qt::BackgroundRole && Fixed(i)) return QApplication::palette().button();
        if (role == Qt::ForegroundRole && Fixed(i)) return QApplication::palette().buttonText();
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& value, int role) override {
        if (!i.isValid() || role != Qt::EditRole) return false;
        FGrid.SetCell(i.column(), i.row(), value.toString().toStdString());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        // Heading cells are drawn as enabled but can be neither selected nor edited, even while
        // editing is on.
        if (Fixed(i)) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (FGrid.Editing()) f |= Qt::ItemIsEditable;
        return f;
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void CellsUpdated() {
        // An empty table has no corner cells to name as the changed range, so no signal is sent.
        if (rowCount({}) > 0 && columnCount({}) > 0)
            emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
    }

private:
    TOriginGrid& FGrid;
};

TOriginGrid::TOriginGrid(QWidget* parent) : QTableView(parent) {
    // The model is a child of the grid, so Qt deletes it. CellsChanged and SelectionChanged do
    // nothing until it is set.
    FModel = new TOriginGridModel(*this);
    setModel(FModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setDefaultSectionSize(FDefaultColWidth);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ViewSelectionChanged(); });
    SelectionChanged();
}

TOriginGrid::~TOriginGrid() = default;

void TOriginGrid::SetEditing(bool value) {
    // Both settings are needed: the grid's flag makes the model report cells as editable, and the
    // triggers let the view open an editor.
    TOriginGridCells::SetEditing(value);
    setEditTriggers(value ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

void TOriginGrid::SetDefaultColWidth(int width) {
    FDefaultColWidth = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, width);
}

std::int32_t TOriginGrid::FindCol(int x) const { return columnAt(x); }

void TOriginGrid::CellsChanged(bool layout) {
    if (!FModel) return;
    if (layout) {
        // A model reset makes the view forget its selection, so it is restored afterwards, and the
        // columns go back to the default width. A change of contents alone leaves both as they
        // are.
        FModel->Reset();
        for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, FDefaultColWidth);
        SelectionChanged();
    } else {
        FModel->CellsUpdated();
    }
}

// Clips the grid's selection to the existing, non-heading cells. With one fixed row and five rows
// in all, rows 0 to 9 become 1 to 4. An empty selection, with Right and Bottom at -1, clears the
// view's.
void TOriginGrid::SelectionChanged() {
    if (!FModel || FSyncing) return;
    FSyncing = true;
    const TGridRect& s = Selection();
    QItemSelection sel;
    const int l = std::max(s.Left, FixedCols());
    const int t = std::max(s.Top, FixedRows());
    const int r = std::min(s.Right, ColCount() - 1);
    const int b = std::min(s.Bottom, RowCount() - 1);
    if (l <= r && t <= b) sel.select(FModel->index(t, l), FModel->index(b, r));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // Moves the current cell, where the keyboard continues from, without changing the selection
    // just made.
    if (l <= r && t <= b) selectionModel()->setCurrentIndex(FModel->index(t, l), QItemSelectionModel::NoUpdate);
    viewport()->update();
    FSyncing = false;
}

void TOriginGrid::ViewSelectionChanged() {
    if (FSyncing) return;
    const QModelIndexList idx = selectionModel()->selectedIndexes();
    // Starts as the empty rectangle and grows to enclose every selected cell: columns 3 and 1 give
    // Left 1 and Right 3.
    TGridRect r{0, 0, -1, -1};
    if (!idx.isEmpty()) {
        r = {idx.front().column(), idx.front().row(), idx.front().column(), idx.front().row()};
        for (const QModelIndex& i : idx) {
            r.Left = std::min(r.Left, i.column());
            r.Right = std::max(r.Right, i.column());
            r.Top = std::min(r.Top, i.row());
            r.Bottom = std::max(r.Bottom, i.row());
        }
    }
    FSyncing = true;
    SetSelection(r);
    FSyncing = false;
}

void TOriginGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_C) {
        CopySelectedToClipboard();
        return;
    }
    // Pasting and deleting need editing to be on, while copying works in a read-only table too.
    // Otherwise the keys go to the view.
    if (Editing() && ctrl && event->key() == Qt::Key_V) {
        InsertFromClipboard();
        return;
    }
    if (Editing() && event->key() == Qt::Key_Delete) {
        DeleteSelected();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TOriginGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A fixed (header) cell is no cell to select: the view's own handling would drop
    // the selection.
    const bool fixed = rowAt(p.y()) < FixedRows() || columnAt(p.x()) < FixedCols();
    if (!fixed) QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || FixedRows() < 1) return;
    if (rowAt(p.y()) != 0) return;
    const std::int32_t col = FindCol(p.x());
    // A click right of the last column gives column -1 and is ignored here too.
    if (col < FixedCols()) return;
    FClickedCol = col;
    // Selects the whole column below the headings. FClickedCol keeps the starting column for a
    // drag along the heading row.
    SetSelection({col, FixedRows(), col, RowCount() - 1});
}

void TOriginGrid::mouseMoveEvent(QMouseEvent* event) {
    if (FClickedCol < 0) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const std::int32_t col = FindCol(p.x());
    if (rowAt(p.y()) == 0 && col >= FixedCols())
        SetSelection({std::min(FClickedCol, col), FixedRows(), std::max(FClickedCol, col), RowCount() - 1});
}

void TOriginGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Ends the heading drag; until then mouse moves do not reach the view's own selection.
    FClickedCol = -1;
}

}  // namespace qm
