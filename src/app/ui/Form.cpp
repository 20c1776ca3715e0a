// The main window: creation, start-up, layout, views, caption, clearing and closing.
#include "app/ui/Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "app/optionsdata.h"
#include "app/ui/CoordView.h"
#include "app/MfjConversion.h"
#include "app/ui/Form_links.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/ui/Lightbutton_u.h"
#include "molecule/Comparer_u.h"
#include "molecule/VanRadiiTables_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/molfragments_u.h"
#include "orbitals/grids/isodata_u.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/register_readers.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/buffers.h"
#include "render/drawmol.h"
#include "render/metafilefuncs.h"
#include "render/objects3dclasses_u.h"
#include "render/stlsurfaces_u.h"
#include "render/withspheremaps.h"
#include "results/parserlist_u.h"
#include "results/resultdata_store.h"
#include "structfiles/symmetry_ops.h"

namespace qm {

// The callbacks through which this window and the others reach each other. A link stays empty
// until its window installs it, so the code below tests a link before it calls it.
TMainFormLinks MainFormLinks;
TMainForm* MainForm = nullptr;

namespace {

// Writes the fragment library to its file in the user folder; a file that cannot be
// written is reported.
void SaveFragmentsNow() {
    try {
        fragments.SaveToFile();
        // Reached only when SaveToFile did not throw. After a failed write HasChanges keeps its
        // value, so a changed library is tried again when the window closes.
        fragments.HasChanges = false;
    } catch (const std::exception& e) {
        Ui().ShowWarning(std::string("The fragment library could not be saved (") + e.what() + ").");
    }
}

// Sets the geometry of every child of a hidden window now, from the top down, so that
// sizes are known before the window is first shown.
void ActivateLayouts(QWidget& widget) {
    // A layout that counts as up to date ignores activate(), so invalidate() comes first to force
    // a new calculation. The parent is laid out before its children because its layout gives them
    // the size that their own layouts then divide.
    if (QLayout* layout = widget.layout()) {
        layout->invalidate();
        layout->activate();
    }
    // Children that are windows themselves, such as dialogs, are left out: their geometry does not
    // come from this window's layouts.
    for (QObject* child : widget.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) ActivateLayouts(*w);
}

// One entry of the table below. The button value says which slot of FMotionButtons the control
// takes, while the entry's place in the table decides only its cell in the grid, so the two orders
// may differ.
struct TMotionButtonInfo {
    TMotionButton button;
    const char* hint;
};

// The buttons with their hints, laid out in pairs (row by row); their pictures come from
// DrawAllImagesOnButtons.
constexpr std::array<TMotionButtonInfo, MotionButtonsCount> MotionButtonInfos = {{
    {mbRotXMin, "Rotate around the X axis forward"},
    {mbRotXPlus, "Rotate around the X axis backward"},
    {mbRotYMin, "Rotate around the Y axis forward"},
    {mbRotYPlus, "Rotate around the Y axis backward"},
    {mbRotZMin, "Rotate around the Z axis backward"},
    {mbRotZPlus, "Rotate around the Z axis forward"},
    {mbMoveLeft, "Move left"},
    {mbMoveRight, "Move right"},
    {mbMoveUp, "Move up"},
    {mbMoveDown, "Move down"},
    {mbMoveForward, "Move forward"},
    {mbMoveBack, "Move backward"},
    {mbZoomIn, "Zoom in"},
    {mbZoomOut, "Zoom out"},
}};

}  // namespace

// ---------------------------------------------------------------------------------
// Creation

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    MainForm = this;
    setWindowTitle(QString::fromLatin1(kProductName));
    FClickedFigureNum = -1;
    // The renderer's redraw request (embedded objects that changed) and the molecule's
    // caption request come to this window.
    UpdatePic = [this](void*) { drawingtimerTimer(); };
    UpdateMolCaption = [this](void*) { DoUpdateCaption(); };
    MainFormLinks.watchselected = [this] { watchselected(); };
    FComparer = std::make_unique<TComparer>();
    FPopupMenuActivated = -1;
    FSearchStringsList.Load();
    FRectSelMode = rsmAddSel;

