// The grid, cavity and PDB nodes and the cube, cavity and PDB panels of the result tree.
#include "resulttree/ui/gridnodes_u.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <filesystem>
#include <memory>

#include "app/ui/Form.h"
#include "current/JobGeometry.h"
#include "current/MolObjects.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/MolData_u.h"
#include "orbitals/grids/cube_tools.h"
#include "orbitals/grids/cubeoperations.h"
#include "orbitals/grids/isodata_u.h"
#include "orbitals/grids/isosurface.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "orbitals/ui/cubeexport_u.h"
#include "orbitals/ui/cubeoperation_u.h"
#include "orbitals/ui/planeposition_u.h"
#include "platform/help_pages.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"
#include "render/declarationsforbitmap.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_puting.h"
#include "resulttree/ui/withresultdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"
#include "styles/cubepictures_u.h"
#include "styles/ui/imcap_u.h"

namespace qm {

// The plane belongs to no node: every grid shows its section through this same position and
// normal. ShowPlane reads the two variables, and the "Plane position..." handler gives their
// addresses to the position form, so they have to live as long as the window does.
TVect FPlanePos;
TVect FPlaneNorm{0, 0, 1};

namespace {

// BuildGridPanels fills these three pointers and SurfPanel(), CavPanel() and PDBPanel()
// dereference them unchecked, so no node may gain or lose focus before the panels are built. The
// pointers own nothing; each panel belongs to its Qt parent.
TSurfPanel* gSurfPanel = nullptr;
TCavPanel* gCavPanel = nullptr;
TPDBPanel* gPDBPanel = nullptr;

TMainForm& Main() { return resultdataform->MainForm(); }

// For changes of meshes or display flags that leave the atoms alone. The scene has to be rebuilt
// before the drawing is ordered, or the picture would still show the old one. When atoms or
// coordinates change, ShowChangedMolecule is needed instead, because it also tells the main form
// about the new geometry.
void Redraw() {
    GenerateScene();
    Main().OrderDrawing(true);
}

void ShowChangedMolecule() {
    GenerateScene();
    Main().GeometryChanged();
    Main().OrderDrawing(true);
}

// Null both when nothing is selected and when the selected node is of another kind, so each
// handler tests the result before using it.
TSurfNodeData* FocusedSurf() { return dynamic_cast<TSurfNodeData*>(selectednode); }

double EditValue(const QLineEdit& edit) {
    double v = 0;
    return TryStrToFloat(edit.text().toStdString(), v) ? v : 0.0;
}

// Cavity meshes go into the primary mesh store.
class TIsoDataSink : public TSurfaceMeshSink {
public:
    // Keeps only a reference, so the target must outlive the sink. Triangles and lines refer to
    // points by number, and AddPoint hands back the number the target gave, so the numbering stays
    // that of the target.
    explicit TIsoDataSink(TIsoData& target) : FTarget(target) {}
    std::int32_t AddPoint(const TVect& pos, const TVect& normal) override { return FTarget.AddPoint(pos, normal, true); }
    void AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3) override { FTarget.AddTriangle(p1, p2, p3); }
    void AddLine(std::int32_t p1, std::int32_t p2) override { FTarget.AddLine(p1, p2); }

private:
    TIsoData& FTarget;
};

// Qt flips a checkable button before it emits clicked, so the handlers below read isChecked() as
// the new state. Calling setChecked() from code does not emit clicked, which lets one button
// release another without running that one's handler.
QPushButton* Toggle(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setCheckable(true);
    return b;
}

// Asks for a file name to write, adding ".cub" unless the name has a "." among its last
// six characters and asking before an existing file is replaced; "" when refused.
std::string AskCubeFileName(const char* caption) {
    std::string name = Ui().AskSaveFileName(caption, "Cube files (*.cub*);;All files (*)");
    if (name.empty()) return {};
    // The extension is added before the existence test, so that the question is about the name
    // that will really be written.
    name = AddExt(name, "cub");
    if (std::filesystem::exists(name) && !Ui().AskQuestion("File exists. Overwrite?", false)) return {};
    return name;
}

// "Load atoms from file": the atoms of an XYZ file become the job's atoms and the
// positions of its final geometry, which is then shown. False when nothing was loaded.
bool LoadAtomsIntoJob(TJobData* job) {
    // Returns true only after the job has its new atoms; both callers then disable their load
    // button. A null job, a cancelled dialog and an unreadable file all leave the job as it was.
    if (job == nullptr) return false;
    const std::string name = Ui().AskOpenFileName("Load atoms from file", "XYZ files (*.xyz);;All files (*)");
    if (name.empty()) return false;
    // The file is read into a temporary molecule first, so a read that throws halfway cannot leave
    // the job with half of its atoms.
    TMolData mol;
    try {
        mol.LoadFromFile(name);
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    TIntArray atoms;
    TVectsArray coords;
    mol.GetAtomsAndCoords(atoms, coords);
    // Atom types and coordinates go into the job together, before the three calls that work on the
    // job as a whole. ShowChangedMolecule comes last because it draws what ApplyMainGeometry has
    // made current.
    job->fatoms = atoms;
    job->MainGeometry().Assign(coords);
    UnderAssignCoords(*job);
    SupplyBonds(*job);
    ApplyMainGeometry(*job, 0);
    ShowChangedMolecule();
    return true;
}

}  // namespace

TSurfPanel& SurfPanel() { return *gSurfPanel; }
TCavPanel& CavPanel() { return *gCavPanel; }
TPDBPanel& PDBPanel() { return *gPDBPanel; }

void BuildGridPanels(QWidget& body, QBoxLayout& column) {
    gSurfPanel = new TSurfPanel(&body);
    gCavPanel = new TCavPanel(&body);
    gPDBPanel = new TPDBPanel(&body);
    // The panels share one column and start hidden. A node's GotFocus shows the panel it needs and
    // its LostFocus hides it again. The list type is spelled out because the three pointers have
    // different classes and need a common base.
    for (QWidget* panel : std::initializer_list<QWidget*>{gSurfPanel, gCavPanel, gPDBPanel}) {
        panel->hide();
        column.addWidget(panel);
    }
}

// ---------------------------------------------------------------------------------
// The cube panel

TSurfPanel::TSurfPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("surfpanel");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The layout has four columns, and row moves on after each finished line of controls. A new
    // line of controls needs its own ++row, or it would land on top of its neighbour.
    int row = 0;
    grid->addWidget(new QLabel("Contour value:", this), row, 0);
    surfvaledit = new QLineEdit("0.1", this);
    surfvaledit->setObjectName("surfvaledit");
    grid->addWidget(surfvaledit, row, 1);
    IncreaseButton = new QPushButton("+", this);
    IncreaseButton->setToolTip("Increase the contour value");
    DecreaseButton = new QPushButton("-", this);
    DecreaseButton->setToolTip("Decrease the contour value");
    grid->addWidget(IncreaseButton, row, 2);
    grid->addWidget(DecreaseButton, row, 3);
    ++row;
    ShowSurfaceButton = Toggle("Show isosurface", this);
    ShowSurfaceButton->setObjectName("ShowSurfaceButton");
    DoubleSignedButton = Toggle("Both-signed", this);
    DoubleSignedButton->setObjectName("DoubleSignedButton");
    grid->addWidget(ShowSurfaceButton, row, 0, 1, 2);
    grid->addWidget(DoubleSignedButton, row, 2, 1, 2);
    ++row;
    OtherCubsLabel = new QLabel("Map other:", this);
    OtherCubsCombo = new QComboBox(this);
    OtherCubsCombo->setObjectName("OtherCubsCombo");
    OtherCubsCombo->setToolTip("Number of other cube to color current isosurface");
    grid->addWidget(OtherCubsLabel, row, 0);
    grid->addWidget(OtherCubsCombo, row, 1);
    ++row;
    ShowPlaneButton = Toggle("Show mapped plane", this);
    ShowPlaneButton->setObjectName("ShowPlaneButton");
    PlanePositionButton = new QPushButton("Plane position...", this);
    grid->addWidget(ShowPlaneButton, row, 0, 1, 2);
    grid->addWidget(PlanePositionButton, row, 2, 1, 2);
    ++row;
    grid->addWidget(new QLabel("Values range:", this), row, 0);
    MinValEdit = new QLineEdit("-0.1", this);
    MinValEdit->setObjectName("MinValEdit");
    MaxValEdit = new QLineEdit("0.1", this);
    MaxValEdit->setObjectName("MaxValEdit");
    grid->addWidget(MinValEdit, row, 1);
    grid->addWidget(MaxValEdit, row, 2, 1, 2);
    ++row;
    ShowBearButton = Toggle("Show mapped spheres", this);
    ShowBearButton->setObjectName("ShowBearButton");
    BearScaleLabel = new QLabel("Scale:", this);
    BearScaleCombo = new QComboBox(this);
    BearScaleCombo->setObjectName("BearScaleCombo");
    BearScaleCombo->setToolTip("Size of the spheres");
    BearScaleCombo->addItems({"0.2", "0.5", "0.75", "1", "1.5", "2", "5"});
    // Index 3 is the entry "1" in the list 0.2, 0.5, 0.75, 1, so spheres start unscaled. Adding a
    // smaller size to the list would shift this index.
    BearScaleCombo->setCurrentIndex(3);
    // The scale starts disabled because the spheres button starts released; ShowBearButtonClick
    // enables it when the spheres are switched on.
    BearScaleLabel->setEnabled(false);
    BearScaleCombo->setEnabled(false);
    grid->addWidget(ShowBearButton, row, 0, 1, 2);
    grid->addWidget(BearScaleLabel, row, 2);
    grid->addWidget(BearScaleCombo, row, 3);
    ++row;
    colorrangeimage = new QLabel(this);
    colorrangeimage->setObjectName("colorrangeimage");
    colorrangeimage->setFixedHeight(12);
    colorrangeimage->setMinimumWidth(100);
    DrawMapButton = Toggle("Draw", this);
    DrawMapButton->setObjectName("DrawMapButton");
    DrawMapButton->setToolTip("Show color map on the image");
    grid->addWidget(colorrangeimage, row, 0, 1, 3);
    grid->addWidget(DrawMapButton, row, 3);
    ++row;
    KeepButton = new QPushButton("Keep this surface", this);
    KeepButton->setObjectName("KeepButton");
    KeepButton->setToolTip("This option allows multiple isosurfaces to be rendered");
    ClearAllButton = new QPushButton("Clear all", this);
    ClearAllButton->setObjectName("ClearAllButton");
    grid->addWidget(KeepButton, row, 0, 1, 2);
    grid->addWidget(ClearAllButton, row, 2, 1, 2);
    ++row;
    OpsButton = new QToolButton(this);
    OpsButton->setObjectName("OpsButton");
    OpsButton->setText("Multiple cubes operations...");
    OpsButton->setPopupMode(QToolButton::InstantPopup);
    OpsMenu = new QMenu(OpsButton);
    OpsMenu->addAction("Add cube(s)", this, [this] { Addcubes1Click(); })->setObjectName("Addcubes1");
    OpsMenu->addAction("Perform operation on two cubes (substract, etc)", this, [this] {
        // The operation throws when the two grids differ in size. The exception is caught here
        // because it must not escape into Qt's event loop, which does not support exceptions
        // thrown from slots.
        try {
            Performoperationontwocubes1Click();
        } catch (const std::exception& e) {
            Ui().ShowError(e.what());
        }
    })->setObjectName("Performoperationontwocubes1");
    OpsMenu->addAction("Save all cubes to files", this, [this] { Saveallcubes1Click(); })->setObjectName("Saveallcubes1");
    OpsMenu->addAction("Save images of all cubes", this, [this] { Saveimagesofallcubes1Click(); })
        ->setObjectName("Saveimagesofallcubes1");
    OpsButton->setMenu(OpsMenu);
    CubeOperationsButton = new QToolButton(this);
    CubeOperationsButton->setObjectName("CubeOperationsButton");
    CubeOperationsButton->setText("Cube operations");
    CubeOperationsButton->setPopupMode(QToolButton::InstantPopup);
    CubeOperationsMenu = new QMenu(CubeOperationsButton);
    CubeOperationsMenu->addAction("Save current cube to file", this, [this] { Savecurrentcubetofile1Click(); })
        ->setObjectName("Savecurrentcubetofile1");
    CubeOperationsMenu->addAction("Export current cube as column", this, [this] { Exportcurrentcubeascolumn1Click(); })
        ->setObjectName("Exportcurrentcubeascolumn1");
    CubeOperationsMenu->addAction("Import cube as column", this, [this] { Importcubeascolumn1Click(); })
        ->setObjectName("Importcubeascolumn1");
    CubeOperationsButton->setMenu(CubeOperationsMenu);
    grid->addWidget(OpsButton, row, 0, 1, 2);
    grid->addWidget(CubeOperationsButton, row, 2, 1, 2);
    ++row;
    LoadAtomsButton = new QPushButton("Load atoms from file", this);
    LoadAtomsButton->setObjectName("LoadAtomsButton");
    HideAtomsButton = Toggle("Hide atoms", this);
    HideAtomsButton->setObjectName("HideAtomsButton");
    HelpButton = new QPushButton("Help", this);
    grid->addWidget(LoadAtomsButton, row, 0, 1, 2);
    grid->addWidget(HideAtomsButton, row, 2);
    grid->addWidget(HelpButton, row, 3);

