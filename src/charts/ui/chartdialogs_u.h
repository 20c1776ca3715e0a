#pragma once
// The small windows of the chart windows: the "Chart frame" dialog and its y-only form,
// the "Interpolation coordinates" dialog of the broadened curve, and the data window that
// shows a value table for copying or takes one typed or pasted. One instance each, made
// on first use by its accessor. Numbers are written in the general format (15
// significant digits) and read with "." as decimal separator.
#include <QDialog>

#include "platform/chart.h"

class QPushButton;
class QWidget;

namespace qm {

class TOriginGrid;

class TChooseChartFrameForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseChartFrameForm(QWidget* parent = nullptr);

    // Shows the four values and runs the dialog; true when "Ok" was pressed and every
    // cell holds a number (then in the variables, read in the order x min, x max, y min,
    // y max; the cells read before a bad one are stored).
    virtual bool EditFrame(double& xmin, double& xmax, double& ymin, double& ymax);
    // EditFrame on the chart's bottom and left ranges; on true the bottom and top axes
    // take the x range and the left axis the y range, all fixed.
    virtual bool UpdateChartFrame(TChart& chart);

    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    bool FRes = false;

protected:
    // The dialog with a grid of the given shape (for the y-only form).
    TChooseChartFrameForm(QWidget* parent, int cols, int rows, int fixedcols);
};

// The same for the y range alone: cells "Y min" and "Y max"; applied to the left and
// right axes.
class TChooseChartYFrameForm : public TChooseChartFrameForm {
    Q_OBJECT
public:
    explicit TChooseChartYFrameForm(QWidget* parent = nullptr);
    bool EditFrame(double& ymin, double& ymax);
    bool UpdateChartFrame(TChart& chart) override;
};

class TInterpCoordsForm : public QDialog {
    Q_OBJECT
public:
    // The point counts the dialog accepts.
    static constexpr std::int32_t kMinCount = 2;
    static constexpr std::int32_t kMaxCount = 1000000;

    explicit TInterpCoordsForm(QWidget* parent = nullptr);
    // Shows start, step and count; true when "Ok" was pressed and all three convert.
    // "Ok" refuses a whole count outside 2 .. 1000000 with a message and keeps the
    // dialog open.
    bool GetCoords(double& xbeg, double& xstep, std::int32_t& xcount);

    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PasteButton = nullptr;
    bool FRes = false;

private:
    void TryOk();
};

class TExportDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TExportDataForm(QWidget* parent = nullptr);

    // The grid as the caller prepared it, editable by `gridediting`, with the buttons
    // asked for; modal. True when "Ok" was pressed (FLastRowCount then holds the first
    // row with a blank cell).
    bool ShowEditing(std::int32_t fixedcolscount, bool gridediting, bool withokcancel, bool withcopy, bool withpaste,
                     bool canextendonpaste);
    // The grid for copying only, at the left of the screen; returns at once. Closing it
    // leaves the grid two rows long.
    void ShowSimpleExport(std::int32_t fixedcolscount);

    TOriginGrid* OriginGrid1 = nullptr;
    QWidget* CopyPastePanel = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CloseButton = nullptr;
    bool FRes = false;
    bool FCanExtendOnPaste = false;
    std::int32_t FLastRowCount = 0;

protected:
    void hideEvent(QHideEvent* event) override;
};

TChooseChartFrameForm& ChooseChartFrameForm();
TChooseChartYFrameForm& ChooseChartYFrameForm();
TInterpCoordsForm& InterpCoordsForm();
TExportDataForm& ExportDataForm();

}  // namespace qm
