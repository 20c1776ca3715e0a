#pragma once
// The graph window: one line of points, y against x, for the results of a job (energies
// and gradients along a scan, a geometric parameter along a scan, the convergence of an
// optimisation, the SCF energy per cycle, energies and geometric parameters of a
// dynamics run) or for any x/y series another window hands over. Beside the chart a
// two-column table lists the points; energies can be recounted relative to their
// minimum in kcal/mol, kJ/mol, eV or hartree. It is not modal and stays above the
// program's other windows; one instance, made on first use (ScanGraphForm).
//
// The entries gather their points with the headless functions of charts/
// scangraph_data.h (qmprobe's `graph` gives the same data) and hand them to one drawing
// routine. An entry that does not fit the job (wrong job type, no steps, no SCF cycles)
// leaves the window as it was and does not show it. The scan and optimisation entries
// load the scan-graph style file ("scangraphstyle1.bin") first; the others keep the
// chart's look.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartPrefs_u.h"
#include "charts/scangraph_data.h"
#include "charts/ui/chartwindow_parts.h"
#include "foundation/arrays.h"

class QPushButton;

namespace qm {

class TChartView;
class TJobData;
class TLineSeries;
class TOriginGrid;
class TStepGeometry;

class TScanGraphForm : public QWidget, public TChartButtonBar, public TRecountControls {
    Q_OBJECT
public:
    explicit TScanGraphForm(QWidget* parent = nullptr);
    ~TScanGraphForm() override;

    // ---- entries (jobs are indexes into ResultData; scannum a scan part of the job)
    void ViewScanGraph(std::int32_t jobnum, std::int32_t graphtype);
    void ViewScanParamFromStepGraph(std::int32_t jobnum, const TVariInfo& paramvari);
    void ViewScanFromParamGraph(std::int32_t jobnum, const TVariInfo& paramvari);
    void ViewOptGraph(std::int32_t jobnum, std::int32_t scannum, std::int32_t graphtype);
    void ViewSCFConvergenceGraph(std::int32_t jobnum, const TStepGeometry* geometry);
    // The dynamics parameter graphs apply every step of the part to the current molecule
    // (which shows the part's last step afterwards).
    void ViewBOMD1GeomParamGraph(std::int32_t jobnum, std::int32_t scannum, const TVariInfo& vari);
    void ViewBOMD2GeomParamGraph(std::int32_t jobnum, std::int32_t scannum, const TVariInfo& vari1,
                                 const TVariInfo& vari2);
    void ViewBOMDGraph(std::int32_t jobnum, std::int32_t scannum, std::int32_t graphtype);
    // Complete points (as many as both arrays hold).
    void ViewCustomDataGraph(const TDoubleArray& xvals, const TDoubleArray& yvals, const std::string& chartname,
                             const std::string& xname, const std::string& yname, bool enrecountenabled);
    // Points with every x; a y where hasyvalues is true.
    void ViewCustomGraph(const TDoubleArray& XValues, const TDoubleArray& YValues, const TBoolArray& hasyvalues,
                         const std::string& chartname, const std::string& xname, const std::string& yname,
                         std::int32_t recounttype);
    // The drawing routine: a flag 1 in falsex or falsey marks that x or y as missing.
    void ViewCustomGraph(const TDoubleArray& XValues, const TDoubleArray& YValues, const TIntArray& falsex,
                         const TIntArray& falsey, const std::string& chartname, const std::string& xname,
                         const std::string& yname, std::int32_t recounttype);

    // ---- state
    std::int32_t fJobNum = 0;
    TScanGraphTable FTable;  // the points, the recount and the table's texts
    TChartPrefs FChartPrefs;
    std::vector<std::string> FStr;  // the text of "Copy text"

    // ---- controls
    TChartView* Chart1 = nullptr;
    TLineSeries* Series1 = nullptr;
    TOriginGrid* StringGrid1 = nullptr;
    // (the recount controls and the chart's button bar: the bases)
    QPushButton* Button2 = nullptr;  // Copy text
    QPushButton* Button4 = nullptr;  // Copy
    QPushButton* Button3 = nullptr;  // Close

    // ---- actions of the controls (also called by tests)
    void RecountECheckClick();
    void RecountTypeChanged(int index);
    // "Ok": the typed factors; false (nothing redrawn) when one is no number.
    bool SetTypedFactors();
    // "Copy text" and "Copy".
    void CopyText();
    void ShowStyleEditor();
    void ShowPointerPosition(QPoint pos);
    // Shows the recount controls enabled or not (the check box follows, as a click).
    void EnableRecountEComps(bool enable);

private:
    void BuildControls();
    void ShowEntry(const TScanGraphEntry& entry);
    // The entry `gather` makes of job jobnum, shown; nothing for a job outside ResultData
    // or an entry that does not fit. `molchanged`: the entry applied steps to the current
    // molecule, which is drawn again.
    void ShowJobEntry(std::int32_t jobnum, const std::function<std::optional<TScanGraphEntry>(TJobData&)>& gather,
                      bool molchanged = false);
    void DrawPoints(std::vector<TScanGraphPoint> points, const std::string& chartname, const std::string& xname,
                    const std::string& yname, std::int32_t recounttype);
    void UpdateRecountFactors();
    void UpdateChart();
    void Rescale();
    void SetYHeading(const std::string& heading);
    void WatchRecountEnabled();
    void ShowToFront();
};

// The one graph window, made on first use.
TScanGraphForm& ScanGraphForm();

}  // namespace qm
