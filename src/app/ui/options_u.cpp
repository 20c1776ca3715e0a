/*
 * Moves the program's options between the global Options and the widgets of the "Preferences"
 * dialog. EditOptions fills the widgets from Options and runs the dialog; "OK" writes them back
 * through ApplyChanges, saves them if asked and redraws the picture if an axis button was clicked,
 * while "Cancel" leaves Options as it was. The constructor builds the tabs first, because its
 * later connections use their widgets. Sliders, option values and TrackFullScales are matched by
 * position in parallel arrays, and several lists and combo boxes store their row index as the
 * option itself, so the order of these items matters.
 */
#include "app/ui/options_u.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <exception>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Help_u.h"
#include "current/CameraFitting.h"
#include "current/SceneGeneration.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// A string_view need not end with a zero, so its length is passed along.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The shortest text that reads back to the same number ("0.0001", "0.3", "1e-05").
QString ShortestText(double value) {
    // The longest shortest form of a double has 24 characters, as in "-2.2250738585072014e-308",
    // so 64 are enough and the error code needs no test. to_chars writes no closing zero; the
    // length comes from result.ptr. It also writes a point as decimal separator whatever the
    // locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// Maps 0..fullscale onto 0..TrackMax, rounded to the nearest position: half of fullscale lands in
// the middle of the track. ApplyChanges does the reverse.
int TrackPosition(double value, double fullscale) {
    const double position = std::nearbyint(Toptionsform::TrackMax * value / fullscale);
    // A NaN would pass through clamp, and casting it to int is undefined, so NaN and infinity are
    // sent to 0 first. Finite values outside the scale end up at the nearer end of the track.
    if (!std::isfinite(position)) return 0;
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(Toptionsform::TrackMax)));
}

QSlider* MakeTrack(QWidget* parent, const char* name) {
    auto* track = new QSlider(Qt::Horizontal, parent);
    track->setObjectName(name);
    // The same TrackMax is used in both conversions between option and position, so the range must
    // not be set on its own.
    track->setRange(0, Toptionsform::TrackMax);
    track->setTickPosition(QSlider::TicksBelow);
    track->setTickInterval(5);
    track->setPageStep(5);
    return track;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
    check->setObjectName(name);
    return check;
}

