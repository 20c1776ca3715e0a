// NBO orbital files and NBO outputs read on top of a job of the store.
#include "results/resultdata_nbofiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

TNBOFileHandOffs& HandOffs() {
    static TNBOFileHandOffs handoffs;
    return handoffs;
}

// Indexed by kind + 1 (kinds -1 .. 13).
constexpr std::array<std::string_view, 15> cFileNames{
    "Output file (NBO bonds)", "FILE31 (coordinates+basis set)", "FILE32 (PNAOs)", "FILE33 (NAOs)",
    "FILE34 (PNHOs)",          "FILE35 (NHOs)",                  "FILE36 (PNBOs)", "FILE37 (NBOs)",
    "FILE38 (PNLMOs)",         "FILE39 (NLMOs)",                 "FILE40 (MOs)",   "FILE41 (NOs)",
    "FILE42 (AO density matrix)", "FILE43 (RNBOs)",              "FILE44 (RNBOs)"};
constexpr std::array<std::string_view, 15> cOrbNames{"??",  "??",  "PNAO",  "NAO",        "PNHO",
                                                     "NHO", "PNBO", "NBO",  "PNLMO",      "NLMO",
                                                     "MO",  "NO",  "AO Density", "RNBO", "RNBO"};

bool ValidKind(std::int32_t kind) noexcept { return kind >= -1 && kind <= 13; }

// One orbital file block from line `begline`: the orbitals of `matrix` and, with
// `readoccvals`, their occupancies.
class TNBOTableReader {
public:
    TNBOTableReader(const TParserList& list, TJobData& job) : FList(list), FJob(job) {}

    void ReadTableForMatrix(std::int32_t begline, TOrbitalsMatrix& matrix, std::string_view orbname,
                            bool canbealphabeta, bool isbeta, bool readoccvals, std::int32_t n) {
        const std::int32_t lpo = n > 0 ? (n - 1) / 5 + 1 : 1;
        // No more orbitals than the text has lines for.
        const std::int32_t room = std::max(0, (FList.Count() - begline) / lpo);
        const std::int32_t maxorbs = std::min(n, room);
        std::vector<double> coefs;  // orbital by orbital
        coefs.reserve(static_cast<std::size_t>(maxorbs) * static_cast<std::size_t>(n));
        std::int32_t complete = 0;
        for (std::int32_t q = 0; q < maxorbs; ++q) {
            bool ok = true;
            for (std::int32_t w = 0; w < n && ok; ++w) {
                double v = 0;
                const std::string_view word = WordAt(begline + q * lpo + w / 5, w % 5);
                ok = word.find('.') != std::string_view::npos && TryStrToFloat(word, v);
                if (ok) coefs.push_back(v);
            }
            if (!ok) break;
            complete = q + 1;
        }
        matrix.SetCount(complete, n);
        for (std::int32_t q = 0; q < complete; ++q)
            for (std::int32_t w = 0; w < n; ++w)
                matrix.Coef(w, q) = coefs[static_cast<std::size_t>(q) * static_cast<std::size_t>(n) +
                                          static_cast<std::size_t>(w)];
        const std::string prefix = canbealphabeta ? (isbeta ? "Beta " : "Alpha ") : "";
        const std::int32_t occbeg = begline + complete * lpo;
        bool readocc = readoccvals;
        for (std::int32_t q = 0; q < complete; ++q) {
            TMolOrbitalData& mo = matrix.FMolOrbitalsData[static_cast<std::size_t>(q)];
            mo.orbnum = q;
            mo.name = prefix + std::string(orbname) + " " + std::to_string(q + 1);
            mo.briefname = mo.name;
            if (readocc) {
                const std::int32_t line = occbeg + q / 5;
                if (line >= FList.Count()) {
                    readocc = false;
                } else {
                    double occ = 0;
                    mo.HasOccupiedVal = TryStrToFloat(WordAt(line, q % 5), occ);
                    if (mo.HasOccupiedVal) {
                        mo.OccupiedVal = occ;
                        mo.name += " (occ.=" + FormatFixed(occ, 5) + ")";
                    } else {
                        FJob.FNonSignificantReadError = true;
                        readocc = false;
                    }
                }
            }
        }
        matrix.MatExisting = true;
        matrix.FIsNormal = true;
    }

private:
    // Word `k` of a line, cut into words once.
    std::string_view WordAt(std::int32_t line, std::int32_t k) {
        if (line != FLine) {
            FWords.clear();
            if (line >= 0 && line < FList.Count()) SplitWords(FList.AnsiLine(line), FWords);
            FLine = line;
        }
        return static_cast<std::size_t>(k) < FWords.size() ? FWords[static_cast<std::size_t>(k)]
                                                           : std::string_view();
    }

    const TParserList& FList;
    TJobData& FJob;
    std::vector<std::string_view> FWords;
    std::int32_t FLine = -1;
};

