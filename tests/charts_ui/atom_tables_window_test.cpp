// The atomic-property table (with the main window's atom captions and the NMR spectrum)
// and the spin-spin coupling tables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "charts/ui/NMRShow_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/spectrum_u.h"
#include "current/JobGeometry.h"
#include "current/Molecules.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"
#include "results/resultdata_store.h"
#include "support/main_window_fixture.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"
#include "support/test_env.h"

namespace qm {
namespace {

class AtomTablesWindow : public test::StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(form->OpenFile(test::TestData("charts/dvb_nmr.log").string(), jftUnknown));
        // The picture shows the step as the Data Explorer would put it there.
        ApplyMainGeometry(ResultData.Job(0), 0);
        QApplication::processEvents();
    }
    void TearDown() override {
        NMRShowForm().close();
        SpinSpinConstShowForm().close();
        SpectrumForm().hide();
        StopWindow();
    }
    static const TStepGeometry& Step() { return ResultData.Job(0).GetMainGeometry(); }
    static std::string Caption(int atom) { return atoms[static_cast<std::size_t>(atom)]->caption.ftext; }
    static void SetGroups(TNMRShowForm& f, const char* text) { f.GroupsMemo->setPlainText(QString::fromUtf8(text)); }
};

TEST_F(AtomTablesWindow, NMRShieldingsGroupedIntoShiftsAndTheirSpectrum) {
    ASSERT_EQ(AtomsCount, 20);
    atoms[0]->caption.ftext = "kept";
    std::int32_t nmr = -1;
    ASSERT_TRUE(Step().PropsIncludeNMR(nmr));
    TNMRShowForm& f = NMRShowForm();
    f.ShowAnyValues(Step(), nmr, true);
    ASSERT_TRUE(f.isVisible());
    // The picture labels every atom with its number while the window is open.
    EXPECT_EQ(Caption(0), "1");
    EXPECT_EQ(Caption(19), "20");
    EXPECT_EQ(f.GroupsLabel->text(), "Groups of atoms");
    EXPECT_TRUE(f.ShowSpectrumButton->isVisible());
    EXPECT_TRUE(f.RecalcCheck->isChecked());
    EXPECT_EQ(f.ReferenceCombo->currentText(), "183.6");
    EXPECT_EQ(f.SignCombo->currentText(), "-");
    EXPECT_EQ(f.GroupLines().size(), 20u);
    EXPECT_EQ(f.OriginGrid1->RowCount(), 21);
    EXPECT_EQ(f.OriginGrid1->Cell(0, 1), "C1");
    // 183.6 minus the printed shielding 114.0880 of C1.
    EXPECT_NEAR(StrToFloat(f.OriginGrid1->Cell(1, 1)), 183.6 - 114.088, 1e-9);

    // "Prepare NMR" with carbon, the symmetric carbons grouped, a blank line and a line
    // without numbers.
    f.PrepareNMR(6);
    EXPECT_TRUE(f.IntensitiesCheck->isChecked());
    EXPECT_EQ(f.OriginGrid1->ColCount(), 3);
    EXPECT_EQ(f.GroupLines().front(), "1");
    EXPECT_EQ(f.GroupLines().size(), 10u);
    SetGroups(f, "1 2\n\nC3, C4; \nno atoms\n5 6\n11 12\n15 16");
    QTest::mouseClick(f.UpdateButton, Qt::LeftButton);
    EXPECT_EQ(f.GroupLines().size(), 6u);  // the blank line went
    EXPECT_EQ(f.OriginGrid1->Cell(0, 1), "C1, C2");
    EXPECT_EQ(f.OriginGrid1->Cell(2, 1), "2");
    EXPECT_EQ(f.OriginGrid1->Cell(0, 2), "C3, C4");
    EXPECT_NEAR(StrToFloat(f.OriginGrid1->Cell(1, 2)), 183.6 - 117.763, 1e-9);
    // The row of the line without numbers keeps what it held.
    EXPECT_EQ(f.OriginGrid1->Cell(0, 3), "C3");
    test::Screenshot(f, "nmr_table.png");

    QTest::mouseClick(f.ShowSpectrumButton, Qt::LeftButton);
    TSpectrumForm& s = SpectrumForm();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), "NMR spectrum");
    EXPECT_EQ(s.FXName, "NMR shifts");
    ASSERT_EQ(s.FSpecValues.size(), 6u);
    EXPECT_NEAR(s.FSpecValues[0].x, 183.6 - 114.088, 1e-9);
    EXPECT_DOUBLE_EQ(s.FSpecValues[0].y, 2);
    // The row that kept "C3" and its value takes part too, with its intensity.
    EXPECT_FALSE(s.InvertXCheck->isChecked());
    test::Screenshot(s, "nmr_spectrum.png");

    // Hydrogen: reference 30.9.
    f.PrepareNMR(1);
    EXPECT_EQ(f.ReferenceCombo->currentText(), "30.9");
    EXPECT_EQ(f.GroupLines().front(), "7");

    // A second entry while open keeps the captions kept at the opening; closing puts
    // them back.
    f.ShowAnyValues(Step(), 1, false);
    EXPECT_EQ(f.GroupsLabel->text(), "Atoms");
    EXPECT_FALSE(f.RecalcCheck->isChecked());
    EXPECT_FALSE(f.ReferenceCombo->isEnabled());
    EXPECT_FALSE(f.ShowSpectrumButton->isVisible());
    EXPECT_EQ(Caption(0), "1");
    QTest::mouseClick(f.CloseButton, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Caption(0), "kept");
    EXPECT_EQ(Caption(19), "");
    EXPECT_EQ(f.FAtomsCount, 0);
}

