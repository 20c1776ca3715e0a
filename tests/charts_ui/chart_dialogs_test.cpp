// The table grid's mouse and keys, the chart frame, interpolation and data dialogs, and
// the chart style editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/chartdialogs_u.h"
#include "charts/ui/chartstyle_u.h"
#include "platform/recording_ui_services.h"
#include "platform/ui/chart_view.h"
#include "support/test_env.h"
#include "support/modal_dialogs.h"

namespace qm {
namespace {

// Fixture for the tests below. Its one member, ui_, puts a RecordingUiServices in place for the
// length of a test, so messages and clipboard text land in fields the test can read.
class ChartDialogs : public ::testing::Test {
protected:
    ChartDialogs() : ui_(std::make_unique<RecordingUiServices>()) {}
    // The cast is unchecked; it holds because ui_ installed a RecordingUiServices before the test
    // body runs.
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    ScopedUiServices ui_;
};

TEST_F(ChartDialogs, GridHeaderClicksAndKeys) {
    TOriginGrid g;
    g.SetColCount(4);
    g.SetRowCount(5);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.resize(400, 200);
    g.show();
    // Each cell holds its own address: row 2, column 3 reads "23", so the texts below show which
    // cells were taken.
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 4; ++c) g.SetCell(c, r, std::to_string(10 * r + c));
    // Header cells are ordinary model cells in row 0. The model takes row before column, while
    // Cell and SetCell take column before row.
    auto header = [&](int col) { return g.visualRect(g.model()->index(0, col)).center(); };
    // A press on the header of column 1 and a drag over two more selects three columns.
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, header(1));
    // The order is left, top, right, bottom: column 1, rows 1 to 4. The fixed row 0 stays out of
    // the selection.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 4}));
    // A move carries no button of its own, so the held left button goes in the second button
    // argument; that makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(header(3)), g.viewport()->mapToGlobal(QPointF(header(3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 3, 4}));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, header(3));
    // -1 means no header drag is under way; the release must reset it.
    EXPECT_EQ(g.FClickedCol, -1);
    // A fixed header cell selects nothing.
    g.SetSelection({2, 2, 2, 2});
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, header(0));
    EXPECT_EQ(g.Selection().Left, 2);
    // Ctrl+C in any grid; Ctrl+V and Del only while editing.
    g.SetSelection({2, 2, 3, 2});
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    // Tab between columns and CR LF after the row, even when it is the last one.
    EXPECT_EQ(Ui().clipboard, "22\t23\r\n");
    Ui().clipboard = "x\ty";
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&g, Qt::Key_Delete);
    // Either key taking effect would show here: a paste would leave "x", a delete an empty cell.
    EXPECT_EQ(g.Cell(2, 2), "22");
    g.SetEditing(true);
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    // The paste starts at the top left cell of the selection, and the tab moves on to the next
    // column.
    EXPECT_EQ(g.Cell(2, 2), "x");
    EXPECT_EQ(g.Cell(3, 2), "y");
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(g.Cell(2, 2), "");
    // The view shows the cells.
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1)).toString(), "11");
}

