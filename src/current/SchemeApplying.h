#pragma once
// Applying the current display scheme (SchemesData.curscheme) to the picture: the
// scheme list's window and the Display menu of the main window both choose a scheme
// this way. The caller rebuilds the scene and redraws.
namespace qm {

// Nothing when the current scheme is the applied one and the mixed display is off.
// Otherwise info becomes the current scheme and the applied one (the sphere pictures
// follow), the mixed display ends, and every atom and bond caption takes the scheme's
// caption style (the texts stay).
void ApplyCurScheme();

}  // namespace qm
