#include "readers/register_orbitals.h"

#include "orbitals/readers/orbital_handoffs.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gaussian_fch.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"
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
    SetGamessHandOffs(std::move(gamess));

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
