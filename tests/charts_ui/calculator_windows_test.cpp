// The table windows, the table formatter, the graph digitiser, the peak-area calculator and
// the line-fit calculator, driven through their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "charts/peakarea_data.h"
#include "charts/ui/MAECalculator_u.h"
#include "charts/ui/OldGraphsReader_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/SpectrumPeakAreaCalc_u.h"
#include "charts/ui/spectrum_u.h"
#include "charts/ui/tablewindows_u.h"
#include "foundation/simplefuncs_text.h"
#include "platform/recording_ui_services.h"
#include "platform/chart_series.h"
#include "platform/ui/chart_view.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Runs the forms against recorded UI services, so that messages and the clipboard can be read back
// instead of reaching the user. The scope is a member, so it is built anew for each test and lasts
// through the test body.
class CalculatorWindows : public ::testing::Test {
protected:
    CalculatorWindows() : scope_(std::make_unique<RecordingUiServices>()) {}
    // The downcast holds only because scope_ has put a RecordingUiServices behind qm::Ui(); a
    // fixture that installs another kind of service must not use this.
    RecordingUiServices& Ui() { return static_cast<RecordingUiServices&>(qm::Ui()); }
    // With nothing recorded this gives an empty text, so a missing message fails the comparison
    // instead of calling back() on an empty container.
    std::string LastMessage() { return Ui().entries.empty() ? std::string() : Ui().entries.back().text; }
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    ScopedUiServices scope_;
};

// ---------------------------------------------------------------------------------
// Table windows

TEST_F(CalculatorWindows, TableFormatterThroughItsControls) {
    TTableFormatterForm& f = TableFormatterForm();
    EXPECT_EQ(f.SeparatorCombo->currentText(), ".");
    EXPECT_EQ(f.DigitsEdit->text(), "2");
    Ui().SetClipboardText("1.5 abc 2.5\r\n123.25 4 5\r\n");
    Click(f.PasteButton);
    ASSERT_EQ(f.SourceGrid->ColCount(), 3);
    ASSERT_EQ(f.SourceGrid->RowCount(), 2);
    // 3 decimals, ",": the value and "*" for the text.
    f.DigitsEdit->setText("3");
    // Entry 0 is the comma, as the expected cells show, while the form starts with the point. The
    // choice stays in force for the rest of this test.
    f.SeparatorCombo->setCurrentIndex(0);
    Click(f.ConvertButton);
    EXPECT_EQ(f.DestGrid->Cell(0, 0), "1,500");
    EXPECT_EQ(f.DestGrid->Cell(1, 0), "*");
    // Aligned commas at 2 decimals.
    Click(f.DecButton);
    test::ClickBox(f.FixedSepCheck);
    Click(f.ConvertButton);
    // The digits went from 3 to 2 by the button. 123 takes three places before the comma and 1
    // takes one, hence two leading spaces.
    EXPECT_EQ(f.DestGrid->Cell(0, 0), "  1,50");
    EXPECT_EQ(f.DestGrid->Cell(0, 1), "123,25");
    EXPECT_EQ(f.DestGrid->Cell(1, 0), "*");
    // Alignment goes off again; otherwise the later cells and the copied text would carry padding.
    test::ClickBox(f.FixedSepCheck);
    // Transposed in the general format: the digits are switched off.
    test::ClickBox(f.ExchangeCheck);
    EXPECT_FALSE(f.DigitsEdit->isEnabled());
    EXPECT_FALSE(f.IncButton->isEnabled());
    Click(f.ConvertButton);
    // Three columns by two rows turn into two by three: source column 0, row 1 (123.25) lands in
    // column 1, row 0. The general format writes 2.5 as 2,5, not 2,50, but still uses the chosen
    // comma.
    EXPECT_EQ(f.DestGrid->ColCount(), 2);
    EXPECT_EQ(f.DestGrid->RowCount(), 3);
    EXPECT_EQ(f.DestGrid->Cell(1, 0), "123,25");
    EXPECT_EQ(f.DestGrid->Cell(0, 2), "2,5");
    test::ClickBox(f.ExchangeCheck);
    EXPECT_TRUE(f.DigitsEdit->isEnabled());
    // One column in reading order.
    test::ClickBox(f.OneColumnCheck);
    Click(f.ConvertButton);
    // The 3 x 2 source gives six rows, read along the first row and then the second: 2.5 is third,
    // 123.25 fourth. The two decimals apply again because the transposing is off.
    EXPECT_EQ(f.DestGrid->ColCount(), 1);
    ASSERT_EQ(f.DestGrid->RowCount(), 6);
    EXPECT_EQ(f.DestGrid->Cell(0, 2), "2,50");
    EXPECT_EQ(f.DestGrid->Cell(0, 3), "123,25");
    Click(f.CopyButton);
    EXPECT_EQ(Ui().clipboard, "1,50\r\n*\r\n2,50\r\n123,25\r\n4,00\r\n5,00\r\n");
    test::ClickBox(f.OneColumnCheck);
    // "-" stops at 0; a digits text that is no integer ends "Convert" with its message.
    f.DigitsEdit->setText("0");
    Click(f.DecButton);
    EXPECT_EQ(f.DigitsEdit->text(), "0");
    Click(f.IncButton);
    EXPECT_EQ(f.DigitsEdit->text(), "1");
    f.DigitsEdit->setText("two");
    Ui().entries.clear();
    // The digits text is read before the destination grid is touched, so the six rows of the last
    // good conversion survive.
    EXPECT_FALSE(f.Convert());
    ASSERT_EQ(Ui().Count("error"), 1u);
    EXPECT_NE(LastMessage().find("two"), std::string::npos);
    EXPECT_EQ(f.DestGrid->RowCount(), 6);  // untouched
    Click(f.ClearButton);
    EXPECT_EQ(f.SourceGrid->Cell(0, 0), "");
    // "Clear" empties the cells but keeps the size of the source grid.
    EXPECT_EQ(f.SourceGrid->RowCount(), 2);
    f.close();
}

