// The atoms of a GAMESS or Firefly job: the QM input table, the symmetry-unique atoms of
// an optimisation and the MM or EFP sites, with the orientation slots they fill.
#include "readers/gaussian_gamess/gamess_atoms.h"

#include <string>

#include "foundation/withtext.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gamess_detail.h"

namespace qm {

using namespace gamess;

namespace {

constexpr std::string_view cQMTableHeader = "CHARGE         X                   Y                   Z";
constexpr std::string_view cMultipoleHeader = "MULTIPOLE COORDINATES, ELECTRONIC AND NUCLEAR CHARGES";
constexpr std::string_view cUniqueAtomsHeader = "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)";
constexpr std::string_view cFragmentCentres = "COORDINATES OF FRAGMENT MULTIPOLE CENTERS";

// The element of a charge, or false for a value outside the element table.
bool ElementOfCharge(std::int32_t charge, std::int32_t& type) noexcept {
    if (charge < 0 || charge > MaxAtomType) return false;
    type = charge;
    return true;
}

// The rounded charges in columns 12-16 of lines first..last; false (and nothing) when one
// does not read or names no element.
bool ReadCharges(const TParserList& list, std::int32_t first, std::int32_t last, TIntArray& atoms) {
    atoms.Clear();
    for (std::int32_t i = first; i <= last; ++i) {
        std::int32_t charge = 0;
        std::int32_t type = 0;
        if (!RoundedAt(list.AnsiLine(i), 12, 5, charge) || !ElementOfCharge(charge, type)) {
            atoms.Clear();
            return false;
        }
        atoms.Add(type);
    }
    return true;
}

void SetSlot(TJobData& job, TOrient o, std::string_view name, const TIntArray& atoms) {
    TOrientSlot& slot = job.SourceAtoms(o);
    slot.atoms = atoms;
    slot.existing = true;
    slot.orientname = std::string(name);
}

// One entry per slot-0 atom: its own index, or -1 for all of them.
void SetMap(TJobData& job, TOrient o, bool identity) {
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();
    TIntArray& nums = job.StandOrientAtomNums(o);
    nums.Clear();
    for (std::int32_t i = 0; i < n; ++i) nums.Add(identity ? i : -1);
}

// The symmetry-unique atoms of an optimisation into slot 1. False when the table has no
// end (the reading of the job's atoms stops there).
bool ReadUniqueAtoms(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo(cUniqueAtomsHeader, 2, from, lastline);
    if (head < 0) return true;
    const std::int32_t first = head + 3;
    std::int32_t end = -1;
    for (std::int32_t i = first; i <= lastline && i < list.Count(); ++i)
        if (BlankAt(list.AnsiLine(i), 51)) {
            end = i;
            break;
        }
    if (end < 0) return false;
    std::int32_t last = end;
    while (last >= first && CharAt(list.AnsiLine(last), 51) != '.') --last;
    TIntArray atoms;
    if (last >= first && ReadCharges(list, first, last, atoms)) {
        SetSlot(job, 1, "Symmetry unique atoms", atoms);
        SetMap(job, 1, atoms.Count() == job.SourceAtoms(0).atoms.Count());
    }
    return true;
}

// The atom type of one data row of an MM or EFP table of `kind`; false for a kind-1 row
// that holds no coordinates (the row is not an atom).
bool MMRowType(TJobData& job, std::string_view line, std::int32_t kind, bool zerocharges, std::int32_t& type) {
    type = 0;
    switch (kind) {
        case 0:
        case 4: {
            const std::string label = CuttenString(Chars(line, 8, 9));
            std::int8_t charge = 0;
            std::int32_t t = 0;
            if (TryGetAtomCharge(label, charge) && ElementOfCharge(charge, t))
                type = t;
            else
                job.FSignificantReadError = true;  // an MM element that names no element
            return true;
        }
        case 1: {
            double x = 0;
            if (!NumberAt(line, 17, 15, x)) return false;
            type = GetEFPAtomType(Chars(line, 2, 16), -1, false);
            return true;
        }
        case 2:
        case 3: {
            std::int32_t charge = -1;
            if (!(kind == 2 ? RoundedAt(line, 64, 9, charge) : RoundedAt(line, 66, 7, charge))) charge = -1;
            type = GetEFPAtomType(CuttenString(Chars(line, 2, 9)), charge, kind == 3 && zerocharges);
            return true;
        }
        default: return false;
    }
}

// The MM or EFP atoms after the table header `head` of `kind`, with the combined slot.
void ReadMMAtoms(TJobData& job, const TParserList& list, std::int32_t head, std::int32_t kind,
                 std::int32_t lastline) {
    const TOrient mmslot = job.SourceAtoms(1).existing ? 2 : 1;
    std::int32_t first = -1;
    std::int32_t last = -1;
    if (!FindGamessMMRows(list, head, kind, lastline, first, last)) return;

    bool zerocharges = false;
    if (kind == 3)
        for (std::int32_t i = first; i <= last; ++i) {
            const char c = CharAt(list.AnsiLine(i), 70);
            if (c >= '1' && c <= '9') {
                zerocharges = true;
                break;
            }
        }

    TIntArray mmatoms;
    for (std::int32_t i = first; i <= last; ++i) {
        std::int32_t type = 0;
        if (MMRowType(job, list.AnsiLine(i), kind, zerocharges, type)) mmatoms.Add(type);
    }
    if (mmatoms.Count() == 0) return;

    const bool efp = GamessMMKindIsEFP(kind);
    const TOrient combined = mmslot + 1;
    TIntArray all = job.SourceAtoms(0).atoms;
    for (const std::int32_t t : mmatoms) all.Add(t);
    SetSlot(job, mmslot, efp ? "EFP atoms" : "MM atoms", mmatoms);
    SetSlot(job, combined, efp ? "QM and EFP atoms" : "QM and MM atoms", all);
    job.SourceAtoms(0).orientname = "QM atoms";
    job.FOrientsCount = combined + 1;
    job.FHasQMMM = true;
    job.FQMMMCoordType = kind;
    SetMap(job, mmslot, false);
    SetMap(job, combined, true);
}

}  // namespace

std::int32_t FindGamessMMHeader(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                std::int32_t& kind) {
    return list.FindCopiesFromTo(cGamessMMHeaders, cGamessMMHeaderColumns, GamessMMKindsCount, begline, lastline,
                                 kind);
}

bool FindGamessMMRows(const TParserList& list, std::int32_t head, std::int32_t kind, std::int32_t lastline,
                      std::int32_t& first, std::int32_t& last) {
    if (kind < 0 || kind >= GamessMMKindsCount) return false;
    const std::int32_t pointcol = mmcoordpointpos[static_cast<std::size_t>(kind)];
    first = FirstLineWithCharAt(list, head + 1, head + 10, lastline, '.', pointcol);
    if (first < 0) return false;
    const std::int32_t stop =
        kind == 1 ? list.FindFreeString(first, lastline) : list.FindCharAbsense('.', pointcol, first, lastline);
    if (stop < 0) return false;
    last = stop - 1;
    return true;
}

void WatchGamessAtoms(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.FHasQMMM = false;
    job.FQMMMCoordType = 0;

    // 1. The QM atoms of the input table (in bohr).
    std::int32_t found = -1;
    const std::int32_t head = list.FindCopiesFromTo({cQMTableHeader, cMultipoleHeader, cMultipoleHeader},
                                                    {12, 19, 13}, 3, begline, lastline, found);
    if (head < 0) return;
    std::int32_t qmend = head;
    if (found == 0) {
        const std::int32_t blank = list.FindFreeString(head + 1, lastline);
        if (blank < 0) return;
        qmend = blank;
        TIntArray atoms;
        if (blank - 1 >= head + 1 && ReadCharges(list, head + 1, blank - 1, atoms)) SetSlot(job, 0, "All atoms", atoms);
    }

    // 2. The MM or EFP table.
    std::int32_t kind = -1;
    std::int32_t mmhead = FindGamessMMHeader(list, begline, lastline, kind);
    if (mmhead >= 0 && job.JobTypeHasOpt() && (kind == 2 || kind == 3)) {
        const std::int32_t centres = list.FindCopyFromTo(cFragmentCentres, 2, mmhead, lastline);
        if (centres >= 0) {
            mmhead = centres;
            kind = 1;
        }
    }

    // 3. The symmetry-unique atoms of an optimisation.
    if (job.JobTypeHasOpt() && !ReadUniqueAtoms(job, list, qmend, lastline)) return;

    // 4. The MM or EFP atoms.
    if (mmhead >= 0 && kind >= 0 && kind < GamessMMKindsCount) ReadMMAtoms(job, list, mmhead, kind, lastline);
}

std::int32_t GetEFPAtomType(std::string_view str, std::int32_t nuccharge, bool zerochargecanbeapplied) {
    if (nuccharge >= 1 || (nuccharge == 0 && zerochargecanbeapplied))
        return nuccharge <= MaxAtomType ? nuccharge : 0;

    std::string label = CuttenString(str);
    std::size_t lead = 0;
    while (lead < label.size() && label[lead] == 'Z') ++lead;
    label.erase(0, lead);
    while (!label.empty() && label.back() >= '1' && label.back() <= '8') label.pop_back();

    if (label.starts_with("BO")) return 0;
    const std::string trimmed = CuttenString(label);
    if (trimmed.size() < 8) {
        std::int8_t charge = 0;
        if (!TryGetAtomCharge(trimmed, charge)) return 0;
        if (charge == 5 || charge < 0 || charge > MaxAtomType) return 0;  // boron marks a bond midpoint
        return charge;
    }
    const std::string_view part = std::string_view(trimmed).substr(3, 5);
    for (std::int32_t t = 0; t < AtomTypesCount; ++t)
        if (GamessAtomsNames[static_cast<std::size_t>(t)].substr(0, 5) == part) return t;
    return 0;
}

}  // namespace qm
