/*
 * Turns a page name into a file under the help folder and hands that file to the desktop, telling
 * the user through a message when either step fails.
 */
#include "platform/help_pages.h"

#include <string>
#include <system_error>

#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr std::string_view HelpFolder = "help/";

}  // namespace

std::filesystem::path HelpPageFile(std::string_view page) {
    std::string name(page);
    // Adds the folder only when it is absent, so "help.html" becomes "help/help.html" while
    // "help/prefwindow.html" stays as it is.
    if (name.rfind(HelpFolder, 0) != 0) name = std::string(HelpFolder) + name;
    if (ProgramRelativePath(name).empty()) return {};
    return ProgramFile(name);
}

bool ShowHelpPage(std::string_view page) {
    const std::filesystem::path file = HelpPageFile(page);
    std::error_code ec;
    // The error_code overload makes a failed lookup count as missing instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Ui().ShowMessage("The help page " + std::string(page) + " is missing" +
                         (file.empty() ? std::string(".") : " (" + file.string() + ")."));
        return false;
    }
    if (!Ui().OpenDocument(file.string())) {
        Ui().ShowMessage("The help page " + file.string() +
                         " could not be opened: no program to show web pages was found.");
        return false;
    }
    return true;
}

}  // namespace qm
