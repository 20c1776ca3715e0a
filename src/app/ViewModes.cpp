/*
 * Switches the current view and runs the window's hooks in a fixed order, and lets the set of
 * allowed views force such a switch. The current mode is the state that both paths share.
 */
#include "app/ViewModes.h"

#include <utility>

namespace qm {

namespace {

template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void TViewModes::SetViewMode(int newviewmode) {
    if (newviewmode < Image || newviewmode > ImageAbstract) return;
    const int oldviewmode = FViewMode;
    // Set before any hook runs, so a hook that asks for the mode gets the new one.
    FViewMode = newviewmode;
    // Going from coordinates to coordinates also passes here: the text is read back before it is
    // written anew.
    if (oldviewmode == Coordinates) Call(FHooks.UpdateCoordMol);
    Call(FHooks.ShowView, newviewmode);
    switch (newviewmode) {
        case Image:
        case ImageAbstract:
            Call(FHooks.RedrawImageIfNeeded);
            break;
        case Source:
            Call(FHooks.UpdateSourceMemo);
            break;
        case Coordinates:
            Call(FHooks.UpdateCoordMemo);
            break;
        default:
            break;
    }
    Call(FHooks.EnableImageCommands, BasicModeEnabled(Image));
    Call(FHooks.WatchShortCutsEnabled);
}

bool TViewModes::BasicModeEnabled(int mode) const noexcept {
    if (FViewMode != ImageAbstract) return mode == FViewMode;
    return mode == Image || mode == Abstract;
}

void TViewModes::SetPossibleModes(const std::array<bool, 4>& allowmodes) {
    FAllowed = allowmodes;
    if (FAllowed[Source] && FHooks.DoNotShowSource && FHooks.DoNotShowSource()) FAllowed[Source] = false;
    const bool imageAbstract = FAllowed[Image] && FAllowed[Abstract];
    Call(FHooks.EnableViewButtons,
         std::array<bool, 5>{FAllowed[Image], FAllowed[Abstract], FAllowed[Source], FAllowed[Coordinates], imageAbstract});
    // The combined mode 4 has no entry in the four allowed flags, so it is kept from indexing them
    // and tested by its own flag.
    if ((FViewMode <= Coordinates && !FAllowed[static_cast<std::size_t>(FViewMode)]) ||
        (FViewMode == ImageAbstract && !imageAbstract))
        SetViewMode(Image);
}

}  // namespace qm
