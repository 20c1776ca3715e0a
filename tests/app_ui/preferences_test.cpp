// The Preferences window: filling from the options and writing back, the thresholds'
// texts, saving options.bin only when asked, a failed save, the view orientation and the
// coordinate format taking effect at once.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <filesystem>

#include "app/ui/CoordView.h"
#include "app/ui/options_u.h"
#include "foundation/MyStreams_u.h"
#include "mainform_fixture.h"
#include "platform/program_files.h"
#include "support/modal_dialogs.h"

namespace qm::test {
namespace {

// Opens the Preferences window from the main window, works its controls while it shows, and checks
// what reached the global Options, the options file and the view. Values put into Options before
// Edit fill the controls; Ok copies them back, while a cancelled window leaves Options alone. The
// file is written just when saveprefscheck is ticked at Ok. Whole option sets are compared through
// their serialised bytes, which covers each field that WriteToStream writes.
std::string Bytes(const TOptionsData& options) {
    TMemoryStream stream;
    options.WriteToStream(stream);
    return stream.Bytes();
}

// The value after a trip through a track bar of 50 steps: 0.0011 of 0.0015 is 36.67, goes to step
// 37 and comes back as 0.00111. The results are compared byte for byte, so even reordering this
// arithmetic could change the last bit and fail the test.
double Quantised(double value, double fullscale) { return std::nearbyint(50 * value / fullscale) * fullscale / 50; }

class PreferencesTest : public MainWindowTest {
protected:
    void TearDown() override {
        // Later windows of this test program must not start with these options.
        std::error_code ec;
        // remove_all and not remove, because the failed-save test leaves a folder with content
        // under this name. The error code keeps a failed removal from throwing.
        std::filesystem::remove_all(UserFile(OptionsFileName), ec);
        MainWindowTest::TearDown();
    }

