// The road by which files are opened, the source list, and the conversion form.
#include <QFileDialog>
#include <QProcess>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <filesystem>
#include <optional>

#include "app/ui/Form.h"
#include "app/ui/GetFileName_u.h"
#include "app/ui/Form_links.h"
#include "app/optionsdata.h"
#include "app/ui/OpenDialogs.h"
#include "app/ui/OpenMultFiles_u.h"
#include "app/ui/SourceView.h"
#include "app/ui/TrajectoryPartRead_u.h"
#include "current/CameraFitting.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/FirstSimpleFuncs_files.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/withtext.h"
#include "platform/jpeg_image.h"
#include "platform/message_pump.h"
#include "platform/tick_source.h"
#include "platform/ui_services.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "results/parserlist_u.h"
#include "results/readingpoll.h"
#include "results/readingworkers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "structfiles/bigfile_road.h"
#include "structfiles/gromacs_road.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// Above this size the text is parsed and the tree rebuilt under a busy window.
constexpr std::int64_t BigFileSize = 20000000;
// Above this size the source view is not offered.
constexpr std::int64_t NoSourceFileSize = 700000000;
// Above this size a trajectory may be read by parts.
constexpr std::int64_t ReadByPartsFileSize = 100000000;

// The kinds whose text becomes the current molecule instead of jobs.
bool IsMoleculeTextKind(TJobFileType kind) { return kind == jftmsi || kind == jftxyz || kind == jfthin; }

std::int64_t FileSize(const std::string& filename) {
    std::error_code ec;
    const auto size = fs::file_size(filename, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

// Loads a file's text; shows why it cannot be read and gives false.
bool LoadText(const std::string& filename, std::int64_t size, TParserList& list) {
    try {
        const TLoadStatus status = list.LoadFromFile(filename, size);
        if (status == TLoadStatus::Cancelled) return false;
        if (status == TLoadStatus::ReadError && list.Count() == 0) {
            Ui().ShowError("Can't read the file " + filename + ": " + list.LoadError());
            return false;
        }
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    return true;
}

// The busy window of big files, painted before the work starts. With a Cancel button
// (the parse of a big text) the readers poll it (results/readingpoll.h) and a Cancel
// abandons the read by TReadingCancelled.
class TBigFileProgress {
public:
    enum class TCancel : bool { No, Yes };

    TBigFileProgress(bool show, const std::string& text, TCancel cancel) : FShown(show) {
        if (!FShown) return;
        if (cancel == TCancel::Yes)
            OutProcNoPercentForm().Prepare(text);
        else
            OutProcNoPercentForm().PrepareNoCancelButton(text);
        ProcessMessages();
        if (cancel == TCancel::Yes) FPoll.emplace([] { return OutProcNoPercentForm().OutProc(); });
    }
    ~TBigFileProgress() {
        if (!FShown) return;
        FPoll.reset();
        OutProcNoPercentForm().Finish();
        ProcessMessages();
    }
    TBigFileProgress(const TBigFileProgress&) = delete;
    TBigFileProgress& operator=(const TBigFileProgress&) = delete;

private:
    bool FShown;
    std::optional<TReadingPollScope> FPoll;
};

// A road that reads onto the jobs already open takes them back as they were when the file
// gave nothing: the jobs it added go, the store's name, kind, file, size hint and source
// flag come back. A road that reads into a store aside (`clearold`) has nothing to take
// back.
class TOpenJobsSnapshot {
public:
    TOpenJobsSnapshot(TResultData& store, bool clearold)
        : FStore(store),
          FClearOld(clearold),
          FFirstNewJob(clearold ? 0 : store.JobsCount()),
          FName(store.fName),
          FType(store.fType),
          FFileName(store.fFileName),
          FSourceFileSize(store.FSourceFileSize),
          FDoNotShowSource(store.FDoNotShowSource) {}

    std::int32_t FirstNewJob() const noexcept { return FFirstNewJob; }
    void TakeBack() const {
        if (FClearOld) return;
        while (FStore.JobsCount() > FFirstNewJob) FStore.DeleteJob(FStore.JobsCount() - 1);
        FStore.fName = FName;
        FStore.fType = FType;
        FStore.fFileName = FFileName;
        FStore.FSourceFileSize = FSourceFileSize;
        FStore.FDoNotShowSource = FDoNotShowSource;
    }

private:
    TResultData& FStore;
    bool FClearOld;
    std::int32_t FFirstNewJob;
    std::string FName;
    TJobFileType FType;
    std::string FFileName;
    std::int64_t FSourceFileSize;
    bool FDoNotShowSource;
};

// The checkpoint converter waits this long at least, counted from its start.
constexpr std::uint32_t ConverterMinimumMs = 1000;

}  // namespace

// ---------------------------------------------------------------------------------
// The source list

void TMainForm::TakeOpenedText(const std::string& filename, std::int64_t size, TParserList& text) {
    CreateTempSourceList();
    std::swap(*FTempSourceList, text);
    SourceListReloaded();
    FCurFile = filename;
    FTempSourceFile = filename;
    FHasBeenOpenedFile = true;
    FSourceLines = nullptr;
    ResultData.FSourceFileSize = size;
}

void TMainForm::CreateTempSourceList() {
    if (!FTempSourceList) FTempSourceList = std::make_unique<TParserList>();
    SourceListReloaded();
}

void TMainForm::ClearTempSourceList() {
    FSourceView->SetSourceList(nullptr);
    FTempSourceList.reset();
    FTempSourceListSelLines = TBoolArray();
}

bool TMainForm::ReadTempFile(const std::string& filename) {
    FCurFile = filename;
    ResultData.FSourceFileSize = FileSize(filename);
    return UpdateTempFile();
}

bool TMainForm::UpdateTempFile() {
    CreateTempSourceList();
    FTempSourceList->Clear();
    TParserList list;
    const bool loaded = LoadText(FCurFile, ResultData.FSourceFileSize, list);
    if (loaded) std::swap(*FTempSourceList, list);
    SourceListReloaded();
    FTempSourceFile = FCurFile;
    FHasBeenOpenedFile = true;
    FSourceLines = nullptr;
    return loaded;
}

// ---------------------------------------------------------------------------------
// Opening

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype) {
    return OpenFile(filename, filetype, 0, true, true);
}

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum) {
    return OpenFile(filename, filetype, defaultjobnum, true, true);
}

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype, bool clearold) {
    return OpenFile(filename, filetype, 0, clearold, true);
}

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum,
                         bool addlastopened) {
    return OpenFile(filename, filetype, defaultjobnum, true, addlastopened);
}

