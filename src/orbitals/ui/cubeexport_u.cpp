// The grid export and import window.
#include "orbitals/ui/cubeexport_u.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "charts/ui/OriginGrid_u.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "orbitals/ui/orbital_tables.h"

namespace qm {

// Shows one table grid in two modes, a read-only list of grid nodes to copy and an editable column
// to paste values into. ExportCube attaches a cell source that writes texts on demand, while
// ImportCube empties the grid and reads the column back after "Ok". Both run modally on the same
// widgets, so each sets the fixed columns, editing and button states that the other changes.
TCubeExportForm::TCubeExportForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Export or inport cubes in text format"));
    resize(640, 480);
    auto* box = new QVBoxLayout(this);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->SetDefaultColWidth(110);
    box->addWidget(OriginGrid1, 1);
    auto* buttons = new QHBoxLayout();
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    PasteButton = new QPushButton(QStringLiteral("Paste"), this);
    CopyLastColumnButton = new QPushButton(QStringLiteral("Copy last column"), this);
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {CopyButton, PasteButton, CopyLastColumnButton, OkButton, CancelButton})
        buttons->addWidget(b);
    box->addLayout(buttons);
    hfAlignForm(*this);

    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] { OriginGrid1->PasteFromClipboardAdjustingRowCount(); });
    connect(CopyLastColumnButton, &QPushButton::clicked, this, [this] {
        const std::int32_t last = OriginGrid1->ColCount() - 1;
        // Starts below the title row, so only the numbers are copied. In an export that is column
        // 4, the node values in node order, which fits the single column of ImportCube.
        OriginGrid1->SetSelection({last, OriginGrid1->FixedRows(), last, OriginGrid1->RowCount() - 1});
        OriginGrid1->CopySelectedToClipboard();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void TCubeExportForm::ExportCube(std::int32_t countx, std::int32_t county, std::int32_t countz, double xbeg,
                                 double ybeg, double zbeg, double xstep, double ystep, double zstep,
                                 std::vector<double> values) {
    auto table = std::make_shared<TCubeNodesTable>(countx, county, countz, xbeg, ybeg, zbeg, xstep, ystep, zstep,
                                                   std::move(values));
    // One row more than nodes, for the titles. Taken before the table is moved into the grid,
    // since the pointer is empty afterwards.
    const std::int64_t rows = table->NodesCount() + 1;
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetEditing(false);
    // The grid counts rows in 32 bits, so the 64-bit count is capped: 1290 nodes per axis still
    // fit, 1291 give 2151685171 and are cut off at INT32_MAX. The 5 columns are those
    // TCubeNodesTable answers.
    OriginGrid1->SetCellSource(std::move(table), 5, static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX)));
    OriginGrid1->SetFixedRows(1);
    // There is nothing to refuse in an export, and the result of exec() is ignored.
    CancelButton->setEnabled(false);
    CopyLastColumnButton->setEnabled(true);
    exec();
}

std::optional<std::vector<double>> TCubeExportForm::ImportCube() {
    OriginGrid1->Clear();
    OriginGrid1->SetColCount(1);
    // The title and four rows to begin with; pasting adjusts the row count to the clipboard.
    OriginGrid1->SetRowCount(5);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetCell(0, 0, "Value");
    OriginGrid1->ClearCells();
    OriginGrid1->SetEditing(true);
    CancelButton->setEnabled(true);
    CopyLastColumnButton->setEnabled(false);
    // An empty optional means the dialog was not accepted; "Ok" without usable numbers gives an
    // empty vector instead, so callers can tell the two apart.
    if (exec() != QDialog::Accepted) return std::nullopt;
    const TDoubleArray values = OriginGrid1->ExtractValuesFree(0, 1);
    std::vector<double> res;
    res.reserve(static_cast<std::size_t>(values.Count()));
    for (std::int32_t i = 0; i < values.Count(); ++i) res.push_back(values[i]);
    return res;
}

TCubeExportForm& CubeExportForm() {
    static QPointer<TCubeExportForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
