// The result tree window: the trajectory tools of the job, scan and top nodes (export,
// clipboard, growing, duplicating and comparing trajectories, velocities and forces) and
// the per-step graphs and tables of a trajectory, with the dynamics graphs.
#include <QCheckBox>

#include <functional>
#include <QTreeWidget>

#include "app/ui/Form.h"
#include "app/ui/Get2Strings_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/scangraph_u.h"
#include "charts/ui/spectrum_u.h"
#include "charts/ui/tablewindows_u.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "foundation/outproc_u.h"
#include "foundation/qm_exception.h"
#include "molecule/varigeometry.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"
#include "resulttree/TrajectoryTools.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/resulttree_toolhooks.h"
#include "resulttree/ui/withresultdata_u.h"

namespace qm {

namespace {

// The focused scan node; any other node raises "Error".
TStepsCommonNodeData& FocusedScan() {
    // A dynamic_cast of a null pointer gives null, so an empty focus and a node of another kind
    // take the same path. The Job() test lets the callers dereference node.Job() without a check
    // of their own; they all call this inside RunShowingErrors.
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    if (node == nullptr || node->Job() == nullptr) throw Exception("Error");
    return *node;
}

// Shows a table with one fixed header row.
void ShowHeaderTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                     const std::string& caption) {
    // The column count comes from the header alone, so no data row may be wider than the header.
    // Grid row 0 holds the header and data row r goes to grid row r + 1: 10 rows under a header of
    // 3 names make a grid of 11 rows and 3 columns.
    TStandTableShowForm& form = StandTableShowForm();
    TOriginGrid& grid = *form.DataGrid;
    grid.Clear();
    grid.SetColCount(static_cast<std::int32_t>(header.size()));
    grid.SetRowCount(static_cast<std::int32_t>(rows.size()) + 1);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    for (std::size_t c = 0; c < header.size(); ++c) grid.SetCell(static_cast<std::int32_t>(c), 0, header[c]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCell(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r) + 1, rows[r][c]);
    form.DoShowTable(caption);
}

std::string Number(double v) {
    // %g keeps six significant digits and drops trailing zeros, so 0.5 stays "0.5" and 1234567
    // becomes "1.23457e+06". The longest such text is far below 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

void Tresultdataform::ExportToM3NCoordTableActionExecute() {
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    auto table = CoordinatesTable(*traj);
    if (table.empty()) return;
    // The first row of the table is its header. The move leaves an empty row at the front, which
    // the erase must take away, or the grid would show a blank first data row. The empty test
    // above has to come before front().
    const std::vector<std::string> header = std::move(table.front());
    table.erase(table.begin());
    ShowHeaderTable(header, table, "Atomic coordinates in trajectory");
}

void Tresultdataform::ExportToMXYZCoordsActionExecute() {
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(false);
    if (!traj) return;
    RunShowingErrors([&] {
        const TMXYZTrajectory mxyz = traj->ConvertToMXYZTrajectory();
        std::string name = Ui().AskSaveFileName("Save " + mxyz.GetStandName() + ".xyz", ".xyz files (*.xyz);;All files (*)");
        // An empty name means that no file was chosen. The return leaves only the lambda, and
        // nothing has been written by then.
        if (name.empty()) return;
        std::filesystem::path path(name);
        // The extension is added just when the name has none: "run1" becomes "run1.xyz", while
        // "run1.txt" is kept as typed. A name such as "run.v2" counts as having an extension too.
        if (!path.has_extension()) path.replace_extension(".xyz");
        mxyz.SaveToMultXYZFile(path, true);
    });
}

void Tresultdataform::CopyCurTrajToClipboardActionExecute() {
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(false);
    if (!traj) return;
    traj->ConvertToMXYZTrajectory().CopyToClipboardAsMultXYZ();
}

void Tresultdataform::AppendTrajFromClpbrdActionExecute() {
    RunShowingErrors([&] {
        TStepsCommonNodeData& node = FocusedScan();
        // The scan number and the job are taken from the node up front, so the steps after the
        // insertion don't need the node any more.
        const std::int32_t scannum = node.fscannum;
        TJobData& job = *node.Job();
        const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
        if (!traj) return;
        TMXYZTrajectory current = traj->ConvertToMXYZTrajectory();
        current.CountBondsForAll();
        const TMXYZTrajectory pasted = GetMXYZTrajectoryFromClipboard();
        // The job is changed only further down, so a clipboard without a trajectory leaves the
        // scan as it was.
        if (pasted.Count() == 0) return;
        current.AppendOtherTrajectory(pasted);
        // The joined trajectory holds the scan's own steps first and the pasted ones after them,
        // and it goes to the job under the number of the focused scan. The tree and the scene are
        // refreshed after this, since they have to show the changed job.
        job.InsertMXYZTrajectoryToScanStep(current, scannum);
        UpdateWithData();
        GenerateScene();
        FMainForm.OrderDrawing(true);
        FMainForm.SetViewMode(FMainForm.GetViewMode());
    });
}

void Tresultdataform::PasteAndCompareTrajActionExecute(std::int32_t tag) {
    RunShowingErrors([&] {
        // Called for its check alone: it raises the error when the focus is not on a scan node,
        // before the clipboard is read.
        FocusedScan();
        const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
        if (!traj) return;
        const TMXYZTrajectory current = traj->ConvertToMXYZTrajectory();
        const TMXYZTrajectory pasted = GetMXYZTrajectoryFromClipboard();
        std::string message;
        const auto diffs = CompareTrajectories(current, pasted, TrajectoryComparisonOptions(tag), message);
        // The message and the differences are independent results. A message may come with a
        // graph, so it must not end the action here.
        if (!message.empty()) Ui().ShowMessage(message);
        if (diffs) SpectrumForm().ViewSpectrum(*diffs, "1", "1", "1", true);
    });
}

void Tresultdataform::ShowdifferencesGeomsForQJL(std::int32_t tag) {
    RunShowingErrors([&] {
        // The order of the tests matters little for the node but the job count must be known to be
        // above zero before Job(0) is taken below.
        if (dynamic_cast<TJobNodeData*>(selectednode) == nullptr || !ResultData.IsQJL() || ResultData.JobsCount() == 0)
            throw Exception("Error Message");
        TJobData& job = ResultData.Job(0);
        // Scan 0 is read as the inputs and scan 1 as the outputs, so a job with fewer than two
        // scans has nothing to compare and the action ends without a message.
        if (job.ScanCount() < 2) return;
        const TScanBorderData& inputs = job.ScanBorder(0);
        const TScanBorderData& outputs = job.ScanBorder(1);
        const std::int32_t count = outputs.GeomsCount();
        const TMXYZTrajectory out = job.GetSimpleMXYZTrajectoryByGeometries(outputs.firstgeometry, outputs.lastgeometry);
        // The input range is given the length of the output range, so that output i is compared
        // with input i. With 5 outputs and inputs starting at geometry 0, geometries 0 to 4 are
        // taken, and further inputs without an output are left out.
        const TMXYZTrajectory in =
            job.GetSimpleMXYZTrajectoryByGeometries(inputs.firstgeometry, inputs.firstgeometry + count - 1);
        std::string message;
        const auto diffs = CompareTrajectories(out, in, TrajectoryComparisonOptions(tag), message);
        if (!message.empty()) Ui().ShowMessage(message);
        if (diffs) SpectrumForm().ViewSpectrum(*diffs, "1", "1", "1", true);
    });
}

void Tresultdataform::AddCurStructToCurentTraj() {
    RunShowingErrors([&] {
        // The target scan depends on the focus: a scan node gives its own number, a step node the
        // scan that holds its geometry, and other nodes the last scan of job 0. A job without
        // scans gives 0 - 1 = -1, the same value as for no job at all.
        std::int32_t scannum = -1;
        TJobData* job = ResultData.JobsCount() > 0 ? &ResultData.Job(0) : nullptr;
        if (auto* scan = dynamic_cast<TStepsCommonNodeData*>(selectednode)) {
            scannum = scan->fscannum;
        } else if (auto* step = dynamic_cast<TStepNodeData*>(selectednode); step != nullptr && step->Job() != nullptr) {
            scannum = step->Job()->FindScanNumByGeom(step->FGeom);
            if (scannum < 0) throw Exception("Error Message");
        } else if (job != nullptr) {
            scannum = job->ScanCount() - 1;
        }
        const TMolData mol = GetCurMolData();
        if (mol.AtomsCount() == 0) return Ui().ShowMessage("No structure present.");
        // The pointer `job` is null when there are no jobs. This test must therefore stay ahead of
        // the lines below that dereference it.
        if (ResultData.JobsCount() == 0) return Ui().ShowMessage("A blank trajectory must be firstly created.");
        if (ResultData.FShowAsUpNode && ResultData.fName.find("different") != std::string::npos)
            return Ui().ShowMessage("Currently this feature works only for trajectories with equal atoms.");
        // The scan number may come from the focused node's job, but the structure goes to job 0.
        // Allowing exactly one job keeps the two in agreement.
        if (ResultData.JobsCount() > 1) return Ui().ShowMessage("More than one node with trajectory present in file.");
        // The atom counts are compared only when the job already has geometries; an empty job
        // takes a structure of any size as its first step.
        if (job->GeometriesCount() > 0 && job->fatoms.Count() != mol.AtomsCount())
            return Ui().ShowMessage("Currently this feature works only for trajectories with equal atoms.");
        if (!job->AddStructureToTrajectoryOptStepsCheck(mol, scannum, true)) return;
        UpdateWithData();
        if (FLastAddedNode != nullptr) FTree->setCurrentItem(FLastAddedNode);
        GenerateScene();
        FMainForm.OrderDrawing(true);
        FMainForm.SetViewMode(FMainForm.GetViewMode());
    });
}

void Tresultdataform::DuplTrajWithNewVariSelNActionExecute() {
    RunShowingErrors([&] {
        TStepsCommonNodeData& node = FocusedScan();
        TJobData& job = *node.Job();
        const std::int32_t scannum = node.fscannum;
        TVariInfo vari;
        // The parameter comes from the atoms selected in the scene. It is fetched before the
        // prompt because the prompt shows its name and the unit for its type.
        if (!selected.GetVariWithErrMess(vari)) return;
        // The trajectory itself is not used here; the call serves as a check that the focused node
        // has one before the user is asked for values.
        if (!GetCurTrajectoryForSelNodeStandCheck(true)) return;
        std::string answer;
        if (!InputQuery(kProductName,
                        "Enter new value or several values of " + vari.GetName() + ", " +
                            std::string(VariTypeUnitsStGradsStr[vari.typ]) + ":",
                        answer))
            return;
        const TDoubleArray values = ParseNewVariValues(answer, vari);
        std::string message;
        // A failure may come with an empty message, and then the action ends silently. In both
        // cases the return skips the refresh below.
        if (!DuplicateScanWithNewVariValues(job, scannum, vari, values, message)) {
            if (!message.empty()) Ui().ShowMessage(message);
            return;
        }
        UpdateWithData();
        if (FLastAddedNode != nullptr) FTree->setCurrentItem(FLastAddedNode);
        GenerateScene();
        FMainForm.OrderDrawing(true);
        FMainForm.SetViewMode(FMainForm.GetViewMode());
    });
}

void Tresultdataform::CompVelsByCoordsActionExecute() {
    RunShowingErrors([&] {
        // The pointer is not const because the velocities and forces are computed into the
        // trajectory itself. The node's geometry is then applied again before the scene is
        // generated.
        auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
        if (!traj) return;
        traj->ComputeVelocitiesAndForcesByCoords();
        FLabelGradCheck->setChecked(false);
        if (selectednode != nullptr) selectednode->ApplyGeom();
        GenerateScene();
        FMainForm.GeometryChanged();
        FMainForm.OrderDrawing(true);
    });
}

void Tresultdataform::CreateMultInpFilesActionExecute() {
    // The hook is optional. While none is installed the action does nothing, and calling an empty
    // std::function would throw.
    if (!ResultTreeToolHooks.CreateMultImpFiles) return;
    auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (traj) ResultTreeToolHooks.CreateMultImpFiles(*traj);
}

void Tresultdataform::DeleteTrajActionExecute() {
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    // Unlike the actions that use FocusedScan, this one ignores a node of another kind without an
    // error.
    if (node != nullptr) DeleteTraj(node->fjobnum, node->fscannum);
}

void Tresultdataform::ShowTrGraphEnergyActionExecute() {
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    const TStepSeries s = EnergySeries(*traj);
    ScanGraphForm().ViewCustomGraph(s.x, s.y, s.has, "Energies in trajectory", "N", "Energy", 4);
}

void Tresultdataform::ShowTrGraphGeomParActionExecute() {
    // The count is tested first, so that a wrong selection gets this plain message and
    // GetVariOrExcept is reached only with 2, 3 or 4 selected atoms.
    if (selected.selnum < 2 || selected.selnum > 4) return Ui().ShowMessage("The scene must contain 2-4 selected atoms.");
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    RunShowingErrors([&] {
        const TVariInfo vari = selected.GetVariOrExcept();
        const TStepSeries s = VariSeries(*traj, vari);
        ScanGraphForm().ViewCustomGraph(s.x, s.y, s.has, "Parameter values in trajectory", "N", vari.GetName(), 0);
    });
}

void Tresultdataform::ShowTrGraphVectPlaneExecute(std::int32_t graph) {
    // The number must be that of a TVectPlaneGraph value, since the cast does not check it.
    const auto kind = static_cast<TVectPlaneGraph>(graph);
    const bool needatom = kind == TVectPlaneGraph::DistVectorAtom || kind == TVectPlaneGraph::DistPlaneAtom;
    // The list of selected atoms is indexed from 1. The value -1 stands for "not exactly one atom
    // selected", which matters only for the two distance graphs; the other kinds go on with it.
    const std::int32_t atom = selected.selnum == 1 ? selected.selatoms[1].atomnum : -1;
    if (needatom && atom < 0) return Ui().ShowMessage("The geometies must contain 1 selected atom");
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    std::string message;
    const auto s = VectPlaneSeries(*traj, kind, atom, message);
    if (!s) return Ui().ShowMessage(message);
    ScanGraphForm().ViewCustomGraph(s->x, s->y, s->has, "Parameter values in trajectory", "N",
                                    needatom ? "Distance" : "Angle", 0);
}

void Tresultdataform::ShowTrGraphFirstParamVsSecondActionExecute() {
    // The preset texts double as a model of the expected notation: a distance between atoms 1 and
    // 2, and an angle over atoms 1, 2 and 3. Whatever the user leaves in the two fields is parsed
    // below, inside RunShowingErrors.
    std::string first = "r(1-2)";
    std::string second = "a(1-2-3)";
    if (!Get2StringsForm().Get2Strings(first, second, "Parameter1", "Parameter2", "Geometrical parameters")) return;
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    RunShowingErrors([&] {
        const TVariInfo v1 = VariInfoFromString(first);
        const TVariInfo v2 = VariInfoFromString(second);
        // The first parameter gives the x values and the second the y values, so the axes carry
        // the two names in the same order.
        const TStepSeries s = FirstVsSecondSeries(*traj, v1, v2);
        ScanGraphForm().ViewCustomGraph(s.x, s.y, s.has, "Parameter values in trajectory", v1.GetName(), v2.GetName(),
                                        0);
    });
}

void Tresultdataform::ShowTrGraphsMonomersDimersActionExecute() {
    const auto traj = GetCurTrajectoryForSelNodeStandCheck(true);
    if (!traj) return;
    OutProcForm().Prepare("Computing");
    // The callback returns the opposite of OutProc's answer. Finish comes before the test of the
    // result, so the progress display is also closed when no columns were made.
    const auto columns = AggregateColumns(*traj, [](double f) { return !OutProcForm().OutProc(f); });
    OutProcForm().Finish();
    if (!columns) return;
    std::vector<std::string> header{"N"};
    // Column 0 holds the step numbers and column k the values labelled k, so four columns get the
    // headers N, 1, 2 and 3.
    for (std::size_t k = 1; k < columns->size(); ++k) header.push_back(std::to_string(k));
    // The data come by column and the table wants rows. The row count is taken from the first
    // column, so the other columns must be at least as long.
    std::vector<std::vector<std::string>> rows(columns->front().size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const auto& column : *columns) rows[r].push_back(Number(column[r]));
    ShowHeaderTable(header, rows, "Monomers, dimers, trimers, etc.");
}

void Tresultdataform::ScanBOMDGraphClick(std::int32_t kind) {
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    if (node == nullptr) return;
    // Kinds 0 to 2 are passed on as they are; from 3 on the graph is of a geometrical parameter
    // and needs selected atoms.
    if (kind < 3) return ScanGraphForm().ViewBOMDGraph(node->fjobnum, node->fscannum, kind);
    if (selected.selnum < 2 || selected.selnum > 4) return Ui().ShowMessage("2,3 or 4 atoms should be selected.");
    RunShowingErrors([&] { ScanGraphForm().ViewBOMD1GeomParamGraph(node->fjobnum, node->fscannum, selected.GetVariOrExcept()); });
}

namespace {

// The graph of one value of every job's representative geometry; the message when a job
// has none (or when no file is loaded).
void ShowResDataGraph(const std::function<bool(const TStepGeometry&, std::int32_t, double&, double&)>& value,
                      const char* missing) {
    if (ResultData.JobsCount() == 0) return Ui().ShowMessage("No file loaded!");
    TDoubleArray x;
    TDoubleArray y;
    for (std::int32_t q = 0; q < ResultData.JobsCount(); ++q) {
        double xv = 0;
        double yv = 0;
        // One job without the value cancels the whole graph: if the third of ten jobs lacks it,
        // only the message appears. The two arrays therefore have one point for each job whenever
        // the graph is drawn.
        if (!value(ResultData.Job(q).GetMainGeometry(), q, xv, yv)) return Ui().ShowMessage(missing);
        x.Add(xv);
        y.Add(yv);
    }
    ScanGraphForm().ViewCustomDataGraph(x, y, "Energies", "Step N", "Energy", true);
}

}  // namespace

void Tresultdataform::ShowBOMDGraphOfResData(std::int32_t bomdtype) {
    ShowResDataGraph(
        [bomdtype](const TStepGeometry& g, std::int32_t, double& x, double& y) {
            x = g.FBOMDTimeFS;
            // Type 0 is the kinetic energy, 1 the potential energy, and any other number the
            // total.
            y = bomdtype == 0 ? g.FBOMDKinEnergy : (bomdtype == 1 ? g.FBOMDPotEnergy : g.FBOMDTotEnergy);
            // The values are set before the flags are looked at, which does no harm because the
            // caller drops them when the answer is false.
            return g.FHasBOMDKinPotEnergy && g.FHasBOMDTimeFS;
        },
        "BOMD energies not found in the file!");
}

void Tresultdataform::ShowEnergyGraphOfResData() {
    ShowResDataGraph(
        [](const TStepGeometry& g, std::int32_t q, double& x, double& y) {
            // The jobs are counted from 0 but plotted from 1.
            x = q + 1;
            y = g.FEnergy;
            return g.FHasEnergy;
        },
        "Energies not found in the file!");
}

}  // namespace qm
