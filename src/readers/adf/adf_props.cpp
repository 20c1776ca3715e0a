// The ADF property reader of one geometry.
#include "readers/adf/adf_props.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "readers/reader_columns.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace readercols;

// The values are indexes into cMarkers, cColumns and the done array, and the search returns them
// as kinds. A new property needs its entry at the same place in each table and a case in
// FindReadPropFromADFList.
enum TAdfPropKind : std::int32_t {
    kMulliken = 0,
    kHirshfeld = 1,
    kVoronoi = 2,
    kMultipole = 3,
    kPotential = 4,
    kDipole = 5,
    kShieldings = 6,
    kExcitations = 7,
    // Not a property but the size of the tables, so it has to stay last.
    kAdfPropKindsCount = 8,
};

constexpr std::array<std::string_view, kAdfPropKindsCount> cMarkers{
    "M U L L I K E N   P O P U L A T I O N S",
    "H I R S H F E L D   C H A R G E   A N A L Y S I S",
    "V O R O N O I   C H A R G E S",
    "M U L T I P O L E   D E R I V E D   C H A R G E   A N A L Y S I S",
    "Electrostatic potential at the Nuclei",
    "Dipole Moment  ***  (Debye)",
    "CALCULATED SHIELDINGS AT THE DIFFERENT ACTIVE NUCLEI (PPM)",
    "EXCITATION ENERGY CALCULATION, a",
};
// Column in which each heading starts. A heading text found elsewhere in a line is not taken.
constexpr std::array<std::int32_t, kAdfPropKindsCount> cColumns{2, 2, 2, 2, 2, 2, 10, 10};

constexpr double cHartreeToEV = 27.2114214632408;
constexpr double cHartreeToCm = 219474.61119256122;

// One value column: its name and the field of the row that holds it.
struct TColumnField {
    std::string_view name;
    // First column and width, so {"Mulliken atomic charges", 16, 10} covers columns 16-25.
    std::int32_t first;
    std::int32_t count;
};

// Holds what the property readers share: the geometry they fill, the text, the last line they may
// reach and the atom count. Each reader gets the line of its heading and checks its table against
// n before adding columns, because values are assigned to atoms by row.
struct TAdfPropReader {
    TStepGeometry& step;
    const TParserList& list;
    std::int32_t lastline;
    std::int32_t n;

