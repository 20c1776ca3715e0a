// The fit-statistics calculator window.
#include "charts/ui/MAECalculator_u.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/fitstats_data.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartwindow_parts.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/help_pages.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

// Builds a window that fits a straight line to the pairs typed or pasted into one grid and lists
// the statistics in a second one. The constructor creates the controls and wires the buttons;
// Calculate then reads both data columns, has them checked, reads the fixed slope if one is
// wanted, runs the fit and writes the texts. Each refusal on that path shows a message and leaves
// before the results grid is touched. The grids and the check box hold the whole state, so nothing
// is cached between two calculations.
TMAECalculatorForm::TMAECalculatorForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("MAD calculator"));
    auto* main = new QHBoxLayout(this);
    auto* data = new QVBoxLayout();
    DataGrid = new TOriginGrid(this);
    DataGrid->setObjectName("DataGrid");
    DataGrid->SetColCount(2);
    DataGrid->SetRowCount(10);
    DataGrid->SetFixedCols(0);
    DataGrid->SetFixedRows(1);
    DataGrid->SetEditing(true);
    DataGrid->FAddRowsOnPaste = true;
    DataGrid->SetDefaultColWidth(120);
    DataGrid->SetCell(0, 0, "X");
    DataGrid->SetCell(1, 0, "Y");
    data->addWidget(DataGrid, 1);
    auto* databar = new QHBoxLayout();
    DataCopyButton = new QPushButton(QStringLiteral("Copy"), this);
    DataPasteButton = new QPushButton(QStringLiteral("Paste"), this);
    DataClearButton = new QPushButton(QStringLiteral("Clear"), this);
    for (QPushButton* b : {DataCopyButton, DataPasteButton, DataClearButton}) databar->addWidget(b);
    data->addLayout(databar);
    main->addLayout(data, 1);

    auto* results = new QVBoxLayout();
    results->addWidget(new QLabel(QStringLiteral("Y=A+B*X"), this));
    auto* fix = new QHBoxLayout();
    FixBCheck = new QCheckBox(QStringLiteral("Fix B at"), this);
    FixBEdit = new QLineEdit(QStringLiteral("1.0"), this);
    fix->addWidget(FixBCheck);
    fix->addWidget(FixBEdit, 1);
    results->addLayout(fix);
    CalculateButton = new QPushButton(QStringLiteral("Calculate"), this);
    results->addWidget(CalculateButton);
    ResultsGrid = new TOriginGrid(this);
    ResultsGrid->setObjectName("ResultsGrid");
    ResultsGrid->SetColCount(2);
    // One header row and ten rows for the texts that Calculate writes.
    ResultsGrid->SetRowCount(11);
    ResultsGrid->SetFixedCols(1);
    ResultsGrid->SetFixedRows(1);
    ResultsGrid->SetDefaultColWidth(120);
    ResultsGrid->SetCell(0, 0, "Params");
    ResultsGrid->SetCell(1, 0, "Values");
    // Label i stands in row i + 1, the same row that Calculate gives to text i; both orders must
    // stay in step.
    for (std::size_t i = 0; i < cFitStatsLabels.size(); ++i)
        ResultsGrid->SetCell(0, static_cast<std::int32_t>(i) + 1, cFitStatsLabels[i]);
    results->addWidget(ResultsGrid, 1);
    ResultsCopyButton = new QPushButton(QStringLiteral("Copy"), this);
    results->addWidget(ResultsCopyButton);
    AddHelpCloseRow(this, results, HelpButton, CloseButton);
    main->addLayout(results, 1);

    connect(CalculateButton, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(FixBCheck, &QCheckBox::clicked, this, [this] { FixBCheckClick(); });
    connect(DataPasteButton, &QPushButton::clicked, this, [this] { DataGrid->PasteFromClipboardAdjustingRowCount(); });
    connect(DataCopyButton, &QPushButton::clicked, this, [this] { DataGrid->CopyAllToClipboard(); });
    connect(DataClearButton, &QPushButton::clicked, this, [this] { DataGrid->ClearCells(); });
    connect(ResultsCopyButton, &QPushButton::clicked, this, [this] { ResultsGrid->CopyAllToClipboard(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage("help/maecalc.html"); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // The clicked signal comes from the user's clicks only, so the edit box is brought in line
    // with the unticked check box by hand.
    FixBCheckClick();
    resize(640, 480);
    AlignForm(*this);
}

void TMAECalculatorForm::Proceed() {
    show();
    // show() leaves a minimized window minimized, and raise() alone would not bring it back.
    if (isMinimized()) showNormal();
    raise();
}

void TMAECalculatorForm::FixBCheckClick() { FixBEdit->setEnabled(FixBCheck->isChecked()); }

bool TMAECalculatorForm::Calculate() {
    // The first argument is the column: 0 holds X and 1 holds Y, as the headings set in the
    // constructor say.
    const TDoubleArray x = DataGrid->ExtractValuesFree(0, 1);
    const TDoubleArray y = DataGrid->ExtractValuesFree(1, 1);
    // An empty text means that the data are accepted; otherwise it is the message for the user.
    if (const std::string problem = FitDataProblem(x, y); !problem.empty()) {
        Ui().ShowMessage(problem);
        return false;
    }
    double fixedb = 0;
    const bool fixb = FixBCheck->isChecked();
    try {
        // The box is converted only when the slope is fixed, so unreadable text in the disabled
        // box cannot stop a free fit; fixedb then stays 0 and goes along with fixb false.
        if (fixb) fixedb = StrToFloat(FixBEdit->text().toStdString());
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    // An empty optional is the fit's own failure, found after the data passed the check above.
    const std::optional<TFitStats> fit = FitLine(x, y, fixb, fixedb);
    if (!fit) {
        Ui().ShowMessage("Problems with calculation.");
        return false;
    }
    const std::array<std::string, 10> texts = fit->Texts();
    // Reached only after a successful fit, and all ten values are overwritten, so the column never
    // mixes two calculations.
    for (std::size_t i = 0; i < texts.size(); ++i) ResultsGrid->SetCell(1, static_cast<std::int32_t>(i) + 1, texts[i]);
    return true;
}

TMAECalculatorForm& MAECalculatorForm() {
    // QPointer turns null when the window is destroyed, so this static never keeps a dangling
    // pointer.
    static QPointer<TMAECalculatorForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
