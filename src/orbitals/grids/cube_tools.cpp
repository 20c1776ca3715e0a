/*
 * Translates between cube numbers and job indices, builds new cube jobs from two existing grids,
 * and moves grid values to and from a flat column. Cube numbers count only jobs of type jtcube, so
 * they must be turned into job indices before the store is asked for a job. Combining first checks
 * that both grids share a lattice, then computes the new grid, and only then appends the job that
 * takes it over. The two column functions rely on the same node order and must change together.
 */
#include "orbitals/grids/cube_tools.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "orbitals/grids/cubeoperations.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_step.h"

namespace qm {

namespace {

// Null when the index is out of range or the job's main geometry is not a grid, so
// AddCubeOperationJob can refuse both cases with one test.
const TSurfGeometry* GridOfJob(const TResultData& store, std::int32_t jobnum) {
    if (jobnum < 0 || jobnum >= store.JobsCount()) return nullptr;
    return dynamic_cast<const TSurfGeometry*>(&store.Job(jobnum).MainGeometry());
}

}  // namespace

std::int32_t CubeJobNum(const TResultData& store, std::int32_t cubenum) {
    if (cubenum < 0) return -1;
    std::int32_t seen = 0;
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        if (store.Job(j).ftype != jtcube) continue;
        if (seen == cubenum) return j;
        ++seen;
    }
    return -1;
}

std::vector<std::string> MapOtherCubeItems(const TResultData& store, std::int32_t jobnum) {
    std::vector<std::string> items{""};
    std::int32_t number = 0;
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        if (store.Job(j).ftype != jtcube) continue;
        // Counted before the job is left out, so the others keep their numbers: with three cubes
        // and the second excluded, the items are empty, 1 and 3. An item's number minus one is the
        // cubenum that CubeJobNum takes.
        ++number;
        if (j != jobnum) items.push_back(std::to_string(number));
    }
    return items;
}

bool CubesCanBeCombined(const TSurfGeometry& a, const TSurfGeometry& b) noexcept {
    const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-4; };
    return a.fcountx == b.fcountx && a.fcounty == b.fcounty && a.fcountz == b.fcountz && near(a.fxbeg, b.fxbeg) &&
           near(a.fybeg, b.fybeg) && near(a.fzbeg, b.fzbeg) && near(a.fxstep, b.fxstep) &&
           near(a.fystep, b.fystep) && near(a.fzstep, b.fzstep);
}

std::int32_t AddCubeOperationJob(TResultData& store, std::int32_t job1, std::int32_t job2,
                                 const TCubeOperation& operation) {
    const TSurfGeometry* first = GridOfJob(store, job1);
    const TSurfGeometry* second = GridOfJob(store, job2);
    if (first == nullptr || second == nullptr || !CubesCanBeCombined(*first, *second))
        throw Exception(cCubeSizesDiffer);
    // Computed before the store is touched, so an exception here, such as for a division by zero,
    // adds no job.
    std::unique_ptr<TSurfGeometry> result = PerformOperation(*first, *second, operation);
    TJobData& job = store.AddNewJob();
    const TJobData& source = store.Job(job1);
    job.fatoms = source.fatoms;
    job.fname = "???";
    job.fCorrect = true;
    job.fjobnum = store.JobsCount() - 1;
    job.ftype = jtcube;
    result->SetParentJob(&job);
    // GenerateMappedBear reads the atom types through this pointer, so it has to name the new
    // job's own list.
    result->FAtomsPointers = &job.fatoms;
    result->existing = true;
    // PerformOperation leaves the value range uncomputed, so it is set here from the new values.
    result->SetMinMax();
    // Name and reference are taken while result still owns the grid, because the pointer is empty
    // after the move.
    const std::string name = result->Name;
    TSurfGeometry& grid = *result;
    job.SetMainGeometry(std::move(result));
    UnderAssignCoords(job);
    if (first->BondsCount() > 0 && first->Count() == grid.Count()) grid.AssignBonds(*first, false);
    grid.Description.Clear();
    grid.Description.Add(name);
    job.fname = name;
    return store.JobsCount() - 1;
}

std::vector<double> CubeValuesColumn(const TSurfGeometry& grid) {
    std::vector<double> column;
    column.reserve(static_cast<std::size_t>(grid.fcountx) * static_cast<std::size_t>(grid.fcounty) *
                   static_cast<std::size_t>(grid.fcountz));
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j)
            for (std::int32_t k = 0; k < grid.fcountz; ++k) column.push_back(grid.Value(i, j, k));
    return column;
}

bool SetCubeValuesFromColumn(TSurfGeometry& grid, const std::vector<double>& column) {
    const std::size_t nz = static_cast<std::size_t>(grid.fcountz);
    const std::size_t ny = static_cast<std::size_t>(grid.fcounty);
    if (column.size() != static_cast<std::size_t>(grid.fcountx) * ny * nz ||
        grid.fValues.size() != column.size())
        return false;
    // With ny = 3 and nz = 4, node (1, 2, 3) reads item 3 + 4 * (2 + 3 * 1) = 23.
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j)
            for (std::int32_t k = 0; k < grid.fcountz; ++k)
                grid.Value(i, j, k) =
                    column[static_cast<std::size_t>(k) + nz * (static_cast<std::size_t>(j) + ny * static_cast<std::size_t>(i))];
    grid.SetMinMax();
    return true;
}

std::optional<std::string> StepContourValue(const std::string& text, bool up) {
    double v = 0;
    if (!TryStrToFloat(CuttenString(text), v) || !std::isfinite(v)) return std::nullopt;
    // Scaling keeps the sign, so a step up moves a negative contour away from zero: -0.05 becomes
    // -0.060000.
    v = up ? v * 1.2 : v / 1.2;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return std::string(buf);
}

std::string CubeImagesBaseName(const std::string& chosen) { return CutFileExt(chosen); }

}  // namespace qm