bool TMainForm::OpenFileNotAddingLast(const std::string& filename, TJobFileType filetype) {
    return OpenFile(filename, filetype, 0, true, false);
}

bool TMainForm::ReadJobsAside(const std::string& filename, bool clearold, bool analysingwindow,
                              const std::function<TLoadOutcome(TResultData&)>& read) {
    const std::int64_t size = FileSize(filename);
    // The jobs are read into a store aside and replace the opened ones only when the
    // file gave a job; jobs added to the opened ones are taken back when none was added
    // or the reading was cancelled, and stay as far as they were read when a reader
    // raised.
    TResultData fresh;
    TResultData& target = clearold ? fresh : ResultData;
    const TOpenJobsSnapshot snapshot(ResultData, clearold);
    const std::int32_t firstnewjob = snapshot.FirstNewJob();
    const auto takeback = [&snapshot] { snapshot.TakeBack(); };
    target.FSourceFileSize = size;
    target.fFileName = filename;
    TLoadOutcome outcome = TLoadOutcome::Read;
    try {
        TBigFileProgress progress(analysingwindow && size > BigFileSize, "Analysing the data from file",
                                  TBigFileProgress::TCancel::Yes);
        const auto run = [&] { outcome = read(target); };
        // An output text read into a store aside is read on a reading thread of its own
        // while this thread keeps the busy window painting and answers its Cancel; jobs
        // added to the open ones are read here, since the window shows the store they join.
        if (clearold && analysingwindow)
            RunReadingAside(run);
        else
            run();
    } catch (const TReadingCancelled&) {
        takeback();
        return false;
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    // A file that gave no job changes nothing: what is shown stays.
    if (outcome != TLoadOutcome::Read || target.JobsCount() <= firstnewjob) {
        takeback();
        Ui().ShowMessage(LoadOutcomeMessage(outcome, target.fType, filename));
        return false;
    }
    if (clearold) {
        ClearAll();
        ResultData.Swap(fresh);
    }
    return true;
}

bool TMainForm::ReadDataFromFile(const std::string& filename, TJobFileType filetype, bool clearold) {
    const std::int64_t size = FileSize(filename);
    TParserList text;
    if (!LoadText(filename, size, text)) return false;
    const std::int32_t firstnewjob = clearold ? 0 : ResultData.JobsCount();
    const bool read = ReadJobsAside(filename, clearold, true, [&](TResultData& target) {
        const TLoadOutcome outcome = AddFromList(target, text, filetype, 0, text.Count() - 1);
        // An empty text leaves the kind unread: the message names the kind asked for.
        if (outcome == TLoadOutcome::Empty) target.fType = filetype;
        return outcome;
    });
    if (!read) return false;
    TakeOpenedText(filename, size, text);
    if (size > NoSourceFileSize) ResultData.FDoNotShowSource = true;
    NoteLoadedFile(ResultData, filename, firstnewjob);
    return true;
}

bool TMainForm::ReadBigFileData(const std::string& filename, TJobFileType filetype, bool clearold,
                                const TReadByParts& filter) {
    const std::int32_t firstnewjob = clearold ? 0 : ResultData.JobsCount();
    bool showsource = false;
    const bool read = ReadJobsAside(filename, clearold, false, [&](TResultData& target) {
        target.fType = filetype;
        AddFromBigFile(target, filename, filetype, filter, showsource);
        return TLoadOutcome::Read;
    });
    if (!read) return false;
    if (showsource) {
        ReadTempFile(filename);
    } else {
        // The text is too big to be shown: the source list holds none of it.
        ClearTempSourceList();
        FCurFile = filename;
        FTempSourceFile = filename;
        FHasBeenOpenedFile = true;
        FSourceLines = nullptr;
    }
    NoteLoadedFile(ResultData, filename, firstnewjob);
    return true;
}

bool TMainForm::GetTrajectoryFrameFilter(const std::string& /*filename*/, TJobFileType /*filetype*/,
                                         std::int64_t size, TReadByParts& filter) {
    // Trajectories above 100,000,000 bytes are read by parts: the dialog asks which
    // frames; a smaller one is read whole.
    filter = TReadByParts{};
    return size <= ReadByPartsFileSize || TrajectoryPartReadForm().GetReadByPartsParams(size, filter);
}

bool TMainForm::GetGromacsCompanion(const std::string& filename, TJobFileType /*filetype*/,
                                    std::string& grofilename) {
    grofilename = ProposedGroCompanion(filename).string();
    return true;
}

bool TMainForm::ReadGromacsTrajectory(const std::string& filename, TJobFileType filetype, bool clearold) {
    std::string gro;
    if (!GetGromacsCompanion(filename, filetype, gro)) return false;
    if (filetype == jftGromacsxtc && gro.empty()) {
        Ui().ShowMessage(cXtcWithoutGroMessage);
        return false;
    }
    TReadByParts filter;
    if (!GetTrajectoryFrameFilter(filename, filetype, FileSize(filename), filter)) return false;
    const bool read = ReadJobsAside(filename, clearold, false, [&](TResultData& target) {
        AddGromacsTrajectory(target, filename, filetype, gro, filter);
        return TLoadOutcome::Read;
    });
    if (!read) return false;
    // The trajectory is never held as a text: the source view has nothing to show.
    ClearTempSourceList();
    FCurFile.clear();
    return true;
}

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum,
                         bool clearold, bool addlastopened) {
    if (const std::string problem = InputFileProblem(filename); !problem.empty()) {
        Ui().ShowMessage(problem);
        return false;
    }
    if (filetype == jftUnknown) {
        try {
            filetype = WatchFileType(filename);
        } catch (const std::exception& e) {
            Ui().ShowError(e.what());
            return false;
        }
    }
    if (filetype == jftchk) {
        const std::optional<std::string> converted = ConvertCheckpoint(filename);
        if (!converted) return false;
        return OpenFile(*converted, jftFCH, defaultjobnum, clearold, addlastopened);
    }
    const std::int64_t size = FileSize(filename);
    const bool big = size > BigFileSize;

    if (IsMoleculeTextKind(filetype)) {
        TParserList text;
        if (!LoadText(filename, size, text)) return false;
        if (!ReadMoleculeText(filename, filetype, text, clearold)) return false;
    } else if (IsBigTrajectoryKind(filetype)) {
        if (!ReadBigTrajectoryFile(filename, filetype, clearold)) return false;
    } else if (IsGromacsTrajectoryKind(filetype)) {
        if (!ReadGromacsTrajectory(filename, filetype, clearold)) return false;
    } else if (KindReadFromBigFile(filetype)) {
        TReadByParts filter;
        if (!GetTrajectoryFrameFilter(filename, filetype, size, filter)) return false;
        if (!ReadBigFileData(filename, filetype, clearold, filter)) return false;
    } else if (!ReadDataFromFile(filename, filetype, clearold)) {
        return false;
    }
    ResultData.FMultipleFiles = false;
    ResultData.fType = filetype;
    ResultData.fFileName = filename;

    if (ResultData.JobsCount() == 0) {
        if (MainFormLinks.HideDataExplorer) MainFormLinks.HideDataExplorer();
    } else {
        {
            TBigFileProgress progress(big, "Updating the the hierarchical list from the data from file.",
                                      TBigFileProgress::TCancel::No);
            if (MainFormLinks.UpdateWithData) MainFormLinks.UpdateWithData(defaultjobnum);
        }
        ShowDataExplorerAfterRebuild();
        FitCameraToPicture();
    }
    if (AtomsCount > 0 || ResultData.JobsCount() == 0) FitCameraToPicture();
    if (IsMoleculeTextKind(filetype))
        SetPossibleModes(true, false, true, true);
    else
        SetPossibleModes(true, true, true, true);
    GenerateScene();
    OrderDrawing(true);
    SetViewMode(GetViewMode());
    if (addlastopened) FLastOpenedFilesList.AddLastOpenedFile(filename, GetCurMolName());
    DoUpdateCaption();
    ShowRandomHint(!ModePossible(1));
    return true;
}

