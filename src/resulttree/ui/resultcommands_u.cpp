// The spectrum, excited-state and orbital commands of the result tree, and the main
// window's orbital rendering, MO energy diagram and molecular properties commands.
#include "resulttree/ui/resultcommands_u.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QToolButton>
#include <filesystem>
#include <sstream>

#include "app/ui/Form.h"
#include "app/ui/choosefromanystringlist_u.h"
#include "app/ui/showtext_u.h"
#include "charts/MODiagram_data.h"
#include "charts/ui/MODiagram_u.h"
#include "charts/ui/spectrum_u.h"
#include "current/MolCopies.h"
#include "foundation/outproc_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "orbitals/orbitals_inputtext.h"
#include "orbitals/resultdata_basis.h"
#include "orbitals/resultdata_orbitals.h"
#include "orbitals/ui/choosemolorbs_u.h"
#include "orbitals/ui/orbsanalysis_u.h"
#include "orbitals/ui/textmoshow_u.h"
#include "platform/ui_services.h"
#include "render/drawmol.h"
#include "resulttree/SpectrumCommands.h"
#include "resulttree/ui/gridnodes_u.h"
#include "resulttree/ui/molprops_u.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_steprecords.h"
#include "results/resultdata_store.h"
#include "styles/cubepictures_u.h"
#include "styles/ui/imcap_u.h"

namespace qm {

// A replaceable hook: commands that show text call this variable, so another function can take the
// place of the window.
TSimpleTextShow SimpleTextShow = [](const std::vector<std::string>& lines, const std::string& caption) {
    SimpeTextShowForm().ShowText(lines, caption);
};

namespace {

// Null when nothing is focused or the node is of another kind. Start, final and step nodes all
// match, since TStepNodeData derives from TMainNodeData.
TMainNodeData* FocusedGeometryNode() { return dynamic_cast<TMainNodeData*>(selectednode); }

// ViewSpectrum is given TDoubleArray values, while the commands here collect their numbers in
// std::vector.
TDoubleArray ToArray(const std::vector<double>& v) {
    TDoubleArray a;
    for (const double x : v) a.Add(x);
    return a;
}

// Raises the orbital problem of the loaded data, then that of the list's basis.
void CheckOrbitals(const TOrbitalsMatrixList& orbitals) {
    std::string error;
    // An error reported with an empty text does not stop the command. The basis test below
    // differs: there the returned flag alone is enough to throw.
    if (ResultData.GetOrbitalsErrorString(error) && !error.empty()) throw Exception(error);
    if (orbitals.Count() > 0 && orbitals.BasisData() != nullptr && orbitals.BasisData()->GetInternalFuncError(error))
        throw Exception(error);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Spectra of a job

void RamanIntensitiesCommand(std::int32_t jobnum, QWidget* parent) {
    // An unknown job number, such as -1 for no current job, ends the command without a message.
    const TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr) return;
    bool ok = false;
    const QString t = QInputDialog::getText(parent, kProductName, "Temperature, K", QLineEdit::Normal, "298.15", &ok);
    // Cancelling either prompt ends the command before anything is computed.
    if (!ok) return;
    const QString l = QInputDialog::getText(parent, kProductName, "Incident laser frequency, cm^-1", QLineEdit::Normal,
                                            "10000", &ok);
    if (!ok) return;
    double temperature = 0;
    double laser = 0;
    // Both texts are parsed only after both prompts, so a bad temperature is reported once the
    // laser frequency has been entered too. Input like "abc" raises an exception quoting that
    // text; the menu item shows it through Guarded.
    if (!TryStrToFloat(t.toStdString(), temperature))
        throw Exception("'" + t.toStdString() + "' is not a valid floating point value");
    if (!TryStrToFloat(l.toStdString(), laser))
        throw Exception("'" + l.toStdString() + "' is not a valid floating point value");
    // The frequencies are collected in mode order, since the x and y arrays are matched by
    // position with the result of RamanIntensities.
    std::vector<double> freqs;
    for (std::int32_t i = 0; i < job->FrequenciesCount(); ++i) freqs.push_back(job->Frequency(i).FFreq);
    SpectrumForm().ViewSpectrum(ToArray(freqs), ToArray(RamanIntensities(*job, temperature, laser)),
                                "Frequency, cm^^-1", "Raman intensity, 10^-38m^2/sr,", "Vibrational spectrum", false);
}

void DipoleStrengthsCommand(std::int32_t jobnum) {
    const TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr) return;
    // Filled in the same loop, so x[i] and y[i] belong to the same mode. A job without frequencies
    // passes two empty arrays.
    std::vector<double> x, y;
    for (std::int32_t i = 0; i < job->FrequenciesCount(); ++i) {
        x.push_back(job->Frequency(i).FFreq);
        y.push_back(job->Frequency(i).FDipStr);
    }
    SpectrumForm().ViewSpectrum(ToArray(x), ToArray(y), "Frequency, cm^-1", "Dipole strengths, 10^-40 esu**2-cm^2,",
                                "Vibrational spectrum", false);
}

void RotStrengthsCommand(std::int32_t jobnum) {
    const TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr) return;
    // Built like the dipole strengths, with FRotStr as the height of each mode.
    std::vector<double> x, y;
    for (std::int32_t i = 0; i < job->FrequenciesCount(); ++i) {
        x.push_back(job->Frequency(i).FFreq);
        y.push_back(job->Frequency(i).FRotStr);
    }
    SpectrumForm().ViewSpectrum(ToArray(x), ToArray(y), "Frequency, cm^-1", "Rot. strenghts, 10^-44 esu**2-cm^2",
                                "Vibrational spectrum", false);
}

