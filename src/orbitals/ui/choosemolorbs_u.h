#pragma once
// TChooseMolOrbsForm: the dialog in which the user picks MOs, and for rendering also
// densities and the grid box, of one orbital list. The choice comes back as orbital
// selection codes (orbitals/orbital_selection.h). The box is automatic (around the
// atoms, from points per angstrom and the size expansion) or typed in with "Explicit
// coordinates"; it, the two edit texts and "Delete old cubes" persist between uses.
#include <QDialog>
#include <QPointer>
#include <optional>
#include <vector>

#include "foundation/arrays.h"
#include "orbitals/cubebox.h"
#include "orbitals/orbital_selection.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace qm {

class TOrbitalsMatrixList;

// What the render choice hands the render command besides the codes.
struct TRenderChoice {
    TCubeBox box;
    bool deleteoldcubes = false;
    bool savetocubefile = false;
    bool savemoimages = true;
};

class TChooseMolOrbsForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseMolOrbsForm(QWidget* parent = nullptr);

    // The modal choice: one entry per MO of every set (checked when alldefault), then,
    // with cangettotaldensity, the density entries the list can give (unchecked). The
    // codes of the checked entries after "Ok" (possibly none); nothing after "Cancel" or
    // closing. commonlist does not change the dialog.
    std::optional<std::vector<std::int32_t>> GetOrbitalsList(const std::string& caption,
                                                             const TOrbitalsMatrixList& orbitals, bool commonlist,
                                                             bool alldefault, bool cangettotaldensity);
    // The render choice: the box group and the two check boxes shown, the automatic box
    // recomputed for the list, "Molecular orbitals to render"; `choice` gets the box and
    // the flags whatever the outcome. hascubes enables "Delete old cubes".
    std::optional<std::vector<std::int32_t>> GetRenderOrbitalsList(const TOrbitalsMatrixList& orbitals,
                                                                   bool hascubes, TRenderChoice& choice);
    // The automatic box around the bound atoms (nothing without atoms).
    void SetCubeSize(double adddist, double step);
    const TCubeBox& Box() const { return FBox; }
    bool HasBox() const { return FHasBox; }

    QListWidget* CheckList = nullptr;
    QPushButton* SelectAllButton = nullptr;    // "+"
    QPushButton* UnselectAllButton = nullptr;  // "-"
    QPushButton* InvertButton = nullptr;       // "*"
    QPushButton* IntervalButton = nullptr;     // "[.]"
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CheckOrbitalsButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QGroupBox* CubeGroup = nullptr;  // "Cube density and size"
    QLineEdit* PointsPerAngEdit = nullptr;
    QSlider* PointsPerAngTrack = nullptr;
    QLineEdit* MapSizeEdit = nullptr;
    QSlider* MapSizeTrack = nullptr;
    QPushButton* ExplicitButton = nullptr;  // "Explicit coordinates" (a toggle)
    QLabel* PointsLabel = nullptr;
    QCheckBox* SaveToCubeBox = nullptr;
    QCheckBox* DeleteOldCubesBox = nullptr;
    QCheckBox* SaveImagesBox = nullptr;  // hidden, checked
    bool fres = false;

private:
    void PointsTrackMoved(int position);
    void MapSizeTrackMoved(int position);
    void PointsEditChanged();
    void MapSizeEditChanged();
    // The box from the two edits (texts that are no numbers leave it).
    void RecomputeBox();
    void ExplicitClicked(bool down);
    void ShowPoints();

    const TOrbitalsMatrixList* FOrbitals = nullptr;
    std::vector<TOrbitalChoiceEntry> FEntries;
    TIntArray FAtoms;
    TVectsArray FCenters;
    TCubeBox FBox;
    bool FHasBox = false;
};

TChooseMolOrbsForm& ChooseMolOrbsForm();

}  // namespace qm
