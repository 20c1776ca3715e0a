#pragma once
// "MAD calculator": the straight line Y=A+B*X through pasted pairs, free or with the
// slope fixed, with its statistics (charts/fitstats_data.h). One instance, made on first
// use (MAECalculatorForm); Proceed shows it.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class TOriginGrid;

class TMAECalculatorForm : public QWidget {
    Q_OBJECT
public:
    explicit TMAECalculatorForm(QWidget* parent = nullptr);
    void Proceed();
    // "Calculate": false when the data are refused or the fit fails (message shown,
    // results kept).
    bool Calculate();
    void FixBCheckClick();

    TOriginGrid* DataGrid = nullptr;
    TOriginGrid* ResultsGrid = nullptr;
    QCheckBox* FixBCheck = nullptr;  // "Fix B at"
    QLineEdit* FixBEdit = nullptr;
    QPushButton* CalculateButton = nullptr;
    QPushButton* DataCopyButton = nullptr;
    QPushButton* DataPasteButton = nullptr;
    QPushButton* DataClearButton = nullptr;
    QPushButton* ResultsCopyButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

TMAECalculatorForm& MAECalculatorForm();

}  // namespace qm