// ---------------------------------------------------------------------------------
// Excited states and orbitals of a geometry

void ShowTransitionsForExcitedStates(const TStepGeometry& geom) {
    const std::vector<std::string> states = ExcitedStateChoiceLines(geom);
    // A geometry without excited states opens no dialog.
    if (states.empty()) return;
    const auto chosen = ChooseFromAnyStringListForm().GetChosenItems(states, "Choose excited states to analyze.", true);
    // An unset result means that no choice was made, and the analysis window is not opened.
    if (!chosen) return;
    SimpleTextShow(ExcitedStatesAnalysis(geom, *chosen), "Excited states analysis.");
}

void InterpretOrbitalsCommand(const TStepGeometry& geom) {
    const TOrbitalsMatrixList& orbitals = geom.Orbitals();
    if (orbitals.Count() == 0) return;
    const auto chosen = ChooseMolOrbsForm().GetOrbitalsList("Molecular orbitals to analyse", orbitals, true, true, false);
    // As with the excited states, an unset list ends the command; otherwise the chosen orbitals
    // are passed on together with the matrix list they were picked from.
    if (!chosen) return;
    OrbsAnalysisForm().PerformAnalysis(orbitals, *chosen);
}

void FindOrbitalsBySelCommand(const TStepGeometry& geom) {
    // Checked before the orbitals, so an empty selection is reported even for a geometry that has
    // none. A geometry without orbitals ends silently.
    if (GetSelectedAtomsArray().Count() == 0) {
        Ui().ShowMessage("At least one atom must be selected");
        return;
    }
    if (geom.Orbitals().OrbExisting) CheckMosForSelForm().DoCheckMOs(geom.Orbitals());
}

void ConvertOrbitalsCommand(const TStepGeometry& geom, std::int32_t tag) {
    std::string error;
    // Load problems are raised before the test for orbitals, since a failed read may be the very
    // reason why there are none; testing OrbExisting first would end the command without a word.
    if (ResultData.GetOrbitalsErrorString(error) && !error.empty()) throw Exception(error);
    const TOrbitalsMatrixList& orbitals = geom.Orbitals();
    if (!orbitals.OrbExisting) return;
    if (orbitals.BasisData() != nullptr && orbitals.BasisData()->GetInternalFuncError(error)) throw Exception(error);
    // Tag 0 selects the GAMESS layout and any other value the Gaussian one; the menu passes 0 and
    // 1.
    TextMOShowForm().ShowOrbitals(orbitals, tag == 0 ? ttextmoformat::tmGAMESS : ttextmoformat::tmGauss);
}

