#pragma once
// The "MO diagram style" window: edits the orbital diagram's style record in place. It
// keeps a pointer to the diagram's record; "Apply" and "Ok" take the controls into it
// field by field and call the diagram back, "Save" takes them and writes
// "modiagramstyle1.bin" without redrawing, "Cancel" closes (what Apply stored stays). A
// box that does not convert, or a width below 1, stops the taking with its message:
// the fields before it are stored already, and neither the callback nor the saving nor
// the closing takes place. Not modal; one instance, made on first use.
#include <QDialog>

#include <array>
#include <functional>

#include "charts/MODiagramStyle_u.h"

class QCheckBox;
class QLabel;
class QColorDialog;
class QLineEdit;
class QPushButton;

namespace qm {

class TGrColorButton;

class TMODiagramStyleForm : public QDialog {
    Q_OBJECT
public:
    explicit TMODiagramStyleForm(QWidget* parent = nullptr);
    ~TMODiagramStyleForm() override;

    // Keeps the record and the callback, fills the controls and shows the window.
    void EditStyle(TMODiagramStyle* editingstyle, std::function<void()> applyproc);
    // The controls from the record, and back (false, with the message shown, at the first
    // box that fails).
    void FillControls();
    bool TakeControls();
    void WatchCompsEnabled();
    // The buttons.
    bool OkClick();
    bool ApplyClick();
    bool SaveClick();

    TMODiagramStyle* FStyle = nullptr;
    std::function<void()> FApplyProc;
    // The fonts the font dialogs edit: title, legend, labels, Y axis.
    std::array<TFont, 4> FFonts;

    TGrColorButton* BackgroundButton = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QPushButton* TitleFontButton = nullptr;
    TGrColorButton* TitleBackColorButton = nullptr;
    QLineEdit* ArrowsDistanceEdit = nullptr;
    TGrColorButton* ArrowsColorButton = nullptr;
    QLineEdit* ArrowsWidthEdit = nullptr;
    QLineEdit* ArrowsLengthEdit = nullptr;
    QLineEdit* AlphaTitleEdit = nullptr;
    TGrColorButton* AlphaOccColorButton = nullptr;
    TGrColorButton* AlphaUnOccColorButton = nullptr;
    QLineEdit* BetaTitleEdit = nullptr;
    TGrColorButton* BetaOccColorButton = nullptr;
    TGrColorButton* BetaUnOccColorButton = nullptr;
    TGrColorButton* ROHFSingleColorButton = nullptr;
    QLineEdit* HorizWidthEdit = nullptr;
    QLineEdit* HorizLengthEdit = nullptr;
    QLineEdit* IntersectionEdit = nullptr;
    QCheckBox* ShowLegendCheck = nullptr;
    QPushButton* LegendFontButton = nullptr;
    QLabel* LegendBackColorLabel = nullptr;
    TGrColorButton* LegendBackColorButton = nullptr;
    QCheckBox* ShowLabelsCheck = nullptr;
    QPushButton* LabelsFontButton = nullptr;
    TGrColorButton* LabelsBackColorButton = nullptr;
    TGrColorButton* LabelsBorderColorButton = nullptr;
    QCheckBox* ShowAxesCheck = nullptr;
    QCheckBox* CustomIncrementCheck = nullptr;
    QLineEdit* IncrementEdit = nullptr;
    QPushButton* YAxisFontButton = nullptr;
    QCheckBox* FixedXScaleCheck = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QColorDialog* ColorDialog1 = nullptr;

private:
    void BuildControls();
};

// The one style editor of the orbital diagram, made on first use.
TMODiagramStyleForm& MODiagramStyleForm();

}  // namespace qm
