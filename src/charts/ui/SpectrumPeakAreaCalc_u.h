#pragma once
// "Calculate the area of a peak on a spectrum": a curve pasted as equidistant X values
// with their Y values, a background under the peak (typed as a third column, or a line
// through two anchor points or a cubic through four, typed or picked on the chart) and
// the area between them, optionally on spline-smoothed curves (charts/peakarea_data.h).
// The chart takes the program's two-line style (customgraphstyle.dat) and its editor.
// One instance, made on first use (SpectrumPeakAreaCalcForm); Proceed shows it.
#include <QWidget>

#include <array>

#include "charts/peakarea_data.h"
#include "charts/ui/chartwindow_parts.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qm {

class TChartView;
class TLineSeries;
class TOriginGrid;
class TPointSeries;

class TSpectrumPeakAreaCalcForm : public QWidget, public TChartButtonBar {
    Q_OBJECT
public:
    explicit TSpectrumPeakAreaCalcForm(QWidget* parent = nullptr);
    ~TSpectrumPeakAreaCalcForm() override;

    // Empties the anchor edits, takes the options, loads the two-line style onto the
    // chart when its file is there, and shows the window.
    void Proceed();
    // Called on every page change: 0 "Source values", 1 "Graph".
    void SetViewMode(int page);
    void UpdateOptions();
    void UpdateSourceValues();
    void UpdateGraph();
    void SetStandCaption();

    // ---- actions of the controls (also called by tests)
    void PasteClick();
    void BackgroundCheckClick();
    void DrawTwoPointBackground();
    void DrawFourPointBackground();
    // "Pick on graph" for anchor `type` (0, 1: the line's points; 2..5: the cubic's).
    void StartPicking(std::int32_t type);
    // A left-button release on the chart at a pixel.
    void ChartMouseUp(Qt::MouseButton button, QPoint pos);
    void CalculateArea();

    TPeakAreaData FData;
    bool FAnchorPointPickingMode = false;
    std::int32_t FAnchorPointType = 0;
    std::uint32_t FLastClickTime = 0;
    bool FPasted = false;

    QTabWidget* PageControl1 = nullptr;
    TOriginGrid* OriginGrid1 = nullptr;
    QCheckBox* BackgroundCheck = nullptr;  // "Enter background curve values"
    QPushButton* PasteButton = nullptr;
    QPushButton* SourceCopyButton = nullptr;
    TChartView* Chart1 = nullptr;
    TLineSeries* Series1 = nullptr;  // the background ("Values")
    TLineSeries* Series2 = nullptr;  // the source curve ("Background")
    TPointSeries* Series3 = nullptr; // "Anchor1"
    TPointSeries* Series4 = nullptr; // "Anchor2"
    // X and Y of the six anchors: two of the line, four of the cubic.
    std::array<std::array<QLineEdit*, 2>, cPeakAnchorsCount> AnchorEdits{};
    std::array<QPushButton*, cPeakAnchorsCount> PickButtons{};
    QPushButton* DrawLine2Button = nullptr;
    QPushButton* DrawLine4Button = nullptr;
    QPushButton* CalculateButton = nullptr;
    QLineEdit* AreaEdit = nullptr;  // "Peak area:"
    QPushButton* AreaCopyButton = nullptr;
    QCheckBox* SmoothingCheck = nullptr;
    QCheckBox* ShowAnchorsCheck = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void BuildControls();
    QWidget* BuildGraphPage();
    void SetTableColumns(bool withbackground);
};

TSpectrumPeakAreaCalcForm& SpectrumPeakAreaCalcForm();

}  // namespace qm
