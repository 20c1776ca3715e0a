#pragma once
// The "MO energies diagram" window: the orbital energies of one computed geometry as
// levels (one short horizontal line per orbital at its energy, coloured by occupation,
// with labels and, on request, electron arrows), a table of the same orbitals and a
// calculator of the difference between two chosen orbitals (the HOMO-LUMO gap by
// default). It takes closed-shell sets, separate alpha and beta sets, restricted
// open-shell sets and natural orbitals. Not modal, above the program's other windows;
// one instance, made on first use (MODiagramForm).
//
// The data and the chart's content come from charts/MODiagram_data.h; the look from the
// window's style record (charts/MODiagramStyle_u.h), the built-in defaults with
// "modiagramstyle1.bin" read over them at creation. The arrows are placed from the
// laid-out chart whenever the diagram, its scale or its size changes.
#include <QWidget>

#include <string>
#include <vector>

#include "charts/MODiagramStyle_u.h"
#include "charts/MODiagram_data.h"
#include "foundation/arrays.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm {

class TChartView;
class TOriginGrid;

class TMODiagramForm : public QWidget {
    Q_OBJECT
public:
    explicit TMODiagramForm(QWidget* parent = nullptr);
    ~TMODiagramForm() override;

    // Replaces the levels and shows the window. Energies in hartree, occupied orbitals
    // first; betamos absent (null) for a single set; symmetry lists absent without
    // symmetries (one label per energy otherwise). The caller keeps what it passes.
    void ShowDiagram(const TDoubleArray& alphamos, const TDoubleArray* betamos,
                     const std::vector<std::string>* alphasyms, const std::vector<std::string>* betasyms,
                     bool hasuorro, std::int32_t alphaocccount, std::int32_t realbetaocccount,
                     std::int32_t firstalphamonum, std::int32_t firstbetamonum, bool ismcscf);
    void ShowDiagram(const TMODiagramInput& input);
    void SetAlphaMOsCount(std::int32_t n) { FData.FAlphaMos.resize(static_cast<std::size_t>(std::max(n, 0))); }
    void SetBetaMOsCount(std::int32_t n) { FData.FBetaMos.resize(static_cast<std::size_t>(std::max(n, 0))); }

    // ---- actions of the controls (also called by tests)
    // The style changed (editor, label kinds, check boxes): applied and drawn again.
    void StyleChanged();
    void UnitChanged(int index);
    void LabelKindChanged(int index);
    void FitAxes();
    void WidenAxes();
    void SetCustomFrame();
    void UpdateDifference();
    void ShowPointerPosition(QPoint pos);
    // The arrows for the present layout.
    void PlaceArrows();

    TMODiagramData FData;
    TMODiagramStyle FDiagramStyle;

    TChartView* Chart1 = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* WidenButton = nullptr;
    QPushButton* CustomFrameButton = nullptr;  // "Set custom frame"
    QPushButton* CopyPictureButton = nullptr;
    QLabel* PosLabel = nullptr;
    QComboBox* UnitsCombo = nullptr;
    QCheckBox* ArrowsCheck = nullptr;  // "Show vertical arrows"
    QCheckBox* LabelsCheck = nullptr;  // "Show labels on diagram"
    QComboBox* LabelsTypeCombo = nullptr;
    QPushButton* StyleButton = nullptr;  // "Diagram style"
    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* CopyTextButton = nullptr;
    QComboBox* MO1Combo = nullptr;
    QComboBox* MO2Combo = nullptr;
    QLineEdit* DiffEdit = nullptr;
    QComboBox* DiffUnitsCombo = nullptr;
    QPushButton* DiffCopyButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillTable();
    void FillDiffLists();
    void FillLabelKinds();
    void DrawLevels();
    void AxesToAutomatic();
    void AfterZoom();
    void AxisChanged();
};

// The one diagram window, made on first use.
TMODiagramForm& MODiagramForm();

}  // namespace qm
