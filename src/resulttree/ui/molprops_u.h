#pragma once
// TMolPropsForm ("Molecular properties"): the bond lengths and angles of the current
// molecule (or of its selected atoms), the frequencies of the loaded vibrational job and
// the mean bond length per element pair, as a two-column table that can be copied.
// TChooseOrbSecForm ("Choose orbitals source"): a modal choice of one of several
// sources of orbitals or orbital energies.
#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "resulttree/MolProps.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class TOriginGrid;

class TMolPropsForm : public QWidget {
    Q_OBJECT
public:
    explicit TMolPropsForm(QWidget* parent = nullptr);

    // Fills the table and shows the window (modeless).
    void ShowCurParams();
    // Refills the table from the current molecule ("Update", a change of the list).
    void UpdateComponents();
    // The job whose frequencies are listed (-1: none).
    std::int32_t GetFreqJobNum() const;

    TOriginGrid* OriginGrid1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "Update"
    QPushButton* SpeedButton2 = nullptr;  // "Copy"
    QPushButton* SpeedButton3 = nullptr;  // "Close"
    QLineEdit* NumDistEdit = nullptr;
    QLineEdit* NumAngEdit = nullptr;
    QLineEdit* NumFreqEdit = nullptr;
    QComboBox* AllOrSelCombo = nullptr;
    QLabel* ErrorLabel = nullptr;  // why the values are missing

protected:
    void resizeEvent(QResizeEvent* event) override;
};

TMolPropsForm& MolPropsForm();

class TChooseOrbSecForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseOrbSecForm(QWidget* parent = nullptr);
    // Shows the names (the last one chosen) modally; the index of the chosen one after
    // "Ok", -1 after "Cancel" or closing.
    std::int32_t GetOrbitals(const std::vector<std::string>& names);

    QListWidget* ListBox1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "Ok"
    QPushButton* SpeedButton2 = nullptr;  // "Cancel"
    bool FRes = false;
};

TChooseOrbSecForm& ChooseOrbSecForm();

}  // namespace qm
