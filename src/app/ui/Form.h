#pragma once
// The main window: the molecule picture with its motion buttons and image tools, the
// menus, the status line, and the dock area of the Data Explorer. It owns the
// start-up of the program (FinishCreate: data files, options, layout, first picture,
// then the conversion form "-c" or the file named on the command line), the road by
// which files are opened (OpenFile), the redraw protocol (OrderDrawing, DrawOnImage),
// continuous motion from held buttons and keys, and the mouse and keys on the picture.
//
// Redraw protocol: every change of what the picture shows ends in OrderDrawing, which
// draws at once (DrawOnImage) unless the idle pass of continuous motion runs, which then
// draws. DrawOnImage has the renderer draw the scene into the scene bitmap and repaints
// exactly the changed 80 x 80 sectors of the picture (all of it when the bitmap was
// filled whole). 3000 ms after the last ordinary drawing the anti-aliased picture
// follows when the options ask for it.
//
// Continuous motion: the idle pass DoExecute runs from a zero-interval timer that runs
// only while a motion button is held (by the mouse or a key) or a per-frame procedure
// (fSpecProc) is set; every step is scaled by the milliseconds since the last pass, so
// the speed does not depend on the frame rate.
//
// Mouse: the picture's mouse-down handler is WatchMousePressed; each press installs the
// move and release handlers of its gesture (right drag: turn, Shift pan, Ctrl turn the
// camera, Shift+Ctrl move the camera; left click: select an atom or hand it to a pick
// mode; a press on an overlay object holds it: it moves with the mouse until the
// release) and the gesture's end puts back the idle set. A click is a press released
// within maxclickinterval; a double click on a figure two clicks within
// maxdoubleclickinterval.
//
// Menus (Form_menus.cpp): the Display menu lists the display schemes each time it opens
// and applies the one chosen; View > "Toolbars" shows and hides the tool bars (other
// windows add theirs with AddToolBarToggle); Tools > "Preferences"; the Help menu and F1
// open the local help pages (data/help/). Items whose windows do not exist yet are not
// shown: they come with those windows (MainFormLinks).
//
// Edit menu and geometry editor bar (Form_edit.cpp, Form_geomeditor.cpp): Undo (Ctrl+Z)
// and Redo (Ctrl+Y) of the molecule's changes; "Expand selection"; the "Geometry editor"
// bar below the picture shows the current parameter of the selection (2 to 4 atoms) or
// the one selected atom's coordinates, and sets them ("Set", Enter in the value box);
// "Show" shows the parameter on the picture; two buttons choose whether setting a
// parameter moves both sides or one. The status line tells what is selected.
//
// Motion-button pictures (Form_buttonimages.cpp): the rotation and the forward and back
// buttons show the pictures of the dragging type (DrawAllImagesOnButtons).
//
// Views: the window shows one view at a time (FViewMode: 0 image, 1 abstract, 2 source,
// 3 coordinates, 4 image with abstract below it); TViewModes (app/ViewModes.h) runs the
// switching through the window's hooks.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/EditCommands.h"
#include "app/RecentFiles.h"
#include "app/ViewModes.h"
#include "app/commandline.h"
#include "app/searchstrings.h"
#include "app/ui/scenepicture.h"
#include "current/GeometryRotator_u.h"
#include "current/Selection.h"
#include "foundation/MyStreams_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "results/filetypes_u.h"
#include "results/resultdata_load.h"
#include "molecule/MolData_fragments.h"
#include "molecule/readbyparts.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRubberBand;
class QSplitter;
class QToolButton;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace qm {

class TComparer;
class TCoordView;
class TSourceView;
class TLightButton;
class TParserList;
class TSourceLinesArray;

// Click timing, milliseconds: press to release of a click; two clicks on a figure
// making a double click; two clicks on empty space ending the sequence-numbering mode.
inline constexpr std::uint32_t maxclickinterval = 400;
inline constexpr std::uint32_t maxdoubleclickinterval = 200;
inline constexpr std::uint32_t maxdoubleclickintervalforatseqadd = 600;

// The anti-aliased redraw follows this long after the last drawing.
inline constexpr int DrawFineDelayMs = 3000;

using TAtomClickEvent = std::function<void(std::int32_t atomnum)>;
using TImageClickEvent = std::function<void(std::int32_t atomnum, int x, int y)>;

// The fourteen motion buttons, in the order the idle pass applies them.
enum TMotionButton : int {
    mbMoveLeft,
    mbMoveRight,
    mbMoveDown,
    mbMoveUp,
    mbMoveBack,
    mbMoveForward,
    mbZoomIn,
    mbZoomOut,
    mbRotXPlus,
    mbRotXMin,
    mbRotYPlus,
    mbRotYMin,
    mbRotZPlus,
    mbRotZMin,
    MotionButtonsCount
};

// A camera position stored under a digit key.
struct TCameraSlot {
    bool filled = false;
    TPosition position;
};

// The digits with camera slots, in slot order.
inline constexpr std::array<int, 6> CameraSlotDigits = {0, 5, 6, 7, 8, 9};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The first phase of start-up (FormCreate): the window's own objects, the search
    // strings, the layout of the controls, the renderer's and the molecule's callbacks.
    explicit TMainForm(QWidget* parent = nullptr);
    // Frees what the window owns (FormDestroy).
    ~TMainForm() override;

