#pragma once
// Helpers on the platform's string lists (here: lists of 8-bit lines) and bitmaps (here:
// QImage): extracting, sorting and searching lines, the common beginning of a list of
// paths, copying, pasting and saving texts, and loading pictures of any kind the program
// meets. The window and pop-up menu helpers of the same family are in
// foundation/ui/BasicHelpers_u_windows.h.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace qm {

// ---- String lists (lines numbered from 0).

// A copy of lines begline..lastline inclusive; empty when lastline < begline. Raises
// when either index lies outside the list (and the strip is not empty).
std::vector<std::string> hfExtractLinesInStrip(const std::vector<std::string>& lines, std::ptrdiff_t begline,
                                               std::ptrdiff_t lastline);
// A copy of every line.
std::vector<std::string> hfExtractAllText(const std::vector<std::string>& lines);
// Sorts the lines without regard to case (lines equal but for case keep their order),
// then reverses the order when ascending is false.
void hfAnySort(std::vector<std::string>& lines, bool ascending);
// Index of the first line equal to text (with case); -1 when there is none.
std::ptrdiff_t hfFind(const std::vector<std::string>& lines, std::string_view text);
// The longest text every line begins with, compared byte by byte with case; empty for
// no lines, the line itself for one line.
std::string hfGetCommonStringOfAllLines(const std::vector<std::string>& lines);
// The folder part of hfGetCommonStringOfAllLines: that text up to and including its
// last "/" (or "\" or ":" of a Windows path); empty when it holds none of them.
std::string hfGetCommonDirNamesOfAllLines(const std::vector<std::string>& lines);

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
// nothing written, when the answer is no. The file is written aside and renamed into
// place. Raises when the file cannot be written (an existing file then stays as it was).
bool hfSaveToFileCheckExistsforceDirs(const std::vector<std::string>& lines, const std::filesystem::path& filename);

// ---- Bitmaps.

// Loads a picture by the file name's extension, compared without case: ".jpg" is read as
// JPEG and ".png" as PNG, both into a 32-bit picture of their size; any other name (also
// ".jpeg") is read as a Windows bitmap file. Raises an Exception naming the file and the
// reason when the file is missing or is no picture of that kind; the image then stays
// as it was.
void hfLoadFromAnyFile(QImage& bitmap, const std::filesystem::path& filename);
// A new picture filled by hfLoadFromAnyFile.
QImage hfCreateAndLoadFromAnyFile(const std::filesystem::path& filename);
// The clipboard's picture drawn at (0, 0) onto a bitmap of its size in the bitmap's own
// pixel format (32-bit for a bitmap without one). Raises when the clipboard holds no
// picture.
void hfPasteAnyImageFromClipboard(QImage& bitmap);
QImage hfCreateAndPasteAnyImageFromClipbiard();

}  // namespace qm
