#pragma once
// Helpers on the platform's string lists (here: lists of 8-bit lines) for copying,
// pasting and saving texts of structure lists.
//
// Only the string-list helpers the trajectories need live here so far; the bitmap,
// pop-up menu and window helpers of the same family come with the windows that use them.
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

// The lines as one text, each ended by LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Writes the lines (each ended by LF) into the file, replacing it whole through a
// temporary file beside it (missing folders are made). Raises when it cannot be written.
void SaveLinesToFile(const std::vector<std::string>& lines, const std::filesystem::path& filename);
// Puts the lines on the clipboard as one text, each line ended by LF.
void hfCopyToClipboard(const std::vector<std::string>& lines);
// Replaces the lines by the clipboard's text cut at CR, LF or CR LF (no text: no lines).
void hfPasteFromClipboard(std::vector<std::string>& lines);
// A new list filled by hfPasteFromClipboard.
std::vector<std::string> hfCreatePastingFromClipboard();
// Saves the lines (each ended by LF) to the file, creating missing folders. When the
// file exists the question "File NAME exists.Overwrite?" is asked first; false, and
// nothing written, when the answer is no. Raises when the file cannot be written.
bool hfSaveToFileCheckExistsforceDirs(const std::vector<std::string>& lines, const std::filesystem::path& filename);

}  // namespace qm