    // The second phase, once, after the long-lived windows exist: the data files and
    // options, the layout on the screen, the first picture, then the conversion form (the
    // result is then the program's exit status: the window was never shown and is to be
    // closed) or the file named on the command line (no result).
    std::optional<int> FinishCreate(const TCommandLine& commandline);

    // ---- Layout and lifecycle.
    // ImageWidth, ImageHeight := the picture control's size; the scene follows.
    void UpdateImageSize();
    // UpdateImageSize when the picture control's size differs from the picture's. When
    // the picture got smaller and that cut off atoms that were all inside it before,
    // the camera moves to fit them again (MoveToScale; the orientation stays).
    void SyncImageSize();
    // Lays the window out now (a Data Explorer just shown or hidden changes the
    // picture's size at once, not at the next pass of the event loop), takes the
    // picture's size and sets the camera up for the molecule (UpdateShownKoordinates):
    // the fitting of every road that shows a new molecule. Nothing while the scene is
    // not built (SceneBuilding(): a conversion without a picture).
    void FitCameraToPicture();
    // Places and sizes the window on the screen.
    void WatchWindowsPosition();
    // Makes room for the docked Data Explorer the first time it is shown.
    void MoveWindowsToFree();
    // options.bin into Options, then UpdateOptionsParams.
    void DoLoadOptions();
    // Hands the options the renderer keeps copies of to it.
    void UpdateOptionsParams();
    // Empties the molecule and everything opened, and redraws.
    void ClearAll();
    // File > Clear: ClearAll, the undo step "Clear molecule", the Data Explorer hidden,
    // views image and coordinates, a new picture.
    void Clear1Click();
    // File > Exit.
    void Exit1Click();
    // The formula label and the window caption.
    void DoUpdateCaption();
    void UpdateBruttoLabel();
    // The coordinate format of the coordinates view (ticked in its format menu).
    void SetCurCoordFormat(std::uint8_t format);
    // The status line text.
    void SetStatusText(const std::string& text);
    std::string StatusText() const;

    // ---- Views (app/ViewModes.h runs the switching).
    // Allows the views image, abstract, source, coordinates (the source only when the
    // open file's source is shown; image with abstract when both are allowed); a
    // current view no longer allowed gives way to the image.
    void SetPossibleModes(bool image, bool abstract, bool source, bool coordinates);
    bool ModePossible(int mode) const;
    // Shows view 0..4. Leaving the coordinates turns their text back into the molecule;
    // the image repaints when a drawing was asked for while it was hidden, the source
    // text and the coordinate text are rebuilt when their view is shown.
    void SetViewMode(int mode);
    int GetViewMode() const { return FViewMode; }
    // The view mode equals mode, or it is 4 and mode is 0 or 1.
    bool BasicModeEnabled(int mode) const;
    // The source view's text and marks (UpdateSourceMemo of the source view).
    void UpdateSourceMemo();
    // The coordinate view's text (ShowCoordInCurFormat) and its way back into the
    // molecule.
    void UpdateCoordMemo();
    void UpdateCoordMol();
    // The height of the abstract below the image in view mode 4.
    static constexpr int lastconspheight = 130;

    // ---- Drawing (the redraw protocol).
    // The redraw request of the whole program: draws at once unless the idle pass of
    // continuous motion or the drawing timer runs. recount2d: the overlay objects follow
    // their figures.
    void OrderDrawing(bool recount2d);
    // Draws now: the scene into the scene bitmap, then the changed sectors onto the
    // picture. Nothing but the flag FNeedImageRepaint while the image view is hidden.
    void DrawOnImage(bool recount2d);
    // Draws the scene into the scene bitmap without showing it.
    void CheckDrawOnImage_NoRepaint();
    // Repaints what the last drawing changed.
    void RepaintImage();
    void drawingtimerTimer();
    // The anti-aliased redraw: restart, cancel, the timer's end, and the action "Draw
    // anti-aliased picture".
    void PrepareDrawFine();
    void CancelDrawFine();
    void drawfinetimerTimer();
    void bestpictureactionExecute();

    // ---- Continuous motion.
    // Starts the idle pass (when it is not running) and notes the time.
    void EnableMoving();
    // Keeps the idle pass while a button is held, a key drives an atom or fSpecProc is
    // set; stops it otherwise (the anti-aliased redraw is then prepared).
    void WatchMovingEnabled();
    // Ends a per-frame animation.
    void CancelAnyAnimation();
    // Whether the idle pass runs.
    bool IdleHandlerInstalled() const;
    // One pass of the idle handler.
    void DoExecute();
    // One rotation step of the scene about view axis axisnum (0 x, 1 y, 2 z); a dragged
    // molecule (dragging type 2) turns about the dragged atom instead.
    void DoRotate(int axisnum, double value);
    // Pushes the dragged atom or molecule by the opposite of a shift in view orientation.
    void DoMove(const TVect& addvect);
    // A motion button by its index; whether it is held (by the mouse or a key).
    TLightButton& MotionButton(TMotionButton button) const { return *FMotionButtons[button]; }
    bool MotionButtonHeld(TMotionButton button) const;
    // Mouse press and release on a motion button.
    void ButtonClicked(TLightButton& button);
    void ButtonUnpressed(TLightButton& button);