bool TMainForm::ReadBigTrajectoryFile(const std::string& filename, TJobFileType filetype, bool clearold) {
    const std::int64_t size = FileSize(filename);
    TReadByParts parts;
    if (!GetTrajectoryFrameFilter(filename, filetype, size, parts)) return false;

    // Read into a store aside (or onto the open jobs, taken back when nothing came).
    TResultData fresh;
    TResultData& target = clearold ? fresh : ResultData;
    const TOpenJobsSnapshot snapshot(ResultData, clearold);
    const std::int32_t firstnewjob = snapshot.FirstNewJob();
    const auto takeback = [&snapshot] { snapshot.TakeBack(); };
    bool showsource = false;
    TLoadOutcome outcome = TLoadOutcome::Read;
    try {
        outcome = AddFromBigTrajectoryFile(target, filename, filetype, parts, showsource);
    } catch (const std::exception& e) {
        takeback();
        Ui().ShowError(e.what());
        return false;
    }
    if (outcome != TLoadOutcome::Read || target.JobsCount() <= firstnewjob) {
        takeback();
        Ui().ShowMessage(LoadOutcomeMessage(outcome, filetype, filename));
        return false;
    }
    if (clearold) {
        ClearAll();
        ResultData.Swap(fresh);
    }
    ResultData.FSourceFileSize = size;
    if (showsource) {
        ReadTempFile(filename);
    } else {
        ClearTempSourceList();
        FCurFile.clear();
    }
    return true;
}

