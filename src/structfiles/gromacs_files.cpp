// GROMACS .gro structure files and the jobs of .xtc and .trr trajectories.
#include "structfiles/gromacs_files.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "structfiles/Gromacs_TrrReader_ed.h"
#include "structfiles/structfile_text.h"
#include "structfiles/xtcReaderPorted_u.h"

namespace qm {

namespace {

// Turns .gro text and .xtc/.trr trajectories into jobs. Both .gro readers cut a frame with
// FrameAtomsCount and ReadGroAtoms; one fills a given job, the other adds a job to the store per
// frame. The trajectory readers first load the companion .gro into the job's main geometry, then
// let the trajectory reader add its steps, then move the .gro to the start geometry.
// FinishTrajectoryJob comes last, because it names, checks and bonds the job as it finally stands.
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Word `index` of a line (runs of characters above the blank), or an empty text.
std::string_view WordAt(std::string_view line, std::size_t index) noexcept {
    std::size_t i = 0;
    std::size_t word = 0;
    while (i < line.size()) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
        const std::size_t start = i;
        while (i < line.size() && static_cast<unsigned char>(line[i]) > 32) ++i;
        // The test i > start keeps trailing blanks from counting as a word, since there start has
        // already reached the end of the line. The counter moves on only for real words.
        if (i > start && word++ == index) return line.substr(start, i - start);
    }
    return {};
}

// The first three numbers of a line written with a decimal point, each the sign and
// digits around its point (no exponent); a missing one is 0.
TVect DecimalPointCoords(std::string_view line) {
    double values[3] = {0, 0, 0};
    std::size_t found = 0;
    std::size_t i = 0;
    while (found < 3 && i < line.size()) {
        // The search resumes where the last number ended, so no digit is used twice. In
        // "-1.234-5.678" the first number stops at the second minus sign, which then becomes the
        // sign of the next one: -1.234 and -5.678, returned as -12.34 and -56.78 with z = 0.
        const std::size_t point = line.find('.', i);
        if (point == std::string_view::npos) break;
        std::size_t begin = point;
        while (begin > i && IsDigit(line[begin - 1])) --begin;
        if (begin > i && (line[begin - 1] == '-' || line[begin - 1] == '+')) --begin;
        std::size_t end = point + 1;
        while (end < line.size() && IsDigit(line[end])) ++end;
        double v = 0;
        // A piece that does not parse counts as 0 but still takes its slot, so the later numbers
        // keep their axes.
        if (!TryStandardStrToFloat(line.substr(begin, end - begin), v)) v = 0;
        values[found++] = v;
        i = end;
    }
    return {values[0] * 10.0, values[1] * 10.0, values[2] * 10.0};
}

// The atoms of one frame: lines first .. first + count - 1 (lines beyond the text are
// dummy atoms at the origin).
struct TGroAtoms {
    // The two arrays run in parallel: entry a of both is the same atom.
    TIntArray types;
    TVectsArray coords;
};

TGroAtoms ReadGroAtoms(const TParserList& list, std::int32_t first, std::int32_t count) {
    TGroAtoms atoms;
    atoms.types.SetCapacity(count);
    atoms.coords.SetCapacity(count);
    for (std::int32_t a = 0; a < count; ++a) {
        const std::string_view line = list.AnsiLine(first + a);
        // The atom name may run into the atom number, as in "HW110000". That does no harm here,
        // because DecodeAtType looks at the first two characters at most.
        atoms.types.Add(DecodeAtType(WordAt(line, 1)));
        atoms.coords.Add(DecimalPointCoords(line));
    }
    return atoms;
}

// The atom count of the line; a count larger than the whole text (damaged) becomes the
// lines left from `first` on and sets `cut`. A text that is not an integer raises.
std::int32_t FrameAtomsCount(const TParserList& list, std::int32_t countline, bool& cut) {
    const std::int32_t n = StrToInt(list.AnsiLine(countline));
    if (n < 0) throw EConvertError("'" + std::string(list.AnsiLine(countline)) + "' is not a valid atom count");
    cut = n > list.Count();
    return cut ? std::max(list.Count() - countline - 1, 0) : n;
}

// A box line of exactly three non-zero numbers gives a rectangular cell.
void TakeRectangularBox(TStepGeometry& geometry, std::string_view boxline) {
    const std::vector<std::string_view> words = structtext::Words(boxline);
    if (words.size() != 3) return;
    double len[3];
    // All three lengths are checked before the geometry is touched, so an unusable box line leaves
    // no half-filled cell behind.
    for (std::size_t k = 0; k < 3; ++k)
        if (!TryStrToFloat(words[k], len[k]) || std::fabs(len[k]) < 1e-10) return;
    TCrystalData& cell = geometry.EditCrystalData();
    geometry.FHasCrystalData = true;
    cell.fhasabc = false;
    cell.flatticevectscount = 3;
    // The box is in nm and the cell in angstrom: "1.8 2.0 2.5" gives vectors of 18, 20 and 25
    // along x, y and z.
    cell.flatticevects.vects = {TVect{10 * len[0], 0, 0}, TVect{0, 10 * len[1], 0}, TVect{0, 0, 10 * len[2]}};
}

// The .gro goes through the ordinary single-structure reader, so its title, atoms and main
// geometry land in the job. The trajectory readers later replace the name and move the geometry.
void ReadGroCompanion(TJobData& job, const std::filesystem::path& grofilename) {
    TParserList list;
    list.LoadFromFile(grofilename);
    ReadFromGromacsGroList(job, list);
}

// The .gro structure becomes the start geometry ".gro file"; the final geometry is
// emptied.
void GroAsStartGeometry(TJobData& job) {
    TMainGeometry& start = job.StartGeometry();
    // The copy has to come before the Clear below. The job's atom list is left alone, as the steps
    // go on using it.
    start.Assign(job.MainGeometry());
    start.Name = cGroStartGeometryName;
    job.MainGeometry().Clear();
}

// One carbon atom per atom of the first step.
void CarbonAtomsOfFirstStep(TJobData& job) {
    // Reads Geometry(0), so callers must first make sure that the job has at least one step. Any
    // atoms from a .gro are replaced.
    job.fatoms.Clear();
    const std::int32_t n = job.Geometry(0).Count();
    job.fatoms.SetCapacity(n);
    for (std::int32_t a = 0; a < n; ++a) job.fatoms.Add(6);
}

void FinishTrajectoryJob(TJobData& job, const char* name) {
    job.ftype = jtopt;
    job.fname = name;
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    job.SetStandScanBorders();
    // A trajectory from which no step was kept may have no scan step to name.
    if (job.ScanCount() > 0) job.ScanBorder(0).name = cTrajectoryStepsName;
    SupplyBonds(job, true);
    // Has to follow the assignment of fname, which would overwrite the added text. A caller that
    // wants the mark sets FNonSignificantReadError before calling this method.
    AddReadErrorStringToName(job);
}

}  // namespace

