#pragma once
// Colour swatches: small flat buttons that show one colour. TGrColorButton is the swatch
// placed on forms (the style dialogs, the chart style dialogs, the scheme editor),
// TColorButton the same swatch made at run time inside the surface colour box.
//
// A swatch never changes its colour when clicked: the owner's click handler puts the
// colour into a colour dialog and, when the user accepts, gives the swatch the chosen
// colour (ChooseSwatchColor).
//
// Painting: the whole control in the colour (lightened by LightenCol while the mouse is
// over it), then a one-pixel bevel from the top-right corner to the top-left and down to
// the bottom-left in the light pen, on to the bottom-right and back up in the dark pen:
// white and black, swapped while the swatch is down (sunken).
#include <QWidget>

#include <string>

#include "foundation/MyStreams_u.h"  // TColor

class QColorDialog;

namespace qm {

class TColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget* parent = nullptr);

    TColor color() const { return fcolor; }
    // Changing the colour repaints the swatch.
    void setColor(TColor value);
    bool Down() const { return fdown; }
    void SetDown(bool value);
    bool MouseIn() const { return fmousein; }
    // Kept but never drawn.
    std::string Caption;

signals:
    void clicked();
    // The mouse entered (TGrColorButton only).
    void mouseEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Whether entering is passed on as the mouseEntered notification.
    virtual bool PassesMouseEnter() const = 0;

private:
    TColor fcolor = 0x008080;  // olive
    bool fdown = false;
    bool fmousein = false;
};

// The swatch placed on forms; it also announces the mouse entering (mouseEntered).
class TGrColorButton : public TColorSwatch {
    Q_OBJECT
public:
    using TColorSwatch::TColorSwatch;

protected:
    bool PassesMouseEnter() const override { return true; }
};

// The swatch of the surface colour box.
class TColorButton : public TColorSwatch {
    Q_OBJECT
public:
    using TColorSwatch::TColorSwatch;

protected:
    bool PassesMouseEnter() const override { return false; }
};

// The common click handler of the dialogs: the dialog starts at the swatch's colour and,
// when accepted, the swatch takes the chosen one. True when accepted.
bool ChooseSwatchColor(QColorDialog& dialog, TColorSwatch& swatch);

}  // namespace qm
