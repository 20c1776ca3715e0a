// The chart style editor.
#include "charts/ui/chartstyle_u.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/ui/FirstSimpleFuncs_u.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "styles/ui/ColorButton.h"
#include "styles/ui/longlived_windows.h"
#include "styles/ui/pendialog_u.h"

namespace qm {

namespace {

constexpr const char* kLineStyles[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
constexpr const char* kPointStyles[] = {"Square", "Circle",      "Triangle", "Down triangle", "Cross",
                                        "Diag. cross", "Star", "Diamond", "Small dot"};
constexpr const char* kBarStyles[] = {"Rectangle", "Pyramid", "Invert. pyramid", "Cylinder",
                                      "Ellipse",   "Arrow",   "Rect. gradient",  "Cone"};

QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Named controls (the names are those the windows' code and tests look for).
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
TGrColorButton* Swatch(QWidget* parent, const QString& name) { return Named(new TGrColorButton(parent), name); }
template <std::size_t N>
QComboBox* Combo(QWidget* parent, const char* const (&items)[N], const QString& name) {
    auto* combo = Named(new QComboBox(parent), name);
    for (const char* item : items) combo->addItem(Q(item));
    return combo;
}

void SetIndex(QComboBox* combo, std::int32_t ordinal) {
    combo->setCurrentIndex(ordinal >= 0 && ordinal < combo->count() ? ordinal : -1);
}

// The list's index, or the value held when the list has no selection.
std::int32_t IndexOr(const QComboBox* combo, std::int32_t held) {
    return combo->currentIndex() >= 0 ? combo->currentIndex() : held;
}

}  // namespace

void TStepEdit::SetEnabled(bool enabled) const {
    for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Edit), static_cast<QWidget*>(IncButton),
                       static_cast<QWidget*>(DecButton)})
        if (w) w->setEnabled(enabled);
}

TStepEdit TChartStyleForm::MakeStep(QWidget* parent, const char* caption, const QString& name, std::int32_t minimum) {
    TStepEdit s;
    s.Minimum = minimum;
    s.Label = new QLabel(Q(caption), parent);
    s.Edit = new QLineEdit(parent);
    s.Edit->setObjectName(name);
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
    connect(s.IncButton, &QToolButton::clicked, this, [step] { step(1); });
    connect(s.DecButton, &QToolButton::clicked, this, [step] { step(-1); });
    return s;
}

namespace {

void AddStep(QGridLayout* g, int row, const TStepEdit& s) {
    auto* h = new QHBoxLayout();
    h->addWidget(s.Edit);
    h->addWidget(s.IncButton);
    h->addWidget(s.DecButton);
    h->addStretch();
    g->addWidget(s.Label, row, 0);
    g->addLayout(h, row, 1);
}

}  // namespace

void TChartStyleForm::ConnectSwatch(TGrColorButton* swatch) {
    swatch->setFixedSize(40, 18);
    connect(swatch, &TGrColorButton::clicked, this, [this, swatch] { ChooseSwatchColor(*ColorDialog1, *swatch); });
}

void TChartStyleForm::EditPen(TPen& pen) {
    Tpendialogform& d = pendialogform();
    d.setpen(pen);
    if (d.Execute()) pen = d.fpen;
}

void TChartStyleForm::EditFont(TFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), this);
    if (ok) AssignQFont(font, chosen);
}

