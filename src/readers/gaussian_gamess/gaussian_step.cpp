// The Gaussian step reader: the order in which one step window is read.
#include "readers/gaussian_gamess/gaussian_step.h"

#include <utility>

#include "readers/gaussian_gamess/gaussian_excited.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/gaussian_step_detail.h"

namespace qm {

using namespace gaussstep;

namespace {

TGaussDeexCheck& DeexCheck() {
    static TGaussDeexCheck check;
    return check;
}

// The heading of the table of a slot: the slot's own title, or with the newer IRC print
// the "Cartesian Coordinates (Ang)" table. -1 when neither is found.
std::int32_t FindSlotTable(const TParserList& list, const TOrientSlot& slot, std::int32_t from,
                           std::int32_t lastline, bool g09ircformat) {
    std::int32_t line = list.FindCutten(slot.orientstring, from, lastline);
    if (line < 0 && g09ircformat) line = list.FindCopyFromTo("Cartesian Coordinates (Ang)", 17, from, lastline);
    return line;
}

}  // namespace

void SetGaussStepDeexCheck(TGaussDeexCheck check) { DeexCheck() = std::move(check); }

const TGaussDeexCheck& GaussStepDeexCheck() noexcept { return DeexCheck(); }

void FindReadFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, bool g09ircformat) {
    step.Clear();
    // The values below come from this window only; a reused step must not keep them.
    step.FEnergyNotConverged = false;
    step.FHasMaxRMSGradient = false;
    step.FHasBOMDTimeFS = false;
    step.FHasBOMDKinPotEnergy = false;
    step.FHasCrystalData = false;
    if (step.HasGrad()) step.EditGradients().GradsCount = 0;

    std::int32_t curlast = begline;
    std::int32_t tablebeg = -1;
    const TJobData* job = JobOf(step);

    // Input orientation first, then the standard orientation after it.
    if (job && job->SourceAtoms(cInputOrient).existing) {
        const TOrientSlot& slot = job->SourceAtoms(cInputOrient);
        tablebeg = FindSlotTable(list, slot, begline, lastline, g09ircformat);
        if (tablebeg >= 0) {
            ReadCoordsFromGaussList(step, list, tablebeg, cInputOrient);
            curlast = tablebeg + slot.atoms.Count() + 5;
        }
    }
    if (job && job->SourceAtoms(cStandardOrient).existing) {
        const TOrientSlot& slot = job->SourceAtoms(cStandardOrient);
        tablebeg = FindSlotTable(list, slot, curlast, lastline, g09ircformat);
        if (tablebeg >= 0) {
            ReadCoordsFromGaussList(step, list, tablebeg, cStandardOrient);
            curlast = tablebeg + slot.atoms.Count() + 5;
        }
    }

    FindReadEnergyFromGaussList(step, list, curlast, lastline);

    if (!step.FHasEnergy && g09ircformat && tablebeg >= 0) {
        const std::int32_t line = list.FindCopyFromTo("Corrected End Point Energy", 4, tablebeg - 20, tablebeg);
        if (line >= 0) {
            double energy = 0;
            step.FHasEnergy = TryNumber(Field(list.AnsiLine(line), 32, 13), energy);
            if (step.FHasEnergy) {
                step.FEnergy = energy;
                AppendLine(step, list, line);
            }
        }
    }

    {
        std::int32_t first = curlast;
        std::int32_t last = lastline;
        if (FindReadTDDFTFromGaussList(step, list, first, last)) curlast = last;
    }
    FindReadPopFromGaussList(step, list, curlast, lastline);

    if (job && job->FGradOrient >= 0 && job->FGradOrient <= 3 && job->SourceAtoms(job->FGradOrient).existing)
        FindReadGradFromGaussList(step, list, curlast, lastline);

    FindReadRMSMaxForceDescrFromGaussList(step, list, curlast, lastline);

    // The summary block of an optimisation, scan or IRC step.
    {
        std::int32_t first = curlast;
        std::int32_t last = lastline;
        step.SearchConspectFromToE(list, {"Summary information for step", "Start point information"},
                                   {"Cartesian coordinates:", "Cartesian coordinates:"}, {2, 2}, {2, 2}, {8, 8},
                                   {1, 1}, {20, 20}, {1, 1}, 2, 1, true, first, last);
    }

    if (const TGaussDeexCheck& check = DeexCheck()) check(step);

    UpdateDataFromConspectGauss(step);
    step.sourcebeg = begline;
    step.sourcelast = lastline;
}

void FindReadFromGaussList(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline, bool g09ircformat) {
    FindReadFromGaussList(static_cast<TStepGeometry&>(geometry), list, begline, lastline, g09ircformat);
    geometry.WatchExisting();
}

}  // namespace qm
