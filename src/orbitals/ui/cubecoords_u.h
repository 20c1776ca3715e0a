#pragma once
// TCubeCoordsForm ("Cube coordinates"): origin, steps and node counts of a grid to be
// computed, as a 4 x 4 table (one axis per column), in angstrom or in bohr.
#include <QDialog>
#include <QPointer>

#include "orbitals/cubebox.h"

class QListWidget;
class QPushButton;

namespace qm {

class TOriginGrid;

class TCubeCoordsForm : public QDialog {
    Q_OBJECT
public:
    explicit TCubeCoordsForm(QWidget* parent = nullptr);

    // Shows the box (lengths in angstrom) for editing; on "Ok" with every cell a number
    // (counts whole) the box read back and true. "Cancel" leaves the box exactly as it
    // was passed. A cell that does not convert is named in a message and the dialog
    // stays open.
    bool GetCubeCoordinates(TCubeBox& box);
    bool GetCubeCoordinates(double& xbeg, double& ybeg, double& zbeg, double& xstep, double& ystep, double& zstep,
                            std::int32_t& xcount, std::int32_t& ycount, std::int32_t& zcount);

    QListWidget* ListBox1 = nullptr;  // "In Angstroms", "In Bohrs"
    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    // The table read into `box`; false (with a message) when a cell does not convert.
    bool ReadTable(TCubeBox& box) const;
    TCubeBox FRead;
};

TCubeCoordsForm& CubeCoordsForm();

}  // namespace qm
