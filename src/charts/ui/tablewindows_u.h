#pragma once
// Four small windows around the table grid:
// - "Data table" (TStandTableShowForm): a general table other windows fill and show
//   (trajectory coordinates, Hessians, cluster tables);
// - "Table extracted from opened file" (TExtractTableShowForm): a table cut out of the
//   source text, with a graph of two of its columns in the spectrum window;
// - "Formula for Excel/Origin" (TShowLongStringForm): one long line to copy;
// - "Table formatter" (TTableFormatterForm): a pasted table of numbers written again
//   with another decimal separator and number of decimals, transposed, as one column, or
//   with the separators aligned (charts/tablewindows_data.h).
// One instance each, made on first use by its accessor.
#include <QDialog>
#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qm {

class TOriginGrid;

class TStandTableShowForm : public QWidget {
    Q_OBJECT
public:
    explicit TStandTableShowForm(QWidget* parent = nullptr);
    // The caller sets DataGrid's counts, fixed rows and columns and cells first.
    void DoShowTable(const std::string& capt);
    // "Clear": the data cells emptied, only the fixed rows left.
    void ClearClick();

    TOriginGrid* DataGrid = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

class TExtractTableShowForm : public QWidget {
    Q_OBJECT
public:
    explicit TExtractTableShowForm(QWidget* parent = nullptr);
    // Rows of fields; an empty list does nothing. A row with another field count than the
    // first one stops with the message "Error" (the rows before it stay in the table,
    // the window is not shown).
    void DoShowExtractedTable(const std::vector<std::vector<std::string>>& extrtable);
    // "Show graph": the columns chosen in "X:" and "Y:" as free pairs in the spectrum
    // window; false (message shown) when a cell is no number.
    bool ShowGraph();

    TOriginGrid* OriginGrid1 = nullptr;
    QComboBox* XCombo = nullptr;
    QComboBox* YCombo = nullptr;
    QPushButton* CopyButton = nullptr;   // "Copy table"
    QPushButton* GraphButton = nullptr;  // "Show graph"
    QPushButton* CloseButton = nullptr;
};

class TShowLongStringForm : public QDialog {
    Q_OBJECT
public:
    explicit TShowLongStringForm(QWidget* parent = nullptr);
    void ShowString(const std::string& LongString, const std::string& caption);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

class TTableFormatterForm : public QWidget {
    Q_OBJECT
public:
    explicit TTableFormatterForm(QWidget* parent = nullptr);
    // "Convert": false (message shown) when the digits box holds no integer.
    bool Convert();
    // "+" and "-": the digits by +1 or -1, never below 0.
    void StepDigits(int by);
    void WatchCompsEnabled();
    // "Paste": the clipboard's lines into the source grid.
    void PasteSource();

    TOriginGrid* SourceGrid = nullptr;
    TOriginGrid* DestGrid = nullptr;
    QLabel* DigitsLabel = nullptr;
    QLineEdit* DigitsEdit = nullptr;
    QToolButton* IncButton = nullptr;
    QToolButton* DecButton = nullptr;
    QComboBox* SeparatorCombo = nullptr;
    QCheckBox* ExchangeCheck = nullptr;    // "Exchange columns and rows"
    QCheckBox* FixedSepCheck = nullptr;    // "Fixed separator position"
    QCheckBox* OneColumnCheck = nullptr;   // "Convert table to one column"
    QPushButton* PasteButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* ConvertButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

TStandTableShowForm& StandTableShowForm();
TExtractTableShowForm& ExtractTableShowForm();
TShowLongStringForm& ShowLongStringForm();
TTableFormatterForm& TableFormatterForm();

}  // namespace qm