TEST_F(CalculatorWindows, ExtractedTableAndItsGraph) {
    TExtractTableShowForm& f = ExtractTableShowForm();
    // Hidden first, so that the visibility checks below tell what the calls did and not what state
    // the form was in before.
    f.close();
    // Rows of unequal length: "Error", the window stays hidden.
    f.DoShowExtractedTable({{"1", "2"}, {"3", "4"}, {"5", "6", "7"}});
    EXPECT_EQ(LastMessage(), "Error");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.OriginGrid1->Cell(2, 2), "4");  // the rows before stay
    // The error also comes before the column lists are filled, so there is nothing to choose for a
    // graph.
    EXPECT_EQ(f.XCombo->count(), 0);
    f.DoShowExtractedTable({});
    EXPECT_FALSE(f.isVisible());

    // The third row writes its number with a comma to check that the graph reads both decimal
    // signs: "3,0" becomes x = 3. The letters in the third column serve the failing case further
    // down.
    f.DoShowExtractedTable({{"1.0", "10", "a"}, {"2.0", "20", "b"}, {"3,0", "15", "c"}});
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.OriginGrid1->Cell(0, 0), "Num");
    EXPECT_EQ(f.OriginGrid1->Cell(3, 0), "Col 3");
    EXPECT_EQ(f.OriginGrid1->Cell(0, 3), "3");
    ASSERT_EQ(f.XCombo->count(), 3);
    EXPECT_EQ(f.XCombo->currentText(), "Col 1");
    EXPECT_EQ(f.YCombo->currentText(), "Col 2");
    Click(f.CopyButton);
    // The copy leaves out the "Num" column and the header row and passes the cell texts on
    // unchanged, "3,0" included.
    EXPECT_EQ(Ui().clipboard, "1.0\t10\ta\r\n2.0\t20\tb\r\n3,0\t15\tc\r\n");
    Click(f.GraphButton);
    TSpectrumForm& s = SpectrumForm();
    ASSERT_TRUE(s.isVisible());
    ASSERT_EQ(s.FSpecValues.size(), 3u);
    EXPECT_DOUBLE_EQ(s.FSpecValues[2].x, 3.0);
    EXPECT_DOUBLE_EQ(s.FSpecValues[2].y, 15.0);
    // The spectrum window must be hidden here, or the check after the failing "Show graph" could
    // not tell whether that call had opened it.
    s.hide();
    // A column of texts ends "Show graph" with the conversion message.
    f.YCombo->setCurrentIndex(2);
    Ui().entries.clear();
    EXPECT_FALSE(f.ShowGraph());
    EXPECT_EQ(Ui().Count("error"), 1u);
    EXPECT_FALSE(s.isVisible());
    f.close();
}

