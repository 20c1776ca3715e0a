// The orbital readers as the job readers call them: binding, reading, finishing and
// checking a step's orbital list, with every error kept inside.
#include "orbitals/readers/orbital_handoffs.h"

#include <exception>
#include <functional>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "results/fchreader_u.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

// Runs a reading of the step's orbitals; an error leaves the step without orbitals and
// marks the job. (A cancelled reading is not an error and goes on to its catcher.)
void Guarded(TStepGeometry& step, const std::function<void(TOrbitalsMatrixList&)>& read) {
    // Fetched before the try block, so that the handler works on the same list as the reading.
    TOrbitalsMatrixList& orbitals = step.EditOrbitals();
    try {
        read(orbitals);
    } catch (const std::exception&) {
        // This drops every set of the list, also those that an earlier successful call has read
        // into it.
        orbitals.SetCount(0);
        orbitals.OrbExisting = false;
        step.MarkJobSignificantReadError();
    }
}

// The same for a basis: an error leaves it not Existing and marks its job.
void GuardedBasis(TBasisData& basis, const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception&) {
        // Shells read before the error may still be in the basis; Existing is what tells that they
        // must not be used. A basis without a parent job carries the marks alone.
        basis.Existing = false;
        basis.HadReadProblems = true;
        if (basis.FParentJob) basis.FParentJob->FSignificantReadError = true;
    }
}

// The coordinates of orientation `orient` of the step, or its positions.
TVectsArray OrientCoords(const TStepGeometry& step, std::int32_t orient) {
    const TSourceCoordsRec& rec = step.SourceCoords(orient);
    // An orientation without stored coordinates falls back to the step's own positions.
    if (!rec.Existing || rec.Coords.Count() == 0) return TVectsArray(step);
    TVectsArray coords;
    coords.SetCapacity(rec.Coords.Count());
    for (std::int32_t i = 0; i < rec.Coords.Count(); ++i) coords.Add(rec.Coords[i]);
    return coords;
}

// A static object, so that ReadGaussStepOrbitals can bind a reference to it when there is no job,
// and the conditional there yields a reference in each branch instead of a temporary copy.
const TIntArray& EmptyAtoms() {
    static const TIntArray empty;
    return empty;
}

}  // namespace

// Gives the list its centres, its atoms and the address of the job's basis, which is shared by the
// steps of that job; without a job the basis is null. It has to run before basis data are assigned
// and before CheckOrbitalCentres, which compares shells with these centres.
void BindStepOrbitals(TStepGeometry& step, const TIntArray& atoms, std::int32_t orient) {
    TJobData* job = step.ParentJob();
    TOrbitalsMatrixList& orbitals = step.EditOrbitals();
    orbitals.SetSourceData(&step, OrientCoords(step, orient), atoms, job ? &job->FBasisData : nullptr, &step);
}

// Guards against a basis that names atoms the step does not have: with 3 centres, AtomNum may be 0
// to 2. The first shell outside ends the check, with OrbExisting off and the job marked, but the
// sets stay in the list. Without orbitals or basis there is nothing to check and no mark is made.
void CheckOrbitalCentres(TOrbitalsMatrixList& orbitals) {
    const TBasisData* basis = orbitals.BasisData();
    if (!orbitals.OrbExisting || !basis) return;
    const std::int32_t centres = orbitals.FCenters.Count();
    for (const TBasisShell& shell : basis->FFuncs)
        if (shell.AtomNum < 0 || shell.AtomNum >= centres) {
            orbitals.OrbExisting = false;
            if (orbitals.JobLink()) orbitals.JobLink()->MarkJobSignificantReadError();
            return;
        }
}

// ---- Gaussian

void ReadGaussBasisPrintout(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                            bool g03format) {
    GuardedBasis(basis, [&] { ReadFromGaussList(basis, list, begline, lastline, g03format); });
}

void ReadGaussStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline) {
    const TJobData* job = step.ParentJob();
    // Orientation 0 is preferred. The same index is used for the atoms and the coordinates, so
    // that entry i of both means the same atom.
    const std::int32_t orient = step.HasOrient(0) ? 0 : step.FirstOrient();
    const TIntArray& atoms =
        job && job->SourceAtoms(orient).existing ? job->SourceAtoms(orient).atoms : (job ? job->fatoms : EmptyAtoms());
    Guarded(step, [&](TOrbitalsMatrixList& orbitals) {
        // Binding comes first, then the reading, then the basis, and the check last, since it
        // needs the centres from the binding. An error at one step skips the rest.
        BindStepOrbitals(step, atoms, orient);
        FindReadGauss(orbitals, list, begline, lastline);
        orbitals.AssignBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

// ---- GAMESS

void ReadGamessBasis(TBasisData& basis, const TParserList& list, std::int32_t basisline) {
    GuardedBasis(basis, [&] { ReadFromGamessList(basis, list, basisline); });
}

// Works in the order of the Gaussian reader, but here the caller chooses the atoms and
// orientation, and must pass a pair that belongs together.
void ReadGamessStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, const TIntArray& atoms, std::int32_t orient) {
    Guarded(step, [&](TOrbitalsMatrixList& orbitals) {
        BindStepOrbitals(step, atoms, orient);
        FindReadGamess(orbitals, list, begline, lastline);
        orbitals.AssignBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

// Neither binds nor assigns a basis, so the list has to be bound by another call. An error here
// also empties the list of the sets read before.
void ReadGamessQDPTOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline) {
    Guarded(step, [&](TOrbitalsMatrixList& orbitals) { FindReadAddGamessQDPT(orbitals, list, begline, lastline); });
}

// Repeats the last two steps of ReadGamessStepOrbitals, for a list that is already bound.
void AssignGamessOrbitalsBasis(TStepGeometry& step) {
    Guarded(step, [&](TOrbitalsMatrixList& orbitals) {
        orbitals.AssignBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

// ---- Formatted checkpoint

void ReadFCHBasis(TBasisData& basis, TFCHReader& reader) {
    // The type of the first argument selects the overload: a basis here, an orbital list in
    // ReadFCHOrbitals.
    GuardedBasis(basis, [&] { ReadFCH(basis, reader); });
}

// Reads the sets without centres or basis. FinishFCHOrbitals supplies both and has to be called
// afterwards, once the atoms are known.
void ReadFCHOrbitals(TStepGeometry& geometry, TFCHReader& reader) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) { ReadFCH(orbitals, reader); });
}

void FinishFCHOrbitals(TStepGeometry& geometry, const TIntArray& atoms) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) {
        BindStepOrbitals(geometry, atoms, -1);
        orbitals.AssignFCHBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

// ---- Molden

void ReadMoldenBasis(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    GuardedBasis(basis, [&] { ReadFromMoldenList(basis, list, begline, lastline); });
}

void ReadMoldenOrbitals(TStepGeometry& geometry, const TParserList& list, std::int32_t begline,
                        std::int32_t lastline) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) { ReadMolden(orbitals, list, begline, lastline); });
}

// Second half of the Molden reading: it needs the sets from ReadMoldenOrbitals. The centres are
// bound before the basis is assigned, and the check follows both.
void FinishMoldenOrbitals(TStepGeometry& geometry, const TIntArray& atoms) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) {
        BindStepOrbitals(geometry, atoms, -1);
        orbitals.AssignMoldenBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

// ---- ORCA

void ReadOrcaBasis(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    GuardedBasis(basis, [&] { ReadFromOrcaList(basis, list, begline, lastline); });
}

// Here the reading comes before the binding, and no basis is assigned or checked. That is left to
// FinishOrcaOrbitals.
void ReadOrcaStepOrbitals(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                          std::int32_t lastline, const TIntArray& atoms) {
    Guarded(step, [&](TOrbitalsMatrixList& orbitals) {
        FindReadOrca(orbitals, list, begline, lastline);
        BindStepOrbitals(step, atoms, -1);
        orbitals.UpdateExisting();
    });
}

// Takes no atoms, as it relies on the binding made by ReadOrcaStepOrbitals. The coefficients are
// altered after the basis has been assigned, and the centres are checked last.
void FinishOrcaOrbitals(TStepGeometry& geometry) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) {
        orbitals.AssignBasisData();
        orbitals.AlterCoefsForOrcaFGHFuncs();
        CheckOrbitalCentres(orbitals);
    });
}

// ---- NBO

void ReadNBOBasis(TBasisData& basis, const TParserList& list, std::int32_t begline) {
    // Number errors thrown while the blocks are read end up here and get the same three marks that
    // the reader sets itself for a bad entry.
    GuardedBasis(basis, [&] { ReadFromNBOList(basis, list, begline); });
}

void FinishNBOOrbitals(TStepGeometry& geometry, const TIntArray& atoms) {
    Guarded(geometry, [&](TOrbitalsMatrixList& orbitals) {
        // Set before the check, because CheckOrbitalCentres returns at once for a list that is not
        // existing. A failed check or an error in the steps below turns it off again.
        orbitals.OrbExisting = true;
        BindStepOrbitals(geometry, atoms, -1);
        orbitals.AssignNBOBasisData();
        CheckOrbitalCentres(orbitals);
    });
}

}  // namespace qm