QWidget* TChartStyleForm::BuildAxis(int k, const char* side, const char* name) {
    const QString B = Q(side);  // "Bottom" or "Left"
    auto* box = new QGroupBox(Q(name), this);
    auto* g = new QGridLayout(box);
    TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
    a.ShowCheck = new QCheckBox(k == 0 ? QStringLiteral("Show X axis") : QStringLiteral("Show Y axis"), box);
    a.ShowCheck->setObjectName(QStringLiteral("Show%1AxisCheck").arg(B));
    g->addWidget(a.ShowCheck, 0, 0, 1, 2);
    a.TitleLabel = new QLabel(QStringLiteral("Axis title"), box);
    a.TitleEdit = new QLineEdit(box);
    a.TitleEdit->setObjectName(QStringLiteral("%1AxisTitleEdit").arg(B));
    a.TitleFontButton = PushButton(box, QStringLiteral("Font"), QStringLiteral("%1AxisTitleFontButton").arg(B));
    g->addWidget(a.TitleLabel, 1, 0);
    auto* trow = new QHBoxLayout();
    trow->addWidget(a.TitleEdit);
    trow->addWidget(a.TitleFontButton);
    g->addLayout(trow, 1, 1);
    a.MinorTicksCount = MakeStep(box, "Minor ticks count", QStringLiteral("%1AxisMinorTicksCountEdit").arg(B), 0);
    AddStep(g, 2, a.MinorTicksCount);
    a.CustomIncrementCheck = Check(box, QStringLiteral("Use custom increment"), QStringLiteral("%1AxisCustomIncrementCheck").arg(B));
    a.IncrementEdit = new QLineEdit(box);
    a.IncrementEdit->setObjectName(QStringLiteral("%1AxisIncrementEdit").arg(B));
    g->addWidget(a.CustomIncrementCheck, 3, 0);
    g->addWidget(a.IncrementEdit, 3, 1);
    a.MinorTicksLen = MakeStep(box, "Minor ticks length", QStringLiteral("%1AxisMinorTicksLenEdit").arg(B), 0);
    AddStep(g, 4, a.MinorTicksLen);
    a.MinorTicksPenButton = PushButton(box, QStringLiteral("Ticks pen"), QStringLiteral("Minor%1TicksPenButton").arg(B));
    g->addWidget(a.MinorTicksPenButton, 5, 1);
    a.ShowMinorGridCheck = Check(box, QStringLiteral("Show minor grid"), QStringLiteral("%1AxisShowMinorGridCheck").arg(B));
    a.MinorGridPenButton = PushButton(box, QStringLiteral("Grid pen"), QStringLiteral("Minor%1GridPenButton").arg(B));
    g->addWidget(a.ShowMinorGridCheck, 6, 0);
    g->addWidget(a.MinorGridPenButton, 6, 1);
    a.MajorTicksLen = MakeStep(box, "Major ticks length", QStringLiteral("%1AxisMajorTicksLenEdit").arg(B), 0);
    AddStep(g, 7, a.MajorTicksLen);
    a.MajorTicksPenButton = PushButton(box, QStringLiteral("Ticks pen"), QStringLiteral("Major%1TicksPenButton").arg(B));
    g->addWidget(a.MajorTicksPenButton, 8, 1);
    a.ShowMajorGridCheck = Check(box, QStringLiteral("Show major grid"), QStringLiteral("%1AxisShowMajorGridCheck").arg(B));
    a.MajorGridPenButton = PushButton(box, QStringLiteral("Grid pen"), QStringLiteral("Major%1GridPenButton").arg(B));
    g->addWidget(a.ShowMajorGridCheck, 9, 0);
    g->addWidget(a.MajorGridPenButton, 9, 1);
    a.ShowValsCheck = Check(box, QStringLiteral("Show values on axis"), QStringLiteral("%1AxisShowValsCheck").arg(B));
    a.ValsFontButton = PushButton(box, QStringLiteral("Values font"), QStringLiteral("%1AxisValsFontButton").arg(B));
    g->addWidget(a.ShowValsCheck, 10, 0);
    g->addWidget(a.ValsFontButton, 10, 1);
    a.DigCountLabel = new QLabel(QStringLiteral("Num. dig."), box);
    a.DigCountEdit = new QLineEdit(box);
    a.DigCountEdit->setObjectName(QStringLiteral("%1AxisValsDigCountEdit").arg(B));
    a.SepLabel = new QLabel(QStringLiteral("Separation %"), box);
    a.SepEdit = new QLineEdit(box);
    a.SepEdit->setObjectName(QStringLiteral("%1AxisValsSepEdit").arg(B));
    auto* vrow = new QHBoxLayout();
    vrow->addWidget(a.DigCountLabel);
    vrow->addWidget(a.DigCountEdit);
    vrow->addWidget(a.SepLabel);
    vrow->addWidget(a.SepEdit);
    g->addLayout(vrow, 11, 0, 1, 2);

    for (QCheckBox* c : {a.ShowCheck, a.CustomIncrementCheck, a.ShowMinorGridCheck, a.ShowMajorGridCheck, a.ShowValsCheck})
        connect(c, &QCheckBox::clicked, this, [this] { WatchCompsEnabled(); });
    connect(a.TitleFontButton, &QPushButton::clicked, this, [this, k] { EditFont(AxisPrefs(k).FTitleFont); });
    connect(a.ValsFontButton, &QPushButton::clicked, this, [this, k] { EditFont(AxisPrefs(k).FLabelsFont); });
    connect(a.MinorTicksPenButton, &QPushButton::clicked, this, [this, k] { EditPen(AxisPrefs(k).FMinorTicksPen); });
    connect(a.MajorTicksPenButton, &QPushButton::clicked, this, [this, k] { EditPen(AxisPrefs(k).FMajorTicksPen); });
    connect(a.MinorGridPenButton, &QPushButton::clicked, this, [this, k] { EditPen(AxisPrefs(k).FMinorGridPen); });
    connect(a.MajorGridPenButton, &QPushButton::clicked, this, [this, k] { EditPen(AxisPrefs(k).FMajorGridPen); });
    return box;
}