    // ---- Camera commands.
    // Moves the camera to newkamera over time milliseconds, turning about animrotpos,
    // drawing each step; nothing while another move runs or when nothing changes.
    void AnimateMoveRotation(const TPosition& newkamera, const TVect& animrotpos, double time);
    // The camera shifted by movevect (camera axes) over time milliseconds.
    void AnimateMove(const TVect& movevect, double time);
    // Fits the molecule at once and draws.
    void ScaleSceneToFit();
    void scaletofitactionExecute();        // "Center"
    void movekameratoedgeactionExecute();  // "Best view"
    void setrotcenteractionExecute();      // "Update the center of mouse rotation"
    void isombuttonClick();                // "Isometry"
    void perspbuttonClick();               // "Perspective"
    void showfpsactionExecute();           // "Show FPS"
    void countfpsactionExecute();          // the frame-rate benchmark
    void watchkamposClick();               // the camera position into the caption

    // ---- Mouse and keys on the picture.
    void WatchMousePressed(const TPictureMouseEvent& e);
    void RotationMouseMove(const TPictureMouseEvent& e);
    void FinishMouseMove(const TPictureMouseEvent& e);
    void DefaultMouseUp(const TPictureMouseEvent& e);
    void AdditionalMouseUp(const TPictureMouseEvent& e);
    // A held overlay object follows the mouse (AddToPos) and the picture is redrawn
    // without moving the objects bound to the camera; the release puts back the idle
    // handlers.
    void ObjectMoving(const TPictureMouseEvent& e);
    void ObjectMoved(const TPictureMouseEvent& e);
    void CountClickForSeqNumbers(std::uint32_t now);
    // The wheel turned over the picture: in perspective the camera moves along its
    // axis (twenty times as far with Ctrl), in the isometric view nothing moves; then
    // the picture is redrawn. Whatever is selected, and whether or not the window holds
    // the picture's shortcuts: the wheel goes to the control under the pointer.
    void FormMouseWheel(int wheeldelta, Qt::KeyboardModifiers shift);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    // The magnifier.
    void ZoomButtonClick();
    void ZoomMouseMove(const TPictureMouseEvent& e);
    void CancelZoom(const TPictureMouseEvent& e);
    void RestoreImageMouseMoveEvents();
    // The picture's shortcuts (and the keys it previews) on and off.
    void EnableShortCuts();
    void DisableShortCuts();
    void WatchShortCutsEnabled();
    // Dragging type 0 atoms, 1 fragments, 2 molecules.
    void SetCurDraggingType(int value);
    int GetCurDraggingType() const { return FCurDraggingType; }
    // The picture's handlers back to the idle set.
    void SetIdleMouseHandlers();

    // ---- Atom captions another window borrows (the atomic-property table labels the
    // atoms with their numbers while it is open). The calls do not redraw.
    // Keeps every atom's caption text.
    void SaveAtomicCaptions();
    // Puts the kept texts back (atoms beyond the kept list keep theirs), marks each
    // atom's style changed and forgets the list.
    void RestoreAtomicCaptions();
    // SaveAtomicCaptions, then every atom in the default caption style with its 1-based
    // number.
    void SaveAtomicCaptionsAndShowNumbers();
    bool HasSavedAtomicCaptions() const { return !FSavedCaptions.empty(); }

