// The orbital choice dialog.
#include "orbitals/ui/choosemolorbs_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "foundation/ui/checklist_rows.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/ui/cubecoords_u.h"
#include "orbitals/ui/orbitalssource_u.h"
#include "platform/help_pages.h"

namespace qm {

namespace {

// The parent owns the button, so callers need not delete it. The caption is a mere sign, which
// leaves the tooltip to say what the button does.
QPushButton* SmallButton(QWidget* parent, const char* text, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setToolTip(QString::fromUtf8(hint));
    b->setFixedWidth(36);
    return b;
}

QSlider* Track(QWidget* parent, int maximum) {
    auto* t = new QSlider(Qt::Horizontal, parent);
    t->setRange(0, maximum);
    return t;
}

// False means the text is no number; the callers then leave the track or the box alone.
bool EditNumber(const QLineEdit& edit, double& value) { return TryStrToFloat(edit.text().toStdString(), value); }

}  // namespace

// Builds the widgets, sets their defaults and connects the signals last, so that filling in the
// defaults runs no handler. The cube controls start hidden and are shown only by
// GetRenderOrbitalsList.
TChooseMolOrbsForm::TChooseMolOrbsForm(QWidget* parent) : QDialog(parent) {
    auto* box = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    CheckList = new QListWidget(this);
    top->addWidget(CheckList, 1);
    auto* side = new QVBoxLayout();
    SelectAllButton = SmallButton(this, "+", "Select all orbitals");
    UnselectAllButton = SmallButton(this, "-", "Unselect all orbitals");
    InvertButton = SmallButton(this, "*", "Invert selection");
    IntervalButton = SmallButton(this, "[.]", "Select all orbitals in interval of selected ones");
    for (QPushButton* b : {SelectAllButton, UnselectAllButton, InvertButton, IntervalButton}) side->addWidget(b);
    side->addStretch();
    top->addLayout(side);
    box->addLayout(top, 1);

    CubeGroup = new QGroupBox(QStringLiteral("Cube density and size"), this);
    auto* grid = new QGridLayout(CubeGroup);
    grid->addWidget(new QLabel(QStringLiteral("Map points per angstrom:"), CubeGroup), 0, 0);
    PointsPerAngEdit = new QLineEdit(QStringLiteral("6"), CubeGroup);
    grid->addWidget(PointsPerAngEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Low quality"), CubeGroup), 0, 2);
    PointsPerAngTrack = Track(CubeGroup, PointsPerAngTrackMax);
    grid->addWidget(PointsPerAngTrack, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("High quality"), CubeGroup), 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Map size expansion:"), CubeGroup), 1, 0);
    MapSizeEdit = new QLineEdit(QStringLiteral("1.2"), CubeGroup);
    grid->addWidget(MapSizeEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Between atoms"), CubeGroup), 1, 2);
    MapSizeTrack = Track(CubeGroup, MapSizeTrackMax);
    grid->addWidget(MapSizeTrack, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Large cube"), CubeGroup), 1, 4);
    ExplicitButton = new QPushButton(QStringLiteral("Explicit coordinates"), CubeGroup);
    // The pressed state means that the box was entered by hand; RecomputeBox releases it as soon
    // as the box is derived from the two edits again.
    ExplicitButton->setCheckable(true);
    grid->addWidget(ExplicitButton, 2, 0);
    PointsLabel = new QLabel(CubeGroup);
    grid->addWidget(PointsLabel, 2, 1, 1, 4);
    box->addWidget(CubeGroup);

    auto* checks = new QHBoxLayout();
    SaveToCubeBox = new QCheckBox(QStringLiteral("Save to cube file"), this);
    DeleteOldCubesBox = new QCheckBox(QStringLiteral("Delete old cubes"), this);
    DeleteOldCubesBox->setChecked(true);
    SaveImagesBox = new QCheckBox(QStringLiteral("Save image for each orbital"), this);
    SaveImagesBox->setChecked(true);
    // Hidden yet ticked: GetRenderOrbitalsList still reads its state, so savemoimages comes out
    // true as long as nothing unticks the box.
    SaveImagesBox->hide();
    checks->addWidget(SaveToCubeBox);
    checks->addWidget(DeleteOldCubesBox);
    checks->addWidget(SaveImagesBox);
    checks->addStretch();
    box->addLayout(checks);

    auto* buttons = new QHBoxLayout();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CheckOrbitalsButton = new QPushButton(QStringLiteral("Check orbitals"), this);
    HelpButton = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* b : {OkButton, CancelButton, CheckOrbitalsButton, HelpButton}) buttons->addWidget(b);
    box->addLayout(buttons);
    CubeGroup->hide();
    SaveToCubeBox->hide();
    DeleteOldCubesBox->hide();

    // The tracks from the default edit texts (positions 11 and 5).
    {
        const QSignalBlocker a(PointsPerAngTrack);
        const QSignalBlocker b(MapSizeTrack);
        PointsPerAngTrack->setValue(PointsPerAngTrackPosition(6));
        MapSizeTrack->setValue(MapSizeTrackPosition(1.2));
    }
    resize(640, 560);
    AlignResizeForm(*this, 0.65, 612);

    connect(SelectAllButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckList, TRowsTick::All); });
    connect(UnselectAllButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckList, TRowsTick::Clear); });
    connect(InvertButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckList, TRowsTick::Invert); });
    connect(IntervalButton, &QPushButton::clicked, this, [this] { TickRowsBetweenTicked(*CheckList); });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // Only this button sets fres. Cancel, Escape and closing the window leave it false, which
        // is how GetOrbitalsList tells them apart from a confirmed choice.
        fres = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(CheckOrbitalsButton, &QPushButton::clicked, this, [this] {
        // FOrbitals is set only while the dialog runs from GetOrbitalsList, hence the test.
        if (FOrbitals) OrbitalsSourceForm().ShowOrbitals(*FOrbitals);
    });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/chooseorbswindow.html"); });
    connect(PointsPerAngTrack, &QSlider::valueChanged, this, [this](int p) { PointsTrackMoved(p); });
    connect(MapSizeTrack, &QSlider::valueChanged, this, [this](int p) { MapSizeTrackMoved(p); });
    // textEdited fires for typing but not for setText, so the texts written by the track handlers
    // do not come back here. With textChanged each track movement would also run the edit handler.
    connect(PointsPerAngEdit, &QLineEdit::textEdited, this, [this] { PointsEditChanged(); });
    connect(MapSizeEdit, &QLineEdit::textEdited, this, [this] { MapSizeEditChanged(); });
    // clicked is not emitted by setChecked, so releasing the button from code, as RecomputeBox
    // does, does not open the coordinates dialog.
    connect(ExplicitButton, &QPushButton::clicked, this, [this](bool down) { ExplicitClicked(down); });
}