TChartStyleForm::TChartStyleForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph style"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ColorDialog1 = new QColorDialog(this);
    auto* main = new QVBoxLayout(this);

    // General
    auto* general = new QGroupBox(QStringLiteral("General"), this);
    auto* gl = new QHBoxLayout(general);
    BackColorButton = Swatch(general, QStringLiteral("BackColorButton"));
    GraphTitleEdit = new QLineEdit(general);
    GraphTitleEdit->setObjectName("GraphTitleEdit");
    SpeedButton7 = new QPushButton(QStringLiteral("Font"), general);
    TitleBackColorButton = Swatch(general, QStringLiteral("TitleBackColorButton"));
    gl->addWidget(new QLabel(QStringLiteral("Background"), general));
    gl->addWidget(BackColorButton);
    gl->addWidget(new QLabel(QStringLiteral("Graph title"), general));
    gl->addWidget(GraphTitleEdit, 1);
    gl->addWidget(SpeedButton7);
    gl->addWidget(new QLabel(QStringLiteral("Title back color"), general));
    gl->addWidget(TitleBackColorButton);
    main->addWidget(general);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { EditFont(FChartPrefs.FChartNameFont); });

    // Axes
    auto* axes = new QGroupBox(QStringLiteral("Axes"), this);
    auto* al = new QHBoxLayout(axes);
    al->addWidget(BuildAxis(0, "Bottom", "X axis"));
    al->addWidget(BuildAxis(1, "Left", "Y axis"));
    main->addWidget(axes);

    auto* lower = new QHBoxLayout();
    // Lines
    LinesGroup = new QGroupBox(QStringLiteral("Lines"), this);
    auto* ll = new QGridLayout(LinesGroup);
    ShowLineCheck = Check(LinesGroup, QStringLiteral("Show line"), QStringLiteral("ShowLineCheck"));
    ll->addWidget(ShowLineCheck, 0, 0, 1, 2);
    LineWidth = MakeStep(LinesGroup, "Thickness", "LineWidthEdit", 1);
    AddStep(ll, 1, LineWidth);
    LineColorLabel = new QLabel(QStringLiteral("Color"), LinesGroup);
    LineColorButton = Swatch(LinesGroup, QStringLiteral("LineColorButton"));
    ll->addWidget(LineColorLabel, 2, 0);
    ll->addWidget(LineColorButton, 2, 1);
    LineStyleLabel = new QLabel(QStringLiteral("Style"), LinesGroup);
    LineStyleCombo = Combo(LinesGroup, kLineStyles, QStringLiteral("LineStyleCombo"));
    ll->addWidget(LineStyleLabel, 3, 0);
    ll->addWidget(LineStyleCombo, 3, 1);
    ShowLinePointsCheck = Check(LinesGroup, QStringLiteral("Show points"), QStringLiteral("ShowLinePointsCheck"));
    ll->addWidget(ShowLinePointsCheck, 4, 0, 1, 2);
    LinePointsSize = MakeStep(LinesGroup, "Size", "LinePointsSizeEdit", 1);
    AddStep(ll, 5, LinePointsSize);
    LinePointsColorLabel = new QLabel(QStringLiteral("Points color"), LinesGroup);
    LinePointsColorButton = Swatch(LinesGroup, QStringLiteral("LinePointsColorButton"));
    ll->addWidget(LinePointsColorLabel, 6, 0);
    ll->addWidget(LinePointsColorButton, 6, 1);
    LinePointsStyleLabel = new QLabel(QStringLiteral("Points style"), LinesGroup);
    LinePointsStyleCombo = Combo(LinesGroup, kPointStyles, QStringLiteral("LinePointsStyleCombo"));
    ll->addWidget(LinePointsStyleLabel, 7, 0);
    ll->addWidget(LinePointsStyleCombo, 7, 1);
    ShowLinePointsBorderCheck = Check(LinesGroup, QStringLiteral("With border"), QStringLiteral("ShowLinePointsBorderCheck"));
    LinePointsBorderPenButton = PushButton(LinesGroup, QStringLiteral("Border pen"), QStringLiteral("LinePointsBorderPenButton"));
    ll->addWidget(ShowLinePointsBorderCheck, 8, 0);
    ll->addWidget(LinePointsBorderPenButton, 8, 1);
    lower->addWidget(LinesGroup);

    // Verticals
    VerticalsGroup = new QGroupBox(QStringLiteral("Verticals"), this);
    auto* vl = new QGridLayout(VerticalsGroup);
    VertStyleCombo = Combo(VerticalsGroup, kBarStyles, QStringLiteral("VertStyleCombo"));
    vl->addWidget(new QLabel(QStringLiteral("Style"), VerticalsGroup), 0, 0);
    vl->addWidget(VertStyleCombo, 0, 1);
    VertWidth = MakeStep(VerticalsGroup, "Thickness", "VertWidthEdit", 1);
    AddStep(vl, 1, VertWidth);
    VertColorButton = Swatch(VerticalsGroup, QStringLiteral("VertColorButton"));
    vl->addWidget(new QLabel(QStringLiteral("Color"), VerticalsGroup), 2, 0);
    vl->addWidget(VertColorButton, 2, 1);
    ShowVertBorderCheck = Check(VerticalsGroup, QStringLiteral("With border"), QStringLiteral("ShowVertBorderCheck"));
    VertBorderPenButton = PushButton(VerticalsGroup, QStringLiteral("Border pen"), QStringLiteral("VertBorderPenButton"));
    vl->addWidget(ShowVertBorderCheck, 3, 0);
    vl->addWidget(VertBorderPenButton, 3, 1);
    vl->setRowStretch(4, 1);
    lower->addWidget(VerticalsGroup);

    // Marks
    MarksGroup = new QGroupBox(QStringLiteral("Marks"), this);
    auto* ml = new QGridLayout(MarksGroup);
    SpeedButton1 = new QPushButton(QStringLiteral("Font"), MarksGroup);
    MarksColorButton = Swatch(MarksGroup, QStringLiteral("MarksColorButton"));
    ml->addWidget(SpeedButton1, 0, 0);
    auto* mc = new QHBoxLayout();
    mc->addWidget(new QLabel(QStringLiteral("Back color"), MarksGroup));
    mc->addWidget(MarksColorButton);
    ml->addLayout(mc, 0, 1);
    MarksTranspCheck = Check(MarksGroup, QStringLiteral("Transparent"), QStringLiteral("MarksTranspCheck"));
    ml->addWidget(MarksTranspCheck, 1, 0, 1, 2);
    ShowMarksBorderCheck = Check(MarksGroup, QStringLiteral("With border"), QStringLiteral("ShowMarksBorderCheck"));
    MarksBorderPenButton = PushButton(MarksGroup, QStringLiteral("Border pen"), QStringLiteral("MarksBorderPenButton"));
    ml->addWidget(ShowMarksBorderCheck, 2, 0);
    ml->addWidget(MarksBorderPenButton, 2, 1);
    ShowMarksArrowsCheck = Check(MarksGroup, QStringLiteral("Visible arrows"), QStringLiteral("ShowMarksArrowsCheck"));
    SpeedButton3 = new QPushButton(QStringLiteral("Arrow pen"), MarksGroup);
    ml->addWidget(ShowMarksArrowsCheck, 3, 0);
    ml->addWidget(SpeedButton3, 3, 1);
    MarksArrowsLength = MakeStep(MarksGroup, "Arrow length", "MarksArrowsLengthEdit", 0);
    AddStep(ml, 4, MarksArrowsLength);
    MarksDigitNumber = MakeStep(MarksGroup, "Number of digits after decimal point", "MarksDigitNumberEdit", 0);
    AddStep(ml, 5, MarksDigitNumber);
    lower->addWidget(MarksGroup);
    main->addLayout(lower);

    auto* bar = new QHBoxLayout();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    ApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    bar->addStretch();
    for (QPushButton* b : {OkButton, CloseButton, ApplyButton, SaveButton}) bar->addWidget(b);
    main->addLayout(bar);

    for (TGrColorButton* s : {BackColorButton, TitleBackColorButton, LineColorButton, LinePointsColorButton,
                              VertColorButton, MarksColorButton})
        ConnectSwatch(s);
    for (QCheckBox* c : {ShowLineCheck, ShowLinePointsCheck, ShowLinePointsBorderCheck, ShowVertBorderCheck,
                         ShowMarksBorderCheck})
        connect(c, &QCheckBox::clicked, this, [this] { WatchCompsEnabled(); });
    connect(LinePointsBorderPenButton, &QPushButton::clicked, this, [this] { EditPen(FChartPrefs.FLinePointsBorderPen); });
    connect(VertBorderPenButton, &QPushButton::clicked, this, [this] { EditPen(FChartPrefs.FVerstBorderPen); });
    connect(MarksBorderPenButton, &QPushButton::clicked, this, [this] { EditPen(FChartPrefs.FMarksBorderPen); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { EditPen(FChartPrefs.FMarksArrowPen); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { EditFont(FChartPrefs.FMarksFont); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { UpdateChart(); });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (UpdateChart()) hide();
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { hide(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { Save(); });
    adjustSize();
    AlignForm(*this, 0, -0.95);
}

TChartStyleForm::~TChartStyleForm() = default;

void TChartStyleForm::EditOneLineChart(TChartView* chart, std::function<void()> updateproc, std::int32_t charttype) {
    FUpdateChartProc = std::move(updateproc);
    FChartType = charttype;
    FChart = chart;
    UpdateComps();
    show();
    raise();
}

void TChartStyleForm::UpdateComps() {
    if (!FChart) return;
    FChartPrefs.UpdateByChart(FChart->Chart());
    const TChartPrefs& p = FChartPrefs;
    BackColorButton->setColor(p.FChartColor);
    GraphTitleEdit->setText(Q(p.FChartName));
    TitleBackColorButton->setColor(p.FChartNameBackColor);
    for (int k = 0; k < 2; ++k) {
        TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
        const TChartAxisPrefs& ap = AxisPrefs(k);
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
    ShowLineCheck->setChecked(p.FLineVisible);
    LineWidth.Edit->setText(QString::number(p.FLinePen.Width));
    LineColorButton->setColor(p.FLinePen.Color);
    SetIndex(LineStyleCombo, static_cast<std::int32_t>(p.FLinePen.Style));
    ShowLinePointsCheck->setChecked(p.FShowLinePoints);
    LinePointsSize.Edit->setText(QString::number(p.FLinePointsSize));
    LinePointsColorButton->setColor(p.FLinePointsColor);
    SetIndex(LinePointsStyleCombo, p.FLinePointsStyle);
    ShowLinePointsBorderCheck->setChecked(p.FLinePointsBorderVisible);
    SetIndex(VertStyleCombo, p.FVertsStyle);
    VertWidth.Edit->setText(QString::number(p.FVertsWidth));
    VertColorButton->setColor(p.FVertsColor);
    ShowVertBorderCheck->setChecked(p.FVertsBorderVisible);
    MarksColorButton->setColor(p.FMarksBackColor);
    MarksTranspCheck->setChecked(p.FMarksTransparent);
    ShowMarksBorderCheck->setChecked(p.FMarksBorderVisible);
    ShowMarksArrowsCheck->setChecked(p.FMarksArrowsVisible);
    MarksArrowsLength.Edit->setText(QString::number(p.FMarksArrowsLength));
    MarksDigitNumber.Edit->setText(QString::number(p.FMarksDigitsCount));
    EnableWinControl(*LinesGroup, p.FLinesPresent);
    EnableWinControl(*VerticalsGroup, p.FVerticalsPresent);
    EnableWinControl(*MarksGroup, p.FMarksPresent);
    WatchCompsEnabled();
}

void TChartStyleForm::WatchCompsEnabled() {
    for (int k = 0; k < 2; ++k) {
        const TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
        const bool shown = a.ShowCheck->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(a.TitleLabel), static_cast<QWidget*>(a.TitleEdit),
                           static_cast<QWidget*>(a.TitleFontButton), static_cast<QWidget*>(a.MinorTicksPenButton),
                           static_cast<QWidget*>(a.MajorTicksPenButton), static_cast<QWidget*>(a.CustomIncrementCheck),
                           static_cast<QWidget*>(a.ShowMinorGridCheck), static_cast<QWidget*>(a.ShowMajorGridCheck),
                           static_cast<QWidget*>(a.ShowValsCheck)})
            w->setEnabled(shown);
        a.MinorTicksCount.SetEnabled(shown);
        a.MinorTicksLen.SetEnabled(shown);
        a.MajorTicksLen.SetEnabled(shown);
        a.IncrementEdit->setEnabled(shown && a.CustomIncrementCheck->isChecked());
        a.MinorGridPenButton->setEnabled(shown && a.ShowMinorGridCheck->isChecked());
        a.MajorGridPenButton->setEnabled(shown && a.ShowMajorGridCheck->isChecked());
        const bool vals = shown && a.ShowValsCheck->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(a.ValsFontButton), static_cast<QWidget*>(a.DigCountLabel),
                           static_cast<QWidget*>(a.DigCountEdit), static_cast<QWidget*>(a.SepLabel),
                           static_cast<QWidget*>(a.SepEdit)})
            w->setEnabled(vals);
    }
    if (FChartPrefs.FLinesPresent) {
        const bool line = ShowLineCheck->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(LineStyleLabel), static_cast<QWidget*>(LineStyleCombo),
                           static_cast<QWidget*>(LineColorLabel), static_cast<QWidget*>(LineColorButton)})
            w->setEnabled(line);
        LineWidth.SetEnabled(line);
        const bool points = ShowLinePointsCheck->isChecked();
        LinePointsSize.SetEnabled(points);
        for (QWidget* w : {static_cast<QWidget*>(LinePointsColorLabel), static_cast<QWidget*>(LinePointsColorButton),
                           static_cast<QWidget*>(LinePointsStyleLabel), static_cast<QWidget*>(LinePointsStyleCombo),
                           static_cast<QWidget*>(ShowLinePointsBorderCheck)})
            w->setEnabled(points);
        LinePointsBorderPenButton->setEnabled(points && ShowLinePointsBorderCheck->isChecked());
    }
    if (FChartPrefs.FVerticalsPresent) VertBorderPenButton->setEnabled(ShowVertBorderCheck->isChecked());
    if (FChartPrefs.FMarksPresent) MarksBorderPenButton->setEnabled(ShowMarksBorderCheck->isChecked());
}

