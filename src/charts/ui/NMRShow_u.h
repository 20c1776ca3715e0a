#pragma once
// The "Atomic properties table" window: one per-atom value of a step (a property column
// or a component of a vector set, see charts/atomproptables_data.h) averaged over groups
// of atoms written one group a line, optionally recalculated against a reference (NMR
// shifts from shieldings), and for NMR data the spectrum of the groups. While it is open
// the main picture labels every atom with its number; closing it puts the atoms'
// captions back. Above the program's other windows; one instance (NMRShowForm).
#include <QWidget>

#include <string>
#include <vector>

#include "charts/atomproptables_data.h"
#include "charts/ui/formhelper_methods.h"
#include "results/resultdata_steprecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TOriginGrid;
class TStepGeometry;

class TNMRShowForm : public QWidget, public TFormHelperMethods<TNMRShowForm> {
    Q_OBJECT
public:
    explicit TNMRShowForm(QWidget* parent = nullptr);
    ~TNMRShowForm() override;

    // The result tree's entry: NMR shieldings recalculated as 183.6 minus the group
    // means, any other column as plain means.
    void ShowAnyValues(const TStepGeometry& geometry, std::int32_t propnum, bool isNMR);
    // Fills and shows the window: every atom its own group, the reference and sign given.
    void ShowValues(const TStepGeometry& geometry, std::int32_t propnum, bool recalcvals, double recalcbase,
                    bool recalcplus, bool isnmr);
    // Rebuilds the table from the groups; false (the message shown, the rows before kept)
    // when the reference or an atom number does not convert.
    bool UpdateOutGrid(bool withintensities);

    // ---- actions of the controls (also called by tests)
    void RecalcCheckClick();
    void UpdateAndShowNMRSpectrum();
    // "Prepare NMR" with element z chosen.
    void PrepareNMR(std::int32_t z);
    // The memo's lines.
    std::vector<std::string> GroupLines() const;

    std::int32_t FAtomsCount = 0;
    std::vector<TAtomType> FAtoms;
    std::vector<double> FValues;

    TOriginGrid* OriginGrid1 = nullptr;
    QLabel* GroupsLabel = nullptr;
    QPlainTextEdit* GroupsMemo = nullptr;
    QCheckBox* RecalcCheck = nullptr;  // "Recalculate values as:"
    QComboBox* SignCombo = nullptr;
    QLabel* OrigValueLabel = nullptr;  // "original value"
    QComboBox* ReferenceCombo = nullptr;
    QCheckBox* IntensitiesCheck = nullptr;  // "Show intensities (for spectrum)"
    QPushButton* UpdateButton = nullptr;    // "Update table"
    QPushButton* ShowSpectrumButton = nullptr;  // "Update and show NMR spectrum"
    QPushButton* PrepareNMRButton = nullptr;
    QMenu* ElementsMenu = nullptr;
    QPushButton* CopyButton = nullptr;  // under the table
    QPushButton* MemoCopyButton = nullptr;
    QPushButton* MemoPasteButton = nullptr;
    QPushButton* MemoClearButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ShowElementsMenu();
    void SetColumns(bool withintensities);
    bool FCaptionsBorrowed = false;
};

TNMRShowForm& NMRShowForm();

// The "NMR spin-spin coupling constants" window: a step's constants as a square
// atom-by-atom table ("Big table", mirrored below the diagonal on request) and as a
// list ("Narrow table"). It keeps a copy of the step's atoms and constants.
class TSpinSpinConstShowForm : public QWidget {
    Q_OBJECT
public:
    explicit TSpinSpinConstShowForm(QWidget* parent = nullptr);
    ~TSpinSpinConstShowForm() override;

    void ShowSSConsts(const TStepGeometry& geometry);
    // Fills both tables.
    void ShowVals();

    std::vector<TAtomType> FAtoms;
    std::vector<TConnectionData> FConstants;

    TOriginGrid* BigGrid = nullptr;
    QCheckBox* DuplicateCheck = nullptr;  // "Duplicate the values below the diagonal"
    QPushButton* BigCopyButton = nullptr;
    TOriginGrid* NarrowGrid = nullptr;
    QPushButton* NarrowCopyButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

TSpinSpinConstShowForm& SpinSpinConstShowForm();

}  // namespace qm