    FDrawingTimer = new QTimer(this);
    FDrawingTimer->setSingleShot(true);
    FDrawingTimer->setInterval(1);
    connect(FDrawingTimer, &QTimer::timeout, this, [this] { drawingtimerTimer(); });
    FDrawFineTimer = new QTimer(this);
    FDrawFineTimer->setSingleShot(true);
    // Starting a QTimer that is already running begins its delay anew, so the 3000 ms count from
    // the last start and a series of drawings leads to one anti-aliased picture.
    FDrawFineTimer->setInterval(DrawFineDelayMs);
    connect(FDrawFineTimer, &QTimer::timeout, this, [this] { drawfinetimerTimer(); });
    // The idle pass: a zero-interval timer runs it again as soon as the event loop has
    // handled what is pending.
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(0);
    connect(FIdleTimer, &QTimer::timeout, this, [this] { DoExecute(); });

    // The order matters: BuildControls puts the actions made by BuildActions into menus and the
    // tool bar and would find null pointers without them, and the mouse handlers belong to the
    // picture that BuildControls creates.
    BuildActions();
    BuildControls();
    SetIdleMouseHandlers();
}

TMainForm::~TMainForm() {
    // The application object may already be gone when the window is destroyed, hence the test. Qt
    // ignores the removal of a filter that was not installed.
    if (qApp) qApp->removeEventFilter(this);
    // Docked windows reach into this window's parts: they go first.
    qDeleteAll(findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly));
    // These callbacks captured this window's pointer. Left in place, a later redraw, caption or
    // selection request would call into a destroyed object.
    UpdatePic = nullptr;
    UpdateMolCaption = nullptr;
    MainFormLinks.watchselected = nullptr;
    // Cleared only while it still points here, so that destroying one window does not wipe the
    // pointer to another created after it.
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BuildActions() {
    // Makes an action owned by the window and connects its handler. Adding it to the window itself
    // lets its shortcut work while no menu is open, and also for an action that no menu holds.
    const auto make = [this](const char* caption, auto handler) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    FOpenFileAction = make("Open", [this] { OpenFileActionExecute(); });
    FOpenFileAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FOpenMultipleFilesAction = make("Open multiple files", [this] { Openmultiplefiles2Click(); });
    FClearAction = make("Clear", [this] { Clear1Click(); });
    FExitAction = make("Exit", [this] { Exit1Click(); });
    FSaveImageAction = make("Save image", [this] { SaveImage1Click(); });
    FSaveImageAction->setObjectName("SaveImageAction");
    FImCapAction = make("Copy image of molecule into clipboard", [this] { imcapactionExecute(); });
    FImCapAction->setObjectName("imcapaction");
    FImCapAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    FScaleToFitAction = make("Center", [this] { scaletofitactionExecute(); });
    FMoveKameraToEdgeAction = make("Best view", [this] { movekameratoedgeactionExecute(); });
    FSetRotCenterAction = make("Update the center of mouse rotation", [this] { setrotcenteractionExecute(); });
    FBestPictureAction = make("Draw anti-aliased picture", [this] { bestpictureactionExecute(); });
    FShowFpsAction = make("Show FPS", [this] { showfpsactionExecute(); });
    FShowFpsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    FCountFpsAction = make("FPS benchmark", [this] { countfpsactionExecute(); });
    FCountFpsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    FIsomAction = make("Isometry", [this] { isombuttonClick(); });
    FPerspAction = make("Perspective", [this] { perspbuttonClick(); });
    FIsomAction->setCheckable(true);
    FPerspAction->setCheckable(true);
    // Matches the perspective picture the program starts with; FinishCreate swaps the two marks
    // when the options ask for the isometric view. The two actions are not grouped here, so code
    // that changes one mark must change the other too.
    FPerspAction->setChecked(true);
    FZoomAction = make("Magnifier", [this] { ZoomButtonClick(); });
    FZoomAction->setCheckable(true);
    // Brings the Data Explorer back after the user has closed it.
    FDataExplorerAction = make("Data Explorer", [this] {
        if (MainFormLinks.ShowDataExplorer) MainFormLinks.ShowDataExplorer();
    });
    FDataExplorerAction->setObjectName("DataExplorerAction");
    FDeveloperPanelAction = make("Developer panel", [this] {
        if (!FDeveloperPanel) return;
        // Links may have been installed since the last check, so the buttons are brought up to
        // date just before the panel appears.
        WatchDeveloperButtons();
        FDeveloperPanel->setVisible(!FDeveloperPanel->isVisible());
    });
    FDeveloperPanelAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // The checkable actions keep their check marks themselves (see isombuttonClick).
    for (QAction* a : {FIsomAction, FPerspAction, FZoomAction}) a->setAutoRepeat(false);
}

