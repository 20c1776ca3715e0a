// The result tree window: frequencies computed from a job's Hessian, the Hessian table,
// the search for the modes in which the selected atoms move, geometries displaced along
// a mode or along the energy gradient, and the frequency settings.
#include <QComboBox>
#include <QCheckBox>
#include <QInputDialog>
#include <QMenu>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/showtext_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/tablewindows_u.h"
#include "current/BondPerception.h"
#include "current/JobGeometry.h"
#include "current/MolCopies.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolData_axes.h"
#include "molecule/NucSE_u_hessian.h"
#include "platform/ui/qt_ui_services.h"
#include "platform/ui_services.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"
#include "resulttree/FreqTools.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/resulttree_toolhooks.h"
#include "resulttree/ui/withresultdata_u.h"
#include "styles/ui/AnimCommands_u.h"

namespace qm {

TResultTreeToolHooks ResultTreeToolHooks;

std::function<bool(const std::string&, const std::string&, std::string&)> InputQuery =
    [](const std::string& caption, const std::string& prompt, std::string& value) {
        bool ok = false;
        const QString text = QInputDialog::getText(resultdataform, ToDisplayText(caption), ToDisplayText(prompt),
                                                   QLineEdit::Normal, ToDisplayText(value), &ok);
        if (ok) value = text.toStdString();
        return ok;
    };

namespace {

// The selected atoms of the current molecule (0-based) in selection order.
TIntArray SelectedAtomNums() {
    TIntArray res;
    for (std::int32_t i = 1; i <= selected.selnum; ++i)
        res.Add(selected.selatoms[static_cast<std::size_t>(i)].atomnum);
    return res;
}

// A number asked with the input box; none after "Cancel". A text that is not a number
// raises the conversion error.
std::optional<double> AskNumber(const std::string& prompt) {
    std::string answer;
    if (!InputQuery(kProductName, prompt, answer)) return std::nullopt;
    return StrToFloat(TrimmedView(answer));
}

}  // namespace

void Tresultdataform::Computefrequenciesbyhessian1Click() {
    TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    if (job == nullptr) return;
    const std::int32_t jobnum = selectednode->fjobnum;
    RunShowingErrors([&] {
        const TFreqsByHessianResult res =
            ComputeFrequenciesByHessian(ResultData, jobnum, Options.FProceesHessRemoveRotVibFreqs);
        if (!res.message.empty()) Ui().ShowMessage(res.message);
        if (res.newjob >= 0) UpdateWithData(res.newjob);
    });
}

void Tresultdataform::ShowHessian(bool masswcoords) {
    const TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    if (job == nullptr || !job->FHessian) return;
    const auto rows = HessianTable(*job, masswcoords);
    TStandTableShowForm& form = StandTableShowForm();
    TOriginGrid& grid = *form.DataGrid;
    grid.Clear();
    const auto n = static_cast<std::int32_t>(rows.size());
    grid.SetColCount(n);
    grid.SetRowCount(n);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            grid.SetCell(j, i, FloatToStr(rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    form.DoShowTable("Hessian");
}

void Tresultdataform::FindAndShowFreqsWithAtoms(std::int32_t jobnum, const TIntArray& atoms) {
    const TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr || atoms.Count() == 0) return;
    ShowTextForm().ShowText(FindFreqsWithAtomsLines(*job, atoms), 400, 250, "Frequencies");
}

void Tresultdataform::SearchFreqsItemClick() {
    if (selectednode == nullptr) return;
    if (selected.selnum == 0) {
        Ui().ShowMessage("At least one atom must be selected!");
        return;
    }
    FindAndShowFreqsWithAtoms(selectednode->fjobnum, SelectedAtomNums());
}

void Tresultdataform::Getdisplacedgeometry1Click() {
    auto* node = dynamic_cast<TFreqNodeData*>(selectednode);
    if (node == nullptr || node->Job() == nullptr) return;
    RunShowingErrors([&] {
        const std::optional<double> k = AskNumber("Enter displacement scale");
        if (!k) return;
        FMainForm.fSpecProc = nullptr;
        FMainForm.WatchMovingEnabled();
        ApplyFrequency(*node->Job(), node->ffreqnum, 0.25, *k);
        if (FRebondCheck->isChecked()) CountBonds(false);
        GenerateScene();
        FMainForm.OrderDrawing(true);
    });
}

void Tresultdataform::Getdisplacedgeometrybyenergygradient1Click() {
    auto* node = dynamic_cast<TMainNodeData*>(selectednode);
    if (node == nullptr || node->FGeom == nullptr) return;
    RunShowingErrors([&] {
        const std::optional<double> d = AskNumber("Enter displacement scale");
        if (!d) return;
        const std::int32_t gradnum = std::max(0, FGradTypeCombo->currentIndex());
        ApplyMolData(GetMolData_AddingGradient(*node->FGeom, *d, gradnum));
        GenerateScene();
        FMainForm.OrderDrawing(true);
    });
}

void Tresultdataform::Savefrequenciesanimation1Click() {
    auto* node = dynamic_cast<TFreqNodeData*>(selectednode);
    if (node == nullptr || node->Job() == nullptr || !node->Job()->JobHasFreq()) return;
    double scale = 0;
    if (!TryStrToFloat(TrimmedView(FFreqScaleCombo->currentText().toStdString()), scale)) scale = FFreqScale;
    if (FMainForm.fSpecProc) StopFreqButtonClick();
    PrepareFrequencyAnimation(node->fjobnum, node->ffreqnum, scale);
}

void Tresultdataform::PerfTrRotModesElimCheckClick() {
    Options.FProceesHessRemoveRotVibFreqs = !Options.FProceesHessRemoveRotVibFreqs;
    if (QAction* item = FindItem(*FJobToolsMenu, "Perform the elimitation of 6 translational/rotational modes"))
        item->setChecked(Options.FProceesHessRemoveRotVibFreqs);
}

void Tresultdataform::Setcustomisotopesforthefrequenciescomputation1Click() {
    TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    if (job == nullptr || !job->FHessian || !ResultTreeToolHooks.DoEditCurrIsotopes) return;
    const TMoldataWithA mol = GetAdvMolData_WithoutBonds(job->GetMainGeometry());
    ResultTreeToolHooks.DoEditCurrIsotopes(mol, *job->FHessian);
}

void Tresultdataform::ComputeenthropyandGibbsenergywithoutlowfrequencies1Click() {
    if (selectednode == nullptr || !ResultTreeToolHooks.ComputeThermodFuncs) return;
    ResultTreeToolHooks.ComputeThermodFuncs(selectednode->fjobnum);
}

}  // namespace qm
