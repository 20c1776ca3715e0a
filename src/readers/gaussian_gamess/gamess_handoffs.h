#pragma once
// What the GAMESS readers hand to the code above them: the basis set, the orbital sets
// and the electrostatic-potential grids (read by the orbital and grid libraries, which
// install their readers at start-up), and the two program options on bond orders (set by
// the main window from the program options). Without an installed reader the matter is
// passed over: the job is read without basis, orbitals or grids.
#include <cstdint>
#include <functional>

#include "foundation/arrays.h"
#include "orbitals/resultdata_basis.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

struct TGamessHandOffs {
    // The basis set GAMESS prints after the line `basisline` ("ATOMIC BASIS SET" at
    // column 6) into the job's basis; sets its Existing flag when one was read.
    std::function<void(TBasisData& basis, const TParserList& list, std::int32_t basisline)> ReadBasis;
    // The orbital sections of a step window: binds the step's orbital list to the step,
    // the job's slot-0 atoms and the job's basis, reads every GAMESS orbital section of
    // begline..lastline and binds the sets to the basis. The step reader then takes the
    // orbital energies from the sets.
    std::function<void(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                       const TIntArray& atoms, const TBasisData& basis)>
        ReadOrbitals;
    // The MCQDPT zero-order natural orbitals of one state block begline..lastline, added
    // as one more orbital set of the step.
    std::function<void(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline)>
        ReadQDPTOrbitals;
    // After the state blocks: binds the step's orbital sets to the basis.
    std::function<void(TStepGeometry& step)> AssignOrbitalsBasis;
    // One grid of electrostatic-potential points whose table begins at `line` into
    // `grid`, for the atoms `atoms` at `coords`; `format` 1 for a grid printed in an
    // output, 0 for one of a punch file.
    std::function<void(TSurfGeometry& grid, const TParserList& list, std::int32_t line, const TIntArray& atoms,
                       const TVectsArray& coords, std::int32_t format)>
        ReadGrid;
};

// Installs the hand-offs (empty members remove them) and returns the ones installed
// before.
TGamessHandOffs SetGamessHandOffs(TGamessHandOffs handoffs);
const TGamessHandOffs& GamessHandOffs() noexcept;

// The bond-order options of the program: take the step's bonds from the GAMESS
// bond-order table, and hide those whose order is below the threshold (-1111111: no
// threshold).
struct TGamessBondSettings {
    bool ShowGamessBonds = false;
    double BondOrderThreshold = -1111111.0;
};
using TGamessBondSettingsSource = std::function<TGamessBondSettings()>;
// Installs where the readers take the options from (an empty function restores the
// defaults above) and returns the source installed before.
TGamessBondSettingsSource SetGamessBondSettingsSource(TGamessBondSettingsSource source);
TGamessBondSettings GamessBondSettings();

}  // namespace qm
