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

#include <array>
#include <functional>

#include "charts/ChartPrefs_u.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm {

class TChartView;
class TGrColorButton;

// An integer box with its "+" and "-" buttons and its least value.
struct TStepEdit {
    QLabel* Label = nullptr;
    QLineEdit* Edit = nullptr;
    QToolButton* IncButton = nullptr;
    QToolButton* DecButton = nullptr;
    std::int32_t Minimum = 0;
    void SetEnabled(bool enabled) const;
};

// The controls of one axis (the X axis' names hold Bottom, the Y axis' Left).
struct TAxisStyleControls {
    QCheckBox* ShowCheck = nullptr;
    QLabel* TitleLabel = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QPushButton* TitleFontButton = nullptr;
    TStepEdit MinorTicksCount;
    QCheckBox* CustomIncrementCheck = nullptr;
    QLineEdit* IncrementEdit = nullptr;
    TStepEdit MinorTicksLen;
    QPushButton* MinorTicksPenButton = nullptr;
    QCheckBox* ShowMinorGridCheck = nullptr;
    QPushButton* MinorGridPenButton = nullptr;
    TStepEdit MajorTicksLen;
    QPushButton* MajorTicksPenButton = nullptr;
    QCheckBox* ShowMajorGridCheck = nullptr;
    QPushButton* MajorGridPenButton = nullptr;
    QCheckBox* ShowValsCheck = nullptr;
    QPushButton* ValsFontButton = nullptr;
    QLabel* DigCountLabel = nullptr;
    QLineEdit* DigCountEdit = nullptr;
    QLabel* SepLabel = nullptr;
    QLineEdit* SepEdit = nullptr;
};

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

    // General
    TGrColorButton* BackColorButton = nullptr;
    QLineEdit* GraphTitleEdit = nullptr;
    QPushButton* SpeedButton7 = nullptr;  // title font
    TGrColorButton* TitleBackColorButton = nullptr;
    // Axes: [0] X (bottom), [1] Y (left)
    std::array<TAxisStyleControls, 2> Axes;
    // Lines
    QGroupBox* LinesGroup = nullptr;
    QCheckBox* ShowLineCheck = nullptr;
    TStepEdit LineWidth;
    QLabel* LineColorLabel = nullptr;
    TGrColorButton* LineColorButton = nullptr;
    QLabel* LineStyleLabel = nullptr;
    QComboBox* LineStyleCombo = nullptr;
    QCheckBox* ShowLinePointsCheck = nullptr;
    TStepEdit LinePointsSize;
    QLabel* LinePointsColorLabel = nullptr;
    TGrColorButton* LinePointsColorButton = nullptr;
    QLabel* LinePointsStyleLabel = nullptr;
    QComboBox* LinePointsStyleCombo = nullptr;
    QCheckBox* ShowLinePointsBorderCheck = nullptr;
    QPushButton* LinePointsBorderPenButton = nullptr;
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
    // Buttons
    QPushButton* OkButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QColorDialog* ColorDialog1 = nullptr;

private:
    QWidget* BuildAxis(int k, const char* prefix, const char* name);
    TStepEdit MakeStep(QWidget* parent, const char* caption, const QString& name, std::int32_t minimum);
    void ConnectSwatch(TGrColorButton* swatch);
    void EditPen(TPen& pen);
    void EditFont(TFont& font);
    TChartAxisPrefs& AxisPrefs(int k) { return k == 0 ? FChartPrefs.FBottomAxis : FChartPrefs.FLeftAxis; }
};

// The one style editor, made on first use.
TChartStyleForm& ChartStyleForm();

}  // namespace qm
