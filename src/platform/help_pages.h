#pragma once
// The program's help pages: local web pages shipped in data/help/ and opened in the
// desktop's browser as files (no address on the internet is used). Pages are named by
// their paths on the program's help site, "help.html" or "help/prefwindow.html"; both
// kinds lie in the one folder help/ of the program files.
#include <filesystem>
#include <string_view>

namespace qm {

// The file of a page (see ProgramFile); empty for a path that would leave the folder.
std::filesystem::path HelpPageFile(std::string_view page);
// Opens the page in the desktop's browser. False, with a message, when the page is
// missing or no program could open it.
bool ShowHelpPage(std::string_view page);

}  // namespace qm
