// The orbital windows driven as a user drives them: the choice dialog (analysis and
// render forms, tracks, "[.]", explicit coordinates), the coefficient tables, the
// analysis windows and the input-text window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include "charts/ui/OriginGrid_u.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "orbitals/orbital_analysis.h"
#include "orbitals/ui/choosemolorbs_u.h"
#include "orbitals/ui/cubecoords_u.h"
#include "orbitals/ui/orbitalssource_u.h"
#include "orbitals/ui/orbsanalysis_u.h"
#include "orbitals/ui/textmoshow_u.h"
#include "orbitals_ui_support.h"
#include "support/modal_dialogs.h"

namespace qm {
namespace {

using test::WhenShown;

// Drives the orbital windows with orbitals read from output files and checks what the widgets show
// and what the calls return. For the windows that block until closed, the user's steps are handed
// to WhenShown before the call that opens the window, and those steps end with a click on a
// closing button so that the call can return. The analysis and input-text windows stay open after
// their call, so they are checked directly afterwards. The forms come from accessor functions and
// are used several times within a test, which also shows what a second opening keeps or resets.
void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Gives one flag per row in list order, so a single comparison with a filled vector checks both
// the row count and the states. A partially checked row would count as false.
std::vector<bool> Checks(const QListWidget& list) {
    std::vector<bool> res;
    for (int i = 0; i < list.count(); ++i) res.push_back(list.item(i)->checkState() == Qt::Checked);
    return res;
}

class OrbitalWindows : public test::RecordingUiTest {};

// Runs the same form three times to separate its outcomes: OK returns the checked codes, Cancel
// returns an empty optional, and OK with nothing checked returns an optional that holds an empty
// list. Callers have to tell the last two apart.
TEST_F(OrbitalWindows, AnalysisChoiceOffersNoDensitiesAndReturnsCodes) {
    test::OpenedOrbitals dvb("gaussian/dvb_sp.out");
    TChooseMolOrbsForm& form = ChooseMolOrbsForm();
    WhenShown(form, [&form] {
        EXPECT_EQ(form.windowTitle(), "Molecular orbitals to analyse");
        EXPECT_FALSE(form.CubeGroup->isVisible());
        EXPECT_FALSE(form.SaveToCubeBox->isVisible());
        ASSERT_EQ(form.CheckList->count(), 60);
        EXPECT_EQ(Checks(*form.CheckList), std::vector<bool>(60, true));
        Click(form.UnselectAllButton);
        form.CheckList->item(3)->setCheckState(Qt::Checked);
        form.CheckList->item(7)->setCheckState(Qt::Checked);
        // Only rows 3 and 7 are checked at this point. The interval button fills the rows between
        // them, which is why the codes returned below are 3, 4, 5, 6 and 7.
        Click(form.IntervalButton);
        Click(form.OkButton);
    });
    const auto codes = form.GetOrbitalsList("Molecular orbitals to analyse", dvb.List(), true, true, false);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (std::vector<std::int32_t>{3, 4, 5, 6, 7}));