    // The three display modes exclude each other, since they all fill the one IsoData store.
    // Pressing one releases the other two before its handler runs. With the plane shown, for
    // example, pressing "Show isosurface" releases the plane button silently, and ShowSurface then
    // builds the new mesh. Pressing the active button again leaves all three released and nothing
    // displayed.
    connect(ShowSurfaceButton, &QPushButton::clicked, this, [this] {
        if (ShowSurfaceButton->isChecked()) {
            ShowPlaneButton->setChecked(false);
            ShowBearButton->setChecked(false);
        }
        ShowSurfaceButtonClick();
    });
    connect(ShowPlaneButton, &QPushButton::clicked, this, [this] {
        if (ShowPlaneButton->isChecked()) {
            ShowSurfaceButton->setChecked(false);
            ShowBearButton->setChecked(false);
        }
        ShowPlaneButtonClick();
    });
    connect(ShowBearButton, &QPushButton::clicked, this, [this] {
        if (ShowBearButton->isChecked()) {
            ShowSurfaceButton->setChecked(false);
            ShowPlaneButton->setChecked(false);
        }
        ShowBearButtonClick();
    });
    connect(IncreaseButton, &QPushButton::clicked, this, [this] { ContourStep(true); });
    connect(DecreaseButton, &QPushButton::clicked, this, [this] { ContourStep(false); });
    connect(KeepButton, &QPushButton::clicked, this, [this] { KeepSurfaceClick(); });
    connect(ClearAllButton, &QPushButton::clicked, this, [this] { ClearAllClick(); });
    connect(MinValEdit, &QLineEdit::returnPressed, this, [this] { MinValEnter(); });
    connect(surfvaledit, &QLineEdit::returnPressed, this, [this] { SurfValEnter(); });
    // This signal also fires when code changes the list, which is why GotFocus blocks the combo
    // box's signals while it refills it.
    connect(OtherCubsCombo, &QComboBox::currentIndexChanged, this, [this](int) { SurfValEnter(); });
    // Unlike currentIndexChanged, activated fires only for a choice made by the user.
    connect(BearScaleCombo, &QComboBox::activated, this, [this](int) { BearScaleClick(); });
    connect(DoubleSignedButton, &QPushButton::clicked, this, [this] { DoubleSignedButtonClick(); });
    connect(HideAtomsButton, &QPushButton::clicked, this, [this] { HideAtomsButtonClick(); });
    connect(DrawMapButton, &QPushButton::clicked, this, [this] { DrawMapButtonClick(); });
    connect(LoadAtomsButton, &QPushButton::clicked, this, [this] { LoadAtomsButtonClick(); });
    connect(PlanePositionButton, &QPushButton::clicked, this, [this] {
        // The form receives the addresses of the shared plane and a callback for refreshing the
        // view. The callback rebuilds the mesh only while the plane is shown; otherwise the next
        // press of "Show mapped plane" picks up the position.
        GetPosNormForm().SetPlane(&FPlanePos, &FPlaneNorm, [this] {
            if (ShowPlaneButton->isChecked()) ShowPlaneButtonClick();
        });
        GetPosNormForm().EditPosition(&Main());
    });
    connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpPage(CubesHelpPage); });
}