// Derives the box from the atoms, a margin and a step in angstrom. FBox changes only on success;
// if no box results, the previous one and its displayed point count both stay.
void TChooseMolOrbsForm::SetCubeSize(double adddist, double step) {
    try {
        const std::optional<TCubeBox> box = CubeBoxAroundAtoms(FAtoms, FCenters, adddist, step);
        if (!box) return;
        FBox = *box;
        FHasBox = true;
        ShowPoints();
    } catch (const std::exception&) {
        // A step that is no positive number leaves the box as it was.
    }
}

void TChooseMolOrbsForm::ShowPoints() { PointsLabel->setText(QString::fromStdString(CubePointsText(FBox))); }

void TChooseMolOrbsForm::RecomputeBox() {
    // Comes before the texts are checked, so even an unfinished number ends the explicit mode,
    // while FBox itself keeps its values until both edits are valid.
    ExplicitButton->setChecked(false);
    double expansion = 0, points = 0;
    // Written as !(points > 0) so that NaN is refused along with zero and negative numbers, which
    // protects the division below. The expansion has no such limit here.
    if (!EditNumber(*MapSizeEdit, expansion) || !EditNumber(*PointsPerAngEdit, points) || !(points > 0)) return;
    // The edit holds points per angstrom, the box wants angstrom per point: 6 becomes a step of
    // about 0.167.
    SetCubeSize(expansion, 1 / points);
}

// The track dictates the text here, while PointsEditChanged goes the other way; both end in
// RecomputeBox, so the box follows whichever was used.
void TChooseMolOrbsForm::PointsTrackMoved(int position) {
    PointsPerAngEdit->setText(QString::fromStdString(PointsPerAngTrackText(position)));
    RecomputeBox();
}

void TChooseMolOrbsForm::MapSizeTrackMoved(int position) {
    MapSizeEdit->setText(QString::fromStdString(MapSizeTrackText(position)));
    RecomputeBox();
}

void TChooseMolOrbsForm::PointsEditChanged() {
    double v = 0;
    if (EditNumber(*PointsPerAngEdit, v)) {
        // Without the blocker the moved track would call PointsTrackMoved, which would replace
        // what the user is typing with the text of the track position.
        const QSignalBlocker block(PointsPerAngTrack);
        PointsPerAngTrack->setValue(PointsPerAngTrackPosition(v));
    }
    // Runs for unreadable text too: the track and the box then stay put, but the explicit button
    // is released.
    RecomputeBox();
}

