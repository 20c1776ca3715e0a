/*
 * Switches the picture to the current scheme, but only after checking its index and slot, so an
 * invalid choice leaves the applied scheme and mixed mode untouched.
 */
#include "current/SchemeApplying.h"

#include "current/Molecules.h"
#include "render/SchemeProps_u.h"

namespace qm {

void ApplyCurScheme() {
    if (SchemesData.appliedscheme == SchemesData.curscheme && !SchemesData.MixedSchemesMode) return;
    const int n = SchemesData.curscheme;
    if (n < 0 || n >= SchemesData.SchemesCount || !SchemesData.schemes[static_cast<std::size_t>(n)]) return;
    SchemesData.SetCurScheme(n);
    SchemesData.appliedscheme = n;
    SchemesData.MixedSchemesMode = false;
    SetDefaultCapInfo();
}

}  // namespace qm