double TSurfPanel::SurfValue() const { return EditValue(*surfvaledit); }
double TSurfPanel::MinValue() const { return EditValue(*MinValEdit); }
double TSurfPanel::MaxValue() const { return EditValue(*MaxValEdit); }
// Falls back to 1 rather than to the 0 used for the edits, so an unreadable entry means unscaled
// spheres.
double TSurfPanel::BearScale() const {
    double v = 1;
    return TryStrToFloat(BearScaleCombo->currentText().toStdString(), v) ? v : 1.0;
}

// Serves as the click handler and as the refresh after a new contour value, range, mapped cube or
// sign setting. It acts on the button's present state and never changes it. Without a focused grid
// the mesh is left as it is and only redrawn.
void TSurfPanel::ShowSurfaceButtonClick() {
    if (ShowSurfaceButton->isChecked()) {
        if (TSurfNodeData* node = FocusedSurf()) node->ShowSurface();
    } else {
        IsoData.FullClear();
    }
    Redraw();
}

void TSurfPanel::ShowPlaneButtonClick() {
    if (ShowPlaneButton->isChecked()) {
        if (TSurfNodeData* node = FocusedSurf()) node->ShowPlane();
    } else {
        IsoData.Clear();
    }
    Redraw();
}

// The scale controls follow the button first, so they are right even when no grid is focused.
// BearScaleClick and MinValEnter call this again to rebuild the spheres with new settings.
void TSurfPanel::ShowBearButtonClick() {
    BearScaleLabel->setEnabled(ShowBearButton->isChecked());
    BearScaleCombo->setEnabled(ShowBearButton->isChecked());
    if (ShowBearButton->isChecked()) {
        if (TSurfNodeData* node = FocusedSurf()) node->ShowBear();
    } else {
        IsoData.FullClear();
    }
    Redraw();
}

