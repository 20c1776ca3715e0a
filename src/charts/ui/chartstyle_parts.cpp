// The control groups shared by the chart style editors.
#include "charts/ui/chartstyle_parts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "styles/ui/ColorButton.h"
#include "styles/ui/pendialog_u.h"

namespace qm {

namespace {

constexpr const char* kLineStyles[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
constexpr const char* kPointStyles[] = {"Square", "Circle",      "Triangle", "Down triangle", "Cross",
                                        "Diag. cross", "Star", "Diamond", "Small dot"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

template <class TWidget>
TWidget* Named(TWidget* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
QCheckBox* Check(QWidget* parent, const QString& text, const QString& name) {
    return Named(new QCheckBox(text, parent), name);
}
QPushButton* PushButton(QWidget* parent, const QString& text, const QString& name) {
    return Named(new QPushButton(text, parent), name);
}
template <std::size_t N>
QComboBox* Combo(QWidget* parent, const char* const (&items)[N], const QString& name) {
    auto* combo = Named(new QComboBox(parent), name);
    for (const char* item : items) combo->addItem(QString::fromUtf8(item));
    return combo;
}

void EnableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Helpers

void TStepEdit::SetEnabled(bool enabled) const {
    for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Edit), static_cast<QWidget*>(IncButton),
                       static_cast<QWidget*>(DecButton)})
        if (w) w->setEnabled(enabled);
}

TStepEdit MakeStepEdit(QObject* context, QWidget* parent, const QString& caption, const QString& name,
                       std::int32_t minimum) {
    TStepEdit s;
    s.Minimum = minimum;
    s.Label = new QLabel(caption, parent);
    s.Edit = Named(new QLineEdit(parent), name);
    s.Edit->setMaximumWidth(60);
    s.IncButton = new QToolButton(parent);
    s.IncButton->setText(QStringLiteral("+"));
    s.DecButton = new QToolButton(parent);
    s.DecButton->setText(QStringLiteral("-"));
    QLineEdit* edit = s.Edit;
    auto step = [edit, minimum](int by) {
        std::int32_t v = 0;
        if (!TryStandardStrToInt(edit->text().toStdString(), v)) return;
        edit->setText(QString::number(std::max<std::int64_t>(std::int64_t{v} + by, minimum)));
    };
    QObject::connect(s.IncButton, &QToolButton::clicked, context, [step] { step(1); });
    QObject::connect(s.DecButton, &QToolButton::clicked, context, [step] { step(-1); });
    return s;
}

void AddStepEdit(QGridLayout* g, int row, const TStepEdit& s) {
    auto* h = new QHBoxLayout();
    h->addWidget(s.Edit);
    h->addWidget(s.IncButton);
    h->addWidget(s.DecButton);
    h->addStretch();
    g->addWidget(s.Label, row, 0);
    g->addLayout(h, row, 1);
}

void ConnectSwatch(QObject* context, QColorDialog* colours, TGrColorButton* swatch) {
    swatch->setFixedSize(40, 18);
    QObject::connect(swatch, &TGrColorButton::clicked, context, [colours, swatch] { ChooseSwatchColor(*colours, *swatch); });
}

void SetComboIndex(QComboBox* combo, std::int32_t ordinal) {
    combo->setCurrentIndex(ordinal >= 0 && ordinal < combo->count() ? ordinal : -1);
}

std::int32_t ComboIndexOr(const QComboBox* combo, std::int32_t held) {
    return combo->currentIndex() >= 0 ? combo->currentIndex() : held;
}

std::int32_t EditInt(const QLineEdit* edit) { return StrToInt(S(edit)); }
double EditFloat(const QLineEdit* edit) { return StrToFloat(S(edit)); }

bool ApplyAndSave(const std::function<bool()>& apply, const std::function<void()>& write) {
    if (!apply()) return false;
    try {
        write();
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

void EditStylePen(TPen& pen) {
    Tpendialogform& d = pendialogform();
    d.setpen(pen);
    if (d.Execute()) pen = d.fpen;
}

void EditStyleFont(QWidget* parent, TFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), parent);
    if (ok) AssignQFont(font, chosen);
}

void TStyleButtonBar::Build(QWidget* owner, QBoxLayout* layout, std::function<bool()> apply,
                            std::function<void()> save) {
    auto* bar = new QHBoxLayout();
    OkButton = new QPushButton(QStringLiteral("Ok"), owner);
    CloseButton = new QPushButton(QStringLiteral("Close"), owner);
    ApplyButton = new QPushButton(QStringLiteral("Apply"), owner);
    SaveButton = new QPushButton(QStringLiteral("Save"), owner);
    bar->addStretch();
    for (QPushButton* b : {OkButton, CloseButton, ApplyButton, SaveButton}) bar->addWidget(b);
    layout->addLayout(bar);
    QObject::connect(ApplyButton, &QPushButton::clicked, owner, [apply] { apply(); });
    QObject::connect(OkButton, &QPushButton::clicked, owner, [owner, apply] {
        if (apply()) owner->hide();
    });
    QObject::connect(CloseButton, &QPushButton::clicked, owner, [owner] { owner->hide(); });
    QObject::connect(SaveButton, &QPushButton::clicked, owner, [save] { save(); });
}

// ---------------------------------------------------------------------------------
// General and axes

void TChartHeadStyleControls::Build(QWidget* owner, QBoxLayout* layout, QColorDialog* colours,
                                    std::function<TChartPrefsHead&()> head, std::function<void()> watch) {
    FHead = std::move(head);
    FWatch = std::move(watch);
    auto* general = new QGroupBox(QStringLiteral("General"), owner);
    auto* gl = new QHBoxLayout(general);
    BackColorButton = Named(new TGrColorButton(general), QStringLiteral("BackColorButton"));
    GraphTitleEdit = Named(new QLineEdit(general), QStringLiteral("GraphTitleEdit"));
    SpeedButton7 = new QPushButton(QStringLiteral("Font"), general);
    TitleBackColorButton = Named(new TGrColorButton(general), QStringLiteral("TitleBackColorButton"));
    gl->addWidget(new QLabel(QStringLiteral("Background"), general));
    gl->addWidget(BackColorButton);
    gl->addWidget(new QLabel(QStringLiteral("Graph title"), general));
    gl->addWidget(GraphTitleEdit, 1);
    gl->addWidget(SpeedButton7);
    gl->addWidget(new QLabel(QStringLiteral("Title back color"), general));
    gl->addWidget(TitleBackColorButton);
    layout->addWidget(general);
    ConnectSwatch(owner, colours, BackColorButton);
    ConnectSwatch(owner, colours, TitleBackColorButton);
    QObject::connect(SpeedButton7, &QPushButton::clicked, owner,
                     [this, owner] { EditStyleFont(owner, FHead().FChartNameFont); });

    auto* axes = new QGroupBox(QStringLiteral("Axes"), owner);
    auto* al = new QHBoxLayout(axes);
    al->addWidget(BuildAxis(owner, 0, "Bottom", "X axis"));
    al->addWidget(BuildAxis(owner, 1, "Left", "Y axis"));
    layout->addWidget(axes);
}

QWidget* TChartHeadStyleControls::BuildAxis(QWidget* owner, int k, const char* side, const char* name) {
    const QString B = QString::fromUtf8(side);
    auto* box = new QGroupBox(QString::fromUtf8(name), owner);
    auto* g = new QGridLayout(box);
    TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
    a.ShowCheck = Check(box, k == 0 ? QStringLiteral("Show X axis") : QStringLiteral("Show Y axis"),
                        QStringLiteral("Show%1AxisCheck").arg(B));
    g->addWidget(a.ShowCheck, 0, 0, 1, 2);
    a.TitleLabel = new QLabel(QStringLiteral("Axis title"), box);
    a.TitleEdit = Named(new QLineEdit(box), QStringLiteral("%1AxisTitleEdit").arg(B));
    a.TitleFontButton = PushButton(box, QStringLiteral("Font"), QStringLiteral("%1AxisTitleFontButton").arg(B));
    g->addWidget(a.TitleLabel, 1, 0);
    auto* trow = new QHBoxLayout();
    trow->addWidget(a.TitleEdit);
    trow->addWidget(a.TitleFontButton);
    g->addLayout(trow, 1, 1);
    a.MinorTicksCount = MakeStepEdit(owner, box, QStringLiteral("Minor ticks count"),
                                     QStringLiteral("%1AxisMinorTicksCountEdit").arg(B), 0);
    AddStepEdit(g, 2, a.MinorTicksCount);
    a.CustomIncrementCheck =
        Check(box, QStringLiteral("Use custom increment"), QStringLiteral("%1AxisCustomIncrementCheck").arg(B));
    a.IncrementEdit = Named(new QLineEdit(box), QStringLiteral("%1AxisIncrementEdit").arg(B));
    g->addWidget(a.CustomIncrementCheck, 3, 0);
    g->addWidget(a.IncrementEdit, 3, 1);
    a.MinorTicksLen = MakeStepEdit(owner, box, QStringLiteral("Minor ticks length"),
                                   QStringLiteral("%1AxisMinorTicksLenEdit").arg(B), 0);
    AddStepEdit(g, 4, a.MinorTicksLen);
    a.MinorTicksPenButton = PushButton(box, QStringLiteral("Ticks pen"), QStringLiteral("Minor%1TicksPenButton").arg(B));
    g->addWidget(a.MinorTicksPenButton, 5, 1);
    a.ShowMinorGridCheck =
        Check(box, QStringLiteral("Show minor grid"), QStringLiteral("%1AxisShowMinorGridCheck").arg(B));
    a.MinorGridPenButton = PushButton(box, QStringLiteral("Grid pen"), QStringLiteral("Minor%1GridPenButton").arg(B));
    g->addWidget(a.ShowMinorGridCheck, 6, 0);
    g->addWidget(a.MinorGridPenButton, 6, 1);
    a.MajorTicksLen = MakeStepEdit(owner, box, QStringLiteral("Major ticks length"),
                                   QStringLiteral("%1AxisMajorTicksLenEdit").arg(B), 0);
    AddStepEdit(g, 7, a.MajorTicksLen);
    a.MajorTicksPenButton = PushButton(box, QStringLiteral("Ticks pen"), QStringLiteral("Major%1TicksPenButton").arg(B));
    g->addWidget(a.MajorTicksPenButton, 8, 1);
    a.ShowMajorGridCheck =
        Check(box, QStringLiteral("Show major grid"), QStringLiteral("%1AxisShowMajorGridCheck").arg(B));
    a.MajorGridPenButton = PushButton(box, QStringLiteral("Grid pen"), QStringLiteral("Major%1GridPenButton").arg(B));
    g->addWidget(a.ShowMajorGridCheck, 9, 0);
    g->addWidget(a.MajorGridPenButton, 9, 1);
    a.ShowValsCheck = Check(box, QStringLiteral("Show values on axis"), QStringLiteral("%1AxisShowValsCheck").arg(B));
    a.ValsFontButton = PushButton(box, QStringLiteral("Values font"), QStringLiteral("%1AxisValsFontButton").arg(B));
    g->addWidget(a.ShowValsCheck, 10, 0);
    g->addWidget(a.ValsFontButton, 10, 1);
    a.DigCountLabel = new QLabel(QStringLiteral("Num. dig."), box);
    a.DigCountEdit = Named(new QLineEdit(box), QStringLiteral("%1AxisValsDigCountEdit").arg(B));
    a.SepLabel = new QLabel(QStringLiteral("Separation %"), box);
    a.SepEdit = Named(new QLineEdit(box), QStringLiteral("%1AxisValsSepEdit").arg(B));
    auto* vrow = new QHBoxLayout();
    vrow->addWidget(a.DigCountLabel);
    vrow->addWidget(a.DigCountEdit);
    vrow->addWidget(a.SepLabel);
    vrow->addWidget(a.SepEdit);
    g->addLayout(vrow, 11, 0, 1, 2);

    for (QCheckBox* c : {a.ShowCheck, a.CustomIncrementCheck, a.ShowMinorGridCheck, a.ShowMajorGridCheck, a.ShowValsCheck})
        QObject::connect(c, &QCheckBox::clicked, owner, [this] { FWatch(); });
    auto axis = [this, k]() -> TChartAxisPrefs& { return k == 0 ? FHead().FBottomAxis : FHead().FLeftAxis; };
    QObject::connect(a.TitleFontButton, &QPushButton::clicked, owner,
                     [owner, axis] { EditStyleFont(owner, axis().FTitleFont); });
    QObject::connect(a.ValsFontButton, &QPushButton::clicked, owner,
                     [owner, axis] { EditStyleFont(owner, axis().FLabelsFont); });
    QObject::connect(a.MinorTicksPenButton, &QPushButton::clicked, owner, [axis] { EditStylePen(axis().FMinorTicksPen); });
    QObject::connect(a.MajorTicksPenButton, &QPushButton::clicked, owner, [axis] { EditStylePen(axis().FMajorTicksPen); });
    QObject::connect(a.MinorGridPenButton, &QPushButton::clicked, owner, [axis] { EditStylePen(axis().FMinorGridPen); });
    QObject::connect(a.MajorGridPenButton, &QPushButton::clicked, owner, [axis] { EditStylePen(axis().FMajorGridPen); });
    return box;
}

void TChartHeadStyleControls::Fill(const TChartPrefsHead& p) {
    BackColorButton->setColor(p.FChartColor);
    GraphTitleEdit->setText(Q(p.FChartName));
    TitleBackColorButton->setColor(p.FChartNameBackColor);
    for (int k = 0; k < 2; ++k) {
        TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
        const TChartAxisPrefs& ap = k == 0 ? p.FBottomAxis : p.FLeftAxis;
        a.ShowCheck->setChecked(k == 0 ? p.FShowBottomAxis : p.FShowLeftAxis);
        a.TitleEdit->setText(Q(ap.FTitle));
        a.MinorTicksCount.Edit->setText(QString::number(ap.FMinorTicksCount));
        a.CustomIncrementCheck->setChecked(ap.FUseCustomIncrement);
        a.IncrementEdit->setText(Q(FloatToStr(ap.FCustomIncrement)));
        a.MinorTicksLen.Edit->setText(QString::number(ap.FMinorTicksLength));
        a.ShowMinorGridCheck->setChecked(ap.FShowMinorGrid);
        a.MajorTicksLen.Edit->setText(QString::number(ap.FMajorTicksLength));
        a.ShowMajorGridCheck->setChecked(ap.FShowMajorGrid);
        a.ShowValsCheck->setChecked(ap.FShowLabels);
        a.DigCountEdit->setText(QString::number(ap.FLabelsDigNum));
        a.SepEdit->setText(Q(FloatToStr(ap.FLabelsSep)));
    }
}

void TChartHeadStyleControls::Read(TChartPrefsHead& p) const {
    p.FChartColor = BackColorButton->color();
    p.FChartName = S(GraphTitleEdit);
    p.FChartNameBackColor = TitleBackColorButton->color();
    for (int k : {1, 0}) {  // the Y axis first, then the X axis
        const TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
        TChartAxisPrefs& ap = k == 0 ? p.FBottomAxis : p.FLeftAxis;
        (k == 0 ? p.FShowBottomAxis : p.FShowLeftAxis) = a.ShowCheck->isChecked();
        ap.FTitle = S(a.TitleEdit);
        ap.FMinorTicksCount = EditInt(a.MinorTicksCount.Edit);
        ap.FUseCustomIncrement = a.CustomIncrementCheck->isChecked();
        ap.FCustomIncrement = EditFloat(a.IncrementEdit);
        ap.FMinorTicksLength = EditInt(a.MinorTicksLen.Edit);
        ap.FShowMinorGrid = a.ShowMinorGridCheck->isChecked();
        ap.FMajorTicksLength = EditInt(a.MajorTicksLen.Edit);
        ap.FShowMajorGrid = a.ShowMajorGridCheck->isChecked();
        ap.FShowLabels = a.ShowValsCheck->isChecked();
        ap.FLabelsDigNum = EditInt(a.DigCountEdit);
        ap.FLabelsSep = EditFloat(a.SepEdit);
    }
}

void TChartHeadStyleControls::WatchCompsEnabled() {
    for (const TAxisStyleControls& a : Axes) {
        const bool shown = a.ShowCheck->isChecked();
        EnableAll({a.TitleLabel, a.TitleEdit, a.TitleFontButton, a.MinorTicksPenButton, a.MajorTicksPenButton,
                   a.CustomIncrementCheck, a.ShowMinorGridCheck, a.ShowMajorGridCheck, a.ShowValsCheck},
                  shown);
        a.MinorTicksCount.SetEnabled(shown);
        a.MinorTicksLen.SetEnabled(shown);
        a.MajorTicksLen.SetEnabled(shown);
        a.IncrementEdit->setEnabled(shown && a.CustomIncrementCheck->isChecked());
        a.MinorGridPenButton->setEnabled(shown && a.ShowMinorGridCheck->isChecked());
        a.MajorGridPenButton->setEnabled(shown && a.ShowMajorGridCheck->isChecked());
        EnableAll({a.ValsFontButton, a.DigCountLabel, a.DigCountEdit, a.SepLabel, a.SepEdit},
                  shown && a.ShowValsCheck->isChecked());
    }
}

// ---------------------------------------------------------------------------------
// A line group

QGroupBox* TLineStyleControls::Build(QWidget* owner, const QString& title, const QString& P, QColorDialog* colours,
                                     std::function<TPen&()> borderpen, std::function<void()> watch) {
    Group = new QGroupBox(title, owner);
    auto* ll = new QGridLayout(Group);
    ShowLineCheck = Check(Group, QStringLiteral("Show line"), QStringLiteral("Show%1Check").arg(P));
    ll->addWidget(ShowLineCheck, 0, 0, 1, 2);
    LineWidth = MakeStepEdit(owner, Group, QStringLiteral("Thickness"), QStringLiteral("%1WidthEdit").arg(P), 1);
    AddStepEdit(ll, 1, LineWidth);
    LineColorLabel = new QLabel(QStringLiteral("Color"), Group);
    LineColorButton = Named(new TGrColorButton(Group), QStringLiteral("%1ColorButton").arg(P));
    ll->addWidget(LineColorLabel, 2, 0);
    ll->addWidget(LineColorButton, 2, 1);
    LineStyleLabel = new QLabel(QStringLiteral("Style"), Group);
    LineStyleCombo = Combo(Group, kLineStyles, QStringLiteral("%1StyleCombo").arg(P));
    ll->addWidget(LineStyleLabel, 3, 0);
    ll->addWidget(LineStyleCombo, 3, 1);
    ShowLinePointsCheck = Check(Group, QStringLiteral("Show points"), QStringLiteral("Show%1PointsCheck").arg(P));
    ll->addWidget(ShowLinePointsCheck, 4, 0, 1, 2);
    LinePointsSize = MakeStepEdit(owner, Group, QStringLiteral("Size"), QStringLiteral("%1PointsSizeEdit").arg(P), 1);
    AddStepEdit(ll, 5, LinePointsSize);
    LinePointsColorLabel = new QLabel(QStringLiteral("Points color"), Group);
    LinePointsColorButton = Named(new TGrColorButton(Group), QStringLiteral("%1PointsColorButton").arg(P));
    ll->addWidget(LinePointsColorLabel, 6, 0);
    ll->addWidget(LinePointsColorButton, 6, 1);
    LinePointsStyleLabel = new QLabel(QStringLiteral("Points style"), Group);
    LinePointsStyleCombo = Combo(Group, kPointStyles, QStringLiteral("%1PointsStyleCombo").arg(P));
    ll->addWidget(LinePointsStyleLabel, 7, 0);
    ll->addWidget(LinePointsStyleCombo, 7, 1);
    ShowLinePointsBorderCheck =
        Check(Group, QStringLiteral("With border"), QStringLiteral("Show%1PointsBorderCheck").arg(P));
    LinePointsBorderPenButton =
        PushButton(Group, QStringLiteral("Border pen"), QStringLiteral("%1PointsBorderPenButton").arg(P));
    ll->addWidget(ShowLinePointsBorderCheck, 8, 0);
    ll->addWidget(LinePointsBorderPenButton, 8, 1);
    ConnectSwatch(owner, colours, LineColorButton);
    ConnectSwatch(owner, colours, LinePointsColorButton);
    for (QCheckBox* c : {ShowLineCheck, ShowLinePointsCheck, ShowLinePointsBorderCheck})
        QObject::connect(c, &QCheckBox::clicked, owner, [watch] { watch(); });
    QObject::connect(LinePointsBorderPenButton, &QPushButton::clicked, owner,
                     [borderpen] { EditStylePen(borderpen()); });
    return Group;
}

void TLineStyleControls::Fill(const TChartLinePrefs& p) {
    ShowLineCheck->setChecked(p.FLineVisible);
    LineWidth.Edit->setText(QString::number(p.FLinePen.Width));
    LineColorButton->setColor(p.FLinePen.Color);
    SetComboIndex(LineStyleCombo, static_cast<std::int32_t>(p.FLinePen.Style));
    ShowLinePointsCheck->setChecked(p.FShowLinePoints);
    LinePointsSize.Edit->setText(QString::number(p.FLinePointsSize));
    LinePointsColorButton->setColor(p.FLinePointsColor);
    SetComboIndex(LinePointsStyleCombo, p.FLinePointsStyle);
    ShowLinePointsBorderCheck->setChecked(p.FLinePointsBorderVisible);
}

void TLineStyleControls::Read(TChartLinePrefs& p) const {
    p.FLineVisible = ShowLineCheck->isChecked();
    p.FLinePen.Width = EditInt(LineWidth.Edit);
    p.FLinePen.Color = LineColorButton->color();
    p.FLinePen.Style = static_cast<TPenStyle>(ComboIndexOr(LineStyleCombo, static_cast<std::int32_t>(p.FLinePen.Style)));
    p.FShowLinePoints = ShowLinePointsCheck->isChecked();
    p.FLinePointsSize = EditInt(LinePointsSize.Edit);
    p.FLinePointsColor = LinePointsColorButton->color();
    p.FLinePointsStyle = ComboIndexOr(LinePointsStyleCombo, p.FLinePointsStyle);
    p.FLinePointsBorderVisible = ShowLinePointsBorderCheck->isChecked();
}

void TLineStyleControls::WatchCompsEnabled() {
    const bool line = ShowLineCheck->isChecked();
    EnableAll({LineStyleLabel, LineStyleCombo, LineColorLabel, LineColorButton}, line);
    LineWidth.SetEnabled(line);
    const bool points = ShowLinePointsCheck->isChecked();
    LinePointsSize.SetEnabled(points);
    EnableAll({LinePointsColorLabel, LinePointsColorButton, LinePointsStyleLabel, LinePointsStyleCombo,
               ShowLinePointsBorderCheck},
              points);
    LinePointsBorderPenButton->setEnabled(points && ShowLinePointsBorderCheck->isChecked());
}

}  // namespace qm