TAtomType DecodeAtType(std::string_view name) {
    if (name.empty()) return 0;
    std::string symbol(1, name[0]);
    if (name.size() > 1 && name[1] >= 'a' && name[1] <= 'z') symbol += name[1];
    std::int8_t charge = 0;
    // An unknown name yields the dummy type 0 instead of raising, so the atom keeps its place and
    // types and coordinates stay in step.
    if (!TryGetAtomCharge(symbol, charge) || !IsValidAtomType(charge)) return 0;
    return static_cast<TAtomType>(charge);
}

void ReadFromGromacsGroList(TJobData& job, const TParserList& list) {
    const std::string title(list.AnsiLine(0));
    bool cut = false;
    const std::int32_t n = FrameAtomsCount(list, 1, cut);
    TGroAtoms atoms = ReadGroAtoms(list, 2, n);
    job.fname = title;
    job.fatoms = std::move(atoms.types);
    TMainGeometry& main = job.MainGeometry();
    main.Assign(atoms.coords);
    main.Name = title;
    main.AddSourceLineStrip(list, 0, n + 2);
    main.Description.Add(title);
    if (cut) job.FNonSignificantReadError = true;
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
}

void AddMultXYZFromGromacsList(TResultData& store, const TParserList& list) {
    const std::int32_t lines = list.Count();
    const std::int32_t firstnew = store.JobsCount();
    std::int32_t c = -1;  // the line before the current frame
    // A frame needs at least four lines: title, count, one atom and box. For two frames of 3 atoms
    // in 12 lines, c goes from -1 to 5 to 11, and then 14 < 11 ends the loop. Blank lines left at
    // the end thus do not start a frame as long as there are fewer than four.
    while (c + 3 < lines - 1) {
        const std::string title(list.AnsiLine(c + 1));
        bool cut = false;
        const std::int32_t n = FrameAtomsCount(list, c + 2, cut);
        const TGroAtoms atoms = ReadGroAtoms(list, c + 3, n);
        TJobData& job = store.AddSimpleStructureJob(title, atoms.types, atoms.coords);
        TMainGeometry& main = job.MainGeometry();
        main.AddSourceLineStrip(list, c + 1, c + n + 3);
        main.Description.Add(title);
        if (cut) {
            job.FNonSignificantReadError = true;
            AddReadErrorStringToName(job);
        }
        c += n + 3;  // the box line
        // With atom lines missing at the end of the text, c can point past the last line, and
        // there is no box to read.
        if (c < lines) TakeRectangularBox(main, list.AnsiLine(c));
    }
    store.TryGetEnergiesFromMultXYZFileCaptions();
    store.fName = cGroStoreName;
    // Counts only the jobs added by this call, not those the store already held.
    if (store.JobsCount() - firstnew > 1) store.FShowAsUpNode = true;
}

