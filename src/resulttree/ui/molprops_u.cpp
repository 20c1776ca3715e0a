/*
 * Builds the molecular properties window and the orbital source dialog, both laid out in code. The
 * properties table is recomputed as a whole from ResultData, the current molecule and the three
 * digit fields each time the window is opened through ShowCurParams, Update is pressed or the atom
 * list changes. Typing in a digit field alone therefore leaves the table as it was. Each window is
 * reached through an accessor that creates it on first use and returns that object again while it
 * exists.
 */
#include "resulttree/ui/molprops_u.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/ui/OriginGrid_u.h"
#include "current/MolCopies.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_store.h"

namespace qm {

// Qt::Window keeps this a separate top-level window even when a parent is passed. The child
// widgets belong to Qt's parent chain, so they go with the form and need no delete.
TMolPropsForm::TMolPropsForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName("MolPropsForm");
    setWindowTitle("Molecular properties");
    auto* column = new QVBoxLayout(this);
    OriginGrid1 = new TOriginGrid(this);
    OriginGrid1->setObjectName("OriginGrid1");
    OriginGrid1->SetColCount(2);
    OriginGrid1->SetFixedCols(0);
    OriginGrid1->SetRowCount(2);
    OriginGrid1->SetFixedRows(1);
    OriginGrid1->SetEditing(true);
    OriginGrid1->SetCell(0, 0, "Name");
    OriginGrid1->SetCell(1, 0, "Value");
    column->addWidget(OriginGrid1, 1);

    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    auto* group = new QGroupBox("Number of digits after decimal point:", panel);
    auto* form = new QFormLayout(group);
    NumDistEdit = new QLineEdit("3", group);
    NumAngEdit = new QLineEdit("1", group);
    NumFreqEdit = new QLineEdit("1", group);
    form->addRow("Distances", NumDistEdit);
    form->addRow("Angles", NumAngEdit);
    form->addRow("Frequencies", NumFreqEdit);
    row->addWidget(group);
    auto* buttons = new QVBoxLayout;
    AllOrSelCombo = new QComboBox(panel);
    AllOrSelCombo->addItems({"Show parameters for all atoms", "Show parameters for selected atoms only"});
    AllOrSelCombo->setCurrentIndex(0);
    SpeedButton1 = new QPushButton("Update", panel);
    SpeedButton2 = new QPushButton("Copy", panel);
    SpeedButton3 = new QPushButton("Close", panel);
    ErrorLabel = new QLabel(panel);
    ErrorLabel->setWordWrap(true);
    buttons->addWidget(AllOrSelCombo);
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) buttons->addWidget(b);
    buttons->addWidget(ErrorLabel);
    row->addLayout(buttons);
    column->addWidget(panel);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { UpdateComponents(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { OriginGrid1->CopyAllToClipboard(); });
    connect(SpeedButton3, &QPushButton::clicked, this, &QWidget::close);
    // Connected only after the list has its items and index: filling it emits currentIndexChanged,
    // which would have run UpdateComponents while ErrorLabel was still null.
    connect(AllOrSelCombo, &QComboBox::currentIndexChanged, this, [this](int) { UpdateComponents(); });
    resize(420, 520);
    AlignForm(*this);
}

void TMolPropsForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both columns get an equal share with 15 pixels held back from each: a viewport 400 wide
    // gives 185 per column.
    const int width = OriginGrid1->viewport()->width() / 2 - 15;
    OriginGrid1->SetColWidth(0, width);
    OriginGrid1->SetColWidth(1, width);
}

std::int32_t TMolPropsForm::GetFreqJobNum() const {
    // The result tree window may not exist; -1 then stands for "no current job", and
    // MolPropsFreqJobNum makes the final choice.
    const std::int32_t cur = resultdataform != nullptr ? resultdataform->GetCurJobNum() : -1;
    return MolPropsFreqJobNum(ResultData, cur);
}

void TMolPropsForm::UpdateComponents() {
    const bool selected = AllOrSelCombo->currentIndex() == 1;
    TMolData mol;
    TIntArray oldnums;
    TIntArray newnums;
    if (selected) {
        mol = GetSelMolDataWithOldNewNumsAndBonds(oldnums, newnums);
    } else {
        mol = GetCurMolDataAsAdvData();
        // With all atoms the two number lists are the identity: three atoms give 0, 1, 2 in both,
        // so MolPropsTable gets lists in either mode.
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            oldnums.Add(i);
            newnums.Add(i);
        }
    }
    const std::int32_t freqjob = GetFreqJobNum();
    // A negative job number becomes a null job. The digit fields go in as raw text, without being
    // parsed here.
    const TMolPropsTable table =
        MolPropsTable(mol, oldnums, newnums, freqjob >= 0 ? ResultData.JobPtr(freqjob) : nullptr, !selected,
                      {NumDistEdit->text().toStdString(), NumAngEdit->text().toStdString(),
                       NumFreqEdit->text().toStdString()});
    // One row more than the data, for the header: 5 properties need 6 rows, and table row r lands
    // in grid row r + 1.
    OriginGrid1->SetRowCount(static_cast<std::int32_t>(table.rows.size()) + 1);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        OriginGrid1->SetCell(0, static_cast<std::int32_t>(r) + 1, table.rows[r].name);
        OriginGrid1->SetCell(1, static_cast<std::int32_t>(r) + 1, table.rows[r].value);
    }
    // Set on every refill, so an empty error also clears the message of an earlier one.
    ErrorLabel->setText(QString::fromStdString(table.error));
}

void TMolPropsForm::ShowCurParams() {
    UpdateComponents();
    show();
    raise();
}

TMolPropsForm& MolPropsForm() {
    // QPointer turns null when the form is deleted elsewhere, so the next call creates a new one
    // instead of returning a dangling reference.
    static QPointer<TMolPropsForm> form;
    if (form.isNull()) form = new TMolPropsForm();
    return *form;
}

TChooseOrbSecForm::TChooseOrbSecForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ChooseOrbSecForm");
    setWindowTitle("Choose orbitals source");
    auto* column = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    column->addWidget(ListBox1, 1);
    auto* row = new QHBoxLayout;
    SpeedButton1 = new QPushButton("Ok", this);
    SpeedButton2 = new QPushButton("Cancel", this);
    row->addStretch(1);
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    column->addLayout(row);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        FRes = true;
        accept();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 260);
    AlignForm(*this);
}

std::int32_t TChooseOrbSecForm::GetOrbitals(const std::vector<std::string>& names) {
    ListBox1->clear();
    for (const std::string& n : names) ListBox1->addItem(QString::fromStdString(n));
    // The last name is preselected: three names give row 2. An empty list gives row -1, so even
    // "Ok" then returns -1.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    // The dialog object is reused, so the flag is reset before every run; otherwise an earlier
    // "Ok" would make a later "Cancel" count as a choice.
    FRes = false;
    exec();
    if (!FRes) return -1;
    return ListBox1->currentRow();
}

TChooseOrbSecForm& ChooseOrbSecForm() {
    static QPointer<TChooseOrbSecForm> form;
    if (form.isNull()) form = new TChooseOrbSecForm();
    return *form;
}

}  // namespace qm
