// The atomic-property table window and the spin-spin table window.
#include "charts/ui/NMRShow_u.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/Form.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/spectrum_u.h"
#include "current/SceneGeneration.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "molecule/chemdata_u.h"
#include "platform/help_pages.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"
#include "results/resultdata_step.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Fills two tables from the results of one geometry: property values by atom or group of atoms,
// which can go on to an NMR spectrum, and spin-spin coupling constants. In the first window
// ShowValues stores the atoms and values, sets the controls and lists the atoms in the memo;
// UpdateOutGrid then makes one table row from each memo line, and the spectrum is read back from
// the table's cells. While that window is open it borrows the captions of the main picture, and
// closeEvent gives them back. In the second window ShowSSConsts stores the data and ShowVals
// writes both grids from it, again whenever the duplicate box is clicked.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The main picture again after its captions changed.
void RedrawMolecule() {
    // The scene is rebuilt before the redraw is ordered, so that the drawing picks up the new
    // captions. It is rebuilt even when there is no main window; only the redraw depends on one.
    GenerateScene();
    if (MainForm != nullptr) MainForm->OrderDrawing(false);
}

}  // namespace

TNMRShowForm::TNMRShowForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Atomic properties table"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    resize(620, 520);
    hfAlignForm(-0.98, 0);
}

TNMRShowForm::~TNMRShowForm() = default;