bool ReadFromGromacsxtcfile(TJobData& job, const std::filesystem::path& filename,
                            const std::filesystem::path& grofilename, const TReadByParts& parts) {
    ReadGroCompanion(job, grofilename);
    const bool notstopped = ReadxtcFile(filename, grofilename, job, parts);
    // A .gro without atoms leaves the steps without elements, so carbon stands in for them.
    if (job.fatoms.Count() == 0 && job.GeometriesCount() > 0) CarbonAtomsOfFirstStep(job);
    // This and the finishing below also run after a stop, so the steps read so far still form a
    // complete job.
    GroAsStartGeometry(job);
    FinishTrajectoryJob(job, cXtcJobName);
    return notstopped;
}

void ReadFromGromacstrrfile(TJobData& job, const std::filesystem::path& filename,
                            const std::filesystem::path& grofilename, const TReadByParts& parts) {
    bool hasgro = !grofilename.empty();
    if (hasgro) ReadGroCompanion(job, grofilename);
    const bool complete = ReadtrrFile(filename, job, parts);
    const bool hassteps = job.GeometriesCount() > 0;
    // The main geometry still holds the .gro at this point, so the comparison has to come before
    // GroAsStartGeometry empties it.
    if (hasgro && hassteps && job.MainGeometry().Count() != job.Geometry(0).Count()) {
        Ui().ShowMessage(cInconsistentAtomsMessage);
        job.MainGeometry().Clear();
        // Clearing the flag sends the job down the carbon branch below, which also replaces the
        // atoms taken from the rejected .gro.
        hasgro = false;
    }
    if (hasgro)
        GroAsStartGeometry(job);
    else if (hassteps)
        CarbonAtomsOfFirstStep(job);
    if (!complete) {
        // Set before FinishTrajectoryJob, which turns the mark into text in the job's name.
        job.FNonSignificantReadError = true;
        Ui().ShowWarning("The file " + filename.string() +
                         " ends inside its last frame (is the simulation still running?): the complete frames before "
                         "it were read.");
    }
    FinishTrajectoryJob(job, cTrrJobName);
}

}  // namespace qm