    // Adds a column whose value for atom i stands in line rows[i] (rows spaced by
    // `stride` from `first`).
    std::int32_t AddColumn(const TColumnField& field, std::int32_t first, std::int32_t stride) {
        // A negative index means that the property was not added; there is then no column to fill.
        const std::int32_t index = step.AddProp(field.name);
        if (index < 0) return index;
        std::vector<double>& values = step.Prop(index).values;
        // Bounded by the atom count and by the size of the column. With stride 2, atom 3 is read
        // from line first + 6.
        for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(values.size()); ++i)
            values[static_cast<std::size_t>(i)] = SafeNumber(list.AnsiLine(first + stride * i), field.first, field.count);
        return index;
    }

    // A table of n rows with its first row told by "." at `rowcol` in from..to; -1 when
    // it is missing or has another row count.
    std::int32_t AtomRows(std::int32_t rowcol, std::int32_t from, std::int32_t to) const {
        const std::int32_t first = PointRow(list, rowcol, from, to);
        // RowsEnd gives the line after the last row, so the difference is the number of rows. A
        // table cut off by lastline has too few rows and is refused as well.
        if (first < 0 || RowsEnd(list, rowcol, first, lastline) - first != n) return -1;
        return first;
    }

    // Tells the restricted table from the spin-polarised one by the first row, then checks both
    // the number of rows and the number of words in that row. A table that does not fit adds no
    // property.
    void ReadMulliken(std::int32_t b) {
        const std::int32_t head = list.FindCopyFromTo("Atom              Charge", 2, b + 1, b + 10);
        const std::int32_t d = head >= 0 ? list.FindCopyFromTo("1", 2, head + 1, head + 10) : -1;
        // Refuses a table whose rows would run past the end of the window.
        if (d < 0 || d + n > lastline) return;
        const std::string_view first = list.AnsiLine(d);
        // The label "A:" in columns 45-46 marks an alpha row, so the table has two lines for each
        // atom.
        const bool spin = Field(first, 45, 2) == "A:";
        const std::int32_t rows = RowsEnd(list, 50, d, lastline) - d;
        const std::size_t words = Words(first).size();
        if (!spin) {
            // Seven words are the five values read below and two more in front of them. Another
            // count means other columns, and the fixed fields would then cut the numbers wrongly.
            if (rows != n || words != 7) return;
            static constexpr std::array<TColumnField, 5> columns{{{"Mulliken atomic charges", 16, 10},
                                                                  {"Mulliken density - S", 45, 10},
                                                                  {"Mulliken density - P", 55, 10},
                                                                  {"Mulliken density - D", 65, 10},
                                                                  {"Mulliken density - F", 75, 10}}};
            for (const TColumnField& column : columns) AddColumn(column, d, 1);
            step.AddSourceLineStrip(list, d, d + n - 1);
            return;
        }
        // The spin label and the spin density add two words to the seven of the plain table, and
        // each atom takes two rows.
        if (rows != 2 * n || words != 9) return;
        // Alpha rows on even lines, beta rows on odd lines.
        struct TSpinColumn {
            TColumnField field;
            std::int32_t line;  // 0 the alpha line, 1 the beta line
        };
        // The S field starts at column 47 here, not at 45, because the spin label takes the first
        // two columns. The charge and the spin density are read from the alpha line.
        static constexpr std::array<TSpinColumn, 10> columns{{{{"Mulliken atomic charges", 16, 10}, 0},
                                                              {{"Mulliken spin density", 32, 10}, 0},
                                                              {{"Mulliken alpha density - S", 47, 8}, 0},
                                                              {{"Mulliken beta density - S", 47, 8}, 1},
                                                              {{"Mulliken alpha density - P", 55, 10}, 0},
                                                              {{"Mulliken beta density - P", 55, 10}, 1},
                                                              {{"Mulliken alpha density - D", 65, 10}, 0},
                                                              {{"Mulliken beta density - D", 65, 10}, 1},
                                                              {{"Mulliken alpha density - F", 75, 10}, 0},
                                                              {{"Mulliken beta density - F", 75, 10}, 1}}};
        // Atom i has its alpha row at d + 2i and its beta row at d + 2i + 1. For the third atom
        // these are d + 4 and d + 5.
        for (const TSpinColumn& column : columns) AddColumn(column.field, d + column.line, 2);
        step.AddSourceLineStrip(list, d, d + 2 * n - 1);
    }

    // Hirshfeld charges are listed in fragment order: row r belongs to atom FTmpNums[r].
    void ReadHirshfeld(std::int32_t b) {
        const TJobData* job = step.ParentJob();
        // The order comes from ReadMainGeomAndAtoms. Without a complete one the rows cannot be
        // assigned to atoms, and the charges are left out rather than put on the wrong atoms.
        if (job == nullptr || job->FTmpNums.Count() != n) return;
        const std::int32_t first = AtomRows(35, b, b + 12);
        if (first < 0) return;
        const std::int32_t index = step.AddProp("Hirshfeld charges");
        if (index < 0) return;
        std::vector<double>& values = step.Prop(index).values;
        // With FTmpNums = 1, 2, 0 the first row goes to atom index 1, the second to 2 and the
        // third to 0.
        for (std::int32_t r = 0; r < n; ++r) {
            const std::int32_t atom = job->FTmpNums[r];
            if (atom >= 0 && atom < static_cast<std::int32_t>(values.size()))
                values[static_cast<std::size_t>(atom)] = SafeNumber(list.AnsiLine(first + r), 30, 10);
        }
        step.AddSourceLineStrip(list, first, first + n - 1);
    }

    void ReadVoronoi(std::int32_t b) {
        const std::int32_t head = list.FindCopyFromTo("Sphere RestCell NetTotal", 14, b + 12, b + 30);
        if (head < 0) return;
        // The rows are told by the point in column 97, which lies in the last field read, columns
        // 92-100. A row without that value therefore ends the table.
        const std::int32_t first = AtomRows(97, head, head + 12);
        if (first < 0) return;
        static constexpr std::array<TColumnField, 4> columns{{{"Initial NetTotal Voronoi charges", 29, 9},
                                                              {"OrthFrag NetTotal Voronoi charges", 56, 9},
                                                              {"SCF NetTotal Voronoi charges", 83, 9},
                                                              {"Voronoi Deformation Density", 92, 9}}};
        for (const TColumnField& column : columns) AddColumn(column, first, 1);
        step.AddSourceLineStrip(list, first, first + n - 1);
    }

    // Three MDC columns from the table headed by `head`; false when it does not fit.
    bool ReadMdcTable(std::int32_t head, std::int32_t reach, const std::array<std::string_view, 3>& names) {
        const std::int32_t first = AtomRows(26, head, head + reach);
        if (first < 0) return false;
        // The fields follow each other without a gap: columns 20-32, 33-45 and 46-58 for k = 0, 1
        // and 2.
        for (std::int32_t k = 0; k < 3; ++k)
            AddColumn({names[static_cast<std::size_t>(k)], 20 + 13 * k, 13}, first, 1);
        step.AddSourceLineStrip(list, first, first + n - 1);
        return true;
    }

    // Which heading comes first decides between the plain table and the pair of spin tables. The
    // spin density is looked for only when the table of the spin sums fitted.
    void ReadMultipole(std::int32_t b) {
        std::int32_t kind = -1;
        const std::int32_t head = list.FindCopiesFromTo(
            {"Multipole derived atomic charges (a.u.)", "MDC atomic charges (spinA + spinB)"}, {2, 2}, 2, b + 1,
            lastline, kind);
        if (head < 0) return;
        if (kind == 0) {
            ReadMdcTable(head, 12, {"MDC-m", "MDC-d", "MDC-q"});
            return;
        }
        if (!ReadMdcTable(head, 12, {"MDC-m (spinA + spinB)", "MDC-d (spinA + spinB)", "MDC-q (spinA + spinB)"}))
            return;
        const std::int32_t spin = list.FindCopyFromTo("MDC spin density (spinA - spinB)", 2, b + 1, lastline);
        // The rows may start further below this heading than below the others, hence the reach of
        // 20 lines in place of 12.
        if (spin >= 0) ReadMdcTable(spin, 20, {"MDC-m (spinA - spinB)", "MDC-d (spinA - spinB)", "MDC-q (spinA - spinB)"});
    }

    void ReadPotential(std::int32_t b) {
        const std::int32_t first = AtomRows(32, b, b + 12);
        if (first < 0) return;
        AddColumn({"Electrostatic potential at the Nuclei", 23, 18}, first, 1);
        step.AddSourceLineStrip(list, first, first + n - 1);
    }

    // Shows the line in the description and records it as source, so the two stay in step.
    void TakeLine(std::int32_t line) {
        step.Description.Add(list.AnsiLine(line));
        step.AddSourceLine(line, list);
    }

    void ReadDipole(std::int32_t b) {
        const std::int32_t v = list.FindCopyFromTo("Vector", 2, b + 1, b + 12);
        if (v < 0) return;
        const std::string_view line = list.AnsiLine(v);
        TVect d;
        const bool hx = TryStrToFloat(Field(line, 15, 16), d.x);
        const bool hy = TryStrToFloat(Field(line, 31, 16), d.y);
        const bool hz = TryStrToFloat(Field(line, 47, 16), d.z);
        // A dipole counts only with all three components, read from columns 15-30, 31-46 and
        // 47-62. FDipole is not changed if one fails, but the printed lines are still copied
        // below.
        step.FHasDipole = hx && hy && hz;
        if (step.FHasDipole) step.FDipole = d;
        TakeLine(b);
        TakeLine(v);
        TakeLine(v + 1);
        // Remarks on the dipole are optional and are sought in the few lines after the vector.
        step.SearchConspect(list,
                            {"Since the molecule is NOT NEUTRAL",
                             "This molecular dipole moment is calculated with analytic integration"},
                            {2, 2}, {0, 0}, 2, v + 1, v + 7);
    }

    // The value in characters 60-71 of a line; recorded as source.
    double ShieldingValue(std::int32_t line) {
        // Records just the characters of the value, not the whole line, since the rest of the line
        // is not read.
        step.AddSourceLine(line, 60, 71);
        return SafeNumber(list.AnsiLine(line), 60, 12);
    }

    void ReadShieldings(std::int32_t b) {
        const TIntArray atomlines = list.FindAllCopiesFromTo("ISOTROPIC SHIELDINGS   TOTAL", 17, b, lastline);
        // The headings are matched to atoms by their order, the first to atom 0. If some nuclei
        // were not calculated the order no longer tells the atom, so the section is used only when
        // there is one heading per atom.
        if (atomlines.Count() != n) return;
        const std::int32_t iso = step.AddProp("Total isotropic shielding, ppm");
        const std::int32_t dia = step.AddProp("Total diamagnetic shielding, ppm");
        const std::int32_t para = step.AddProp("Total paramagnetic shielding, ppm");
        if (iso < 0 || dia < 0 || para < 0) return;
        // Marks only the total as the NMR property; the two parts are kept as plain columns.
        step.Prop(iso).isNMR = true;
        for (std::int32_t i = 0; i < n; ++i) {
            const auto atom = static_cast<std::size_t>(i);
            const std::int32_t a = atomlines[i];
            step.Prop(iso).values[atom] = ShieldingValue(a);
            const std::int32_t x = list.FindCopyFromTo("DIAMAGNETIC", 40, a, a + 10);
            // The total of this part stands one or two lines below its own heading. If it is not
            // found, the atom keeps the value the column had from AddProp.
            const std::int32_t diatotal = x >= 0 ? list.FindCopyFromTo("(TOTAL)", 51, x + 1, x + 2) : -1;
            if (diatotal >= 0) step.Prop(dia).values[atom] = ShieldingValue(diatotal);
            const std::int32_t y = list.FindCopyFromTo("PARAMAGNETIC SHIELDING", 29, a, a + 10);
            // Here the total may stand on the heading line itself, so the search starts at y and
            // not at y + 1.
            const std::int32_t paratotal = y >= 0 ? list.FindCopyFromTo("TOTAL", 52, y, y + 1) : -1;
            if (paratotal >= 0) step.Prop(para).values[atom] = ShieldingValue(paratotal);
        }
    }

    // Gathers the rows of all sections first and builds the spectrum afterwards, because the
    // number of bands has to be set before they are filled.
    void ReadExcitations(std::int32_t b) {
        static constexpr std::array<std::string_view, 5> sections{
            "All SINGLET-SINGLET excitation energies", "All SINGLET-TRIPLET excitation energies",
            "All SPIN-UNRESTRICTED excitation energies", "All SPIN-RESTRICTED excitation energies",
            "All SPIN-POLARIZED excitation energies"};
        static constexpr std::array<std::int32_t, 5> cols{2, 2, 2, 2, 2};
        TIntArray kinds;
        const TIntArray heads =
            list.FindAllCopiesFromTo(sections, cols, static_cast<std::int32_t>(sections.size()), b, lastline, kinds);
        std::vector<std::int32_t> rows;
        std::int32_t taken = 0;
        // The limit counts sections, although their rows all go into one spectrum.
        for (std::int32_t s = 0; s < heads.Count() && taken < MaxSpectrumsCount; ++s) {
            const std::int32_t first = PointRow(list, 25, heads[s], heads[s] + 5);
            // A section without a row in the five lines below its heading ends the gathering; the
            // rows taken before it are still used.
            if (first < 0) break;
            ++taken;
            const std::int32_t end = RowsEnd(list, 25, first, lastline);
            // Sections are joined in the order of the text: with 10 rows in each of two, the
            // second section fills bands 10-19.
            for (std::int32_t l = first; l < end; ++l) rows.push_back(l);
        }
        if (taken == 0) return;
        TSpectrumData& spectrum = step.EditSpectrum();
        if (!spectrum.AddSpectrum("TDDFT spectrum")) return;
        // AddSpectrum has just added a spectrum, so the last index is the new one.
        const std::size_t spec = static_cast<std::size_t>(spectrum.FSpectrumsCount - 1);
        spectrum.SetBandsCount(static_cast<std::int32_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string_view line = list.AnsiLine(rows[i]);
            double ev = 0;
            double strength = 0;
            const bool hasev = TryStrToFloat(Field(line, 19, 12), ev);
            const bool hasstrength = TryStrToFloat(TrimmedView(Field(line, 31, 13)), strength);
            // A number that does not convert is reported on the job, but its band stays in place
            // with zero, so bands and rows keep matching.
            if (!hasev || !hasstrength)
                if (TJobData* job = step.ParentJob()) job->FSignificantReadError = true;
            TBandEnergyRec& energy = spectrum.Energies[i];
            energy.ev = hasev ? ev : 0;
            // From eV through Hartree to wave numbers, then to nm: 2 eV gives about 16131 cm-1 and
            // 10000000 / 16131 = 619.9 nm.
            energy.cmm1 = energy.ev / cHartreeToEV * cHartreeToCm;
            // The divisor goes through Safe because the wave number is zero when the energy did
            // not convert.
            energy.nm = 10000000.0 / Safe(energy.cmm1);
            spectrum.FSpectrums[spec].Bands[i].val = hasstrength ? strength : 0;
            step.AddSourceLine(rows[i], list);
        }
    }
};

}  // namespace