// An empty result from StepContourValue means there is no step to take, and then neither text nor
// surface changes. Setting the text from code does not emit returnPressed, so a visible surface
// has to be rebuilt here explicitly.
void TSurfPanel::ContourStep(bool up) {
    const std::optional<std::string> text = StepContourValue(surfvaledit->text().toStdString(), up);
    if (!text) return;
    surfvaledit->setText(QString::fromStdString(*text));
    if (!ShowSurfaceButton->isChecked()) return;
    if (TSurfNodeData* node = FocusedSurf()) node->ShowSurface();
    Redraw();
}

void TSurfPanel::KeepSurfaceClick() {
    // The copy has to be made before ClearSurface empties IsoData, or an empty mesh would be kept.
    // When the limit is reached, the current surface stays on display and its button stays
    // pressed.
    if (!KeepIsoDataCopy(IsoData)) {
        Ui().ShowMessage("No more surfaces can be kept: " + std::to_string(MaxOtherIsoDataCount) +
                         " are kept already. Use \"Clear all\" first.");
        return;
    }
    ClearSurface();
    Redraw();
}

// Drops the kept meshes as well as the current one. ClearSurface does not redraw by itself, so
// this method and KeepSurfaceClick do it afterwards.
void TSurfPanel::ClearAllClick() {
    OtherIsoData.clear();
    ClearSurface();
    Redraw();
}

void TSurfPanel::ClearSurface() {
    // Releasing the buttons from code runs none of their click handlers, so the scale controls and
    // the mesh store are reset here by hand.
    ShowSurfaceButton->setChecked(false);
    ShowBearButton->setChecked(false);
    ShowPlaneButton->setChecked(false);
    BearScaleLabel->setEnabled(false);
    BearScaleCombo->setEnabled(false);
    IsoData.FullClear();
}

// Every display mode uses the values range, so whichever is active gets rebuilt. As the modes
// exclude each other, at most one of the three calls does any work.
void TSurfPanel::MinValEnter() {
    if (ShowSurfaceButton->isChecked()) ShowSurfaceButtonClick();
    if (ShowBearButton->isChecked()) ShowBearButtonClick();
    if (ShowPlaneButton->isChecked()) ShowPlaneButtonClick();
}

