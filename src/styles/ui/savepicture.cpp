// The "Save picture" dialog.
#include "styles/ui/savepicture.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "foundation/withtext.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// The index of a name is also the index of its radio button and the numeric value of its
// TPictureFormat, so the order here must follow the enum.
constexpr const char* kFormatNames[4] = {"Bitmap", "Jpeg", "Gif", "SVG"};

// Spaces around the number are allowed, so " 640 " reads as 640. Text that does not convert raises
// EConvertError, which savebuttonClick catches.
std::int32_t EditValue(const QLineEdit& edit) { return StrToInt(edit.text().trimmed().toStdString()); }

// nearbyint follows the current rounding mode, by default halves to even: 112.5 gives "112" and
// 113.5 gives "114". The cast to long long leaves room for a product above the 32-bit range.
QString RoundedText(double v) { return QString::number(static_cast<long long>(std::nearbyint(v))); }

}  // namespace

TSavepicturedialog::TSavepicturedialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save picture"));
    // Replaces the whole set of window flags, so the title bar gets the hints named here and no
    // others.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    main->addLayout(top);

    SaveTypeGroup = new QGroupBox(QStringLiteral("Save file as"), this);
    auto* types = new QVBoxLayout(SaveTypeGroup);
    for (int i = 0; i < 4; ++i) {
        SaveTypeButtons[i] = new QRadioButton(QString::fromLatin1(kFormatNames[i]), SaveTypeGroup);
        types->addWidget(SaveTypeButtons[i]);
        // clicked is emitted for the user's clicks and not for setChecked, which is why SetFormat
        // calls the handler itself.
        connect(SaveTypeButtons[i], &QRadioButton::clicked, this, [this] { SaveTypeGroupClick(); });
    }
    // Selects Jpeg without running a handler. The enabled states are brought into line by
    // WatchEnabled when Enter opens the window.
    SaveTypeButtons[1]->setChecked(true);
    top->addWidget(SaveTypeGroup);

    auto* sizes = new QGridLayout();
    top->addLayout(sizes);
    sizes->addWidget(new QLabel(QStringLiteral("Picture size:"), this), 0, 0, 1, 2);
    sizes->addWidget(new QLabel(QStringLiteral("Width:"), this), 1, 0);
    picwidthedit = new QLineEdit(this);
    sizes->addWidget(picwidthedit, 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Height:"), this), 2, 0);
    picheightedit = new QLineEdit(this);
    sizes->addWidget(picheightedit, 2, 1);
    formsizelabels[0] = new QLabel(QStringLiteral("Formal size:"), this);
    formsizelabels[1] = new QLabel(QStringLiteral("Width:"), this);
    formsizelabels[2] = new QLabel(QStringLiteral("Height:"), this);
    sizes->addWidget(formsizelabels[0], 0, 2, 1, 2);
    sizes->addWidget(formsizelabels[1], 1, 2);
    formwidthedit = new QLineEdit(this);
    sizes->addWidget(formwidthedit, 1, 3);
    sizes->addWidget(formsizelabels[2], 2, 2);
    formheightedit = new QLineEdit(this);
    sizes->addWidget(formheightedit, 2, 3);
    for (QLineEdit* e : {picwidthedit, picheightedit, formwidthedit, formheightedit}) e->setMaximumWidth(70);

    proportcheck = new QCheckBox(QStringLiteral("Keep proportional"), this);
    proportcheck->setChecked(true);
    cutpiccheck = new QCheckBox(QStringLiteral("Crop free edges"), this);
    cutpiccheck->setChecked(true);
    TempImEnlargeCheck = new QCheckBox(QStringLiteral("Temporarily enlarge picture for anti-aliasing"), this);
    TempImEnlargeCheck->setChecked(true);
    TranspCheck = new QCheckBox(QStringLiteral("Transparent background"), this);
    TranspCheck->setEnabled(false);
    for (QCheckBox* c : {proportcheck, cutpiccheck, TempImEnlargeCheck, TranspCheck}) main->addWidget(c);
    for (const char* note : {"Note: previous versions of Quillomar can save",
                             "gif files with transparent background (see more", "info at Quillomar webpage)."})
        main->addWidget(new QLabel(QString::fromLatin1(note), this));

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    savebutton = new QPushButton(QStringLiteral("Save"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(savebutton);
    buttons->addWidget(CancelButton);
    main->addLayout(buttons);

    // textChanged also fires when the program calls setText. The connection therefore stays in
    // place and the flag, tested at the moment of the change, decides whether the height follows.
    connect(picwidthedit, &QLineEdit::textChanged, this, [this] {
        if (widthhandlers_) watchpicheight();
    });
    connect(formwidthedit, &QLineEdit::textChanged, this, [this] {
        if (widthhandlers_) watchformheight();
    });
    connect(proportcheck, &QCheckBox::clicked, this, [this] { proportcheckClick(); });
    // Shares the handler of the proportion box. Cropping has no influence on which fields are
    // enabled, so the click at most derives the heights again from the widths.
    connect(cutpiccheck, &QCheckBox::clicked, this, [this] { proportcheckClick(); });
    connect(savebutton, &QPushButton::clicked, this, [this] { savebuttonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    adjustSize();
    // Fixed after the layout is complete, because the size hint depends on the widgets added
    // above.
    setFixedSize(sizeHint());
    AlignForm(*this, 0, -0.6);
}

TSavepicturedialog::~TSavepicturedialog() = default;

// The radio buttons share one parent and exclude each other, so the first checked one found is the
// choice. Jpeg is the answer when none is checked.
TPictureFormat TSavepicturedialog::Format() const {
    for (int i = 0; i < 4; ++i)
        if (SaveTypeButtons[i]->isChecked()) return static_cast<TPictureFormat>(i);
    return TPictureFormat::Jpeg;
}

void TSavepicturedialog::SetFormat(TPictureFormat format) {
    SaveTypeButtons[static_cast<int>(format)]->setChecked(true);
    SaveTypeGroupClick();
}

void TSavepicturedialog::SetWidthHandlers(bool attached) { widthhandlers_ = attached; }

// Loads the caller's size into both pairs of edits, derives the ratio, sets the enabled states and
// then blocks in exec until the window closes.
void TSavepicturedialog::Enter(bool multfiles) {
    FMultFiles = multfiles;
    // kformh still holds the ratio of the previous entry here, so the handlers stay detached while
    // the widths are filled in; otherwise heights would be computed from the old ratio.
    SetWidthHandlers(false);
    picwidthedit->setText(QString::number(formwidth));
    formwidthedit->setText(QString::number(formwidth));
    picheightedit->setText(QString::number(formheight));
    formheightedit->setText(QString::number(formheight));
    // The cast forces a floating-point division: 800 by 600 gives 0.75, where integers would give
    // 0. A width of 0 falls back to the ratio 1.
    kformh = formwidth != 0 ? static_cast<double>(formheight) / formwidth : 1.0;
    // Comes after kformh is set, since it attaches the width handlers again when the proportions
    // are kept.
    WatchEnabled();
    exec();
}

void TSavepicturedialog::Execute() { Enter(false); }
void TSavepicturedialog::ExecMultFileSaving() { Enter(true); }

// Derives the enabled states from the two choices, format and proportions. With SVG and kept
// proportions, for example, the formal width can be typed while both heights are locked and follow
// their widths.
void TSavepicturedialog::WatchEnabled() {
    const bool proportional = proportcheck->isChecked();
    const bool svg = Format() == TPictureFormat::Svg;
    picheightedit->setEnabled(!proportional);
    for (QLabel* l : formsizelabels) l->setEnabled(svg);
    formwidthedit->setEnabled(svg);
    formheightedit->setEnabled(svg && !proportional);
    TranspCheck->setEnabled(false);
    SetWidthHandlers(proportional);
}

// With a ratio of 0.75 a width of 1000 sets the height to 750. Text that is no integer, such as an
// empty field in the middle of typing, leaves the last height standing. The height edit has no
// change handler, so this does not loop back.
void TSavepicturedialog::watchpicheight() {
    std::int32_t width = 0;
    if (TryStandardStrToInt(picwidthedit->text().trimmed().toStdString(), width))
        picheightedit->setText(RoundedText(width * kformh));
}

// Uses the ratio of the entry, not the numbers now in the picture size fields, so the formal width
// may differ from the picture width.
void TSavepicturedialog::watchformheight() {
    std::int32_t width = 0;
    if (TryStandardStrToInt(formwidthedit->text().trimmed().toStdString(), width))
        formheightedit->setText(RoundedText(width * kformh));
}

void TSavepicturedialog::proportcheckClick() {
    WatchEnabled();
    // Switching the proportions on replaces heights typed by hand: at ratio 0.75 and width 400, a
    // typed 500 becomes 300. Switching them off leaves the texts alone.
    if (proportcheck->isChecked()) {
        watchpicheight();
        watchformheight();
    }
}

void TSavepicturedialog::SaveTypeGroupClick() { WatchEnabled(); }

void TSavepicturedialog::CancelButtonClick() { reject(); }

void TSavepicturedialog::savebuttonClick() {
    FSizeSoft = TempImEnlargeCheck->isChecked();
    // Read once, so that the size rules, the file filter, the extension and the writer below agree
    // on one format.
    const TPictureFormat format = Format();
    // A field that fails leaves the values before it already stored in params_. That does no harm
    // to a later attempt, which assigns the four again from the start.
    try {
        params_.width = EditValue(*picwidthedit);
        params_.height = EditValue(*picheightedit);
        // Outside SVG the formal fields are disabled and not read, so whatever text they hold
        // cannot cause a refusal; the formal size then equals the picture size.
        params_.formalwidth = format == TPictureFormat::Svg ? EditValue(*formwidthedit) : params_.width;
        params_.formalheight = format == TPictureFormat::Svg ? EditValue(*formheightedit) : params_.height;
    } catch (const EConvertError& e) {
        Ui().ShowError(e.what());
        return;
    }
    // An empty text means the size is accepted. The formal size is checked only when the picture
    // size has passed, so at most one message is shown.
    std::string refusal = CheckPictureSize(params_.width, params_.height);
    if (refusal.empty()) refusal = CheckPictureSize(params_.formalwidth, params_.formalheight);
    if (!refusal.empty()) {
        Ui().ShowError(refusal);
        return;
    }
    params_.antialias = FSizeSoft;
    params_.crop = cutpiccheck->isChecked();

    std::string name = Ui().AskSaveFileName("Save picture", PictureFormatFilter(format));
    if (name.empty()) return;
    // Done before the existence test, so that the overwrite question is about the name with its
    // extension.
    name = AddExt(name, PictureFormatExt(format));
    std::error_code ec;
    // With the error_code argument a failed lookup counts as "does not exist" instead of throwing.
    // Answering no returns to the open window.
    if (std::filesystem::exists(name, ec) && !Ui().AskQuestion(OverwriteQuestion(name), false)) return;
    switch (format) {
        case TPictureFormat::Bitmap: SaveAsBitmap(name); break;
        case TPictureFormat::Jpeg: SaveAsJPEG(name); break;
        case TPictureFormat::Gif: SaveAsGIF(name); break;
        case TPictureFormat::Svg: SaveAsMetafile(name); break;
    }
    accept();
}

// In multi-file mode true means that at least one file was written. The sizes and options come
// from params_, which savebuttonClick fills, so a direct call of one of the SaveAs methods uses
// the values of the last press of Save.
bool TSavepicturedialog::Save(TPictureFormat format, const std::string& name) {
    if (FMultFiles) return SavePictureFilesOfAllJobs(format, name, params_) > 0;
    return SavePictureFile(format, name, params_);
}

bool TSavepicturedialog::SaveAsBitmap(const std::string& name) { return Save(TPictureFormat::Bitmap, name); }
bool TSavepicturedialog::SaveAsJPEG(const std::string& name) { return Save(TPictureFormat::Jpeg, name); }
bool TSavepicturedialog::SaveAsGIF(const std::string& name) { return Save(TPictureFormat::Gif, name); }
// Writes SVG, despite the name.
bool TSavepicturedialog::SaveAsMetafile(const std::string& name) { return Save(TPictureFormat::Svg, name); }

TSavepicturedialog& Savepicturedialog() {
    // Static because LongLivedWindow registers the address of this pointer for deletion at
    // application end.
    static QPointer<TSavepicturedialog> form;
    return LongLivedWindow(form);
}

}  // namespace qm
