// The Coordinates view: the format menu and switches, writing the text, copying and
// pasting (with the double-click rule), and the text turned back into the molecule when
// the view is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <memory>
#include <string>
#include <vector>

#include "app/CoordText.h"
#include "app/ui/CoordView.h"
#include "current/current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm::test {
namespace {

// Puts a line break between lines but none after the last, so {"a", "b"} gives "a\nb" and an empty
// list gives an empty text. The results can be compared directly with toPlainText().
QString Text(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + QString::fromStdString(lines[i]);
    return text;
}

class CoordViewTest : public CurrentMoleculeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }

    // The scope owns the recording services; ui is only a borrowed pointer for reading the
    // clipboard, valid until the scope is reset.
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        ui = new RecordingUiServices;
        scope = std::make_unique<ScopedUiServices>(std::unique_ptr<UiServices>(ui));
        view = std::make_unique<TCoordView>();
        TCoordView::TContext context;
        context.SetStatus = [this](const std::string& s) { status = s; };
        context.UpdateBruttoLabel = [this] { ++bruttoLabels; };
        context.ShowImageView = [this] { ++imageViews; };
        context.Redraw = [this] { ++redraws; };
        view->SetContext(context);
        BuildWater();
        AtomsChanged(true, "start");
    }
    // The view is destroyed first, while the recording services are still installed. Resetting the
    // scope then frees the object ui points to.
    void TearDown() override {
        view.reset();
        scope.reset();
        CurrentMoleculeTest::TearDown();
    }

    // Edits the memo as a user would. Moving the cursor to the end also drops any selection, so
    // the insertion appends and replaces nothing.
    void Type(const QString& text) {
        QTextCursor c = view->CoordMemo().textCursor();
        c.movePosition(QTextCursor::End);
        view->CoordMemo().setTextCursor(c);
        view->CoordMemo().insertPlainText(text);
    }

    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
    std::unique_ptr<TCoordView> view;
    // Differs from the empty string, so a test expecting "" also proves that the view did set the
    // status.
    std::string status = "untouched";
    int bruttoLabels = 0;
    int imageViews = 0;
    int redraws = 0;
};

TEST_F(CoordViewTest, FormatMenuListsTheTenFormatsAndChecksTheCurrent) {
    const QList<QAction*> items = view->CoordFormatPopup().actions();
    // Fatal on a mismatch, because the loops below index items up to this count.
    ASSERT_EQ(items.size(), CoordFormatsCount);
    for (int f = 0; f < CoordFormatsCount; ++f) {
        EXPECT_EQ(items[f]->text().toStdString(), CoordFormatNames[static_cast<std::size_t>(f)]);
        EXPECT_EQ(items[f]->data().toInt(), f);
    }
    view->SetCurCoordFormat(6);
    for (int f = 0; f < CoordFormatsCount; ++f) EXPECT_EQ(items[f]->isChecked(), f == 6);
    items[8]->trigger();
    EXPECT_EQ(view->CurCoordFormat(), 8);
    EXPECT_TRUE(items[8]->isChecked());
    EXPECT_FALSE(items[6]->isChecked());
    EXPECT_EQ(view->CoordMemo().toPlainText(), Text(CoordTextLines(8, {})));
    EXPECT_FALSE(view->CanConvertTextToCoords());
    // One update in total for the direct switch to 6 and the menu pick of 8 together.
    EXPECT_EQ(bruttoLabels, 1);
}

TEST_F(CoordViewTest, SwitchesGoBackToStandard) {
    view->SetCurCoordFormat(4);
    view->CoordsTypeList().setCurrentRow(1);  // "Bohrs"
    EXPECT_EQ(view->CurCoordFormat(), 0);
    TCoordTextOptions bohr;
    bohr.bohr = true;
    EXPECT_EQ(view->CoordMemo().toPlainText(), Text(CoordTextLines(0, bohr)));
    view->SetCurCoordFormat(2);
    view->ShowSeqCheck().setChecked(true);
    EXPECT_EQ(view->CurCoordFormat(), 0);
    // The previous switch left format 0, so another format is needed for the next fallback to be
    // visible.
    view->SetCurCoordFormat(2);
    view->UseBondingDataCheck().setChecked(true);
    EXPECT_EQ(view->CurCoordFormat(), 0);
    // The switches add up: Bohrs is still on from the first step, so the expected text has all
    // three options.
    bohr.showseq = bohr.showbonddata = true;
    EXPECT_EQ(view->CoordMemo().toPlainText(), Text(CoordTextLines(0, bohr)));
    EXPECT_TRUE(view->CanConvertTextToCoords());
}