void TMainForm::ShowDataExplorerAfterRebuild() {
    if (MainFormLinks.DataExplorerVisible && MainFormLinks.DataExplorerVisible()) {
        fResFormShown = true;
    } else if (MainFormLinks.ShowDataExplorer) {
        MainFormLinks.ShowDataExplorer();
        if (!fResFormShown) MoveWindowsToFree();
    }
}

std::optional<std::string> TMainForm::ConvertCheckpoint(const std::string& filename) {
    std::error_code ec;
    // An empty option, or one naming no file: the user names the utility first.
    if (Options.files.formchk.empty() || !fs::is_regular_file(Options.files.formchk, ec))
        if (!ChangeFormChkFileForm().ChangeFormChk()) return std::nullopt;
    const std::string converter = Options.files.formchk;
    const std::uint32_t start = GetTickCount();
    QProcess process;
    process.setProgram(QString::fromStdString(converter));
    process.setArguments({QString::fromStdString(filename)});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        Ui().ShowMessage("The formchk utility " + converter + " could not be started: " +
                         process.errorString().toStdString());
        return std::nullopt;
    }
    // The window keeps painting while the converter works.
    while (!process.waitForFinished(50)) {
        ProcessMessages();
        if (FProgramStopped) {
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
    }
    // Whole ticks: one more than the minimum makes sure the full time has passed.
    while (static_cast<std::uint32_t>(GetTickCount() - start) <= ConverterMinimumMs) QThread::msleep(5);
    const std::string converted = AddOrReplaceExtFine(filename, "fch");
    setWindowTitle(QString::fromStdString(converted));
    if (!fs::is_regular_file(converted, ec)) {
        Ui().ShowMessage("The formchk utility did not write " + converted + ".");
        return std::nullopt;
    }
    return converted;
}

