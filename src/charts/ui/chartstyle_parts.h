#pragma once
// The control groups the two chart style editors share: the "General" group and the
// two axis groups (over a style head, TChartPrefsHead) and a line group (over one line
// block, TChartLinePrefs). The one-series editor has one line group, the two-line
// editor one per curve.
//
// Every group fills its controls from a record (Fill), reads them back (Read: a box
// that holds no valid integer or number raises the conversion error, nothing written
// after it) and refreshes the enabled states of its controls (WatchCompsEnabled). Font
// and pen buttons change the record the editor edits at once, through the accessor the
// editor gives; colour swatches keep their colour until the next Read. "+"/"-" buttons
// step the integer in their box by 1, never below the box's minimum, and leave a box
// without an integer unchanged.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "charts/ChartPrefs_u.h"

class QBoxLayout;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace qm {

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

// The pen dialog and the font dialog on a record's pen or font (changed on "Ok").
void EditStylePen(TPen& pen);
void EditStyleFont(QWidget* parent, TFont& font);

// "General" and "Axes" of a style editor.
class TChartHeadStyleControls {
public:
    // General
    TGrColorButton* BackColorButton = nullptr;
    QLineEdit* GraphTitleEdit = nullptr;
    QPushButton* SpeedButton7 = nullptr;  // title font
    TGrColorButton* TitleBackColorButton = nullptr;
    // Axes: [0] X (bottom), [1] Y (left)
    std::array<TAxisStyleControls, 2> Axes;

    // Builds both groups into `layout` of `owner`. `head` gives the record the font and
    // pen buttons change; `watch` runs when a check box that enables others is clicked.
    void Build(QWidget* owner, QBoxLayout* layout, QColorDialog* colours, std::function<TChartPrefsHead&()> head,
               std::function<void()> watch);
    void Fill(const TChartPrefsHead& head);
    // General, then the Y axis, then the X axis.
    void Read(TChartPrefsHead& head) const;
    void WatchCompsEnabled();

private:
    QWidget* BuildAxis(QWidget* owner, int k, const char* side, const char* name);
    std::function<TChartPrefsHead&()> FHead;
    std::function<void()> FWatch;
};

// A line group ("Lines", "Line 1", "Line 2"). The control names are built from a
// prefix: Show<P>Check, <P>WidthEdit, <P>ColorButton, <P>StyleCombo, Show<P>PointsCheck,
// <P>PointsSizeEdit, <P>PointsColorButton, <P>PointsStyleCombo, Show<P>PointsBorderCheck,
// <P>PointsBorderPenButton.
class TLineStyleControls {
public:
    QGroupBox* Group = nullptr;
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

    // `borderpen` gives the pen the "Border pen" button changes.
    QGroupBox* Build(QWidget* owner, const QString& title, const QString& prefix, QColorDialog* colours,
                     std::function<TPen&()> borderpen, std::function<void()> watch);
    void Fill(const TChartLinePrefs& line);
    // A style list without a selection keeps the record's style.
    void Read(TChartLinePrefs& line) const;
    void WatchCompsEnabled();
};

// The bar of "Ok", "Close", "Apply" and "Save": "Apply" applies, "Ok" applies and
// closes when that succeeded, "Close" closes, "Save" saves (apply first).
struct TStyleButtonBar {
    QPushButton* OkButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* SaveButton = nullptr;

    void Build(QWidget* owner, QBoxLayout* layout, std::function<bool()> apply, std::function<void()> save);
};

// "Save": apply, then write; false, with the file error shown, when nothing was written.
bool ApplyAndSave(const std::function<bool()>& apply, const std::function<void()>& write);

// Helpers of the editors' own groups.
TStepEdit MakeStepEdit(QObject* context, QWidget* parent, const QString& caption, const QString& name,
                       std::int32_t minimum);
// The box with its label in column 0 and its buttons in column 1 of `row`.
void AddStepEdit(QGridLayout* grid, int row, const TStepEdit& step);
void ConnectSwatch(QObject* context, QColorDialog* colours, TGrColorButton* swatch);
// The list shows `ordinal`, or nothing when the list has no such entry.
void SetComboIndex(QComboBox* combo, std::int32_t ordinal);
// The list's index, or `held` when the list has no selection.
std::int32_t ComboIndexOr(const QComboBox* combo, std::int32_t held);
// The integer or number in a box; the conversion error when there is none.
std::int32_t EditInt(const QLineEdit* edit);
double EditFloat(const QLineEdit* edit);

}  // namespace qm
