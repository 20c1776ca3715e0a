#pragma once
// The kinds that the main window's opening road reads from the file itself, through the
// big-file parser, instead of loading the whole text and handing it to the loading
// dispatch: multi-structure XYZ files (jftMultyStructXYZ) and EMPIRE's multi-structure
// texts (jftMultXYZEmpire). Files above 99,999,999 bytes are streamed and never held
// whole; the frame filter chooses the frames of multi-structure XYZ files. The window
// and qmprobe's "load" share this road.
#include <cstdint>
#include <filesystem>

#include "results/filetypes_u.h"
#include "results/resultdata_store.h"
#include "molecule/readbyparts.h"

namespace qm {

// `kind` is read by AddFromBigFile.
bool KindReadFromBigFile(TJobFileType kind) noexcept;

// Adds the jobs of `filename` of kind `kind` to `store` and sets `showsource` (the file
// was small enough to show its text; the caller loads it for the source view). The
// store's FSourceFileSize is the size hint. False, with nothing done, for a kind that is
// not read here. The readers' errors (a file that cannot be opened, a coordinate or an
// element that does not read) raise.
bool AddFromBigFile(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                    const TReadByParts& filter, bool& showsource);

// The size in bytes the big-file parser is given: the store's FSourceFileSize, or the
// file's own size when that is not set.
std::int64_t BigFileSizeHint(const TResultData& store, const std::filesystem::path& filename);

}  // namespace qm