    WhenShown(form, [&form] { Click(form.CancelButton); });
    EXPECT_FALSE(form.GetOrbitalsList("Molecular orbitals to analyse", dvb.List(), true, true, false));
    // Unselecting first makes the empty choice independent of the checks the dialog opens with.
    WhenShown(form, [&form] {
        Click(form.UnselectAllButton);
        Click(form.OkButton);
    });
    const auto none = form.GetOrbitalsList("Molecular orbitals to analyse", dvb.List(), true, true, false);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(OrbitalWindows, RenderChoiceWithTracksAndExplicitCoordinates) {
    test::OpenedOrbitals dvb("gaussian/dvb_sp.out");
    TChooseMolOrbsForm& form = ChooseMolOrbsForm();
    TRenderChoice choice;
    WhenShown(form, [&form] {
        EXPECT_EQ(form.windowTitle(), "Molecular orbitals to render");
        EXPECT_TRUE(form.CubeGroup->isVisible());
        EXPECT_FALSE(form.DeleteOldCubesBox->isEnabled());
        // One row more than in the analysis form: the 60 orbitals keep rows 0 to 59 and the
        // density follows as row 60.
        ASSERT_EQ(form.CheckList->count(), 61);
        EXPECT_EQ(form.CheckList->item(60)->text(), "Total SCF density");
        EXPECT_EQ(Checks(*form.CheckList), std::vector<bool>(61, false));
        // Track positions are not densities: position 11 stands for 6 points per angstrom, 0 for 1
        // and 25 for 50, so the scale is not linear either.
        EXPECT_EQ(form.PointsPerAngTrack->value(), 11);
        EXPECT_EQ(form.MapSizeTrack->value(), 5);
        EXPECT_TRUE(form.PointsLabel->text().endsWith(" points in cube"));
        form.CheckList->item(34)->setCheckState(Qt::Checked);
        form.CheckList->item(60)->setCheckState(Qt::Checked);
        test::Screenshot(form, "choose_orbitals.png");
        // The points track at its ends, then back to 6 per angstrom by typing.
        form.PointsPerAngTrack->setValue(25);
        EXPECT_EQ(form.PointsPerAngEdit->text(), "50.00");
        form.PointsPerAngTrack->setValue(0);
        EXPECT_EQ(form.PointsPerAngEdit->text(), "1.00");
        form.PointsPerAngEdit->clear();
        QTest::keyClicks(form.PointsPerAngEdit, "6");
        EXPECT_EQ(form.PointsPerAngTrack->value(), 11);
        // A text that is no number leaves the box.
        const TCubeBox before = form.Box();
        QTest::keyClicks(form.MapSizeEdit, "x");
        EXPECT_EQ(form.Box(), before);
        // Puts a readable number back into the edit after the stray letter, before the explicit
        // box is chosen.
        form.MapSizeEdit->setText("1.2");
        // Explicit coordinates: a box of 2 x 3 x 4 points typed in.
        TCubeCoordsForm& coords = CubeCoordsForm();
        // The steps for the nested dialog must be registered before the click on ExplicitButton,
        // because that click opens it. The first cell index, 1 to 3, runs over x, y and z; the
        // second picks the quantity, 1 for the start and 3 for the number of points.
        WhenShown(coords, [&coords] {
            coords.OriginGrid1->SetCell(1, 3, "2");
            coords.OriginGrid1->SetCell(2, 3, "3");
            coords.OriginGrid1->SetCell(3, 3, "4");
            coords.OriginGrid1->SetCell(1, 1, "-1.5");
            Click(coords.OkButton);
        });
        Click(form.ExplicitButton);
        EXPECT_TRUE(form.ExplicitButton->isChecked());
        // 2 x 3 x 4 = 24, so the label already follows the typed box while the choice dialog is
        // still open.
        EXPECT_EQ(form.PointsLabel->text(), "24 points in cube");
        Click(form.OkButton);
    });
    const auto codes = form.GetRenderOrbitalsList(dvb.List(), false, choice);
    ASSERT_TRUE(codes);
    // Row 34 comes back as its own index, but the density in row 60 comes back as a negative code.
    // The returned codes are therefore not row numbers throughout.
    EXPECT_EQ(*codes, (std::vector<std::int32_t>{34, -65525}));
    EXPECT_EQ(choice.box.xcount, 2);
    EXPECT_EQ(choice.box.zcount, 4);
    EXPECT_EQ(choice.box.xbeg, -1.5);
    EXPECT_FALSE(choice.savetocubefile);
    EXPECT_TRUE(choice.deleteoldcubes);
    EXPECT_TRUE(choice.savemoimages);
    EXPECT_FALSE(form.CubeGroup->isVisible());

    // The next render choice replaces the explicit box by the automatic one; Cancel still
    // hands the box over.
    WhenShown(form, [&form] {
        EXPECT_FALSE(form.ExplicitButton->isChecked());
        Click(form.CancelButton);
    });
    EXPECT_FALSE(form.GetRenderOrbitalsList(dvb.List(), true, choice));
    // A count above 2 shows that the typed box is gone, and 6 points per angstrom give the step of
    // 1/6.
    EXPECT_GT(choice.box.xcount, 2);
    EXPECT_NEAR(choice.box.xstep, 1.0 / 6, 1e-12);
}

// Cell indices in these grids are column first, then row, with the headings in row 0. The table
// cells are compared with the matrix itself, so the test follows the file's basis size.
TEST_F(OrbitalWindows, CoefficientTablesOfTheBigBasisCarbon) {
    test::OpenedOrbitals carbon("orbital_readers/C_bigbasis.out");
    const TOrbitalsMatrixList& list = carbon.List();
    ASSERT_TRUE(list.OrbExisting);
    TOrbitalsSourceForm& form = OrbitalsSourceForm();
    WhenShown(form, [&form, &list] {
        EXPECT_EQ(form.SetsList->count(), list.Count());
        EXPECT_EQ(form.OrbsGrid->Cell(0, 0), "N");
        EXPECT_EQ(form.OrbsGrid->Cell(4, 1), "S");
        EXPECT_EQ(form.OrbsGrid->Cell(5, 0), "Exp1");
        // One row per basis function, plus the heading row.
        EXPECT_EQ(form.OrbsGrid->RowCount(), list.GetMatrix(0).FYCount + 1);
        EXPECT_EQ(form.CentCoordsGrid->Cell(1, 1), "0.000000");
        EXPECT_EQ(form.Pages->currentIndex(), 0);
        Click(form.VectorsButton);
        EXPECT_EQ(form.Pages->currentIndex(), 1);
        // Five leading columns describe the function, and one column per orbital follows. Orbital
        // 1 is therefore column 5, and its first coefficient, Coef(0, 0), stands in row 1 with 8
        // decimals.
        EXPECT_EQ(form.VectorsGrid->ColCount(), 5 + list.GetMatrix(0).FXCount);
        EXPECT_EQ(form.VectorsGrid->Cell(5, 0), "Orbital 1");
        EXPECT_EQ(form.VectorsGrid->Cell(5, 1), FormatFixed(list.GetMatrix(0).Coef(0, 0), 8));
        Click(form.CloseButton);
    });
    form.ShowOrbitals(list);
    EXPECT_FALSE(form.isVisible());
    // Closing empties the grid, so coefficients of the last list do not stay behind in the reused
    // form.
    EXPECT_EQ(form.VectorsGrid->Cell(5, 0), "");
}

TEST_F(OrbitalWindows, InterpretationAndSelectedAtomsWindows) {
    test::OpenedOrbitals dvb("gaussian/dvb_sp.out");
    const TOrbitalsMatrixList& list = dvb.List();
    TOrbsAnalysisForm& analysis = OrbsAnalysisForm();
    analysis.PerformAnalysis(list, {3, 1});
    EXPECT_TRUE(analysis.isVisible());
    QStringList expected;
    for (const std::string& line : OrbitalsCompositionText(list, {3, 1})) expected << QString::fromStdString(line);
    // Guards the comparison below: two nearly empty texts would match without showing anything.
    // The expected lines come from the text function itself, so the test covers their way into the
    // window, not their chemistry.
    ASSERT_GT(expected.size(), 2);
    EXPECT_EQ(analysis.Memo1->toPlainText(), expected.join('\n'));
    EXPECT_GE(analysis.CloseButton->x(), 0);
    // Halving an odd difference loses half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(analysis.CloseButton->x(), (analysis.width() - analysis.CloseButton->width()) / 2, 1);
    Click(analysis.CloseButton);
    EXPECT_FALSE(analysis.isVisible());
    EXPECT_TRUE(analysis.Memo1->toPlainText().isEmpty());

    // The selection lives outside this test, so it has to be undone at the end or atom 0 would
    // still be selected for tests that run later in the same process.
    selected.AddSelected(TIntArray{0});
    TCheckMosForSelForm& check = CheckMosForSelForm();
    check.DoCheckMOs(list);
    EXPECT_TRUE(check.isVisible());
    EXPECT_FALSE(check.EnumAlphaList->isEnabled());  // one restricted set
    const QStringList lines = check.Memo1->toPlainText().split('\n');
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines[0], "Molecular orbitals involving selected atoms (1):");
    TSelAtomsListingOptions options;
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(SelectedAtomsListing(list, TIntArray{0}, {1}, options).size()));
    test::ClickBox(check.FullListBox);
    EXPECT_FALSE(check.EnumOccList->isEnabled());
    // The heading and one line for each of the 60 orbitals. In this mode the choice of occupied
    // orbitals has no use and its list is disabled.
    EXPECT_EQ(check.Memo1->toPlainText().split('\n').size(), 61);
    // A request while the window is open keeps the listing.
    const QString shown = check.Memo1->toPlainText();
    check.DoCheckMOs(list);
    EXPECT_EQ(check.Memo1->toPlainText(), shown);
    Click(check.CloseButton);
    selected.DeselectAll();
}

