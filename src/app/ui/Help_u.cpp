/*
 * Maps the number of a main-menu popup to its help page and opens that page.
 */
#include "app/ui/Help_u.h"

#include <array>

namespace qm {

namespace {

// The pages of the main-menu popups, by FPopupMenuActivated.
constexpr std::array<std::string_view, 6> MenuHelpPages = {
    "help/filemenu.html", "help/editmenu.html",  "help/viewmenu.html",
    "help/dispmenu.html", "help/toolsmenu.html", "help/helpmenu.html",
};

}  // namespace

std::string_view ContextHelpPage(int popup) {
    // Checked before the cast to an unsigned index: 5 gives "help/helpmenu.html", while -1 and 6
    // both fall back to BasicInformationPage.
    if (popup < 0 || popup >= static_cast<int>(MenuHelpPages.size())) return BasicInformationPage;
    return MenuHelpPages[static_cast<std::size_t>(popup)];
}

void ShowContextHelp(int popup) { ShowHelpPage(ContextHelpPage(popup)); }

}  // namespace qm