TEST_F(ChartDialogs, FrameDialog) {
    TChart chart;
    chart.BottomAxis.SetMinMax(100, 200);
    chart.LeftAxis.SetMinMax(0, 1);
    TChooseChartFrameForm& d = ChooseChartFrameForm();
    // The callback is registered first because UpdateChartFrame returns only once the dialog has
    // been closed.
    test::WhenShown(d, [&d] {
        // Column 1 holds the minimum and column 2 the maximum; row 1 is the x range and row 2 the
        // y range.
        d.OriginGrid1->SetCell(1, 1, "-5");
        d.OriginGrid1->SetCell(2, 2, "7.5");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    ASSERT_TRUE(d.UpdateChartFrame(chart));
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum, -5);
    // 200 was never typed: the dialog took it from the bottom axis and wrote it to the top axis as
    // well.
    EXPECT_DOUBLE_EQ(chart.TopAxis.Maximum, 200);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, 7.5);
    EXPECT_FALSE(chart.TopAxis.Automatic);
    // "abc" as y max: false, the chart keeps its ranges.
    test::WhenShown(d, [&d] {
        d.OriginGrid1->SetCell(1, 1, "0");
        d.OriginGrid1->SetCell(2, 2, "abc");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    EXPECT_FALSE(d.UpdateChartFrame(chart));
    // The new x minimum 0 was valid, yet -5 stays: one bad cell keeps the whole frame from being
    // applied.
    EXPECT_DOUBLE_EQ(chart.BottomAxis.Minimum, -5);
    // Cancel.
    test::WhenShown(d, [&d] { QTest::mouseClick(d.CancelButton, Qt::LeftButton); });
    EXPECT_FALSE(d.UpdateChartFrame(chart));
    // The y-only form sets the left and right axes.
    TChooseChartYFrameForm& y = ChooseChartYFrameForm();
    test::WhenShown(y, [&y] {
        // This grid has no label column, so the minimum is in column 0 and the maximum in column
        // 1.
        y.OriginGrid1->SetCell(0, 1, "-3");
        y.OriginGrid1->SetCell(1, 1, "-1");
        QTest::mouseClick(y.OkButton, Qt::LeftButton);
    });
    ASSERT_TRUE(y.UpdateChartFrame(chart));
    EXPECT_DOUBLE_EQ(chart.RightAxis.Minimum, -3);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum, -1);
}

TEST_F(ChartDialogs, InterpolationDialogRefusesImpossibleCounts) {
    TInterpCoordsForm& d = InterpCoordsForm();
    double beg = 70, step = 0.1;
    std::int32_t count = 3000;
    test::WhenShown(d, [&d] {
        // Rows 1 to 3 of column 1 are start, step and count.
        d.OriginGrid1->SetCell(1, 3, "0");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());  // refused, still open
        d.OriginGrid1->SetCell(1, 3, "2000001");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.OriginGrid1->SetCell(1, 1, "50");
        d.OriginGrid1->SetCell(1, 3, "500");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    ASSERT_TRUE(d.GetCoords(beg, step, count));
    EXPECT_DOUBLE_EQ(beg, 50);
    // The arguments go in as starting values and come back as results; the step was not edited and
    // keeps 0.1.
    EXPECT_DOUBLE_EQ(step, 0.1);
    EXPECT_EQ(count, 500);
    // One message for each refused count, 0 and 2000001; the accepted 500 adds none.
    EXPECT_EQ(Ui().entries.size(), 2u);
    test::WhenShown(d, [&d] {
        d.OriginGrid1->SetCell(1, 2, "step");
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    EXPECT_FALSE(d.GetCoords(beg, step, count));
    EXPECT_EQ(count, 500);
}

TEST_F(ChartDialogs, DataWindowCountsFilledRows) {
    TExportDataForm& d = ExportDataForm();
    TOriginGrid& g = *d.OriginGrid1;
    g.SetColCount(2);
    g.SetRowCount(11);
    g.SetCell(0, 0, "X");
    g.SetCell(1, 0, "Y");
    g.ClearCells();
    test::WhenShown(d, [&d, &g] {
        EXPECT_TRUE(d.PasteButton->isVisible());
        EXPECT_EQ(d.CloseButton->text(), "Cancel");
        for (int r = 1; r <= 4; ++r) {
            g.SetCell(0, r, std::to_string(r));
            g.SetCell(1, r, std::to_string(r * 2));
        }
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    ASSERT_TRUE(d.ShowEditing(0, true, true, true, true, true));
    // The header row plus four filled rows, out of the 11 the grid had.
    EXPECT_EQ(d.FLastRowCount, 5);
    EXPECT_EQ(g.Cell(1, 4), "8");  // the caller reads the rows afterwards
    // Pasting may extend the table.
    test::WhenShown(d, [this, &d] {
        Ui().clipboard = "1 2\n3 4\n5 6\n";
        QTest::mouseClick(d.PasteButton, Qt::LeftButton);
        // Three pasted lines plus the header row. Spaces separate the columns here, and the final
        // line break adds no row.
        EXPECT_EQ(d.OriginGrid1->RowCount(), 4);
        QTest::mouseClick(d.CloseButton, Qt::LeftButton);
    });
    EXPECT_FALSE(d.ShowEditing(0, true, true, true, true, true));
    // Shown for copying: no paste, no Ok; closing leaves two rows.
    d.ShowSimpleExport(0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.OkButton->isVisible());
    EXPECT_FALSE(d.PasteButton->isVisible());
    QTest::mouseClick(d.CloseButton, Qt::LeftButton);
    EXPECT_EQ(g.RowCount(), 2);
}

// A chart of the scan-graph kind: one line series with points.
struct LineChart {
    // view must stay declared before line, whose initializer adds the series to the view's chart.
    TChartView view;
    TLineSeries& line = view.Chart().AddSeries<TLineSeries>("Energy");
    LineChart() {
        line.Add(0, 1);
        line.Add(1, 2);
        line.Marks.Visible = true;
        line.ValueFormat = "#,##0.00";
    }
};

TEST_F(ChartDialogs, StyleEditorStepsEnablingAndNotification) {
    LineChart c;
    TChartStyleForm& e = ChartStyleForm();
    int notified = 0;
    // For this kind of chart the editor enables the line controls and disables the verticals.
    e.EditOneLineChart(&c.view, [&notified] { ++notified; }, cScanGraphStyle);
    EXPECT_FALSE(e.VerticalsGroup->isEnabled());
    EXPECT_TRUE(e.Lines.Group->isEnabled());
    // "-" never goes below the minimum.
    e.Lines.LineWidth.Edit->setText("1");
    QTest::mouseClick(e.Lines.LineWidth.DecButton, Qt::LeftButton);
    EXPECT_EQ(e.Lines.LineWidth.Edit->text(), "1");
    // The minimum differs by box: a tick count may reach 0, a line width stops at 1.
    e.Head.Axes[0].MinorTicksCount.Edit->setText("0");
    QTest::mouseClick(e.Head.Axes[0].MinorTicksCount.DecButton, Qt::LeftButton);
    EXPECT_EQ(e.Head.Axes[0].MinorTicksCount.Edit->text(), "0");
    // The 2 left here is still unapplied; the first Apply below carries it to the line pen.
    QTest::mouseClick(e.Lines.LineWidth.IncButton, Qt::LeftButton);
    EXPECT_EQ(e.Lines.LineWidth.Edit->text(), "2");
    // Unticking "Show Y axis" disables the Y controls only.
    test::ClickBox(e.Head.Axes[1].ShowCheck);
    EXPECT_FALSE(e.Head.Axes[1].TitleEdit->isEnabled());
    EXPECT_FALSE(e.Head.Axes[1].ValsFontButton->isEnabled());
    EXPECT_FALSE(e.Head.Axes[1].DigCountEdit->isEnabled());
    EXPECT_FALSE(e.Head.Axes[1].SepEdit->isEnabled());
    EXPECT_TRUE(e.Head.Axes[0].TitleEdit->isEnabled());
    // Ticked again so that Apply does not hide the Y axis.
    test::ClickBox(e.Head.Axes[1].ShowCheck);
    // Marks digits 2 -> 3: one notification; applying again: none.
    EXPECT_EQ(e.MarksDigitNumber.Edit->text(), "2");
    e.MarksDigitNumber.Edit->setText("3");
    QTest::mouseClick(e.Buttons.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(notified, 1);
    // Three decimals now, and the comma has become a space.
    EXPECT_EQ(c.line.ValueFormat, "# ##0.000");
    EXPECT_EQ(c.line.LinePen.Width, 2);
    QTest::mouseClick(e.Buttons.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(notified, 1);
    // A box that is no integer stops the apply: nothing reaches the chart, Ok stays.
    e.Lines.LineWidth.Edit->setText("5");
    // The valid width 5 and the bad tick length are in different groups, so the width staying 2
    // shows that nothing is applied in part.
    e.Head.Axes[0].MajorTicksLen.Edit->setText("x");
    QTest::mouseClick(e.Buttons.OkButton, Qt::LeftButton);
    EXPECT_EQ(c.line.LinePen.Width, 2);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Ui().entries.back().kind, "error");
    e.Head.Axes[0].MajorTicksLen.Edit->setText("4");
    // "Save" on a scan graph writes its kind's file.
    std::filesystem::remove(ChartStyleSavePath(cScanGraphStyle));
    QTest::mouseClick(e.Buttons.SaveButton, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(ChartStyleSavePath(cScanGraphStyle)));
    TChartPrefs saved;
    ASSERT_TRUE(saved.LoadFromFile(ChartStyleSavePath(cScanGraphStyle)));
    // Save reads the controls: 5 has been typed, but no Apply has succeeded with it yet.
    EXPECT_EQ(saved.FLinePen.Width, 5);
    QTest::mouseClick(e.Buttons.OkButton, Qt::LeftButton);
    EXPECT_FALSE(e.isVisible());
    std::filesystem::remove(ChartStyleSavePath(cScanGraphStyle));
}

TEST_F(ChartDialogs, ChartViewZoomsAndReadsOut) {
    TChartView v;
    auto& s = v.Chart().AddSeries<TLineSeries>();
    s.Add(0, 0);
    s.Add(10, 10);
    v.resize(400, 300);
    v.show();
    // Pixel positions depend on the laid-out size and axis ranges, so the layout must be current
    // before CalcPosValue.
    v.EnsureLayout();
    int zooms = 0, undos = 0;
    double px = 0, py = 0;
    QObject::connect(&v, &TChartView::zoomed, [&] { ++zooms; });
    QObject::connect(&v, &TChartView::undoZoomed, [&] { ++undos; });
    QObject::connect(&v, &TChartView::pointerMoved, [&](double x, double y) { px = x, py = y; });
    const TChart& c = v.Chart();
    // a is the data point (2, 8) and b is (6, 4). Screen y grows downward, so a drag from a to b
    // runs right and down.
    const QPoint a(static_cast<int>(c.BottomAxis.CalcPosValue(2)), static_cast<int>(c.LeftAxis.CalcPosValue(8)));
    const QPoint b(static_cast<int>(c.BottomAxis.CalcPosValue(6)), static_cast<int>(c.LeftAxis.CalcPosValue(4)));
    QTest::mouseMove(&v, a);
    // The casts cut positions to whole pixels, and a pixel is at least 10 / 400 = 0.025 units
    // wide, hence the tolerance.
    EXPECT_NEAR(px, 2, 0.1);
    EXPECT_NEAR(py, 8, 0.1);
    QTest::mousePress(&v, Qt::LeftButton, {}, a);
    QTest::mouseMove(&v, b);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, b);
    EXPECT_EQ(zooms, 1);
    // The dragged rectangle becomes the axis range, here x from 2 to 6.
    EXPECT_NEAR(v.Chart().BottomAxis.Minimum, 2, 0.1);
    EXPECT_NEAR(v.Chart().BottomAxis.Maximum, 6, 0.1);
    // The same two pixels in reverse, left and up, undo the zoom instead of zooming further.
    QTest::mousePress(&v, Qt::LeftButton, {}, b);
    QTest::mouseMove(&v, a);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, a);
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(v.Chart().BottomAxis.Automatic);
    // A plain click on a point reports it.
    int clicked = -1;
    QObject::connect(&v, &TChartView::pointClicked, [&](int, int index, Qt::MouseButton) { clicked = index; });
    // Undoing the zoom changed the ranges, so the layout is renewed before the point's position is
    // read.
    v.EnsureLayout();
    const QPointF p = v.Chart().PointPos(s, 1);
    QTest::mouseClick(&v, Qt::LeftButton, {}, p.toPoint());
    // Index 1 is the second point added, (10, 10); -1 would mean that no click was reported.
    EXPECT_EQ(clicked, 1);
}

}  // namespace
}  // namespace qm