void TMainForm::OpenFiles(const std::vector<std::string>& fileslist) {
    if (fileslist.empty()) {
        Ui().ShowMessage("No files specified");
        return;
    }
    // Every file is read into a store aside; what was open goes only when all were read
    // and gave jobs.
    TResultData fresh;
    bool showasupnode = false;
    for (const std::string& name : fileslist) {
        const std::int32_t before = fresh.JobsCount();
        TLoadOutcome outcome = TLoadOutcome::Read;
        try {
            const TJobFileType kind = WatchFileType(name);
            outcome = AddFromFile(fresh, name, kind);
        } catch (const std::exception& e) {
            Ui().ShowError(std::string(e.what()) + " (" + name + ")");
            return;
        }
        if (outcome != TLoadOutcome::Read) {
            Ui().ShowMessage(LoadOutcomeMessage(outcome, fresh.fType, name));
            return;
        }
        if (fresh.JobsCount() - before >= 2) showasupnode = true;
    }
    if (fresh.JobsCount() == 0) {
        Ui().ShowMessage("Nothing could be read from the chosen files.");
        return;
    }
    ClearAll();
    ResultData.Swap(fresh);
    ResultData.FMultipleFiles = true;
    ResultData.FShowAsUpNode = showasupnode;
    ResultData.fName = "Multiple files";
    ResultData.fFileName.clear();
    if (ResultData.JobsCount() == 0) {
        if (MainFormLinks.HideDataExplorer) MainFormLinks.HideDataExplorer();
    } else {
        if (MainFormLinks.UpdateWithData) MainFormLinks.UpdateWithData(0);
        ShowDataExplorerAfterRebuild();
        FitCameraToPicture();
    }
    if (AtomsCount > 0 || ResultData.JobsCount() == 0) FitCameraToPicture();
    SetPossibleModes(true, true, true, true);
    GenerateScene();
    OrderDrawing(true);
    SetViewMode(GetViewMode());
    DoUpdateCaption();
    ShowRandomHint(!ModePossible(1));
}

void TMainForm::Openmultiplefiles2Click() {
    CancelDrawFine();
    const std::optional<std::vector<std::string>> files = OpenMultFilesForm().GetFilesList();
    if (files) OpenFiles(*files);
}

void TMainForm::UpdateResDataFormByResData(bool ShowLastJob, std::int32_t showjobnum) {
    const std::int32_t jobnum = ShowLastJob ? ResultData.JobsCount() - 1 : showjobnum;
    if (MainFormLinks.UpdateWithData) MainFormLinks.UpdateWithData(jobnum);
    ShowDataExplorerAfterRebuild();
    SetPossibleModes(true, true, false, true);
    FitCameraToPicture();
    OrderDrawing(true);
}