// With no isosurface on display nothing needs doing, because ShowSurface reads the contour value
// and the mapped cube afresh each time it runs.
void TSurfPanel::SurfValEnter() {
    if (ShowSurfaceButton->isChecked()) ShowSurfaceButtonClick();
}

void TSurfPanel::BearScaleClick() {
    if (ShowBearButton->isChecked()) ShowBearButtonClick();
}

void TSurfPanel::DoubleSignedButtonClick() {
    if (ShowSurfaceButton->isChecked()) ShowSurfaceButtonClick();
}

void TSurfPanel::HideAtomsButtonClick() {
    // A pressed button means hidden, hence the negation. The flags belong to the whole scene and
    // LostFocus does not restore them, so atoms stay hidden when another node is selected.
    SceneParams.ShowAtoms = !HideAtomsButton->isChecked();
    SceneParams.ShowBonds = !HideAtomsButton->isChecked();
    Redraw();
}

void TSurfPanel::DrawColorRange() {
    // The call in this condition also sets up the colour range that ColorFromPreDefinedRange reads
    // below, so it has to come before the loop. If there is no style information or no range can
    // be defined, the image keeps its previous content.
    if (info == nullptr || !DefineColorsRangeBySurfaces(info->isostyle.mapsurfaces)) return;
    // At least two pixels are needed because the loop divides by width - 1. With a width of 101,
    // column 0 maps to 0, column 50 to 0.5 and column 100 to 1, so both ends of the scale are
    // painted.
    const int width = std::max(colorrangeimage->width(), 2);
    const int height = std::max(colorrangeimage->height(), 1);
    QPixmap picture(width, height);
    QPainter painter(&picture);
    for (int x = 0; x < width; ++x) {
        const fColor c = ColorFromPreDefinedRange(static_cast<double>(x) / (width - 1));
        // QColor::fromRgbF expects components from 0 to 1, so each one is clamped before the
        // conversion.
        painter.setPen(QColor::fromRgbF(static_cast<float>(std::clamp(c.red, 0.0, 1.0)),
                                        static_cast<float>(std::clamp(c.green, 0.0, 1.0)),
                                        static_cast<float>(std::clamp(c.blue, 0.0, 1.0))));
        painter.drawLine(x, 0, x, height - 1);
    }
    // The painter has to let go of the pixmap before the label takes it over.
    painter.end();
    colorrangeimage->setPixmap(picture);
}

void TSurfPanel::DrawMapButtonClick() {
    if (DrawMapButton->isChecked()) {
        // One legend is enough: if the picture already holds a colour map, no second one is added.
        for (TPutingFigure* f : Objects())
            if (dynamic_cast<TPutingColorMap*>(f) != nullptr) return;
        const double w = ImageWidth;
        const double h = ImageHeight;
        // The legend's corners are fractions of the picture size. For a picture of 1000 by 500
        // they are (350, 50) and (650, 100), and the label font below is 50 high. AddObject takes
        // over ownership and returns the stored object, so the pointer kept here is only borrowed.
        auto* map = static_cast<TPutingColorMap*>(AddObject(std::make_unique<TPutingColorMap>(
            TPoint{static_cast<int>(std::lround(0.35 * w)), static_cast<int>(std::lround(0.1 * h))},
            TPoint{static_cast<int>(std::lround(0.65 * w)), static_cast<int>(std::lround(0.2 * h))})));
        TFont font;
        font.Name = QStringLiteral("Tahoma");
        font.Height = static_cast<std::int32_t>(std::lround(0.1 * h));
        // The captions are copies of the range texts at this moment. Editing the range later does
        // not change them; the legend has to be switched off and on again. Both labels are created
        // at (0, 0) and then handed to the map by SetCaptions.
        auto* label1 = static_cast<TPutingLabel*>(
            AddObject(std::make_unique<TStaticLabel>(MinValEdit->text().toStdString(), TPoint{0, 0}, font)));
        auto* label2 = static_cast<TPutingLabel*>(
            AddObject(std::make_unique<TStaticLabel>(MaxValEdit->text().toStdString(), TPoint{0, 0}, font)));
        map->SetCaptions(label1, label2);
        UnitePuting();
        // The picture's mouse handlers are replaced so that a press reaches WatchMousePressed.
        // Clearing the move and release handlers stops those of an earlier mouse mode from running
        // alongside it.
        Main().Image1()->OnMouseDown = [](const TPictureMouseEvent& e) { Main().WatchMousePressed(e); };
        Main().Image1()->OnMouseMove = nullptr;
        Main().Image1()->OnMouseUp = nullptr;
    } else {
        // The position in this local list is the index passed to RemoveObject. After the removal
        // the list no longer matches the stored objects, so the loop has to stop at the first hit.
        const auto objects = Objects();
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (dynamic_cast<TPutingColorMap*>(objects[i]) != nullptr) {
                RemoveObject(static_cast<std::int32_t>(i));
                break;
            }
    }
    Main().OrderDrawing(true);
}

