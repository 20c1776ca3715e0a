#pragma once
// The grid (cube), solvent-cavity and PDB nodes of the result tree and their bottom
// panels: the cube panel shows a grid as an isosurface (optionally coloured by another
// cube), a mapped plane or mapped spheres, keeps meshes, combines, saves, exports and
// imports cubes and puts a colour legend on the picture; the cavity panel shows the
// cavity mesh; the PDB panel chooses between all atoms and the focused molecule or
// residue only.
#include <QWidget>
#include <cstdint>

#include "foundation/geometry.h"
#include "resulttree/ui/nodedata_u.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace qm {

class TSurfGeometry;

// A grid: a cube job's final geometry or an extra grid of a job.
class TSurfNodeData : public TNodeData {
public:
    TSurfNodeData(QTreeWidgetItem* node, TSurfGeometry* geometry) : TNodeData(node), FGeom(geometry) {}
    void ApplyGeom() override;
    void GotFocus() override;
    void LostFocus() override;
    // The isosurface at the contour value (both signs with "Both-signed"), coloured by
    // the "Map other:" cube when one is named; nothing when the named cube is missing.
    void ShowSurface();
    void ShowPlane();
    void ShowBear();
    void SaveToFile(const std::string& filename) const;

    TSurfGeometry* FGeom = nullptr;
};

// The solvent cavity of a job's final geometry.
class TCavNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void ApplyGeom() override;
    void GotFocus() override;
    void LostFocus() override;
    void ShowCavity();
};

// A whole PDB structure.
class TPDBNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void GotFocus() override;
    void LostFocus() override;
};

// A molecule or residue of a PDB structure: atoms FAtomsBeg..FAtomsLast.
class TPDBItemNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void GotFocus() override;
    void LostFocus() override;
    std::int32_t FAtomsBeg = 0;
    std::int32_t FAtomsLast = 0;
};

class TSurfPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSurfPanel(QWidget* parent);

    // ---- Handlers.
    void ShowSurfaceButtonClick();
    void ShowPlaneButtonClick();
    void ShowBearButtonClick();
    void ContourStep(bool up);  // "+" and "-"
    void KeepSurfaceClick();    // "Keep this surface"
    void ClearAllClick();       // "Clear all"
    void MinValEnter();         // Enter in the range minimum
    void SurfValEnter();        // Enter in the contour value, a change of "Map other:"
    void BearScaleClick();
    void HideAtomsButtonClick();
    void DoubleSignedButtonClick();
    void DrawMapButtonClick();
    void LoadAtomsButtonClick();
    void Addcubes1Click();
    // Throws qm::Exception "The cube sizes must be identical!" for grids that differ.
    void Performoperationontwocubes1Click();
    void Saveallcubes1Click();
    void Saveimagesofallcubes1Click();
    void Savecurrentcubetofile1Click();
    void Exportcurrentcubeascolumn1Click();
    void Importcubeascolumn1Click();
    // Releases the three display buttons and empties the mesh store.
    void ClearSurface();
    // Paints the colour scale image.
    void DrawColorRange();
    // The contour value and the range (0 for texts that are no numbers).
    double SurfValue() const;
    double MinValue() const;
    double MaxValue() const;
    double BearScale() const;

    QLineEdit* surfvaledit = nullptr;
    QPushButton* IncreaseButton = nullptr;  // "+"
    QPushButton* DecreaseButton = nullptr;  // "-"
    QPushButton* ShowSurfaceButton = nullptr;
    QPushButton* ShowPlaneButton = nullptr;
    QPushButton* PlanePositionButton = nullptr;
    QLabel* OtherCubsLabel = nullptr;
    QComboBox* OtherCubsCombo = nullptr;
    QLineEdit* MinValEdit = nullptr;
    QLineEdit* MaxValEdit = nullptr;
    QPushButton* ShowBearButton = nullptr;
    QLabel* BearScaleLabel = nullptr;
    QComboBox* BearScaleCombo = nullptr;
    QPushButton* KeepButton = nullptr;
    QPushButton* ClearAllButton = nullptr;
    QToolButton* OpsButton = nullptr;
    QMenu* OpsMenu = nullptr;
    QToolButton* CubeOperationsButton = nullptr;
    QMenu* CubeOperationsMenu = nullptr;
    QPushButton* DrawMapButton = nullptr;
    QPushButton* LoadAtomsButton = nullptr;
    QPushButton* DoubleSignedButton = nullptr;
    QPushButton* HideAtomsButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QLabel* colorrangeimage = nullptr;
};

class TCavPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCavPanel(QWidget* parent);
    void ShowCavityButtonClick();
    void LoadCavAtomsFromFileClick();

    QPushButton* ShowCavityButton = nullptr;
    QPushButton* LoadCavAtomsFromFile = nullptr;
};

class TPDBPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPDBPanel(QWidget* parent);
    // "Show only atoms belonging to chosen subunits" is chosen.
    bool OnlyChosenSubunits() const;

    QListWidget* PDBStyleList = nullptr;
};

// The panels of the window (made with it).
TSurfPanel& SurfPanel();
TCavPanel& CavPanel();
TPDBPanel& PDBPanel();
// Makes the three panels into the window's column (hidden).
void BuildGridPanels(QWidget& body, QBoxLayout& column);
// The grid plane shown by "Show mapped plane" (normal (0, 0, 1) at the start).
extern TVect FPlanePos;
extern TVect FPlaneNorm;
// The help page about cubes.
inline constexpr const char* CubesHelpPage = "help/cubes.html";

}  // namespace qm