// Finds all property headings of the stretch in one search and gives each to its reader. Callers
// choose begline and lastline so that they enclose the output of one geometry.
void FindReadPropFromADFList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline) {
    const TJobData* job = step.ParentJob();
    const std::int32_t n = job != nullptr ? job->SourceAtoms(0).atoms.Count() : 0;
    // Without an atom list there is no row count to check the tables against, so this can be
    // useful only after the first coordinate table was read.
    if (n <= 0) return;
    TIntArray kinds;
    const TIntArray lines = list.FindAllCopiesFromTo(cMarkers, cColumns, kAdfPropKindsCount, begline, lastline, kinds);
    if (lines.Count() == 0) return;
    TAdfPropReader reader{step, list, lastline, n};
    std::array<bool, kAdfPropKindsCount> done{};
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const auto kind = static_cast<std::size_t>(kinds[i]);
        // The first heading of each kind counts and repeats in the same stretch are passed over. A
        // kind is marked as done even if its reader then refuses the table.
        if (done[kind]) continue;
        done[kind] = true;
        const std::int32_t b = lines[i];
        switch (kinds[i]) {
            case kMulliken: reader.ReadMulliken(b); break;
            case kHirshfeld: reader.ReadHirshfeld(b); break;
            case kVoronoi: reader.ReadVoronoi(b); break;
            case kMultipole: reader.ReadMultipole(b); break;
            case kPotential: reader.ReadPotential(b); break;
            case kDipole: reader.ReadDipole(b); break;
            case kShieldings: reader.ReadShieldings(b); break;
            case kExcitations: reader.ReadExcitations(b); break;
            default: break;
        }
    }
    step.SearchConspect(list, {"current energy"}, {1}, {8}, 1, begline, lastline);
}

}  // namespace qm
