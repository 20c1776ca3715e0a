// The opening road's reading of multi-structure files of any size.
#include "structfiles/bigfile_road.h"

#include <system_error>

#include "structfiles/multstruct_texts.h"
#include "structfiles/trajectory_jobs.h"

namespace qm {

// Routes two multi-structure kinds to their big-file parsers and reports other kinds as not
// handled; only the XYZ parser is given the frame filter.
bool KindReadFromBigFile(TJobFileType kind) noexcept {
    return kind == jftMultyStructXYZ || kind == jftMultXYZEmpire;
}

bool AddFromBigFile(TResultData& store, const std::filesystem::path& filename, TJobFileType kind,
                    const TReadByParts& filter, bool& showsource) {
    showsource = false;
    switch (kind) {
        case jftMultyStructXYZ: AddMultXYZFromBigFile(store, filename, showsource, filter); return true;
        case jftMultXYZEmpire: AddMultXYZEmpireFromBigFile(store, filename, showsource); return true;
        default: return false;
    }
}

// A stored size of zero or less counts as not set. A file whose size cannot be queried gives 0,
// because the error code overload is used and does not throw for it.
std::int64_t BigFileSizeHint(const TResultData& store, const std::filesystem::path& filename) {
    if (store.FSourceFileSize > 0) return store.FSourceFileSize;
    std::error_code ec;
    const auto size = std::filesystem::file_size(filename, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace qm
