// The result tree window's geometry panel: the values of the focused geometry shown as
// captions and vectors, and the geometry's tools menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/ui/Form.h"
#include "charts/ui/NMRShow_u.h"
#include "current/CurShownVectors.h"
#include "current/MolQueries.h"
#include "current/SceneGeneration.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

std::function<void(const TAdvMolData&)> ColorAtomsShowMolData;

namespace {

TMainNodeData* FocusedGeometry() { return dynamic_cast<TMainNodeData*>(selectednode); }

QCheckBox* AddCheck(QWidget* parent, QFormLayout& form, const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), parent);
    check->setObjectName(name);
    form.addRow(check);
    return check;
}

QComboBox* AddCombo(QWidget* parent, QFormLayout& form, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    form.addRow(combo);
    return combo;
}

void Refill(QComboBox& combo, const std::vector<std::string>& items) {
    const QSignalBlocker blocker(&combo);
    combo.clear();
    for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
    if (combo.count() > 0) combo.setCurrentIndex(0);
}

}  // namespace

QWidget* Tresultdataform::BuildChargesPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("chargespanel");
    panel->hide();
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);

    FShowGradCheck = AddCheck(panel, *form, "ShowGradCheck", "Show vectors");
    FLabelGradCheck = AddCheck(panel, *form, "LabelGradCheck", "Label vect. values");
    FGradTypeCombo = AddCombo(panel, *form, "GradTypeCombo");
    FShowGradCheck->setEnabled(false);
    FLabelGradCheck->setEnabled(false);
    FGradTypeCombo->setEnabled(false);
    connect(FShowGradCheck, &QCheckBox::clicked, this, [this] { ShowGradient(); });
    connect(FLabelGradCheck, &QCheckBox::clicked, this, [this] { ShowGradient(); });
    connect(FGradTypeCombo, &QComboBox::activated, this, [this](int) { GradTypeComboClick(); });

    FDipoleCheck = AddCheck(panel, *form, "DipoleCheck", "Show dipole moment");
    FDipoleCheck->setEnabled(false);
    connect(FDipoleCheck, &QCheckBox::clicked, this, [this] { ShowDipole(); });

    FPCMButton = new QPushButton("Show PCM spheres", panel);
    FPCMButton->setObjectName("ShowPCMspheresButton");
    FPCMButton->setCheckable(true);
    FPCMButton->setEnabled(false);
    form->addRow(FPCMButton);
    connect(FPCMButton, &QPushButton::clicked, this, [this] { ShowPCMspheresButtonClick(); });

    FShowPropsCheck = AddCheck(panel, *form, "ShowPropsCheck", "Show atomic properties");
    FPropsCombo = AddCombo(panel, *form, "PropsCombo");
    FShowPropsCheck->setEnabled(false);
    FPropsCombo->setEnabled(false);
    connect(FShowPropsCheck, &QCheckBox::clicked, this, [this] { PropsComboClick(); });
    connect(FPropsCombo, &QComboBox::activated, this, [this](int) { PropsComboClick(); });

    FShowBondPropsCheck = AddCheck(panel, *form, "ShowBondPropsCheck", "Show bond properties");
    FBondPropsCombo = AddCombo(panel, *form, "BondPropsCombo");
    FShowBondPropsCheck->setEnabled(false);
    FBondPropsCombo->setEnabled(false);
    connect(FShowBondPropsCheck, &QCheckBox::clicked, this, [this] { BondPropsComboClick(); });
    connect(FBondPropsCombo, &QComboBox::activated, this, [this](int) { BondPropsComboClick(); });

    FOrientsCombo = new QComboBox(panel);
    FOrientsCombo->setObjectName("OrientsCombo");
    form->addRow("Orientation", FOrientsCombo);
    connect(FOrientsCombo, &QComboBox::activated, this, [this](int) { OrientsComboClick(); });

    FGeomToolsButton = new QToolButton(panel);
    FGeomToolsButton->setObjectName("GeomToolsButton");
    FGeomToolsButton->setText("Tools");
    FGeomToolsButton->setPopupMode(QToolButton::InstantPopup);
    FGeomToolsMenu = new QMenu(FGeomToolsButton);
    FGeomToolsMenu->setObjectName("GeomToolsMenu");
    FAtomPropsTableMenu = FGeomToolsMenu->addMenu("Show atomic properties table (e.g. for the NMR spectrum)");
    FAtomPropsTableMenu->setObjectName("AtomPropsTableMenu");
    FColorAtomsMenu = FGeomToolsMenu->addMenu("Color atoms by atomic properties");
    FColorAtomsMenu->setObjectName("ColorAtomsMenu");
    FTransDMMenu = FGeomToolsMenu->addMenu("Show transition dipole moments vectors");
    FTransDMMenu->setObjectName("TransDMMenu");
    FUpdateCoordsAction = FGeomToolsMenu->addAction(
        "Update atomic coordinates in this tree node by current structure", this,
        [this] { Updateatomiccoordinatesinthistreenodebycurrentstructure1Click(); });
    FSpinSpinAction = FGeomToolsMenu->addAction("Show NMR spin-spin coupling constants table", this, [this] {
        if (const TMainNodeData* node = FocusedGeometry(); node != nullptr && node->FGeom != nullptr)
            SpinSpinConstShowForm().ShowSSConsts(*node->FGeom);
    });
    FNormalizeTDMAction = new QAction("Normalize the length of vectors", this);
    FNormalizeTDMAction->setCheckable(true);
    connect(FNormalizeTDMAction, &QAction::triggered, this, [this] { NormalizeTDMVectsLenClick(); });
    FGeomToolsButton->setMenu(FGeomToolsMenu);
    auto* row = new QHBoxLayout;
    row->addWidget(FGeomToolsButton);
    row->addStretch(1);
    form->addRow(row);
    return panel;
}

