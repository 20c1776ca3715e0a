// The orbital diagram's style editor.
#include "charts/ui/MODiagramStyleForm_u.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "charts/ui/chartstyle_parts.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "styles/ui/ColorButton.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

namespace {

// Edits a style record through a dialog of colour swatches, edit boxes, check boxes and font
// buttons. EditStyle stores a pointer to the caller's record and a callback, FillControls copies
// the record into the controls, and TakeControls writes the controls back into the same record.
// Apply takes the controls and runs the callback, Ok does the same and hides the window, and Save
// takes them and writes the record to disk. Fonts have no control that holds them, so they wait in
// FFonts between filling and taking.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// A percentage box: the number typed times 0.01.
double Percent(const QLineEdit* e) { return EditFloat(e) * 0.01; }

}  // namespace

TMODiagramStyleForm::TMODiagramStyleForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("MO diagram style"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    // Must exist before BuildControls, which hands this pointer to each swatch; created later, the
    // swatches would be connected with a null dialog.
    ColorDialog1 = new QColorDialog(this);
    BuildControls();
}

TMODiagramStyleForm::~TMODiagramStyleForm() = default;

void TMODiagramStyleForm::BuildControls() {
    auto* main = new QVBoxLayout(this);
    // Makes a colour button that is owned by the window and connected to the one shared colour
    // dialog. The chosen colour stays in the button until TakeControls reads it.
    auto swatch = [this](const char* name) {
        auto* b = new TGrColorButton(this);
        b->setObjectName(QString::fromUtf8(name));
        ConnectSwatch(this, ColorDialog1, b);
        return b;
    };
    // The boxes get no validator: any text can be typed, and numbers are checked only when
    // TakeControls converts them.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        return e;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    auto* general = new QGroupBox(QStringLiteral("General"), this);
    // The layout belongs to the group box, so adding a control to it also moves the control from
    // the window into the box as its Qt parent.
    auto* g = new QGridLayout(general);
    BackgroundButton = swatch("BackgroundButton");
    TitleEdit = edit("TitleEdit");
    TitleFontButton = new QPushButton(QStringLiteral("Font"), this);
    TitleBackColorButton = swatch("TitleBackColorButton");
    g->addWidget(label("Background:"), 0, 0);
    g->addWidget(BackgroundButton, 0, 1);
    g->addWidget(label("Graph title"), 1, 0);
    g->addWidget(TitleEdit, 1, 1, 1, 2);
    g->addWidget(TitleFontButton, 1, 3);
    g->addWidget(label("Title back color:"), 2, 0);
    g->addWidget(TitleBackColorButton, 2, 1);
    main->addWidget(general);

    auto* levels = new QGroupBox(QStringLiteral("Levels"), this);
    auto* l = new QGridLayout(levels);
    AlphaTitleEdit = edit("AlphaTitleEdit");
    AlphaOccColorButton = swatch("AlphaOccColorButton");
    AlphaUnOccColorButton = swatch("AlphaUnOccColorButton");
    BetaTitleEdit = edit("BetaTitleEdit");
    BetaOccColorButton = swatch("BetaOccColorButton");
    BetaUnOccColorButton = swatch("BetaUnOccColorButton");
    ROHFSingleColorButton = swatch("ROHFSingleColorButton");
    HorizWidthEdit = edit("HorizWidthEdit");
    HorizLengthEdit = edit("HorizLengthEdit");
    IntersectionEdit = edit("IntersectionEdit");
    l->addWidget(label("Alpha MOs title:"), 0, 0);
    l->addWidget(AlphaTitleEdit, 0, 1);
    l->addWidget(label("Occupied:"), 0, 2);
    l->addWidget(AlphaOccColorButton, 0, 3);
    l->addWidget(label("Unoccupied:"), 0, 4);
    l->addWidget(AlphaUnOccColorButton, 0, 5);
    l->addWidget(label("Beta MOs title:"), 1, 0);
    l->addWidget(BetaTitleEdit, 1, 1);
    l->addWidget(label("Occupied:"), 1, 2);
    l->addWidget(BetaOccColorButton, 1, 3);
    l->addWidget(label("Unoccupied:"), 1, 4);
    l->addWidget(BetaUnOccColorButton, 1, 5);
    l->addWidget(label("Singly occupied (ROHF):"), 2, 0);
    l->addWidget(ROHFSingleColorButton, 2, 1);
    l->addWidget(label("Horizontals width:"), 3, 0);
    l->addWidget(HorizWidthEdit, 3, 1);
    l->addWidget(label("Horizontals length, %:"), 4, 0);
    l->addWidget(HorizLengthEdit, 4, 1);
    l->addWidget(label("Alpha - beta horizontals intersection, %:"), 5, 0);
    l->addWidget(IntersectionEdit, 5, 1);
    main->addWidget(levels);

    auto* arrows = new QGroupBox(QStringLiteral("Arrows"), this);
    auto* a = new QGridLayout(arrows);
    ArrowsDistanceEdit = edit("ArrowsDistanceEdit");
    ArrowsColorButton = swatch("ArrowsColorButton");
    ArrowsWidthEdit = edit("ArrowsWidthEdit");
    ArrowsLengthEdit = edit("ArrowsLengthEdit");
    a->addWidget(label("Alpha - beta arrows distance, %"), 0, 0);
    a->addWidget(ArrowsDistanceEdit, 0, 1);
    a->addWidget(label("Arrows color:"), 0, 2);
    a->addWidget(ArrowsColorButton, 0, 3);
    a->addWidget(label("Arrows width:"), 1, 0);
    a->addWidget(ArrowsWidthEdit, 1, 1);
    a->addWidget(label("Arrows length:"), 1, 2);
    a->addWidget(ArrowsLengthEdit, 1, 3);
    main->addWidget(arrows);

    auto* deco = new QGroupBox(QStringLiteral("Legend, labels and axes"), this);
    auto* d = new QGridLayout(deco);
    ShowLegendCheck = new QCheckBox(QStringLiteral("Show legend"), this);
    LegendFontButton = new QPushButton(QStringLiteral("Legend font"), this);
    // Kept in a member, unlike the other labels, because WatchCompsEnabled greys it together with
    // the legend's font and colour buttons.
    LegendBackColorLabel = label("Legend back color:");
    LegendBackColorButton = swatch("LegendBackColorButton");
    ShowLabelsCheck = new QCheckBox(QStringLiteral("Show labels on diagram"), this);
    LabelsFontButton = new QPushButton(QStringLiteral("Labels font"), this);
    LabelsBackColorButton = swatch("LabelsBackColorButton");
    LabelsBorderColorButton = swatch("LabelsBorderColorButton");
    ShowAxesCheck = new QCheckBox(QStringLiteral("Show Y axes"), this);
    CustomIncrementCheck = new QCheckBox(QStringLiteral("Use custom Y axis increment"), this);
    IncrementEdit = edit("IncrementEdit");
    YAxisFontButton = new QPushButton(QStringLiteral("Y Axis Font"), this);
    FixedXScaleCheck = new QCheckBox(QStringLiteral("Fixed X axis scale"), this);
    d->addWidget(ShowLegendCheck, 0, 0);
    d->addWidget(LegendFontButton, 0, 1);
    d->addWidget(LegendBackColorLabel, 0, 2);
    d->addWidget(LegendBackColorButton, 0, 3);
    d->addWidget(ShowLabelsCheck, 1, 0);
    d->addWidget(LabelsFontButton, 1, 1);
    d->addWidget(label("Labels back color:"), 1, 2);
    d->addWidget(LabelsBackColorButton, 1, 3);
    d->addWidget(label("Labels border color:"), 1, 4);
    d->addWidget(LabelsBorderColorButton, 1, 5);
    d->addWidget(ShowAxesCheck, 2, 0);
    d->addWidget(YAxisFontButton, 2, 1);
    d->addWidget(CustomIncrementCheck, 3, 0);
    d->addWidget(IncrementEdit, 3, 1);
    d->addWidget(FixedXScaleCheck, 4, 0);
    main->addWidget(deco);

    auto* bar = new QHBoxLayout();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    ApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    bar->addStretch();
    for (QPushButton* b : {OkButton, ApplyButton, SaveButton, CancelButton}) {
        // Push buttons in a QDialog are auto-default unless told otherwise; this keeps the Return
        // key from picking one of these four while a box is being edited.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    main->addLayout(bar);

    // The number is the font's index in FFonts. FillControls and TakeControls use the same order,
    // so a changed index has to be changed in all three places.
    const std::pair<QPushButton*, std::size_t> fonts[] = {
        {TitleFontButton, 0}, {LegendFontButton, 1}, {LabelsFontButton, 2}, {YAxisFontButton, 3}};
    // The index is copied into each handler, since the loop variable is gone when a button is
    // pressed. The dialog edits the copy in FFonts, so the record gets the new font only when the
    // controls are taken.
    for (const auto& [button, k] : fonts)
        connect(button, &QPushButton::clicked, this, [this, k = k] { EditStyleFont(this, FFonts[k]); });
    // These are the boxes on which the enabling of other controls depends. ShowLabelsCheck is
    // absent because no control here is greyed by it.
    for (QCheckBox* c : {ShowLegendCheck, ShowAxesCheck, CustomIncrementCheck})
        connect(c, &QCheckBox::clicked, this, [this] { WatchCompsEnabled(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    // Hides the window without taking anything; the next EditStyle fills the controls afresh, so
    // edits left in them are dropped.
    connect(CancelButton, &QPushButton::clicked, this, [this] { hide(); });
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMODiagramStyleForm::EditStyle(TMODiagramStyle* editingstyle, std::function<void()> applyproc) {
    // The record is not copied and not owned: it has to outlive its use here, since later button
    // presses write through this pointer.
    FStyle = editingstyle;
    FApplyProc = std::move(applyproc);
    // Filled before the window is shown, so it does not appear with the values of the record
    // edited before.
    FillControls();
    show();
    raise();
}

void TMODiagramStyleForm::FillControls() {
    if (!FStyle) return;
    const TMODiagramStyle& s = *FStyle;
    // Pairs each swatch with its field. A new colour needs an entry here and a matching assignment
    // in TakeControls, or it would be shown without being stored.
    const std::pair<TGrColorButton*, TColor> colours[] = {
        {BackgroundButton, s.Background},        {TitleBackColorButton, s.TitleBackColor},
        {ArrowsColorButton, s.ArrowsColor},      {AlphaOccColorButton, s.AlphaOccColor},
        {AlphaUnOccColorButton, s.AlphaUnOccColor}, {BetaOccColorButton, s.BetaOccColor},
        {BetaUnOccColorButton, s.BetaUnOccColor}, {ROHFSingleColorButton, s.ROHFSingleColor},
        {LegendBackColorButton, s.LegendBackColor}, {LabelsBackColorButton, s.LabelsBackCol},
        {LabelsBorderColorButton, s.LabelsBorderCol}};
    for (const auto& [button, colour] : colours) button->setColor(colour);
    TitleEdit->setText(Q(s.Title));
    // The record holds fractions and the boxes show percentages: 0.25 appears as 25, and Percent
    // turns it back into 0.25. The next two boxes work the same way.
    ArrowsDistanceEdit->setText(Q(FloatToStr(s.ArrowsDistance * 100)));
    HorizLengthEdit->setText(Q(FloatToStr(s.HorizLength * 100)));
    IntersectionEdit->setText(Q(FloatToStr(s.albethorintersection * 100)));
    ArrowsWidthEdit->setText(QString::number(s.ArrowsWidth));
    ArrowsLengthEdit->setText(QString::number(s.ArrowsLength));
    HorizWidthEdit->setText(QString::number(s.HorizWidth));
    AlphaTitleEdit->setText(Q(s.AlphaMOsTitle));
    BetaTitleEdit->setText(Q(s.BetaMOsTitle));
    ShowLegendCheck->setChecked(s.ShowLegend);
    ShowLabelsCheck->setChecked(s.ShowLabels);
    ShowAxesCheck->setChecked(s.ShowAxes);
    CustomIncrementCheck->setChecked(s.UseCustomAxisIncrement);
    FixedXScaleCheck->setChecked(s.FixedXScale);
    IncrementEdit->setText(Q(FloatToStr(s.CustomAxisIncrement)));
    // Working copies for the font dialogs; taking them afresh here discards font changes that were
    // never applied.
    FFonts = {s.TitleFont, s.LegendFont, s.LabelsFont, s.YAxisFont};
    // setChecked does not emit clicked, so the enabling has to be brought up to date by hand.
    WatchCompsEnabled();
}

bool TMODiagramStyleForm::TakeControls() {
    // Without a record there is nothing to write to; false also keeps ApplyClick from running the
    // callback.
    if (!FStyle) return false;
    // Works on the caller's record itself, not on a copy, so each assignment takes effect at once
    // and the order below decides what is stored when a later box fails.
    TMODiagramStyle& s = *FStyle;
    try {
        s.Background = BackgroundButton->color();
        s.Title = S(TitleEdit);
        s.TitleFont = FFonts[0];
        s.TitleBackColor = TitleBackColorButton->color();
        // A typed 30 is stored as 0.3.
        s.ArrowsDistance = Percent(ArrowsDistanceEdit);
        s.ArrowsColor = ArrowsColorButton->color();
        s.ArrowsWidth = EditInt(ArrowsWidthEdit);
        // Thrown here to reach the same handler as a failed conversion, so both kinds of refusal
        // end in one message and a false result.
        if (s.ArrowsWidth < 1) throw Exception("Arrow width must be greated than zero.");
        s.ArrowsLength = EditInt(ArrowsLengthEdit);
        s.AlphaMOsTitle = S(AlphaTitleEdit);
        s.AlphaOccColor = AlphaOccColorButton->color();
        s.AlphaUnOccColor = AlphaUnOccColorButton->color();
        s.BetaMOsTitle = S(BetaTitleEdit);
        s.BetaOccColor = BetaOccColorButton->color();
        s.BetaUnOccColor = BetaUnOccColorButton->color();
        s.ROHFSingleColor = ROHFSingleColorButton->color();
        s.HorizWidth = EditInt(HorizWidthEdit);
        s.HorizLength = Percent(HorizLengthEdit);
        if (s.HorizWidth < 1) throw Exception("Horizontals width must be greated than zero.");
        s.albethorintersection = Percent(IntersectionEdit);
        s.ShowLegend = ShowLegendCheck->isChecked();
        s.LegendFont = FFonts[1];
        s.LegendBackColor = LegendBackColorButton->color();
        s.ShowLabels = ShowLabelsCheck->isChecked();
        s.LabelsFont = FFonts[2];
        s.LabelsBackCol = LabelsBackColorButton->color();
        s.LabelsBorderCol = LabelsBorderColorButton->color();
        s.ShowAxes = ShowAxesCheck->isChecked();
        s.UseCustomAxisIncrement = CustomIncrementCheck->isChecked();
        // Read even while the box is disabled, so its text has to convert whether or not a custom
        // increment is in use.
        s.CustomAxisIncrement = EditFloat(IncrementEdit);
        s.YAxisFont = FFonts[3];
        s.FixedXScale = FixedXScaleCheck->isChecked();
    } catch (const Exception& e) {
        // Shows the text carried by the exception; the callers only need the false result to stop.
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

void TMODiagramStyleForm::WatchCompsEnabled() {
    // The legend controls follow the legend check box alone.
    for (QWidget* w : std::initializer_list<QWidget*>{LegendFontButton, LegendBackColorLabel, LegendBackColorButton})
        w->setEnabled(ShowLegendCheck->isChecked());
    CustomIncrementCheck->setEnabled(ShowAxesCheck->isChecked());
    // Needs both ticks: with the axes hidden the box is greyed even if the custom increment is
    // ticked. That tick is kept and counts again once the axes are shown.
    IncrementEdit->setEnabled(ShowAxesCheck->isChecked() && CustomIncrementCheck->isChecked());
}

bool TMODiagramStyleForm::ApplyClick() {
    // The callback runs only after every field has been taken, so the caller never redraws after a
    // refused entry.
    if (!TakeControls()) return false;
    // An empty callback is allowed: the record is then changed without anyone being told.
    if (FApplyProc) FApplyProc();
    return true;
}

bool TMODiagramStyleForm::OkClick() {
    // On a refusal the window stays open with the typed text, so the entry can be corrected.
    if (!ApplyClick()) return false;
    hide();
    return true;
}

bool TMODiagramStyleForm::SaveClick() {
    // Checked first because the saving step below dereferences FStyle.
    if (!FStyle) return false;
    // The two steps are handed over as callables, the first reporting whether the controls could
    // be taken. FApplyProc is not called here, so saving does not redraw the diagram.
    return ApplyAndSave([this] { return TakeControls(); },
                        [this] { SaveMoDiagramStyle(*FStyle, MODiagramStyleSavePath()); });
}

TMODiagramStyleForm& MODiagramStyleForm() {
    // Becomes null by itself if the window is destroyed, so no stale pointer is left behind.
    static QPointer<TMODiagramStyleForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