// Lays out the table and its options on the left and the memo of atom groups in a fixed-width
// panel on the right, then connects the buttons. The first three controls of the options row read
// as a formula, for example "183.6 - original value".
void TNMRShowForm::BuildControls() {
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->setObjectName("OriginGrid1");
    OriginGrid1->SetColCount(3);
    OriginGrid1->SetRowCount(5);
    OriginGrid1->SetFixedCols(1);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetEditing(true);
    OriginGrid1->SetDefaultColWidth(110);
    OriginGrid1->SetCell(0, 0, "Atoms");
    OriginGrid1->SetCell(1, 0, "Values");
    OriginGrid1->SetCell(2, 0, "Intensities");
    left->addWidget(OriginGrid1, 1);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    left->addWidget(CopyButton);
    auto* options = new QGridLayout();
    RecalcCheck = new QCheckBox(QStringLiteral("Recalculate values as:"), this);
    SignCombo = new QComboBox(this);
    SignCombo->addItems({QStringLiteral("+"), QStringLiteral("-")});
    // Index 0 is plus and index 1 is minus. ShowValues and PrepareNMR select by these positions
    // while UpdateOutGrid compares the text with "+", so a change to the items must keep both in
    // step.
    SignCombo->setCurrentIndex(1);
    OrigValueLabel = new QLabel(QStringLiteral("original value"), this);
    ReferenceCombo = new QComboBox(this);
    ReferenceCombo->setEditable(true);
    ReferenceCombo->addItems({QStringLiteral("183.6"), QStringLiteral("30.9")});
    options->addWidget(RecalcCheck, 0, 0);
    options->addWidget(ReferenceCombo, 0, 1);
    options->addWidget(SignCombo, 0, 2);
    options->addWidget(OrigValueLabel, 0, 3);
    IntensitiesCheck = new QCheckBox(QStringLiteral("Show intensities (for spectrum)"), this);
    options->addWidget(IntensitiesCheck, 1, 0, 1, 4);
    left->addLayout(options);
    auto* buttons = new QHBoxLayout();
    UpdateButton = new QPushButton(QStringLiteral("Update table"), this);
    ShowSpectrumButton = new QPushButton(QStringLiteral("Update and show NMR spectrum"), this);
    PrepareNMRButton = new QPushButton(QStringLiteral("Prepare NMR"), this);
    for (QPushButton* b : {UpdateButton, ShowSpectrumButton, PrepareNMRButton}) buttons->addWidget(b);
    left->addLayout(buttons);
    main->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    GroupsLabel = new QLabel(QStringLiteral("Groups of atoms"), this);
    GroupsMemo = new QPlainTextEdit(this);
    GroupsMemo->setObjectName("GroupsMemo");
    GroupsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(GroupsLabel);
    right->addWidget(GroupsMemo, 1);
    for (const char* hint : {"To group internally ", "exchanging atoms,", "write e.g. \"1 5 7\", etc"})
        right->addWidget(new QLabel(QString::fromUtf8(hint), this));
    auto* memobar = new QHBoxLayout();
    MemoCopyButton = new QPushButton(QStringLiteral("Copy"), this);
    MemoPasteButton = new QPushButton(QStringLiteral("Paste"), this);
    MemoClearButton = new QPushButton(QStringLiteral("Clear"), this);
    for (QPushButton* b : {MemoCopyButton, MemoPasteButton, MemoClearButton}) memobar->addWidget(b);
    right->addLayout(memobar);
    auto* closebar = new QHBoxLayout();
    HelpButton = new QPushButton(QStringLiteral("Help"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    closebar->addWidget(HelpButton);
    closebar->addWidget(CloseButton);
    right->addLayout(closebar);
    auto* panel = new QWidget(this);
    panel->setLayout(right);
    panel->setFixedWidth(190);
    main->addWidget(panel);

    ElementsMenu = new QMenu(this);
    // The clicked signal comes from the user and not from setChecked, so code that ticks this box
    // itself has to call RecalcCheckClick afterwards, as ShowValues and PrepareNMR do.
    connect(RecalcCheck, &QCheckBox::clicked, this, [this] { RecalcCheckClick(); });
    connect(UpdateButton, &QPushButton::clicked, this, [this] { UpdateOutGrid(IntensitiesCheck->isChecked()); });
    connect(ShowSpectrumButton, &QPushButton::clicked, this, [this] { UpdateAndShowNMRSpectrum(); });
    connect(PrepareNMRButton, &QPushButton::clicked, this, [this] { ShowElementsMenu(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(MemoCopyButton, &QPushButton::clicked, this, [this] {
        // The whole memo is copied whatever was selected before, and it stays selected afterwards.
        GroupsMemo->selectAll();
        Ui().SetClipboardText(GroupsMemo->toPlainText().toStdString());
    });
    connect(MemoPasteButton, &QPushButton::clicked, this,
            [this] { GroupsMemo->setPlainText(Q(Ui().ClipboardText())); });
    connect(MemoClearButton, &QPushButton::clicked, this, [this] { GroupsMemo->clear(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/atomicprops.html"); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // Brings the reference, sign and label into line with the box, which starts unticked, so they
    // begin disabled.
    RecalcCheckClick();
}

// ---------------------------------------------------------------------------------
// Entries

void TNMRShowForm::ShowAnyValues(const TStepGeometry& geometry, std::int32_t propnum, bool isNMR) {
    // For NMR the values start recalculated as the carbon reference minus the original value.
    // Other properties start with recalculation off and the controls at zero plus the original
    // value, so ticking the box alone does not shift the numbers.
    if (isNMR) ShowValues(geometry, propnum, true, cNMRCarbonReference, false, true);
    else ShowValues(geometry, propnum, false, 0, true, false);
}

// Loads one property of a geometry and opens the window. The order matters: UpdateOutGrid near the
// end works from FAtoms, FValues, the recalculation controls and the memo, so all of these have to
// be set before it runs.
void TNMRShowForm::ShowValues(const TStepGeometry& geometry, std::int32_t propnum, bool recalcvals,
                              double recalcbase, bool recalcplus, bool isnmr) {
    FAtoms = JobAtomTypes(geometry);
    FValues = AtomPropertyValues(geometry, propnum);
    FAtomsCount = static_cast<std::int32_t>(FAtoms.size());
    RecalcCheck->setChecked(recalcvals);
    RecalcCheckClick();
    // The combo box is editable, so the reference may be a number that is not in its list.
    ReferenceCombo->setEditText(Q(FloatToStr(recalcbase)));
    SignCombo->setCurrentIndex(recalcplus ? 0 : 1);
    PrepareNMRButton->setVisible(isnmr);
    ShowSpectrumButton->setVisible(isnmr);
    GroupsLabel->setText(isnmr ? QStringLiteral("Groups of atoms") : QStringLiteral("Atoms"));
    QStringList lines;
    for (std::int32_t i = 1; i <= FAtomsCount; ++i) lines << QString::number(i);
    GroupsMemo->setPlainText(lines.join('\n'));
    OriginGrid1->SetRowCount(5);
    OriginGrid1->SetFixedRows(1);
    for (std::int32_t row = 1; row <= 4; ++row) {
        // UpdateOutGrid leaves the cells of a row reported as unchanged alone, so old text in
        // these rows is blanked first.
        OriginGrid1->SetCell(0, row, {});
        OriginGrid1->SetCell(1, row, {});
    }
    // The picture labels the atoms with their numbers while the window is open; the
    // captions kept when it opened come back when it closes.
    if (!isVisible() && MainForm != nullptr && !FCaptionsBorrowed) {
        // This has to come before show(), because the test above relies on the window still being
        // hidden. A second call while the window is open must not save again, or the atom numbers
        // would replace the captions kept for the user.
        MainForm->SaveAtomicCaptionsAndShowNumbers();
        // Tells closeEvent that there are captions to give back.
        FCaptionsBorrowed = true;
    }
    RedrawMolecule();
    UpdateOutGrid(IntensitiesCheck->isChecked());
    show();
    // show() leaves a minimized window minimized, so it is restored explicitly before being
    // raised.
    if (isMinimized()) showNormal();
    raise();
}

void TNMRShowForm::RecalcCheckClick() {
    const bool on = RecalcCheck->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ReferenceCombo, SignCombo, OrigValueLabel}) w->setEnabled(on);
}

// ---------------------------------------------------------------------------------
// The table

std::vector<std::string> TNMRShowForm::GroupLines() const {
    std::vector<std::string> lines;
    const QString text = GroupsMemo->toPlainText();
    // Splitting an empty text would yield one empty line, so an empty memo is returned as no lines
    // at all.
    if (text.isEmpty()) return lines;
    for (const QString& l : text.split('\n')) lines.push_back(l.toStdString());
    return lines;
}

// Sets two columns, or three with intensities. The third heading is written on each switch to
// three columns, so it does not depend on the grid having kept it while the column was away.
void TNMRShowForm::SetColumns(bool withintensities) {
    OriginGrid1->SetColCount(withintensities ? 3 : 2);
    OriginGrid1->SetFixedCols(1);
    if (withintensities) OriginGrid1->SetCell(2, 0, "Intensities");
}

// Rebuilds the table from the memo and the stored values. Returns false if an Exception was
// reported to the user; rows written before it keep their new contents.
bool TNMRShowForm::UpdateOutGrid(bool withintensities) {
    SetColumns(withintensities);
    // Blank lines leave the memo.
    std::vector<std::string> lines = GroupLines();
    // Line i of the remaining list belongs to table row i + 1, so blank lines are removed from the
    // memo too and both stay aligned. The lines "1", "" and "5 7" become "1" and "5 7", and the
    // second group lands in row 2.
    const auto blanks = std::erase_if(lines, [](const std::string& l) { return !StringFilled(l); });
    if (blanks > 0) {
        QStringList kept;
        for (const std::string& l : lines) kept << Q(l);
        // Done only when something was removed, since setPlainText resets the cursor and the undo
        // history.
        GroupsMemo->setPlainText(kept.join('\n'));
    }
    // One extra row holds the headings; an empty memo leaves just that row.
    OriginGrid1->SetRowCount(static_cast<std::int32_t>(lines.size()) + 1);
    OriginGrid1->SetFixedRows(1);
    try {
        TPropTableRecount recount;
        if (RecalcCheck->isChecked()) {
            // The reference is parsed only while recalculation is ticked, so text left in the
            // disabled box cannot stop the update. Otherwise recount keeps its default state.
            recount.reference = StrToFloat(ReferenceCombo->currentText().toStdString());
            recount.plus = SignCombo->currentText() == QStringLiteral("+");
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TPropGroupRow row = PropGroupRow(lines[i], FAtoms, FValues, recount, withintensities);
            // The cells of such a row keep the text they already have.
            if (row.unchanged) continue;
            const auto r = static_cast<std::int32_t>(i) + 1;
            OriginGrid1->SetCell(0, r, row.atoms);
            OriginGrid1->SetCell(1, r, row.value);
            // The intensity is optional and is written only when the row carries one.
            if (row.intensity) OriginGrid1->SetCell(2, r, *row.intensity);
        }
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

void TNMRShowForm::UpdateAndShowNMRSpectrum() {
    // The spectrum needs the third column, so intensities are switched on whatever the user had
    // chosen.
    IntensitiesCheck->setChecked(true);
    UpdateOutGrid(true);
    // Let the table repaint before the spectrum window opens.
    ProcessMessages();
    SleepWithMessages(100);
    ProcessMessages();
    std::vector<std::string> values, intensities;
    // Row 0 holds the headings. The texts are collected as two parallel lists, with one entry in
    // each per table row.
    for (std::int32_t row = 1; row < OriginGrid1->RowCount(); ++row) {
        values.push_back(OriginGrid1->Cell(1, row));
        intensities.push_back(OriginGrid1->Cell(2, row));
    }
    // The column count is read here, after the messages were processed, because a click handled
    // meanwhile can have changed the table.
    const std::vector<TNMRLine> lines = NMRSpectrumLines(values, intensities, OriginGrid1->ColCount() == 3);
    if (lines.empty()) {
        Ui().ShowMessage("Press \"Update table\" first.");
        return;
    }
    // Both arrays grow together, so x[i] and y[i] describe the same line: its shift and its
    // intensity.
    TDoubleArray x, y;
    for (const TNMRLine& l : lines) {
        x.Add(l.shift);
        y.Add(l.intensity);
    }
    SpectrumForm().ViewSpectrum(x, y, "NMR shifts", "Intensities", "NMR spectrum", true);
}

void TNMRShowForm::ShowElementsMenu() {
    // Clearing first keeps repeated openings from adding the 105 elements again.
    ElementsMenu->clear();
    for (std::int32_t z = 1; z <= 105; ++z)
        ElementsMenu->addAction(Q(AtomTypeName(z)), this, [this, z] { PrepareNMR(z); });
    // popup returns at once; PrepareNMR runs later, when an element is picked. That is why the
    // actions capture z by value.
    ElementsMenu->popup(hfExecPopupPoint(*PrepareNMRButton));
}

// Sets the controls and the memo for one element: intensities on, and values recalculated as that
// element's reference minus the original. The table values are not computed here; they follow when
// one of the update buttons is pressed.
void TNMRShowForm::PrepareNMR(std::int32_t z) {
    IntensitiesCheck->setChecked(true);
    RecalcCheck->setChecked(true);
    RecalcCheckClick();
    ReferenceCombo->setEditText(Q(FloatToStr(NMRReferenceFor(z))));
    SignCombo->setCurrentIndex(1);
    SetColumns(true);
    QStringList lines;
    // The groups come from the atoms stored by ShowValues and replace whatever the memo held.
    for (const std::string& l : NMRPreparedGroups(FAtoms, z)) lines << Q(l);
    GroupsMemo->setPlainText(lines.join('\n'));
}

// Drops the stored data and returns the captions. They have to be restored before RedrawMolecule,
// or the picture would be rebuilt with the atom numbers still on it.
void TNMRShowForm::closeEvent(QCloseEvent* event) {
    FAtoms.clear();
    FValues.clear();
    FAtomsCount = 0;
    if (FCaptionsBorrowed && MainForm != nullptr) MainForm->RestoreAtomicCaptions();
    // Cleared so that the next opening saves the captions afresh.
    FCaptionsBorrowed = false;
    RedrawMolecule();
    QWidget::closeEvent(event);
}

TNMRShowForm& NMRShowForm() {
    // A QPointer turns null by itself when its window is destroyed, so the static never points to
    // a deleted form.
    static QPointer<TNMRShowForm> form;
    return LongLivedWindow(form);
}

// ---------------------------------------------------------------------------------
// Spin-spin constants

TSpinSpinConstShowForm::TSpinSpinConstShowForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Builds two tab pages over the same constants: a square atom-by-atom table and a list with
    // one row per pair. The grids get their final sizes in ShowVals.
    setWindowTitle(QStringLiteral("NMR spin-spin coupling constants"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* main = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* big = new QWidget(pages);
    auto* bl = new QVBoxLayout(big);
    BigGrid = new TOriginGrid(big);
    BigGrid->setObjectName("BigGrid");
    BigGrid->SetDefaultColWidth(80);
    DuplicateCheck = new QCheckBox(QStringLiteral("Duplicate the values below the diagonal"), big);
    BigCopyButton = new QPushButton(QStringLiteral("Copy"), big);
    bl->addWidget(BigGrid, 1);
    auto* bb = new QHBoxLayout();
    bb->addWidget(DuplicateCheck, 1);
    bb->addWidget(BigCopyButton);
    bl->addLayout(bb);
    pages->addTab(big, QStringLiteral("Big table"));
    auto* narrow = new QWidget(pages);
    auto* nl = new QVBoxLayout(narrow);
    NarrowGrid = new TOriginGrid(narrow);
    NarrowGrid->setObjectName("NarrowGrid");
    NarrowGrid->SetColCount(3);
    NarrowGrid->SetRowCount(2);
    // Both atom columns are ordinary cells here, unlike the big table, whose first column is
    // fixed.
    NarrowGrid->SetFixedCols(0);
    NarrowGrid->SetFixedRows(1);
    NarrowGrid->SetDefaultColWidth(100);
    NarrowGrid->SetCell(0, 0, "Atom 1");
    NarrowGrid->SetCell(1, 0, "Atom 2");
    NarrowGrid->SetCell(2, 0, "Isotropic");
    NarrowCopyButton = new QPushButton(QStringLiteral("Copy"), narrow);
    nl->addWidget(NarrowGrid, 1);
    nl->addWidget(NarrowCopyButton, 0, Qt::AlignRight);
    pages->addTab(narrow, QStringLiteral("Narrow table"));
    main->addWidget(pages, 1);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    main->addWidget(CloseButton, 0, Qt::AlignRight);
    // Redraws from the stored constants, so the geometry is not needed again after ShowSSConsts.
    connect(DuplicateCheck, &QCheckBox::clicked, this, [this] { ShowVals(); });
    connect(BigCopyButton, &QPushButton::clicked, this, [this] { BigGrid->CopyAllToClipboard(); });
    connect(NarrowCopyButton, &QPushButton::clicked, this, [this] { NarrowGrid->CopyAllToClipboard(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    resize(640, 480);
    AlignForm(*this);
}

TSpinSpinConstShowForm::~TSpinSpinConstShowForm() = default;

// Takes what it needs from the geometry into FAtoms and FConstants before ShowVals, which reads
// only these and the duplicate box.
void TSpinSpinConstShowForm::ShowSSConsts(const TStepGeometry& geometry) {
    FAtoms = JobAtomTypes(geometry);
    FConstants = StepSpinSpinConstants(geometry);
    ShowVals();
    show();
    if (isMinimized()) showNormal();
    raise();
}

void TSpinSpinConstShowForm::ShowVals() {
    const auto big = SpinSpinBigTable(FAtoms, FConstants, DuplicateCheck->isChecked());
    // The table is square and its size already includes the heading row and column, so nothing is
    // added here, unlike for the narrow grid below.
    const auto n = static_cast<std::int32_t>(big.size());
    BigGrid->SetColCount(n);
    BigGrid->SetRowCount(n);
    BigGrid->SetFixedCols(1);
    BigGrid->SetFixedRows(1);
    // The table is indexed row first but SetCell takes the column first: big[2][1] goes to column
    // 1 of row 2.
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c < n; ++c)
            BigGrid->SetCell(c, r, big[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    const auto rows = SpinSpinNarrowRows(FConstants);
    // The rows come without headings, so one is added to the count and entry r goes to grid row r
    // + 1. With four pairs the grid has five rows and the last pair is in row 4.
    NarrowGrid->SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    NarrowGrid->SetFixedRows(1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::int32_t c = 0; c < 3; ++c)
            NarrowGrid->SetCell(c, static_cast<std::int32_t>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
}

TSpinSpinConstShowForm& SpinSpinConstShowForm() {
    // Holds the single window in the same way as NMRShowForm.
    static QPointer<TSpinSpinConstShowForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
