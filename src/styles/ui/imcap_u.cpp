// The "Image capture" dialog.
#include "styles/ui/imcap_u.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "app/ui/Form.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui_services.h"
#include "render/drawmol.h"
#include "styles/savepicture_u.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Asks for a picture size and options in a modal dialog, then hands them to a caller or copies the
// picture to the clipboard. GetImageSaveParameters stores the reference size, fills the fields and
// runs the dialog; OkClick checks the input, keeps it in width_ and height_ and sets FRes, which
// decides whether the outputs are written. The slider and the width field update each other, and
// trackhandler_ breaks that circle. The check boxes keep their state between uses.
constexpr int kTrackMax = 40;

// Gives a whole number that StrToInt can read back. In the default rounding mode nearbyint takes
// halves to the even neighbour, so 2.5 becomes 2.
QString RoundedText(double v) { return QString::number(static_cast<long long>(std::nearbyint(v))); }

}  // namespace

TImCapForm::TImCapForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Image capture"));
    auto* main = new QVBoxLayout(this);
    SizeTrack = new QSlider(Qt::Horizontal, this);
    SizeTrack->setRange(0, kTrackMax);
    SizeTrack->setTickPosition(QSlider::TicksBelow);
    SizeTrack->setPageStep(1);
    main->addWidget(SizeTrack);
    auto* sizes = new QGridLayout();
    sizes->addWidget(new QLabel(QStringLiteral("Width:"), this), 0, 0);
    picwidthedit = new QLineEdit(this);
    sizes->addWidget(picwidthedit, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Height:"), this), 1, 0);
    picheightedit = new QLineEdit(this);
    sizes->addWidget(picheightedit, 1, 1);
    main->addLayout(sizes);
    copymetcheck = new QCheckBox(QStringLiteral("Copy SVG (lines and labels separately)"), this);
    CopyJPGCheck = new QCheckBox(QStringLiteral("Compress picture in JPEG format"), this);
    CopyJPGCheck->setChecked(true);
    TempImEnlargeCheck = new QCheckBox(QStringLiteral("Temporarily enlarge picture for anti-aliasing"), this);
    TempImEnlargeCheck->setChecked(true);
    CropEdgesCheck = new QCheckBox(QStringLiteral("Crop free edges"), this);
    CropEdgesCheck->setChecked(true);
    for (QCheckBox* c : {copymetcheck, CopyJPGCheck, TempImEnlargeCheck, CropEdgesCheck}) main->addWidget(c);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    main->addLayout(buttons);

    connect(SizeTrack, &QSlider::valueChanged, this, [this] {
        if (trackhandler_) SizeTrackChange();
    });
    connect(picwidthedit, &QLineEdit::textChanged, this, [this] {
        if (widthhandler_) WatchHeight();
    });
    connect(copymetcheck, &QCheckBox::clicked, this, [this] { copymetcheckClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    adjustSize();
    AlignForm(*this);
}

TImCapForm::~TImCapForm() = default;

void TImCapForm::SizeTrackChange() {
    // Position 10 of 40 gives a factor of 1, position 25 gives 2.5. At 0 both fields become 0,
    // which is left for OkClick to judge.
    const double k = SizeTrack->value() * 4.0 / SizeTrack->maximum();
    picwidthedit->setText(RoundedText(FFormW * k));
    // The width's setText has already run WatchHeight, which derived a height from the rounded
    // width. This line replaces it with one from the unrounded width: for 805 x 603 at position 11
    // the width is 886, and the height goes from 664 to 663.
    picheightedit->setText(RoundedText(FFormW * FKFormH * k));
}

void TImCapForm::WatchHeight() {
    std::int32_t width = 0;
    // Empty or half-typed text leaves the height and the slider as they are.
    if (!TryStandardStrToInt(picwidthedit->text().trimmed().toStdString(), width)) return;
    picheightedit->setText(RoundedText(width * FKFormH));
    // With no reference width there is no slider position to compute, and the division below must
    // not run.
    if (FFormW == 0) return;
    // The slider has only 41 positions, so its handler must stay off or it would overwrite the
    // typed width. With a reference of 800, typing 1000 gives 12.5, rounded to 12, and the handler
    // would turn the width into 960.
    trackhandler_ = false;
    SizeTrack->setValue(static_cast<int>(std::nearbyint(SizeTrack->maximum() / 4.0 * width / FFormW)));
    trackhandler_ = true;
}

void TImCapForm::copymetcheckClick() {
    if (copymetcheck->isChecked()) {
        CopyJPGCheck->setEnabled(false);
        CopyJPGCheck->setChecked(false);
    } else {
        // Only enables the box again; the JPEG mark cleared above does not come back by itself.
        CopyJPGCheck->setEnabled(true);
    }
}

bool TImCapForm::GetImageSaveParameters(std::int32_t formwidth, std::int32_t formheight, bool cansavemetafile,
                                        std::int32_t& newwidth, std::int32_t& newheight, bool& savemetafile,
                                        bool& savejpg, bool& saveantialias, bool& cropedges) {
    FFormW = formwidth;
    // Both reference values must be set before the fields below, because a changed width text runs
    // WatchHeight, which uses them. The ratio 1 avoids dividing by a zero width.
    FKFormH = formwidth != 0 ? static_cast<double>(formheight) / formwidth : 1.0;
    picwidthedit->setText(QString::number(formwidth));
    // Written after the width, so the exact height replaces the one WatchHeight computed.
    picheightedit->setText(QString::number(formheight));
    trackhandler_ = false;
    SizeTrack->setValue(SizeTrack->maximum() / 4);
    trackhandler_ = true;
    const bool metafile = HasMetObjects() && cansavemetafile;
    copymetcheck->setEnabled(metafile);
    if (!metafile && copymetcheck->isChecked()) {
        copymetcheck->setChecked(false);
        // setChecked does not emit clicked, so the handler is called by hand; otherwise the JPEG
        // box would stay disabled from an earlier use.
        copymetcheckClick();
    }
    // The dialog is reused and Cancel does not touch FRes, so a true left from the last Ok would
    // pass for a new one.
    FRes = false;
    exec();
    if (!FRes) return false;
    newwidth = width_;
    newheight = height_;
    savemetafile = copymetcheck->isChecked();
    savejpg = CopyJPGCheck->isChecked();
    saveantialias = TempImEnlargeCheck->isChecked();
    cropedges = CropEdgesCheck->isChecked();
    return true;
}

void TImCapForm::OkClick() {
    try {
        // If either field fails to convert, the dialog stays open with FRes still false, so a
        // half-updated pair of sizes does not reach the caller.
        width_ = StrToInt(picwidthedit->text().trimmed().toStdString());
        height_ = StrToInt(picheightedit->text().trimmed().toStdString());
    } catch (const EConvertError& e) {
        Ui().ShowError(e.what());
        return;
    }
    // An empty string means the size is accepted; any other text is the message to show.
    if (const std::string refusal = CheckPictureSize(width_, height_); !refusal.empty()) {
        Ui().ShowError(refusal);
        return;
    }
    FRes = true;
    accept();
}

void TImCapForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OkClick();
        // Returning before the base class keeps QDialog from also pressing its default button.
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects
}

void TImCapForm::Execute(std::int32_t formwidth, std::int32_t formheight) {
    std::int32_t width = 0, height = 0;
    bool savemet = false, savejpg = false, antialias = false, crop = false;
    if (GetImageSaveParameters(formwidth, formheight, true, width, height, savemet, savejpg, antialias, crop))
        CopyToClipbrd(width, height, savemet, savejpg, antialias, crop);
}

void TImCapForm::CopyToClipbrd(std::int32_t wid, std::int32_t hei, bool savemet, bool savejpg, bool saveantial,
                               bool cropedges) {
    CopyPictureToClipboard(wid, hei, savemet, savejpg, saveantial, cropedges);
    PrepareShown();
    if (MainForm != nullptr) MainForm->OrderDrawing(false);
}

TImCapForm& ImCapForm() {
    // A QPointer becomes null when its widget is destroyed, so this static does not dangle.
    static QPointer<TImCapForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
