#pragma once
// The two-parameter scan map window: a value that depends on two parameters (the
// energies of a relaxed scan over two parameters, or three typed columns X1, X2, Y) as a
// coloured raster map with black isolines, beside a table of the points and the energy
// recount of the graph window. One instance, made on first use (Scan2dGraphForm); not
// modal.
//
// The numbers and the raster are charts/scan2dgraph_data.h's (qmprobe's `scanmap` gives
// the same). The window draws the raster at (0, 0) of its picture, the x1 axis title
// centred in the strip below the picture and the x2 title rotated (running upward) in
// the strip left of it; x1 grows to the right, x2 downward.
//
// Mouse on the picture: a left drag to the right zooms to the rectangle (each axis to
// its side of it), a left drag to the left fits both axes to the full ranges, a right
// drag pans; moving shows the parameters and the interpolated value under the pointer.
#include <QWidget>

#include <string>
#include <vector>

#include "charts/scan2dgraph_data.h"
#include "charts/ui/chartwindow_parts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace qm {

class TOriginGrid;
class TScan2dGraphForm;

// The picture of the map: the raster at its top right, the x2 title in the strip to its
// left, the x1 title in the strip below it; it handles the mouse.
class TScan2dPicture : public QWidget {
public:
    TScan2dPicture(TScan2dGraphForm& form, QWidget* parent);
    // The raster's size: the picture less the title strips.
    QSize RasterSize() const;

    bool FImageMouseScrolling = false;  // panning with the right button
    bool FMouseRegionChoosing = false;  // dragging a zoom rectangle with the left button
    int FLastMouseX = 0;                // the press point (panning: the last position)
    int FLastMouseY = 0;
    QPoint FCurrentMouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint RasterPos(const QMouseEvent* event) const;
    TScan2dGraphForm& FForm;
};

class TScan2dGraphForm : public QWidget, public TRecountControls {
    Q_OBJECT
public:
    explicit TScan2dGraphForm(QWidget* parent = nullptr);
    ~TScan2dGraphForm() override;

    // The energies of a scan job over exactly two parameters (nothing otherwise);
    // graphtype is not used.
    void ViewScanGraph(std::int32_t jobnum, std::int32_t graphtype);
    // Any points: recounttype <= 0 shows the values unchanged, >= 1 recounts with unit
    // entry recounttype - 1.
    void ViewCustomGraph(const std::vector<TSource3dValsElement>& vals, const std::string& graphname,
                         const std::string& x1name, const std::string& x2name, const std::string& yname,
                         std::int32_t recounttype);

    TScan2dGraphData FData;  // points, grid, colours, isolines and the raster

    // ---- controls
    TScan2dPicture* Image1 = nullptr;  // the picture with its axis-title strips
    QLabel* ColorBar = nullptr;
    TOriginGrid* OriginGrid1 = nullptr;
    // (the recount controls: the base)
    QPushButton* CopyButton = nullptr;
    QCheckBox* ShowIsoLinesCheck = nullptr;
    QLineEdit* IsoLinesBegEdit = nullptr;   // "Contour value"
    QLineEdit* IsoLinesStepEdit = nullptr;  // "Step"
    QScrollBar* IsoLinesBegScroll = nullptr;
    QScrollBar* IsoLinesStepScroll = nullptr;
    QLineEdit* MinValEdit = nullptr;  // "Min value"
    QLineEdit* MaxValEdit = nullptr;  // "Max value"
    QScrollBar* ColBegScroll = nullptr;
    QScrollBar* ColWidthScroll = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* ZoomInButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QPushButton* CopyPictureButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* X1Label = nullptr;
    QLabel* X2Label = nullptr;
    QLabel* EnLabel = nullptr;

    // ---- actions (also called by tests)
    void RecountECheckClick();
    void RecountTypeChanged(int index);
    // "Ok": the factor, then the subtrahend; false (nothing refreshed) when one is no
    // number.
    bool SetTypedFactors();
    void ShowIsoLinesClick();
    // The typed isoline start and step; a text that is no number is ignored, a step of 0
    // or less refused with a message.
    void TypedIsoLines();
    // The typed colour range; a text that is no number is ignored.
    void TypedColourRange();
    void FitAll();
    // Scales both axes by k about the picture's centre.
    void Zoom(double k);
    // The pointer read-out at a picture pixel.
    void ShowPointerPosition(QPoint pos);
    // Redraws the raster at the picture's size.
    void Redraw();
    // The picture's size (the raster's).
    QSize PictureSize() const;

private:
    friend class TScan2dPicture;
    void BuildControls();
    void ReportGridMessage(const std::string& message);
    void RefreshAll(bool resetcolours);
    void FillTable();
    void ShowFactors();
    void ShowColourControls();
    void ShowIsoLineControls();
    void WatchRecountEnabled();
    bool FUpdatingControls = false;
};

// The one scan map window, made on first use.
TScan2dGraphForm& Scan2dGraphForm();

}  // namespace qm
