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

// Builds the style dialog and carries one TChartPrefs between a chart and the controls.
// EditOneLineChart stores the target and calls UpdateComps, which loads FChartPrefs from the chart
// and fills the controls from it. UpdateChart goes the other way through a local copy, and Save
// writes FChartPrefs once an apply has run. Pen and font buttons edit FChartPrefs directly, so it
// can be ahead of the chart until the next apply.
constexpr const char* kBarStyles[] = {"Rectangle", "Pyramid", "Invert. pyramid", "Cylinder",
                                      "Ellipse",   "Arrow",   "Rect. gradient",  "Cone"};

template <class TWidget>
TWidget* Named(TWidget* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
QCheckBox* Check(QWidget* parent, const char* text, const char* name) {
    return Named(new QCheckBox(QString::fromUtf8(text), parent), QString::fromUtf8(name));
}
QPushButton* PushButton(QWidget* parent, const char* text, const char* name) {
    return Named(new QPushButton(QString::fromUtf8(text), parent), QString::fromUtf8(name));
}

}  // namespace

TChartStyleForm::TChartStyleForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph style"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Made before the builders below run, because Head, Lines and the two swatches all receive
    // this one dialog.
    ColorDialog1 = new QColorDialog(this);
    auto* main = new QVBoxLayout(this);
    Head.Build(this, main, ColorDialog1, [this]() -> TChartPrefsHead& { return FChartPrefs; },
               [this] { WatchCompsEnabled(); });
    auto* lower = new QHBoxLayout();
    lower->addWidget(Lines.Build(this, QStringLiteral("Lines"), QStringLiteral("Line"), ColorDialog1,
                                 [this]() -> TPen& { return FChartPrefs.FLinePointsBorderPen; },
                                 [this] { WatchCompsEnabled(); }));

    // Verticals
    VerticalsGroup = new QGroupBox(QStringLiteral("Verticals"), this);
    auto* vl = new QGridLayout(VerticalsGroup);
    VertStyleCombo = Named(new QComboBox(VerticalsGroup), QStringLiteral("VertStyleCombo"));
    // The position in the list is the stored style number: picking "Cylinder" puts 3 in
    // FVertsStyle, and UpdateComps selects item 3 again. Reordering the names would change what
    // existing numbers show.
    for (const char* item : kBarStyles) VertStyleCombo->addItem(QString::fromUtf8(item));
    vl->addWidget(new QLabel(QStringLiteral("Style"), VerticalsGroup), 0, 0);
    vl->addWidget(VertStyleCombo, 0, 1);
    VertWidth = MakeStepEdit(this, VerticalsGroup, QStringLiteral("Thickness"), QStringLiteral("VertWidthEdit"), 1);
    AddStepEdit(vl, 1, VertWidth);
    VertColorButton = Named(new TGrColorButton(VerticalsGroup), QStringLiteral("VertColorButton"));
    vl->addWidget(new QLabel(QStringLiteral("Color"), VerticalsGroup), 2, 0);
    vl->addWidget(VertColorButton, 2, 1);
    ShowVertBorderCheck = Check(VerticalsGroup, "With border", "ShowVertBorderCheck");
    VertBorderPenButton = PushButton(VerticalsGroup, "Border pen", "VertBorderPenButton");
    vl->addWidget(ShowVertBorderCheck, 3, 0);
    vl->addWidget(VertBorderPenButton, 3, 1);
    // Row 4 holds no widget; its stretch takes the spare height and keeps rows 0 to 3 together at
    // the top.
    vl->setRowStretch(4, 1);
    lower->addWidget(VerticalsGroup);

    // Marks
    MarksGroup = new QGroupBox(QStringLiteral("Marks"), this);
    auto* ml = new QGridLayout(MarksGroup);
    SpeedButton1 = new QPushButton(QStringLiteral("Font"), MarksGroup);
    MarksColorButton = Named(new TGrColorButton(MarksGroup), QStringLiteral("MarksColorButton"));
    ml->addWidget(SpeedButton1, 0, 0);
    auto* mc = new QHBoxLayout();
    mc->addWidget(new QLabel(QStringLiteral("Back color"), MarksGroup));
    mc->addWidget(MarksColorButton);
    ml->addLayout(mc, 0, 1);
    MarksTranspCheck = Check(MarksGroup, "Transparent", "MarksTranspCheck");
    ml->addWidget(MarksTranspCheck, 1, 0, 1, 2);
    ShowMarksBorderCheck = Check(MarksGroup, "With border", "ShowMarksBorderCheck");
    MarksBorderPenButton = PushButton(MarksGroup, "Border pen", "MarksBorderPenButton");
    ml->addWidget(ShowMarksBorderCheck, 2, 0);
    ml->addWidget(MarksBorderPenButton, 2, 1);
    ShowMarksArrowsCheck = Check(MarksGroup, "Visible arrows", "ShowMarksArrowsCheck");
    SpeedButton3 = new QPushButton(QStringLiteral("Arrow pen"), MarksGroup);
    ml->addWidget(ShowMarksArrowsCheck, 3, 0);
    ml->addWidget(SpeedButton3, 3, 1);
    MarksArrowsLength =
        MakeStepEdit(this, MarksGroup, QStringLiteral("Arrow length"), QStringLiteral("MarksArrowsLengthEdit"), 0);
    AddStepEdit(ml, 4, MarksArrowsLength);
    MarksDigitNumber = MakeStepEdit(this, MarksGroup, QStringLiteral("Number of digits after decimal point"),
                                    QStringLiteral("MarksDigitNumberEdit"), 0);
    AddStepEdit(ml, 5, MarksDigitNumber);
    lower->addWidget(MarksGroup);
    main->addLayout(lower);

    Buttons.Build(this, main, [this] { return UpdateChart(); }, [this] { Save(); });

    for (TGrColorButton* s : {VertColorButton, MarksColorButton}) ConnectSwatch(this, ColorDialog1, s);
    // clicked comes only from the user, not from setChecked, so UpdateComps can fill the boxes
    // without triggering this and calls WatchCompsEnabled itself when done.
    for (QCheckBox* c : {ShowVertBorderCheck, ShowMarksBorderCheck})
        connect(c, &QCheckBox::clicked, this, [this] { WatchCompsEnabled(); });
    // These pens and the marks font have no control that UpdateChart reads; its copy of
    // FChartPrefs brings them along. Calling UpdateComps before an apply reloads FChartPrefs from
    // the chart instead.
    connect(VertBorderPenButton, &QPushButton::clicked, this, [this] { EditStylePen(FChartPrefs.FVerstBorderPen); });
    connect(MarksBorderPenButton, &QPushButton::clicked, this, [this] { EditStylePen(FChartPrefs.FMarksBorderPen); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { EditStylePen(FChartPrefs.FMarksArrowPen); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { EditStyleFont(this, FChartPrefs.FMarksFont); });
    adjustSize();
    AlignForm(*this, 0, -0.95);
}

TChartStyleForm::~TChartStyleForm() = default;

// The fields are set first because UpdateComps reads FChart. The call returns while the window
// stays open, and a second call retargets the same form and drops edits not yet applied. The chart
// is held by plain pointer and is not owned, so it must outlive its use here. With a null chart
// the controls keep their old contents.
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
    Head.Fill(p);
    Lines.Fill(p);
    SetComboIndex(VertStyleCombo, p.FVertsStyle);
    VertWidth.Edit->setText(QString::number(p.FVertsWidth));
    VertColorButton->setColor(p.FVertsColor);
    ShowVertBorderCheck->setChecked(p.FVertsBorderVisible);
    MarksColorButton->setColor(p.FMarksBackColor);
    MarksTranspCheck->setChecked(p.FMarksTransparent);
    ShowMarksBorderCheck->setChecked(p.FMarksBorderVisible);
    ShowMarksArrowsCheck->setChecked(p.FMarksArrowsVisible);
    MarksArrowsLength.Edit->setText(QString::number(p.FMarksArrowsLength));
    MarksDigitNumber.Edit->setText(QString::number(p.FMarksDigitsCount));
    EnableWinControl(*Lines.Group, p.FLinesPresent);
    EnableWinControl(*VerticalsGroup, p.FVerticalsPresent);
    EnableWinControl(*MarksGroup, p.FMarksPresent);
    WatchCompsEnabled();
}

