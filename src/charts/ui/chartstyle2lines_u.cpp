// The two-line chart style editor.
#include "charts/ui/chartstyle2lines_u.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/qm_exception.h"
#include "platform/ui/chart_view.h"
#include "platform/ui_services.h"
#include "styles/ui/longlived_windows.h"

namespace qm {

TChartStyle2linesForm::TChartStyle2linesForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph style"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ColorDialog1 = new QColorDialog(this);
    auto* main = new QVBoxLayout(this);
    auto watch = [this] { WatchCompsEnabled(); };
    Head.Build(this, main, ColorDialog1, []() -> TChartPrefsHead& { return CustomGraphPrefs; }, watch);
    auto* curves = new QHBoxLayout();
    curves->addWidget(Line1.Build(this, QStringLiteral("Line 1"), QStringLiteral("Line1"), ColorDialog1,
                                  []() -> TPen& { return CustomGraphPrefs.FLine1PointsBorderPen; }, watch));
    curves->addWidget(Line2.Build(this, QStringLiteral("Line 2"), QStringLiteral("Line2"), ColorDialog1,
                                  []() -> TPen& { return CustomGraphPrefs.FLine2PointsBorderPen; }, watch));
    main->addLayout(curves);
    Buttons.Build(this, main, [this] { return UpdateChart(); }, [this] { Save(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TChartStyle2linesForm::~TChartStyle2linesForm() = default;

void TChartStyle2linesForm::Edit2LinesChart(TChartView* chart, std::function<void()> updateproc) {
    FChart = chart;
    FUpdateChartProc = std::move(updateproc);
    UpdateComps();
    show();
    raise();
}

void TChartStyle2linesForm::UpdateComps() {
    if (FChart) CustomGraphPrefs.UpdateByChart(FChart->Chart());
    Head.Fill(CustomGraphPrefs);
    Line1.Fill(CustomGraphPrefs.Line(1));
    Line2.Fill(CustomGraphPrefs.Line(2));
    WatchCompsEnabled();
}

void TChartStyle2linesForm::WatchCompsEnabled() {
    Head.WatchCompsEnabled();
    Line1.WatchCompsEnabled();
    Line2.WatchCompsEnabled();
}

bool TChartStyle2linesForm::UpdateChart() {
    try {
        Head.Read(CustomGraphPrefs);
        for (const auto& [curve, controls] : {std::pair{1, &Line1}, std::pair{2, &Line2}}) {
            // The fields read before a faulty box stay in the style.
            TChartLinePrefs l = CustomGraphPrefs.Line(curve);
            try {
                controls->Read(l);
            } catch (...) {
                CustomGraphPrefs.SetLine(curve, l);
                throw;
            }
            CustomGraphPrefs.SetLine(curve, l);
        }
    } catch (const Exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    if (FChart) {
        CustomGraphPrefs.UpdateChart(FChart->Chart());
        FChart->Changed();
    }
    return true;
}

bool TChartStyle2linesForm::Save() {
    return ApplyAndSave([this] { return UpdateChart(); }, [] { CustomGraphPrefs.SaveToFile(); });
}

TChartStyle2linesForm& ChartStyle2linesForm() {
    static QPointer<TChartStyle2linesForm> form;
    return LongLivedWindow(form);
}

}  // namespace qm
