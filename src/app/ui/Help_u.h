#pragma once
// The pages of the main window's help (the opener of help pages is in
// platform/help_pages.h).
//
// F1 opens the page of the main-menu popup opened last (FPopupMenuActivated: 0 File,
// 1 Edit, 2 View, 3 Display, 4 Tools, 5 Help or Compute), and the basic-information page
// when no menu was opened (-1).
#include <string_view>

#include "platform/help_pages.h"

namespace qm {

// The page paths of the help site that the program opens.
inline constexpr std::string_view HelpContentsPage = "help.html";
inline constexpr std::string_view NewsPage = "news.html";
inline constexpr std::string_view PreferencesHelpPage = "help/prefwindow.html";
inline constexpr std::string_view BasicInformationPage = "help/qlbasicinfo.html";

// The page of a main-menu popup (-1: the basic-information page).
std::string_view ContextHelpPage(int popup);
// F1: ShowHelpPage(ContextHelpPage(popup)).
void ShowContextHelp(int popup);

}  // namespace qm
