#pragma once
// TOriginGrid: the program's table control, a string grid (TOriginGridCells, the headless
// cells and operations) shown in a QTableView. Its fixed rows and columns are headers:
// drawn like buttons, never edited or selected. The selection is one rectangle.
//
// Mouse and keys:
// - Ctrl+C copies the selection in every grid; while Editing, Ctrl+V pastes at the
//   selection (InsertFromClipboard) and Del empties it;
// - a press on a header cell of the first row selects that whole column over the data
//   rows, and dragging along the header row widens the selection over the columns
//   passed (FClickedCol holds the pressed column until the release).
#include <QTableView>

#include "charts/OriginGrid_cells.h"

namespace qm {

class TOriginGridModel;

class TOriginGrid : public QTableView, public TOriginGridCells {
    Q_OBJECT
public:
    explicit TOriginGrid(QWidget* parent = nullptr);
    ~TOriginGrid() override;

    // Editing also lets the user type into cells.
    void SetEditing(bool value) override;
    // Width of every column, then of one column (pixels).
    void SetDefaultColWidth(int width);
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    int DefaultColWidth() const { return FDefaultColWidth; }
    // The column under a horizontal position of the view; -1 beyond the last column.
    std::int32_t FindCol(int x) const;

protected:
    void CellsChanged(bool layout) override;
    void SelectionChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TOriginGridModel;
    void ViewSelectionChanged();
    TOriginGridModel* FModel = nullptr;
    int FDefaultColWidth = 64;
    bool FSyncing = false;
};

}  // namespace qm
