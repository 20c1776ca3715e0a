// The road by which files are opened, the source list, and the conversion form.
#include <QFileDialog>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/CameraFitting.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "foundation/OutProcNoPercent_u.h"
#include "platform/jpeg_image.h"
#include "platform/message_pump.h"
#include "platform/ui_services.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// Above this size the text is parsed and the tree rebuilt under a busy window.
constexpr std::int64_t BigFileSize = 20000000;
// Above this size the source view is not offered.
constexpr std::int64_t NoSourceFileSize = 700000000;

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

// The busy window of big files (no cancel button), painted before the work starts.
class TBigFileProgress {
public:
    TBigFileProgress(bool show, const std::string& text) : FShown(show) {
        if (!FShown) return;
        OutProcNoPercentForm().PrepareNoCancelButton(text);
        ProcessMessages();
    }
    ~TBigFileProgress() {
        if (!FShown) return;
        OutProcNoPercentForm().Finish();
        ProcessMessages();
    }
    TBigFileProgress(const TBigFileProgress&) = delete;
    TBigFileProgress& operator=(const TBigFileProgress&) = delete;

private:
    bool FShown;
};

}  // namespace

// ---------------------------------------------------------------------------------
// The source list

void TMainForm::CreateTempSourceList() {
    if (!FTempSourceList) FTempSourceList = std::make_unique<TParserList>();
}

void TMainForm::ClearTempSourceList() {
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

bool TMainForm::ReadDataFromFile(const std::string& filename, TJobFileType filetype, bool clearold) {
    const std::int64_t size = FileSize(filename);
    const bool big = size > BigFileSize;
    TParserList text;
    if (!LoadText(filename, size, text)) return false;

    // The jobs are read into a store aside and replace the opened ones only when the
    // whole text was read; jobs added to the opened ones stay as far as they were read.
    TResultData fresh;
    TResultData& target = clearold ? fresh : ResultData;
    const std::int32_t firstnewjob = clearold ? 0 : ResultData.JobsCount();
    target.FSourceFileSize = size;
    target.fFileName = filename;
    try {
        TBigFileProgress progress(big, "Analysing the data from file");
        AddFromList(target, text, filetype, 0, text.Count() - 1);
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
        return false;
    }
    if (clearold) {
        ClearAll();
        ResultData.Swap(fresh);
    }
    CreateTempSourceList();
    std::swap(*FTempSourceList, text);
    FCurFile = filename;
    FTempSourceFile = filename;
    FHasBeenOpenedFile = true;
    FSourceLines = nullptr;
    ResultData.FSourceFileSize = size;
    if (size > NoSourceFileSize) ResultData.FDoNotShowSource = true;
    NoteLoadedFile(ResultData, filename, firstnewjob);
    return true;
}

bool TMainForm::OpenFile(const std::string& filename, TJobFileType filetype, std::int32_t defaultjobnum,
                         bool clearold, bool addlastopened) {
    std::error_code ec;
    if (!fs::is_regular_file(filename, ec)) {
        Ui().ShowMessage("File " + filename + " does not exist.");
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
    const std::int64_t size = FileSize(filename);
    const bool big = size > BigFileSize;

    if (IsMoleculeTextKind(filetype)) {
        TParserList text;
        if (!LoadText(filename, size, text)) return false;
        if (clearold) ClearAll();
        CreateTempSourceList();
        std::swap(*FTempSourceList, text);
        FCurFile = filename;
        FTempSourceFile = filename;
        FHasBeenOpenedFile = true;
        FSourceLines = nullptr;
        ResultData.FSourceFileSize = size;
        ReadMoleculeText(filetype);
    } else if (!ReadDataFromFile(filename, filetype, clearold)) {
        return false;
    }
    ResultData.FMultipleFiles = false;
    ResultData.fType = filetype;
    ResultData.fFileName = filename;

    if (ResultData.JobsCount() == 0) {
        if (MainFormLinks.HideDataExplorer) MainFormLinks.HideDataExplorer();
    } else {
        if (MainFormLinks.UpdateWithData) {
            TBigFileProgress progress(big, "Updating the the hierarchical list from the data from file.");
            MainFormLinks.UpdateWithData(defaultjobnum);
        } else {
            ApplyJobWithoutDataExplorer(defaultjobnum);
        }
        if (MainFormLinks.DataExplorerVisible && MainFormLinks.DataExplorerVisible()) {
            fResFormShown = true;
        } else if (MainFormLinks.ShowDataExplorer) {
            MainFormLinks.ShowDataExplorer();
            if (!fResFormShown) MoveWindowsToFree();
        }
        UpdateShownKoordinates();
    }
    if (AtomsCount > 0 || ResultData.JobsCount() == 0) UpdateShownKoordinates();
    if (IsMoleculeTextKind(filetype))
        SetPossibleModes(true, false, true, true);
    else
        SetPossibleModes(true, true, true, true);
    GenerateScene();
    OrderDrawing(true);
    SetViewMode(GetViewMode());
    if (addlastopened && MainFormLinks.AddLastOpenedFile) MainFormLinks.AddLastOpenedFile(filename, GetCurMolName());
    DoUpdateCaption();
    ShowRandomHint(!ModePossible(1));
    return true;
}

void TMainForm::OpenFileActionExecute() {
    CancelDrawFine();
    QFileDialog dialog(this, "Open");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Output files (.out, .log) (*.out *.log)", "XYZ files (*.xyz)", "Any file (*)"});
    dialog.selectNameFilter("Any file (*)");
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
    if (!OpenFileNotAddingLast(input, jftUnknown)) return 1;
    if (AtomsCount <= 0 && ResultData.JobsCount() == 0) {
        Ui().ShowError("No molecule was read from " + input + ".");
        return 1;
    }
    std::error_code ec;
    const fs::path folder = fs::path(output).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Ui().ShowError("Cannot create the folder " + folder.string() + ": " + ec.message());
        return 1;
    }
    std::string error;
    switch (kind) {
        case TConversionOutput::Jpeg: {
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
            return WriteMoleculeXyz(output) ? 0 : 1;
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