void TMainForm::BuildControls() {
    // Menus.
    FFileMenu = menuBar()->addMenu("File");
    FFileMenu->addAction(FOpenFileAction);
    FFileMenu->addAction(FOpenMultipleFilesAction);
    FFileMenu->addAction(FClearAction);
    FFileMenu->addSeparator();
    FFileMenu->addAction(FSaveImageAction);
    FFileMenu->addAction(FImCapAction);
    FFileMenu->addSeparator();
    FFileMenu->addAction(FExitAction);
    connect(FFileMenu, &QMenu::aboutToShow, this, [this] {
        // aboutToShow comes before the menu is displayed, so an action shown or hidden here is
        // already right in this opening.
        WatchPictureActions();
        // Notes the menu opened last: 0 for File, 2 for View, and -1 from the constructor until
        // one has been opened.
        FPopupMenuActivated = 0;
        CancelDrawFine();
    });
    FViewMenu = menuBar()->addMenu("View");
    FViewMenu->addAction(FIsomAction);
    FViewMenu->addAction(FPerspAction);
    FViewMenu->addSeparator();
    FViewMenu->addAction(FScaleToFitAction);
    FViewMenu->addAction(FMoveKameraToEdgeAction);
    FViewMenu->addAction(FSetRotCenterAction);
    FViewMenu->addAction(FZoomAction);
    FViewMenu->addAction(FBestPictureAction);
    FViewMenu->addSeparator();
    FViewMenu->addAction(FShowFpsAction);
    FViewMenu->addAction(FCountFpsAction);
    FViewMenu->addSeparator();
    FViewMenu->addAction(FDataExplorerAction);
    connect(FViewMenu, &QMenu::aboutToShow, this, [this] {
        // Only once the result tree window exists.
        FDataExplorerAction->setVisible(static_cast<bool>(MainFormLinks.ShowDataExplorer));
        FPopupMenuActivated = 2;
        CancelDrawFine();
    });

    // Image tools.
    FImageToolsBar = addToolBar("Image tools");
    FImageToolsBar->setObjectName("ImageToolsBar");
    FImageToolsBar->setMovable(false);
    FImageToolsBar->addAction(FIsomAction);
    FImageToolsBar->addAction(FPerspAction);
    FImageToolsBar->addSeparator();
    FImageToolsBar->addAction(FScaleToFitAction);
    FImageToolsBar->addAction(FMoveKameraToEdgeAction);
    FImageToolsBar->addAction(FZoomAction);
    FImageToolsBar->addAction(FBestPictureAction);

    // The views, the motion buttons and the developer panel side by side.
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    FViewStack = new QStackedWidget(central);
    FImagePanel = new QWidget(FViewStack);
    FImagePanel->setObjectName("ImagePanel");
    auto* imagelayout = new QVBoxLayout(FImagePanel);
    imagelayout->setContentsMargins(0, 0, 0, 0);
    FImage1 = new TScenePicture(FImagePanel);
    FImage1->setObjectName("Image1");
    FImage1->setMinimumSize(16, 16);
    imagelayout->addWidget(FImage1);
    // The image page: the picture, and the abstract below it in view mode 4.
    FImageSplitter = new QSplitter(Qt::Vertical, FViewStack);
    FImageSplitter->setObjectName("ImageSplitter");
    // With this and the picture's minimum of 16 x 16 pixels, dragging the splitter handle cannot
    // squeeze the picture away.
    FImageSplitter->setChildrenCollapsible(false);
    FImageSplitter->addWidget(FImagePanel);
    FViewStack->addWidget(FImageSplitter);
    // The stretch factor of 1 gives the views all the spare width; the motion buttons and the
    // developer panel have 0 and keep the width they ask for.
    row->addWidget(FViewStack, 1);
    FMotionPanel = new QWidget(central);
    FMotionPanel->setObjectName("MotionPanel");
    BuildMotionButtons(FMotionPanel);
    row->addWidget(FMotionPanel, 0, Qt::AlignTop);
    BuildDeveloperPanel();
    row->addWidget(FDeveloperPanel);
    setCentralWidget(central);
    BuildViews();
    BuildMenus();
    BuildConstructionMenus();
    BuildDragging();

    FImage1->OnWheel = [this](int delta, Qt::KeyboardModifiers modifiers) { FormMouseWheel(delta, modifiers); };
    // A paint that finds another picture in the scene bitmap (left by an export) asks
    // for a new frame once the paint is over.
    FImage1->OnStalePicture = [this] {
        // Several paints can find the stale bitmap before the event loop gets to the timer; the
        // flag folds them into one request.
        if (FStaleRedrawPosted) return;
        FStaleRedrawPosted = true;
        QTimer::singleShot(0, this, [this] {
            // Reset before the drawing, so that a stale paint caused by the drawing itself can
            // post a new request.
            FStaleRedrawPosted = false;
            OrderDrawing(true);
        });
    };

    // Status line.
    FStatusLabel = new QLabel(this);
    FStatusLabel->setObjectName("statuslabel");
    statusBar()->addWidget(FStatusLabel, 1);
    FDrawTimeLabel = new QLabel(this);
    FAllTimeLabel = new QLabel(this);
    FFpsLabel = new QLabel(this);
    statusBar()->addPermanentWidget(FDrawTimeLabel);
    statusBar()->addPermanentWidget(FAllTimeLabel);
    statusBar()->addPermanentWidget(FFpsLabel);
    FBruttoLabel = new QLabel(this);
    FBruttoLabel->setObjectName("BruttoLabel");
    statusBar()->addPermanentWidget(FBruttoLabel);
}

