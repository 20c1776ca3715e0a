#pragma once
// The main window started as the program starts it, on the offscreen platform, with
// messages and questions recorded instead of shown; the base of the window tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

#include "app/commandline.h"
#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/CoordLog.h"
#include "current/Molecules.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "platform/recording_ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"

namespace qm::test {

// Every atom's centre, as the last drawing projected it, inside the picture control.
inline ::testing::AssertionResult EveryAtomInsideThePicture(const TMainForm& form) {
    QApplication::processEvents();
    const int w = form.Image1()->width();
    const int h = form.Image1()->height();
    if (ImageWidth != w || ImageHeight != h)
        return ::testing::AssertionFailure() << "picture " << ImageWidth << "x" << ImageHeight << ", control " << w
                                             << "x" << h;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TVPos p = CountVPos(atoms[static_cast<std::size_t>(i)]->pos);
        if (p.z < 1 || p.vx < 0 || p.vx > w - 1 || p.vy < 0 || p.vy > h - 1)
            return ::testing::AssertionFailure() << "atom " << i + 1 << " at (" << p.vx << ", " << p.vy << ") of " << w
                                                 << "x" << h;
    }
    return ::testing::AssertionSuccess();
}

class StartedMainWindowTest : public ::testing::Test {
protected:
    // Creates, starts and shows the window; beforestart runs between creating the window
    // and its start-up (where the program creates its other long-lived windows).
    void StartWindow(const std::function<void(TMainForm&)>& beforestart = {}) {
        FProgramStopped = false;
        Options = TOptionsData();
        // A program starts with an empty undo log (it holds at most 49 snapshots, which
        // the tests before would otherwise have filled).
        MolLog.Clear();
        auto recording = std::make_unique<RecordingUiServices>();
        ui = recording.get();
        scope = std::make_unique<ScopedUiServices>(std::move(recording));
        form = std::make_unique<TMainForm>();
        if (beforestart) beforestart(*form);
        ASSERT_FALSE(form->FinishCreate(TCommandLine{}).has_value());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }
    // Closes the window; the links a test installed go first, since what they capture
    // may be gone.
    void StopWindow() {
        MainFormLinks = TMainFormLinks();
        if (form) form->close();
        form.reset();
        MainFormLinks = TMainFormLinks();
        scope.reset();
        FProgramStopped = false;
    }

    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
    std::unique_ptr<TMainForm> form;
};

}  // namespace qm::test
