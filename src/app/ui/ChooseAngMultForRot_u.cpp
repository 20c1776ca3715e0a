// The angle and copies dialog of the rotation duplication.
#include "app/ui/ChooseAngMultForRot_u.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "foundation/qm_exception.h"
#include "foundation/ui/BasicHelpers_u_windows.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"

namespace qm {

// Builds the fields, the menu of standard axes and the buttons. The starting texts, 180 and 1, are
// what SetStandard(2) would give.
TChooseAngMultForRotForm::TChooseAngMultForRotForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("ChooseAngMultForRotForm");
    setObjectName("ChooseAngMultForRotForm");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    AngEdit = new QLineEdit("180", this);
    AngEdit->setObjectName("AngEdit");
    MultEdit = new QLineEdit("1", this);
    MultEdit->setObjectName("MultEdit");
    fields->addRow("Angle:", AngEdit);
    fields->addRow("Duplicate N times:", MultEdit);
    layout->addLayout(fields);
    SetStandardButton = new QPushButton("Set standard", this);
    SetStandardButton->setObjectName("SetStandardButton");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Items 2 to 12 are labelled C2 to C12, and 13 to 15 by the bare number; all of them call
    // SetStandard with their n.
    for (int n = 2; n <= 15; ++n) {
        const QString caption = n <= 12 ? QString("C%1").arg(n) : QString::number(n);
        PopupMenu1->addAction(caption, this, [this, n] { SetStandard(n); });
    }
    connect(SetStandardButton, &QPushButton::clicked, this, [this] {
        // Opens the menu just right of the button, level with its top edge.
        PopupMenu1->popup(SetStandardButton->mapToGlobal(QPoint(SetStandardButton->width() + 1, 0)));
    });
    layout->addWidget(SetStandardButton);
    auto* buttons = new QHBoxLayout;
    OkButton = new QPushButton("Ok", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, [this] {
        try {
            // Both conversions must succeed before the dialog closes. If the count fails, FAng is
            // already overwritten, but FRes is still false, so GetAngMult hands nothing out.
            FAng = StrToFloat(AngEdit->text().trimmed().toStdString());
            FMult = StrToInt(MultEdit->text().trimmed().toStdString());
        } catch (const Exception& e) {
            Ui().ShowMessage(e.what());
            return;
        }
        // Set before accept() because GetAngMult judges the outcome by this flag once exec()
        // returns. Cancel leaves it false.
        FRes = true;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The original atoms fill one of the n positions, hence n - 1 copies: n = 4 gives 90 degrees and 3
// copies. Only the texts change; the values are parsed when Ok is pressed.
void TChooseAngMultForRotForm::SetStandard(int n) {
    AngEdit->setText(QString::fromStdString(FloatToStr(360.0 / n)));
    MultEdit->setText(QString::number(n - 1));
}

bool TChooseAngMultForRotForm::GetAngMult(double& ang, int& mult) {
    // A call made while the dialog is already open does not start a second modal loop. It brings
    // the window back to its normal state and returns false.
    if (isVisible()) {
        showNormal();
        return false;
    }
    // The window is reused, so the true left by an earlier Ok has to be cleared, or a later Cancel
    // would count as accepted.
    FRes = false;
    exec();
    if (!FRes) return false;
    ang = FAng;
    mult = FMult;
    return true;
}

TChooseAngMultForRotForm& ChooseAngMultForRotForm() {
    // A QPointer becomes null by itself when the dialog is destroyed, so it never refers to a
    // deleted window.
    static QPointer<TChooseAngMultForRotForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
