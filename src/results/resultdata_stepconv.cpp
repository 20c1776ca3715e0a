// Step geometry to molecule and back, crystal expansion, de-excitation warning.
#include "results/resultdata_stepconv.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <span>

#include "molecule/AdvMolData_u.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

// An element number of a job's atom list as a molecule atom type: anything outside the
// element tables is a dummy atom.
TAtomType SafeAtomType(std::int32_t type) noexcept {
    return type > 0 && type < AtomTypesCount ? static_cast<TAtomType>(type) : TAtomType{0};
}

// Atoms of `types` at `coords` (the origin where a coordinate is missing).
template <class Mol, class Coords>
void FillAtoms(Mol& mol, const TIntArray& types, const Coords& coords) {
    const std::int32_t n = types.Count();
    mol.SetAtomsCapacity(n);
    for (std::int32_t i = 0; i < n; ++i)
        mol.AddAtom(SafeAtomType(types[i]), i < coords.Count() ? coords[i] : TVect{});
}

// The step's bonds that name atoms of the molecule.
void AddStepBonds(TMolDataSource& mol, const TStepGeometry& step) {
    const std::int32_t n = mol.AtomsCount();
    mol.SetBondsCapacity(step.BondsCount());
    for (const TStepBondRec& bond : step.Bonds()) {
        if (bond.atom1 < 0 || bond.atom1 >= n || bond.atom2 < 0 || bond.atom2 >= n) continue;
        mol.AddBondCheck(bond.bondtype, bond.atom1, bond.atom2, false);
    }
}

