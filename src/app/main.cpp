// The program: the application object, the main window, start-up, and the message loop.
//
//   quillomar [FILE [JOB]]           opens FILE (an output of a computation program or a
//                                    structure file) and shows job JOB
//   quillomar -c INPUT OUTPUT [pN]   converts INPUT into OUTPUT (.jpg, .xyz, .mfj) without
//                                    a window; exit status 0 on success, otherwise not 0
//                                    with the reason on standard error
//
// Any other command line prints the usage on standard error and ends with status 2; the
// window form without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) says so
// and ends with status 1. Neither needs a display.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commandline.h"
#include "app/ui/Form.h"
#include "compute/ui/xtbcomputemenu.h"
#include "foundation/ui/progress_dialogs.h"
#include "platform/ui/qt_ui_services.h"
#include "results/resultdata_load.h"
#include "resulttree/ui/withresultdata_u.h"
#include "styles/ui/styleforms.h"

namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool HasDisplay() { return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"); }

std::string NoDisplayText(const std::string& program) {
    return "There is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot be shown.\n"
           "To convert a file without a window: " + program + " -c FILE OUTPUT.jpg (a picture) or " + program +
           " -c FILE OUTPUT.xyz (the coordinates).\n";
}

}  // namespace

int main(int argc, char** argv) {
    qm::TCommandLine commandline;
    for (int i = 1; i < argc; ++i) commandline.params.emplace_back(argv[i]);
    const std::string program = argc > 0 && argv[0] && *argv[0]
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : std::string("quillomar");
    const qm::TCommandLineForm form = commandline.Form();
    if (form == qm::TCommandLineForm::Invalid) {
        std::fputs(qm::UsageText(program).c_str(), stderr);
        return qm::UsageExitStatus;
    }
    const bool conversion = form == qm::TCommandLineForm::Conversion;
    if (!conversion && !HasDisplay() && !EnvironmentSet("QT_QPA_PLATFORM")) {
        std::fputs(NoDisplayText(program).c_str(), stderr);
        return 1;
    }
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

    auto mainform = std::make_unique<qm::TMainForm>();
    qm::CreateResultDataForm(*mainform);
    qm::CreateStyleForms(*mainform);
    qm::CreateComputeMenu(*mainform);
    if (const std::optional<int> status = mainform->FinishCreate(commandline)) {
        if (conversion) {
            // The conversion is over: its output is written, closed and in place (or
            // removed), its messages are out. The process ends here without taking the
            // molecule, the window and Qt apart object by object (a big molecule is
            // millions of frees); nothing of theirs reaches a file.
            std::fflush(nullptr);
            std::_Exit(*status);
        }
        return *status;
    }
    mainform->show();
    return QApplication::exec();
}
