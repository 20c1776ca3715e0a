// The pen dialog.
#include "styles/ui/pendialog_u.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"
#include "styles/ui/ColorButton.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// The items of the style list, in the order of their pen styles.
constexpr const char* kStyleNames[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
// Has to equal the number of entries in kStyleNames, because Execute uses it as the bound between
// a style that is listed and one that is not. A name added without raising it would be offered in
// the list but shown as no choice when a pen of that style is opened.
constexpr int kStyleCount = 5;

}  // namespace

// The widgets and the colour dialog get this window as parent, so Qt deletes them with it and the
// destructor has nothing to do.
Tpendialogform::Tpendialogform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Pen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Color:"), this), 0, 0);
    ColorButton1 = new TGrColorButton(this);
    ColorButton1->setFixedSize(53, 21);
    grid->addWidget(ColorButton1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width:"), this), 1, 0);
    auto* widthrow = new QHBoxLayout();
    WidthEdit = new QLineEdit(this);
    WidthEdit->setObjectName("WidthEdit");
    IncWidthButton = new QToolButton(this);
    IncWidthButton->setText(QStringLiteral("+"));
    IncWidthButton->setAutoRaise(true);
    DecWidthButton = new QToolButton(this);
    DecWidthButton->setText(QStringLiteral("-"));
    DecWidthButton->setAutoRaise(true);
    widthrow->addWidget(WidthEdit);
    widthrow->addWidget(IncWidthButton);
    widthrow->addWidget(DecWidthButton);
    grid->addLayout(widthrow, 1, 1);
    stylecombo = new QComboBox(this);
    // Item index and pen style value are the same number: Execute casts one to the other in both
    // directions.
    for (const char* name : kStyleNames) stylecombo->addItem(QString::fromLatin1(name));
    grid->addWidget(stylecombo, 2, 0, 1, 2);
    okbutton = new QPushButton(QStringLiteral("OK"), this);
    cancelbutton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(okbutton);
    buttons->addWidget(cancelbutton);
    grid->addLayout(buttons, 3, 0, 1, 2);
    ColorDialog1 = new QColorDialog(this);

    connect(IncWidthButton, &QToolButton::clicked, this, [this] { StepWidth(1); });
    connect(DecWidthButton, &QToolButton::clicked, this, [this] { StepWidth(-1); });
    connect(ColorButton1, &TGrColorButton::clicked, this, [this] { ChooseSwatchColor(*ColorDialog1, *ColorButton1); });
    // Goes through TryAccept and not straight to accept, so that a width that does not convert
    // keeps the dialog open.
    connect(okbutton, &QPushButton::clicked, this, [this] { TryAccept(); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { reject(); });
    adjustSize();
    AlignForm(*this, 0, -0.6);
}

Tpendialogform::~Tpendialogform() = default;

// Examples: "3" with tag 1 gives "4", "1" with tag -1 gives "1" again, and "abc" comes back as it
// is.
std::string Tpendialogform::StepWidthText(const std::string& text, int tag) {
    std::int32_t width = 0;
    if (!TryStandardStrToInt(text, width)) return text;
    // The sum is formed in 64 bits, so stepping up from 2147483647 gives 2147483648 and not a
    // signed overflow.
    return std::to_string(std::max<std::int64_t>(std::int64_t{width} + tag, 1));
}

void Tpendialogform::StepWidth(int tag) {
    WidthEdit->setText(QString::fromStdString(StepWidthText(WidthEdit->text().toStdString(), tag)));
}

bool Tpendialogform::Execute() {
    ColorButton1->setColor(fpen.Color);
    WidthEdit->setText(QString::number(fpen.Width));
    const int style = static_cast<int>(fpen.Style);
    // Index -1 clears the selection of the combo box. Style 4 selects the last item, while 5 and
    // above select none.
    stylecombo->setCurrentIndex(style < kStyleCount ? style : -1);
    // The window is reused, so a true left by an earlier run would make a cancelled one look
    // accepted.
    fapplied = false;
    exec();
    if (!fapplied) return false;
    fpen.Color = ColorButton1->color();
    // Does not throw here: fapplied is set after TryAccept has converted this same text.
    fpen.Width = StrToInt(WidthEdit->text().toStdString());
    // With nothing selected the index is -1 and the pen keeps the style it came with.
    if (stylecombo->currentIndex() >= 0) fpen.Style = static_cast<TPenStyle>(stylecombo->currentIndex());
    return true;
}

// The converted number is dropped; the call serves as a test, and Execute converts the text again
// once the dialog has closed.
void Tpendialogform::TryAccept() {
    try {
        StrToInt(WidthEdit->text().toStdString());
    } catch (const EConvertError& e) {
        Ui().ShowError(e.what());
        return;
    }
    fapplied = true;
    accept();
}

// An Enter that arrives here is not passed on, since QDialog would answer it by clicking its
// default button instead of running the width check.
void Tpendialogform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TryAccept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects
}

Tpendialogform& pendialogform() {
    // Has to be static: LongLivedWindow keeps the address of this pointer for the clean-up at
    // application end. If the window is deleted earlier the QPointer turns null, and the next call
    // makes a new one.
    static QPointer<Tpendialogform> form;
    return LongLivedWindow(form);
}

}  // namespace qm
