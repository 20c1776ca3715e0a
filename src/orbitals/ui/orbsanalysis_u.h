#pragma once
// The two orbital analysis windows, not modal, made on first use:
// - TOrbsAnalysisForm ("Interpretation of molecular orbitals"): the composition of the
//   MOs chosen in the orbital choice dialog;
// - TCheckMosForSelForm ("Orbitals involving selected atoms"): the MOs in which the
//   atoms selected at the request take part, with their weights, filtered and sorted.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "foundation/arrays.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TOrbitalsMatrixList;

class TOrbsAnalysisForm : public QWidget {
    Q_OBJECT
public:
    explicit TOrbsAnalysisForm(QWidget* parent = nullptr);

    // The composition of the MOs of the codes (MO codes only), and the window shown.
    void PerformAnalysis(const TOrbitalsMatrixList& orbitals, const std::vector<std::int32_t>& codes);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* CheckOrbitalsButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const TOrbitalsMatrixList* FOrbitals = nullptr;  // not owned
};

class TCheckMosForSelForm : public QWidget {
    Q_OBJECT
public:
    explicit TCheckMosForSelForm(QWidget* parent = nullptr);
    ~TCheckMosForSelForm() override;

    // A list with orbitals while the window is closed: copied, the current selection
    // taken, the listing made and the window shown. While it is open the request only
    // restores it when minimised.
    void DoCheckMOs(const TOrbitalsMatrixList& orbs);
    // The listing again (the header names the selection of this moment).
    void UpdateList();

    QListWidget* EnumOccList = nullptr;
    QListWidget* EnumAlphaList = nullptr;
    QCheckBox* FullListBox = nullptr;  // "Show full list of orbitals (unsorted)"
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void UpdateControls();

    std::unique_ptr<TOrbitalsMatrixList> FOrbs;
    TIntArray FSelAtoms;
};

TOrbsAnalysisForm& OrbsAnalysisForm();
TCheckMosForSelForm& CheckMosForSelForm();

}  // namespace qm
