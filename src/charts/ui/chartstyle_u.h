#pragma once
// The "Graph style" window: edits the style (TChartPrefs) of a live one-series chart, the
// spectrum's or the scan graph's. It reads the chart into its own style, shows every
// field, applies the controls back on "Apply" and "Ok", and on "Save" writes the style
// file of the chart's kind so that later charts of that kind load it.
//
// An apply reads every control first; a box that holds no valid integer or number stops
// it with the conversion message and nothing is applied ("Ok" then stays open, "Save"
// writes nothing). Fonts and pens changed through their dialogs sit in the style and
// reach the chart at the next apply. The opening window's notification runs after an
// apply that changed the marks' digit count.
#include <QDialog>

#include <functional>

#include "charts/ChartPrefs_u.h"
#include "charts/ui/chartstyle_parts.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace qm {

class TChartView;
class TGrColorButton;

class TChartStyleForm : public QDialog {
    Q_OBJECT
public:
    explicit TChartStyleForm(QWidget* parent = nullptr);
    ~TChartStyleForm() override;

    // Targets the editor at the chart (its kind picks the file "Save" writes; the
    // notification may be empty), fills the controls from it and shows the window.
    void EditOneLineChart(TChartView* chart, std::function<void()> updateproc, std::int32_t charttype);
    // Fills the controls from the chart.
    void UpdateComps();
    // Reads the controls into the style and applies it to the chart; false (nothing
    // applied) when a box does not convert.
    bool UpdateChart();
    // Enables the controls by the check boxes.
    void WatchCompsEnabled();
    // Apply, then write the kind's style file; false when nothing was written.
    bool Save();

    TChartPrefs FChartPrefs;
    TChartView* FChart = nullptr;
    std::int32_t FChartType = 0;
    std::function<void()> FUpdateChartProc;

    // General and Axes
    TChartHeadStyleControls Head;
    // Lines
    TLineStyleControls Lines;
    // Verticals
    QGroupBox* VerticalsGroup = nullptr;
    QComboBox* VertStyleCombo = nullptr;
    TStepEdit VertWidth;
    TGrColorButton* VertColorButton = nullptr;
    QCheckBox* ShowVertBorderCheck = nullptr;
    QPushButton* VertBorderPenButton = nullptr;
    // Marks
    QGroupBox* MarksGroup = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // marks font
    TGrColorButton* MarksColorButton = nullptr;
    QCheckBox* MarksTranspCheck = nullptr;
    QCheckBox* ShowMarksBorderCheck = nullptr;
    QPushButton* MarksBorderPenButton = nullptr;
    QCheckBox* ShowMarksArrowsCheck = nullptr;
    QPushButton* SpeedButton3 = nullptr;  // arrow pen
    TStepEdit MarksArrowsLength;
    TStepEdit MarksDigitNumber;
    // Ok, Close, Apply, Save
    TStyleButtonBar Buttons;
    QColorDialog* ColorDialog1 = nullptr;
};

// The one style editor, made on first use.
TChartStyleForm& ChartStyleForm();

}  // namespace qm
