// Controls shared by the chart windows.
#include "charts/ui/chartwindow_parts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "charts/scangraph_data.h"
#include "charts/ui/chartdialogs_u.h"
#include "platform/ui/chart_view.h"

namespace qm {

// Builds rows of controls that chart windows place in their own layouts. Each builder creates the
// widgets as children of the given owner, so Qt deletes them with it, and leaves the pointers in
// the caller's variables or the struct's fields. The chart bar wires its range, frame and copy
// buttons itself; StyleButton, the recount controls, Help and Close are left for the window to
// connect. EnableRecountFactors uses the recount pointers, so BuildRecountControls must run first.
void AddHelpCloseRow(QWidget* owner, QBoxLayout* layout, QPushButton*& help, QPushButton*& close) {
    auto* row = new QHBoxLayout();
    help = new QPushButton(QStringLiteral("Help"), owner);
    close = new QPushButton(QStringLiteral("Close"), owner);
    row->addStretch();
    row->addWidget(help);
    row->addWidget(close);
    layout->addLayout(row);
}

void TChartButtonBar::BuildChartButtonBar(QWidget* owner, QBoxLayout* layout, TChartView* chart,
                                          std::vector<TAxisKind> automatic) {
    auto* bar = new QHBoxLayout();
    SpeedButton1 = new QToolButton(owner);
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton1->setToolTip(QStringLiteral("Automatic ranges"));
    SpeedButton2 = new QPushButton(QStringLiteral("Set custom frame"), owner);
    StyleButton = new QPushButton(QStringLiteral("Style"), owner);
    Button1 = new QPushButton(QStringLiteral("Copy picture"), owner);
    PosLabel = new QLabel(owner);
    PosLabel->setMinimumWidth(260);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, StyleButton, Button1})
        bar->addWidget(w);
    bar->addWidget(PosLabel, 1);
    layout->addLayout(bar);
    // The lambda keeps its own copy of `automatic`, because the parameter is gone when the click
    // comes. The chart is captured as a bare pointer and must live as long as the button can be
    // clicked. Axes outside the list keep their setting.
    QObject::connect(SpeedButton1, &QToolButton::clicked, owner, [chart, automatic] {
        for (TAxisKind kind : automatic) chart->Chart().Axis(kind).Automatic = true;
        chart->Changed();
    });
    QObject::connect(SpeedButton2, &QPushButton::clicked, owner, [chart] {
        // EnsureLayout runs before the frame dialog gets the chart; Changed follows only when the
        // dialog reports true.
        chart->EnsureLayout();
        if (ChooseChartFrameForm().UpdateChartFrame(chart->Chart())) chart->Changed();
    });
    QObject::connect(Button1, &QPushButton::clicked, owner, [chart] { chart->CopyPicture(); });
}

void TRecountControls::BuildRecountControls(QWidget* owner, QBoxLayout* layout, const QString& substr,
                                            const QString& mult) {
    RecountECheck = new QCheckBox(QStringLiteral("Recount energy"), owner);
    layout->addWidget(RecountECheck);
    auto* units = new QHBoxLayout();
    StandUnitsLabel = new QLabel(QStringLiteral("Standard units"), owner);
    StandERecountTypeCombo = new QComboBox(owner);
    for (const char* item : cRecountItems) StandERecountTypeCombo->addItem(QString::fromUtf8(item));
    // Set after the items are added: an empty QComboBox has no index 1 to select.
    StandERecountTypeCombo->setCurrentIndex(1);
    units->addWidget(StandUnitsLabel);
    units->addWidget(StandERecountTypeCombo, 1);
    layout->addLayout(units);
    auto* factors = new QHBoxLayout();
    // The row reads as the formula: with 3 and 2 typed in, an energy of 5 becomes (5-3)*2 = 4.
    E1Label = new QLabel(QStringLiteral("E1=(E-"), owner);
    SubstrECoefEdit = new QLineEdit(substr, owner);
    E1MultLabel = new QLabel(QStringLiteral(")*"), owner);
    MultECoefEdit = new QLineEdit(mult, owner);
    SetScaleCoefButton = new QPushButton(QStringLiteral("Ok"), owner);
    SetScaleCoefButton->setMaximumWidth(40);
    factors->addWidget(E1Label);
    factors->addWidget(SubstrECoefEdit, 3);
    factors->addWidget(E1MultLabel);
    factors->addWidget(MultECoefEdit, 2);
    factors->addWidget(SetScaleCoefButton);
    layout->addLayout(factors);
}

// RecountECheck is left out, so the user can still switch the recount back on.
void TRecountControls::EnableRecountFactors(bool enabled) const {
    for (QWidget* w : std::initializer_list<QWidget*>{StandUnitsLabel, StandERecountTypeCombo, SubstrECoefEdit,
                                                      MultECoefEdit, E1Label, E1MultLabel, SetScaleCoefButton})
        w->setEnabled(enabled);
}

}  // namespace qm
