#pragma once
// The "Preferences" window: the program options (Options) in controls, by tab. OK writes
// them back (and saves options.bin when "Save preferences" is ticked); Cancel leaves the
// options as they were. Each EditOptions fills the window anew from the options, so that
// a cancelled edit leaves no trace.
//
// Track bars (0..50) stand for a speed between 0 and the full scale of their option: a
// position is 50 x value / full scale rounded, a value position x full scale / 50, so an
// unchanged track bar gives back its value rounded to a 1/50 step of the scale.
// Thresholds are shown in the shortest form that reads back to the same number; the
// bond-order threshold is empty when none is set (-1111111), and an empty or unreadable
// text sets none; the CIF thresholds fall back to 1e-4 and 0.3.
#include <QDialog>
#include <QPointer>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace qm {

class Toptionsform : public QDialog {
    Q_OBJECT
public:
    explicit Toptionsform(QWidget* parent = nullptr);

    // Fills the controls, selects the first tab and shows the window modally.
    void EditOptions();
    // Options into the controls; "Save preferences" unticked, no orientation change.
    void UpdateComponents();
    // The controls into Options; the main window takes the default coordinate format
    // and the renderer its copies of the options.
    void ApplyChanges();

    // Full scales of the track bars, in the order of the Interface tab: moving, scaling,
    // rotation, dragging, camera rotation (keys), then rotation and moving (mouse).
    static constexpr std::array<double, 7> TrackFullScales = {0.03, 0.006, 0.015, 0.004, 0.0015, 30, 40};
    static constexpr int TrackMax = 50;

    // One of the two view-orientation buttons was clicked since the window was filled.
    bool FViewOrientChanged = false;

    // Controls, by tab ("Common", "Interface", "Gaussian", "Gamess", ".cif files", "Other").
    QTabWidget* PageControl1 = nullptr;
    QCheckBox* autoshowfirsthelpcheck = nullptr;
    QListWidget* SpecHintsCheckList = nullptr;
    QListWidget* SpecWarningsCheckList = nullptr;
    QToolButton* VY1Button = nullptr;
    QToolButton* VYm1Button = nullptr;
    QComboBox* DefaultViewTypeCombo = nullptr;
    QComboBox* StructComparerStyle = nullptr;
    QComboBox* CoordsFormatCombo = nullptr;
    QCheckBox* alwaysdrawfinecheck = nullptr;   // hidden
    QCheckBox* autodrawfinecheck = nullptr;     // hidden
    QCheckBox* freeextcheck = nullptr;          // hidden
    QCheckBox* autoshowdraghelpcheck = nullptr; // hidden
    QSlider* msangstremsaddtrack = nullptr;
    QSlider* mskamzmulttrack = nullptr;
    QSlider* mssceneradsaddtrack = nullptr;
    QSlider* msatomaddtrack = nullptr;
    QSlider* mskameraradsaddtrack = nullptr;    // hidden
    QSlider* HeightRotAngletrack = nullptr;
    QSlider* HeightMoveRangetrack = nullptr;
    QCheckBox* transpplanescheck = nullptr;
    QLineEdit* formchkedit = nullptr;
    QLineEdit* GamBondThresholdEdit = nullptr;
    QCheckBox* ShowGamBondsCheck = nullptr;
    QCheckBox* CutOverlapAtomsCifCheck = nullptr;
    QLineEdit* DistAutoCutThreshold = nullptr;
    QLineEdit* DistManualCutThreshold = nullptr;
    QCheckBox* ShowPrAxesAfterSetMomInCheck = nullptr;
    QCheckBox* HideShadowsForBigNumAtomsCheck = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* closebutton = nullptr;
    QCheckBox* saveprefscheck = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void BuildCommonTab();
    void BuildInterfaceTab();
    void BuildFileTabs();
    // OK: apply, save when asked, refit the camera after an orientation change, close.
    void okbuttonClick();
    // The track bars in the order of TrackFullScales.
    std::array<QSlider*, 7> Tracks() const;
};

// The one Preferences window, made on first use.
Toptionsform& OptionsForm();

}  // namespace qm
