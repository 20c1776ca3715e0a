#include "app/ui/Help_u.h"

#include <array>
#include <string>
#include <system_error>

#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr std::string_view HelpFolder = "help/";

// The pages of the main-menu popups, by FPopupMenuActivated.
constexpr std::array<std::string_view, 6> MenuHelpPages = {
    "help/filemenu.html", "help/editmenu.html",  "help/viewmenu.html",
    "help/dispmenu.html", "help/toolsmenu.html", "help/helpmenu.html",
};

}  // namespace

std::filesystem::path HelpPageFile(std::string_view page) {
    std::string name(page);
    if (name.rfind(HelpFolder, 0) != 0) name = std::string(HelpFolder) + name;
    if (ProgramRelativePath(name).empty()) return {};
    return ProgramFile(name);
}

bool ShowHelpPage(std::string_view page) {
    const std::filesystem::path file = HelpPageFile(page);
    std::error_code ec;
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

std::string_view ContextHelpPage(int popup) {
    if (popup < 0 || popup >= static_cast<int>(MenuHelpPages.size())) return BasicInformationPage;
    return MenuHelpPages[static_cast<std::size_t>(popup)];
}

void ShowContextHelp(int popup) { ShowHelpPage(ContextHelpPage(popup)); }

}  // namespace qm