TEST_F(CoordViewTest, CopyPutsTheWholeText) {
    view->UpdateCoordMemo();
    view->findChild<QPushButton*>("CopyMolButton")->click();
    EXPECT_EQ(QString::fromStdString(ui->clipboard), view->CoordMemo().toPlainText());
    EXPECT_TRUE(view->CoordMemo().textCursor().hasSelection());
}

TEST_F(CoordViewTest, TwoPasteClicksWithinThreeSecondsPasteOnceThenShowTheImage) {
    // The clock moves only through Advance. The first click pastes at 50000, the second at 52999
    // shows the image, and the third at 53000 pastes again. That third click comes one tick after
    // the second, so the window is measured from the paste and the second click does not restart
    // it.
    ManualTicks ticks(50000);
    view->SetCurCoordFormat(4);
    view->UpdateCoordMemo();
    ui->clipboard = "C 0 0 0\nO 0 0 1.2";
    view->PasteMolButtonClick();
    EXPECT_EQ(view->CoordMemo().toPlainText(), "C 0 0 0\nO 0 0 1.2");
    EXPECT_TRUE(view->CanConvertTextToCoords());
    // A changed clipboard makes an unwanted second paste show up in the memo.
    ui->clipboard = "other";
    ticks.Advance(2999);
    view->PasteMolButtonClick();
    EXPECT_EQ(imageViews, 1);
    EXPECT_EQ(view->CoordMemo().toPlainText(), "C 0 0 0\nO 0 0 1.2");
    ticks.Advance(1);
    view->PasteMolButtonClick();
    EXPECT_EQ(imageViews, 1);
    EXPECT_EQ(view->CoordMemo().toPlainText(), "other");
}

TEST_F(CoordViewTest, PastedTextInAnyFormatBecomesTheMolecule) {
    view->SetCurCoordFormat(6);
    view->UpdateCoordMemo();
    ui->clipboard = "2\ntitle\nC 0 0 0\nO 0 0 1.2\n";
    view->PasteMolButtonClick();
    view->UpdateCoordMol();
    EXPECT_EQ(status, CoordTextConvertedStatus);
    ASSERT_EQ(AtomsCount, 2);
    EXPECT_EQ(Atom(1).typ, 8);
    // The pasted text names no bonds; this one comes from the distance of 1.2 between the atoms.
    EXPECT_EQ(BondsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCurCoord), TextToCoordModificationName);
    EXPECT_EQ(redraws, 1);
}

TEST_F(CoordViewTest, OtherFormatsAreNotConvertedBack) {
    view->SetCurCoordFormat(4);
    view->UpdateCoordMemo();
    // Would be a fourth atom if the text were converted.
    Type("\nC 5 5 5");
    view->UpdateCoordMol();
    EXPECT_EQ(status, CoordTextNotConvertibleStatus);
    EXPECT_EQ(AtomsCount, 3);
}

TEST_F(CoordViewTest, LeavingWithoutEditingChangesNothing) {
    const std::int32_t snapshots = MolLog.FCoordsCount;
    for (const int row : {0, 1}) {
        view->CoordsTypeList().setCurrentRow(row);
        view->UpdateCoordMemo();
        view->UpdateCoordMol();
        EXPECT_EQ(status, "");
    }
    view->UseBondingDataCheck().setChecked(true);
    view->UpdateCoordMol();
    // A hidden atom is left out of the text, but the text that was only looked at does not
    // replace the molecule.
    Atom(2).FHide = true;
    // The text now lists two atoms while the molecule has three, so converting it would lose the
    // hidden one.
    view->UpdateCoordMemo();
    view->UpdateCoordMol();
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_EQ(MolLog.FCoordsCount, snapshots);
    EXPECT_EQ(redraws, 0);
}

TEST_F(CoordViewTest, EditedStandardTextBecomesTheMolecule) {
    view->UpdateCoordMemo();
    // The leading break is needed because the text may end without one; 6 is carbon's atomic
    // number.
    Type("\n6 3.0 0.0 0.0");
    view->UpdateCoordMol();
    EXPECT_EQ(status, CoordTextConvertedStatus);
    EXPECT_EQ(AtomsCount, 4);
    EXPECT_EQ(redraws, 1);
    // Edited to the same molecule: no change, no undo step.
    const std::int32_t snapshots = MolLog.FCoordsCount;
    view->UpdateCoordMemo();
    // The space makes the text differ from what the view wrote, yet it describes the same four
    // atoms. This takes the edited path, unlike a text that was only looked at.
    Type(" ");
    view->UpdateCoordMol();
    EXPECT_EQ(MolLog.FCoordsCount, snapshots);
    EXPECT_EQ(status, "");
    EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace qm::test
