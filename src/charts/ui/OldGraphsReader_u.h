#pragma once
// "Old graphs data digitizer": reads numbers off a picture of a printed graph. The user
// loads a picture (from a file: JPEG, PNG or a bitmap; or from the clipboard), zooms and
// scrolls it, marks two reference points whose graph values are known and then clicks
// on the curve: every click adds the point's graph values as a row of a table to copy.
// Both axes are calibrated linearly and independently (charts/graphdigitizer_data.h).
// The third reference point (rotated pictures) is offered but disabled, as is
// "Interpolate". One instance, made on first use (OldGraphsReaderForm).
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "charts/graphdigitizer_data.h"
#include "charts/ui/formhelper_methods.h"
#include "styles/bitmap32_u.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace qm {

class TOriginGrid;
class TOldGraphsReaderForm;

// The picture control: shows the view bitmap and hands mouse events to the window.
class TDigitizerPicture : public QWidget {
    Q_OBJECT
public:
    explicit TDigitizerPicture(TOldGraphsReaderForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TOldGraphsReaderForm& FForm;
};

enum TImageMouseMoveMode { immNope, immScroll, immZoomRectMove };

struct TZoomRect {
    std::int32_t begx = 0, begy = 0, lastx = 0, lasty = 0;
};

// The edits of one reference point (or of the current point).
struct TReferencePointControls {
    QGroupBox* Group = nullptr;
    QLineEdit* PicX = nullptr;
    QLineEdit* PicY = nullptr;
    QLineEdit* OrigX = nullptr;
    QLineEdit* OrigY = nullptr;
};

class TOldGraphsReaderForm : public QWidget, public TFormHelperMethods<TOldGraphsReaderForm> {
    Q_OBJECT
public:
    explicit TOldGraphsReaderForm(QWidget* parent = nullptr);
    ~TOldGraphsReaderForm() override;

    // ---- the picture
    // Loads a picture file (".jpg" JPEG, ".png" PNG, any other as a bitmap) at its
    // original size; false with the message shown when it cannot be read.
    bool LoadImage(const std::string& filename);
    // The clipboard's picture, fitted to the view; false when there is none.
    bool PasteImage();
    void SetBestFitSize();
    void SetOriginalSize();
    void ZoomIn();
    void ZoomOut();

    // ---- the mouse on the picture (view pixels)
    void ImageMouseDown(Qt::MouseButton button, QPoint pos);
    void ImageMouseMove(QPoint pos);
    void ImageMouseUp(Qt::MouseButton button, QPoint pos);

    // ---- the operations of the window
    void UpdateOriginalPoints();
    void UpdateCurImage();
    void SetUseThirdPoint(bool newval);
    void UpdateImageMouseClickMode();
    void UpdateImageSizePos();
    void UpdateScrollRecountVars();
    void AutoUpdateScrollPositions();
    void ShowCurMousePos(std::int32_t imagex, std::int32_t imagey);
    // The view and its calibration, the picture, the view bitmap.
    TGraphDigitizerView FView;
    std::unique_ptr<TBitmap32> FBitmap32;
    TBitmap32 FViewBitmap;
    TImageMouseMoveMode FImageMouseMoveMode = immNope;
    TImageLeftClickActionMode FImageMouseLeftClickMode = imlNope;
    std::int32_t FLastMouseX = 0;
    std::int32_t FLastMouseY = 0;
    bool FUseThirdRefPoint = false;
    TZoomRect FCurZoomRect;

    TDigitizerPicture* Image1 = nullptr;
    QScrollBar* HorzScroll = nullptr;
    QScrollBar* VertScroll = nullptr;
    std::array<TReferencePointControls, 3> RefPoints;
    TReferencePointControls CurPoint;
    std::array<QPushButton*, 4> CurPointCopyButtons{};
    QComboBox* ActionCombo = nullptr;  // "Action on left-click:"
    QPushButton* LoadButton = nullptr;
    QPushButton* PasteButton = nullptr;
    QPushButton* ZoomInButton = nullptr;
    QPushButton* ZoomOutButton = nullptr;
    QPushButton* OriginalSizeButton = nullptr;
    QPushButton* FitSizeButton = nullptr;
    QCheckBox* BigCrossesCheck = nullptr;
    QCheckBox* ThirdPointCheck = nullptr;
    TOriginGrid* PointsGrid = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* InterpolateButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void BuildControls();
    // The picture `read` gives (its failure's message shown, the old picture kept), at
    // its original size or fitted to the view.
    bool TakePicture(const std::function<QImage()>& read, bool fit);
    std::array<TReferencePointEdits, 3> EditTexts() const;
    void SetEditTexts(const std::array<TReferencePointEdits, 3>& edits);
    void SelectNothing();
};

TOldGraphsReaderForm& OldGraphsReaderForm();

}  // namespace qm
