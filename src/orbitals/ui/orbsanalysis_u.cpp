// The orbital analysis windows.
#include "orbitals/ui/orbsanalysis_u.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "current/Molecules.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "orbitals/orbital_analysis.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/ui/orbital_window_parts.h"
#include "orbitals/ui/orbitalssource_u.h"

namespace qm {

namespace {

// Runs the two windows that print orbital analyses as text. The interpretation window borrows the
// caller's list by pointer from PerformAnalysis until it is closed, which lets its button pass the
// same list on to the source tables. The window for selected atoms makes its own copy in
// DoCheckMOs instead, because each change of a filter builds the listing again from it. There the
// enabled state of the controls is part of the input: UpdateControls and DoCheckMOs set it and
// UpdateList reads it, so it has to be right before the listing is made.
QListWidget* ChoiceList(QWidget* parent, std::initializer_list<const char*> items, int chosen) {
    auto* l = new QListWidget(parent);
    for (const char* item : items) l->addItem(QString::fromUtf8(item));
    l->setCurrentRow(chosen);
    l->setMaximumHeight(64);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Interpretation

TOrbsAnalysisForm::TOrbsAnalysisForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Interpretation of molecular orbitals"));
    resize(700, 520);
    auto* box = new QVBoxLayout(this);
    Memo1 = TextMemo(this);
    box->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout();
    CheckOrbitalsButton = new QPushButton(QStringLiteral("Check orbitals"), this);
    buttons->addWidget(CheckOrbitalsButton);
    buttons->addStretch();
    box->addLayout(buttons);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    // "Close" is in no layout. This spacing reserves a strip at the bottom for it, as high as the
    // button plus 4 pixels, and resizeEvent places it there; without the strip the button would
    // cover the row above.
    box->addSpacing(CloseButton->sizeHint().height() + 4);
    hfAlignForm(*this);

    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    connect(CheckOrbitalsButton, &QPushButton::clicked, this, [this] {
        // The pointer is null before the first analysis and after closing, when there is nothing
        // to show.
        if (FOrbitals) OrbitalsSourceForm().ShowOrbitals(*FOrbitals);
    });
}

void TOrbsAnalysisForm::PerformAnalysis(const TOrbitalsMatrixList& orbitals, const std::vector<std::int32_t>& codes) {
    // Only the address is kept, so the caller's list must live until the window closes or another
    // analysis replaces it.
    FOrbitals = &orbitals;
    SetMemoLines(*Memo1, OrbitalsCompositionText(orbitals, codes));
    hfSafeShow(*this);
}

void TOrbsAnalysisForm::closeEvent(QCloseEvent* event) {
    Memo1->clear();
    // Dropped together with the text, so a hidden window holds no pointer to a list that its owner
    // may since have freed.
    FOrbitals = nullptr;
    QWidget::closeEvent(event);
}

void TOrbsAnalysisForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // "Close" stays centred at the bottom.
    const QSize s = CloseButton->sizeHint();
    // With a size hint of 80 x 24 in a 700 x 520 window, x is (700 - 80) / 2 = 310 and y is 520 -
    // 24 - 6 = 490.
    CloseButton->setGeometry((width() - s.width()) / 2, height() - s.height() - 6, s.width(), s.height());
}

// ---------------------------------------------------------------------------------
// Orbitals involving selected atoms

TCheckMosForSelForm::TCheckMosForSelForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Orbitals involving selected atoms"));
    resize(600, 520);
    auto* box = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout();
    EnumOccList = ChoiceList(this,
                             {"Enumerate only occupied orbitals", "Enumerate only unoccupied orbitals", "Enumerate all"},
                             0);
    EnumAlphaList =
        ChoiceList(this, {"Enumerate only alpha orbitals", "Enumerate only beta orbitals", "Enumerate all"}, 2);
    lists->addWidget(EnumOccList);
    lists->addWidget(EnumAlphaList);
    box->addLayout(lists);
    FullListBox = new QCheckBox(QStringLiteral("Show full list of orbitals (unsorted)"), this);
    box->addWidget(FullListBox);
    Memo1 = TextMemo(this);
    box->addWidget(Memo1, 1);
    CloseButton = AddCentredButton(*box, this, "Close");
    hfAlignForm(*this);

    const auto redo = [this] {
        // Must run before UpdateList, which takes a disabled occupation list to mean that all
        // orbitals are wanted.
        UpdateControls();
        UpdateList();
    };
    connect(EnumOccList, &QListWidget::currentRowChanged, this, redo);
    connect(EnumAlphaList, &QListWidget::currentRowChanged, this, redo);
    connect(FullListBox, &QCheckBox::toggled, this, redo);
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
}

// Defined here because the header only forward-declares TOrbitalsMatrixList, and unique_ptr needs
// the complete type to delete it.
TCheckMosForSelForm::~TCheckMosForSelForm() = default;

void TCheckMosForSelForm::UpdateControls() { EnumOccList->setEnabled(!FullListBox->isChecked()); }

void TCheckMosForSelForm::DoCheckMOs(const TOrbitalsMatrixList& orbs) {
    if (!hfCheckNotShownYetAndExpand(*this)) return;
    // A list without orbitals leaves the window closed and the earlier copy untouched.
    if (!orbs.OrbExisting) return;
    FOrbs = std::make_unique<TOrbitalsMatrixList>(orbs.FParentGeometry, orbs.JobLink());
    FOrbs->Assign(orbs, false);
    // Set before UpdateList, which passes this enabled state on as spinenabled.
    EnumAlphaList->setEnabled(SpinFilterApplies(*FOrbs));
    // The atoms of the request are fixed here; changing a filter later does not read them again.
    FSelAtoms = selected.GetAsIntArray();
    UpdateControls();
    UpdateList();
    hfSafeShow(*this);
}

void TCheckMosForSelForm::UpdateList() {
    if (!FOrbs) {
        Memo1->clear();
        return;
    }
    TSelAtomsListingOptions options;
    options.fulllist = FullListBox->isChecked();
    // The row number is cast straight to the enumerator, so the order of the items in the
    // constructor must follow TEnumOccFilter, and likewise TEnumSpinFilter below. currentRow() is
    // -1 when no row is current, and max turns that into row 0.
    options.occ = !EnumOccList->isEnabled() ? TEnumOccFilter::All
                                            : static_cast<TEnumOccFilter>(std::max(EnumOccList->currentRow(), 0));
    options.spinenabled = EnumAlphaList->isEnabled();
    options.spin = static_cast<TEnumSpinFilter>(std::max(EnumAlphaList->currentRow(), 0));
    std::vector<std::int32_t> header;
    const TIntArray now = selected.GetAsIntArray();
    // Indices count from 0 and the header from 1: index 4 is printed as 5.
    for (std::int32_t i = 0; i < now.Count(); ++i) header.push_back(now[i] + 1);
    SetMemoLines(*Memo1, SelectedAtomsListing(*FOrbs, FSelAtoms, header, options));
}

TOrbsAnalysisForm& OrbsAnalysisForm() {
    // A QPointer becomes null by itself when its window is destroyed, so this static never
    // dangles.
    static QPointer<TOrbsAnalysisForm> window;
    return LongLivedWindow(window);
}

TCheckMosForSelForm& CheckMosForSelForm() {
    static QPointer<TCheckMosForSelForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