// Adds one unticked row per name, in the order of the names. That order is the link to the
// options: row i stands for element i of the bool array in the two functions below.
void FillCheckList(QListWidget& list, const auto& names) {
    for (std::string_view name : names) {
        auto* item = new QListWidgetItem(Text(name), &list);
        // The flags leave out ItemIsSelectable, so a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Ticks row i from values[i]. The loop stops at the shorter of the two, so a list with fewer rows
// than the array has elements never leads to a null item.
template <std::size_t N>
void CheckListFromOptions(QListWidget& list, const std::array<bool, N>& values) {
    for (std::size_t i = 0; i < N && static_cast<int>(i) < list.count(); ++i)
        list.item(static_cast<int>(i))->setCheckState(values[i] ? Qt::Checked : Qt::Unchecked);
}

// The way back from rows to flags. Elements beyond the last row keep the value they had.
template <std::size_t N>
void CheckListToOptions(const QListWidget& list, std::array<bool, N>& values) {
    for (std::size_t i = 0; i < N && static_cast<int>(i) < list.count(); ++i)
        values[i] = list.item(static_cast<int>(i))->checkState() == Qt::Checked;
}

// A text that cannot be read as a number gives the fallback, so the user gets no message about it.
double ThresholdFromText(const QString& text, double fallback) {
    double value = 0;
    return TryStrToFloatFree(text.toStdString(), value) ? value : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Creation

Toptionsform::Toptionsform(QWidget* parent) : QDialog(parent) {
    setObjectName("optionsform");
    setWindowTitle("Preferences");
    // This replaces the whole set of flags: title, system menu and close button stay, without a
    // "?" button or buttons to minimize and maximize.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    column->addWidget(PageControl1, 1);
    // The order of these calls is the order of the tabs. "Common" comes first, and EditOptions
    // relies on that when it opens index 0.
    BuildCommonTab();
    BuildInterfaceTab();
    BuildFileTabs();

    // The bottom panel.
    auto* bottom = new QHBoxLayout;
    saveprefscheck = MakeCheck(this, "saveprefscheck", "Save preferences");
    HelpButton = new QPushButton("Help", this);
    HelpButton->setObjectName("HelpButton");
    okbutton = new QPushButton("OK", this);
    okbutton->setObjectName("okbutton");
    okbutton->setDefault(true);
    closebutton = new QPushButton("Cancel", this);
    closebutton->setObjectName("closebutton");
    bottom->addWidget(saveprefscheck);
    bottom->addStretch(1);
    bottom->addWidget(okbutton);
    bottom->addWidget(closebutton);
    bottom->addWidget(HelpButton);
    column->addLayout(bottom);

    connect(okbutton, &QPushButton::clicked, this, [this] { okbuttonClick(); });
    connect(closebutton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage(PreferencesHelpPage); });
    // Choices meant for the next start tick "Save preferences" themselves.
    for (QCheckBox* check : {autoshowfirsthelpcheck, autoshowdraghelpcheck})
        connect(check, &QCheckBox::clicked, saveprefscheck, [this] { saveprefscheck->setChecked(true); });
    // activated, like clicked above, comes from the user's action and not from setCurrentIndex, so
    // filling the dialog does not tick the box.
    connect(DefaultViewTypeCombo, &QComboBox::activated, saveprefscheck, [this] { saveprefscheck->setChecked(true); });
    // Records that an axis button was clicked, even if it was already the checked one. setChecked
    // in UpdateComponents does not emit clicked, so filling the dialog leaves the flag alone.
    for (QToolButton* button : {VY1Button, VYm1Button})
        connect(button, &QToolButton::clicked, this, [this] { FViewOrientChanged = true; });

    // The size is fixed before the window is placed.
    setFixedSize(646, 344);
    hfAlignForm(*this, 0, -0.5);
}

void Toptionsform::BuildCommonTab() {
    auto* page = new QWidget(PageControl1);
    auto* grid = new QGridLayout(page);
    autoshowfirsthelpcheck = MakeCheck(page, "autoshowfirsthelpcheck", "Show help window at startup");
    grid->addWidget(autoshowfirsthelpcheck, 0, 0, 1, 2);
    grid->addWidget(new QLabel("Show hints:", page), 1, 0);
    SpecHintsCheckList = new QListWidget(page);
    SpecHintsCheckList->setObjectName("SpecHintsCheckList");
    FillCheckList(*SpecHintsCheckList, SpecialHintNames);
    grid->addWidget(SpecHintsCheckList, 2, 0);
    grid->addWidget(new QLabel("Show warnings:", page), 3, 0);
    SpecWarningsCheckList = new QListWidget(page);
    SpecWarningsCheckList->setObjectName("SpecWarningsCheckList");
    SpecWarningsCheckList->setMaximumHeight(64);
    FillCheckList(*SpecWarningsCheckList, SpecialWarningsNames);
    grid->addWidget(SpecWarningsCheckList, 4, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("View axes orientation:", page));
    auto* orientation = new QHBoxLayout;
    // A button group is exclusive by default, so exactly one direction stays checked once one has
    // been set. ApplyChanges can therefore look at VY1Button alone.
    auto* group = new QButtonGroup(page);
    VY1Button = new QToolButton(page);
    VY1Button->setObjectName("VY1Button");
    VY1Button->setText("Y axis up");
    VYm1Button = new QToolButton(page);
    VYm1Button->setObjectName("VYm1Button");
    VYm1Button->setText("Y axis down");
    for (QToolButton* button : {VY1Button, VYm1Button}) {
        button->setCheckable(true);
        group->addButton(button);
        orientation->addWidget(button);
    }
    orientation->addStretch(1);
    right->addLayout(orientation);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    DefaultViewTypeCombo = new QComboBox(page);
    DefaultViewTypeCombo->setObjectName("DefaultViewTypeCombo");
    // Index 1 has to stay "Perspective": UpdateComponents and ApplyChanges convert between that
    // index and DefaultPerspective.
    DefaultViewTypeCombo->addItems({"Isometry", "Perspective"});
    form->addRow("Default view type:", DefaultViewTypeCombo);
    StructComparerStyle = new QComboBox(page);
    StructComparerStyle->setObjectName("StructComparerStyle");
    // The index is stored directly as MergeStructuresVisualizationType, so inserting or moving an
    // entry changes the meaning of stored values.
    StructComparerStyle->addItems(
        {"No difference", "Different colors 1", "Different colors 2", "Transparency", "Grid on atoms", "Numbers"});
    form->addRow("Structures comparer style (second structure selection):", StructComparerStyle);
    CoordsFormatCombo = new QComboBox(page);
    CoordsFormatCombo->setObjectName("CoordsFormatCombo");
    CoordsFormatCombo->clear();
    // The index is cast to TCoordFormat in ApplyChanges, so the names have to follow the order of
    // that enumeration.
    for (std::string_view name : CoordFormatNames) CoordsFormatCombo->addItem(Text(name));
    form->addRow("Default coords format:", CoordsFormatCombo);
    right->addLayout(form);
    right->addStretch(1);
    // The right column spans grid rows 1 to 4, beside both check lists and their labels.
    grid->addLayout(right, 1, 1, 4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Kept with their options; not shown.
    alwaysdrawfinecheck = MakeCheck(page, "alwaysdrawfinecheck", "Accurate rendering for export pictures");
    autodrawfinecheck = MakeCheck(page, "autodrawfinecheck", "Auto redraw anti-aliased picture");
    freeextcheck = MakeCheck(page, "freeextcheck", "Any extensions for GAMESS/Gaussian");
    autoshowdraghelpcheck = MakeCheck(page, "autoshowdraghelpcheck", "Show hint about drag mode");
    // These boxes belong to no layout, so without hide() they would appear on top of each other in
    // the corner of the page.
    for (QCheckBox* hidden : {alwaysdrawfinecheck, autodrawfinecheck, freeextcheck, autoshowdraghelpcheck})
        hidden->hide();
    PageControl1->addTab(page, "Common");
}

void Toptionsform::BuildInterfaceTab() {
    auto* page = new QWidget(PageControl1);
    auto* column = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    auto* keys = new QGroupBox("Key scroll sensitivity", page);
    auto* keysform = new QFormLayout(keys);
    msangstremsaddtrack = MakeTrack(keys, "msangstremsaddtrack");
    mskamzmulttrack = MakeTrack(keys, "mskamzmulttrack");
    mssceneradsaddtrack = MakeTrack(keys, "mssceneradsaddtrack");
    msatomaddtrack = MakeTrack(keys, "msatomaddtrack");
    // This slider gets no row and stays hidden, but it has to exist: Tracks() returns it, and its
    // option is read and written through it like the others.
    mskameraradsaddtrack = MakeTrack(keys, "mskameraradsaddtrack");
    mskameraradsaddtrack->hide();
    keysform->addRow("Moving:", msangstremsaddtrack);
    keysform->addRow("Scaling:", mskamzmulttrack);
    keysform->addRow("Rotation:", mssceneradsaddtrack);
    keysform->addRow("Dragging:", msatomaddtrack);
    row->addWidget(keys, 1);
    auto* mouse = new QGroupBox("Mouse scroll sensitivity", page);
    auto* mouseform = new QFormLayout(mouse);
    HeightRotAngletrack = MakeTrack(mouse, "HeightRotAngletrack");
    HeightMoveRangetrack = MakeTrack(mouse, "HeightMoveRangetrack");
    mouseform->addRow("Moving:", HeightMoveRangetrack);
    mouseform->addRow("Rotation:", HeightRotAngletrack);
    // Aligned to the top, because this group has fewer rows than its neighbour and would otherwise
    // be stretched to the same height.
    row->addWidget(mouse, 1, Qt::AlignTop);
    column->addLayout(row);
    auto* planes = new QHBoxLayout;
    transpplanescheck = MakeCheck(page, "transpplanescheck", "Select dihedrals");
    planes->addWidget(transpplanescheck);
    planes->addWidget(new QLabel("with transparent planes", page));
    planes->addStretch(1);
    column->addLayout(planes);
    column->addStretch(1);
    PageControl1->addTab(page, "Interface");
}

void Toptionsform::BuildFileTabs() {
    // Adds an empty page and returns it; the layout set on the page afterwards takes over its
    // contents. Tabs appear in the order of the calls.
    const auto tab = [this](const char* caption) {
        auto* page = new QWidget(PageControl1);
        PageControl1->addTab(page, caption);
        return page;
    };
    const auto edit = [](QWidget* page, const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        return e;
    };

    QWidget* gaussian = tab("Gaussian");
    auto* gaussianform = new QFormLayout(gaussian);
    formchkedit = edit(gaussian, "formchkedit");
    gaussianform->addRow("Formchk utility:", formchkedit);

    QWidget* gamess = tab("Gamess");
    auto* gamessform = new QFormLayout(gamess);
    GamBondThresholdEdit = edit(gamess, "GamBondThresholdEdit");
    GamBondThresholdEdit->setMaximumWidth(120);
    gamessform->addRow("Bond order threshold for visualization:", GamBondThresholdEdit);
    ShowGamBondsCheck = MakeCheck(gamess, "ShowGamBondsCheck", "Show bonds from GAMESS output files");
    gamessform->addRow(ShowGamBondsCheck);

    QWidget* cif = tab(".cif files");
    auto* cifform = new QFormLayout(cif);
    CutOverlapAtomsCifCheck = MakeCheck(cif, "CutOverlapAtomsCifCheck", "Cut overlapping atoms when reading .cif files");
    cifform->addRow(CutOverlapAtomsCifCheck);
    DistAutoCutThreshold = edit(cif, "DistAutoCutThreshold");
    DistManualCutThreshold = edit(cif, "DistManualCutThreshold");
    for (QLineEdit* e : {DistAutoCutThreshold, DistManualCutThreshold}) e->setMaximumWidth(120);
    cifform->addRow("Atom distance threshold for auto cutting, Angs:", DistAutoCutThreshold);
    cifform->addRow("Atom distance threshold for manual cutting, Angs:", DistManualCutThreshold);

    QWidget* other = tab("Other");
    auto* othercolumn = new QVBoxLayout(other);
    ShowPrAxesAfterSetMomInCheck =
        MakeCheck(other, "ShowPrAxesAfterSetMomInCheck",
                  "Show principal axes after setting the moments of inertia of molecule");
    HideShadowsForBigNumAtomsCheck = MakeCheck(other, "HideShadowsForBigNumAtomsCheck",
                                               "Do not draw shadows if the number of atoms is bigger than 200");
    othercolumn->addWidget(ShowPrAxesAfterSetMomInCheck);
    othercolumn->addWidget(HideShadowsForBigNumAtomsCheck);
    othercolumn->addStretch(1);
}

// The one place that fixes the order of the sliders. The value arrays in UpdateComponents and
// ApplyChanges and the scales in TrackFullScales follow it, so a new slider has to go to the same
// position in all of them. With a mismatch the code still compiles but writes one option into
// another.
std::array<QSlider*, 7> Toptionsform::Tracks() const {
    return {msangstremsaddtrack, mskamzmulttrack, mssceneradsaddtrack, msatomaddtrack,
            mskameraradsaddtrack, HeightRotAngletrack, HeightMoveRangetrack};
}

// ---------------------------------------------------------------------------------
// Filling and writing back

void Toptionsform::UpdateComponents() {
    // Everything here is set through setters that do not emit clicked or activated, so filling the
    // widgets triggers none of the handlers that react to the user.
    const TOptionsData& o = Options;
    autoshowfirsthelpcheck->setChecked(o.FShowBasInterfaceHelp);
    CheckListFromOptions(*SpecHintsCheckList, o.ShowSpecialHints);
    CheckListFromOptions(*SpecWarningsCheckList, o.ShowSpecialWarnings);
    alwaysdrawfinecheck->setChecked(o.AlwaysDrawFine);
    autodrawfinecheck->setChecked(o.AutoDrawFine);
    freeextcheck->setChecked(o.FreeExt);
    transpplanescheck->setChecked(o.DrawPlanesForDihedrals);
    ShowGamBondsCheck->setChecked(o.ShowGamessBonds);
    CutOverlapAtomsCifCheck->setChecked(o.CutCoordsForCifFiles);
    ShowPrAxesAfterSetMomInCheck->setChecked(o.FShowPrAxesAfterSetting);
    HideShadowsForBigNumAtomsCheck->setChecked(o.FHideShadowsIfNumberOfAtomsBigger200);

    // Same order as Tracks().
    const std::array<double, 7> values = {o.msangstremsadd, o.mskamzmult,     o.mssceneradsadd, o.msatomsmalladd,
                                          o.mskameraradsadd, o.HeightRotAngle, o.HeightMoveRange};
    const std::array<QSlider*, 7> tracks = Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i]->setValue(TrackPosition(values[i], TrackFullScales[i]));

    (o.VyKoef < 1 ? VYm1Button : VY1Button)->setChecked(true);
    DefaultViewTypeCombo->setCurrentIndex(o.DefaultPerspective ? 1 : 0);
    formchkedit->setText(QString::fromStdString(o.files.formchk));
    // A threshold below -1000000 stands for "none" and is shown as an empty edit instead of a huge
    // negative number.
    GamBondThresholdEdit->setText(o.BondOrderThreshold < -1000000 ? QString() : ShortestText(o.BondOrderThreshold));
    DistAutoCutThreshold->setText(ShortestText(o.CutCoordsCifTheshold));
    DistManualCutThreshold->setText(ShortestText(o.CutCoordsCifBigThreshold));
    StructComparerStyle->setCurrentIndex(o.MergeStructuresVisualizationType);
    CoordsFormatCombo->setCurrentIndex(o.DefaultCoordFormat);
    // Saving has to be asked for anew each time the dialog opens.
    saveprefscheck->setChecked(false);
    // The form is kept between uses, so a click from an earlier session that was cancelled would
    // otherwise still cause a redraw.
    FViewOrientChanged = false;
}

// Writes all widgets back first and only then tells the rest of the program, so that whoever reads
// Options during the update finds the complete new set.
void Toptionsform::ApplyChanges() {
    TOptionsData& o = Options;
    o.FShowBasInterfaceHelp = autoshowfirsthelpcheck->isChecked();
    CheckListToOptions(*SpecHintsCheckList, o.ShowSpecialHints);
    CheckListToOptions(*SpecWarningsCheckList, o.ShowSpecialWarnings);
    o.AlwaysDrawFine = alwaysdrawfinecheck->isChecked();
    o.AutoDrawFine = autodrawfinecheck->isChecked();
    o.FreeExt = freeextcheck->isChecked();
    o.DrawPlanesForDihedrals = transpplanescheck->isChecked();
    o.ShowGamessBonds = ShowGamBondsCheck->isChecked();
    o.CutCoordsForCifFiles = CutOverlapAtomsCifCheck->isChecked();
    o.FShowPrAxesAfterSetting = ShowPrAxesAfterSetMomInCheck->isChecked();
    o.FHideShadowsIfNumberOfAtomsBigger200 = HideShadowsForBigNumAtomsCheck->isChecked();
    o.DefaultPerspective = DefaultViewTypeCombo->currentIndex() == 1;

    // Pointers to the same options in the same order as Tracks(), so that the loop can write
    // through them.
    const std::array<double*, 7> values = {&o.msangstremsadd,  &o.mskamzmult,     &o.mssceneradsadd, &o.msatomsmalladd,
                                           &o.mskameraradsadd, &o.HeightRotAngle, &o.HeightMoveRange};
    const std::array<QSlider*, 7> tracks = Tracks();
    // Position 0 gives 0, the middle half of the full scale and TrackMax the full scale. Options
    // therefore come back in steps of full scale / TrackMax. The cast makes the whole calculation
    // run in floating point.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        *values[i] = static_cast<double>(tracks[i]->value()) * TrackFullScales[i] / TrackMax;

    // The option holds only a sign: 1 for Y up, -1 for Y down.
    o.VyKoef = VY1Button->isChecked() ? 1 : -1;
    o.files.formchk = formchkedit->text().toStdString();
    double threshold = NoBondOrderThreshold;
    const std::string text = GamBondThresholdEdit->text().toStdString();
    // Assigned again after a failed parse, so the result does not depend on what the attempt left
    // in `threshold`.
    if (!TryStrToFloat(text, threshold)) threshold = NoBondOrderThreshold;
    o.BondOrderThreshold = threshold;
    // An unreadable text falls back to 0.0001 here and to 0.3 for manual cutting.
    o.CutCoordsCifTheshold = ThresholdFromText(DistAutoCutThreshold->text(), 1e-4);
    o.CutCoordsCifBigThreshold = ThresholdFromText(DistManualCutThreshold->text(), 0.3);
    // A combo box without a selection reports -1; max turns that into the first entry, here and
    // for the coordinate format.
    o.MergeStructuresVisualizationType = std::max(StructComparerStyle->currentIndex(), 0);
    o.DefaultCoordFormat = static_cast<TCoordFormat>(std::max(CoordsFormatCombo->currentIndex(), 0));

    // With a main window the new options are passed on through it; without one they go straight to
    // the renderer.
    if (MainForm) {
        MainForm->SetCurCoordFormat(o.DefaultCoordFormat);
        MainForm->UpdateOptionsParams();
    } else {
        ApplyOptionsToRenderer();
    }
}

void Toptionsform::okbuttonClick() {
    ApplyChanges();
    // Comes after ApplyChanges, because Save has to write the new values.
    if (saveprefscheck->isChecked()) {
        // The exception is caught here because Qt does not support exceptions that leave a slot.
        // The dialog still closes after the message.
        try {
            Options.Save();
        } catch (const std::exception& e) {
            // The options stay changed for this run.
            Ui().ShowError(std::string("The preferences could not be saved: ") + e.what());
        }
    }
    // Coordinates and scene are brought up to date before the drawing is ordered, so the picture
    // is drawn from the new orientation. This is skipped when no axis button was clicked.
    if (FViewOrientChanged && MainForm) {
        UpdateShownKoordinates();
        GenerateScene();
        MainForm->OrderDrawing(true);
    }
    accept();
}

// Filling before each run discards what was left in the widgets by a cancelled session. The result
// of exec() is not needed, since okbuttonClick has done all the work by the time it returns.
void Toptionsform::EditOptions() {
    UpdateComponents();
    PageControl1->setCurrentIndex(0);
    exec();
}

Toptionsform& OptionsForm() {
    // The static pointer keeps the window between calls and turns null by itself when the window
    // is deleted.
    static QPointer<Toptionsform> form;
    return LongLivedWindow(form);
}

}  // namespace qm
