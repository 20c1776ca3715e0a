#pragma once
// The surface colour box: a group box that edits one tSurface either as one colour or
// as separate ambient, diffuse and specular colours, with a lightness and a shininess
// track bar (the arithmetic is styles/ColorGroupBox_surface.h). Placed on the scheme
// editor, the bond style dialog, the PCM spheres style dialog and the plane and vector
// colour dialogs; every form sets EditShininess true and EditComplexColor false.
//
// The box starts with the renderer's RedSurface and the shininess row shown; its
// buttons and track bars show a surface only from the first setsurface on. Setting a
// surface never raises OnUserChange; every change made by the user (a colour accepted
// in the colour dialog, a track bar moved) rewrites the surface and raises it.
// Switching "Define complex color" only changes what is shown. The box keeps its size:
// 170 x 168 with the shininess row, 170 x 140 without.
#include <QGroupBox>

#include <functional>

#include "render/declarationsforbitmap.h"  // tSurface

class QCheckBox;
class QColorDialog;
class QLabel;
class QSlider;

namespace qm {

class TColorButton;

class TColorGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TColorGroupBox(QWidget* parent = nullptr);
    ~TColorGroupBox() override;

    bool EditShininess() const { return fshinedit; }
    void setshinedit(bool value);
    bool EditComplexColor() const { return fcomplcol; }
    void setcomplcol(bool value);
    const tSurface& Surface() const { return fsurface; }
    // Copies the surface and shows it; OnUserChange is not raised.
    void setsurface(const tSurface& value);
    // Raised with the box after every change made by the user.
    std::function<void(QObject* sender)> OnUserChange;

    // Surface to controls, and controls to surface (then OnUserChange).
    void WatchComponents();
    void WatchSurface();

    // The children, for the windows that place the box and for tests.
    QCheckBox* fcheck = nullptr;
    QLabel* falabel = nullptr;
    QLabel* fdlabel = nullptr;
    QLabel* fslabel = nullptr;
    QLabel* fspowerlabel = nullptr;
    QLabel* fshinlabel = nullptr;
    TColorButton* fAButton = nullptr;
    TColorButton* fDButton = nullptr;
    TColorButton* fSButton = nullptr;
    TColorButton* fCButton = nullptr;
    QSlider* fspowertrack = nullptr;
    QSlider* fshintrack = nullptr;
    QColorDialog* fcolordialog = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* GreateCheck(const char* caption, int left, int top, int width);
    QLabel* GreateLabel(const char* caption, int left, int top, bool visible);
    TColorButton* GreateButton(int left, int top, int width, int height, bool visible);
    QSlider* GreateTrack(int left, int top, int width, int height);
    void CheckChecked();
    void ButtonClicked(TColorButton* button);
    void ImposeSize();

    tSurface fsurface;
    bool fshinedit = true;
    bool fcomplcol = false;
};

}  // namespace qm