void TMainForm::BuildMotionButtons(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    for (std::size_t i = 0; i < MotionButtonInfos.size(); ++i) {
        const TMotionButtonInfo& info = MotionButtonInfos[i];
        auto* b = new TLightButton(panel);
        b->setToolTip(QString::fromUtf8(info.hint));
        b->setFixedSize(38, 34);
        // A button hidden for a dragging type keeps its place.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        // Held from the left press to its release, wherever the mouse goes meanwhile.
        b->OnMouseDown = [this](TLightButton& button, Qt::MouseButton mouse, Qt::KeyboardModifiers, QPoint) {
            if (mouse == Qt::LeftButton) ButtonClicked(button);
        };
        b->OnMouseUp = [this](TLightButton& button, Qt::MouseButton mouse, Qt::KeyboardModifiers, QPoint) {
            if (mouse == Qt::LeftButton) ButtonUnpressed(button);
        };
        // The slot comes from the enum and the cell from the table position. For i = 5 the entry
        // is mbRotZPlus: it goes into slot 12 and into row 2, column 1.
        FMotionButtons[info.button] = b;
        grid->addWidget(b, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // Comes after the loop because it works on the buttons in FMotionButtons, which are null until
    // the loop has filled them.
    DrawAllImagesOnButtons(0);
}

void TMainForm::BuildDeveloperPanel() {
    FDeveloperPanel = new QWidget(this);
    FDeveloperPanel->setObjectName("DeveloperPanel");
    auto* column = new QVBoxLayout(FDeveloperPanel);
    const auto button = [this, column](const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromLatin1(caption), FDeveloperPanel);
        // A click on the panel leaves the keyboard focus where it was, so the keys keep going to
        // the same control as before.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        column->addWidget(b);
        return b;
    };
    button("800*600", [this] { resize(800, 600); });
    // Changes the window by the difference between the wanted and the present picture size. A 1000
    // x 700 window with a 700 x 500 picture becomes 900 x 650.
    button("pic 600*450", [this] {
        resize(width() + 600 - FImage1->width(), height() + 450 - FImage1->height());
    });
    button("all 800*600", [this] {
        int explorerwidth = 0;
        for (QDockWidget* dock : findChildren<QDockWidget*>())
            if (dock->isVisible() && dockWidgetArea(dock) != Qt::NoDockWidgetArea) explorerwidth += dock->width();
        resize(800 - explorerwidth, 600);
    });
    button("Show fps", [this] { showfpsactionExecute(); });
    button("watchkampos", [this] { watchkamposClick(); });
    FLoadFragmentsButton = button("Load fragments", [] {
        if (MainFormLinks.LoadFragments) MainFormLinks.LoadFragments();
    });
    FSaveFragmentsButton = button("Save fragments", [] {
        if (MainFormLinks.SaveFragments) MainFormLinks.SaveFragments();
    });
    column->addStretch(1);
    FDeveloperPanel->hide();
}

// ---------------------------------------------------------------------------------
// Start-up

std::optional<int> TMainForm::FinishCreate(const TCommandLine& commandline) {
    // The scene's lists and the molecule's and readers' hooks.
    InitShowPutingArrays();
    InitCurrentMolecule();
    InstallIsoDataHooks();
    InstallMetafileHooks();
    InstallStlHooks();
    RegisterAllReaders();
    // A writer installed earlier is kept. The default one reads ResultData at the time of the
    // call, so it writes the jobs that are open then.
    if (!MainFormLinks.SaveAllToMFJFormat)
        MainFormLinks.SaveAllToMFJFormat = [](const std::string& filename, std::int32_t propcolumn,
                                              std::string& error) {
            return SaveJobsToMFJ(ResultData, filename, propcolumn, error);
        };
    // The GAMESS readers take the bonds of a step from its bond-order table as the options say.
    SetGamessBondSettingsSource(
        [] { return TGamessBondSettings{Options.ShowGamessBonds, Options.BondOrderThreshold}; });
    // The crystal readers cut the coincident atoms of an expanded cell as the options say.
    SetCrystalCutSettingsSource(
        [] { return TCrystalCutSettings{Options.CutCoordsForCifFiles, Options.CutCoordsCifTheshold}; });
    FMovingAtoms.Clear();
    if (MainFormLinks.DockDataExplorer) MainFormLinks.DockDataExplorer(*this);
    // The picture's shortcuts stay off until EnableShortCuts below, so no key starts a command
    // while the tables and options are still being read.
    DisableShortCuts();
    PrepareRadBuffer();
    ReadSchemes();
    LoadAndPrepareBondsData();
    ReadNistIsotopesData();
    VanRadiiTables.ReadTables();
    fragments.LoadFromFile();
    MainFormLinks.LoadFragments = [] { fragments.LoadFromFile(); };
    MainFormLinks.SaveFragments = [] { SaveFragmentsNow(); };
    // Follows the two assignments above because the state of the load and save buttons depends on
    // whether their links are set.
    WatchDeveloperButtons();
    // Has to come before the start-up steps below that read Options: the perspective, the
    // coordinate format and the help shown at start.
    DoLoadOptions();

    const bool conversion = commandline.IsConversion();

    EnableShortCuts();
    // The window gets its size first, then ImageWidth and ImageHeight are taken from the laid-out
    // picture control, and only then is the camera set up for that size. In another order the
    // camera would be fitted to an outdated picture.
    WatchWindowsPosition();
    UpdateImageSize();
    DoUpdateCaption();
    UpdateShownKoordinates();
    if (!Options.DefaultPerspective) {
        FIsomAction->setChecked(true);
        FPerspAction->setChecked(false);
        // Keeps the perspective scale for a later return to perspective, so it must be read before
        // SetAngleOfView applies the other angle.
        lastkamzx = kamzx;
        SetAngleOfView(ViewAngles[1]);
        // In the isometric view, moving the camera along its axis changes nothing, so the two
        // buttons that do this are switched off.
        FMotionButtons[mbMoveForward]->setEnabled(false);
        FMotionButtons[mbMoveBack]->setEnabled(false);
        Isometry = true;
    }
    GenerateScene();
    OrderDrawing(true);
    // Nothing has been opened yet, so there is neither an abstract nor a source text to show; the
    // image and the coordinates do not need a file.
    SetPossibleModes(true, false, false, true);
    SetViewMode(0);
    FLastOpenedFilesList.LoadLastOpenedFiles();
    SetCurCoordFormat(Options.DefaultCoordFormat);
    WatchPictureActions();
    // From here on showEvent and resizeEvent may draw. Until now they return without drawing,
    // since the scene, tables and options they rely on were not ready.
    FFinishCreateDone = true;

    // A conversion ends here with its exit status. Nothing after this line, such as the opening of
    // a file, the help or the status text, runs for it.
    if (conversion) return RunConversion(commandline);

    bool opened = false;
    const std::string file = commandline.FileToOpen();
    if (!file.empty()) {
        // A file named on the command line that is not there is said so, instead of an
        // empty window without a word.
        std::error_code ec;
        // Looks at a link itself, not at its target: a link whose target is gone counts as present
        // and goes on to OpenFile. The error_code form reports a failure without throwing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            Ui().ShowMessage("File not found: " + file);
        else
            opened = OpenFile(file, jftUnknown, commandline.JobToShow());
    }
    SetCurDraggingType(0);
    // opened is also false when a named file was missing or could not be read, so the help can
    // appear in those cases too.
    if (!opened && Options.FShowBasInterfaceHelp && MainFormLinks.ShowBasicHelp) MainFormLinks.ShowBasicHelp();
    SetStatusText("For help, press F1");
    AtomsChanged(true, "");
    DoUpdateCaption();
    return std::nullopt;
}

void TMainForm::DoLoadOptions() {
    Options.Load();
    UpdateOptionsParams();
}

void TMainForm::UpdateOptionsParams() { ApplyOptionsToRenderer(); }

void TMainForm::UpdateImageSize() {
    // A control that has no size yet still gives at least 1, so that ratios of the two sizes have
    // no zero divisor.
    ImageWidth = std::max(FImage1->width(), 1);
    ImageHeight = std::max(FImage1->height(), 1);
}

void TMainForm::SyncImageSize() {
    // Uses the same lower limit of 1 as UpdateImageSize. Without it, a control of size 0 would
    // differ from the stored 1 at each call and count as a change.
    const int width = std::max(FImage1->width(), 1);
    const int height = std::max(FImage1->height(), 1);
    if (width == ImageWidth && height == ImageHeight) return;
    const bool shrinks = width < ImageWidth || height < ImageHeight;
    // Asked before UpdateImageSize, while the old size is still in force. One smaller side is
    // enough: going from 900 x 600 to 1000 x 500 counts as shrinking. When atoms were already
    // outside, as after zooming in, the camera is left alone.
    const bool wholebefore = shrinks && AtomsCount > 0 && AtomsInsidePicture();
    UpdateImageSize();
    if (wholebefore && !AtomsInsidePicture()) MoveKamera(MoveToScale());
}

void TMainForm::FitCameraToPicture() {
    // Without a scene (a conversion that writes no picture) nothing is looked at: the
    // camera is left where it is.
    if (!SceneBuilding()) return;
    ActivateLayouts(*this);
    UpdateImageSize();
    UpdateShownKoordinates();
}

void TMainForm::WatchWindowsPosition() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double W = geometry.width();
    const double H = geometry.height();
    // The shares of the screen's width (a) and height (b) that the window takes. On a 1920 x 1080
    // screen they are 0.8 and 0.82, giving a window of 1536 x 886 at (192, 97); a screen lower
    // than 650 pixels gives 0.96 for both.
    double a = H >= 650 ? 0.8 : 0.96;
    double b = H >= 650 ? 0.82 : 0.96;
    // Before the layouts have run, the buttons have no real positions, and the mapTo below would
    // measure nothing useful.
    ActivateLayouts(*this);
    const QWidget* moveright = FMotionButtons[mbMoveRight];
    // The height needed is counted down to the "Move right" button, in the fourth of the seven
    // rows, plus the menu bar, tool bar, status line and 40 pixels.
    const int buttonsbottom = moveright->mapTo(FMotionPanel, QPoint(0, 0)).y() + moveright->sizeHint().height();
    double needed = buttonsbottom + menuBar()->sizeHint().height() + FImageToolsBar->sizeHint().height() +
                    statusBar()->sizeHint().height() + 40;
    needed = std::min(needed, H);
    // Raises the share when the bars and buttons would not fit. With H = 600 and needed = 590,
    // 0.96 gives only 576, so b becomes about 0.983. The cap above keeps b from passing 1.
    if (H * b < needed) b = needed / H;
    const double neededwidth = std::min(W, 400.0);
    // The window is at least 400 pixels wide, or as wide as the screen when that is narrower.
    if (W * a < neededwidth) a = neededwidth / W;
    const int left = static_cast<int>(std::nearbyint(W * (0.5 - a / 2)));
    // A nearly full-height window gets only a twentieth of the free height above it: with H = 600
    // and b = 0.96 the top is at 1. Lower windows are centred.
    const int top = b > 0.95 ? static_cast<int>(std::nearbyint(H * (0.05 - b * 0.05)))
                             : static_cast<int>(std::nearbyint(H * (0.5 - b / 2)));
    move(geometry.left() + left, geometry.top() + top);
    resize(static_cast<int>(std::nearbyint(W * a)), static_cast<int>(std::nearbyint(H * b)));
    // The new size has to reach the picture control now, because the caller reads that control's
    // size next.
    ActivateLayouts(*this);
}

