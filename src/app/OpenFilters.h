#pragma once
// The file filters of the open dialogs: every kind the program reads, first all of them
// together, then one filter per program (the kinds of Gaussian, of GAMESS and Firefly,
// ...), then the two filters of the File > Open dialog ("Output files (.out, .log)" and
// "XYZ files") and "Any file". A kind counts as read when a reader is installed for it
// in the load dispatch or when the opening road reads it itself (XYZ, MSI and HIN texts,
// Gaussian checkpoints through formchk), so the filters follow the readers that exist.
#include <string>
#include <vector>

namespace qm {

struct TOpenFilter {
    std::string caption;               // "Gaussian"
    std::vector<std::string> patterns;  // "*.log", "*.out", ...

    // The filter as a file dialog takes it: "Gaussian (*.log *.out)".
    std::string DialogText() const;
};

// The filters in dialog order (see above); the last is "Any file" (*).
std::vector<TOpenFilter> OpenFileFilters();

// The caption of the filter the dialogs preselect: "Any file".
inline constexpr const char* PreselectedOpenFilter = "Any file";

}  // namespace qm
