/*
 * Loads a file into a temporary store and hands out its lowest-energy structure, provided the file
 * holds an optimisation.
 */
#include "results/resultdata_bestgeom.h"

#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

std::unique_ptr<TMolData> TryFindMinEnOptGeomFromFile(const std::filesystem::path& filename) {
    TResultData store;
    ReadFromFileForAutoProcessing(store, filename, jftUnknown);
    bool hasopt = false;
    // One such job is enough; the search below still covers the whole store.
    for (std::int32_t j = 0; j < store.JobsCount() && !hasopt; ++j) hasopt = store.Job(j).JobTypeHasOpt();
    if (!hasopt) return nullptr;
    TMXYZMol best;
    std::int32_t jobnum = -1;
    std::int32_t geomnum = -1;
    if (!store.FindBestMinEnGeomAsMXYZMol(best, jobnum, geomnum)) return nullptr;
    return std::move(best.MolData);
}

}  // namespace qm