// ---------------------------------------------------------------------------------
// Focus of a geometry node: the panel's controls follow the geometry

void TMainNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr || FGeom == nullptr) return;
    Tresultdataform& window = *resultdataform;
    TMainForm& main = window.MainForm();
    main.AssignConspect(FGeom->Description);
    window.chargespanel()->show();
    if (job->FNotReadYet) job->FinishLoad();
    ApplyGeom();

    // Vectors.
    QCheckBox& showgrad = *window.ShowGradCheck();
    QCheckBox& labelgrad = *window.LabelGradCheck();
    QComboBox& gradtype = *window.GradTypeCombo();
    showgrad.setEnabled(FGeom->HasGrad() && FGeom->HasOrient(job->FGradOrient) && !job->FCustomOrientSet);
    const bool asvects = FGeom->HasGrad() && FGeom->Gradients().NameGradsAsVects;
    showgrad.setText(asvects ? "Show vectors" : "Show forces");
    labelgrad.setText(asvects ? "Label vect. values" : "Label force values");
    std::vector<std::string> gradnames;
    if (FGeom->HasGrad())
        for (std::int32_t k = 0; k < FGeom->Gradients().GradsCount; ++k)
            gradnames.push_back(FGeom->Gradients().GradNames[static_cast<std::size_t>(k)]);
    Refill(gradtype, gradnames);
    if (FGeom->HasGrad()) {
        const QSignalBlocker blocker(&gradtype);
        gradtype.setCurrentIndex(FGeom->Gradients().CurGrad);
    }
    window.DipoleCheck()->setEnabled(FGeom->FHasDipole && !job->FCustomOrientSet);
    window.ShowPCMspheresButton()->setEnabled(FGeom->FHasSpheresData);
    if (!showgrad.isEnabled()) showgrad.setChecked(false);
    labelgrad.setEnabled(showgrad.isChecked());
    gradtype.setEnabled(showgrad.isChecked());
    if (showgrad.isChecked()) ShowGradient(labelgrad.isChecked());
    if (window.DipoleCheck()->isEnabled() && window.DipoleCheck()->isChecked()) ShowDipole();

    // Atomic and bond properties: a box enabled by the values, its list of their names,
    // and the display of the chosen one when ticked.
    const auto properties = [](QCheckBox& box, QComboBox& list, const std::vector<std::string>& names,
                               const std::function<void(std::int32_t)>& show) {
        box.setEnabled(!names.empty());
        if (!box.isEnabled()) box.setChecked(false);
        Refill(list, names);
        list.setEnabled(box.isChecked());
        if (box.isChecked()) show(list.currentIndex());
    };
    std::vector<std::string> propnames;
    for (std::int32_t p = 0; p < FGeom->PropsCount(); ++p) propnames.push_back(FGeom->Prop(p).name);
    properties(*window.ShowPropsCheck(), *window.PropsCombo(), propnames, [this](std::int32_t p) { ShowProps(p); });
    std::vector<std::string> bondpropnames;
    for (std::int32_t p = 0; p < FGeom->BondPropsCount(); ++p) bondpropnames.push_back(FGeom->BondProp(p).name);
    properties(*window.ShowBondPropsCheck(), *window.BondPropsCombo(), bondpropnames,
               [this](std::int32_t p) { ShowBondProps(p); });

    // Orientations.
    QComboBox& orients = *window.OrientsCombo();
    orients.setEnabled(job->FHasOrients);
    if (job->FHasOrients) {
        window.SetPossibleOrients(*FGeom);
    } else {
        const QSignalBlocker blocker(&orients);
        orients.clear();
        orients.addItem("Standard orientation", 0);
        orients.setCurrentIndex(0);
    }
    window.RebuildGeomToolsMenu(*FGeom);

    main.FCurFile = job->FFileName;
    main.AssignSourceLines(FGeom->sourcebeg, FGeom->sourcelast, &FGeom->sourcelines);
    GenerateScene();
    main.GeometryChanged();
    main.OrderDrawing(true);
}