// ---------------------------------------------------------------------------------
// Rendering orbitals

TRenderOrbitalsOutcome RenderOrbitalsCommand(const TOrbitalsMatrixList& orbitals, const std::vector<std::int32_t>& codes,
                                             const TCubeBox& box, bool deleteoldcubes, bool savetocubefile,
                                             bool savemoimages) {
    // Nothing to render: a default outcome is returned before the progress window is touched.
    if (codes.empty()) return {};
    TOutProcForm& progress = OutProcForm();
    progress.Prepare("Rendering orbitals", static_cast<int>(codes.size()));
    // Read after Prepare, which is told the number of orbitals. It is the part of the whole bar
    // given to one orbital.
    const double share = progress.MultCoef;
    const TRenderOrbitalsOutcome out =
        RenderOrbitals(ResultData, orbitals, codes, box, deleteoldcubes, [&progress, share](std::int32_t item, double f) {
            // RenderOrbitals reports the fraction f within one orbital; the offset moves it to
            // that orbital's part of the bar. With a share of 0.25, item 2 starts at 0.5. The
            // result of OutProc is handed back to the renderer.
            progress.AddCoef = share * item;
            return progress.OutProc(f);
        });
    progress.Finish();
    // Cubes are offered for saving only after a complete run that produced at least one of them.
    if (savetocubefile && !out.cancelled && out.rendered > 0) {
        std::string name = Ui().AskSaveFileName("Save to cube file", "Cube files (*.cub*);;All files (*)");
        if (!name.empty()) {
            // The ending is added only when there is none: "orb" becomes "orb.cub", while
            // "orb.cube" stays. A name with another dot, such as "mol.v2", counts as having one
            // and also stays.
            if (!std::filesystem::path(name).has_extension()) name += ".cub";
            // A failed save is reported here and not passed on, so the value fields and the result
            // tree below are still updated for the cubes that were rendered.
            try {
                ResultData.SaveAllCubesToFile(name);
            } catch (const std::exception& e) {
                Ui().ShowError(e.what());
            }
        }
    }
    // Runs after a cancelled rendering too; the texts depend on whether a density was drawn.
    const TRenderedValueTexts texts = RenderedValueTexts(out.densitydrawn);
    SurfPanel().MinValEdit->setText(QString::fromStdString(texts.minval));
    SurfPanel().MaxValEdit->setText(QString::fromStdString(texts.maxval));
    SurfPanel().surfvaledit->setText(QString::fromStdString(texts.isoval));
    // Comes after the surface values have been written to the panel, and under the same condition
    // as the cube file.
    if (savemoimages && !out.cancelled && out.rendered > 0) SurfPanel().Saveimagesofallcubes1Click();
    // The rendering can be started while no result tree window exists, hence the test.
    if (resultdataform != nullptr) resultdataform->UpdateWithData(0);
    return out;
}

void PrepareDoShowMOs(TStepGeometry& geom) {
    const TOrbitalsMatrixList& orbitals = geom.Orbitals();
    // Throws before the dialog opens, so the user does not choose orbitals that cannot be
    // rendered.
    CheckOrbitals(orbitals);
    TRenderChoice choice;
    // The dialog returns the orbital codes and fills choice with the box and the three options.
    // Without codes, choice is not used.
    const auto codes = ChooseMolOrbsForm().GetRenderOrbitalsList(orbitals, ResultData.HasCubes(), choice);
    if (!codes) return;
    RenderOrbitalsCommand(orbitals, *codes, choice.box, choice.deleteoldcubes, choice.savetocubefile,
                          choice.savemoimages);
}

