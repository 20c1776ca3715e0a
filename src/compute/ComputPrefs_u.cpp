/*
 * Keeps the settings for running external computation programs in small text files in the user
 * folder, one field per line. The constructors of the file-based classes load their file at once,
 * and Load and Save share the field order given by FileFields, so that order is the file format.
 * The objects live in one static holder and are reached through the accessors at the end, which
 * create a missing one on first use. CompInitAll builds them all anew and CompSaveAllPrefs writes
 * the file-based ones back.
 */
#include "compute/ComputPrefs_u.h"

#include <memory>
#include <system_error>

#include "compute/InputFilesTextProcessing_u.h"
#include "foundation/UniversalArrays_u.h"
#include "foundation/qm_exception.h"
#include "platform/program_files.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string BatchFile(std::string_view name) { return (UserFolder() / "allbatch" / name).string(); }

// True for an empty string too. Control characters such as tabs count as blank; the cast keeps
// bytes above 127 from being negative, and so blank, where char is signed.
bool Blank(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

struct TComputPrefsObjects {
    std::unique_ptr<TGaussBCFGenPrefs> gauss;
    std::unique_ptr<TOrcaBatGenPrefs> orca;
    std::unique_ptr<TXTBBatGenPrefs> xtb;
    std::unique_ptr<TPCGamessBatGenPrefs> pcgamess;
    std::unique_ptr<TWinGamessBatGenPrefs> wingamess;
    std::unique_ptr<TOtherBatGenPrefs> other;
    std::unique_ptr<TMainComputPrefs> main;
};

TComputPrefsObjects& Objects() {
    // Built on the first call, so the holder does not depend on the initialization order of other
    // source files.
    static TComputPrefsObjects objects;
    return objects;
}

template <class T>
T& Get(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

}  // namespace

// ---------------------------------------------------------------------------------------

TComputPrefsFile::TComputPrefsFile(std::string_view filename) : FOptionsFilePos(UserFolder() / filename) {}

// Reuses the one field list for saving, so the two directions cannot differ in order; the
// const_cast stays harmless because only pointers to const leave here.
std::vector<const std::string*> TComputPrefsFile::ConstFileFields() const {
    const std::vector<std::string*> fields = const_cast<TComputPrefsFile*>(this)->FileFields();
    return {fields.begin(), fields.end()};
}

// Called from the derived constructors and not from the base one, where the derived FileFields and
// SetDefaults could not be reached yet.
void TComputPrefsFile::Load() {
    std::error_code ec;
    std::string bytes;
    if (!fs::is_regular_file(FOptionsFilePos, ec) || !ReadWholeFile(FOptionsFilePos, bytes)) {
        SetDefaults();
        return;
    }
    const std::vector<std::string> lines = SplitTextFileLines(bytes);
    const std::vector<std::string*> fields = FileFields();
    // Defaults apply only when there is no readable file. In a file that is too short the
    // remaining fields become empty: one line for two fields fills the first and clears the
    // second. Extra lines are ignored.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = i < lines.size() ? lines[i] : std::string();
}

// A field must not contain a line break, since it would be read back as two fields and shift those
// after it.
void TComputPrefsFile::Save() const {
    std::string bytes;
    for (const std::string* field : ConstFileFields()) {
        bytes += *field;
        bytes += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(FOptionsFilePos, bytes, &error))
        throw Exception("Cannot create file \"" + FOptionsFilePos.string() + "\". " + error);
}

// ---------------------------------------------------------------------------------------

TGaussBCFGenPrefs::TGaussBCFGenPrefs() : TComputPrefsFile("gaussbatpos.txt") { Load(); }
void TGaussBCFGenPrefs::SetDefaults() {
    fBCFFilePos = BatchFile("jobs.bcf");
    fGaussExeFilePos.clear();
}
bool TGaussBCFGenPrefs::HasGaussExeSettings() const { return !Blank(fGaussExeFilePos); }

TOrcaBatGenPrefs::TOrcaBatGenPrefs() : TComputPrefsFile("orcabatprefs.txt") { Load(); }
void TOrcaBatGenPrefs::SetDefaults() {
    fOrcaExeFilePos.clear();
    fBatFilePos = BatchFile("orcajobs.sh");
}
bool TOrcaBatGenPrefs::HasOrcaExeSettings() const { return !Blank(fOrcaExeFilePos); }

TXTBBatGenPrefs::TXTBBatGenPrefs() : TComputPrefsFile("xtbbatprefs.txt") { Load(); }
void TXTBBatGenPrefs::SetDefaults() { fXTBExeFilePos = "xtb"; }

TPCGamessBatGenPrefs::TPCGamessBatGenPrefs() : TComputPrefsFile("pcgambatprefs.txt") { Load(); }
void TPCGamessBatGenPrefs::SetDefaults() {
    fGamExeFilePos.clear();
    fBatFilePos = BatchFile("pcgamjobs.sh");
}

TWinGamessBatGenPrefs::TWinGamessBatGenPrefs() : TComputPrefsFile("wingambatprefs.txt") { Load(); }
void TWinGamessBatGenPrefs::SetDefaults() {
    FVersionNumStr = "11";
    fGamDirPos.clear();
    fBatFilePos = BatchFile("wingamjobs.sh");
}

TOtherBatGenPrefs::TOtherBatGenPrefs() : TComputPrefsFile("otherbatchprefs.txt") { Load(); }
void TOtherBatGenPrefs::SetDefaults() {
    fExeFilePos.clear();
    FFirstIntermString = " <";
    FSecIntermString = " >  ";
    fBatFilePos = BatchFile("runfiles.sh");
}

TMainComputPrefs::TMainComputPrefs()
    : FTrajCalcFolderLocation(UserFolder() / "Calc"), FIntegrScratchPath(ScratchFolder() / "xtb") {}

// ---------------------------------------------------------------------------------------

void CompInitAll() {
    TComputPrefsObjects& o = Objects();
    o.gauss = std::make_unique<TGaussBCFGenPrefs>();
    o.orca = std::make_unique<TOrcaBatGenPrefs>();
    o.xtb = std::make_unique<TXTBBatGenPrefs>();
    o.pcgamess = std::make_unique<TPCGamessBatGenPrefs>();
    o.wingamess = std::make_unique<TWinGamessBatGenPrefs>();
    o.other = std::make_unique<TOtherBatGenPrefs>();
    RecreateQLInpFilesTemplates();
    o.main = std::make_unique<TMainComputPrefs>();
    std::error_code ec;
    // With the error code given, a folder that cannot be created does not throw, and the start
    // goes on.
    fs::create_directories(o.main->FIntegrScratchPath, ec);
}

// Save throws on failure, so the files after the failing one are not written. TMainComputPrefs has
// no file and is left out.
void CompSaveAllPrefs() {
    GaussBCFGenPrefs().Save();
    OrcaBatGenPrefs().Save();
    XTBBatGenPrefs().Save();
    PCGamessBatGenPrefs().Save();
    WinGamessBatGenPrefs().Save();
    OtherBatGenPrefs().Save();
}

TGaussBCFGenPrefs& GaussBCFGenPrefs() { return Get(Objects().gauss); }
TOrcaBatGenPrefs& OrcaBatGenPrefs() { return Get(Objects().orca); }
TXTBBatGenPrefs& XTBBatGenPrefs() { return Get(Objects().xtb); }
TPCGamessBatGenPrefs& PCGamessBatGenPrefs() { return Get(Objects().pcgamess); }
TWinGamessBatGenPrefs& WinGamessBatGenPrefs() { return Get(Objects().wingamess); }
TOtherBatGenPrefs& OtherBatGenPrefs() { return Get(Objects().other); }
TMainComputPrefs& MainComputPrefs() { return Get(Objects().main); }

}  // namespace qm