// A part the chart lacks is skipped, so its pen button keeps the state UpdateComps gave it even
// when its border box is checked.
void TChartStyleForm::WatchCompsEnabled() {
    Head.WatchCompsEnabled();
    if (FChartPrefs.FLinesPresent) Lines.WatchCompsEnabled();
    if (FChartPrefs.FVerticalsPresent) VertBorderPenButton->setEnabled(ShowVertBorderCheck->isChecked());
    if (FChartPrefs.FMarksPresent) MarksBorderPenButton->setEnabled(ShowMarksBorderCheck->isChecked());
}

bool TChartStyleForm::UpdateChart() {
    if (!FChart) return false;
    // Reading into a copy means an Exception halfway leaves FChartPrefs as it was: with a good
    // thickness but a bad arrow length, neither is kept. Starting from FChartPrefs also carries
    // over the values that no control here holds.
    TChartPrefs p = FChartPrefs;
    try {
        Head.Read(p);
        Lines.Read(p);
        p.FVertsStyle = ComboIndexOr(VertStyleCombo, p.FVertsStyle);
        p.FVertsWidth = EditInt(VertWidth.Edit);
        p.FVertsColor = VertColorButton->color();
        p.FVertsBorderVisible = ShowVertBorderCheck->isChecked();
        p.FMarksBackColor = MarksColorButton->color();
        p.FMarksTransparent = MarksTranspCheck->isChecked();
        p.FMarksBorderVisible = ShowMarksBorderCheck->isChecked();
        p.FMarksArrowsVisible = ShowMarksArrowsCheck->isChecked();
        p.FMarksArrowsLength = EditInt(MarksArrowsLength.Edit);
        p.FMarksDigitsCount = EditInt(MarksDigitNumber.Edit);
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    // Taken before the assignment overwrites it. Going from 2 digits to 3 calls FUpdateChartProc;
    // applying 2 again does not.
    const std::int32_t olddigits = FChartPrefs.FMarksDigitsCount;
    FChartPrefs = p;
    FChartPrefs.UpdateChart(FChart->Chart());
    // The style goes to the chart before Changed is called, and the notification comes last, so
    // its receiver finds FChartPrefs and the chart already updated.
    FChart->Changed();
    if (FChartPrefs.FMarksDigitsCount != olddigits && FUpdateChartProc) FUpdateChartProc();
    return true;
}

// The second step reads FChartPrefs after UpdateChart has committed the controls to it, so the
// file holds the values just applied. FChartType, set by EditOneLineChart, selects the path.
bool TChartStyleForm::Save() {
    return ApplyAndSave([this] { return UpdateChart(); },
                        [this] { FChartPrefs.SaveToFile(ChartStyleSavePath(FChartType)); });
}

// QPointer turns null by itself if the form is destroyed, so a stale pointer is never handed to
// LongLivedWindow.
TChartStyleForm& ChartStyleForm() {
    static QPointer<TChartStyleForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