TStepGeometry* OrbitalsGeometryForRendering() {
    // The focused geometry wins if it has orbitals. A focused geometry without them does not end
    // the search; the whole store is tried next.
    if (TMainNodeData* node = FocusedGeometryNode(); node != nullptr && node->FGeom != nullptr &&
                                                     node->FGeom->Orbitals().OrbExisting)
        return node->FGeom;
    // Jobs are searched from the first on, and the first one with orbitals decides. Within a job
    // the main geometry is tried first, then the others from the last back: with five geometries
    // the order is main, 4, 3, 2, 1, 0.
    for (std::int32_t j = 0; j < ResultData.JobsCount(); ++j) {
        TJobData& job = ResultData.Job(j);
        if (job.MainGeometry().Orbitals().OrbExisting) return &job.MainGeometry();
        for (std::int32_t i = job.GeometriesCount() - 1; i >= 0; --i)
            if (job.Geometry(i).Orbitals().OrbExisting) return &job.Geometry(i);
    }
    // The caller must expect null. A pointer returned above refers into ResultData and is not
    // owned by the caller.
    return nullptr;
}

// ---------------------------------------------------------------------------------
// MO energies

void ShowMOEnergies(const TStepGeometry& geom) {
    if (!geom.FHasMOEnergies) return;
    MODiagramForm().ShowDiagram(MODiagramInputOf(geom.MOEnergies()));
}

void ShowMOenergiesdiagram1Click() {
    // Two separate messages: no file loaded at all, or a file loaded without any MO energies. Both
    // reach the user through Guarded.
    if (ResultData.JobsCount() == 0) throw Exception("No computation file loaded.");
    const auto geoms = ResultData.GetAllGeomsWithEnergies();
    if (geoms.empty()) throw Exception("Could not read MO energies from the file.");
    // With a single source the dialog is skipped and index 0 is used. With several, names are
    // listed in the order of geoms, so the row returned is also the index into it.
    std::int32_t chosen = 0;
    if (geoms.size() > 1) {
        std::vector<std::string> names;
        for (const auto& g : geoms) names.push_back(g.first);
        chosen = ChooseOrbSecForm().GetOrbitals(names);
        // -1 means the choice was cancelled; it must not reach the cast to an unsigned index
        // below.
        if (chosen < 0) return;
    }
    ShowMOEnergies(*geoms[static_cast<std::size_t>(chosen)].second);
}

// ---------------------------------------------------------------------------------
// The window's menus

