// The grid dialogs: the plane window's moves, atom buttons and refusals; the cube
// operation's lists and the refused divisor; the coordinates in bohr and back; the export
// of a grid (a million nodes answered by the table's source) and the import of a
// pasted column.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "charts/ui/OriginGrid_u.h"
#include "current/Molecules.h"
#include "foundation/simplefuncs_text.h"
#include "orbitals/ui/cubecoords_u.h"
#include "orbitals/ui/cubeexport_u.h"
#include "orbitals/ui/cubeoperation_u.h"
#include "orbitals/ui/planeposition_u.h"
#include "orbitals_ui_support.h"
#include "orbitals_grids/grid_fixtures.h"
#include "support/modal_dialogs.h"

namespace qm {
namespace {

using test::WhenShown;

// Drives the grid dialogs through their own widgets and checks the caller's variables, the
// recorded messages and the clipboard. The plane window is opened and then clicked in plain
// sequence. The other dialogs hold up the call that opens them, so WhenShown is set up first with
// a callback that acts on the open dialog and has to close it with OK or Cancel. The accessor
// functions hand out references to forms that are used again, so a choice made in one showing can
// still stand in the next.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

class GridDialogs : public test::RecordingUiTest {};

TEST_F(GridDialogs, PlaneMovesAlongItsNormal) {
    TVect pos{1, 2, 3};
    TVect norm{0, 0, 2};
    int draws = 0;
    TGetPosNormForm& form = GetPosNormForm();
    // The dialog changes pos and norm in place through these pointers, so both must outlive its
    // use of them. The callback stands in for the redraw and counts it.
    form.SetPlane(&pos, &norm, [&draws] { ++draws; });
    form.EditPosition();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ZNormEdit->text(), "2");
    ASSERT_EQ(form.PosScroll->value(), 500);
    // The left arrow at 500: the thumb goes to 1000 and the plane by -0.5 A.
    Click(form.LeftArrow);
    EXPECT_EQ(form.PosScroll->value(), 1000);
    // The distance is measured along the unit normal: with the normal (0, 0, 2), z goes from 3 to
    // 2.5 and not to 2. The jump of the thumb is no move in itself, as 500 units upwards would
    // have raised z by 1.
    EXPECT_NEAR(pos.z, 2.5, 1e-12);
    // Tag agrees with the new thumb position, from which the next change counts: 990 - 1000 is -10
    // units, or -0.02 A.
    EXPECT_EQ(form.Tag, 1000);
    EXPECT_EQ(draws, 1);
    // One unit of the bar is 0.002 A along the normal.
    form.PosScroll->setValue(990);
    EXPECT_NEAR(pos.z, 2.48, 1e-12);
    EXPECT_EQ(form.ZPosEdit->text().toStdString(), FloatToStr(pos.z));

    // A typed normal is stored normalised; a zero normal and text that is no number are
    // refused and leave the plane.
    form.XNormEdit->setText("0");
    form.YNormEdit->setText("3");
    form.ZNormEdit->setText("4");
    Click(form.ApplyButton);
    // (0, 3, 4) has length 5, which gives (0, 0.6, 0.8). The edits are rewritten with the stored
    // values as well.
    EXPECT_NEAR(norm.y, 0.6, 1e-15);
    EXPECT_NEAR(norm.z, 0.8, 1e-15);
    EXPECT_EQ(form.YNormEdit->text(), "0.6");
    form.YNormEdit->setText("0");
    form.ZNormEdit->setText("0");
    Click(form.ApplyButton);
    EXPECT_NEAR(norm.z, 0.8, 1e-15);
    // Calling back() on an empty vector is undefined, so the test stops here if no message was
    // recorded.
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_EQ(ui->entries.back().text, "The normal of the plane must not be a zero vector.");
    form.ZNormEdit->setText("abc");
    // OK checks the edits as Apply does, and on a bad entry the window stays open so that it can
    // be corrected.
    Click(form.OkButton);
    EXPECT_EQ(ui->entries.back().text, "'abc' is not a valid floating point value");
    EXPECT_TRUE(form.isVisible());

