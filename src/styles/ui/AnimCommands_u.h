#pragma once
// The animation commands of the main window: each asks its parameters with the dialogs
// of styles/ui/AnimParams_u.h, fills the program's animation (CurAnimation) with the
// preparers of styles/AnimPrepare.h from the loaded data or the current view, and hands
// it to the frames window (AnimationHooks.Proceed). Refusals are message boxes.
#include <cstdint>

namespace qm {

// Each is false when its dialog is cancelled or the job lacks the data, true when the
// animation was made and handed over.
bool PrepareFrequencyAnimation(std::int32_t jobnum, std::int32_t freqnum, double defaultscale);
bool PrepareOptAnimation(std::int32_t jobnum, std::int32_t scannum);
bool PrepareScanAnimation(std::int32_t jobnum);
bool PrepareTrajAnimation();

// "Molecule rotation", "Frequencies animation" and "Scan animation".
void Moleculerotation1Click();
void Frequenciesanimation1Click();
void Scananimation1Click();

}  // namespace qm
