/*
 * Turns a store of jobs, or the current molecule when the store is empty, into MFJ lines and
 * writes them to disk, reporting failure by a bool and an error text.
 */
#include "app/MfjConversion.h"

#include <exception>
#include <optional>
#include <vector>

#include "current/CurrentMolJobs.h"
#include "foundation/BasicHelpers_u.h"

namespace qm {

bool SaveJobsToMFJ(const TResultData& store, const std::string& filename, std::int32_t propcolumn,
                   std::string& error) {
    // Declared outside the if because source may still point at it when the lines are made.
    TResultData fromcurrent;
    const TResultData* source = &store;
    if (store.JobsCount() == 0) {
        UpdateFromCurrentMol(fromcurrent);
        source = &fromcurrent;
    }
    const std::optional<std::vector<std::string>> lines = source->MFJFileLines(propcolumn >= 0, propcolumn, error);
    if (!lines) return false;
    try {
        SaveLinesToFile(*lines, filename);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace qm
