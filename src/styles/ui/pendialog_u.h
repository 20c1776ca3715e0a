#pragma once
// The pen dialog (caption "Pen"): colour, width and style of a pen, for the scheme
// editor, the bond style dialog, the style of shown geometric parameters, the chart
// style dialogs and the pens of overlay objects.
//
// Callers copy their pen in with setpen, run Execute and on true copy fpen back. "+"
// and "-" step the width by one (never below 1; a width that is no integer stays as
// typed); "OK" and Enter need an integer width (otherwise the conversion error is shown
// and the dialog stays open); "Cancel" and Esc close without changing fpen. A pen whose
// style is none of the five listed opens with no style chosen and keeps its own style.
#include <QDialog>

#include <optional>
#include <string>

#include "foundation/MyStreams_u.h"  // TPen

class QColorDialog;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qm {

class TGrColorButton;

class Tpendialogform : public QDialog {
    Q_OBJECT
public:
    explicit Tpendialogform(QWidget* parent = nullptr);
    ~Tpendialogform() override;

    // The pen being edited.
    TPen fpen;
    // Set when the user accepted.
    bool fapplied = false;

    void setpen(const TPen& pen) { fpen = pen; }
    // Shows fpen, runs the dialog modally and, when accepted, writes the colour, the
    // width and the style back into fpen; whether the user accepted.
    bool Execute();

    // The width text after "+" (tag 1) or "-" (tag -1): the integer plus the tag, at
    // least 1; text that is no integer unchanged.
    static std::string StepWidthText(const std::string& text, int tag);

    TGrColorButton* ColorButton1 = nullptr;
    QLineEdit* WidthEdit = nullptr;
    QToolButton* IncWidthButton = nullptr;
    QToolButton* DecWidthButton = nullptr;
    QComboBox* stylecombo = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QColorDialog* ColorDialog1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepWidth(int tag);
    void TryAccept();
};

// The one pen dialog of the program, created on first use (at start-up by
// CreateStyleForms).
Tpendialogform& pendialogform();

}  // namespace qm