TEST_F(CalculatorWindows, DataTableAndFormulaWindow) {
    TStandTableShowForm& t = StandTableShowForm();
    // The caller shapes and fills the grid before DoShowTable, which is given only the title. One
    // fixed row and no fixed column make row 0 the header and leave column 0 as data.
    t.DataGrid->SetColCount(3);
    t.DataGrid->SetRowCount(4);
    t.DataGrid->SetFixedRows(1);
    t.DataGrid->SetFixedCols(0);
    t.DataGrid->SetCell(0, 0, "X1");
    t.DataGrid->SetCell(1, 0, "Y1");
    t.DataGrid->SetCell(0, 1, "0.5");
    t.DataGrid->SetCell(2, 3, "7");
    t.DoShowTable("Atomic coordinates in trajectory");
    ASSERT_TRUE(t.isVisible());
    EXPECT_EQ(t.windowTitle(), "Atomic coordinates in trajectory");
    Click(t.CopyButton);
    // Copying starts below the fixed row: row 1 holds 0.5 and two blank cells, which gives the two
    // tabs.
    EXPECT_EQ(Ui().clipboard.substr(0, 5), "0.5\t\t");
    Click(t.ClearButton);
    // Clearing spares the fixed header row and cuts the data rows down, to at most two rows in
    // all.
    EXPECT_EQ(t.DataGrid->Cell(0, 0), "X1");
    EXPECT_EQ(t.DataGrid->Cell(0, 1), "");
    EXPECT_LE(t.DataGrid->RowCount(), 2);
    Ui().SetClipboardText("1 2 3\r\n4 5 6\r\n7 8 9\r\n");
    Click(t.PasteButton);
    // Pasted lines go in below the header and the grid grows to take them, so the third line is
    // row 3 and its last value is in column 2.
    EXPECT_EQ(t.DataGrid->Cell(2, 3), "9");
    Click(t.CloseButton);
    EXPECT_FALSE(t.isVisible());

    TShowLongStringForm& l = ShowLongStringForm();
    // The same window is used for both captions, so the second round checks that the title is
    // replaced.
    for (const char* caption : {"Formula for Excel", "Formula for Origin"}) {
        l.ShowString("=A1*627.5+B1", caption);
        EXPECT_EQ(l.windowTitle(), caption);
    }
    EXPECT_TRUE(l.Memo1->isReadOnly());
    Click(l.CopyButton);
    EXPECT_EQ(Ui().clipboard, "=A1*627.5+B1");
    Click(l.CloseButton);
    EXPECT_FALSE(l.isVisible());
}

// ---------------------------------------------------------------------------------
// Graph digitiser

// A printed graph: axes, a frame and a sloping line on white.
QImage PrintedGraph() {
    // The coordinates matter to the digitiser test: the axes meet at pixel (100, 400), and the
    // sloping line ends at (500, 100), 400 pixels to the right and 300 up. Pixel rows grow
    // downwards while the graph's Y grows upwards.
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(100, 400, 500, 400);
    p.drawLine(100, 400, 100, 100);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.drawLine(100, 400, 500, 100);
    return image;
}