void TChooseMolOrbsForm::MapSizeEditChanged() {
    double v = 0;
    // Same scheme as for the point density: the typed number stays as it is and the track follows
    // it silently.
    if (EditNumber(*MapSizeEdit, v)) {
        const QSignalBlocker block(MapSizeTrack);
        MapSizeTrack->setValue(MapSizeTrackPosition(v));
    }
    RecomputeBox();
}

void TChooseMolOrbsForm::ExplicitClicked(bool down) {
    // Releasing the button by hand changes nothing; the entered box stays in force until an edit
    // or a track is used.
    if (!down) return;
    // The coordinates dialog works on a copy, so cancelling it cannot leave FBox half changed.
    TCubeBox box = FBox;
    if (CubeCoordsForm().GetCubeCoordinates(box)) {
        FBox = box;
        FHasBox = true;
        ShowPoints();
    } else {
        // The click has already pressed the button, so a cancelled entry has to release it again
        // to match the box still in use.
        ExplicitButton->setChecked(false);
    }
}

// Fills the list, runs the dialog modally and returns the codes of the ticked rows. An empty
// optional means the dialog was not confirmed, which stays distinct from a confirmed choice with
// nothing ticked.
std::optional<std::vector<std::int32_t>> TChooseMolOrbsForm::GetOrbitalsList(const std::string& caption,
                                                                            const TOrbitalsMatrixList& orbitals,
                                                                            bool /*commonlist*/, bool alldefault,
                                                                            bool cangettotaldensity) {
    setWindowTitle(QString::fromStdString(caption));
    FOrbitals = &orbitals;
    // Row i of the list belongs to FEntries[i], and the ticks are read back by that index, so the
    // rows must not be sorted or filtered.
    FEntries = OrbitalChoiceEntries(orbitals, cangettotaldensity);
    CheckList->clear();
    for (const TOrbitalChoiceEntry& e : FEntries) {
        // Passing the list to the constructor both adds the row and gives the list ownership of
        // the item.
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), CheckList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Densities are never ticked in advance, not even with alldefault; the user has to ask for
        // them.
        const bool density = DecodeOrbitalSelectionCode(e.code).IsDensity();
        item->setCheckState(alldefault && !density ? Qt::Checked : Qt::Unchecked);
    }
    CheckList->setFocus();
    // The window can serve several calls, and a true left from an earlier Ok would turn a later
    // Cancel into a confirmation.
    fres = false;
    exec();
    // The list belongs to the caller and may be gone once this returns, so the pointer is not kept
    // beyond the dialog.
    FOrbitals = nullptr;
    if (!fres) return std::nullopt;
    std::vector<bool> checked(FEntries.size());
    for (int i = 0; i < CheckList->count(); ++i)
        checked[static_cast<std::size_t>(i)] = CheckList->item(i)->checkState() == Qt::Checked;
    return CheckedOrbitalCodes(FEntries, checked);
}

// Wraps GetOrbitalsList with the cube controls shown. The choice is filled in after a cancel as
// well, so the returned optional has to be tested before it is used.
std::optional<std::vector<std::int32_t>> TChooseMolOrbsForm::GetRenderOrbitalsList(const TOrbitalsMatrixList& orbitals,
                                                                                  bool hascubes,
                                                                                  TRenderChoice& choice) {
    CubeGroup->show();
    // Saving starts unticked on each call, whereas the delete box keeps its last state. With
    // hascubes false that box is merely disabled, and its tick is still reported.
    SaveToCubeBox->setChecked(false);
    SaveToCubeBox->show();
    DeleteOldCubesBox->show();
    DeleteOldCubesBox->setEnabled(hascubes);
    // Atoms and centres must be in place before RecomputeBox, which builds the box from them
    // through SetCubeSize.
    FAtoms = orbitals.FAtoms;
    FCenters = orbitals.FCenters;
    {
        const QSignalBlocker block(ExplicitButton);
        // The edit texts persist between calls, but a box from the last call belongs to the former
        // atoms, so it is derived anew.
        RecomputeBox();
    }
    // Blocks until the dialog closes; the settings below are therefore read in their final state.
    auto codes = GetOrbitalsList("Molecular orbitals to render", orbitals, true, false, true);
    choice.box = FBox;
    choice.deleteoldcubes = DeleteOldCubesBox->isChecked();
    choice.savetocubefile = SaveToCubeBox->isChecked();
    choice.savemoimages = SaveImagesBox->isChecked();
    // Hidden again so that a later plain GetOrbitalsList on the same window shows the orbital list
    // alone.
    CubeGroup->hide();
    SaveToCubeBox->hide();
    DeleteOldCubesBox->hide();
    return codes;
}

// One window is shared by the callers, so edit texts and ticks carry over between uses. A QPointer
// becomes null by itself when the window is destroyed, so it cannot dangle.
TChooseMolOrbsForm& ChooseMolOrbsForm() {
    static QPointer<TChooseMolOrbsForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
