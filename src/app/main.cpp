// The program: the application object, the main window, start-up, and the message loop.
//
//   quillomar [FILE [JOB]]           opens FILE (an output of a computation program or a
//                                    structure file) and shows job JOB
//   quillomar -c INPUT OUTPUT [pN]   converts INPUT into OUTPUT (.jpg, .xyz, .mfj) without
//                                    a window; exit status 0 on success, otherwise not 0
//                                    with the reason on standard error
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/commandline.h"
#include "app/ui/Form.h"
#include "foundation/ui/progress_dialogs.h"
#include "platform/ui/qt_ui_services.h"
#include "results/resultdata_load.h"
#include "resulttree/ui/withresultdata_u.h"
#include "styles/ui/styleforms.h"

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    qm::TCommandLine commandline;
    for (int i = 1; i < argc; ++i) commandline.params.emplace_back(argv[i]);
    const bool conversion = commandline.IsConversion();
    // The conversion shows no window: without a display it draws on Qt's offscreen
    // platform.
    if (conversion && !HasDisplay() && !std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    QApplication::setApplicationName(qm::kProductName);
    QApplication::setApplicationDisplayName(qm::kProductName);

    if (conversion) {
        // Messages go to standard error (the headless services) and no reader stops
        // for a hint.
        qm::SetDoNotShowSpecHints(true);
    } else {
        auto services = std::make_unique<qm::QtUiServices>();
        qm::RegisterProgressDialogs(*services);
        qm::InstallUiServices(std::move(services));
    }

    auto form = std::make_unique<qm::TMainForm>();
    qm::CreateResultDataForm(*form);
    qm::CreateStyleForms(*form);
    if (const std::optional<int> status = form->FinishCreate(commandline)) return *status;
    form->show();
    return QApplication::exec();
}
