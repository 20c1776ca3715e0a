/*
 * Turns selection codes into cube jobs at the end of the result store, one pass per code: decode,
 * append a job with an empty grid over the box, fill the grid, then keep or drop the job. A list
 * of the grids finished so far links the passes, because a density of chosen MOs is summed from
 * earlier orbital grids rather than evaluated again. Codes are therefore order-dependent: orbitals
 * must come before the density that uses them.
 */
#include "orbitals/grids/render_orbitals.h"

#include <memory>

#include "orbitals/grids/orbitals_on_grid.h"
#include "orbitals/orbital_selection.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_step.h"

namespace qm {

namespace {

// The grid is borrowed: the main geometry of its cube job owns it, so an entry is usable only
// while that job stays in the store.
struct TRendered {
    const TSurfGeometry* grid = nullptr;
    bool orbital = false;
};

}  // namespace

TRenderOrbitalsOutcome RenderOrbitals(TResultData& store, const TOrbitalsMatrixList& orbitals,
                                      const std::vector<std::int32_t>& codes, const TCubeBox& box,
                                      bool deleteoldcubes, const TRenderProgress& progress) {
    TRenderOrbitalsOutcome out;
    // Returns ahead of the deletion, so an empty list leaves old cubes in place even with
    // deleteoldcubes.
    if (codes.empty()) return out;
    if (deleteoldcubes)
        for (std::int32_t j = store.JobsCount() - 1; j >= 0; --j)
            if (store.Job(j).ftype == jtcube) store.DeleteJob(j);
    // Counted after the deletion: 5 jobs of which 2 were cubes give 3.
    out.firstjob = store.JobsCount();
    std::vector<TRendered> rendered;
    std::int32_t lastorbital = -1;  // index in `rendered` of the last orbital cube
    for (std::size_t item = 0; item < codes.size(); ++item) {
        const TOrbitalSelection sel = DecodeOrbitalSelectionCode(codes[item]);
        const bool isorbital = !sel.IsDensity();
        if (isorbital && (sel.matrix < 0 || sel.matrix >= orbitals.Count())) continue;
        if (sel.IsDensity() && sel.index == DensityAlphaBetaOfChosen && lastorbital < 0) {
            Ui().ShowMessage(cNoOrbitalsSelected);
            continue;
        }
        // Tells a cancellation apart from other failures, since GetCube also returns false for a
        // set it cannot evaluate. Once true it stays true for the item.
        bool stop = false;
        const TGridProgress itemprogress = [&](double fraction) {
            if (progress && progress(static_cast<std::int32_t>(item), fraction)) stop = true;
            return stop;
        };

        TJobData& job = store.AddNewJob();
        job.fatoms = orbitals.FAtoms;
        job.fname = "???";
        job.fCorrect = true;
        job.fjobnum = store.JobsCount() - 1;
        job.ftype = jtcube;
        auto owned = std::make_unique<TSurfGeometry>(&job);
        TSurfGeometry& grid = *owned;
        job.SetMainGeometry(std::move(owned));
        grid.Assign(orbitals.FCenters);
        grid.FAtomsPointers = &job.fatoms;
        // The values must be sized before the fill, as the evaluators reject a grid whose value
        // count differs from the product of its three counts.
        grid.SetCubeCoords(box.xbeg, box.ybeg, box.zbeg, box.xstep, box.ystep, box.zstep, box.xcount, box.ycount,
                           box.zcount);
        grid.existing = true;
        UnderAssignCoords(job);
        if (orbitals.FParentGeometry != nullptr && orbitals.FParentGeometry->BondsCount() > 0 &&
            job.MainGeometry().Count() == orbitals.FParentGeometry->Count())
            grid.AssignBonds(*orbitals.FParentGeometry, false);

        if (sel.IsDensity() && sel.index == DensityTotalSCF) {
            grid.Name = "Total SCF density";
            GetSumDensity(orbitals, grid, itemprogress);
        } else if (sel.IsDensity() && sel.index == DensityTotalSpin) {
            grid.Name = "Alpha - Beta SCF density";
            GetAlBetDiffDensity(orbitals, grid, itemprogress);
        } else if (sel.IsDensity()) {
            grid.Name = "Alpha - Beta density of selected MOs";
            // Densities rendered in between are skipped by their flag. At a point where an alpha
            // MO is 0.2 and a beta MO 0.1, the sum is 0.04 - 0.01 = 0.03.
            for (std::int32_t r = 0; r <= lastorbital; ++r) {
                const TRendered& earlier = rendered[static_cast<std::size_t>(r)];
                if (!earlier.orbital || earlier.grid->fValues.size() != grid.fValues.size()) continue;
                const double sign = earlier.grid->FIsBeta ? -1.0 : 1.0;
                for (std::size_t p = 0; p < grid.fValues.size(); ++p)
                    grid.fValues[p] += sign * earlier.grid->fValues[p] * earlier.grid->fValues[p];
            }
            itemprogress(1.0);
        } else {
            const TOrbitalsMatrix& set = orbitals.GetMatrix(sel.matrix);
            if (sel.index < static_cast<std::int32_t>(set.FMolOrbitalsData.size()))
                grid.Name = set.FMolOrbitalsData[static_cast<std::size_t>(sel.index)].name;
            GetCube(set, sel.index, grid, itemprogress);
            // Set 1 is the beta one; the sign in the density of selected MOs depends on this flag.
            grid.FIsBeta = sel.matrix == 1;
            if (sel.index >= 0) {
                grid.FHasMONum = true;
                grid.FMONum = sel.index;
                grid.FMOIsBeta = grid.FIsBeta;
            }
        }
        if (sel.IsDensity()) out.densitydrawn = true;
        if (stop) {
            // The item's job is still the last one, and its grid has not yet entered the list, so
            // no entry is left dangling.
            store.DeleteJob(store.JobsCount() - 1);
            out.cancelled = true;
            break;
        }
        grid.SetMinMax();
        rendered.push_back({&grid, isorbital});
        if (isorbital) lastorbital = static_cast<std::int32_t>(rendered.size()) - 1;
        ++out.rendered;
    }
    return out;
}

TRenderedValueTexts RenderedValueTexts(bool densitydrawn) {
    if (densitydrawn) return {"-0.1", "0.1", "0.1"};
    return {"-0.02", "0.02", "0.03"};
}

}  // namespace qm