TEST_F(OrbitalWindows, InputTextWindowCountsClampAndSave) {
    test::OpenedOrbitals dvb("gaussian/dvb_sp.out");
    TTextMOShowForm& form = TextMOShowForm();
    form.ShowOrbitals(dvb.List(), ttextmoformat::tmGAMESS);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.FunctionsGroup->title(), "The MOs contain only Cartesian functions ()");
    EXPECT_FALSE(form.FunctionsGroup->isEnabled());
    EXPECT_EQ(form.AlphaEdit->text(), "35");
    EXPECT_FALSE(form.BetaEdit->isEnabled());
    EXPECT_EQ(form.BetaEdit->text(), "0");
    test::Screenshot(form, "orbitals_input_text.png");
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith(" $GUESS GUESS=MOREAD $END\n $DATA\n C10H10\nC1\n"));
    EXPECT_TRUE(form.Memo1->toPlainText().contains(
        "---  35 occupied orbitals are printed (60 AO coefficients in each orbital)  ---"));
    form.AlphaEdit->setText("1000");
    // The number is committed with Return. 1000 is then cut to 60, the number of orbitals in the
    // list, and the text is rebuilt with the new count.
    QTest::keyClick(form.AlphaEdit, Qt::Key_Return);
    EXPECT_EQ(form.AlphaEdit->text(), "60");
    EXPECT_TRUE(form.Memo1->toPlainText().contains("---  60 orbitals are printed"));
    // Switching the coordinates off also takes the basis choice away, and the whole $DATA group
    // leaves the text.
    test::ClickBox(form.PrintCoordsBox);
    EXPECT_FALSE(form.PrintBasisBox->isEnabled());
    EXPECT_FALSE(form.Memo1->toPlainText().contains(" $DATA"));

    // Saved with the extension "txt" added.
    const test::TempDir dir;
    // The file name is queued before the click, since the save step asks the recording services
    // for it.
    ui->fileNames.push_back((dir / "dvb_guess").string());
    Click(form.SaveButton);
    // The file holds the window's text and one closing line break.
    EXPECT_TRUE(test::ReadFile(dir / "dvb_guess.txt") == form.Memo1->toPlainText().toStdString() + "\n");
    Click(form.CopyButton);
    EXPECT_EQ(ui->clipboard, form.Memo1->toPlainText().toStdString());

    // Gaussian: the route of a Cartesian basis.
    form.ShowOrbitals(dvb.List(), ttextmoformat::tmGauss);
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith(" #P ?/GEN GUESS=(CARDS)\n\nC10H10\n"));
    Click(form.CloseButton);
    EXPECT_FALSE(form.isVisible());

    // A list without orbitals is refused by an exception. The form was closed just before, so the
    // last check shows that the refusal comes before the window is shown.
    TOrbitalsMatrixList empty;
    try {
        form.ShowOrbitals(empty, ttextmoformat::tmGAMESS);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "No orbitals found.");
    }
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace qm