    // The atom buttons ask for their number of selected atoms.
    selected.DeselectAll();
    Click(form.OnAtomButton);
    EXPECT_EQ(ui->entries.back().text, "Select 1 atom!");
    Click(form.Par3AtomsButton);
    EXPECT_EQ(ui->entries.back().text, "Select 3 atoms!");
    Click(form.CancelButton);
    EXPECT_FALSE(form.isVisible());
    // A zero normal has no direction to scale. The point must come back unmoved, since a division
    // by the zero length would give NaN, which equals nothing.
    EXPECT_EQ(PlaneMovedAlong({0, 0, 0}, {0, 0, 0}, 100).z, 0);
}

TEST_F(GridDialogs, CubeOperationListsAndTheRefusedDivisor) {
    TResultData store;
    TChooseOpForm& form = ChooseOpForm();
    std::int32_t a = -1, b = -1;
    TCubeOperation op;
    WhenShown(form, [&form] { Click(form.OkButton); });
    EXPECT_FALSE(form.GetOperation(store, a, b, op));  // no cube job

    store.AddNewJob();  // a job that is no cube
    test::AddGrid(store, {0, 0, 0}, 1, 2, 2, 2).grid->Name = "first";
    WhenShown(form, [&form] {
        EXPECT_EQ(form.ListBox1->currentRow(), 0);
        EXPECT_EQ(form.ListBox2->currentRow(), 0);
        EXPECT_EQ(form.ListBox1->item(0)->text(), "first");
        // The index is set from the operation constant and comes back as the operation type, so
        // the entries of the box must stand in the order of those constants.
        form.Combobox1->setCurrentIndex(comin);
        Click(form.OkButton);
    });
    ASSERT_TRUE(form.GetOperation(store, a, b, op));
    // The results are job indices and not list rows: job 0 is no cube and is not listed, so row 0
    // stands for job 1. The same cube may be chosen in both lists.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(op.operationtype, comin);

    test::AddGrid(store, {0, 0, 0}, 1, 2, 2, 2).grid->Name = "second";
    WhenShown(form, [this, &form] {
        // Both lists keep their previous choices.
        EXPECT_EQ(form.ListBox2->currentRow(), 0);
        form.ListBox2->setCurrentRow(1);
        form.Combobox1->setCurrentIndex(codivby);
        EXPECT_EQ(form.Label4->text(), "Divide by:");
        EXPECT_TRUE(form.Edit1->isEnabled());
        EXPECT_FALSE(form.ListBox2->isEnabled());
        // Both "0" and "four" are refused with the dialog left open, so a single callback can
        // press OK three times; only the last press, with 4, ends the showing.
        form.Edit1->setText("0");
        Click(form.OkButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(ui->entries.back().text, "The number to divide by must be a number other than 0.");
        form.Edit1->setText("four");
        Click(form.OkButton);
        EXPECT_TRUE(form.isVisible());
        form.Edit1->setText("4");
        Click(form.OkButton);
    });
    ASSERT_TRUE(form.GetOperation(store, a, b, op));
    // Division disables the second list, yet its row 1 is still reported, as job 2.
    EXPECT_EQ(b, 2);
    EXPECT_EQ(op.operationtype, codivby);
    EXPECT_EQ(op.value, 4);
    WhenShown(form, [&form] {
        // The absolute value needs neither a number nor a second cube, so both inputs are off;
        // choosing the sum turns the second list on again.
        form.Combobox1->setCurrentIndex(coAbs);
        EXPECT_FALSE(form.Edit1->isEnabled());
        EXPECT_FALSE(form.ListBox2->isEnabled());
        form.Combobox1->setCurrentIndex(cosum);
        EXPECT_TRUE(form.ListBox2->isEnabled());
        Click(form.CancelButton);
    });
    EXPECT_FALSE(form.GetOperation(store, a, b, op));
}

TEST_F(GridDialogs, CoordinatesInBohrRoundTrip) {
    TCubeCoordsForm& form = CubeCoordsForm();
    // Row 1 switches the display to bohr, while the box passed in and out stays in angstrom.
    form.ListBox1->setCurrentRow(1);
    TCubeBox box{1, -2, 0.5, 0.1, 0.2, 0.3, 10, 20, 30};
    WhenShown(form, [&form] {
        // Cells are addressed by column, then row: columns 1 to 3 are x, y and z, rows 1 to 3 are
        // start, step and count. The x start of 1 A is shown as 1.88972598857892 bohr.
        EXPECT_EQ(form.OriginGrid1->Cell(1, 1), "1.88972598857892");
        EXPECT_EQ(form.OriginGrid1->Cell(0, 2), "Step");
        EXPECT_EQ(form.OriginGrid1->Cell(3, 3), "30");
        Click(form.OkButton);
    });
    ASSERT_TRUE(form.GetCubeCoordinates(box));
    // The values pass through text of 15 digits and two unit conversions, so a few last bits may
    // differ. The counts are not converted and must match exactly.
    EXPECT_NEAR(box.xbeg, 1, 2e-15);
    EXPECT_NEAR(box.ybeg, -2, 4e-15);
    EXPECT_EQ(box.zcount, 30);
    double x = 1, y = 2, z = 3, sx = 0.1, sy = 0.1, sz = 0.1;
    std::int32_t nx = 4, ny = 5, nz = 6;
    WhenShown(form, [&form] {
        form.OriginGrid1->SetCell(1, 1, "7");
        Click(form.CancelButton);
    });
    // The 7 typed before Cancel must not reach the caller, so x is still 1.
    EXPECT_FALSE(form.GetCubeCoordinates(x, y, z, sx, sy, sz, nx, ny, nz));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(nx, 4);
    // A count that is no whole number is named and the dialog stays.
    WhenShown(form, [this, &form] {
        form.OriginGrid1->SetCell(2, 3, "2.5");
        Click(form.OkButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(ui->entries.back().text, "'2.5' is not a valid integer value");
        // The refused entry leaves the dialog open, so the callback has to close it itself or
        // GetCubeCoordinates would not return.
        Click(form.CancelButton);
    });
    EXPECT_FALSE(form.GetCubeCoordinates(x, y, z, sx, sy, sz, nx, ny, nz));
    // The form is shared, and the unit chosen here would carry over to its next use.
    form.ListBox1->setCurrentRow(0);
}

TEST_F(GridDialogs, ExportAndImport) {
    TCubeExportForm& form = CubeExportForm();
    WhenShown(form, [&form] {
        EXPECT_FALSE(form.CancelButton->isEnabled());
        // One title row and eight nodes. Z runs fastest, so the second node already has z = 1.
        EXPECT_EQ(form.OriginGrid1->RowCount(), 9);
        EXPECT_EQ(form.OriginGrid1->Cell(4, 0), "Value");
        EXPECT_EQ(form.OriginGrid1->Cell(0, 8), "8");
        EXPECT_EQ(form.OriginGrid1->Cell(3, 2), "1");
        Click(form.CopyLastColumnButton);
        Click(form.OkButton);
    });
    form.ExportCube(2, 2, 2, 0, 0, 0, 1, 1, 1, {0.5, -1, 2, 3, 4, 5, 6, 7});
    // Only the value column is copied, without its title, and each line ends in CR LF, the last
    // one too.
    EXPECT_EQ(ui->clipboard, "0.5\r\n-1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");

    // 3d0 is a number with a Fortran exponent and is read as 3. The blank line ends the column, so
    // the 6 after it is left out and four values remain.
    ui->clipboard = "1.5\r\n2\r\n3d0\r\n4\r\n\r\n6\r\n";
    WhenShown(form, [&form] {
        EXPECT_TRUE(form.CancelButton->isEnabled());
        EXPECT_FALSE(form.CopyLastColumnButton->isEnabled());
        EXPECT_EQ(form.OriginGrid1->Cell(0, 0), "Value");
        Click(form.PasteButton);
        Click(form.OkButton);
    });
    const auto values = form.ImportCube();
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<double>{1.5, 2, 3, 4}));
    WhenShown(form, [&form] { Click(form.CancelButton); });
    // Cancel gives an empty result, which differs from a column that was read.
    EXPECT_FALSE(form.ImportCube());
}

// The time and memory of this are measured by bench/cube_export_table.cpp.
TEST_F(GridDialogs, AMillionNodesAreAnsweredBySource) {
    std::vector<double> values(100 * 100 * 100);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i) * 1e-3;
    TCubeExportForm& form = CubeExportForm();
    WhenShown(form, [&form] {
        // Cells are answered on request; storing them would take 1000001 rows of 5 texts, over
        // five million strings.
        EXPECT_TRUE(form.OriginGrid1->HasCellSource());
        EXPECT_EQ(form.OriginGrid1->RowCount(), 1000001);
        EXPECT_EQ(form.OriginGrid1->Cell(0, 1000000), "1000000");
        // Row 0 holds the titles, so row 1000000 shows the value at index 999999, which is 999999
        // * 0.001 = 999.999.
        EXPECT_EQ(form.OriginGrid1->Cell(4, 1000000), "999.999");
        Click(form.OkButton);
    });
    form.ExportCube(100, 100, 100, 0, 0, 0, 0.1, 0.1, 0.1, std::move(values));
}

}  // namespace
}  // namespace qm
