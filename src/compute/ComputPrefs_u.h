#pragma once
// The computation preferences: where the outside programs and the scripts written for
// them are, one object per program family and one for the program's own computations.
// Every window that runs outside programs reads and writes the fields directly.
//
// Six objects keep their values in a small text file of the user folder, one value a
// line in the order given below (lines beyond those are ignored, a missing line gives an
// empty value, either line end is read); Save writes the file whole through a temporary
// file (LF line ends). A missing file gives the defaults. Nothing is written at shutdown.
//
//   gaussbatpos.txt      fBCFFilePos, fGaussExeFilePos
//   orcabatprefs.txt     fOrcaExeFilePos, fBatFilePos
//   xtbbatprefs.txt      fXTBExeFilePos
//   pcgambatprefs.txt    fGamExeFilePos, fBatFilePos
//   wingambatprefs.txt   FVersionNumStr, fGamDirPos, fBatFilePos
//   otherbatchprefs.txt  fExeFilePos, FFirstIntermString, FSecIntermString, fBatFilePos
//
// Defaults: the scripts under "allbatch/" of the user folder, xtb found in PATH, the
// folder "Calc" of the user folder for input files made from a trajectory, and the
// folder "xtb" of this running copy's scratch folder for the xtb runs.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A preference object backed by a text file of one value a line.
class TComputPrefsFile {
public:
    virtual ~TComputPrefsFile() = default;

    // Reads the file: the fields from its lines in file order, a missing line giving an
    // empty value; the defaults when the file does not exist or cannot be read.
    void Load();
    // Writes the fields, one a line, replacing the file. Raises qm::Exception ("Cannot
    // create file "NAME". REASON") when it cannot be written.
    void Save() const;

    // The full name of the file.
    std::filesystem::path FOptionsFilePos;

protected:
    explicit TComputPrefsFile(std::string_view filename);
    TComputPrefsFile(const TComputPrefsFile&) = default;
    TComputPrefsFile& operator=(const TComputPrefsFile&) = default;

    // The fields in the order of the file's lines.
    virtual std::vector<std::string*> FileFields() = 0;
    virtual void SetDefaults() = 0;

    std::vector<const std::string*> ConstFileFields() const;
};

class TGaussBCFGenPrefs : public TComputPrefsFile {
public:
    TGaussBCFGenPrefs();
    // The Gaussian executable is set (not blank).
    bool HasGaussExeSettings() const;

    std::string fGaussExeFilePos;  // the Gaussian executable
    std::string fBCFFilePos;       // the .bcf job list

protected:
    std::vector<std::string*> FileFields() override { return {&fBCFFilePos, &fGaussExeFilePos}; }
    void SetDefaults() override;
};

class TOrcaBatGenPrefs : public TComputPrefsFile {
public:
    TOrcaBatGenPrefs();
    bool HasOrcaExeSettings() const;

    std::string fOrcaExeFilePos;  // the ORCA executable
    std::string fBatFilePos;      // the script that runs the ORCA jobs

protected:
    std::vector<std::string*> FileFields() override { return {&fOrcaExeFilePos, &fBatFilePos}; }
    void SetDefaults() override;
};

class TXTBBatGenPrefs : public TComputPrefsFile {
public:
    TXTBBatGenPrefs();

    std::string fXTBExeFilePos;  // the xtb executable: a path, or a name found in PATH

protected:
    std::vector<std::string*> FileFields() override { return {&fXTBExeFilePos}; }
    void SetDefaults() override;
};

class TPCGamessBatGenPrefs : public TComputPrefsFile {
public:
    TPCGamessBatGenPrefs();

    std::string fGamExeFilePos;  // the PC GAMESS / Firefly executable
    std::string fBatFilePos;

protected:
    std::vector<std::string*> FileFields() override { return {&fGamExeFilePos, &fBatFilePos}; }
    void SetDefaults() override;
};

class TWinGamessBatGenPrefs : public TComputPrefsFile {
public:
    TWinGamessBatGenPrefs();

    std::string fGamDirPos;  // the WinGAMESS folder, ending in a folder separator
    std::string fBatFilePos;
    std::string FVersionNumStr;  // the WinGAMESS version text

protected:
    std::vector<std::string*> FileFields() override { return {&FVersionNumStr, &fGamDirPos, &fBatFilePos}; }
    void SetDefaults() override;
};

class TOtherBatGenPrefs : public TComputPrefsFile {
public:
    TOtherBatGenPrefs();

    std::string fExeFilePos;  // the executable of another program
    std::string fBatFilePos;
    // Placed between the executable and the input file, and between the input and the
    // output file, of each line of a custom script; blanks kept.
    std::string FFirstIntermString;
    std::string FSecIntermString;

protected:
    std::vector<std::string*> FileFields() override {
        return {&fExeFilePos, &FFirstIntermString, &FSecIntermString, &fBatFilePos};
    }
    void SetDefaults() override;
};

// The settings of the program's own computations; kept in memory only.
class TMainComputPrefs {
public:
    TMainComputPrefs();

    std::filesystem::path FTrajCalcFolderLocation;  // input files made from a trajectory
    std::filesystem::path FIntegrScratchPath;       // where the xtb runs make their folders
    bool FExtractMinEnGeomsFromOpt = true;           // shown, read by no computation
};

// Creates every preference object and the input-file templates (each file-backed one
// loads its file) and makes the xtb scratch folder when it is missing. Called once at
// start-up, after the program options are loaded; calling it again re-creates them.
void CompInitAll();
// Saves the Gaussian, ORCA, xtb, PC GAMESS, WinGAMESS and other-program preferences, in
// this order.
void CompSaveAllPrefs();

// The preference objects; each is created by CompInitAll, or on first use when that has
// not run yet.
TGaussBCFGenPrefs& GaussBCFGenPrefs();
TOrcaBatGenPrefs& OrcaBatGenPrefs();
TXTBBatGenPrefs& XTBBatGenPrefs();
TPCGamessBatGenPrefs& PCGamessBatGenPrefs();
TWinGamessBatGenPrefs& WinGamessBatGenPrefs();
TOtherBatGenPrefs& OtherBatGenPrefs();
TMainComputPrefs& MainComputPrefs();

}  // namespace qm
