// The formchk prompt: "Browse" and typing fill the path, "Ok" stores it (also empty) and
// writes options.bin at once, "Cancel" leaves the option and the file untouched.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "app/optionsdata.h"
#include "app/ui/GetFileName_u.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/modal_dialogs.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Each test plays the user on the modal prompt: Run hands over the clicks, starts the prompt and
// returns its result, and the test then looks at the global option and at options.bin. SetUp keeps
// the old option, installs recording UI services and deletes the options file, so a file found
// after Ok was written by that Ok. TearDown puts the option back and deletes the file again.
class FormChkPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingUiServices>();
        // Taken before the move: ownership then passes to scoped, so ui must not be used once
        // scoped is reset.
        ui = recording.get();
        scoped = std::make_unique<ScopedUiServices>(std::move(recording));
        saved = Options.files.formchk;
        std::error_code ec;
        // With the error code a file that does not exist is no failure and nothing is thrown.
        std::filesystem::remove(UserFile(OptionsFileName), ec);
    }
    void TearDown() override {
        Options.files.formchk = saved;
        std::error_code ec;
        std::filesystem::remove(UserFile(OptionsFileName), ec);
        scoped.reset();
    }
    bool Run(const std::function<void(TChangeFormChkFileForm&)>& interact) {
        TChangeFormChkFileForm& form = ChangeFormChkFileForm();
        // Must come before ChangeFormChk, which does not return until the interaction has closed
        // the form.
        WhenShown(form, [&form, interact] { interact(form); });
        return form.ChangeFormChk();
    }

    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scoped;
    std::string saved;
};

TEST_F(FormChkPrompt, BrowseThenOkStoresAndSaves) {
    Options.files.formchk = "/old/formchk";
    ui->fileNames.push_back("/opt/g16/formchk");
    const bool res = Run([](TChangeFormChkFileForm& form) {
        EXPECT_EQ(form.windowTitle(), "FormChk selection");
        EXPECT_TRUE(form.Edit1->text().isEmpty());  // the current option is not shown
        EXPECT_TRUE(form.Memo1->toPlainText().startsWith("Quillomar requires FormChk utility to open "));
        Screenshot(form, "formchk_prompt.png");
        QTest::mouseClick(form.BrowseButton, Qt::LeftButton);
        EXPECT_EQ(form.Edit1->text(), "/opt/g16/formchk");
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(res);
    EXPECT_EQ(Options.files.formchk, "/opt/g16/formchk");
    // A fresh object is filled from the disk, so the path found in it cannot come from the global
    // Options.
    TOptionsData back;
    ASSERT_TRUE(back.LoadFromFile(UserFile(OptionsFileName)));
    EXPECT_EQ(back.files.formchk, "/opt/g16/formchk");
}

TEST_F(FormChkPrompt, OkWithAnEmptyEditStoresAnEmptyPath) {
    Options.files.formchk = "/old/formchk";
    EXPECT_TRUE(Run([](TChangeFormChkFileForm& form) { QTest::mouseClick(form.OkButton, Qt::LeftButton); }));
    EXPECT_TRUE(Options.files.formchk.empty());
    EXPECT_TRUE(std::filesystem::exists(UserFile(OptionsFileName)));
}

TEST_F(FormChkPrompt, CancelLeavesOptionAndFileUntouched) {
    Options.files.formchk = "/old/formchk";
    // A marker text that a save would replace.
    WriteFile(UserFile(OptionsFileName), "not options");
    EXPECT_FALSE(Run([](TChangeFormChkFileForm& form) {
        form.Edit1->setText("/typed/formchk");
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    }));
    EXPECT_EQ(Options.files.formchk, "/old/formchk");
    EXPECT_EQ(ReadFile(UserFile(OptionsFileName)), "not options");
}

}  // namespace
}  // namespace qm::test