void TMainNodeData::LostFocus() {
    Tresultdataform& window = *resultdataform;
    window.chargespanel()->hide();
    if (window.ShowPropsCheck()->isChecked()) HideProps();
    if (window.ShowBondPropsCheck()->isChecked()) HideBondProps();
    if (window.ShowGradCheck()->isChecked()) HideGradient();
    if (window.DipoleCheck()->isChecked()) HideDipole();
    if (window.ShowPCMspheresButton()->isChecked()) {
        window.ShowPCMspheresButton()->setChecked(false);
        window.ShowPCMspheresButtonClick();
    }
}

// ---------------------------------------------------------------------------------
// The geometry's tools menu

void Tresultdataform::RebuildGeomToolsMenu(const TStepGeometry& geometry) {
    std::int32_t nmrprop = -1;
    const bool nmr = geometry.PropsIncludeNMR(nmrprop);
    const bool hasvalues = geometry.PropsCount() > 0 || geometry.HasGrad();
    FAtomPropsTableMenu->setTitle(nmr ? "Show atomic properties table or NMR spectrum" : "Show atomic properties table");
    for (QMenu* menu : {FAtomPropsTableMenu, FColorAtomsMenu}) {
        menu->clear();
        menu->setEnabled(hasvalues);
        const bool table = menu == FAtomPropsTableMenu;
        const auto add = [&](const std::string& caption, std::int32_t tag) {
            menu->addAction(QString::fromStdString(caption), this,
                            [this, table, tag] { table ? AtomPropsTableClick(tag) : ColorAtomsItemClick(tag); });
        };
        for (std::int32_t p = 0; p < geometry.PropsCount(); ++p) add(geometry.Prop(p).name, p);
        if (geometry.HasGrad())
            for (std::int32_t j = 0; j < geometry.Gradients().GradsCount; ++j) {
                const std::string& name = geometry.Gradients().GradNames[static_cast<std::size_t>(j)];
                static constexpr std::array<const char*, 4> suffixes = {" (X)", " (Y)", " (Z)", " (T)"};
                for (std::int32_t c = 0; c < 4; ++c) add(name + suffixes[static_cast<std::size_t>(c)], VectorComponentTag(j, c));
            }
    }
    FTransDMMenu->clear();
    FTransDMMenu->setEnabled(false);
    const TSpectrumData& spectrum = geometry.Spectrum();
    for (std::int32_t m = 0; m < spectrum.FSpectrumsCount; ++m) {
        const TSpectrumRec& spec = spectrum.FSpectrums[static_cast<std::size_t>(m)];
        if (!spec.HasVects) continue;
        FTransDMMenu->setEnabled(true);
        QMenu* sub = FTransDMMenu->addMenu(QString::fromStdString(spec.Name));
        const std::int32_t k = std::min(spectrum.FBandsCount, cMaxListedTransitions);
        for (std::int32_t b = 0; b < k && b < static_cast<std::int32_t>(spec.Bands.size()); ++b) {
            std::string caption = "Transition " + std::to_string(b + 1);
            if (spec.Bands[static_cast<std::size_t>(b)].vect.VectRad() == 0) caption += " (zero)";
            const std::int32_t tag = m * 1000000 + b;
            sub->addAction(QString::fromStdString(caption), this, [this, tag] { ShowTransDMClick(tag); });
        }
        const std::int32_t all = m * 1000000 + cAllTransitions;
        sub->addAction("Show all vectors", this, [this, all] { ShowTransDMClick(all); });
    }
    FTransDMMenu->addAction(FNormalizeTDMAction);
    FNormalizeTDMAction->setChecked(FNormalizeTDMVects);
    FTransDMMenu->addAction("Clear", this, [this] { ClearTDMVectItemClick(); });
    FSpinSpinAction->setEnabled(geometry.FSpinSpinCoupConstants != nullptr && geometry.FSpinSpinCoupConstants->Count() > 0);
    WatchSpectrumAndOrbitalItems();
    bool any = false;
    for (const QAction* action : FGeomToolsMenu->actions()) any = any || action->isEnabled();
    FGeomToolsButton->setEnabled(any);
}

// ---------------------------------------------------------------------------------
// Panel handlers

