#pragma once
// The program's help: local web pages shipped in data/help/ and opened in the desktop's
// browser as files (no address on the internet is used). Pages are named by their paths
// on the program's help site, "help.html" or "help/prefwindow.html"; both kinds lie in
// the one folder help/ of the program files.
//
// F1 opens the page of the main-menu popup opened last (FPopupMenuActivated: 0 File,
// 1 Edit, 2 View, 3 Display, 4 Tools, 5 Help or Compute), and the basic-information page
// when no menu was opened (-1).
#include <filesystem>
#include <string_view>

namespace qm {

// The page paths of the help site that the program opens.
inline constexpr std::string_view HelpContentsPage = "help.html";
inline constexpr std::string_view NewsPage = "news.html";
inline constexpr std::string_view PreferencesHelpPage = "help/prefwindow.html";
inline constexpr std::string_view BasicInformationPage = "help/qlbasicinfo.html";

// The file of a page (see ProgramFile); empty for a path that would leave the folder.
std::filesystem::path HelpPageFile(std::string_view page);
// Opens the page in the desktop's browser. False, with a message, when the page is
// missing or no program could open it.
bool ShowHelpPage(std::string_view page);
// The page of a main-menu popup (-1: the basic-information page).
std::string_view ContextHelpPage(int popup);
// F1: ShowHelpPage(ContextHelpPage(popup)).
void ShowContextHelp(int popup);

}  // namespace qm
