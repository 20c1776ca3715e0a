#pragma once
// The dialog of "Duplicate atoms rotating them around axis": the angle (degrees) and the
// number of copies; "Set standard" sets both for an n-fold axis. The window lives on and
// keeps what was typed between uses.
#include <QDialog>

class QLineEdit;
class QMenu;
class QPushButton;

namespace qm {

class TChooseAngMultForRotForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseAngMultForRotForm(QWidget* parent = nullptr);

    // Shows the dialog modally; after "Ok" the angle and the integer count are read
    // (a field that is no number shows the conversion error and keeps the dialog open)
    // and true is returned; otherwise false and both are untouched.
    bool GetAngMult(double& ang, int& mult);
    // "Set standard" item n: angle 360 / n, n - 1 copies.
    void SetStandard(int n);

    QLineEdit* AngEdit = nullptr;
    QLineEdit* MultEdit = nullptr;
    QPushButton* SetStandardButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    bool FRes = false;
    double FAng = 0;
    int FMult = 0;
};

// The one dialog, created on first use.
TChooseAngMultForRotForm& ChooseAngMultForRotForm();

}  // namespace qm