void TSurfPanel::LoadAtomsButtonClick() {
    TSurfNodeData* node = FocusedSurf();
    // The button is disabled after a successful load, in line with GotFocus, which offers loading
    // only for a job without atoms.
    if (node != nullptr && LoadAtomsIntoJob(node->Job())) LoadAtomsButton->setEnabled(false);
}

void TSurfPanel::Addcubes1Click() {
    const std::string name = Ui().AskOpenFileName("Add cube(s)", "Cube files (*.cub*);;All files (*)");
    if (name.empty()) return;
    try {
        ResultData.AddCubesFromFile(name);
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
    // Runs after a failed load too, so the tree matches whatever ResultData holds by then.
    resultdataform->UpdateWithData();
}

void TSurfPanel::Performoperationontwocubes1Click() {
    std::int32_t cube1 = -1;
    std::int32_t cube2 = -1;
    TCubeOperation operation;
    // Cancelling the form leaves the results untouched. AddCubeOperationJob may throw, which skips
    // the refresh below; the menu action that calls this method shows the message.
    if (!ChooseOpForm().GetOperation(ResultData, cube1, cube2, operation)) return;
    AddCubeOperationJob(ResultData, cube1, cube2, operation);
    resultdataform->UpdateWithData();
}

void TSurfPanel::Saveallcubes1Click() {
    const std::string name = AskCubeFileName("Save all cubes to files");
    if (name.empty()) return;
    try {
        ResultData.SaveAllCubesToFile(name);
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
}

void TSurfPanel::Savecurrentcubetofile1Click() {
    TSurfNodeData* node = FocusedSurf();
    if (node == nullptr) return;
    const std::string name = AskCubeFileName("Save current cube to file");
    if (name.empty()) return;
    try {
        node->SaveToFile(name);
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
}

void TSurfPanel::Saveimagesofallcubes1Click() {
    std::int32_t width = 0, height = 0;
    bool savemet = false, savejpg = false, antialias = false, crop = false;
    // The image parameters are asked for before the file name because the choice of JPG or BMP
    // decides the filter of the file dialog. Cancelling either dialog ends the command with
    // nothing written.
    if (!ImCapForm().GetImageSaveParameters(ImageWidth, ImageHeight, false, width, height, savemet, savejpg, antialias,
                                            crop))
        return;
    const std::string chosen = Ui().AskSaveFileName(
        "Save images of all cubes", savejpg ? "Image files (*.jpg);;All files (*)" : "Image files (*.bmp);;All files (*)");
    if (chosen.empty()) return;
    const std::string base = CubeImagesBaseName(chosen);
    if (std::filesystem::exists(base) && !Ui().AskQuestion("File exists. Overwrite?", false)) return;
    // The images use the contour value and the sign setting of the panel, whether or not an
    // isosurface is shown at the moment.
    SaveAllCubesToImages(ResultData, base, SurfValue(), DoubleSignedButton->isChecked(), true, width, height, savemet,
                         savejpg, antialias);
}

void TSurfPanel::Exportcurrentcubeascolumn1Click() {
    TSurfNodeData* node = FocusedSurf();
    if (node == nullptr || node->FGeom == nullptr) return;
    const TSurfGeometry& g = *node->FGeom;
    CubeExportForm().ExportCube(g.fcountx, g.fcounty, g.fcountz, g.fxbeg, g.fybeg, g.fzbeg, g.fxstep, g.fystep,
                                g.fzstep, CubeValuesColumn(g));
}

void TSurfPanel::Importcubeascolumn1Click() {
    TSurfNodeData* node = FocusedSurf();
    if (node == nullptr || node->FGeom == nullptr) return;
    // No value means that the import was cancelled, which is different from a column of the wrong
    // length: that one is reported below and skips the refresh.
    const std::optional<std::vector<double>> column = CubeExportForm().ImportCube();
    if (!column) return;
    if (!SetCubeValuesFromColumn(*node->FGeom, *column)) {
        Ui().ShowMessage(cColumnLengthDiffers);
        return;
    }
    // The values were replaced inside the existing grid, so the views are stale until this
    // refresh. The job number is passed along to identify the job that changed.
    resultdataform->UpdateWithData(node->fjobnum);
}

// ---------------------------------------------------------------------------------
// The cavity and PDB panels

TCavPanel::TCavPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("OffDataPanel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    ShowCavityButton = Toggle("Show solute cavity", this);
    ShowCavityButton->setObjectName("ShowCavityButton");
    LoadCavAtomsFromFile = new QPushButton("Load atoms from file", this);
    LoadCavAtomsFromFile->setObjectName("LoadCavAtomsFromFile");
    row->addWidget(ShowCavityButton);
    row->addWidget(LoadCavAtomsFromFile);
    row->addStretch(1);
    connect(ShowCavityButton, &QPushButton::clicked, this, [this] { ShowCavityButtonClick(); });
    connect(LoadCavAtomsFromFile, &QPushButton::clicked, this, [this] { LoadCavAtomsFromFileClick(); });
}

// With the button pressed but no cavity node selected, the mesh store is left alone and the scene
// is merely redrawn. Releasing the button empties the store.
void TCavPanel::ShowCavityButtonClick() {
    auto* node = dynamic_cast<TCavNodeData*>(selectednode);
    if (ShowCavityButton->isChecked()) {
        if (node != nullptr) node->ShowCavity();
    } else {
        IsoData.FullClear();
    }
    Redraw();
}

void TCavPanel::LoadCavAtomsFromFileClick() {
    auto* node = dynamic_cast<TCavNodeData*>(selectednode);
    if (node != nullptr && LoadAtomsIntoJob(node->Job())) LoadCavAtomsFromFile->setEnabled(false);
}

TPDBPanel::TPDBPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PDBPanel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    PDBStyleList = new QListWidget(this);
    PDBStyleList->setObjectName("PDBStyleList");
    PDBStyleList->addItems({"Show all atoms", "Show only atoms belonging to chosen subunits"});
    PDBStyleList->setCurrentRow(0);
    PDBStyleList->setMaximumHeight(48);
    row->addWidget(PDBStyleList);
    // Choosing a style changes nothing by itself, so the selected node is focused again and its
    // GotFocus reads the new choice. The call is virtual and works for a whole structure as well
    // as for one of its items. Setting the current row from code does not emit itemClicked, so
    // building the panel triggers nothing.
    connect(PDBStyleList, &QListWidget::itemClicked, this, [](QListWidgetItem*) {
        if (selectednode != nullptr) selectednode->GotFocus();
    });
}

// Depends on the order of the entries: row 1 is "Show only atoms belonging to chosen subunits".
// With no current row Qt reports -1, which counts as all atoms.
bool TPDBPanel::OnlyChosenSubunits() const { return PDBStyleList->currentRow() == 1; }

// ---------------------------------------------------------------------------------
// The grid node

void TSurfNodeData::ApplyGeom() {
    TJobData* job = Job();
    if (job == nullptr || FGeom == nullptr) return;
    // Uses the node's own grid and not the job's final geometry, because a node can also stand for
    // an extra grid of the job.
    ApplyGeometry(*job, *FGeom, 0);
    AtomsChanged(true, ApplyGeometryModificationName);
}

void TSurfNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr || FGeom == nullptr) return;
    TSurfPanel& panel = SurfPanel();
    Main().AssignConspect(FGeom->Description);
    panel.show();
    panel.DrawColorRange();
    // Mapping needs a second cube to take colours from, so with a single job the list is disabled.
    panel.OtherCubsLabel->setEnabled(ResultData.JobsCount() > 1);
    panel.OtherCubsCombo->setEnabled(ResultData.JobsCount() > 1);
    {
        // Clearing and refilling the list would emit currentIndexChanged and, with "Show
        // isosurface" pressed, build the surface several times from a half-filled list. The block
        // ends with the braces, before the mesh is built once below. The choice goes back to the
        // first entry each time a grid is focused.
        const QSignalBlocker blocker(panel.OtherCubsCombo);
        panel.OtherCubsCombo->clear();
        for (const std::string& item : MapOtherCubeItems(ResultData, fjobnum))
            panel.OtherCubsCombo->addItem(QString::fromStdString(item));
        panel.OtherCubsCombo->setCurrentIndex(0);
    }
    panel.LoadAtomsButton->setEnabled(job->fatoms.Count() == 0);
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(FGeom->sourcebeg, FGeom->sourcelast, &FGeom->sourcelines);
    ApplyGeom();
    // The buttons keep their state while the selection moves, but LostFocus of the previous node
    // emptied the mesh store. Rebuilding here lets a user step from cube to cube in the same
    // display mode. It has to precede ShowChangedMolecule, which generates the scene from the mesh
    // and the atoms together.
    if (panel.ShowSurfaceButton->isChecked())
        ShowSurface();
    else if (panel.ShowBearButton->isChecked())
        ShowBear();
    else if (panel.ShowPlaneButton->isChecked())
        ShowPlane();
    ShowChangedMolecule();
}