void TMainForm::MoveWindowsToFree() {
    // Set before the visibility test, so the flag is on even after a call that found no visible
    // Data Explorer and moved nothing.
    fResFormShown = true;
    if (!MainFormLinks.DataExplorerVisible || !MainFormLinks.DataExplorerVisible()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenwidth = screen ? screen->geometry().width() : 1024;
    bool moved = false;
    if (x() > 80) {
        move(x() - 40, y());
        moved = true;
    }
    // x() already includes the move. On a 1920 wide screen, a 1536 wide window at 192 goes to 152,
    // ends at 1688 and grows by 80. One at 340 goes to 300, ends at 1836 and grows by 40, which
    // puts its right edge back at 1876.
    if (x() + width() < screenwidth - 120)
        resize(width() + 80, height());
    else if (moved)
        resize(width() + 40, height());
}

// ---------------------------------------------------------------------------------
// Caption and status

void TMainForm::UpdateBruttoLabel() {
    FMolName = GetCurMolName();
    FBruttoLabel->setText(QString::fromStdString(FMolName));
}

void TMainForm::DoUpdateCaption() {
    // Must come first: it refreshes FMolName, which the caption of an unopened molecule uses
    // below.
    UpdateBruttoLabel();
    std::string caption;
    // With an opened file named "a.out" the title starts "a.out - "; for a molecule with the
    // formula H2O and no file it starts "[H2O] - ". An opened file with an empty name leaves the
    // product name alone.
    if (FHasBeenOpenedFile) {
        caption = FTempSourceFile;
        if (!caption.empty()) caption += " - ";
    } else {
        caption = "[" + FMolName + "] - ";
    }
    setWindowTitle(QString::fromStdString(caption + kProductName));
}

void TMainForm::SetCurCoordFormat(std::uint8_t format) {
    FCurCoordFormat = format;
    FCoordView->SetCurCoordFormat(format);
}

void TMainForm::SetStatusText(const std::string& text) { FStatusLabel->setText(QString::fromStdString(text)); }

std::string TMainForm::StatusText() const { return FStatusLabel->text().toStdString(); }

void TMainForm::ShowRandomHint(bool /*canbebigstring*/) { SetStatusText("For help, press F1"); }

// ---------------------------------------------------------------------------------
// Views

void TMainForm::SetPossibleModes(bool image, bool abstract, bool source, bool coordinates) {
    FViewModes.SetPossibleModes({image, abstract, source, coordinates});
}

bool TMainForm::ModePossible(int mode) const {
    // There are four flags, for views 0 to 3. The combined view 4 has none of its own and gives
    // false here, although SetViewMode accepts it.
    if (mode < 0 || mode > 3) return false;
    return FViewModes.PossibleModes()[static_cast<std::size_t>(mode)];
}

void TMainForm::SetViewMode(int mode) { FViewModes.SetViewMode(mode); }

bool TMainForm::BasicModeEnabled(int mode) const {
    return FViewMode == mode || (FViewMode == 4 && (mode == 0 || mode == 1));
}

// ---------------------------------------------------------------------------------
// Clearing and closing

void TMainForm::ClearAll() {
    if (MainFormLinks.DisableOtherActiveWindows) MainFormLinks.DisableOtherActiveWindows();
    ClearMolecule();
    FPrevCentroidsSets.Clear();
    FPrevCentroidsSets2.Clear();
    LightChanged();
    FreeMapPointers();
    FClickedFigureNum = -1;
    FLastClickedFigureNum = -1;
    ResultData.Clear();
    // Called after the store was emptied, so the result tree is rebuilt from no jobs; -1 selects
    // none, as jobs count from 0.
    if (MainFormLinks.UpdateWithData) MainFormLinks.UpdateWithData(-1);
    ClearTempSourceList();
    FHasBeenOpenedFile = false;
    FTempSourceFile.clear();
    FCurFile.clear();
    // Points into data of a result node that this window does not own, so it must not outlive the
    // cleared results.
    FSourceLines = nullptr;
    SchemesData.MixedSchemesMode = false;
    OrderDrawing(true);
    watchselected();
}

void TMainForm::Clear1Click() {
    ClearAll();
    AtomsChanged(true, "Clear molecule");
    if (MainFormLinks.HideDataExplorer) MainFormLinks.HideDataExplorer();
    // Without a file the abstract and the source are no longer allowed; if one of them is the
    // current view, the image takes its place.
    SetPossibleModes(true, false, false, true);
    GenerateScene();
    // Draws right away, where OrderDrawing would leave the work to the idle pass if continuous
    // motion were running.
    DrawOnImage(true);
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::SaveImage1Click() {
    if (MainFormLinks.SavePicture) MainFormLinks.SavePicture(FImage1->width(), FImage1->height());
}

void TMainForm::imcapactionExecute() {
    if (MainFormLinks.CaptureImage) MainFormLinks.CaptureImage(FImage1->width(), FImage1->height());
}

void TMainForm::WatchPictureActions() {
    // A std::function is true only once something is assigned to it. Qt also disables an invisible
    // action, so the shortcut of the copy action does nothing until its link exists.
    FSaveImageAction->setVisible(static_cast<bool>(MainFormLinks.SavePicture));
    FImCapAction->setVisible(static_cast<bool>(MainFormLinks.CaptureImage));
}

void TMainForm::FormCloseQuery() {
    // The stop is announced before the waiting events are handled, so code run by them can already
    // see it. Those handlers may use the molecule, which is why this happens before FormClose
    // clears it.
    SetProgramStopped();
    ProcessMessages();
    FCloseQuery = true;
}

namespace {

// The fragment library goes back to the user folder when it changed; a file that cannot
// be written is reported, and closing goes on.
void SaveChangedFragments() {
    if (fragments.HasChanges) SaveFragmentsNow();
}

}  // namespace

void TMainForm::FormClose() {
    // The timers stop and the per-frame procedure goes before any data is cleared; otherwise a
    // pass or an anti-aliased redraw could still run during the teardown, and a set fSpecProc
    // would count as a reason to keep the idle pass going.
    FIdleTimer->stop();
    FDrawFineTimer->stop();
    fSpecProc = nullptr;
    ClearMolecule();
    ClearAll();
    if (FLastOpenedFilesList.Changed()) FLastOpenedFilesList.SaveLastOpenedFiles();
    SaveChangedFragments();
    ClearTempSourceList();
    FMovingAtoms.Clear();
    FPrevCentroidsSets.Clear();
    FPrevCentroidsSets2.Clear();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    FormClose();
    // No branch refuses: once a close is requested, the data has been cleared and the window does
    // close.
    event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        WatchShortCutsEnabled();
    } else {
        // While another window is active, the picture's shortcuts must not take its keys, and a
        // pending anti-aliased redraw is dropped.
        DisableShortCuts();
        CancelDrawFine();
    }
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show that comes before FinishCreate has finished does not use up the first-show step:
    // FFirstShowDone stays false, and the next show does the work.
    if (FFirstShowDone || !FFinishCreateDone) return;
    FFirstShowDone = true;
    // The picture gets its size only now: a molecule opened at start-up is fitted
    // again to it once the window is laid out.
    QTimer::singleShot(0, this, [this] {
        UpdateImageSize();
        // With no atoms there is nothing to fit, and the size taken on the line above is enough
        // for the empty scene.
        if (AtomsCount > 0) FitCameraToPicture();
        GenerateScene();
        OrderDrawing(true);
    });
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (FFinishCreateDone) OrderDrawing(true);
}

}  // namespace qm
