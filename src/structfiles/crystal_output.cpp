// The CRYSTAL output reader.
#include "structfiles/crystal_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/structfile_text.h"

namespace qm {

using crystaltext::CharAt;
using crystaltext::Chars;
using crystaltext::FindPointAt;

namespace {

// The runs of blanks inside these headings are part of the match and tell similar tables apart:
// kTable1 and kTable2 differ in the blanks after "ATOM", which goes with the two point columns
// tried in FindTable.
constexpr std::string_view kInputHeader1 = "ATOM AT. N.              COORDINATES";
constexpr std::string_view kInputHeader2 = "ATOM N.AT.  SHELL";
constexpr std::string_view kTable1 = "ATOM              X/A                 Y/B  ";
constexpr std::string_view kTable2 = "ATOM                 X/A                 Y/B   ";
constexpr std::string_view kStepTable1 = "ATOM              X/A                 Y/B                 Z/C";
constexpr std::string_view kStepTableZAngs = "ATOM              X/A                 Y/B             Z(ANGSTROM)";
constexpr std::string_view kStepTable2 = "ATOM                 X/A                 Y/B                 Z/C";
constexpr std::string_view kFreqHeader = "MODES         EIGV          FREQUENCIES     IRREP  IR   INTENS";

// The lines of the output read through a cursor; a line holding " PR" (a line that the
// program wrote into the middle of a table row) is cut there and the next line joined
// to it.
class TCursor {
public:
    explicit TCursor(const TParserList& list) : FList(list) {}
    // The next Next() gives line `line`.
    void Prepare(std::int32_t line) noexcept { FCur = line - 1; }
    std::string Next() {
        ++FCur;
        std::string line(FList.AnsiLine(FCur));
        // The joined line may hold " PR" as well, so the search is repeated. On the last line of
        // the list nothing is left to join, and the text is returned uncut.
        for (std::size_t pr = line.find(" PR"); pr != std::string::npos && FCur < FList.Count() - 1;
             pr = line.find(" PR")) {
            line.erase(pr);
            line += FList.AnsiLine(++FCur);
        }
        return line;
    }
    std::int32_t Current() const noexcept { return FCur; }

private:
    const TParserList& FList;
    std::int32_t FCur = -1;
};

// The tolerant conversion of a fixed field: 0 when it is no number.
double Digit(std::string_view text) { return SafeStrToFloat(TrimmedView(text), 0); }
// The strict one.
double Strict(std::string_view text) { return StrToFloat(TrimmedView(text)); }

// The point column of a coordinate table from `begline` (19, else 22) and its first
// row; false when there is none.
bool FindTable(const TParserList& list, std::int32_t begline, std::int32_t& column, std::int32_t& first) {
    // Column 19 is tried over the whole window of eleven lines before column 22 is tried at all.
    // The column found fixes the place of every other field of the row.
    for (const std::int32_t c : {19, 22}) {
        first = FindPointAt(list, c, begline, begline + 10);
        if (first >= 0) {
            column = c;
            return true;
        }
    }
    return false;
}

// A cell from its six values (angstrom, degrees): the crystal data and the conversion of
// fractional coordinates.
void SetCell(TCrystalData& crystal, const std::array<double, 6>& cell) {
    // The cell angles are stored in radians, so 90 degrees becomes pi / 2.
    constexpr double rad = std::numbers::pi / 180.0;
    crystal.fcellabc.a = cell[0];
    crystal.fcellabc.b = cell[1];
    crystal.fcellabc.c = cell[2];
    crystal.fcellabc.alpha = cell[3] * rad;
    crystal.fcellabc.beta = cell[4] * rad;
    crystal.fcellabc.gamma = cell[5] * rad;
    // The derived cell data is refreshed only after all six values are in place; callers ask for
    // the fractional to Cartesian matrix right after this function.
    crystal.CellABCChanged();
    crystal.fhasabc = true;
    crystal.flatticevectscount = 3;
    crystal.fCrystalOrient = 0;
}

// Holds the state of one pass over one list. ReadAtoms must run first, because the atom counts of
// orientations 0 and 1 that it sets tell the other methods how many rows to read. The job and the
// list are held by reference and must outlive the reader.
class TCrystalReader {
public:
    TCrystalReader(TJobData& job, const TParserList& list) : FJob(job), FList(list), FCursor(list) {}

