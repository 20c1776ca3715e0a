#pragma once
// The "Graph style" window for charts with two curves: edits the program's two-line
// style CustomGraphPrefs (charts/ChartPrefs2lines_u.h) on a live chart. It works like
// the one-series editor (chartstyle_u.h) with a group per curve in place of the line,
// verticals and marks groups, and keeps no style of its own: every read, apply and save
// goes through CustomGraphPrefs, and "Save" always writes "customgraphstyle.dat".
//
// An apply reads the controls into CustomGraphPrefs in the order General, Y axis, X
// axis, curve 1, curve 2; a box without a valid integer or number stops it there with
// the conversion message (the fields read before it stay in the style) and the chart is
// not changed. A chart with fewer than two line series is neither read nor changed.
#include <QDialog>

#include <functional>

#include "charts/ChartPrefs2lines_u.h"
#include "charts/ui/chartstyle_parts.h"

class QColorDialog;

namespace qm {

class TChartView;

class TChartStyle2linesForm : public QDialog {
    Q_OBJECT
public:
    explicit TChartStyle2linesForm(QWidget* parent = nullptr);
    ~TChartStyle2linesForm() override;

    // Targets the editor at the chart (the notification is kept, not called), fills the
    // controls and shows the window.
    void Edit2LinesChart(TChartView* chart, std::function<void()> updateproc);
    // Reads the chart into CustomGraphPrefs and fills the controls.
    void UpdateComps();
    // Reads the controls into CustomGraphPrefs and applies it to the chart; false when a
    // box does not convert.
    bool UpdateChart();
    void WatchCompsEnabled();
    // Apply, then write "customgraphstyle.dat"; false when nothing was written.
    bool Save();

    TChartView* FChart = nullptr;
    std::function<void()> FUpdateChartProc;

    TChartHeadStyleControls Head;
    TLineStyleControls Line1;
    TLineStyleControls Line2;
    TStyleButtonBar Buttons;
    QColorDialog* ColorDialog1 = nullptr;
};

// The one two-line style editor, made on first use.
TChartStyle2linesForm& ChartStyle2linesForm();

}  // namespace qm
