// The gross-formula text of per-element atom counts without dummy atoms.
#include "molecule/BasicMolDecl_u.h"
#include "molecule/Molecules_brutto.h"

namespace qm::Molecules {

std::string GetBruttoName(const TIntArray& counts, bool /*flag*/) {
    return TBruttoArrayCompact::CreateFromAtomsArray(counts, false).GetAsStr();
}

}  // namespace qm::Molecules