namespace {

// Runs a command and shows its failure in the standard error box.
template <class F>
void Guarded(F&& f) {
    // Qt does not support exceptions that leave a slot, so the commands wrapped here have theirs
    // turned into a message box.
    try {
        f();
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
}

}  // namespace

// Needs FJobPanel, FGeomToolsMenu and the main window's Tools menu to exist already. Meant to run
// once per window, since each run adds a new set of items.
void Tresultdataform::BuildResultCommands() {
    // The job panel's "Show spectrum" button.
    FShowSpectrumButton = new QToolButton(FJobPanel);
    FShowSpectrumButton->setObjectName("ShowSpectrumButton");
    FShowSpectrumButton->setText("Show spectrum");
    FShowSpectrumButton->setPopupMode(QToolButton::InstantPopup);
    FShowSpectrumPopup = new QMenu(FShowSpectrumButton);
    FShowSpectrumPopup->setObjectName("ShowSpectrumPopup");
    // Asks for the job at the moment of the click, so an item acts on the job that is current then
    // and not on the one at the time the menu was built.
    const auto jobnum = [this] { return GetCurJobNum(); };
    FShowSpectrumPopup->addAction("IR intensities", this, [jobnum] { SpectrumForm().ViewVibrSpectrum(jobnum(), true); })
        ->setObjectName("IRintensities1");
    FShowSpectrumPopup->addAction("Raman activities", this, [jobnum] {
        SpectrumForm().ViewVibrSpectrum(jobnum(), false);
    })->setObjectName("Ramanactivities1");
    FShowSpectrumPopup->addAction("Raman intensities", this, [this, jobnum] {
        Guarded([&] { RamanIntensitiesCommand(jobnum(), this); });
    })->setObjectName("Ramanintensities1");
    FShowSpectrumPopup->addAction("Dipole strengths", this, [jobnum] { DipoleStrengthsCommand(jobnum()); })
        ->setObjectName("Dipolestrengths1");
    FShowSpectrumPopup->addAction("Rot. strengths ", this, [jobnum] { RotStrengthsCommand(jobnum()); })
        ->setObjectName("Rotstrengths1");
    QMenu* vscf = FShowSpectrumPopup->addMenu("VSCF output");
    vscf->setObjectName("VSCFMenu");
    // k is captured by value, so each item keeps its own number. Names count from 1 and the
    // argument from 0: "anh1" asks for spectrum 0, "anh6" for spectrum 5.
    for (std::int32_t k = 0; k < 6; ++k)
        vscf->addAction(QString("anh%1").arg(k + 1), this, [jobnum, k] { SpectrumForm().ViewAnharmSpectrum(jobnum(), k); })
            ->setObjectName(QString("anh%1").arg(k + 1));
    // The items' state is worked out each time the menu opens, so nothing has to update it when
    // the current job changes.
    connect(FShowSpectrumPopup, &QMenu::aboutToShow, this, [this] { ShowSpectrumPopupPopup(); });
    FShowSpectrumButton->setMenu(FShowSpectrumPopup);
    // The button is placed at position 1 of the panel's row only when the panel has a horizontal
    // layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(FJobPanel->layout())) row->insertWidget(1, FShowSpectrumButton);

    // The geometry tools menu.
    FTDSpectrumMenu = FGeomToolsMenu->addMenu("Show TD spectrum");
    FTDSpectrumMenu->setObjectName("TDSpectrumMenu");
    FAnalyzeTDMenu = FGeomToolsMenu->addMenu("Analyze TD spectrum");
    FAnalyzeTDMenu->setObjectName("AnalyzeTDMenu");
    FAnalyzeTDMenu->addAction("Show transitions for excited states", this, [] {
        if (TMainNodeData* node = FocusedGeometryNode(); node != nullptr && node->FGeom != nullptr)
            Guarded([&] { ShowTransitionsForExcitedStates(*node->FGeom); });
    })->setObjectName("Showtransitionsforexcitedstates1");
    FOrbitalsMenu = FGeomToolsMenu->addMenu("Orbitals");
    FOrbitalsMenu->setObjectName("OrbitalsMenu");
    // Turns a command on a geometry into a menu handler. The node is looked up at the click, a
    // focus without a geometry makes it do nothing, and exceptions are shown. The command is
    // copied into the handler, because the handler outlives this function.
    const auto ongeom = [](auto command) {
        return [command] {
            if (TMainNodeData* node = FocusedGeometryNode(); node != nullptr && node->FGeom != nullptr)
                Guarded([&] { command(*node->FGeom); });
        };
    };
    FOrbitalsMenu->addAction("Render orbitals", this, ongeom([](TStepGeometry& g) { PrepareDoShowMOs(g); }))
        ->setObjectName("RenderOrbitalsItem");
    FOrbitalsMenu->addAction("Interpret orbitals", this, ongeom([](TStepGeometry& g) { InterpretOrbitalsCommand(g); }))
        ->setObjectName("InterpretOrbitalsItem");
    FOrbitalsMenu->addAction("Find orbitals in which the selected atoms are mostly involved", this,
                             ongeom([](TStepGeometry& g) { FindOrbitalsBySelCommand(g); }))
        ->setObjectName("FindOrbitalsBySelItem");
    QMenu* convert = FOrbitalsMenu->addMenu("Convert orbitals into input format");
    convert->addAction("GAMESS (US) format", this, ongeom([](TStepGeometry& g) { ConvertOrbitalsCommand(g, 0); }));
    convert->addAction("Gaussian format", this, ongeom([](TStepGeometry& g) { ConvertOrbitalsCommand(g, 1); }));
    FOrbitalsMenu->addAction("Show MO energies diagram", this, ongeom([](TStepGeometry& g) { ShowMOEnergies(g); }))
        ->setObjectName("MODiagramItem");

    // The main window's Tools menu.
    QMenu* tools = FMainForm.ToolsMenu();
    tools->addSeparator();
    // Unlike the item in the geometry menu, this one needs no focused geometry, as
    // OrbitalsGeometryForRendering finds one. The load error is raised first; otherwise a file
    // whose orbitals could not be read would give no geometry and the item would do nothing.
    tools->addAction("Render molecular orbitals", this, [] {
        Guarded([] {
            std::string error;
            if (ResultData.GetOrbitalsErrorString(error) && !error.empty()) throw Exception(error);
            if (TStepGeometry* geom = OrbitalsGeometryForRendering()) PrepareDoShowMOs(*geom);
        });
    })->setObjectName("RenderMolecularOrbitalsAction");
    tools->addAction("Show MO energies diagram", this, [] { Guarded([] { ShowMOenergiesdiagram1Click(); }); })
        ->setObjectName("ShowMOenergiesdiagram1");
    tools->addAction("Molecular properties", this, [] { MolPropsForm().ShowCurParams(); })
        ->setObjectName("MolecularPropertiesAction");
}

void Tresultdataform::ShowSpectrumPopupPopup() {
    const TJobData* job = ResultData.JobPtr(GetCurJobNum());
    // Without a job the state is a default TSpectrumMenuState, and the items are set from that.
    const TSpectrumMenuState s = job != nullptr ? SpectrumMenuState(*job) : TSpectrumMenuState{};
    const auto enable = [this](const char* name, bool on) {
        // Items are found by the object names given in BuildResultCommands. The two must be
        // changed together: an item that is not found is skipped silently and keeps its old state.
        if (QAction* a = FShowSpectrumPopup->findChild<QAction*>(name)) a->setEnabled(on);
    };
    enable("IRintensities1", s.ir);
    enable("Ramanactivities1", s.ramanactivities);
    enable("Ramanintensities1", s.ramanintensities);
    enable("Dipolestrengths1", s.dipolestrengths);
    enable("Rotstrengths1", s.rotstrengths);
    if (QMenu* vscf = FShowSpectrumPopup->findChild<QMenu*>("VSCFMenu")) {
        vscf->setEnabled(s.anharm);
        vscf->setTitle(QString::fromStdString(s.anharmcaption));
        const QList<QAction*> items = vscf->actions();
        // Bounded both by the actions present and by the six entries that BuildResultCommands
        // creates.
        for (qsizetype k = 0; k < items.size() && k < 6; ++k) {
            // Without anharmonic data the whole submenu is disabled, so its items keep their
            // earlier texts and visibility.
            if (!s.anharm) continue;
            items[k]->setText(QString::fromStdString(s.anharmitems[static_cast<std::size_t>(k)]));
            items[k]->setVisible(s.anharmvisible[static_cast<std::size_t>(k)]);
        }
    }
}

void Tresultdataform::WatchSpectrumAndOrbitalItems() {
    const TMainNodeData* node = FocusedGeometryNode();
    const TStepGeometry* geom = node != nullptr ? node->FGeom : nullptr;
    // Emptied on every call, also when the focus has no geometry, so no spectra of the node
    // focused before are left in the menu.
    FTDSpectrumMenu->clear();
    // One pointer covers all cases: it is null without a geometry node, without a geometry or
    // without a spectrum, and both TD menus are then disabled.
    const TSpectrumData* spectra = geom != nullptr && geom->Spectrum().HasSpectrum() ? &geom->Spectrum() : nullptr;
    if (spectra != nullptr)
        for (std::int32_t m = 0; m < spectra->FSpectrumsCount; ++m)
            FTDSpectrumMenu->addAction(QString::fromStdString(spectra->FSpectrums[static_cast<std::size_t>(m)].Name), this,
                                       [m] {
                                           // The item remembers only the index m and looks the
                                           // node up again at the click, so it keeps no pointer to
                                           // a node that a rebuild of the tree frees. With two
                                           // spectra the items carry m = 0 and 1.
                                           if (TMainNodeData* n = FocusedGeometryNode(); n != nullptr && n->FGeom)
                                               SpectrumForm().ViewTDDFTSpectrum(n->FGeom, m);
                                       });
    FTDSpectrumMenu->setEnabled(spectra != nullptr);
    FAnalyzeTDMenu->setEnabled(spectra != nullptr);
    // MO energies alone are enough, because the diagram item needs nothing else. The other items
    // may then be clicked without orbitals, so the commands test for what they need themselves.
    FOrbitalsMenu->setEnabled(geom != nullptr && (geom->Orbitals().Count() > 0 || geom->FHasMOEnergies));
}

}  // namespace qm