bool TChartStyleForm::UpdateChart() {
    if (!FChart) return false;
    TChartPrefs p = FChartPrefs;
    try {
        p.FChartColor = BackColorButton->color();
        p.FChartName = S(GraphTitleEdit);
        p.FChartNameBackColor = TitleBackColorButton->color();
        for (int k : {1, 0}) {  // the Y axis first, then the X axis
            const TAxisStyleControls& a = Axes[static_cast<std::size_t>(k)];
            TChartAxisPrefs& ap = k == 0 ? p.FBottomAxis : p.FLeftAxis;
            (k == 0 ? p.FShowBottomAxis : p.FShowLeftAxis) = a.ShowCheck->isChecked();
            ap.FTitle = S(a.TitleEdit);
            ap.FMinorTicksCount = StrToInt(S(a.MinorTicksCount.Edit));
            ap.FUseCustomIncrement = a.CustomIncrementCheck->isChecked();
            ap.FCustomIncrement = StrToFloat(S(a.IncrementEdit));
            ap.FMinorTicksLength = StrToInt(S(a.MinorTicksLen.Edit));
            ap.FShowMinorGrid = a.ShowMinorGridCheck->isChecked();
            ap.FMajorTicksLength = StrToInt(S(a.MajorTicksLen.Edit));
            ap.FShowMajorGrid = a.ShowMajorGridCheck->isChecked();
            ap.FShowLabels = a.ShowValsCheck->isChecked();
            ap.FLabelsDigNum = StrToInt(S(a.DigCountEdit));
            ap.FLabelsSep = StrToFloat(S(a.SepEdit));
        }
        p.FLineVisible = ShowLineCheck->isChecked();
        p.FLinePen.Width = StrToInt(S(LineWidth.Edit));
        p.FLinePen.Color = LineColorButton->color();
        p.FLinePen.Style = static_cast<TPenStyle>(IndexOr(LineStyleCombo, static_cast<std::int32_t>(p.FLinePen.Style)));
        p.FShowLinePoints = ShowLinePointsCheck->isChecked();
        p.FLinePointsSize = StrToInt(S(LinePointsSize.Edit));
        p.FLinePointsColor = LinePointsColorButton->color();
        p.FLinePointsStyle = IndexOr(LinePointsStyleCombo, p.FLinePointsStyle);
        p.FLinePointsBorderVisible = ShowLinePointsBorderCheck->isChecked();
        p.FVertsStyle = IndexOr(VertStyleCombo, p.FVertsStyle);
        p.FVertsWidth = StrToInt(S(VertWidth.Edit));
        p.FVertsColor = VertColorButton->color();
        p.FVertsBorderVisible = ShowVertBorderCheck->isChecked();
        p.FMarksBackColor = MarksColorButton->color();
        p.FMarksTransparent = MarksTranspCheck->isChecked();
        p.FMarksBorderVisible = ShowMarksBorderCheck->isChecked();
        p.FMarksArrowsVisible = ShowMarksArrowsCheck->isChecked();
        p.FMarksArrowsLength = StrToInt(S(MarksArrowsLength.Edit));
        p.FMarksDigitsCount = StrToInt(S(MarksDigitNumber.Edit));
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    const std::int32_t olddigits = FChartPrefs.FMarksDigitsCount;
    FChartPrefs = p;
    FChartPrefs.UpdateChart(FChart->Chart());
    FChart->Changed();
    if (FChartPrefs.FMarksDigitsCount != olddigits && FUpdateChartProc) FUpdateChartProc();
    return true;
}

bool TChartStyleForm::Save() {
    if (!UpdateChart()) return false;
    try {
        FChartPrefs.SaveToFile(ChartStyleSavePath(FChartType));
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

TChartStyleForm& ChartStyleForm() {
    static QPointer<TChartStyleForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
