/*
 * Fills a check list with the given strings, runs modally and hands back the indices of the ticked
 * rows. The tick buttons work directly on the list widget, which holds the only copy of the
 * choice. FRes carries the outcome from the "Ok" handler to GetChosenItems, which clears it before
 * each run because the same form serves many calls.
 */
#include "app/ui/choosefromanystringlist_u.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "foundation/ui/checklist_rows.h"

namespace qm {

TChooseFromAnyStringListForm::TChooseFromAnyStringListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ChooseFromAnyStringListForm");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* column = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    column->addWidget(CheckListBox1, 1);
    auto* row = new QHBoxLayout;
    SelectAllButton = new QPushButton("+", this);
    SelectAllButton->setToolTip("Select all orbitals");
    UnselectAllButton = new QPushButton("-", this);
    UnselectAllButton->setToolTip("Unselect all orbitals");
    InvertButton = new QPushButton("*", this);
    InvertButton->setToolTip("Invert selection");
    IntervalButton = new QPushButton("[.]", this);
    IntervalButton->setToolTip("Select all orbitals in interval of selected ones");
    OkButton = new QPushButton("Ok", this);
    CancelButton = new QPushButton("Cancel", this);
    for (QPushButton* b : {SelectAllButton, UnselectAllButton, InvertButton, IntervalButton}) {
        b->setFixedWidth(32);
        row->addWidget(b);
    }
    row->addStretch(1);
    row->addWidget(OkButton);
    row->addWidget(CancelButton);
    column->addLayout(row);
    connect(SelectAllButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckListBox1, TRowsTick::All); });
    connect(UnselectAllButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckListBox1, TRowsTick::Clear); });
    connect(InvertButton, &QPushButton::clicked, this, [this] { TickAllRows(*CheckListBox1, TRowsTick::Invert); });
    // With rows 2 and 5 ticked, rows 3 and 4 get ticked too.
    connect(IntervalButton, &QPushButton::clicked, this, [this] { TickRowsBetweenTicked(*CheckListBox1); });
    // FRes is set before accept(), as GetChosenItems reads it once exec() returns. The other ways
    // of closing leave it false.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        FRes = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
    AlignForm(*this);
}

// The qm:: prefix is needed: inside the class the plain name finds this member, which takes no
// argument, and hides the free function.
std::vector<std::int32_t> TChooseFromAnyStringListForm::TickedRows() const { return qm::TickedRows(*CheckListBox1); }

std::optional<std::vector<std::int32_t>> TChooseFromAnyStringListForm::GetChosenItems(
    const std::vector<std::string>& strlist, const std::string& curcaption, bool allcheckedbydefault) {
    // Deletes the rows of the previous call, so that row i is strlist[i] again.
    CheckListBox1->clear();
    for (const std::string& s : strlist) {
        // Giving the list to the constructor appends the item. Rows are identified by position, so
        // equal strings stay separate choices.
        auto* item = new QListWidgetItem(QString::fromStdString(s), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is also what makes the check box appear; the flag alone draws none.
        item->setCheckState(allcheckedbydefault ? Qt::Checked : Qt::Unchecked);
    }
    setWindowTitle(QString::fromStdString(curcaption));
    // Without this reset a "Cancel" after an earlier "Ok" would count as a choice.
    FRes = false;
    exec();
    // An empty optional means cancelled; an empty vector means "Ok" with nothing ticked.
    if (!FRes) return std::nullopt;
    return TickedRows();
}

TChooseFromAnyStringListForm& ChooseFromAnyStringListForm() {
    // The form has no parent, so nothing else owns it; it is made on the first call and kept for
    // later ones.
    static QPointer<TChooseFromAnyStringListForm> form;
    if (form.isNull()) form = new TChooseFromAnyStringListForm();
    return *form;
}

}  // namespace qm
