// The forces of a Gaussian step (with the derivative coupling and gradient difference of
// conical-intersection searches) and the optimisation convergence table.
#include <algorithm>
#include <string>

#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/gaussian_step_detail.h"

namespace qm {

using namespace gaussstep;

namespace {

// Appends a vector set; false (nothing added) when every slot is in use.
bool AddGradSet(TStepGeometry& step, TVectsArray vects, std::string_view name) {
    TGradientsData& grads = step.EditGradients();
    if (grads.GradsCount < 0 || grads.GradsCount >= MaxGradsCount) return false;
    const auto i = static_cast<std::size_t>(grads.GradsCount);
    grads.Grads[i] = std::move(vects);
    grads.GradNames[i] = std::string(name);
    ++grads.GradsCount;
    return true;
}

// The first row of a fixed-field vector table titled at `titleline`: a line with "." at
// column 11 among the title and the next five lines (not beyond lastline).
std::int32_t FindVectorTableRow(const TParserList& list, std::int32_t titleline, std::int32_t lastline) {
    return list.FindCopyFromTo(".", 11, titleline, std::min(titleline + 5, lastline));
}

// n rows of 20-character x, y, z fields from `firstrow` as a new set. A field that does
// not convert marks the job and drops the set (false).
bool ReadVectorTable(TStepGeometry& step, const TParserList& list, std::int32_t firstrow, std::int32_t n,
                     std::string_view name) {
    TVectsArray vects;
    vects.SetCapacity(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string_view line = list.AnsiLine(firstrow + i);
        TVect v;
        if (!TryNumber(Field(line, 2, 20), v.x) || !TryNumber(Field(line, 22, 20), v.y) ||
            !TryNumber(Field(line, 42, 20), v.z)) {
            MarkReadProblem(step);
            return false;
        }
        vects.Add(v);
    }
    if (AddGradSet(step, std::move(vects), name)) step.AddSourceLineStrip(list, firstrow, firstrow + n - 1);
    return true;
}

// A force component: the field as a number, 0 (and the job marked) when it is not one.
double ForceField(TStepGeometry& step, std::string_view line, std::int32_t first) {
    double v = 0;
    if (TryNumber(Field(line, first, 15), v)) return v;
    MarkReadProblem(step);
    return 0;
}

}  // namespace

bool FindReadGradFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                               std::int32_t lastline) {
    if (step.HasGrad()) step.EditGradients().GradsCount = 0;
    const TJobData* job = JobOf(step);
    if (!job || job->FGradOrient < 0 || job->FGradOrient > 3) return false;
    const TIntArray& atoms = job->SourceAtoms(job->FGradOrient).atoms;
    const std::int32_t n = atoms.Count();

    // Conical-intersection searches print two further vector tables before the forces.
    const std::int32_t coupling = list.FindCopyFromTo("Derivative Coupling", 2, begline, lastline);
    if (coupling >= 0 && n > 0) {
        const std::int32_t row = FindVectorTableRow(list, coupling, lastline);
        if (row >= 0) {
            ReadVectorTable(step, list, row, n, "Derivative Coupling");
            const std::int32_t diff = list.FindCopyFromTo("Unscaled Gradient Difference", 2, row, lastline);
            if (diff >= 0) {
                const std::int32_t diffrow = FindVectorTableRow(list, diff, lastline);
                if (diffrow >= 0) ReadVectorTable(step, list, diffrow, n, "Unscaled Gradient Difference");
            }
        }
    }

    const std::int32_t title = list.FindCopyFromTo("Forces (Hartrees/Bohr)", 38, begline, lastline);
    if (title < 0) return false;
    std::int32_t found = -1;
    const std::int32_t firstrow =
        list.FindCopiesFromTo({"1", "1"}, {5, 7}, 2, title, std::min(title + 5, lastline), found);
    if (firstrow < 0 || n == 0) return false;

    TVectsArray forces;
    forces.SetCapacity(n);
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (atoms[i] < 1) {
            // A dummy atom has no row.
            forces.Add(TVect{});
            continue;
        }
        const std::int32_t row = firstrow + k++;
        const std::string_view line = list.AnsiLine(row);
        if (CharAt(line, 38) == 'n') {
            forces.Add(TVect{});
        } else {
            TVect v;
            v.x = ForceField(step, line, 24);
            v.y = ForceField(step, line, 39);
            v.z = ForceField(step, line, 54);
            forces.Add(v);
        }
        step.AddSourceLine(row, list);
    }
    step.SearchConspect(list, {"Cartesian Forces:"}, {2}, {0}, 1, firstrow + n, firstrow + n + 5);
    if (AddGradSet(step, std::move(forces), "Energy gradient"))
        step.EditGradients().CurGrad = step.Gradients().GradsCount - 1;
    return false;
}

void FindReadRMSMaxForceDescrFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                           std::int32_t lastline) {
    std::int32_t first = begline;
    std::int32_t last = lastline;
    if (!step.SearchConspectE(list,
                              {"Item               Value     Threshold  Converged?",
                               "Item               Value     Threshold  Pt",
                               "ITEM               VALUE     THRESHOLD  CONVERGED?"},
                              {10, 10, 10}, {4, 4, 4}, 3, first, last))
        return;
    step.SearchConspect(list, {"Predicted change in Energy=", "PREDICTED CHANGE IN ENERGY"}, {2, 2}, {0, 0}, 2, last,
                        std::min(last + 3, list.Count() - 1));
}

}  // namespace qm
