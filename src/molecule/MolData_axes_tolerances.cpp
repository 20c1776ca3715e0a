// The atom-matching tolerances of the symmetry code.
#include "molecule/MolData_axes.h"

namespace qm {

double MaxPossibleDist = 1.0;
double MaxPossibleDist2 = 1.0;
double BaseMaxPossibleDist = 2.0;
double BaseMaxPossibleDist2 = 4.0;

void SetMaxPossibleDistances(double maxdist, double basemaxdist) noexcept {
    MaxPossibleDist = maxdist;
    MaxPossibleDist2 = maxdist * maxdist;
    BaseMaxPossibleDist = basemaxdist;
    BaseMaxPossibleDist2 = basemaxdist * basemaxdist;
}

}  // namespace qm
