// The grid-coordinates dialog.
#include "orbitals/ui/cubecoords_u.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/ui/OriginGrid_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"

namespace qm {

// Edits a grid box as text in a table and converts it back to numbers when "Ok" is pressed.
// GetCubeCoordinates fills the cells, runs the dialog modally and hands the box back only on
// acceptance. The "Ok" handler calls ReadTable, which parses the cells into FRead, and accepts
// only if that succeeds. FRead thus carries the result from the handler to the waiting caller. Box
// lengths are in angstrom on both sides; the unit list affects only the cell texts.
TCubeCoordsForm::TCubeCoordsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Cube coordinates"));
    auto* box = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->addItems({QStringLiteral("In Angstroms"), QStringLiteral("In Bohrs")});
    ListBox1->setCurrentRow(0);
    ListBox1->setMaximumHeight(48);
    box->addWidget(ListBox1);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->SetColCount(4);
    OriginGrid1->SetRowCount(4);
    OriginGrid1->SetFixedCols(1);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetDefaultColWidth(130);
    OriginGrid1->SetEditing(true);
    OriginGrid1->setMinimumSize(4 * 130 + 6, 4 * 26 + 6);
    const char* cols[] = {"X", "Y", "Z"};
    const char* rows[] = {"Begining", "Step", "Points count"};
    for (int i = 0; i < 3; ++i) {
        OriginGrid1->SetCell(i + 1, 0, cols[i]);
        OriginGrid1->SetCell(0, i + 1, rows[i]);
    }
    box->addWidget(OriginGrid1);
    auto* buttons = new QHBoxLayout();
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    PasteButton = new QPushButton(QStringLiteral("Paste"), this);
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {CopyButton, PasteButton, OkButton, CancelButton}) buttons->addWidget(b);
    box->addLayout(buttons);
    hfAlignForm(*this);

    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(PasteButton, &QPushButton::clicked, this, [this] {
        // Selecting the whole table first makes the paste independent of the cell the user last
        // clicked.
        OriginGrid1->SelectAll();
        OriginGrid1->InsertFromClipboard();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // A failed read may leave FRead partly overwritten. That does no harm: the next "Ok"
        // writes all nine numbers again, and "Cancel" never looks at FRead.
        if (ReadTable(FRead)) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Goes axis by axis, so the first bad cell reported is the topmost one of the leftmost bad column.
// The unit is the one selected at this moment.
bool TCubeCoordsForm::ReadTable(TCubeBox& box) const {
    const bool bohr = ListBox1->currentRow() == 1;
    // Indexed [row][axis] to mirror the table without its titles: axis 1, row 1 is cell (2, 2),
    // the Y step, and lands in ystep.
    double* lengths[2][3] = {{&box.xbeg, &box.ybeg, &box.zbeg}, {&box.xstep, &box.ystep, &box.zstep}};
    std::int32_t* counts[3] = {&box.xcount, &box.ycount, &box.zcount};
    for (int axis = 0; axis < 3; ++axis) {
        for (int row = 0; row < 2; ++row) {
            const std::string text = OriginGrid1->Cell(axis + 1, row + 1);
            double v = 0;
            if (!TryStrToFloat(text, v)) {
                Ui().ShowError("'" + text + "' is not a valid floating point value");
                return false;
            }
            *lengths[row][axis] = bohr ? v * bohrtoangkoef : v;
        }
        const std::string text = OriginGrid1->Cell(axis + 1, 3);
        if (!TryStrToInt(text, *counts[axis])) {
            Ui().ShowError("'" + text + "' is not a valid integer value");
            return false;
        }
    }
    return true;
}

bool TCubeCoordsForm::GetCubeCoordinates(TCubeBox& box) {
    const bool bohr = ListBox1->currentRow() == 1;
    // The inverse of the factor in ReadTable: a step of 1 angstrom is shown as about 1.89 when
    // bohr is selected.
    const double k = bohr ? angtobohrkoef : 1.0;
    const double lengths[2][3] = {{box.xbeg, box.ybeg, box.zbeg}, {box.xstep, box.ystep, box.zstep}};
    const std::int32_t counts[3] = {box.xcount, box.ycount, box.zcount};
    for (int axis = 0; axis < 3; ++axis) {
        for (int row = 0; row < 2; ++row) OriginGrid1->SetCell(axis + 1, row + 1, FloatToStr(lengths[row][axis] * k));
        OriginGrid1->SetCell(axis + 1, 3, std::to_string(counts[axis]));
    }
    // Starts the result from the caller's box, so whatever ReadTable does not set keeps the passed
    // value.
    FRead = box;
    if (exec() != QDialog::Accepted) return false;
    box = FRead;
    return true;
}

bool TCubeCoordsForm::GetCubeCoordinates(double& xbeg, double& ybeg, double& zbeg, double& xstep, double& ystep,
                                         double& zstep, std::int32_t& xcount, std::int32_t& ycount,
                                         std::int32_t& zcount) {
    // The initializer is positional, so this order must stay that of the fields of TCubeBox. The
    // nine references are written only after the dialog was accepted.
    TCubeBox box{xbeg, ybeg, zbeg, xstep, ystep, zstep, xcount, ycount, zcount};
    if (!GetCubeCoordinates(box)) return false;
    xbeg = box.xbeg;
    ybeg = box.ybeg;
    zbeg = box.zbeg;
    xstep = box.xstep;
    ystep = box.ystep;
    zstep = box.zstep;
    xcount = box.xcount;
    ycount = box.ycount;
    zcount = box.zcount;
    return true;
}

TCubeCoordsForm& CubeCoordsForm() {
    static QPointer<TCubeCoordsForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