TEST_F(CalculatorWindows, DigitiserReadsValuesOffALoadedPicture) {
    test::TempDir dir;
    const QImage graph = PrintedGraph();
    ASSERT_TRUE(graph.save(QString::fromStdString((dir / "graph.png").string()), "PNG"));
    ASSERT_TRUE(graph.save(QString::fromStdString((dir / "graph.jpg").string()), "JPEG"));
    ASSERT_TRUE(graph.save(QString::fromStdString((dir / "graph.bmp").string()), "BMP"));
    TOldGraphsReaderForm& f = OldGraphsReaderForm();
    // The window is made large and shown before a picture is loaded, so that the 600 x 500 picture
    // fits at its original size and the mouse positions below can be given in picture pixels.
    f.resize(1200, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // What the Part leaves unsettled stays disabled.
    EXPECT_FALSE(f.InterpolateButton->isEnabled());
    EXPECT_FALSE(f.ThirdPointCheck->isEnabled());
    EXPECT_FALSE(f.RefPoints[2].Group->isEnabled());
    EXPECT_EQ(f.ActionCombo->currentText(), "Nothing");

    // The PNG is loaded last and is the picture that the failed load and the clicks after it work
    // on.
    for (const char* name : {"graph.jpg", "graph.bmp", "graph.png"}) {
        ASSERT_TRUE(f.LoadImage((dir / name).string())) << name;
        ASSERT_NE(f.FBitmap32, nullptr);
        EXPECT_EQ(f.FBitmap32->GetWidth(), 600) << name;
        EXPECT_EQ(f.FBitmap32->GetHeight(), 500) << name;
    }
    // A file that is no picture: the message, the picture stays.
    test::WriteFile(dir / "notes.jpg", "no picture here");
    Ui().entries.clear();
    EXPECT_FALSE(f.LoadImage((dir / "notes.jpg").string()));
    EXPECT_EQ(Ui().Count("error"), 1u);
    EXPECT_EQ(f.FBitmap32->GetWidth(), 600);
    // Original size: view pixels are picture pixels.
    EXPECT_DOUBLE_EQ(f.FView.FBitmapScaleData.ScaleK, 1.0);

    // Reference point 1 set by clicks (X only, then Y only), point 2 typed.
    const auto select = [&](const char* item) {
        // findText gives -1 for an unknown entry; the assertion leaves the lambda before that
        // index could be set.
        const int i = f.ActionCombo->findText(QString::fromUtf8(item));
        ASSERT_GE(i, 0) << item;
        f.ActionCombo->setCurrentIndex(i);
    };
    select("Set reference point 1");
    // Setting a reference point is a one-time action: after the click the action falls back to
    // "Nothing", so it has to be selected anew for point 2.
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(100, 400));
    EXPECT_EQ(f.RefPoints[0].PicX->text(), "100");
    EXPECT_EQ(f.RefPoints[0].PicY->text(), "400");
    EXPECT_EQ(f.ActionCombo->currentText(), "Nothing");
    f.RefPoints[0].OrigX->setText("0");
    f.RefPoints[0].OrigY->setText("0");
    // Y is emptied so that the X-only click has to supply one. It takes 400 + 1 = 401 rather than
    // 400, because two reference points on the same row would give no Y scale.
    f.RefPoints[1].PicY->clear();
    select("Set reference point 2 (X only)");
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_EQ(f.RefPoints[1].PicX->text(), "500");
    EXPECT_EQ(f.RefPoints[1].PicY->text(), "401");  // point 1's row plus one
    f.RefPoints[1].PicY->setText("100");
    f.RefPoints[1].OrigX->setText("10");
    f.RefPoints[1].OrigY->setText("3");

    select("Pick original XY values");
    // X runs from 0 at pixel 100 to 10 at pixel 500, so pixel 300 gives 200 / 400 x 10 = 5. Y runs
    // from 0 at row 400 to 3 at row 100, so row 250 gives 150 / 300 x 3 = 1.5. Picking stays
    // active between clicks, unlike the setting of reference points.
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(300, 250));
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(500, 100));
    // The header row and the two picked points.
    ASSERT_EQ(f.PointsGrid->RowCount(), 3);
    EXPECT_EQ(f.PointsGrid->Cell(0, 1), "5");
    EXPECT_EQ(f.PointsGrid->Cell(1, 1), "1.5");
    EXPECT_EQ(f.PointsGrid->Cell(0, 2), "10");
    // The pointer over the picture shows the current point.
    QTest::mouseMove(f.Image1, QPoint(140, 360));
    EXPECT_EQ(f.CurPoint.PicX->text(), "140");
    // Pixel 140 is 40 of the 400 calibrated pixels: 40 / 400 x 10 = 1.
    EXPECT_EQ(f.CurPoint.OrigX->text(), "1");
    // The picked points are drawn as lime circles on the view.
    EXPECT_EQ(f.FViewBitmap.Image().pixelColor(300, 252), QColor(0, 255, 0));
    test::Screenshot(f, "digitizer.png");
    Click(f.CopyButton);
    EXPECT_EQ(Ui().clipboard, "5\t1.5\r\n10\t3\r\n");

    // Only X calibrated: Y is written as "-".
    f.RefPoints[1].OrigY->setText("y?");
    // "y?" does not read as a number, which takes away the Y scale but leaves X usable. Picking is
    // still the selected action, and the new point goes into the last row.
    QTest::mouseClick(f.Image1, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(f.PointsGrid->Cell(1, f.PointsGrid->RowCount() - 1), "-");
    Click(f.ClearButton);
    EXPECT_EQ(f.PointsGrid->Cell(0, 1), "");

    // Zoom in and out about the centre returns to the scale; a rectangle dragged up and
    // left does not zoom, one dragged down and right does.
    const TBitmapScaleData before = f.FView.FBitmapScaleData;
    Click(f.ZoomInButton);
    EXPECT_DOUBLE_EQ(f.FView.FBitmapScaleData.ScaleK, 2.0);
    Click(f.ZoomOutButton);
    EXPECT_DOUBLE_EQ(f.FView.FBitmapScaleData.ScaleK, before.ScaleK);
    // The scale must return exactly, but the offset is allowed to be one pixel off after zooming
    // in and out.
    EXPECT_LE(std::abs(f.FView.FBitmapScaleData.ZoomBegX - before.ZoomBegX), 1);
    select("Zoom");
    // The drag runs from (300, 300) back to (200, 200), so both sides are negative and the scale
    // must not change. "Zoom" stays selected, and the second drag needs no new choice.
    QTest::mousePress(f.Image1, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(f.Image1, QPoint(200, 200));
    QTest::mouseRelease(f.Image1, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_DOUBLE_EQ(f.FView.FBitmapScaleData.ScaleK, before.ScaleK);
    QTest::mousePress(f.Image1, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(f.Image1, QPoint(300, 300));
    QTest::mouseRelease(f.Image1, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_GT(f.FView.FBitmapScaleData.ScaleK, 2.0);
    // Enlarged more than twice, the picture is wider than the view, so there is something to
    // scroll.
    EXPECT_TRUE(f.HorzScroll->isEnabled());

    // The clipboard picture is fitted to the view; an empty clipboard is refused.
    Ui().SetClipboardImage(graph.scaled(1200, 1000));
    Click(f.PasteButton);
    // The pasted picture is twice the size of the loaded one and too big for the view, so fitting
    // brings the scale below 1 and scrolling goes off again.
    EXPECT_EQ(f.FBitmap32->GetWidth(), 1200);
    EXPECT_LT(f.FView.FBitmapScaleData.ScaleK, 1.0);
    EXPECT_FALSE(f.HorzScroll->isEnabled());
    Ui().SetClipboardText("");
    Ui().entries.clear();
    EXPECT_FALSE(f.PasteImage());
    EXPECT_EQ(Ui().Count("error"), 1u);
    f.close();
}

// ---------------------------------------------------------------------------------
// Peak area

TEST_F(CalculatorWindows, PeakAreaFromPastedCurveAndAnchors) {
    TSpectrumPeakAreaCalcForm& f = SpectrumPeakAreaCalcForm();
    f.resize(1200, 800);
    f.Proceed();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "Calculate the area of a peak on a spectrum");
    f.PageControl1->setCurrentIndex(0);
    Ui().SetClipboardText("1\t0\r\n2\t1\r\n3\t3\r\n4\t1\r\n5\t0\r\n");
    Click(f.PasteButton);
    // Column 1 is Y and row 0 the header, so this is the third point, (3, 3). The first press only
    // fills the grid and stays on the source page.
    EXPECT_EQ(f.OriginGrid1->Cell(1, 3), "3");
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    // A second press soon after shows the graph.
    Click(f.PasteButton);
    ASSERT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_EQ(f.FData.FSourceValues.size(), 5u);
    EXPECT_EQ(f.Series2->Count(), 5);

    // The two-point line through (1, 0) and (5, 0): area 5, five flat steps.
    f.AnchorEdits[0][0]->setText("1");
    // With a zero background the area is the sum of the heights times the step of 1: 0 + 1 + 3 + 1
    // + 0 = 5. The trapezoids 0.5 + 2 + 2 + 0.5 give the same.
    f.AnchorEdits[0][1]->setText("0");
    f.AnchorEdits[1][0]->setText("5");
    f.AnchorEdits[1][1]->setText("0");
    test::ClickBox(f.ShowAnchorsCheck);
    // The second click puts the box back as it was, so the rest of the test runs with the setting
    // it started with.
    test::ClickBox(f.ShowAnchorsCheck);
    Click(f.DrawLine2Button);
    // Drawing the line switches the background on by itself; a straight line needs only its two
    // end points in the series.
    EXPECT_TRUE(f.BackgroundCheck->isChecked());
    EXPECT_EQ(f.Series3->Count(), 2);
    // This click turns smoothing off, so the area is taken from the five pasted points alone and
    // can be compared as exact text.
    test::ClickBox(f.SmoothingCheck);
    Click(f.CalculateButton);
    EXPECT_EQ(f.AreaEdit->text(), "5");
    // Calculating redraws the curve as steps: five flat pieces with two ends each make 10 points.
    EXPECT_EQ(f.Series2->Count(), 10);
    // Mend: the "Copy" beside the area copies the area.
    Click(f.AreaCopyButton);
    EXPECT_EQ(Ui().clipboard, "5");
    // Smoothed: 81 points 0.05 apart.
    test::ClickBox(f.SmoothingCheck);
    Click(f.CalculateButton);
    // From 1 to 5 in steps of 0.05 there are 4 / 0.05 = 80 intervals and so 81 points. The
    // smoothed curve need not keep the area exactly, hence the wide tolerance below.
    EXPECT_EQ(f.FData.FSmoothedSourceValues.size(), 81u);
    EXPECT_DOUBLE_EQ(f.FData.FSmoothedXStep, 0.05);
    EXPECT_NEAR(StrToFloat(f.AreaEdit->text().toStdString()), 5.0, 0.2);
    test::Screenshot(f, "peak_area.png");

    // The source page gets the background column.
    f.PageControl1->setCurrentIndex(0);
    // X, Y and the background, added on returning to the source page. The line through two anchors
    // at Y = 0 is 0 at the last point too.
    EXPECT_EQ(f.OriginGrid1->ColCount(), 3);
    EXPECT_EQ(f.OriginGrid1->Cell(2, 0), "Background Y");
    EXPECT_EQ(f.OriginGrid1->Cell(2, 5), "0");

    // Picking the first anchor on the chart: the caption asks for the click and comes back.
    f.PageControl1->setCurrentIndex(1);
    // The layout has to be up to date before the click, since the pixel is turned into an axis
    // value both by the form and by HorizValueAt below.
    f.Chart1->EnsureLayout();
    Click(f.PickButtons[2]);
    EXPECT_EQ(f.windowTitle(), "Click on the chart to pick the point");
    // Edits 0 and 1 belong to the two-point line and edit 2 to the other group, so starting a pick
    // there clears the anchors typed earlier.
    EXPECT_EQ(f.AnchorEdits[0][0]->text(), "");  // the other group emptied
    const QPoint at(f.Chart1->width() / 2, f.Chart1->height() / 2);
    QTest::mouseClick(f.Chart1, Qt::LeftButton, {}, at);
    EXPECT_EQ(f.windowTitle(), "Calculate the area of a peak on a spectrum");
    // The edit holds the value as text, so the comparison allows for what is lost in writing and
    // reading it.
    EXPECT_NEAR(StrToFloat(f.AnchorEdits[2][0]->text().toStdString()), f.Chart1->HorizValueAt(at.x()), 1e-9);
    EXPECT_FALSE(f.FAnchorPointPickingMode);

    // X values that are not equidistant.
    f.PageControl1->setCurrentIndex(0);
    // X now reads 1, 2, 4, 4, 5 with steps of 1, 2, 0 and 1. The grid is read again on the change
    // to the chart page, so the message comes from there, and the curve loaded before is dropped.
    f.OriginGrid1->SetCell(0, 3, "4");
    Ui().entries.clear();
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(LastMessage(), "The X values must be equidistant!");
    EXPECT_TRUE(f.FData.FSourceValues.empty());
    f.close();
}

// ---------------------------------------------------------------------------------
// Line fit

TEST_F(CalculatorWindows, LineFitStatisticsWindow) {
    TMAECalculatorForm& f = MAECalculatorForm();
    f.Proceed();
    EXPECT_FALSE(f.FixBEdit->isEnabled());
    // The last pair is (4, 4), written once with a comma and once with a Fortran exponent, so both
    // forms must be read for the figures below to come out.
    Ui().SetClipboardText("1 1\r\n2 3\r\n3 2\r\n4,0 4d0\r\n");
    Click(f.DataPasteButton);
    ASSERT_TRUE(f.Calculate());
    const auto value = [&](int row) { return f.ResultsGrid->Cell(1, row); };
    EXPECT_EQ(value(1), "4");
    // Both means are 2.5, the sum of dx * dx is 5 and that of dx * dy is 4. The slope is 4 / 5 =
    // 0.8, the intercept 2.5 - 0.8 x 2.5 = 0.5, and the correlation 0.8 with its square 0.64.
    EXPECT_NEAR(StrToFloat(value(2)), 0.5, 1e-12);
    EXPECT_NEAR(StrToFloat(value(3)), 0.8, 1e-12);
    EXPECT_NEAR(StrToFloat(value(4)), 0.8, 1e-12);
    EXPECT_NEAR(StrToFloat(value(5)), 0.64, 1e-12);
    // The residuals are -0.3, 0.9, -0.9 and 0.3, with squares adding up to 1.8. Row 6 divides by n
    // - 2 (1.8 / 2), row 7 by n (1.8 / 4); row 8 is the mean absolute residual, 2.4 / 4 = 0.6.
    EXPECT_NEAR(StrToFloat(value(6)), std::sqrt(0.9), 1e-12);
    EXPECT_NEAR(StrToFloat(value(7)), std::sqrt(0.45), 1e-12);
    EXPECT_NEAR(StrToFloat(value(8)), 0.6, 1e-12);
    // The half width is 1.96 times the value of row 6 over the square root of the four points,
    // which is 2.
    EXPECT_NEAR(StrToFloat(value(9)), 1.96 * std::sqrt(0.9) / 2, 1e-12);
    EXPECT_EQ(f.ResultsGrid->Cell(0, 10), "CI y (99%)");

    test::ClickBox(f.FixBCheck);
    EXPECT_TRUE(f.FixBEdit->isEnabled());
    EXPECT_EQ(f.FixBEdit->text(), "1.0");
    Click(f.CalculateButton);
    // With the slope held at 1 the intercept is the mean of y - x, (0 + 1 - 1 + 0) / 4 = 0, and
    // the mean absolute residual is 2 / 4 = 0.5. The rows shown as "-" are not given for a fixed
    // slope.
    EXPECT_EQ(value(2), "0");
    EXPECT_EQ(value(3), "1");
    EXPECT_EQ(value(8), "0.5");
    for (int row : {4, 5, 6, 9, 10}) EXPECT_EQ(value(row), "-") << row;
    Click(f.ResultsCopyButton);
    // Only the value column is copied, one value to a line, without the header row or the row
    // names.
    EXPECT_EQ(Ui().clipboard.substr(0, 9), "4\r\n0\r\n1\r\n");
    // A slope that does not read: the message, the results stay.
    f.FixBEdit->setText("one");
    Ui().entries.clear();
    EXPECT_FALSE(f.Calculate());
    EXPECT_EQ(Ui().Count("error"), 1u);
    EXPECT_EQ(value(3), "1");
    // The slope is freed again, so the unreadable "one" does not end the next calculations before
    // they reach the data.
    test::ClickBox(f.FixBCheck);

    // A blank X cell ends X there: the sizes differ; one pair is no data.
    f.DataGrid->SetCell(0, 2, "");
    Ui().entries.clear();
    // Blanking the second X leaves one X value against four Y values, although numbers follow
    // below the gap.
    EXPECT_FALSE(f.Calculate());
    EXPECT_EQ(LastMessage(), "The sizes of X and Y tables are different.");
    Click(f.DataClearButton);
    f.DataGrid->SetCell(0, 1, "1");
    f.DataGrid->SetCell(1, 1, "2");
    EXPECT_FALSE(f.Calculate());
    EXPECT_EQ(LastMessage(), "No data provided.");
    // The refused calculations have not touched the results: the count is still that of the four
    // points.
    EXPECT_EQ(value(1), "4");
    f.close();
}

}  // namespace
}  // namespace qm