    // Opens the window through Tools > "Preferences" and runs interact while it shows.
    void Edit(const std::function<void(Toptionsform&)>& interact) {
        Toptionsform& dialog = OptionsForm();
        // Registered before the trigger, which comes back after the window has closed. So interact
        // must close the window itself, by Ok, reject or the close button.
        WhenShown(dialog, [&dialog, interact] { interact(dialog); });
        form->PreferencesAction()->trigger();
        EXPECT_FALSE(dialog.isVisible());
    }
    static void Ok(Toptionsform& dialog) { QTest::mouseClick(dialog.okbutton, Qt::LeftButton); }
};

TEST_F(PreferencesTest, OkWithoutChangesKeepsEveryOptionButQuantisesTheTrackBars) {
    Options.FShowBasInterfaceHelp = false;
    Options.ShowSpecialHints[3] = false;
    Options.ShowSpecialWarnings[1] = false;
    Options.AlwaysDrawFine = true;
    Options.AutoDrawFine = false;
    Options.FreeExt = true;
    Options.DrawPlanesForDihedrals = true;
    Options.msangstremsadd = 0.0123;
    Options.mskameraradsadd = 0.0011;
    Options.mssceneradsadd = 0.0031;
    Options.mskamzmult = 0.0017;
    Options.msatomsmalladd = 0.0029;
    Options.HeightRotAngle = 7.3;
    Options.HeightMoveRange = 21.7;
    Options.DefaultPerspective = false;
    Options.DefaultCoordFormat = 6;
    Options.VyKoef = -1;
    Options.BondOrderThreshold = 0.1 + 0.2;  // a value without a short decimal form
    Options.files.formchk = "/opt/g16/formchk";
    Options.MergeStructuresVisualizationType = 4;
    Options.ShowGamessBonds = true;
    Options.CutCoordsForCifFiles = false;
    Options.CutCoordsCifTheshold = 2.5e-5;
    Options.CutCoordsCifBigThreshold = 0.45;
    Options.FShowPrAxesAfterSetting = true;
    Options.FHideShadowsIfNumberOfAtomsBigger200 = false;
    // Copied before the window opens. Just the seven track bar values below are replaced, so the
    // other options must come back unchanged.
    TOptionsData expected = Options;
    // 0.0123 goes to step 20 and comes back as 0.012.
    expected.msangstremsadd = Quantised(0.0123, 0.03);
    expected.mskameraradsadd = Quantised(0.0011, 0.0015);
    expected.mssceneradsadd = Quantised(0.0031, 0.015);
    expected.mskamzmult = Quantised(0.0017, 0.006);
    expected.msatomsmalladd = Quantised(0.0029, 0.004);
    expected.HeightRotAngle = Quantised(7.3, 30);
    expected.HeightMoveRange = Quantised(21.7, 40);

    Edit([](Toptionsform& dialog) {
        Screenshot(dialog, "preferences_common.png");
        EXPECT_EQ(dialog.windowTitle(), "Preferences");
        EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
        EXPECT_TRUE(dialog.VYm1Button->isChecked());
        EXPECT_EQ(dialog.DefaultViewTypeCombo->currentText(), "Isometry");
        EXPECT_EQ(dialog.CoordsFormatCombo->currentText(), "Turbomole format");
        EXPECT_EQ(dialog.StructComparerStyle->currentText(), "Grid on atoms");
        EXPECT_EQ(dialog.SpecHintsCheckList->item(3)->text(), "Orca MOs help");
        EXPECT_EQ(dialog.SpecHintsCheckList->item(3)->checkState(), Qt::Unchecked);
        // The text may use an exponent, but it must read back as the same number, 2.5e-5.
        EXPECT_EQ(dialog.DistAutoCutThreshold->text(), "2.5e-05");
        EXPECT_EQ(dialog.msangstremsaddtrack->value(), 20);  // 50 x 0.0123 / 0.03 = 20.5, halves to even
        EXPECT_FALSE(dialog.saveprefscheck->isChecked());
        dialog.PageControl1->setCurrentIndex(1);
        Screenshot(dialog, "preferences_interface.png");
        Ok(dialog);
    });
    EXPECT_EQ(Bytes(Options), Bytes(expected));
    // The sum is 0.30000000000000004 as a double; a field that shortened it to 0.3 would write
    // back a different number.
    EXPECT_EQ(Options.BondOrderThreshold, 0.1 + 0.2);
    // The open coordinate view takes the new format at Ok, without a restart.
    EXPECT_EQ(form->CoordView()->CurCoordFormat(), 6);
}

TEST_F(PreferencesTest, EmptyOrUnreadableThresholdsFallBack) {
    struct Case {
        const char* bond;
        const char* autocut;
        const char* manualcut;
        double bondvalue, autovalue, manualvalue;
    };
    // An empty or unreadable bond text means no threshold, while the two cut fields fall back to
    // 1e-4 and 0.3. "1.2.3" is refused as a whole and not read as 1.2; "0,25" is read with a
    // decimal comma, and the spaces around 0.5 are ignored.
    const Case cases[] = {
        {"", "abc", "abc", NoBondOrderThreshold, 1e-4, 0.3},
        {"   ", "", "1.2.3", NoBondOrderThreshold, 1e-4, 0.3},
        {"abc", "0,25", " 0.5 ", NoBondOrderThreshold, 0.25, 0.5},
        {"0.05", "1e-3", "2", 0.05, 1e-3, 2},
    };
    for (const Case& c : cases) {
        Edit([&c](Toptionsform& dialog) {
            dialog.PageControl1->setCurrentIndex(3);
            dialog.GamBondThresholdEdit->setText(c.bond);
            dialog.DistAutoCutThreshold->setText(c.autocut);
            dialog.DistManualCutThreshold->setText(c.manualcut);
            Ok(dialog);
        });
        EXPECT_EQ(Options.BondOrderThreshold, c.bondvalue) << c.bond;
        EXPECT_EQ(Options.CutCoordsCifTheshold, c.autovalue) << c.autocut;
        EXPECT_EQ(Options.CutCoordsCifBigThreshold, c.manualvalue) << c.manualcut;
    }
    // No threshold is shown empty again.
    Options.BondOrderThreshold = NoBondOrderThreshold;
    // The value for no threshold must appear as an empty field, so that the next Ok reads it back
    // as no threshold.
    Edit([](Toptionsform& dialog) {
        EXPECT_EQ(dialog.GamBondThresholdEdit->text(), "");
        dialog.reject();
    });
}

TEST_F(PreferencesTest, OkWithoutSavePreferencesChangesTheRunningProgramOnly) {
    // Writes a file first, so that there is something to compare after an Ok without the tick.
    Options.Save();
    const std::string saved = ReadFile(UserFile(OptionsFileName));
    Edit([](Toptionsform& dialog) {
        dialog.formchkedit->setText("/usr/local/bin/formchk");
        Ok(dialog);
    });
    EXPECT_EQ(Options.files.formchk, "/usr/local/bin/formchk");
    EXPECT_EQ(ReadFile(UserFile(OptionsFileName)), saved);

    // Ticked, the file is written and the next start reads the new path.
    Edit([](Toptionsform& dialog) {
        dialog.formchkedit->setText("/opt/g16/formchk");
        dialog.saveprefscheck->setChecked(true);
        Ok(dialog);
    });
    // Loaded into a fresh object: Options already holds the new path in memory and would match
    // even if nothing had been written.
    TOptionsData next;
    ASSERT_TRUE(next.LoadFromFile(UserFile(OptionsFileName)));
    EXPECT_EQ(next.files.formchk, "/opt/g16/formchk");
    EXPECT_EQ(ui->Count("error"), 0u);
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndTheNewOptionsStay) {
    // A folder where the file should be: the file cannot be replaced.
    std::filesystem::create_directories(UserFile(OptionsFileName) / "x");
    Edit([](Toptionsform& dialog) {
        dialog.transpplanescheck->setChecked(true);
        dialog.saveprefscheck->setChecked(true);
        Ok(dialog);
    });
    ASSERT_EQ(ui->Count("error"), 1u);
    EXPECT_NE(ui->entries.back().text.find("The preferences could not be saved"), std::string::npos);
    // The failed write undoes nothing: the option and the separate global that mirrors it both
    // hold the new choice.
    EXPECT_TRUE(Options.DrawPlanesForDihedrals);
    EXPECT_TRUE(OptionsDrawPlanesForDihedrals);
}

TEST_F(PreferencesTest, CancelLeavesTheOptionsAndTheNextEditStartsFromThem) {
    const std::string before = Bytes(Options);
    Edit([](Toptionsform& dialog) {
        dialog.msangstremsaddtrack->setValue(3);
        dialog.CoordsFormatCombo->setCurrentIndex(9);
        QTest::mouseClick(dialog.closebutton, Qt::LeftButton);
    });
    EXPECT_EQ(Bytes(Options), before);
    Edit([](Toptionsform& dialog) {
        // The controls are filled again from Options at each opening, so the cancelled index 9 is
        // gone.
        EXPECT_EQ(dialog.CoordsFormatCombo->currentIndex(), 0);
        dialog.reject();
    });
}

TEST_F(PreferencesTest, ChoicesForTheNextStartTickSavePreferences) {
    Edit([](Toptionsform& dialog) {
        ClickBox(dialog.autoshowfirsthelpcheck);
        EXPECT_TRUE(dialog.saveprefscheck->isChecked());
        dialog.reject();
    });
    Edit([](Toptionsform& dialog) {
        // The tick belongs to one opening of the window and does not carry over from the cancelled
        // one before.
        EXPECT_FALSE(dialog.saveprefscheck->isChecked());
        // Emitted by hand because Qt sends activated for a user's choice and not for
        // setCurrentIndex.
        emit dialog.DefaultViewTypeCombo->activated(0);
        EXPECT_TRUE(dialog.saveprefscheck->isChecked());
        dialog.reject();
    });
    // The orientation buttons only note the change.
    Edit([](Toptionsform& dialog) {
        QTest::mouseClick(dialog.VY1Button, Qt::LeftButton);
        // The click sets a flag but not the save tick, unlike the two choices above.
        EXPECT_TRUE(dialog.FViewOrientChanged);
        EXPECT_FALSE(dialog.saveprefscheck->isChecked());
        dialog.reject();
    });
}

TEST_F(PreferencesTest, SwitchingTheViewOrientationRefitsTheCamera) {
    // The test needs to start with y upwards, or choosing the other button would change nothing.
    ASSERT_EQ(optionsvycoef, 1.0);
    const QImage before = form->Image1()->grab().toImage();
    Edit([](Toptionsform& dialog) {
        QTest::mouseClick(dialog.VYm1Button, Qt::LeftButton);
        Ok(dialog);
    });
    EXPECT_EQ(Options.VyKoef, -1);
    // The option and the global copy must switch together, and kamzy takes its sign from them:
    // with -1 it is -kamzx.
    EXPECT_EQ(optionsvycoef, -1.0);
    EXPECT_DOUBLE_EQ(kamzy, -kamzx);
    // Turning the y axis over moves the atoms in the picture, so the camera has to be fitted again
    // to keep them all inside.
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));
    EXPECT_NE(form->Image1()->grab().toImage(), before);
    Screenshot(*form, "main_window_y_down.png");
}

TEST_F(PreferencesTest, HelpOpensThePageOfTheWindow) {
    Edit([](Toptionsform& dialog) {
        QTest::mouseClick(dialog.HelpButton, Qt::LeftButton);
        dialog.reject();
    });
    // The request to open the page lands in the ui log, where its text is the path of the
    // document.
    ASSERT_EQ(ui->Count("open-document"), 1u);
    const std::filesystem::path page = ui->entries.back().text;
    EXPECT_EQ(page.filename(), "prefwindow.html");
    // The name alone is not enough: the page must exist on disk where the window looks for it.
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
}

}  // namespace
}  // namespace qm::test