bool JobSlot(std::int32_t o) noexcept { return o >= 0 && o < cMaxOrientsCount; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Step to molecule

TMolData GetMolData_WithoutBonds(const TStepGeometry& step, std::int32_t o) {
    TMolData mol;
    const TJobData* job = step.ParentJob();
    if (job == nullptr || !JobSlot(o)) return mol;
    FillAtoms(mol, job->SourceAtoms(o).atoms, step.SourceCoords(o).Coords);
    return mol;
}

TMolData GetMolData(const TStepGeometry& step) {
    TMolData mol = GetMolData_WithoutBonds(step, 0);
    AddStepBonds(mol, step);
    return mol;
}

TMoldataWithA GetAdvMolData_WithoutBonds(TStepGeometry& step) {
    const TJobData* job = step.ParentJob();
    if (job != nullptr && step.Count() != job->fatoms.Count()) {
        // The positions were changed behind the step's back: copy the slot again.
        step.FOrientNotApplied = true;
        step.ApplyOrient(step.FirstOrient());
    }
    return GetAdvMolDataConst_WithoutBonds(step);
}

TMoldataWithA GetAdvMolData(TStepGeometry& step) {
    TMoldataWithA mol = GetAdvMolData_WithoutBonds(step);
    AddStepBonds(mol, step);
    return mol;
}

TMoldataWithA GetAdvMolDataConst_WithoutBonds(const TStepGeometry& step) {
    TMoldataWithA mol;
    const TJobData* job = step.ParentJob();
    if (job == nullptr) return mol;
    if (step.Count() == job->fatoms.Count())
        FillAtoms(mol, job->fatoms, step);
    else
        FillAtoms(mol, job->fatoms, step.SourceCoords(step.FirstOrient()).Coords);
    return mol;
}

TMolData GetMolData_AddingGradient(const TStepGeometry& step, double displ, std::int32_t gradnum) {
    TMolData mol;
    const TJobData* job = step.ParentJob();
    if (job == nullptr) return mol;
    const TOrient g = job->FGradOrient;
    if (!JobSlot(g)) return mol;
    FillAtoms(mol, job->SourceAtoms(g).atoms, step.SourceCoords(g).Coords);
    const TGradientsData& grads = step.Gradients();
    if (gradnum >= 0 && gradnum < std::min(grads.GradsCount, MaxGradsCount)) {
        const TVectsArray& vects = grads.Grads[static_cast<std::size_t>(gradnum)];
        const std::int32_t n = std::min(mol.AtomsCount(), vects.Count());
        for (std::int32_t i = 0; i < n; ++i) mol.Atom(i).Pos = SumVects(mol.Atom(i).Pos, MultVect(vects[i], displ));
    }
    mol.CountBonds(true, true, false);
    return mol;
}

// ---------------------------------------------------------------------------------------
// Molecule to step

bool SetMolData(TStepGeometry& step, const TMolDataSource& moldata, std::int32_t o, bool withbonds) {
    const TJobData* job = step.ParentJob();
    const std::int32_t n = moldata.AtomsCount();
    bool fits = job != nullptr && JobSlot(o) && n == step.SourceCoords(o).Coords.Count();
    if (fits) {
        const TIntArray& atoms = job->SourceAtoms(o).atoms;
        fits = atoms.Count() >= n;
        for (std::int32_t i = 0; fits && i < n; ++i)
            fits = SafeAtomType(atoms[i]) == moldata.Atom(i).AtomType;
    }
    if (!fits) {
        Ui().ShowMessage(cStepAtomsDifferMessage);
        return false;
    }
    TSourceCoordsRec& rec = step.EditSourceCoords(o);
    for (std::int32_t i = 0; i < n; ++i) rec.Coords[i] = moldata.Atom(i).Pos;
    if (withbonds) {
        step.SetBondsCount(moldata.BondsCount());
        for (std::int32_t b = 0; b < moldata.BondsCount(); ++b) {
            const TBondInfo& bond = moldata.Bond(b);
            step.Bond(b) = {bond.atom1, bond.atom2, bond.bondtype, false};
        }
        step.DublicateBriefBonds();
    }
    step.FOrientNotApplied = true;
    step.ApplyOrient(o);
    return true;
}

bool SetMoldata(TStepGeometry& step, const TMolDataSource& moldata) {
    const TJobData* job = step.ParentJob();
    return SetMolData(step, moldata, job != nullptr ? job->FCurOrient : 0, true);
}

void ApplyMolDataCoords(TStepGeometry& step, const TMolDataSource& moldata) {
    if (moldata.AtomsCount() != step.Count()) return;
    for (std::int32_t i = 0; i < step.Count(); ++i) step[i] = moldata.Atom(i).Pos;
}

void AssignCoordsFromMolData(TStepGeometry& step, const TMolDataSource& moldata) {
    step.SetCount(moldata.AtomsCount());
    for (std::int32_t i = 0; i < moldata.AtomsCount(); ++i) step[i] = moldata.Atom(i).Pos;
}

// ---------------------------------------------------------------------------------------
// Crystal

TRotMatrix GetRotMatrixFromLatticeVects(const TStepGeometry& step) {
    const TLatticeVects& v = step.CrystalData().flatticevects;
    TRotMatrix m;
    m.ax = v.vects[0].x;
    m.ay = v.vects[0].y;
    m.az = v.vects[0].z;
    m.bx = v.vects[1].x;
    m.by = v.vects[1].y;
    m.bz = v.vects[1].z;
    m.cx = v.vects[2].x;
    m.cy = v.vects[2].y;
    m.cz = v.vects[2].z;
    return m;
}

TDuplicatedCrystAtoms DuplicateCrystAtoms(const TStepGeometry& step) {
    TDuplicatedCrystAtoms res;
    const TAddCrystalData& data = step.AddCrystalData();
    const std::int32_t opscount =
        std::min(data.symopscount, static_cast<std::int32_t>(data.symops.size()));
    if (opscount <= 0 || !data.CIFUniqueatoms) return res;
    const TMolData& unique = *data.CIFUniqueatoms;
    const std::int32_t n = unique.AtomsCount();
    res.atoms.SetAtomsCapacity(n * opscount);
    res.sourceindexes.SetCapacity(n * opscount);
    for (std::int32_t s = 0; s < opscount; ++s) {
        const TSymOpRec& op = data.symops[static_cast<std::size_t>(s)];
        for (std::int32_t j = 0; j < n; ++j) {
            const TAtomInfo& atom = unique.Atom(j);
            const TVect& p = atom.Pos;
            const TVect pos{op.addx + p.x * op.multx.x + p.y * op.multx.y + p.z * op.multx.z,
                            op.addy + p.x * op.multy.x + p.y * op.multy.y + p.z * op.multy.z,
                            op.addz + p.x * op.multz.x + p.y * op.multz.y + p.z * op.multz.z};
            res.atoms.AddAtom(atom.AtomType, pos);
            res.sourceindexes.Add(j);
        }
    }
    return res;
}

void DuplicateCrystData(TStepGeometry& step) {
    const TDuplicatedCrystAtoms expanded = DuplicateCrystAtoms(step);
    auto atoms = std::make_shared<TAdvMolData>();
    atoms->AssignMolData(expanded.atoms);
    for (std::int32_t i = 0; i < atoms->AtomsCount(); ++i) atoms->AddData(i).OldNum = expanded.sourceindexes[i];
    step.EditAddCrystalData().CIFDuplicatedAtoms = std::move(atoms);
}

// ---------------------------------------------------------------------------------------
// Excited states

std::string DeexWarningValueText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

bool CheckBadExcitationsWithDeexShowWarning(TStepGeometry& step, bool showwarning) {
    double v = 0;
    if (!step.Spectrum().HasSpectrum() || !step.Spectrum().CheckIfHasBadDeescitations(v)) return false;
    const std::string head = "Warning: the spectrum has big de-excitations (" + DeexWarningValueText(v) + "). This can mean";
    step.Description.Add("[" + head);
    step.Description.Add(std::string("that your TDDFT calculation is improper]"));
    if (showwarning) Ui().ShowWarning(head + " that your TDDFT calculation is improper.");
    return true;
}

}  // namespace qm
