#pragma once
// TTextMOShowForm ("Molecular orbitals in input format"): the orbitals of one step as
// GAMESS $VEC or Gaussian GUESS=(CARDS) input text (orbitals/orbitals_inputtext.h) for
// the user to copy or save. Not modal, on top of the other windows, made on first use.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "orbitals/orbitals_inputtext.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class TOrbitalsMatrixList;

class TTextMOShowForm : public QWidget {
    Q_OBJECT
public:
    explicit TTextMOShowForm(QWidget* parent = nullptr);

    // Refuses a list MosTextRefusal refuses (qm::Exception with its message; the window
    // stays as it was); otherwise keeps the list (a reference: the caller keeps it alive
    // while the window shows it), prepares the controls, writes the text and shows the
    // window without waiting.
    void ShowOrbitals(const TOrbitalsMatrixList& orbitals, ttextmoformat orbformat);
    // The text of the controls' choices. A count beyond its set is clamped, and the edit
    // shows the clamp.
    std::vector<std::string> GetMosText();
    // The controls as options (a count that is no number counts as 0).
    TMosTextOptions Options() const;

    QGroupBox* FunctionsGroup = nullptr;
    QRadioButton* KeepSphericalRadio = nullptr;
    QRadioButton* ConvertCartesianRadio = nullptr;
    QCheckBox* PrintCoordsBox = nullptr;
    QCheckBox* PrintBasisBox = nullptr;
    QLineEdit* AlphaEdit = nullptr;
    QLineEdit* BetaEdit = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* UpdateButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;
    ttextmoformat FFormat = ttextmoformat::tmGAMESS;
    bool FOrbitalsContainInternalFuncs = false;

private:
    void Regenerate();
    void SaveToFile();

    const TOrbitalsMatrixList* forbitals = nullptr;
};

TTextMOShowForm& TextMOShowForm();

}  // namespace qm