    void Read();

private:
    void ReadAtoms(std::int32_t coordbeg, std::int32_t inpcoordbeg);
    bool ReadGeometry(TStepGeometry& geom, std::int32_t begline, bool zinangstrom);
    void ReadInpGeometry(TStepGeometry& geom, std::int32_t begline);
    void ReadModes(std::int32_t modesline);
    void ReadFrequencies(std::int32_t header);

    TJobData& FJob;
    const TParserList& FList;
    TCursor FCursor;
};

// Reads only the atom types, of orientation 0 from the coordinate table and of orientation 1 from
// the input table. The coordinates of the same rows are read later by ReadGeometry and
// ReadInpGeometry. A missing input table leaves orientation 1 untouched.
void TCrystalReader::ReadAtoms(std::int32_t coordbeg, std::int32_t inpcoordbeg) {
    std::int32_t column = 0;
    std::int32_t first = 0;
    if (!FindTable(FList, coordbeg, column, first)) return;
    TOrientSlot& slot0 = FJob.SourceAtoms(0);
    slot0.atoms.Clear();
    slot0.orientname = cCrystalAsymmetricUnitName;
    FCursor.Prepare(first);
    for (std::string row = FCursor.Next(); CharAt(row, column) == '.'; row = FCursor.Next()) {
        // The symbol is found relative to the point: columns 12..13 when the point is at 19,
        // columns 15..16 when it is at 22.
        const std::string symbol(TrimmedView(Chars(row, column - 7, column - 6)));
        // "XX" in either case is a dummy atom and has to be caught before the element lookup,
        // which does not accept a name of no element.
        slot0.atoms.Add(structtext::Lower(symbol) == "xx" ? 0 : GetAtomCharge(symbol));
        // Stops before Next() would step past the end when the table runs to the last line.
        if (FCursor.Current() >= FList.Count() - 1) break;
    }
    slot0.existing = slot0.atoms.Count() > 0;
    if (inpcoordbeg < 0) return;
    const std::int32_t inpfirst = FindPointAt(FList, 15, inpcoordbeg, inpcoordbeg + 10);
    if (inpfirst < 0) return;
    TOrientSlot& slot1 = FJob.SourceAtoms(1);
    slot1.atoms.Clear();
    slot1.orientname = cCrystalInputOrientName;
    FCursor.Prepare(inpfirst);
    for (std::string row = FCursor.Next(); CharAt(row, 15) == '.'; row = FCursor.Next()) {
        // Atoms with pseudopotentials carry their atomic number plus a multiple of 100.
        std::int32_t number = StrToInt(TrimmedView(Chars(row, 6, 8)));
        // For example 228 becomes 28, while numbers up to 105 stay as they are. After this step a
        // large number can no longer fail the range check below.
        if (number > 105) number %= 100;
        slot1.atoms.Add(crystaltext::CheckedAtomType(number, FJob));
        if (FCursor.Current() >= FList.Count() - 1) break;
    }
    slot1.existing = slot1.atoms.Count() > 0;
    FJob.FHasOrients = true;
}

// Fills orientation 0 of `geom` with the cell, the Cartesian coordinates and, when found, the
// energy. It returns false only before anything is stored, when the table or its cell is not
// found, so the caller can drop the geometry. A missing energy is no failure.
bool TCrystalReader::ReadGeometry(TStepGeometry& geom, std::int32_t begline, bool zinangstrom) {
    std::int32_t column = 0;
    std::int32_t first = 0;
    if (!FindTable(FList, begline, column, first)) return false;
    const std::int32_t cellhead = FList.FindCopyFromToUD("PRIMITIVE CELL", 2, begline, std::max(begline - 20, 0));
    if (cellhead < 0) return false;
    const std::int32_t cellline = FindPointAt(FList, 7, cellhead, cellhead + 4);
    if (cellline < 0) return false;
    const std::string_view cl = FList.AnsiLine(cellline);
    // The three lengths take 15 columns each and the three angles 11 each, starting at column 48;
    // columns 46 and 47 belong to no field.
    const std::array<double, 6> cell{Strict(Chars(cl, 1, 15)),  Strict(Chars(cl, 16, 30)), Strict(Chars(cl, 31, 45)),
                                     Strict(Chars(cl, 48, 58)), Strict(Chars(cl, 59, 69)), Strict(Chars(cl, 70, 80))};
    geom.AddSourceLine(cellline, FList);
    TCrystalData& crystal = geom.EditCrystalData();
    SetCell(crystal, cell);
    const TRotMatrix tocart = crystal.GetFracToCartRotMatrix();

    // The number of rows comes from the atom list, not from the look of the rows, so that
    // coordinates and types pair up by index. The table may end early only at the end of the list.
    const std::int32_t n = FJob.SourceAtoms(0).atoms.Count();
    TVectsArray coords;
    FCursor.Prepare(first);
    for (std::int32_t a = 0; a < n && FCursor.Current() < FList.Count() - 1; ++a) {
        const std::string row = FCursor.Next();
        // Each field is 20 wide and the first starts three columns before the point: with the
        // point at 19 the fields are 16..35, 36..55 and 56..75.
        TVect f{Digit(Chars(row, column - 3, column + 16)), Digit(Chars(row, column + 17, column + 36)),
                Digit(Chars(row, column + 37, column + 56))};
        // The matrix expects fractions, so z in angstrom is divided by c first: z = 5 with c = 10
        // becomes 0.5. A zero c is left alone, since it cannot be divided by.
        if (zinangstrom && cell[2] != 0) f.z /= cell[2];
        coords.Add(RotateVect(f, tocart));
        geom.AddSourceLine(FCursor.Current(), FList);
    }
    geom.FHasCrystalData = true;
    geom.SetSourceCoords(0, coords);

    // The total energy after the table.
    const std::int32_t last = FCursor.Current();
    // The search starts at the last table row consumed and covers 31 lines, so an energy printed
    // further on is not taken for this geometry.
    const std::int32_t enline = FList.FindCopyFromTo("TOTAL ENERGY", 2, last, last + 30);
    if (enline >= 0) {
        const std::string_view text = FList.AnsiLine(enline);
        const std::size_t point = text.find('.');
        // The number is located by the first point on the line and starts two characters before
        // it, which leaves room for a sign and one digit, as in "-2.74E+02". A point nearer to the
        // line start would make the unsigned subtraction wrap.
        if (point != std::string_view::npos && point >= 2) {
            // Runs to the first blank or control character, so the exponent stays part of the
            // number.
            std::size_t end = point;
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
            double e = 0;
            if (TryStrToFloat(text.substr(point - 2, end - (point - 2)), e)) {
                geom.FEnergy = e;
                geom.FHasEnergy = true;
                geom.AddSourceLine(enline, FList);
            }
        }
    }
    return true;
}

// Adds orientation 1 to a geometry. It gives up silently when the input table, its cell heading or
// the cell line is not found, since this orientation is optional.
void TCrystalReader::ReadInpGeometry(TStepGeometry& geom, std::int32_t begline) {
    if (begline < 0 || !FJob.SourceAtoms(1).existing) return;
    const std::int32_t first = FindPointAt(FList, 15, begline, begline + 10);
    const std::int32_t head = FList.FindCopyFromToUD("LATTICE PARAMETERS", 2, begline, std::max(begline - 20, 0));
    const std::int32_t cellline = head >= 0 ? FindPointAt(FList, 7, head, head + 4) : -1;
    if (first < 0 || cellline < 0) return;
    const std::string_view cl = FList.AnsiLine(cellline);
    std::array<double, 6> cell{};
    // Six fields of 12 columns: k = 0 reads columns 1..12 and k = 5 reads 61..72.
    for (std::int32_t k = 0; k < 6; ++k) cell[static_cast<std::size_t>(k)] = Strict(Chars(cl, 1 + 12 * k, 12 + 12 * k));
    geom.AddSourceLine(cellline, FList);
    // This cell serves only to convert the input coordinates. It is kept local so that the crystal
    // data which ReadGeometry stored in `geom` is not replaced.
    TCrystalData input;
    SetCell(input, cell);
    const TRotMatrix tocart = input.GetFracToCartRotMatrix();
    const std::int32_t n = FJob.SourceAtoms(1).atoms.Count();
    TVectsArray coords;
    FCursor.Prepare(first);
    for (std::int32_t a = 0; a < n && FCursor.Current() < FList.Count() - 1; ++a) {
        const std::string row = FCursor.Next();
        const TVect f{Digit(Chars(row, 12, 31)), Digit(Chars(row, 32, 51)), Digit(Chars(row, 52, 71))};
        coords.Add(RotateVect(f, tocart));
        geom.AddSourceLine(FCursor.Current(), FList);
    }
    geom.SetSourceCoords(1, coords);
    geom.EditSourceCoords(1).AutoCalculateBonds = true;
}

// Modes are printed in blocks, several side by side, with three lines per atom. Each pass of the
// loop reads one block and appends its modes in printed order, which ReadFrequencies relies on
// when it looks modes up by number. The loop ends when no further block heading follows closely.
void TCrystalReader::ReadModes(std::int32_t modesline) {
    const std::int32_t n = FJob.SourceAtoms(0).atoms.Count();
    if (n == 0) return;
    std::int32_t from = modesline;
    for (;;) {
        const std::int32_t freq = FList.FindCopyFromTo("FREQ(CM**-1)", 2, from, from + 10);
        if (freq < 0) return;
        // The first displacement field covers columns 15..24 and has its point at column 20, which
        // identifies the first row of the block.
        const std::int32_t d = FindPointAt(FList, 20, freq + 1, freq + 5);
        if (d < 0) return;
        // One point on the row does not belong to a displacement, so a row with seven points holds
        // six modes.
        const std::int32_t count = structtext::PointsCount(FList.AnsiLine(d)) - 1;
        if (count < 1 || d + 3 * n - 1 >= FList.Count()) return;
        for (std::int32_t i = 0; i < count; ++i) {
            TFreqGeometry& mode = FJob.GrowFrequencies();
            // Mode i has a field of ten columns: 15..24 for i = 0, 25..34 for i = 1.
            const std::int32_t c1 = 15 + 10 * i;
            for (std::int32_t j = 0; j < n; ++j) {
                // The x, y and z displacements of atom j stand on three successive lines starting
                // here.
                const std::int32_t row = d + 3 * j;
                mode.Add({Digit(Chars(FList.AnsiLine(row), c1, c1 + 9)), Digit(Chars(FList.AnsiLine(row + 1), c1, c1 + 9)),
                          Digit(Chars(FList.AnsiLine(row + 2), c1, c1 + 9))});
                for (std::int32_t k = 0; k < 3; ++k) mode.AddSourceLine(row + k, c1, c1 + 9);
            }
        }
        // The next heading is looked for from the last line of this block, within the following
        // ten lines.
        from = d + 3 * n - 1;
    }
}

// Completes the modes that ReadModes has created and adds none itself. Each table row is matched
// to its modes by the mode numbers it prints.
void TCrystalReader::ReadFrequencies(std::int32_t header) {
    const std::string_view head = FList.AnsiLine(header);
    const bool hasintensity = Chars(head, 61, 66) == "INTENS";
    const std::int32_t first = FindPointAt(FList, 32, header + 1, header + 10);
    if (first < 0) return;
    for (std::int32_t i = first; i < FList.Count() && CharAt(FList.AnsiLine(i), 32) == '.'; ++i) {
        const std::string_view row = FList.AnsiLine(i);
        // A row without the dash of a "first-last" range is skipped but does not end the table;
        // that takes a line without a point at column 32.
        if (CharAt(row, 6) != '-') continue;
        const std::int32_t m1 = StrToInt(TrimmedView(Chars(row, 2, 5)));
        const std::int32_t m2 = StrToInt(TrimmedView(Chars(row, 7, 10)));
        const double freq = Digit(Chars(row, 26, 36));
        const double intensity = hasintensity ? Digit(Chars(row, 60, 68)) : 0;
        const std::string symmetry(TrimmedView(Chars(row, 50, 52)));
        // Modes of equal frequency share a row: a range of 3 to 4 gives modes 3 and 4 the same
        // values, stored at indexes 2 and 3. The bounds keep the range within the modes that were
        // really read.
        for (std::int32_t m = std::max(m1, 1); m <= m2 && m <= FJob.FrequenciesCount(); ++m) {
            TFreqGeometry& mode = FJob.Frequency(m - 1);
            mode.FFreq = freq;
            mode.FSym = symmetry;
            mode.FHasIRInten = hasintensity;
            mode.FIRInten = intensity;
            mode.AddSourceLine(i, FList);
        }
    }
}

// The job type follows from two markers, an optimisation start and normal modes, and decides
// whether the first table becomes the start geometry or the main one. Without a coordinate table
// or atoms the method returns before it sets a type or a name.
void TCrystalReader::Read() {
    const std::int32_t last = FList.Count() - 1;
    std::int32_t found = -1;
    const std::int32_t inpcoordbeg = FList.FindCopiesFromTo({kInputHeader1, kInputHeader2}, {2, 4}, 2, 0, last, found);
    const std::int32_t coordbeg = FList.FindCopiesFromTo({kTable1, kTable2}, {6, 6}, 2, 0, last, found);
    if (coordbeg < 0) return;
    ReadAtoms(coordbeg, inpcoordbeg);
    if (!FJob.SourceAtoms(0).existing) return;

    // The later searches begin beyond the rows of the first table.
    const std::int32_t after = coordbeg + FJob.SourceAtoms(0).atoms.Count();
    const std::int32_t optline = FList.FindCopiesFromTo({"STARTING GEOMETRY OPTIMIZATION", "OPTIMIZATION STARTS"},
                                                        {2, 32}, 2, after, last, found);
    const std::int32_t modesline = FList.FindCopyFromTo("NORMAL MODES", 2, after, last);
    // The frequency table is searched for backwards from the modes heading, so the one nearest
    // above it is used.
    const std::int32_t freqheader = modesline >= 0 ? FList.FindCopyFromToUD(kFreqHeader, 5, modesline, 0) : -1;
    if (optline >= 0)
        FJob.ftype = modesline >= 0 ? jtoptfreq : jtopt;
    else
        FJob.ftype = modesline >= 0 ? jtfreq : jtsingle;

    if (optline >= 0) {
        TMainGeometry& start = FJob.StartGeometry();
        ReadGeometry(start, coordbeg, false);
        ReadInpGeometry(start, inpcoordbeg);
        // Either orientation alone is enough for the geometry to count as present.
        start.existing = start.HasOrient(0) || start.HasOrient(1);
        start.Name = "Starting geometry";
        TIntArray kinds;
        const TIntArray points = FList.FindAllCopiesFromTo({"COORDINATE AND CELL OPTIMIZATION", "COORDINATE OPTIMIZATION"},
                                                           {2, 2}, 2, optline, last, kinds);
        for (std::int32_t k = 0; k < points.Count(); ++k) {
            const std::int32_t p = points[k];
            // `kind` receives the index of the heading that matched; index 1 is the one with z in
            // angstrom.
            std::int32_t kind = -1;
            const std::int32_t table = FList.FindCopiesFromTo({kStepTable1, kStepTableZAngs, kStepTable2}, {6, 6, 6}, 3,
                                                              p, std::min(p + 10, last), kind);
            if (table < 0) continue;
            const bool zinangstrom = kind == 1;
            // Steps that give z in angstrom are read all the same, and the job is marked.
            if (zinangstrom) FJob.FSignificantReadError = true;
            // The step is built outside the job and handed over only when its geometry was read,
            // so a point without a usable table or cell leaves no empty step behind.
            auto step = std::make_unique<TStepGeometry>(&FJob);
            if (ReadGeometry(*step, table, zinangstrom)) FJob.AddGeometry(std::move(step));
        }
    } else {
        TMainGeometry& main = FJob.MainGeometry();
        ReadGeometry(main, coordbeg, false);
        ReadInpGeometry(main, inpcoordbeg);
        main.existing = main.HasOrient(0) || main.HasOrient(1);
    }
    if (modesline >= 0) {
        // The modes come first, because ReadFrequencies can only fill in modes that already exist.
        ReadModes(modesline);
        if (freqheader >= 0) ReadFrequencies(freqheader);
        FJob.UpdateFreqsNames();
    }

    FJob.fname = std::string(JobTypeName(FJob.ftype));
    ApplyOrient(FJob, FJob.GetFirstOrient());
    if (optline >= 0) {
        FJob.SetStandScanBorders();
        FJob.UpdateOptGeometriesNames();
    }
    SupplyBonds(FJob);
    WatchCorrect(FJob);
    // Comes after the checks and after `fname` is set, since it extends that name according to the
    // problems found so far.
    AddReadErrorStringToName(FJob);
}

}  // namespace

void ReadFromCrystalList(TJobData& job, const TParserList& list) {
    TCrystalReader reader(job, list);
    reader.Read();
}

}  // namespace qm