// The line after "BETA  SPIN" (or "beta  spin") at column 2, or -1.
std::int32_t BetaStart(const TParserList& list) {
    std::int32_t found = -1;
    const std::int32_t line = list.FindCopiesFromTo({"BETA  SPIN", "beta  spin"}, {2, 2}, 2, 0, list.Count() - 1, found);
    return line >= 0 ? line + 1 : -1;
}

}  // namespace

TNBOFileHandOffs SetNBOFileHandOffs(TNBOFileHandOffs handoffs) {
    TNBOFileHandOffs old = std::move(HandOffs());
    HandOffs() = std::move(handoffs);
    return old;
}

const TNBOFileHandOffs& NBOFileHandOffs() noexcept { return HandOffs(); }

std::int32_t NBOFileKindOfExtension(const std::filesystem::path& filename) {
    std::string ext = filename.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".nbo") return -1;
    if (ext == ".43") return 12;
    if (ext == ".44") return 13;
    for (std::int32_t k = 32; k <= 41; ++k)
        if (ext == "." + std::to_string(k)) return k - 31;
    return 0;
}

std::string_view StandardNBOFileName(std::int32_t kind) noexcept {
    return ValidKind(kind) ? cFileNames[static_cast<std::size_t>(kind + 1)] : std::string_view();
}

std::string_view StandardNBOOrbName(std::int32_t kind) noexcept {
    return ValidKind(kind) ? cOrbNames[static_cast<std::size_t>(kind + 1)] : std::string_view();
}

bool NBOKindHasOccupancies(std::int32_t kind) noexcept { return kind == 6 || kind == 8 || kind == 12 || kind == 13; }

bool TResultData::AddNBOCubeFromFile(const std::filesystem::path& filename, std::int32_t basicjobnum,
                                     std::int32_t& nbofiletype) {
    nbofiletype = NBOFileKindOfExtension(filename);
    TParserList list;
    const TLoadStatus status = list.LoadFromFile(filename, FSourceFileSize);
    if (status == TLoadStatus::ReadError && list.Count() == 0)
        throw EFOpenError("Can't read the file " + filename.string() + ": " + list.LoadError());
    return AddNBOCubeFromList(list, basicjobnum, nbofiletype);
}

bool TResultData::AddNBOCubeFromList(const TParserList& list, std::int32_t basicjobnum, std::int32_t nbofiletype) {
    if (list.Count() <= 4 || JobPtr(basicjobnum) == nullptr || !ValidKind(nbofiletype)) return false;
    TJobData& job = AddNewJob();
    const TJobData& base = Job(basicjobnum);
    job.ftype = jtsingle;
    job.FHideJobNode = true;
    job.fatoms = base.fatoms;
    TMainGeometry& main = job.MainGeometry();
    main.Assign(base.GetMainGeometry());
    main.WatchExisting();
    main.Name = std::string(StandardNBOFileName(nbofiletype));
    job.fname = main.Name;

    if (nbofiletype == -1) {
        WatchCorrect(job);
        UnderAssignCoords(job);
        bool read = false;
        if (const auto& reader = HandOffs().ReadNBOOutput) read = reader(main, list);
        for (std::int32_t i = 1; i <= 4 && i < list.Count(); ++i) main.Description.Add(list.AnsiLine(i));
        return read;
    }

    job.FBasisData.Assign(base.FBasisData);
    const std::int32_t betastart = BetaStart(list);
    TOrbitalsMatrixList& orbitals = main.EditOrbitals();
    orbitals.SetCount(betastart >= 0 ? 2 : 1);

    std::int32_t alphastart = betastart >= 0 ? 4 : 3;
    while (alphastart < list.Count() - 1 && list.AnsiLine(alphastart).find('.') == std::string_view::npos)
        ++alphastart;
    const std::string_view dashes = list.AnsiLine(2);
    if (dashes.size() < 6 || dashes.substr(1, 5) != "-----") alphastart = 0;

    const std::int32_t n = job.FBasisData.GetAOsCount();
    const bool occupancies = NBOKindHasOccupancies(nbofiletype);
    const std::string orbname(StandardNBOOrbName(nbofiletype));
    TNBOTableReader reader(list, job);
    reader.ReadTableForMatrix(alphastart, orbitals.GetMatrix(0), orbname, betastart >= 0, false, occupancies, n);
    if (betastart >= 0)
        reader.ReadTableForMatrix(betastart, orbitals.GetMatrix(1), orbname, true, true, occupancies, n);

    orbitals.FName = orbname + "s";
    orbitals.GetMatrix(0).FSecName = orbitals.FName;
    if (betastart >= 0) {
        orbitals.GetMatrix(1).FSecName = "Beta " + orbitals.FName;
        orbitals.GetMatrix(0).FSecName = "Alpha " + orbitals.FName;
    }
    if (alphastart > 0)
        for (std::int32_t i = 0; i <= 1; ++i) main.Description.Add(list.AnsiLine(i));

    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    if (const auto& finish = HandOffs().FinishOrbitals) finish(main, job.fatoms);
    AddReadErrorStringToMainGeometryName(job);
    return true;
}

}  // namespace qm
