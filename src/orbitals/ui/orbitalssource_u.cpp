// The orbital coefficient table window.
#include "orbitals/ui/orbitalssource_u.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

#include "charts/ui/OriginGrid_u.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/ui/orbital_tables.h"
#include "orbitals/ui/orbital_window_parts.h"

namespace qm {

namespace {

// Shows the basis, centres and coefficients of one orbital set at a time in three read-only grids.
// ShowOrbitals stores a pointer to the caller's list, fills the set list and runs modally; picking
// a set calls ShowCurOrbs, which gives each grid a new cell source. These sources refer to the
// caller's data instead of copying it, so done() detaches them and drops the pointer before the
// dialog ends.
TOriginGrid* ReadOnlyGrid(QWidget* parent) {
    auto* g = new TOriginGrid(parent);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetEditing(false);
    return g;
}

// The title row is fixed again after the source is attached, so that it holds for the new table
// whatever the grid had before.
template <class TSource>
void ShowSource(TOriginGrid& grid, std::shared_ptr<TSource> source, std::int32_t cols, std::int32_t rows) {
    grid.SetCellSource(std::move(source), cols, rows);
    grid.SetFixedRows(1);
}

}  // namespace

TOrbitalsSourceForm::TOrbitalsSourceForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Molecular orbitals source"));
    resize(900, 600);
    auto* box = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    box->addWidget(TitleLabel);
    auto* middle = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    SetsList = new QListWidget(this);
    SetsList->setMaximumWidth(220);
    left->addWidget(SetsList);
    BasisButton = new QPushButton(QStringLiteral("Basis set"), this);
    VectorsButton = new QPushButton(QStringLiteral("Vectors"), this);
    // A button group is exclusive by default, so checking one page button releases the other.
    auto* group = new QButtonGroup(this);
    for (QPushButton* b : {BasisButton, VectorsButton}) {
        b->setCheckable(true);
        group->addButton(b);
        left->addWidget(b);
    }
    BasisButton->setChecked(true);
    middle->addLayout(left);
    Pages = new QStackedWidget(this);
    auto* basispage = new QWidget(Pages);
    auto* bl = new QVBoxLayout(basispage);
    OrbsGrid = ReadOnlyGrid(basispage);
    bl->addWidget(OrbsGrid, 3);
    bl->addWidget(new QLabel(QStringLiteral("Center coordinates:"), basispage));
    CentCoordsGrid = ReadOnlyGrid(basispage);
    bl->addWidget(CentCoordsGrid, 1);
    auto* vectorspage = new QWidget(Pages);
    auto* vl = new QVBoxLayout(vectorspage);
    vl->addWidget(new QLabel(QStringLiteral("Eigenvectors:"), vectorspage));
    VectorsGrid = ReadOnlyGrid(vectorspage);
    vl->addWidget(VectorsGrid);
    // The order of adding sets the page indices used by the handlers below: 0 for the basis, 1 for
    // the vectors.
    Pages->addWidget(basispage);
    Pages->addWidget(vectorspage);
    middle->addWidget(Pages, 1);
    box->addLayout(middle, 1);
    CloseButton = AddCentredButton(*box, this, "Close");

    connect(BasisButton, &QPushButton::toggled, this, [this](bool on) {
        // Switching pages toggles both buttons; only the one turned on may choose the page.
        if (on) Pages->setCurrentIndex(0);
    });
    connect(VectorsButton, &QPushButton::toggled, this, [this](bool on) {
        if (on) Pages->setCurrentIndex(1);
    });
    connect(SetsList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when the list loses its current item, which names no set.
        if (row >= 0) ShowCurOrbs(row);
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Does nothing without a list or for an index outside it, so ShowOrbitals may call it with 0 even
// for an empty list.
void TOrbitalsSourceForm::ShowCurOrbs(std::int32_t s) {
    if (FOrbitals == nullptr || s < 0 || s >= FOrbitals->Count()) return;
    FCurOrbitals = s;
    auto basis = std::make_shared<TOrbitalsBasisTable>(*FOrbitals, s);
    ShowSource(*OrbsGrid, basis, basis->ColCount(), basis->RowCount());
    auto vectors = std::make_shared<TOrbitalsVectorsTable>(FOrbitals->GetMatrix(s));
    ShowSource(*VectorsGrid, vectors, vectors->ColCount(), vectors->RowCount());
    // The centres belong to the whole list, so this table is the same for every set.
    auto centres = std::make_shared<TOrbitalsCentresTable>(FOrbitals->FCenters);
    ShowSource(*CentCoordsGrid, centres, centres->ColCount(), centres->RowCount());
}

void TOrbitalsSourceForm::ShowOrbitals(const TOrbitalsMatrixList& orbitals) {
    FOrbitals = &orbitals;
    TitleLabel->setText(QString::fromStdString(orbitals.FName));
    {
        // Clearing and refilling the list would otherwise emit row changes and build the tables
        // from a half-filled list; the explicit call after this block shows the first set once.
        const QSignalBlocker block(SetsList);
        SetsList->clear();
        for (std::int32_t s = 0; s < orbitals.Count(); ++s)
            SetsList->addItem(QString::fromStdString(orbitals.GetMatrix(s).FSecName));
        SetsList->setCurrentRow(orbitals.Count() > 0 ? 0 : -1);
    }
    ShowCurOrbs(0);
    exec();
}

// "Close", Escape and the window's close button all pass through here, so the grids release their
// tables before exec() returns and the caller may destroy the list.
void TOrbitalsSourceForm::done(int result) {
    for (TOriginGrid* g : {OrbsGrid, VectorsGrid, CentCoordsGrid}) g->Clear();
    FOrbitals = nullptr;
    QDialog::done(result);
}

TOrbitalsSourceForm& OrbitalsSourceForm() {
    // QPointer becomes null by itself when the window is destroyed, so the static never keeps a
    // dangling pointer.
    static QPointer<TOrbitalsSourceForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
