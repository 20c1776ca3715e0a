#pragma once
// The views of the main window's central area: 0 the image of the molecule, 1 the
// abstract, 2 the source text, 3 the coordinates as text, 4 the image with the abstract
// below it; which of them the open file allows; and what switching does, in order.
//
// TViewModes keeps the mode and the allowed views and runs the switching steps through
// hooks the main window installs (an empty hook does nothing):
//   SetViewMode(m): leaving the coordinates view first turns its text back into the
//   molecule (UpdateCoordMol); then ShowView(m) presses the mode's button and shows its
//   panels (and focuses the view's text); mode 0 and 4 redraw the image when it needs it,
//   mode 2 rebuilds the source text, mode 3 writes the coordinate text; then the image
//   commands are enabled exactly when the image is on screen, and the picture shortcuts
//   are re-evaluated.
#include <array>
#include <functional>

namespace qm {

class TViewModes {
public:
    enum TMode : int { Image = 0, Abstract = 1, Source = 2, Coordinates = 3, ImageAbstract = 4 };

    struct THooks {
        std::function<void()> UpdateCoordMol;
        std::function<void(int mode)> ShowView;
        std::function<void()> RedrawImageIfNeeded;
        std::function<void()> UpdateSourceMemo;
        std::function<void()> UpdateCoordMemo;
        // The "Edit", "View" and "Display" menus, the picture export and Z-matrix items,
        // the geometry-editor and image-tools bars (and a refresh of the image tools and
        // the selection display when enabled).
        std::function<void(bool enabled)> EnableImageCommands;
        std::function<void()> WatchShortCutsEnabled;
        // The store keeps no source (ResultData.FDoNotShowSource).
        std::function<bool()> DoNotShowSource;
        // The five view buttons, by mode.
        std::function<void(const std::array<bool, 5>& enabled)> EnableViewButtons;
    };

    void SetHooks(THooks hooks) { FHooks = std::move(hooks); }

    int GetViewMode() const noexcept { return FViewMode; }
    // Shows view 0..4 (other numbers do nothing).
    void SetViewMode(int newviewmode);
    // Whether the picture (0) or the abstract (1) is on screen: in mode 4 true for 0 and
    // 1, otherwise true exactly for the current mode.
    bool BasicModeEnabled(int mode) const noexcept;
    // The views the open file allows: image, abstract, source, coordinates. The source is
    // refused when the store keeps no source. The image/abstract view needs both the image
    // and the abstract. A current view that is no longer allowed gives way to the image.
    void SetPossibleModes(const std::array<bool, 4>& allowmodes);
    const std::array<bool, 4>& PossibleModes() const noexcept { return FAllowed; }

private:
    int FViewMode = Image;
    std::array<bool, 4> FAllowed{true, true, true, true};
    THooks FHooks;
};

}  // namespace qm
