// The grid-operation dialog.
#include "orbitals/ui/cubeoperation_u.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "foundation/simplefuncs_text.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "orbitals/grids/cubeoperations.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"

namespace qm {

// Lets the user combine cube jobs by an operation and returns job indices rather than list rows.
// GetOperation fills both lists from the store, runs the dialog and maps the chosen rows back
// through its local job vector. Meanwhile Combobox1Click enables the inputs the current operation
// uses, and TryOk decides whether "Ok" may close the dialog.
TChooseOpForm::TChooseOpForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Cubes operation"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("First cube"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Second cube"), this), 0, 1);
    ListBox1 = new QListWidget(this);
    ListBox2 = new QListWidget(this);
    grid->addWidget(ListBox1, 1, 0);
    grid->addWidget(ListBox2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Operation:"), this), 2, 0);
    Combobox1 = new QComboBox(this);
    // The position in this list is later cast to TCubeOperationType, so the texts must stand in
    // the order of the enum values.
    for (const std::string_view text : FullCubeOperationComment)
        Combobox1->addItem(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    grid->addWidget(Combobox1, 2, 1);
    Label4 = new QLabel(QStringLiteral("Multiply by:"), this);
    Edit1 = new QLineEdit(QStringLiteral("1.0"), this);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Edit1, 3, 1);
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(OkButton, 4, 0);
    grid->addWidget(CancelButton, 4, 1);
    resize(635, 420);
    hfAlignForm(*this);
    Combobox1->setCurrentIndex(0);
    // Called by hand because the signal is connected only below; without it the controls would not
    // match the first operation when the dialog opens.
    Combobox1Click();

    connect(Combobox1, &QComboBox::currentIndexChanged, this, [this] { Combobox1Click(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { TryOk(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void TChooseOpForm::Combobox1Click() {
    const int op = Combobox1->currentIndex();
    const bool byvalue = op == comultby || op == codivby;
    Label4->setText(op == codivby ? QStringLiteral("Divide by:") : QStringLiteral("Multiply by:"));
    Label4->setEnabled(byvalue);
    Edit1->setEnabled(byvalue);
    // The second cube is needed only by operations on two grids, not by those with a number or by
    // coAbs.
    ListBox2->setEnabled(!byvalue && op != coAbs);
}

// Only the divisor is checked here; with every other operation "Ok" accepts at once.
void TChooseOpForm::TryOk() {
    if (Combobox1->currentIndex() == codivby) {
        double v = 0;
        if (!TryStrToFloat(Edit1->text().toStdString(), v) || v == 0) {
            Ui().ShowError("The number to divide by must be a number other than 0.");
            return;
        }
    }
    accept();
}

void TChooseOpForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Each list takes half of the width beyond the initial 635: 300 at 635, 400 at 835, and never
    // less than 100.
    const int w = (width() - 635) / 2 + 300;
    ListBox1->setMinimumWidth(std::max(w, 100));
    ListBox2->setMinimumWidth(std::max(w, 100));
}

bool TChooseOpForm::GetOperation(const TResultData& store, std::int32_t& cube1, std::int32_t& cube2,
                                 TCubeOperation& operation) {
    std::vector<std::int32_t> jobs;
    for (std::int32_t j = 0; j < store.JobsCount(); ++j)
        if (store.Job(j).ftype == jtcube) jobs.push_back(j);
    // The rows must be read before clear(), which resets them to -1. They are kept by position, so
    // after the store changes the same row may stand for another job.
    const int prev1 = ListBox1->currentRow();
    const int prev2 = ListBox2->currentRow();
    ListBox1->clear();
    ListBox2->clear();
    for (const std::int32_t j : jobs) {
        const QString name = QString::fromStdString(store.Job(j).MainGeometry().Name);
        ListBox1->addItem(name);
        ListBox2->addItem(name);
    }
    const int n = static_cast<int>(jobs.size());
    ListBox1->setCurrentRow(prev1 >= 0 && prev1 < n ? prev1 : (n > 0 ? 0 : -1));
    // Prefers a different cube from the first list's default: row 1 with two or more cubes, row 0
    // with a single one, -1 with none.
    ListBox2->setCurrentRow(prev2 >= 0 && prev2 < n ? prev2 : (n >= 2 ? 1 : (n > 0 ? 0 : -1)));
    if (exec() != QDialog::Accepted) return false;
    const int a = ListBox1->currentRow();
    const int b = ListBox2->currentRow();
    // Both rows must be valid even when the operation ignores the second cube; with one cube job
    // both point to it. Without cube jobs the rows are -1 and the outputs stay untouched.
    if (a < 0 || a >= n || b < 0 || b >= n) return false;
    // Turns a row into a job index: if jobs 1 and 4 are cubes, row 1 gives 4.
    cube1 = jobs[static_cast<std::size_t>(a)];
    cube2 = jobs[static_cast<std::size_t>(b)];
    operation.operationtype = static_cast<TCubeOperationType>(Combobox1->currentIndex());
    operation.value = SafeStrToFloat(Edit1->text().toStdString(), 0);
    return true;
}

TChooseOpForm& ChooseOpForm() {
    static QPointer<TChooseOpForm> window;
    return LongLivedWindow(window);
}

}  // namespace qm
