// The small report and question windows: the text windows show what they are given
// without waiting, the two-strings question hands the edits back only after "Ok".
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/Get2Strings_u.h"
#include "app/ui/showtext_u.h"
#include "support/modal_dialogs.h"

namespace qm::test {
namespace {

// Drives the text windows and the two-strings question through their shared instances, obtained
// from accessor functions. The text windows return from ShowText at once, so the test goes on to
// inspect them directly. The question blocks inside Get2Strings, so its checks and clicks are
// queued beforehand and the caller's strings are compared after it returns.
TEST(TextWindows, ShowTextSizesCaptionsAndReplacesTheLines) {
    TShowTextForm& form = ShowTextForm();
    // Leaves a line set and a caption behind, so the next call has to replace both and not append.
    form.ShowText({"first", "second"}, "One");
    form.ShowText({"Freq 1: 53.1981", "  C1 50.0 %"}, 400, 250, "Frequencies");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Frequencies");
    EXPECT_EQ(form.size(), QSize(400, 250));
    EXPECT_EQ(form.Lines(), (std::vector<std::string>{"Freq 1: 53.1981", "  C1 50.0 %"}));
    QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Lines().size(), 2u);  // kept while hidden

    TSimpeTextShowForm& simple = SimpeTextShowForm();
    simple.ShowText({}, "Empty");
    EXPECT_TRUE(simple.Lines().empty());
    EXPECT_EQ(simple.windowTitle(), "Empty");
    simple.hide();
}

// One way to end the question, with the answer and the two strings the caller must hold
// afterwards.
struct TwoStringsCase {
    const char* name;
    int action;  // 0 Ok, 1 Cancel, 2 the window closed
    bool accepted;
    const char* str1;
    const char* str2;
};

class TwoStrings : public ::testing::TestWithParam<TwoStringsCase> {};

TEST_P(TwoStrings, EditsComeBackOnlyAfterOk) {
    const TwoStringsCase c = GetParam();
    TGet2StringsForm& form = Get2StringsForm();
    std::string s1 = "0.9";
    std::string s2 = "1.1";
    // Has to come before Get2Strings, which does not return until the handler has ended the
    // dialog.
    WhenShown(form, [&form, c] {
        EXPECT_EQ(form.windowTitle(), "Scan");
        EXPECT_EQ(form.Label1()->text(), "From:");
        // The edits open with the caller's own strings, here s2.
        EXPECT_EQ(form.Edit2()->text(), "1.1");
        form.Edit1()->setText("1.0");
        form.Edit2()->setText("2.5");
        if (c.action == 0) QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        if (c.action == 1) QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
        if (c.action == 2) form.close();
    });
    EXPECT_EQ(form.Get2Strings(s1, s2, "From:", "To:", "Scan"), c.accepted);
    EXPECT_FALSE(form.isVisible());
    // The edits held 1.0 and 2.5 in every case; after Cancel or closing, the caller still has 0.9
    // and 1.1.
    EXPECT_EQ(s1, c.str1);
    EXPECT_EQ(s2, c.str2);
}

INSTANTIATE_TEST_SUITE_P(Answers, TwoStrings,
                         ::testing::Values(TwoStringsCase{"ok", 0, true, "1.0", "2.5"},
                                           TwoStringsCase{"cancel", 1, false, "0.9", "1.1"},
                                           TwoStringsCase{"closed", 2, false, "0.9", "1.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::test