// Only the current mesh goes. Surfaces kept in OtherIsoData and the pressed buttons survive, so
// the next grid opens in the same mode beside the kept surfaces. No redraw is ordered here.
void TSurfNodeData::LostFocus() {
    SurfPanel().hide();
    IsoData.FullClear();
}

void TSurfNodeData::ShowSurface() {
    if (FGeom == nullptr) return;
    TSurfPanel& panel = SurfPanel();
    const double v = panel.SurfValue();
    const std::string other = panel.OtherCubsCombo->currentText().toStdString();
    // A blank entry means an uncoloured surface, and only this case honours "Both-signed"; the
    // mapped call at the end always passes false for it.
    if (CuttenString(other).empty()) {
        GenerateSurface(*FGeom, v, nullptr, false, panel.MinValue(), panel.MaxValue(), true,
                        panel.DoubleSignedButton->isChecked());
        return;
    }
    std::int32_t n = 0;
    if (!TryStrToInt(CuttenString(other), n)) return;
    // The list numbers cubes from 1 while CubeJobNum counts from 0, so the entry "3" asks for
    // index 2. A negative result means there is no such cube. This and the other early returns
    // leave the mesh store as it was.
    const std::int32_t jobnum = CubeJobNum(ResultData, n - 1);
    if (jobnum < 0) return;
    // A job's final geometry need not be a grid, so the cast is checked before the cube is used
    // for colouring.
    const auto* othergrid = dynamic_cast<const TSurfGeometry*>(&ResultData.Job(jobnum).MainGeometry());
    if (othergrid == nullptr) return;
    GenerateSurface(*FGeom, v, othergrid, false, panel.MinValue(), panel.MaxValue(), true, false);
}