    // ---- Opening files.
    // The opening road: name, kind (jftUnknown: detected), the 0-based job to show,
    // whether everything opened before is cleared, whether the file goes into the
    // recent-files list. True when the file was read.
    bool OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum, bool clearold,
                  bool addlastopened);
    bool OpenFile(const std::string& filename, TJobFileType filetype);
    bool OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum);
    bool OpenFile(const std::string& filename, TJobFileType filetype, bool clearold);
    bool OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum,
                  bool addlastopened);
    bool OpenFileNotAddingLast(const std::string& filename, TJobFileType filetype);
    // The file's text into the source list (FCurFile := filename).
    bool ReadTempFile(const std::string& filename);
    // Loads FCurFile into the source list. False (with the list emptied) when the file
    // cannot be read.
    bool UpdateTempFile();
    void CreateTempSourceList();
    // The text of a file just opened becomes the source list, and the file the current one.
    void TakeOpenedText(const std::string& filename, std::int64_t size, TParserList& text);
    void ClearTempSourceList();
    // The source view shows the source list anew (after a text was loaded into it).
    void SourceListReloaded();
    // The text and its jobs: the source list and ResultData. False when it could not be
    // read (a message was shown; nothing changed).
    bool ReadDataFromFile(const std::string& filename, TJobFileType filetype, bool clearold);
    // The jobs of a multi-structure XYZ or EMPIRE file of any size, read from the file
    // through the big-file parser with the frame filter (bigfile_road.h); the source list
    // gets the text when the file is small enough to be shown. False as ReadDataFromFile.
    bool ReadBigFileData(const std::string& filename, TJobFileType filetype, bool clearold,
                         const TReadByParts& filter);
    // The frame filter of a trajectory file: the read-by-parts dialog's choice for files
    // above 100,000,000 bytes (false when the user cancels); every frame until the
    // dialog exists.
    bool GetTrajectoryFrameFilter(const std::string& filename, TJobFileType filetype, std::int64_t size,
                                  TReadByParts& filter);
    // The companion .gro file of a GROMACS trajectory (empty: none; false when the user
    // cancels). Until the supplementary-files window asks, the proposed companion is
    // taken without asking: the .gro of the same name, else the first .gro of the folder.
    bool GetGromacsCompanion(const std::string& filename, TJobFileType filetype, std::string& grofilename);
    // A GROMACS .xtc or .trr trajectory read with its companion .gro into one job
    // (gromacs_road.h); the frame filter as for every trajectory. An .xtc without a
    // companion is refused with its message. False as ReadDataFromFile.
    bool ReadGromacsTrajectory(const std::string& filename, TJobFileType filetype, bool clearold);
    // The common part of both: `read` fills a store aside (or ResultData itself when
    // `clearold` is false); the result replaces what is open only when it added a job.
    // Otherwise, or when the reading was cancelled or raised, what is shown stays and a
    // message says why. `analysingwindow`: the busy window of files above 20,000,000
    // bytes is shown while `read` runs.
    bool ReadJobsAside(const std::string& filename, bool clearold, bool analysingwindow,
                       const std::function<TLoadOutcome(TResultData&)>& read);
    // File > Open.
    void OpenFileActionExecute();
    // Opens every file of the list into one store named "Multiple files" (shown as one
    // node above the files' jobs when a file gave two jobs or more); nothing changes
    // when a file cannot be read, and an empty list is refused with a message.
    void OpenFiles(const std::vector<std::string>& fileslist);
    // File > "Open multiple files".
    void Openmultiplefiles2Click();
    // After a command added jobs to ResultData: the Data Explorer rebuilt on the last
    // job (ShowLastJob) or on job showjobnum and shown, the views image, abstract and
    // coordinates allowed, the camera refitted and the picture redrawn.
    void UpdateResDataFormByResData(bool ShowLastJob, std::int32_t showjobnum);
    // A binary Gaussian checkpoint through the formchk utility named in the options:
    // the path of the formatted checkpoint written beside it, at the earliest one second
    // after the utility started; none, with a message, when the utility is not set,
    // missing, failing to start or writing nothing.
    std::optional<std::string> ConvertCheckpoint(const std::string& filename);
    // The status line's hint after a file was opened.
    void ShowRandomHint(bool canbebigstring);
    // The conversion form: input, output, property column; the exit status. Nothing is
    // written when the input gives no atoms; the output is written aside and renamed
    // into place, so an output that was there stays whole until the new one is complete.
    int RunConversion(const TCommandLine& commandline);
    // Writes the conversion's output of `kind` to `output`; the exit status.
    int WriteConversionOutput(const TCommandLine& commandline, TConversionOutput kind, const std::string& output);

    // ---- What the result tree drives when one of its nodes gets the focus.
    // The abstract view shows these lines.
    void AssignConspect(const TParserList& newconspect);
    // The focused node's source range and marked lines (the node's data, not owned);
    // ignored when the open file's source is not shown. The source view rebuilds its
    // text at once when it is the current view.
    void AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast, const TSourceLinesArray* sourcelines);
    // The molecule's geometry changed: the coordinate text follows in the coordinates
    // view.
    void GeometryChanged();
    QPlainTextEdit* ConspectMemo() const { return FConspectMemo; }
    TSourceView* SourceView() const { return FSourceView; }
    TCoordView* CoordView() const { return FCoordView; }
    // The view buttons ("Image", "Abstract", "Source", "Coord", "Image/Abs.") and the
    // view actions (Alt+1 .. Alt+5), by mode.
    QToolButton* ViewButton(int mode) const { return FViewButtons[static_cast<std::size_t>(mode)]; }
    QAction* ViewModeAction(int mode) const { return FViewModeActions[static_cast<std::size_t>(mode)]; }
    QMenu* ReopenMenu() const { return FReopenMenu; }
    QAction* ReOpenAction() const { return FReOpenAction; }

    // ---- Pictures (the picture windows install the links).
    // "Save image": the save-picture dialog with the picture control's size.
    void SaveImage1Click();
    // "Copy image of molecule into clipboard" (Ctrl+I): the image-capture dialog with
    // the picture control's size.
    void imcapactionExecute();
    // The two actions are there only once their windows exist.
    void WatchPictureActions();
    QAction* SaveImageAction() const { return FSaveImageAction; }
    QAction* imcapaction() const { return FImCapAction; }

    // ---- Menus (Form_menus.cpp).
    // Rebuilds the Display menu: one item per scheme in list order, ticked when it is
    // the applied scheme and the mixed display is off; "Mixed" and "Customize schemes or
    // set the default scheme" once their windows exist.
    void displaypopupPopup();
    // A scheme of the Display menu was chosen: atomic properties shown on the picture
    // are hidden first, then the scheme is applied and the picture redrawn.
    void Schemeselected(int schemenum);
    // "Customize schemes or set the default scheme": the display schemes list.
    void Schemes1Click();
    // "Mixed": the mixed-schemes dialog for the non-selected and the selected atoms.
    void MixedSchemesClick();
    // Ticks the tool-bar toggles by the visibility of their bars ("Toolbars" opens).
    void Toolbars1Click();
    // Adds a toggle of a tool bar to View > "Toolbars" (the bar of another window
    // joins the list); the action is returned.
    QAction* AddToolBarToggle(const QString& caption, QWidget& bar);
    // "Preferences": the preferences dialog.
    void PreferencesClick();
    QMenu* DisplayMenu() const { return FDisplayMenu; }
    QMenu* ToolsMenu() const { return FToolsMenu; }
    QMenu* HelpMenu() const { return FHelpMenu; }
    QMenu* ToolbarsMenu() const { return FToolbarsMenu; }
    QAction* PreferencesAction() const { return FPreferencesAction; }
    QWidget* MotionPanel() const { return FMotionPanel; }
    QWidget* DeveloperPanel() const { return FDeveloperPanel; }

    // ---- The Edit menu (Form_edit.cpp).
    // Undo: the molecule before the last change (the status line names it), the
    // selection emptied; nothing when there is nothing to undo. Redo the other way.
    void UndoActionExecute();
    void RedoActionExecute();
    // Undo or Redo through `move`: the status text, the scene and the bar follow.
    void ShowUndoLogMove(std::optional<std::string> (*move)());
    // "Expand selection (select atoms bonded to selected ones)".
    void ExpandSelectedActionExecute();
    // Ctrl+E: the keyboard to the value box when it is shown.
    void SwitchToEditActionExecute();
    QMenu* EditMenu() const { return FEditMenu; }
    QAction* UndoAction() const { return FUndoAction; }
    QAction* RedoAction() const { return FRedoAction; }
    QAction* ExpandSelectedAction() const { return FExpandSelectedAction; }

    // ---- The selection display and the geometry editor bar (Form_geomeditor.cpp).
    // The bar from the selection; with showtextinstatusbar also the status text of the
    // selection. The one-argument-less form shows the text.
    void watchselected();
    void watchselected(bool showtextinstatusbar);
    // Deselects every atom, redraws, refreshes the bar.
    void deselectall();
    // The bar's values after the geometry changed (the parameter "%.5f", the one atom's
    // coordinates "%.3f").
    void WatchVari();
    // "Set", "Show" and the two mode buttons.
    void setvaluebuttonClick();
    void showvaributtonClick();
    void SymModeButtonClick();
    void AsymModeButtonClick();
    QToolBar* editvaribar() const { return FEditVariBar; }
    QLabel* variatomslabel() const { return FVariAtomsLabel; }
    QLineEdit* valueedit() const { return FValueEdit; }
    QLineEdit* xedit() const { return FCoordEdits[0]; }
    QLineEdit* yedit() const { return FCoordEdits[1]; }
    QLineEdit* zedit() const { return FCoordEdits[2]; }
    QToolButton* setvaluebutton() const { return FSetValueButton; }
    QToolButton* showvaributton() const { return FShowVariButton; }
    QToolButton* SymModeButton() const { return FSymModeButton; }
    QToolButton* AsymModeButton() const { return FAsymModeButton; }

    // ---- Editing and construction commands (Form_construct.cpp). Each refused command
    // shows its message; see app/EditCommands.h for what each does.
    void Duplicateatomsinvertingthemalongtheselectedatom1Click();
    void Duplicateatomsreflectingthemfromplane1Click();
    void Duplicateatomsrotatingthemaroundaxis1Click();
    void Addplanecomprising3ormoreselectedatoms1Click();
    void Addvectorcomprising2ormoreselectedatoms1Click();
    void Addplaneperpendiculartocurrentvector1Click();
    void Addplanepassingthroughcurrentvectorandperpendiculartocurrentplane1Click();
    void Addplanewithmultipleedgesbyringspecifiedbyselectedatoms1Click();
    void Showallinteratomicdistances1Click();
    void Showallbondlengths1Click();
    void Showallbondanges1Click();
    void DelActionExecute();
    void addbondactionExecute();
    void copyfragmentactionExecute();
    // The clipboard's fragment waits for a click on the picture (FragAtomClick).
    void insertfragmentactionExecute();
    void Setstandardlengths1Click();
    void Setstandardangles1Click();
    void Setall1Click();
    void Removebondsinvolvingtheselectedatoms1Click();
    void Countbonds1Click();
    void ShowVanDerWaalsspheres1Click();
    // The click of the adding modes; here the clipboard fragment is put on the clicked
    // atom or at the clicked point (atomnum -1) and the insertion mode ends.
    void FragAtomClick(std::int32_t atomnum, int x, int y);
    // A job "Crystal coordinates" from the Cartesian molecule, its main geometry given
    // the cell (lattice vectors derived and listed in its description), its bonds
    // perceived, and the Data Explorer rebuilt on it.
    void BuildCrystData(const TCrystABCParams& cellabc, const TMolData& cartcoords);
    QAction* DelAction() const { return FDelAction; }
    QAction* AddBondAction() const { return FAddBondAction; }

    // ---- Dragging atoms and overlay objects, putting lines and labels (Form_dragging.cpp).
    // "Drag atoms" (Ctrl+D) and the mode it switches.
    void EditModeactionExecute();
    void SetEditing(bool value);
    // The dragging-type buttons are enabled exactly in drag mode.
    void WatchSupplButtonsEnabled();
    // A drag of atom atomnum: 0 the atom, 1 the radical fragment on it, 2 its molecule.
    void EnableAtomDragging(std::int32_t atomnum, int dragtype);
    void DisableAtomDragging();
    bool AtomDragActive() const { return FAtomDragActive; }
    int DraggingType() const { return FDraggingType; }
    void AtomMoving(const TPictureMouseEvent& e);
    void AtomMoved(const TPictureMouseEvent& e);
    // movingatompos := the dragged atom in camera coordinates.
    void Watchmovingatompos();
    // Adds a shift given in view orientation to the dragged atom.
    void MoveMovingAtom(double addx, double addy, double addz);
    // Places the dragged fragment from the target point, arm length and turn angle.
    void MoveRotateAtomsByGeomRotator();
    // The buttons of the "Auxiliary objects" bar and the putting handlers.
    void addlinebuttonClick();
    void addpointerbuttonClick();
    void addlabelbuttonClick();
    void addolebuttonClick();
    void PutLine(const TPictureMouseEvent& e);
    void LinePuting(const TPictureMouseEvent& e);
    void LinePut(const TPictureMouseEvent& e);
    void PutLabel(const TPictureMouseEvent& e);
    void LabelPuting(const TPictureMouseEvent& e);
    void LabelPut(const TPictureMouseEvent& e);
    // Edits text in place over the picture at (x, y) (scene coordinates, y of the top
    // edge) in the font, at least width pixels wide; the typed text on Enter or when
    // the box loses the keyboard, the old text on Esc.
    std::string EditStringInPlace(const std::string& text, const TFont& font, int x, int y, int width);
    // The font dialog on a label's font; replaceable (tests).
    std::function<bool(TFont& font)> FontChooser;
    QAction* EditModeaction() const { return FEditModeAction; }
    QAction* DraggingTypeAction(int type) const { return FDraggingTypeActions[static_cast<std::size_t>(type)]; }
    QToolBar* addobjectbar() const { return FAddObjectBar; }
    QAction* addlinebutton() const { return FAddLineButton; }
    QAction* addpointerbutton() const { return FAddPointerButton; }
    QAction* addlabelbutton() const { return FAddLabelButton; }
    QAction* addolebutton() const { return FAddOleButton; }
    QLineEdit* InPlaceEdit() const { return FInPlaceEdit; }

    // ---- Motion-button pictures (Form_buttonimages.cpp).
    // The button shows picture imnum of the motion pictures (100, 101: camera forward
    // and back; 102, 103: dragged atoms pushed forward and back); -1 hides it.
    void DrawImageOnButton(int imnum, TLightButton& button);
    // The pictures of dragging type mode (0 atoms and camera, 1 fragment, 2 molecule) on
    // the rotation and forward and back buttons; any other mode changes nothing.
    void DrawAllImagesOnButtons(int mode);

    // ---- Recent files.
    TRecentFiles& LastOpenedFiles() { return FLastOpenedFilesList; }
    // Rebuilds the "Reopen" submenu (the File menu opens).
    void filepopupPopup();

    // ---- Fields other windows rely on.
    TRectSelMode FRectSelMode{};
    std::unique_ptr<TComparer> FComparer;
    bool FImageActive = false;
    bool FEditing = false;
    bool FMoveRotateDraggedFragment = false;
    bool FRightMousePressed = false;
    bool FShiftPressed = false;
    std::uint32_t FLastMouseDownTime = 0;
    std::uint32_t FLastMouseUpTime = 0;
    std::int32_t FClickedFigureNum = -1;
    std::int32_t FLastClickedFigureNum = -1;
    bool FBondClicked = false;
    bool FLastBondClicked = false;
    int FFirstClickedX = 0;
    int FFirstClickedY = 0;
    int flastx = 0;
    int flasty = 0;
    bool FClickedOnce = false;
    // Time of the last left click that hit a figure; of the first half of a double
    // click on empty space.
    std::uint32_t FLastClickTime = 0;
    std::uint32_t FFirstClickTime = 0;
    // A fragment from the clipboard waits for a click on the picture.
    bool FInsertingFragment = false;
    // "Quick atoms reordering": clicks label atoms 1, 2, 3, ...
    bool FAtomSeqNumberClickMode = false;
    std::int32_t FAtomLastSeqNumber = 0;
    std::int32_t fmovingatom = -1;
    TIntArray FMovingAtoms;
    TVect FRotCentPos;
    std::array<TCameraSlot, CameraSlotDigits.size()> FCameraSlots{};
    std::int32_t FPopupMenuActivated = -1;
    std::string FMolName;
    std::vector<std::string> FSavedCaptions;  // one caption text per atom
    bool fResFormShown = false;
    std::uint32_t FLastTime = 0;
    std::int32_t FSpecMoving = 0;
    std::function<void()> fSpecProc;
    bool FVariesAreTmp = false;
    TAtomClickEvent FOnAtomClick;
    TImageClickEvent FOnImageClick;
    TIntArray FPrevCentroidsSets;
    TIntArray FPrevCentroidsSets2;
    bool FCloseQuery = false;
    int FViewMode = 0;
    bool FNeedImageRepaint = false;
    bool FHasBeenOpenedFile = false;
    std::uint8_t FCurCoordFormat = 0;
    TSearchStringsList FSearchStringsList;
    // The source list (the text last loaded) and its marks.
    std::unique_ptr<TParserList> FTempSourceList;
    TBoolArray FTempSourceListSelLines;
    std::string FCurFile;
    std::string FTempSourceFile;
    // The focused node's source range and marked lines (the node's data, not owned).
    std::int32_t FSourceBeg = 0;
    std::int32_t FSourceLast = 0;
    const TSourceLinesArray* FSourceLines = nullptr;
    bool FSourceLinesChanged = false;
    // An animated camera move runs.
    bool FMoveRotAnimating = false;
    // The perspective scale saved when the isometric view is chosen.
    double lastkamzx = 0;
    // The frame-rate counter.
    bool fpscounting = false;
    std::int32_t fpsnum = 0;
    std::int32_t fpstime = 0;
    std::int32_t allnum = 0;
    std::int32_t alltime = 0;
    std::uint32_t lastfinishedtime = 0;

    // ---- Controls.
    TScenePicture* Image1() const { return FImage1; }
    QWidget* ImagePanel() const { return FImagePanel; }
    QLabel* statuslabel() const { return FStatusLabel; }
    QAction* scaletofitaction() const { return FScaleToFitAction; }
    QAction* movekameratoedgeaction() const { return FMoveKameraToEdgeAction; }
    QAction* setrotcenteraction() const { return FSetRotCenterAction; }
    QAction* bestpictureaction() const { return FBestPictureAction; }
    QAction* showfpsaction() const { return FShowFpsAction; }
    QAction* countfpsaction() const { return FCountFpsAction; }
    QAction* IsomItem() const { return FIsomAction; }
    QAction* PerspItem() const { return FPerspAction; }
    QAction* ZoomButton() const { return FZoomAction; }
    QTimer& drawingtimer() const { return *FDrawingTimer; }
    QTimer& drawfinetimer() const { return *FDrawFineTimer; }
    QTimer& IdleTimer() const { return *FIdleTimer; }
    QMenu* FileMenu() const { return FFileMenu; }
    QMenu* ViewMenu() const { return FViewMenu; }
    QToolBar* ImageToolsBar() const { return FImageToolsBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMotionButtons(QWidget* panel);
    void BuildActions();
    void BuildDeveloperPanel();
    // The Display, Tools and Help menus and View > "Toolbars" (Form_menus.cpp).
    void BuildMenus();
    // The developer panel's buttons whose work exists.
    void WatchDeveloperButtons();
    // The Edit menu (placed after the File menu) and the geometry editor bar.
    void BuildEditMenu();
    void BuildGeometryEditorBar();
    // The construction commands in the Edit, View and Tools menus, drag mode and the
    // "Auxiliary objects" bar.
    void BuildConstructionMenus();
    void BuildDragging();
    // Shows a refused command's message; true when the command was done.
    bool CommandDone(const TEditCommandResult& result);
    // The end of a command that changed the scene: the redraw and the selection bar.
    void AfterConstruction(const TEditCommandResult& result);
    // The putting buttons' pressed look.
    void ShowPutButtonPressed(QAction* button, bool pressed);
    // A value box of the geometry editor bar has the keyboard.
    bool GeometryBoxFocused() const;
    // The views other than the image, the view buttons and actions, the recent files.
    void BuildViews();
    // Shows the panels of a view (the hook of the view switching).
    void ShowView(int mode);
    // The close events.
    void FormCloseQuery();
    void FormClose();
    // The held state of the buttons.
    bool AnyMotionButtonHeld() const;
    void HoldButtonByKey(TMotionButton button, bool held);
    // The camera slot of a digit key, -1 for none.
    static int CameraSlotOfKey(int key, Qt::KeyboardModifiers shift);
    // The text of an XYZ, MSI or HIN file becomes the current molecule and the source
    // list (everything opened before is cleared first with `clearold`). The text is read
    // aside first: when it gives no atom or holds a damaged atom line, a message says so
    // and nothing changes (false). An XYZ count line that disagrees with the atoms read
    // is reported after the molecule is shown.
    bool ReadMoleculeText(const std::string& filename, TJobFileType filetype, TParserList& text, bool clearold);
    // A GAMESS BOMD or TRJ trajectory read frame by frame from the file into ResultData
    // (everything opened before is cleared first with `clearold`). Above 100,000,000
    // bytes the read-by-parts dialog comes first; its Cancel changes nothing. A file that
    // gives no structure says so and changes nothing (false). The source list holds the
    // file's text when it was small enough to be held whole, else nothing.
    bool ReadBigTrajectoryFile(const std::string& filename, TJobFileType filetype, bool clearold);
    // The Data Explorer shown after a rebuild (room made for it the first time).
    void ShowDataExplorerAfterRebuild();
    // The window caption while the fps counter shows its all-time value.
    void UpdateFpsLabels(std::uint32_t elapsed, std::uint32_t now);

    // Controls.
    TScenePicture* FImage1 = nullptr;
    QWidget* FImagePanel = nullptr;
    QWidget* FMotionPanel = nullptr;
    QWidget* FDeveloperPanel = nullptr;
    QStackedWidget* FViewStack = nullptr;
    QSplitter* FImageSplitter = nullptr;
    QWidget* FConspectPage = nullptr;
    QPlainTextEdit* FConspectMemo = nullptr;
    TSourceView* FSourceView = nullptr;
    TCoordView* FCoordView = nullptr;
    TViewModes FViewModes;
    std::array<QToolButton*, 5> FViewButtons{};
    std::array<QAction*, 5> FViewModeActions{};
    TRecentFiles FLastOpenedFilesList;
    QMenu* FReopenMenu = nullptr;
    QAction* FReOpenAction = nullptr;
    std::array<TLightButton*, MotionButtonsCount> FMotionButtons{};
    QLabel* FStatusLabel = nullptr;
    QLabel* FBruttoLabel = nullptr;
    QLabel* FDrawTimeLabel = nullptr;
    QLabel* FAllTimeLabel = nullptr;
    QLabel* FFpsLabel = nullptr;
    QMenu* FFileMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QMenu* FDisplayMenu = nullptr;
    QMenu* FToolsMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QMenu* FToolbarsMenu = nullptr;
    // The tool bars of View > "Toolbars", with their toggles.
    std::vector<std::pair<QPointer<QAction>, QPointer<QWidget>>> FToolBarToggles;
    QAction* FPreferencesAction = nullptr;
    QPushButton* FLoadFragmentsButton = nullptr;
    QPushButton* FSaveFragmentsButton = nullptr;
    QToolBar* FImageToolsBar = nullptr;
    QMenu* FEditMenu = nullptr;
    QAction* FUndoAction = nullptr;
    QAction* FRedoAction = nullptr;
    QAction* FExpandSelectedAction = nullptr;
    QAction* FSwitchToEditAction = nullptr;
    QToolBar* FEditVariBar = nullptr;
    QWidget* FVariBoxes = nullptr;
    QLabel* FVariAtomsLabel = nullptr;
    QLineEdit* FValueEdit = nullptr;
    std::array<QLineEdit*, 3> FCoordEdits{};
    QToolButton* FSetValueButton = nullptr;
    QToolButton* FShowVariButton = nullptr;
    QToolButton* FSymModeButton = nullptr;
    QToolButton* FAsymModeButton = nullptr;
    QAction* FOpenFileAction = nullptr;
    QAction* FOpenMultipleFilesAction = nullptr;
    QAction* FClearAction = nullptr;
    QAction* FExitAction = nullptr;
    QAction* FSaveImageAction = nullptr;
    QAction* FImCapAction = nullptr;
    QAction* FScaleToFitAction = nullptr;
    QAction* FMoveKameraToEdgeAction = nullptr;
    QAction* FSetRotCenterAction = nullptr;
    QAction* FBestPictureAction = nullptr;
    QAction* FShowFpsAction = nullptr;
    QAction* FCountFpsAction = nullptr;
    QAction* FIsomAction = nullptr;
    QAction* FPerspAction = nullptr;
    QAction* FZoomAction = nullptr;
    QAction* FDeveloperPanelAction = nullptr;
    QAction* FDataExplorerAction = nullptr;
    QTimer* FDrawingTimer = nullptr;
    QTimer* FDrawFineTimer = nullptr;
    QTimer* FIdleTimer = nullptr;
    int FDrawingTimerTag = 0;
    int FCurDraggingType = 0;
    // The construction commands and dragging.
    QAction* FDelAction = nullptr;
    QAction* FAddBondAction = nullptr;
    QAction* FVanDerWaalsAction = nullptr;
    QAction* FEditModeAction = nullptr;
    std::array<QAction*, 3> FDraggingTypeActions{};
    QToolBar* FAddObjectBar = nullptr;
    QAction* FAddLineButton = nullptr;
    QAction* FAddPointerButton = nullptr;
    QAction* FAddLabelButton = nullptr;
    QAction* FAddOleButton = nullptr;
    QRubberBand* FRubberBand = nullptr;
    QLineEdit* FInPlaceEdit = nullptr;
    bool FAtomDragActive = false;
    int FDraggingType = 0;
    TGeometryRotator FGeomRotator;
    TVect FDragStartPos;
    TVect FDragTargetPos;
    double FDragArmLength = 0;
    double FDragTurnAngle = 0;
    bool FPutPointer = false;
    bool FPutOle = false;
    int Firstx = 0;
    int Firsty = 0;
    // The clipboard fragment waiting for its click.
    TFragment FClipboardFragment;
    // The picture handlers saved while the magnifier is on.
    TPictureMouseHandler FSavedMouseDown;
    TPictureMouseHandler FSavedMouseMove;
    TPictureMouseHandler FSavedMouseUp;
    bool FStaleRedrawPosted = false;
    bool FFinishCreateDone = false;
    bool FFirstShowDone = false;
};

// The dragged atom in camera coordinates (Watchmovingatompos).
extern TVect movingatompos;
// FSpecMoving holds a key of the number pad as its code plus this offset.
inline constexpr int KeypadKeyCodeOffset = 0x10000000;

// The one main window (null before it is created and after it is gone).
extern TMainForm* MainForm;

}  // namespace qm
