#pragma once
// TLightButton: a flat push button that paints itself (a one-pixel frame, a face, a glyph
// and a caption laid out as a speed button lays them out) and whose face lights up
// around the mouse. The button under the mouse takes LightenedColor; the other light
// buttons of the same parent blend towards it the closer their centres are to it, fading
// to nothing at MaxRangeToLighten pixels. So the light follows the mouse over a panel of
// such buttons (the motion buttons of the picture, a periodic table of elements).
//
// The buttons of one parent tell each other where the mouse is: a button whose
// mouse-in-control state changes tells every light button of its parent
// (ButtonLightened), which then repaints when its face colour changed.
//
// Mouse: a left press sinks the button and starts a drag; while the drag lasts the
// button shows sunken inside and raised outside; the release clicks it only inside.
// OnMouseDown, OnMouseMove and OnMouseUp see every event first, as the handlers of the
// button's owner (the motion buttons keep themselves held from press to release through
// them, wherever the mouse goes meanwhile).
//
// Glyph: a strip of NumGlyphs images side by side for the states up, disabled, down and
// exclusive. A picture without alpha is transparent where it has TransparentColor
// (olive unless set). A missing disabled image is the style's disabled rendering of the
// up image; a missing down image is the up image, a missing exclusive image the down
// image.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

namespace qm {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// Where a speed button puts its glyph (top-left corner) and its caption (bounds) inside
// the client rectangle. margin -1 centres the pair; spacing -1 spreads it evenly; the
// spacing counts only when there are both a glyph and a caption.
struct TButtonLayoutPlaces {
    QPoint glyphpos;
    QRect textbounds;
};
TButtonLayoutPlaces CalcButtonLayout(const QRect& client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                     int spacing);

// The blend of two colours, per channel round((1 - k) a + k b) (halves to even) clamped
// to 0..255; the alpha is a's.
QColor MixColors(const QColor& a, const QColor& b, double k);

class TLightButton : public QAbstractButton {
    Q_OBJECT
public:
    using TMouseHandler = std::function<void(TLightButton& sender, Qt::MouseButton button,
                                             Qt::KeyboardModifiers shift, QPoint pos)>;

    // 23 x 22 pixels, the face in the system button colour, white when lit, lighting
    // fading out at 100 pixels, spacing 4, glyph centred (margin -1) left of the caption,
    // one glyph image.
    explicit TLightButton(QWidget* parent = nullptr);
    ~TLightButton() override;

    // A number of the owner's choice (the motion buttons keep 1 there while held).
    int Tag = 0;
    TMouseHandler OnMouseDown;
    TMouseHandler OnMouseMove;
    TMouseHandler OnMouseUp;
    // A left double click on a button that is down.
    std::function<void(TLightButton&)> OnDblClick;

    // The button stays pressed: true shows it sunken (state exclusive), false raised.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    // The glyph strip; a change rebuilds the state images and repaints.
    const QImage& Glyph() const { return FGlyph; }
    void SetGlyph(const QImage& glyph);
    // 1..4 images in the strip; a larger value is taken as 4, a smaller one ignored.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    QColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(const QColor& color);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // Pixels between glyph and caption; -1 spreads them evenly.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    // Pixels from the edge to the glyph; -1 centres; values below -1 are ignored.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int MaxRangeToLighten() const { return fmaxrangetolighten; }
    void SetMaxRangeToLighten(int value);
    // The face colour; an invalid colour (the default) follows the palette's button
    // colour (the system colour).
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor LightenedColor() const { return FLightenedColor; }
    // A change shows at once when the mouse is over the button.
    void SetLightenedColor(const QColor& color);
    // A fixed blend factor (0..1) of Color towards LightenedColor instead of the distance
    // rule, until DisableCustomLighting.
    void SetCustomLighting(double lightingkoef);
    void DisableCustomLighting();
    bool CustomLighting() const { return FCustomLighting; }

    // Down, or sunken by a press.
    bool Pressed() const { return FDown || FState == bsDown; }
    // The click: clicked() is emitted.
    void Click();

    TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    bool Dragging() const { return FDragging; }
    // The light button of the parent that has the mouse (null when none).
    TLightButton* ButtonWithMouse() const { return FButtonWithMouse.data(); }
    // The face colour the button has now (the lighting rules).
    QColor WatchCurColor() const;
    // The face colour of the last full paint.
    QColor LastColor() const { return fLastColor; }
    // Repaints only when the face colour differs from the last full paint.
    void QuickPaint();
    // The image drawn for a state.
    QPixmap StateImage(TButtonState state) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // Another button of the parent (or this one) got or lost the mouse.
    void ButtonLightened(TLightButton* sender, bool entered);
    // FMouseInControl := value, and every light button of the parent is told.
    void SetMouseInControl(bool value);
    void MouseEnter();
    void MouseLeave();
    // Whether the mouse is over the button now; enters or leaves accordingly.
    void UpdateTracking();
    // The state images from the glyph strip.
    void BuildStateImages();
    // The state follows the enabled state (disabled, or back to up or exclusive).
    void WatchEnabledState();
    bool Inside(QPoint pos) const;

    QImage FGlyph;
    std::array<QPixmap, 4> FStateImages;
    bool FDown = false;
    bool FDragging = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    int FNumGlyphs = 1;
    bool FMouseInControl = false;
    QColor FColor;
    QColor FLightenedColor = QColor(255, 255, 255);
    QColor FTransparentColor = QColor(128, 128, 0);
    QColor fLastColor;
    QPointer<TLightButton> FButtonWithMouse;
    int fmaxrangetolighten = 100;
    bool FCustomLighting = false;
    double FCustomLightingKoef = 0;
    TButtonState FState = bsUp;
};

}  // namespace qm