void TMainForm::OpenFileActionExecute() {
    CancelDrawFine();
    QFileDialog dialog(this, "Open");
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareOpenDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenFile(dialog.selectedFiles().first().toStdString(), jftUnknown);
}

// ---------------------------------------------------------------------------------
// The conversion form

int TMainForm::RunConversion(const TCommandLine& commandline) {
    const std::string input = commandline.ConversionInput();
    const std::string output = commandline.ConversionOutput();
    const TConversionOutput kind = ConversionOutputKind(output);
    if (kind == TConversionOutput::Unknown) {
        Ui().ShowError("Unknown kind of output file " + output + ": the output must end in .jpg, .xyz or .mfj.");
        return 2;
    }
    // Only the picture needs a scene: the other outputs are written from the molecule.
    // Nothing is undone in a conversion: the undo log takes no snapshots.
    struct TSceneBuildingBack {
        ~TSceneBuildingBack() {
            SetSceneBuilding(true);
            MolLog.SetRecording(true);
        }
    } back;
    SetSceneBuilding(kind == TConversionOutput::Jpeg);
    MolLog.SetRecording(false);
    if (!OpenFileNotAddingLast(input, jftUnknown)) return 1;
    if (AtomsCount <= 0) {
        Ui().ShowError("No atoms were read from " + input + ", so " + output + " is not written.");
        return 1;
    }
    std::error_code ec;
    const fs::path folder = fs::path(output).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Ui().ShowError("Cannot create the folder " + folder.string() + ": " + ec.message());
        return 1;
    }
    // The output is written aside and renamed into place only when it is complete, so a
    // failure never leaves a half-written file or spoils one that was there.
    const fs::path aside = fs::path(output).parent_path() /
                           ("." + fs::path(output).filename().string() + ".part" + std::to_string(::getpid()));
    const int status = WriteConversionOutput(commandline, kind, aside.string());
    if (status != 0) {
        fs::remove(aside, ec);
        return status;
    }
    fs::rename(aside, output, ec);
    if (ec) {
        Ui().ShowError("Cannot write " + output + ": " + ec.message());
        fs::remove(aside, ec);
        return 1;
    }
    return 0;
}

int TMainForm::WriteConversionOutput(const TCommandLine& commandline, TConversionOutput kind,
                                     const std::string& output) {
    const std::string input = commandline.ConversionInput();
    std::string error;
    switch (kind) {
        case TConversionOutput::Jpeg: {
            // The hidden window's picture has another shape than the thumbnail; the
            // camera is fitted again for a picture of the thumbnail's size, so that the
            // molecule fills the thumbnail as it would fill a window of that size.
            ImageWidth = ConversionPictureWidth;
            ImageHeight = ConversionPictureHeight;
            UpdateShownKoordinates();
            const std::unique_ptr<TJPEGImage> jpeg =
                DrawSceneOnJPEG(ConversionPictureWidth, ConversionPictureHeight, true, false, true);
            if (!jpeg) {
                Ui().ShowError("The picture of " + input + " could not be made.");
                return 1;
            }
            if (!jpeg->SaveToFile(output, &error)) {
                Ui().ShowError(error);
                return 1;
            }
            return 0;
        }
        case TConversionOutput::Xyz:
            if (Savemoleculetofile(output, false, true, false, false)) return 0;
            Ui().ShowError("Cannot write the file " + commandline.ConversionOutput() + ".");
            return 1;
        case TConversionOutput::Mfj:
            if (!MainFormLinks.SaveAllToMFJFormat) {
                Ui().ShowError("Writing .mfj files is not available in this version of the program.");
                return 1;
            }
            if (!MainFormLinks.SaveAllToMFJFormat(output, commandline.ConversionPropertyColumn(), error)) {
                Ui().ShowError(error);
                return 1;
            }
            return 0;
        case TConversionOutput::Unknown:
            break;
    }
    return 2;
}

}  // namespace qm
