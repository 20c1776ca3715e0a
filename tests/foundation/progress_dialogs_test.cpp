#include "foundation/ui/progress_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/outproc_u.h"
#include "foundation/progressshow_u.h"
#include "platform/tick_source.h"
#include "platform/ui/qt_ui_services.h"

namespace qm {
namespace {

// Installs the Qt services with the progress dialogs registered.
std::unique_ptr<UiServices> QtServicesWithDialogs() {
    auto services = std::make_unique<QtUiServices>();
    RegisterProgressDialogs(*services);
    return services;
}

template <class Dialog>
Dialog& DialogOf(ProgressView& view) {
    auto* dialog = dynamic_cast<Dialog*>(&view);
    if (!dialog) throw std::runtime_error("not the expected dialog");
    return *dialog;
}

TEST(ProgressDialogs, FactoryGivesOneDialogPerKind) {
    EXPECT_NE(dynamic_cast<OutProcDialog*>(CreateProgressDialog(ProgressKind::Percent).get()), nullptr);
    EXPECT_NE(dynamic_cast<ProgressShowDialog*>(CreateProgressDialog(ProgressKind::Stages).get()), nullptr);
    EXPECT_NE(dynamic_cast<OutProcNoPercentDialog*>(CreateProgressDialog(ProgressKind::Busy).get()), nullptr);
}

TEST(ProgressDialogs, PercentDialogShowsProgressAndReportsCancel) {
    ScopedUiServices ui(QtServicesWithDialogs());
    ManualTicks ticks;
    TOutProcForm form;
    auto& dialog = DialogOf<OutProcDialog>(form.View());
    QDialog& window = dialog.Window();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Building 3-dimensional maps");
    EXPECT_EQ(window.size(), QSize(473, 58));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.Label1().font().bold());
    ASSERT_NE(dialog.ProgressBar1(), nullptr);
    EXPECT_EQ(dialog.ProgressBar1()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(dialog.Button().text(), "Cancel");
    EXPECT_TRUE(dialog.Button().isFlat());

    form.Prepare("Building grids", 4);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Building grids");
    ticks.Advance(100);
    EXPECT_FALSE(form.OutProc(0.6));
    EXPECT_EQ(dialog.Label1().text(), "15.00%");
    EXPECT_EQ(dialog.ProgressBar1()->value(), 15);

    dialog.Button().click();
    EXPECT_TRUE(form.Canceled);
    ticks.Advance(100);
    EXPECT_TRUE(form.OutProc(0.7));
    form.Finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Building 3-dimensional maps");

    // Escape does not hide the window behind the caller's back; its close box cancels.
    form.Prepare("Again");
    window.reject();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(form.Canceled);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(form.Canceled);
    EXPECT_EQ(window.windowTitle(), "Building 3-dimensional maps");
}

TEST(ProgressDialogs, StagesDialogWithStopButton) {
    ScopedUiServices ui(QtServicesWithDialogs());
    ManualTicks ticks;
    TProgressShowForm form;
    auto& dialog = DialogOf<ProgressShowDialog>(form.View());
    QDialog& window = dialog.Window();
    EXPECT_EQ(window.windowTitle(), "Progress");
    EXPECT_EQ(window.size(), QSize(473, 70));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.Button().text(), "Stop");
    EXPECT_TRUE(dialog.Button().isFlat());
    EXPECT_TRUE(dialog.Label1().font().bold());

    form.PrepareWithCaption(3, "Scanning", "Break");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Scanning");
    EXPECT_EQ(dialog.Button().text(), "Break");
    form.NextProcess();
    ticks.Advance(100);
    EXPECT_FALSE(form.OutProc(0.5));
    EXPECT_EQ(dialog.Label1().text(), "50.0%");
    EXPECT_EQ(dialog.ProgressBar1()->value(), 50);
    dialog.Button().click();
    ticks.Advance(100);
    EXPECT_TRUE(form.OutProc(0.6));
    form.Finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Progress");
    EXPECT_EQ(dialog.Button().text(), "Stop");
}

TEST(ProgressDialogs, BusyDialogSizesToItsText) {
    ScopedUiServices ui(QtServicesWithDialogs());
    ManualTicks ticks;
    TOutProcNoPercentForm form;
    auto& dialog = DialogOf<OutProcNoPercentDialog>(form.View());
    QDialog& window = dialog.Window();
    EXPECT_EQ(window.windowTitle(), "Processing");
    EXPECT_EQ(window.height(), 58);
    EXPECT_EQ(dialog.ProgressBar1(), nullptr);
    EXPECT_EQ(dialog.Label1().text(), "Reading the file...");
    EXPECT_FALSE(dialog.Button().isFlat());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    form.PrepareNoCancelButton("Hi");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(dialog.Button().isEnabled());
    EXPECT_EQ(window.frameGeometry().width(), 333);
    EXPECT_EQ(dialog.Button().x(), window.width() / 2 - 50);
    form.Finish();
    EXPECT_TRUE(dialog.Button().isEnabled());
    EXPECT_FALSE(window.isVisible());

    const std::string text(80, 'W');
    form.Prepare(text, TCancelButtonCaption::cbcSkip);
    EXPECT_EQ(dialog.Button().text(), "Skip");
    EXPECT_GT(dialog.TextWidth(text), 233);
    EXPECT_EQ(window.frameGeometry().width(), dialog.TextWidth(text) + 100);
    EXPECT_EQ(dialog.Label1().width(), window.width());
    EXPECT_EQ(dialog.Button().x(), window.width() / 2 - 50);

    // No close box: a close request is refused; the button stops the work.
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(form.OutProc());
    dialog.Button().click();
    EXPECT_TRUE(form.OutProc());
    form.Finish();
    EXPECT_FALSE(window.isVisible());
}

TEST(ProgressDialogs, ByteTextIsShownDecoded) {
    auto view = CreateProgressDialog(ProgressKind::Busy);
    auto& dialog = DialogOf<OutProcNoPercentDialog>(*view);
    view->SetLabel("Lecture \xe9t\xe9");  // Latin-1 bytes
    EXPECT_EQ(view->Label(), "Lecture \xe9t\xe9");
    EXPECT_EQ(dialog.Label1().text(), QString::fromLatin1("Lecture \xe9t\xe9"));
    view->SetCaption("\xc3\x85ngstr\xc3\xb6m");  // UTF-8
    EXPECT_EQ(dialog.Window().windowTitle(), QString::fromUtf8("\xc3\x85ngstr\xc3\xb6m"));
}

}  // namespace
}  // namespace qm
