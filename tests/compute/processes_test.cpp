// Running outside programs: argument lists reach the child untouched, waits end on the
// child's end or on a stop (which ends the child and what it started), failures to
// start are reported.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "compute/compute_test_support.h"
#include "compute/simplefuncsadv_u.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

using namespace std::chrono;

// Runs small shell scripts through ExecuteAndWait and CreateProcessAndWait, then checks what the
// child received, how the wait ended and which processes remain. Shell builds calls that work in
// the test's own temporary folder, so a script can leave its process numbers there for ReadPid to
// fetch afterwards. Stops come from timers armed before the blocking call, because the test cannot
// act while it waits. Messages and opened documents end up in the recording UI that SetUp
// installs.
class ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = new RecordingUiServices;
        // The scope owns the recorder; ui_ is only a view of it and is valid no longer than
        // scoped_ lives.
        scoped_ = std::make_unique<ScopedUiServices>(std::unique_ptr<UiServices>(ui_));
    }
    // The flag is global, so leaving it set would carry the simulated closing into the waits of
    // later tests.
    void TearDown() override { FProgramStopped = false; }

    TProgramCall Shell(const std::string& script) const {
        TProgramCall call;
        call.program = "/bin/sh";
        // The final "sh" becomes $0 of the script, so arguments appended by a test start at $1 and
        // appear in "$@".
        call.arguments = {"-c", script, "sh"};
        call.workingFolder = dir_.path();
        return call;
    }
    pid_t ReadPid(const char* name) const {
        return static_cast<pid_t>(std::stol(test::ReadFile(dir_ / name)));
    }

    test::TempDir dir_;
    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scoped_;
};

TEST_F(ProcessesTest, ArgumentsReachTheChildAsTheyStandAndOutputGoesToTheFile) {
    // printf repeats its format for each argument, so a split, joined or expanded argument would
    // change the pieces between the bars.
    TProgramCall call = Shell("pwd; printf '%s|' \"$@\"");
    call.arguments.insert(call.arguments.end(), {"a b", "$HOME", "x;rm -rf y", "'q'"});
    call.outputFile = dir_ / "res.out";
    call.program = "  /bin/sh  ";  // blanks around the program are ignored
    EXPECT_TRUE(ExecuteAndWait(call, false, ""));
    EXPECT_EQ(test::ReadFile(dir_ / "res.out"),
              std::filesystem::canonical(dir_.path()).string() + "\na b|$HOME|x;rm -rf y|'q'|");
}

TEST_F(ProcessesTest, TheBusyDialogsButtonStopsTheWaitAndEndsTheChildAndWhatItStarted) {
    // The closing wait keeps the shell alive, so both the shell and its background sleep still
    // exist when the button is pressed.
    const TProgramCall call = Shell("echo $$ > pid; sleep 30 & echo $! > child; wait");
    test::PressBusyButtonLater(300);
    const auto start = steady_clock::now();
    EXPECT_FALSE(ExecuteAndWait(call, true, kXtbStopLabel));
    // The script alone would take 30 seconds, so a return within 10 can only come from the press.
    EXPECT_LT(steady_clock::now() - start, seconds(10));
    EXPECT_TRUE(test::ProcessGone(ReadPid("pid")));
    EXPECT_TRUE(test::ProcessGone(ReadPid("child")));
    EXPECT_FALSE(OutProcNoPercentForm().View().Visible());
    EXPECT_EQ(OutProcNoPercentForm().View().Label().rfind(kXtbStopLabel, 0), 0U);

    // The press does not reach later waits, with or without the dialog.
    EXPECT_TRUE(ExecuteAndWait(Shell("sleep 0.05"), false, ""));
    EXPECT_TRUE(ExecuteAndWait(Shell("sleep 0.05"), true, kXtbStopLabel));
}

TEST_F(ProcessesTest, TheProgramClosingStopsAWaitWithoutTheDialog) {
    QTimer::singleShot(200, [] { SetProgramStopped(); });
    // exec turns the shell into the sleep, so the recorded number belongs to the process being
    // waited for.
    EXPECT_FALSE(ExecuteAndWait(Shell("echo $$ > pid; exec sleep 30"), false, ""));
    EXPECT_TRUE(test::ProcessGone(ReadPid("pid")));
}

TEST_F(ProcessesTest, AChildThatCannotStartRaisesAndClosesTheDialog) {
    TProgramCall call;
    call.program = (dir_ / "no-such-program").string();
    try {
        ExecuteAndWait(call, true, "label");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // Only the start of the message is compared, since the system's reason after the colon can
        // differ.
        EXPECT_EQ(std::string(e.what()).rfind("Failed to execute program " + call.program + ": ", 0), 0U) << e.what();
    }
    EXPECT_FALSE(OutProcNoPercentForm().View().Visible());
}

TEST_F(ProcessesTest, BlockingRunsGiveTheExitCodeOrTheMessage) {
    EXPECT_EQ(CreateProcessAndWait(Shell("exit 7")), 7);
    TProgramCall missing;
    missing.program = "/nonexistent/formchk";
    // A failed start gives 0, the same as a successful exit; only the recorded message tells them
    // apart.
    EXPECT_EQ(CreateProcessAndWait(missing), 0);
    ASSERT_EQ(ui_->Count("message"), 1U);
    EXPECT_EQ(ui_->entries.back().text, "Failed to execute program /nonexistent/formchk");
}

TEST_F(ProcessesTest, DocumentsGoToTheDesktop) {
    ExecProg("/tmp/picture.png");
    ASSERT_EQ(ui_->Count("open-document"), 1U);
    EXPECT_EQ(ui_->entries.back().text, "/tmp/picture.png");
}

TEST_F(ProcessesTest, ExecutablesAreFoundInPathOrByTheirPath) {
    const std::string sh = FindExecutableProgram("sh");
    ASSERT_FALSE(sh.empty());
    EXPECT_TRUE(std::filesystem::path(sh).is_absolute());
    EXPECT_TRUE(FindExecutableProgram("no-such-program-here").empty());
    test::WriteFile(dir_ / "plain.txt", "text");
    EXPECT_TRUE(FindExecutableProgram((dir_ / "plain.txt").string()).empty());  // not executable
    EXPECT_TRUE(FindExecutableProgram(dir_.path().string()).empty());           // a folder
}

}  // namespace
}  // namespace qm