void TSurfNodeData::ShowPlane() {
    if (FGeom == nullptr) return;
    GenerateMappedPlane(*FGeom, FPlanePos, FPlaneNorm, false, SurfPanel().MinValue(), SurfPanel().MaxValue());
}

void TSurfNodeData::ShowBear() {
    if (FGeom == nullptr) return;
    GenerateMappedBear(*FGeom, SurfPanel().BearScale(), false, SurfPanel().MinValue(), SurfPanel().MaxValue());
}

void TSurfNodeData::SaveToFile(const std::string& filename) const {
    if (FGeom != nullptr) SaveCubeToFile(*FGeom, filename);
}

// ---------------------------------------------------------------------------------
// The cavity node

void TCavNodeData::ApplyGeom() {
    TJobData* job = Job();
    if (job == nullptr) return;
    // A cavity belongs to the job's final geometry, so that one is made current; the node holds no
    // geometry of its own.
    ApplyMainGeometry(*job, 0);
    AtomsChanged(true, ApplyGeometryModificationName);
}

void TCavNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr) return;
    TMainGeometry& main = job->MainGeometry();
    Main().AssignConspect(main.Description);
    CavPanel().show();
    CavPanel().LoadCavAtomsFromFile->setEnabled(job->fatoms.Count() == 0);
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(main.sourcebeg, main.sourcelast, &main.sourcelines);
    ApplyGeom();
    // The cavity mesh was dropped when the previous node lost focus, so a button that is still
    // pressed calls for a new one. As with grids, this comes before the scene is generated.
    if (CavPanel().ShowCavityButton->isChecked()) ShowCavity();
    ShowChangedMolecule();
}

void TCavNodeData::LostFocus() {
    CavPanel().hide();
    IsoData.FullClear();
}

void TCavNodeData::ShowCavity() {
    TJobData* job = Job();
    if (job == nullptr) return;
    // Clearing first keeps the new mesh from being appended to an old one. If generation then
    // fails, the store stays empty and is not enabled here.
    IsoData.FullClear();
    TIsoDataSink sink(IsoData);
    if (GenerateCavitySurface(job->MainGeometry(), sink)) {
        IsoData.Enabled = true;
        IsoData.FCavSurf = true;
        // A mesh without triangles has no faces to shade, so the cavity style is switched to
        // points to keep it visible. The change is made in the shared style and is not undone here
        // when a later cavity does have triangles.
        if (IsoData.FTrCount == 0 && info != nullptr) info->CavityStyle.Style = TIsoStyleType::ispoints;
    }
}

// ---------------------------------------------------------------------------------
// The PDB nodes

void TPDBNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr) return;
    PDBPanel().show();
    ApplyMainGeometry(*job, 0);
    AtomsChanged(true, ApplyGeometryModificationName);
    // Has to follow the two calls above, since bonds set up while the geometry is applied would
    // otherwise survive the clearing.
    if (job->FPDBDataHasModel) qm::ClearBonds();
    TMainGeometry& main = job->MainGeometry();
    Main().FCurFile = job->FFileName;
    Main().AssignSourceLines(main.sourcebeg, main.sourcelast, &main.sourcelines);
    ShowChangedMolecule();
}

void TPDBNodeData::LostFocus() {
    PDBPanel().hide();
    IsoData.FullClear();
}

void TPDBItemNodeData::GotFocus() {
    TNodeData::GotFocus();
    TJobData* job = Job();
    if (job == nullptr) return;
    PDBPanel().show();
    // The two styles treat an item differently. With only chosen subunits, just the atoms of its
    // interval are made current. Otherwise the whole structure is applied and the item's atoms are
    // marked by selecting them.
    if (PDBPanel().OnlyChosenSubunits()) {
        ApplyGeometryWithAtomsInterval(*job, job->MainGeometry(), FAtomsBeg, FAtomsLast);
    } else {
        ApplyMainGeometry(*job, 0);
        AtomsChanged(true, ApplyGeometryModificationName);
        // The previous selection is dropped first, or the atoms of items visited earlier would
        // stay marked.
        Main().deselectall();
        // Both ends of the interval belong to the item, and AtomsCount guards the upper one. With
        // atoms 10 to 14 and an AtomsCount of 13, atoms 10, 11 and 12 are selected. The loop has
        // to run after the whole geometry is applied, because the indices refer to the full atom
        // list.
        for (std::int32_t i = FAtomsBeg; i <= FAtomsLast && i < AtomsCount; ++i) AddSelected(i, true, false);
    }
    ShowChangedMolecule();
}

void TPDBItemNodeData::LostFocus() {
    PDBPanel().hide();
    // GotFocus selects atoms only when all of them are shown, so the selection is cleared only in
    // that style.
    if (!PDBPanel().OnlyChosenSubunits()) Main().deselectall();
}

}  // namespace qm
