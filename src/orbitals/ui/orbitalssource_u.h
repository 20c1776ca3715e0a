#pragma once
// TOrbitalsSourceForm ("Molecular orbitals source"): what was read for an orbital list,
// as plain tables: every AO with its shell, centre, printed label, component and the
// shell's primitives; every MO coefficient; the coordinates of the centres. A check of
// the reading, opened from the orbital choice dialog and the analysis window.
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace qm {

class TOriginGrid;
class TOrbitalsMatrixList;

class TOrbitalsSourceForm : public QDialog {
    Q_OBJECT
public:
    explicit TOrbitalsSourceForm(QWidget* parent = nullptr);

    // Shows set 0 of the list (kept by reference, not owned) modally; returns when the
    // window is closed, which empties the tables.
    void ShowOrbitals(const TOrbitalsMatrixList& orbitals);
    // Shows set s of the kept list.
    void ShowCurOrbs(std::int32_t s);

    QLabel* TitleLabel = nullptr;
    QListWidget* SetsList = nullptr;
    QPushButton* BasisButton = nullptr;    // "Basis set"
    QPushButton* VectorsButton = nullptr;  // "Vectors"
    QStackedWidget* Pages = nullptr;
    TOriginGrid* OrbsGrid = nullptr;
    TOriginGrid* CentCoordsGrid = nullptr;
    TOriginGrid* VectorsGrid = nullptr;
    QPushButton* CloseButton = nullptr;  // kept centred by the layout
    std::int32_t FCurOrbitals = 0;

protected:
    void done(int result) override;

private:
    const TOrbitalsMatrixList* FOrbitals = nullptr;
};

// The one instance, made on first use.
TOrbitalsSourceForm& OrbitalsSourceForm();

}  // namespace qm