TEST_F(AtomTablesWindow, ConversionErrorsAndTheEmptySpectrum) {
    TNMRShowForm& f = NMRShowForm();
    f.ShowAnyValues(Step(), 0, true);
    f.ReferenceCombo->setEditText("abc");
    SetGroups(f, "1\n2");
    EXPECT_FALSE(f.UpdateOutGrid(false));
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_NE(ui->entries.back().text.find("abc"), std::string::npos);
    f.ReferenceCombo->setEditText("183.6");
    SetGroups(f, "1\n2 99999999999");
    EXPECT_FALSE(f.UpdateOutGrid(false));
    EXPECT_EQ(f.OriginGrid1->Cell(0, 1), "C1");  // the rows before the bad one are written
    // No value in any row: the message, no spectrum.
    SetGroups(f, "25");
    f.OriginGrid1->SetCell(1, 1, "");
    const std::size_t before = ui->entries.size();
    f.UpdateAndShowNMRSpectrum();
    EXPECT_EQ(f.OriginGrid1->Cell(0, 1), "?");
    ASSERT_GT(ui->entries.size(), before);
    EXPECT_EQ(ui->entries.back().text, "Press \"Update table\" first.");
    EXPECT_FALSE(SpectrumForm().isVisible());
    // "Copy" copies the values and intensities without headers and atom column.
    SetGroups(f, "1 2");
    f.UpdateOutGrid(true);
    QTest::mouseClick(f.CopyButton, Qt::LeftButton);
    EXPECT_EQ(ui->clipboard.substr(ui->clipboard.find('\t')), "\t2\r\n");
    // The memo's buttons.
    ui->SetClipboardText("3 4\n5");
    QTest::mouseClick(f.MemoPasteButton, Qt::LeftButton);
    EXPECT_EQ(f.GroupsMemo->toPlainText(), "3 4\n5");
    QTest::mouseClick(f.MemoClearButton, Qt::LeftButton);
    EXPECT_TRUE(f.GroupsMemo->toPlainText().isEmpty());
    // The element list of "Prepare NMR".
    QTest::mouseClick(f.PrepareNMRButton, Qt::LeftButton);
    ASSERT_EQ(f.ElementsMenu->actions().size(), 105);
    EXPECT_EQ(f.ElementsMenu->actions()[5]->text(), "C");
    f.ElementsMenu->actions()[5]->trigger();
    f.ElementsMenu->hide();
    EXPECT_EQ(f.GroupLines().size(), 10u);
}

TEST_F(AtomTablesWindow, SpinSpinTables) {
    TStepGeometry& step = ResultData.Job(0).GetMainGeometry();
    step.FSpinSpinCoupConstants = std::make_unique<TConnectionDataArray>();
    step.FSpinSpinCoupConstants->Add({0, 2, 12.5});
    step.FSpinSpinCoupConstants->Add({6, 7, -1.25});
    TSpinSpinConstShowForm& f = SpinSpinConstShowForm();
    f.ShowSSConsts(step);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.BigGrid->ColCount(), 21);
    EXPECT_EQ(f.BigGrid->Cell(3, 0), "C3");
    EXPECT_EQ(f.BigGrid->Cell(0, 7), "H7");
    EXPECT_EQ(f.BigGrid->Cell(3, 1), "12.5");
    EXPECT_EQ(f.BigGrid->Cell(1, 3), "-");
    test::ClickBox(f.DuplicateCheck);
    EXPECT_EQ(f.BigGrid->Cell(1, 3), "12.5");
    EXPECT_EQ(f.BigGrid->Cell(7, 8), "-1.25");
    EXPECT_EQ(f.NarrowGrid->RowCount(), 3);
    EXPECT_EQ(f.NarrowGrid->Cell(0, 2), "7");
    EXPECT_EQ(f.NarrowGrid->Cell(2, 2), "-1.25");
    QTest::mouseClick(f.NarrowCopyButton, Qt::LeftButton);
    EXPECT_EQ(ui->clipboard, "1\t3\t12.5\r\n7\t8\t-1.25\r\n");
    // The window keeps its copy when the file goes.
    ResultData.Clear();
    test::ClickBox(f.DuplicateCheck);
    EXPECT_EQ(f.BigGrid->Cell(1, 3), "-");
}

}  // namespace
}  // namespace qm
