// The orientation tables of a Gaussian job: which slots the job fills and with which atoms.
#include "readers/gaussian_gamess/gaussian_orient.h"
#include "results/resultdata_finish.h"

#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"

namespace qm {

namespace {

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void SetSlotNames(TOrientSlot& slot, TGaussOrientType kind) {
    slot.orientname = std::string(GaussOrientComments[kind]);
    slot.orientstring = std::string(GaussOrientStrings[kind]);
}

}  // namespace

void TGaussOrientState::StepHeaderFound() noexcept {
    if (!SwitchToInput) return;
    StepHeaderKind = otinput;
    SwitchToInput = false;
}

std::int32_t FindGaussOrientTable(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                  TGaussOrientType& kind) {
    std::int32_t found = -1;
    const std::int32_t line = list.FindCuttenStrings(GaussOrientStrings, 3, begline, lastline, found);
    if (line >= 0 && found >= 0 && found <= 2) kind = static_cast<TGaussOrientType>(found);
    return line;
}

bool CountAtomsInTable(TJobData& job, const TParserList& list, std::int32_t orientbeg, TOrient orient,
                       std::int32_t lastline) {
    if (orient != cStandardOrient && orient != cInputOrient) return false;
    std::int32_t found = -1;
    const std::int32_t firstrow = list.FindCopiesFromTo({"1", "1"}, {5, 7}, 2, orientbeg, orientbeg + 10, found);
    if (firstrow < 0) return false;
    const std::int32_t endline = list.FindCopyFromTo("----", 2, firstrow, lastline);
    if (endline < 0) return false;

    // Read every row aside first, so that a damaged table leaves the slot as it was.
    TIntArray atoms = TIntArray::CreateAndSetCapacity(endline - firstrow);
    std::int32_t latticevects = 0;
    std::vector<std::string_view> words;
    for (std::int32_t row = firstrow; row < endline; ++row) {
        words.clear();
        SplitWords(list.AnsiLine(row), words);
        std::int32_t atomicnum = 0;
        if (words.size() < 2 || !TryStandardStrToInt(words[1], atomicnum)) {
            job.FSignificantReadError = true;
            return false;
        }
        if (atomicnum == -2)
            ++latticevects;
        else
            atoms.Add(atomicnum);
    }
    if (latticevects > 0) {
        job.FHasSupplCrystalData = true;
        job.FSupplCrystalData.LatticeVectsCount += latticevects;
    }
    TOrientSlot& slot = job.SourceAtoms(orient);
    slot.atoms = std::move(atoms);
    slot.existing = true;
    return true;
}

bool WatchAtoms_orient(TJobData& job, const TParserList& list, std::int32_t curline, std::int32_t lastline,
                       TGaussOrientState& state) {
    state.SwitchToInput = false;
    TGaussOrientType firstkind = otstandard;
    std::int32_t firstline = FindGaussOrientTable(list, curline, lastline, firstkind);
    if (firstline < 0) return false;

    // A dynamics job prints a standard orientation of the start point first; its steps
    // are headed by the table after it.
    if (firstkind == otstandard && LowerCase(job.fRouteSection).find("bomd") != std::string::npos) {
        TGaussOrientType nextkind = otstandard;
        const std::int32_t next = FindGaussOrientTable(list, firstline + 1, lastline, nextkind);
        if (next >= 0) {
            firstline = next;
            firstkind = nextkind;
        }
    }

    state.StepHeaderKind = firstkind;
    job.FGradOrient = cStandardOrient;
    CountAtomsInTable(job, list, firstline, firstkind == otstandard ? cStandardOrient : cInputOrient, lastline);
    SetSlotNames(job.SourceAtoms(cStandardOrient), otstandard);
    SetSlotNames(job.SourceAtoms(cInputOrient), firstkind);
    if (firstkind == otstandard) return true;

    TGaussOrientType secondkind = otstandard;
    const std::int32_t secondline = FindGaussOrientTable(list, firstline + 1, lastline, secondkind);
    if (secondline < 0 || secondkind == firstkind) {
        // One kind of table only: it is the job's main atom list.
        AssignSourceAtoms(job, cInputOrient, cStandardOrient);
        job.SourceAtoms(cInputOrient).existing = false;
        return true;
    }

    if (secondkind == otstandard) job.FGradOrient = cInputOrient;
    CountAtomsInTable(job, list, secondline, cStandardOrient, lastline);
    SetSlotNames(job.SourceAtoms(cStandardOrient), secondkind);

    if (job.JobTypeHasOpt() && firstkind == otzmatrix) {
        TGaussOrientType thirdkind = otstandard;
        const std::int32_t thirdline = FindGaussOrientTable(list, secondline + 1, lastline, thirdkind);
        if (thirdline >= 0 && thirdkind == otinput) state.SwitchToInput = true;
    }

    // Map every standard atom to its atom in slot 1, skipping the dummy atoms there; an
    // atom beyond the end of slot 1 has no counterpart (-1).
    UpdateStandOrientNumsCount(job);
    const TIntArray& slot1 = job.SourceAtoms(cInputOrient).atoms;
    TIntArray& nums = job.StandOrientAtomNums(cInputOrient);
    std::int32_t cursor = 0;
    for (std::int32_t q = 0; q < nums.Count(); ++q) {
        while (cursor < slot1.Count() && slot1[cursor] == -1) ++cursor;
        nums[q] = cursor < slot1.Count() ? cursor : -1;
        ++cursor;
    }
    return true;
}

}  // namespace qm
