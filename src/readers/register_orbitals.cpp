#include "readers/register_orbitals.h"

#include "orbitals/grids/surfgeometry_grid.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gaussian_fch.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"
#include "readers/orca/orca_handoffs.h"
#include "results/resultdata_nbofiles.h"

namespace qm {

void RegisterOrbitalReaders() {
    SetGaussBasisListReader(&ReadGaussBasisPrintout);
    SetGaussOrbitalCoefficientsReader(&ReadGaussStepOrbitals);

    TGamessHandOffs gamess = GamessHandOffs();
    gamess.ReadBasis = &ReadGamessBasis;
    // The sets bind to the job's basis through the step; the basis argument is the same.
    gamess.ReadOrbitals = [](TStepGeometry& step, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline, const TIntArray& atoms, const TBasisData&) {
        ReadGamessStepOrbitals(step, list, begline, lastline, atoms, 0);
    };
    gamess.ReadQDPTOrbitals = &ReadGamessQDPTOrbitals;
    gamess.AssignOrbitalsBasis = &AssignGamessOrbitalsBasis;
    gamess.ReadGrid = &ReadFromGamPunchGrid;
    SetGamessHandOffs(std::move(gamess));

    TOrcaHandOffs orca = OrcaHandOffs();
    orca.ReadBasis = &ReadOrcaBasis;
    // The job reader binds the sets to the job's basis itself (also for a step read on a
    // worker thread, whose job is a stand-in without the basis) and turns the F, G and H
    // signs once per geometry: only the coefficient signs are handed on here.
    orca.ReadOrbitals = [](TStepGeometry& step, const TParserList& list, std::int32_t line, std::int32_t lastline) {
        if (const TJobData* job = step.ParentJob()) ReadOrcaStepOrbitals(step, list, line, lastline, job->fatoms);
    };
    orca.AlterCoefsForFGHFuncs = [](TOrbitalsMatrixList& orbitals) { orbitals.AlterCoefsForOrcaFGHFuncs(); };
    SetOrcaHandOffs(std::move(orca));

    TFCHHandOffs fch;
    fch.ReadBasis = &ReadFCHBasis;
    fch.ReadOrbitals = &ReadFCHOrbitals;
    fch.FinishOrbitals = &FinishFCHOrbitals;
    SetFCHHandOffs(std::move(fch));

    TNBOFileHandOffs nbo = NBOFileHandOffs();
    nbo.FinishOrbitals = &FinishNBOOrbitals;
    SetNBOFileHandOffs(std::move(nbo));
}

}  // namespace qm
