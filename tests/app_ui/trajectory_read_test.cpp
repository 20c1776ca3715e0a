// Big trajectories in the main window: the read-by-parts dialog and the opening road of
// GAMESS BOMD and TRJ files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "app/ui/TrajectoryPartRead_u.h"
#include "mainform_fixture.h"
#include "results/resultdata_store.h"
#include "support/gamess_trajectory_files.h"

namespace qm {
namespace {

using test::TestData;

// Runs `action` on the dialog once it is shown modally.
void WhenShown(TTrajectoryPartReadForm& form, std::function<void(TTrajectoryPartReadForm&)> action) {
    // A zero timer fires only when an event loop runs, so this is called before the modal call,
    // whose own loop then runs the action. With the form as context, the call is dropped if the
    // form is destroyed first.
    QTimer::singleShot(0, &form, [&form, action] { action(form); });
}

// A null `each` unticks the individual steps and leaves their edits alone, so `start` is then
// ignored; `beg` and `last` are used only with `range` and may otherwise be null.
void ReadByParts(TTrajectoryPartReadForm& f, const char* each, const char* start, bool range, const char* beg,
                 const char* last) {
    f.ReadByPartsRadio()->setChecked(true);
    f.ReadIndStepsCheck()->setChecked(each != nullptr);
    if (each != nullptr) {
        f.IndStepsEachEdit()->setText(each);
        f.IndStepsStartEdit()->setText(start);
    }
    f.ReadPartCheck()->setChecked(range);
    if (range) {
        f.PartBegEdit()->setText(beg);
        f.PartLastEdit()->setText(last);
    }
}

class TrajectoryPartRead : public ::testing::Test {
protected:
    RecordingUiServices* ui = nullptr;
    // Members are built in order of declaration. The initializer assigns ui, so ui has to stand
    // above it, or its own nullptr would overwrite the pointer; form stands below, so the services
    // are installed before it is built and outlive it.
    std::unique_ptr<ScopedUiServices> scope = [this] {
        auto r = std::make_unique<RecordingUiServices>();
        ui = r.get();
        return std::make_unique<ScopedUiServices>(std::move(r));
    }();
    TTrajectoryPartReadForm form;
};

TEST_F(TrajectoryPartRead, ControlsFollowTheChoices) {
    form.ReadEntirelyRadio()->setChecked(true);
    EXPECT_FALSE(form.ReadIndStepsCheck()->isEnabled());
    EXPECT_FALSE(form.ReadPartCheck()->isEnabled());
    // An edit needs both the by-parts radio and its own check box: this one is ticked already, yet
    // stays disabled while the file is read entirely.
    EXPECT_FALSE(form.IndStepsEachEdit()->isEnabled());
    form.ReadByPartsRadio()->setChecked(true);
    EXPECT_TRUE(form.ReadIndStepsCheck()->isEnabled());
    EXPECT_TRUE(form.ReadPartCheck()->isEnabled());
    EXPECT_TRUE(form.IndStepsEachEdit()->isEnabled());  // ticked at design
    EXPECT_FALSE(form.PartBegEdit()->isEnabled());      // unticked at design
    form.ReadPartCheck()->setChecked(true);
    form.ReadIndStepsCheck()->setChecked(false);
    EXPECT_TRUE(form.PartLastEdit()->isEnabled());
    EXPECT_FALSE(form.IndStepsStartEdit()->isEnabled());
}

TEST_F(TrajectoryPartRead, NumbersAreEnteredFromOneAndHandedOverFromZero) {
    TReadByParts parts;
    WhenShown(form, [](TTrajectoryPartReadForm& f) {
        // Step numbers lose one on the way out: start 1 becomes 0 and the range 1 to 10000 becomes
        // 0 to 9999. The interval 5 is a distance, not a number of a step, and stays 5.
        ReadByParts(f, "5", "1", true, "1", "10000");
        f.OkButton()->click();
    });
    ASSERT_TRUE(form.GetReadByPartsParams(150000000, parts));
    // The size is shown in millions of bytes: 150000000 gives 150MB.
    EXPECT_EQ(form.SizeLabel()->text().toStdString(),
              "This file is very big (150MB) and possibly will not fit into memory.");
    EXPECT_TRUE(parts.useconstraints);
    EXPECT_TRUE(parts.readindividsteps);
    EXPECT_EQ(parts.indivstepseach, 5);
    EXPECT_EQ(parts.indivstepsstart, 0);
    EXPECT_TRUE(parts.readpart);
    EXPECT_EQ(parts.partbeg, 0);
    EXPECT_EQ(parts.partlast, 9999);

    // The next time the dialog opens on "Read this file entirely".
    WhenShown(form, [](TTrajectoryPartReadForm& f) { f.OkButton()->click(); });
    ASSERT_TRUE(form.GetReadByPartsParams(150000000, parts));
    // parts still holds the constraints of the first call, so accepting the dialog has to switch
    // them off explicitly.
    EXPECT_FALSE(parts.useconstraints);
}

TEST_F(TrajectoryPartRead, CancelChangesNothing) {
    TReadByParts parts;
    // A value the dialog is not given (it gets 5) makes any write after Cancel visible.
    parts.indivstepseach = 7;
    WhenShown(form, [](TTrajectoryPartReadForm& f) {
        ReadByParts(f, "5", "1", false, nullptr, nullptr);
        f.CancelButton()->click();
    });
    EXPECT_FALSE(form.GetReadByPartsParams(150000000, parts));
    EXPECT_FALSE(parts.useconstraints);
    EXPECT_EQ(parts.indivstepseach, 7);
}

TEST_F(TrajectoryPartRead, EveryZerothStepAndWordsAreRefusedAndTheDialogStaysOpen) {
    TReadByParts parts;
    int refused = 0;
    WhenShown(form, [&refused, this](TTrajectoryPartReadForm& f) {
        // An interval of zero, a word in place of a number, and a range that ends before it
        // begins. All are tried in one handler, because a refused "Ok" leaves the same modal call
        // running.
        for (const auto& [each, start, beg, last] :
             {std::tuple{"0", "1", "1", "5"}, std::tuple{"five", "1", "1", "5"}, std::tuple{"5", "1", "9", "3"}}) {
            ReadByParts(f, each, start, true, beg, last);
            f.OkButton()->click();
            // Counts a refusal only if the dialog is still open and exactly one more message has
            // come, so the final 3 covers each of the three cases.
            if (f.isVisible() && ui->Count("message") == static_cast<std::size_t>(refused + 1)) ++refused;
        }
        // Valid input has to come last: it closes the dialog and lets GetReadByPartsParams return.
        // Start 2 becomes 1 and last 5 becomes 4.
        ReadByParts(f, "2", "2", true, "1", "5");
        f.OkButton()->click();
    });
    ASSERT_TRUE(form.GetReadByPartsParams(150000000, parts));
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(parts.indivstepseach, 2);
    EXPECT_EQ(parts.indivstepsstart, 1);
    EXPECT_EQ(parts.partlast, 4);
}

// ---- The opening road.

class TrajectoryOpening : public test::MainWindowTest {
protected:
    // The caffeine opened by the fixture is still what is shown.
    void ExpectCaffeineStillShown() {
        EXPECT_EQ(AtomsCount, 24);
        EXPECT_EQ(form->FTempSourceFile, TestData("caffeine.xyz").string());
        // The fixture's XYZ file is shown without any job in the store, so a count above zero
        // would mean a failed opening left data behind.
        EXPECT_EQ(ResultData.JobsCount(), 0);
    }
    test::TempDir dir;
};

TEST_F(TrajectoryOpening, SmallBomdFileOpensWithItsTextAsSource) {
    const std::string file = TestData("gamess_traj/water_bomd.irc").string();
    // With jftUnknown the type is found by OpenFile itself, as the next check shows; a file this
    // small opens without the dialog.
    ASSERT_TRUE(form->OpenFile(file, jftUnknown));
    EXPECT_EQ(ResultData.fType, jftGamessBomdIRC);
    ASSERT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(ResultData.Job(0).GeometriesCount(), 25);
    EXPECT_FALSE(ResultData.FDoNotShowSource);
    EXPECT_EQ(form->FTempSourceFile, file);
    EXPECT_EQ(ui->Count("message"), 0u);
}

TEST_F(TrajectoryOpening, TrajectoryWithoutFramesChangesNothing) {
    // It has a packet heading but no coordinates, and the type is passed in, so the refusal comes
    // from reading no frames and not from an unknown type.
    test::WriteFile(dir / "none.trj", "===== MD DATA PACKET =====\nno coordinates\n");
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile((dir / "none.trj").string(), jftGamessTRJ));
    ASSERT_EQ(ui->Count("message"), 1u);
    EXPECT_NE(ui->entries.back().text.find("Nothing could be read from"), std::string::npos);
    ExpectCaffeineStillShown();
}

TEST_F(TrajectoryOpening, BigFileAsksFirstAndCancelChangesNothing) {
    // The same 25 frames as in the small file, padded until OpenFile asks how much to read.
    ASSERT_EQ(test::WritePaddedBomdFile(dir / "big.irc", test::ReadTextLines(TestData("gamess_traj/water_bomd.irc")),
                                        3, 1, 100000000),
              25);
    // This is the shared dialog that OpenFile shows, which is why a handler can be attached to it
    // from outside.
    TTrajectoryPartReadForm& dialog = TrajectoryPartReadForm();
    bool asked = false;
    WhenShown(dialog, [&asked](TTrajectoryPartReadForm& f) {
        asked = true;
        f.CancelButton()->click();
    });
    EXPECT_FALSE(form->OpenFile((dir / "big.irc").string(), jftUnknown));
    // Without this flag, an opening that failed before the dialog appeared would look just like
    // Cancel.
    EXPECT_TRUE(asked);
    ExpectCaffeineStillShown();

    // Every fifth frame from the first: frames 1, 6, 11, 16 and 21; no source text.
    WhenShown(dialog, [](TTrajectoryPartReadForm& f) {
        ReadByParts(f, "5", "1", false, nullptr, nullptr);
        f.OkButton()->click();
    });
    ASSERT_TRUE(form->OpenFile((dir / "big.irc").string(), jftUnknown));
    ASSERT_EQ(ResultData.JobsCount(), 1);
    const TJobData& job = ResultData.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 5);
    // The name keeps the frame's number in the file: the fifth one kept is 1 + 4 * 5 = 21.
    EXPECT_TRUE(job.Geometry(4).Name.starts_with("21: "));
    EXPECT_TRUE(ResultData.FDoNotShowSource);
    EXPECT_TRUE(form->FTempSourceFile.empty() || form->FTempSourceFile != (dir / "big.irc").string());
    std::filesystem::remove(dir / "big.irc");
}

}  // namespace
}  // namespace qm