void Tresultdataform::ShowGradient() {
    if (FDipoleCheck->isChecked() && FShowGradCheck->isChecked()) {
        FDipoleCheck->setChecked(false);
        if (TMainNodeData* node = FocusedGeometry()) node->HideDipole();
    }
    TMainNodeData* node = FocusedGeometry();
    if (node == nullptr) return;
    TJobData* job = node->Job();
    if (FShowGradCheck->isChecked()) {
        if (job != nullptr && CurOrient() != job->FGradOrient) SetOrient(job->FGradOrient);
        node->ShowGradient(FLabelGradCheck->isChecked());
    } else {
        node->HideGradient();
    }
    FLabelGradCheck->setEnabled(FShowGradCheck->isChecked());
    FGradTypeCombo->setEnabled(FShowGradCheck->isChecked());
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::GradTypeComboClick() {
    TMainNodeData* node = FocusedGeometry();
    if (FGradTypeCombo->currentIndex() < 0 || node == nullptr || node->FGeom == nullptr || !node->FGeom->HasGrad()) return;
    node->FGeom->EditGradients().CurGrad = FGradTypeCombo->currentIndex();
    node->ShowGradient(FLabelGradCheck->isChecked());
    GenerateScene();
    FMainForm.GeometryChanged();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::PropsComboClick() {
    TMainNodeData* node = FocusedGeometry();
    if (FShowPropsCheck->isChecked()) {
        CheckOrientForAtomicProps(FPropsCombo->currentIndex());
        if (node != nullptr) node->ShowProps(FPropsCombo->currentIndex());
    } else if (node != nullptr) {
        node->HideProps();
    }
    FPropsCombo->setEnabled(FShowPropsCheck->isChecked());
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::BondPropsComboClick() {
    TMainNodeData* node = FocusedGeometry();
    if (FShowBondPropsCheck->isChecked()) {
        CheckOrientForAtomicProps();
        if (node != nullptr) node->ShowBondProps(FBondPropsCombo->currentIndex());
    } else if (node != nullptr) {
        node->HideBondProps();
    }
    FBondPropsCombo->setEnabled(FShowBondPropsCheck->isChecked());
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::ShowDipole() {
    if (FDipoleCheck->isChecked() && FShowGradCheck->isChecked()) {
        FShowGradCheck->setChecked(false);
        ShowGradient();
    }
    TMainNodeData* node = FocusedGeometry();
    if (node == nullptr) return;
    if (FDipoleCheck->isChecked()) {
        SetOrient(0);
        node->ShowDipole();
    } else {
        node->HideDipole();
    }
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::ShowPCMspheresButtonClick() {
    TMainNodeData* node = FocusedGeometry();
    if (node == nullptr) return;
    if (FPCMButton->isChecked())
        node->ShowPCMSpheres();
    else
        node->HidePCMSpheres();
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::AtomPropsTableClick(std::int32_t tag) {
    CheckOrientForAtomicProps();
    const TMainNodeData* node = FocusedGeometry();
    if (node == nullptr || node->FGeom == nullptr) return;
    std::int32_t nmrprop = -1;
    const bool isnmr = node->FGeom->PropsIncludeNMR(nmrprop) && nmrprop == tag;
    NMRShowForm().ShowAnyValues(*node->FGeom, tag, isnmr);
}

void Tresultdataform::ColorAtomsItemClick(std::int32_t tag) {
    CheckOrientForAtomicProps();
    const TMainNodeData* node = FocusedGeometry();
    if (node == nullptr || node->FGeom == nullptr || node->Job() == nullptr) return;
    const TAdvMolData mol = ColorAtomsMolData(*node->Job(), *node->FGeom, tag);
    if (ColorAtomsShowMolData) ColorAtomsShowMolData(mol);
}

void Tresultdataform::ShowTransDMClick(std::int32_t tag) {
    FShowTDMVect = true;
    FTDMVectToShowSpecNum = tag / 1000000;
    FTDMVectToShowBandNum = tag % 1000000;
    if (TMainNodeData* node = FocusedGeometry())
        node->ShowHideTDMVect(FShowTDMVect, FTDMVectToShowSpecNum, FTDMVectToShowBandNum, FNormalizeTDMVects);
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::NormalizeTDMVectsLenClick() {
    FNormalizeTDMVects = FNormalizeTDMAction->isChecked();
    if (TMainNodeData* node = FocusedGeometry())
        node->ShowHideTDMVect(FShowTDMVect, FTDMVectToShowSpecNum, FTDMVectToShowBandNum, FNormalizeTDMVects);
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::ClearTDMVectItemClick() {
    if (FocusedGeometry() == nullptr) return;
    ShownVectors.Clear();
    FShowTDMVect = false;
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::Updateatomiccoordinatesinthistreenodebycurrentstructure1Click() {
    TMainNodeData* node = FocusedGeometry();
    if (node == nullptr || node->FGeom == nullptr) return;
    const TMolData mol = GetCurMolData();
    SetMoldata(*node->FGeom, mol);
}

}  // namespace qm
