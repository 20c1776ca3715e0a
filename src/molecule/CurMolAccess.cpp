// The installed current molecule.
#include "molecule/CurMolAccess.h"

#include "foundation/qm_exception.h"

namespace qm {

namespace {
TCurMolAccess* installed = nullptr;
}  // namespace

void SetCurMolAccess(TCurMolAccess* access) noexcept { installed = access; }

TCurMolAccess& CurMol() {
    if (installed == nullptr) throw Exception("No current molecule");
    return *installed;
}

}  // namespace qm
