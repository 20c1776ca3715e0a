#pragma once
// Controls that several chart windows share, as bases of the windows so that each
// window keeps its controls by their own names.
//
// TChartButtonBar: the bar under a window's chart: the arrow button that gives the
// chosen axes their automatic ranges, "Set custom frame" (the frame dialog on the
// chart), "Style" (connected by the window), "Copy picture" (the chart on the
// clipboard) and the label of the pointer read-out.
//
// TRecountControls: the energy recount of the graph windows: "Recount energy", the
// unit list "Standard units" ("Original values ", "kcal/mol", "kJoule/mol", "eV",
// "A.U."), the two factors of "E1=(E-" subtrahend ")*" factor and their "Ok". The window
// connects them.
#include <QString>

#include <vector>

#include "platform/chart.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace qm {

class TChartView;

struct TChartButtonBar {
    QToolButton* SpeedButton1 = nullptr;  // automatic ranges
    QPushButton* SpeedButton2 = nullptr;  // Set custom frame
    QPushButton* StyleButton = nullptr;
    QPushButton* Button1 = nullptr;  // Copy picture
    QLabel* PosLabel = nullptr;

    void BuildChartButtonBar(QWidget* owner, QBoxLayout* layout, TChartView* chart, std::vector<TAxisKind> automatic);
};

// Adds to `layout` a row with "Help" and "Close" at its right end (the window connects
// them).
void AddHelpCloseRow(QWidget* owner, QBoxLayout* layout, QPushButton*& help, QPushButton*& close);

struct TRecountControls {
    QCheckBox* RecountECheck = nullptr;
    QLabel* StandUnitsLabel = nullptr;
    QComboBox* StandERecountTypeCombo = nullptr;  // starts at "kcal/mol"
    QLabel* E1Label = nullptr;
    QLineEdit* SubstrECoefEdit = nullptr;
    QLabel* E1MultLabel = nullptr;
    QLineEdit* MultECoefEdit = nullptr;
    QPushButton* SetScaleCoefButton = nullptr;

    // The edits start with `substr` and `mult`.
    void BuildRecountControls(QWidget* owner, QBoxLayout* layout, const QString& substr, const QString& mult);
    // The list, its label, the edits, their labels and "Ok" enabled or not.
    void EnableRecountFactors(bool enabled) const;
};

}  // namespace qm
