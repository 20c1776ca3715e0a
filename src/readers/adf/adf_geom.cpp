// The geometries of an ADF run: the first coordinate table with the atom list, fragment
// order and lattice vectors; the coordinate updates of optimisations, transits and the
// frequency part; and the bonding-energy summary.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/adf/adf_job_detail.h"
#include "readers/adf/adf_props.h"
#include "readers/reader_columns.h"

namespace qm::adfjob {

namespace {

using namespace readercols;

// The lattice vectors of the given lines (one to three) into the geometry.
void SetLatticeVectors(TStepGeometry& geometry, const TParserList& list, const TIntArray& lines,
                       const TCoordFields& fields) {
    // The caller may hand over more lines than a cell can have. Zero or more than three lines are
    // refused as a whole, before EditCrystalData is called, so the geometry stays as it was.
    if (lines.Count() < 1 || lines.Count() > 3) return;
    TCrystalData& cell = geometry.EditCrystalData();
    // The number of lines is also the number of periodic directions: two lines give a count of 2
    // and fill vects[0] and vects[1].
    cell.flatticevectscount = lines.Count();
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = list.AnsiLine(lines[i]);
        // fields holds three pairs of first column and width, one pair per component. {6, 16, 22,
        // 16, 38, 16} reads x from columns 6-21, y from 22-37 and z from 38-53.
        cell.flatticevects.vects[static_cast<std::size_t>(i)] =
            TVect{SafeNumber(line, fields[0], fields[1]), SafeNumber(line, fields[2], fields[3]),
                  SafeNumber(line, fields[4], fields[5])};
        geometry.AddSourceLine(lines[i], list);
    }
    geometry.FHasCrystalData = true;
}

}  // namespace

// Works in three steps: find the rows of the table and its layout, read atoms and coordinates row
// by row, then look just below the table for the fragment order and the lattice vectors. The atom
// list stored here gives the row count for later updates and property tables, so this has to run
// before them.
void TADFReader::ReadMainGeomAndAtoms(TMainGeometry& geometry, std::int32_t geombeg) {
    geometry.Clear();
    std::int32_t first = -1;
    std::int32_t end = -1;
    enum class TLayout : std::uint8_t { Band, Newer, Older } layout = TLayout::Older;
    if (bandlayout) {
        layout = TLayout::Band;
        // The first row is told by a decimal point in a fixed column, because the number of
        // heading lines above it varies within the ten lines searched.
        first = PointRow(list, 11, geombeg + 1, geombeg + 10);
        if (first >= 0) end = RowsEnd(list, 11, first + 1, lastline);
    } else {
        // The older table is tried first and is known by its row number "1" in column 5. Only when
        // that is missing is a row with a point in column 21, inside the x field of columns 15-29,
        // taken as the newer table.
        first = list.FindCopyFromTo("1", 5, geombeg + 1, geombeg + 10);
        if (first < 0) {
            layout = TLayout::Newer;
            first = PointRow(list, 21, geombeg + 1, geombeg + 10);
        }
        if (first >= 0) {
            // end is the blank line that closes the table, one past the last atom row.
            end = list.FindFreeString(first + 1, list.Count() - 1);
            // A table that runs to the end of the text without a blank line counts as having no
            // end and is not read.
            if (end > list.Count() - 1) end = -1;
        }
    }
    // Leaves the geometry cleared and the job's atom list untouched.
    if (first < 0 || end < 0) return;

    TIntArray atoms;
    TVectsArray coords;
    coords.SetCapacity(end - first);
    for (std::int32_t l = first; l < end; ++l) {
        const std::string_view line = list.AnsiLine(l);
        std::int32_t type = 0;
        switch (layout) {
            case TLayout::Band: {
                const std::vector<std::string_view> words = Words(line);
                // The element is taken as the first word and not from fixed columns. A row without
                // words passes an empty name on to GetAtomCharge.
                type = GetAtomCharge(words.empty() ? std::string_view() : words.front());
                coords.Add(TVect{StrictNumber(line, 5, 16), StrictNumber(line, 21, 16), StrictNumber(line, 37, 16)});
                break;
            }
            case TLayout::Newer:
                type = GetAtomCharge(TrimmedView(Field(line, 13, 2)));
                coords.Add(TVect{StrictNumber(line, 15, 15), StrictNumber(line, 30, 15), StrictNumber(line, 45, 15)});
                break;
            case TLayout::Older:
                // This layout is read by the number in columns 54-59, rounded to an integer, not
                // by an element symbol as in the other two.
                type = StrictRounded(line, 54, 6);
                coords.Add(TVect{StrictNumber(line, 20, 10), StrictNumber(line, 30, 10), StrictNumber(line, 40, 10)});
                break;
        }
        atoms.Add(CheckedAtomType(job, type));
    }
    const std::int32_t lastrow = end - 1;
    const std::int32_t n = atoms.Count();
    // Slot 0 is the orientation the run calculates in; slot 1 is filled only when an input
    // orientation is read. The atom count of slot 0 is what FindReadOptGeom_Prop and the property
    // reader use as their number of rows.
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.atoms = atoms;
    slot.existing = true;
    geometry.SetSourceCoords(0, coords);
    geometry.AddSourceLineStrip(list, first, lastrow);
    geometry.FOrientNotApplied = true;

    // The order of the atoms in the fragment list, in which some tables are printed.
    std::int32_t fragkind = -1;
    // Both entries have the same text, so fragkind tells which column matched: 0 for column 24, 1
    // for column 48. That choice sets the columns of the rows below.
    const std::int32_t frag = list.FindCopiesFromTo({"Atoms in this Fragment", "Atoms in this Fragment"}, {24, 48}, 2,
                                                    lastrow + 1, lastrow + 10, fragkind);
    if (frag >= 0) {
        const bool col24 = fragkind == 0;
        const std::int32_t fragfirst = PointRow(list, col24 ? 46 : 75, frag, frag + 4);
        if (fragfirst >= 0) {
            std::int32_t fragend = list.FindFreeString(fragfirst, list.Count() - 1);
            // Unlike the coordinate table, this list may end with the text itself: the end is then
            // one past the last line. The row count checked next decides whether it is used.
            if (fragend < 0 || fragend > list.Count() - 1) fragend = list.Count();
            // An order is of use only if it covers the whole atom list, so a list with another
            // number of rows is not read.
            if (fragend - fragfirst == n) {
                const std::int32_t numfirst = col24 ? 23 : 53;
                job.FTmpNums.Clear();
                for (std::int32_t l = fragfirst; l < fragend; ++l) {
                    std::int32_t num = 0;
                    // Stopping early leaves fewer than n numbers in FTmpNums. ReadHirshfeld
                    // compares that count with n and then skips its table.
                    if (!TryStrToInt(Field(list.AnsiLine(l), numfirst, 6), num)) break;
                    // The printed numbers start at 1 and the stored ones at 0. Rows naming atoms
                    // 2, 3, 1 are kept as 1, 2, 0, so the first row of a table in fragment order
                    // belongs to atom index 1.
                    job.FTmpNums.Add(num - 1);
                    job.AddSourceLine(l, numfirst, numfirst + 5);
                }
                for (std::int32_t i = 0; i < job.FTmpNums.Count(); ++i)
                    if (job.FTmpNums[i] < 0 || job.FTmpNums[i] >= n) {
                        // A fragment row naming no atom: no table is put in fragment order.
                        job.FTmpNums.Clear();
                        // The coordinates are not affected by a bad fragment list, so this is
                        // recorded as a non-significant error and reading goes on.
                        job.FNonSignificantReadError = true;
                        break;
                    }
            }
        }
    }

    // The lattice vectors of a periodic system follow the rows.
    const std::int32_t listlast = list.Count() - 1;
    // The first vector has to stand within three lines of the last atom row. Only then is the
    // wider stretch of ten lines searched for all of them, with both limits held inside the text.
    if (list.FindCopyFromTo("VEC", 2, lastrow, std::min(lastrow + 3, listlast)) >= 0) {
        SetLatticeVectors(geometry, list, list.FindAllCopiesFromTo("VEC", 2, lastrow, std::min(lastrow + 10, listlast)),
                          {6, 16, 22, 16, 38, 16});
    }
}

// Finds the first update marker in beg..last and reads the table below it by the layout of that
// marker, then the lattice, the input orientation, the properties and the energy from the lines
// after the rows. A missing table returns false before the geometry is changed.
bool TADFReader::FindReadOptGeom_Prop(TStepGeometry& geometry, std::int32_t beg, std::int32_t last,
                                      bool canfindenergy, bool canfindinputorient, bool deleteoldsourcelines) {
    // The four arrays here run in parallel and are indexed by the marker found. ReadSteps cuts its
    // windows with the same texts and columns, so a marker added in one place is needed in the
    // other as well.
    static constexpr std::array<std::string_view, 4> markers{"Coordinates (Cartesian)",
                                                             "New coordinates (angs) and steps after",
                                                             "Coordinates in Geometry Cycle", "Symbol   x ("};
    static constexpr std::array<std::int32_t, 4> cols{2, 1, 3, 9};
    static constexpr std::array<std::int32_t, 4> rowcols{17, 22, 16, 21};
    // Each entry holds first column and width for x, y and z. The first one reads columns 51-62,
    // 63-74 and 75-86; it serves the input orientation table too.
    static constexpr std::array<TCoordFields, 4> fields{
        {{51, 12, 63, 12, 75, 12}, {16, 16, 32, 16, 48, 16}, {11, 15, 26, 15, 41, 15}, {15, 15, 30, 15, 45, 15}}};
    const std::int32_t n = job.SourceAtoms(0).atoms.Count();
    std::int32_t kind = -1;
    const std::int32_t marker =
        list.FindCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), beg, last, kind);
    if (marker < 0) return false;
    const auto k = static_cast<std::size_t>(kind);
    const std::int32_t first = PointRow(list, rowcols[k], marker + 1, marker + 10);
    if (first < 0) return false;

    // Done only after the table has been found, so a failed search keeps the old source lines.
    if (deleteoldsourcelines) geometry.sourcelines.Clear();
    // Exactly n rows are read, with no search for the end of the table. The strict reading turns a
    // row that is not a coordinate into an exception, which ReadFromADFList catches.
    geometry.SetSourceCoords(0, StrictCoords(list, first, n, fields[k]));
    geometry.AddSourceLineStrip(list, first, first + n - 1);
    // The first line after the atom rows; everything below is sought from here on, so the
    // coordinate rows are not searched again.
    const std::int32_t e = first + n;
    const std::int32_t listlast = list.Count() - 1;

    const std::int32_t lattice = list.FindCopyFromTo("Lattice Vectors", 2, e, std::min(e + 5, listlast));
    if (lattice >= 0) {
        const std::int32_t vecfirst = PointRow(list, 7, lattice, std::min(lattice + 5, listlast));
        if (vecfirst >= 0) {
            const std::int32_t vecend = RowsEnd(list, 7, vecfirst, lastline);
            TIntArray rows;
            // Takes up to four rows on purpose: a fourth row shows that this is no set of lattice
            // vectors, and SetLatticeVectors then refuses them all.
            for (std::int32_t r = vecfirst; r < vecend && rows.Count() <= 3; ++r) rows.Add(r);
            SetLatticeVectors(geometry, list, rows, {2, 15, 17, 15, 32, 15});
        }
    }

    if (canfindinputorient) {
        const std::int32_t input = list.FindCopyFromTo("Coordinates (Cartesian, in Input Orientation)", 2, e, e + 20);
        const std::int32_t inputfirst = input >= 0 ? list.FindCopyFromTo("1", 4, input + 1, input + 10) : -1;
        // False here means that the requested input orientation is missing, although the
        // coordinates of slot 0 have already been stored.
        if (inputfirst < 0) return false;
        TOrientSlot& slot = job.SourceAtoms(1);
        // The second orientation lists the same atoms, so its list is copied from slot 0 the first
        // time and kept for later geometries.
        if (!slot.existing) {
            slot.atoms = job.SourceAtoms(0).atoms;
            slot.existing = true;
        }
        // Tells Finish to name the two orientations and to match them with each other.
        job.FHasOrients = true;
        const std::int32_t count = slot.atoms.Count();
        geometry.SetSourceCoords(1, StrictCoords(list, inputfirst, count, fields[0]));
        geometry.AddSourceLineStrip(list, inputfirst, inputfirst + count - 1);
    }

    geometry.FOrientNotApplied = true;
    FindReadPropFromADFList(geometry, list, e, last);

    if (canfindenergy) {
        static constexpr std::array<std::string_view, 4> energies{"Energy  old :", "current energy",
                                                                  "Quild Bonding Energy", "Energy:"};
        static constexpr std::array<std::int32_t, 4> energycols{2, 1, 3, 2};
        std::int32_t ekind = -1;
        // The energy is sought after the atom rows and up to last; ekind selects the line and
        // columns that hold the number.
        const std::int32_t kline =
            list.FindCopiesFromTo(energies, energycols, static_cast<std::int32_t>(energies.size()), e, last, ekind);
        if (kline >= 0) {
            std::string_view field;
            switch (ekind) {
                case 0:
                    // In this form the value stands on the line below the heading, so both lines
                    // go into the description.
                    field = Field(list.AnsiLine(kline + 1), 15, 20);
                    for (const std::int32_t l : {kline, kline + 1}) {
                        geometry.Description.Add(list.AnsiLine(l));
                        geometry.AddSourceLine(l, list);
                    }
                    break;
                case 1:
                    field = Field(list.AnsiLine(kline), 37, 20);
                    geometry.SearchConspect(list, {"current energy"}, {1}, {8}, 1, kline, kline + 10);
                    break;
                case 2:
                    field = Field(list.AnsiLine(kline), 25, 30);
                    // The two lines above the energy line belong to the same block and are copied
                    // with it, in their printed order.
                    for (const std::int32_t l : {kline - 2, kline - 1, kline}) {
                        geometry.Description.Add(list.AnsiLine(l));
                        geometry.AddSourceLine(l, list);
                    }
                    break;
                default: {
                    field = Field(list.AnsiLine(kline), 25, 16);
                    geometry.SearchConspect(list, {"Energy:"}, {2}, {3}, 1, kline, kline + 10);
                    double value = 0;
                    const std::int32_t rms = list.FindCopyFromTo("RMS", 2, kline, kline + 10);
                    if (rms >= 0) {
                        geometry.FHasMaxRMSGradient = TryStrToFloat(Field(list.AnsiLine(rms), 25, 16), value);
                        if (geometry.FHasMaxRMSGradient) geometry.FRMSGradient = value;
                    }
                    const std::int32_t max = list.FindCopyFromTo("Max", 2, kline, kline + 10);
                    if (max >= 0) {
                        geometry.FHasMaxRMSGradient = TryStrToFloat(Field(list.AnsiLine(max), 25, 16), value);
                        if (geometry.FHasMaxRMSGradient) geometry.FMaxGradient = value;
                    }
                    break;
                }
            }
            double energy = 0;
            // An energy that does not convert only leaves the geometry without one; unlike a
            // coordinate, it does not end the reading of the run.
            geometry.FHasEnergy = TryStrToFloat(field, energy);
            if (geometry.FHasEnergy) geometry.FEnergy = energy;

            // The convergence table of the update.
            std::int32_t tbeg = kline + 2;
            std::int32_t tlast = kline + 15;
            geometry.SearchConspectFromToE(list, {"Item               Value         Criterion    Conv.        Ratio"},
                                           {"prediction dE"}, {8}, {2}, {11}, {3}, {12}, {0}, 1, 1, true, tbeg,
                                           tlast);
        }
    }
    return true;
}

// Copies the summary into the description first and then takes the energy from the copied text.
// Without a summary in beg..last it returns with the energy fields unchanged.
void TADFReader::FindReadEnergy(TStepGeometry& geometry, std::int32_t beg, std::int32_t last) {
    std::int32_t b = beg;
    std::int32_t l = last;
    if (!geometry.SearchConspectFromToE(list, {"Summary of Bonding Energy ("}, {"Total Bonding Energy"}, {1}, {3}, {6},
                                        {1}, {10}, {0}, 1, 1, false, b, l))
        return;
    // The exchange and correlation part is sought in the 30 lines from l + 1 to l + 30. Its
    // absence does not matter for the energy below.
    std::int32_t xcbeg = l + 1;
    std::int32_t xclast = l + 30;
    geometry.SearchConspectFromToE(list, {"Exchange and Correlation"}, {"Total XC:"}, {1}, {3}, {6}, {1}, {10}, {0}, 1,
                                   1, false, xcbeg, xclast);
    for (std::int32_t i = 0; i < geometry.Description.Count(); ++i) {
        const std::string_view line = geometry.Description.AnsiLine(i);
        // The label has to start in column 3 of the copied line. The first such line decides,
        // whether or not its number converts.
        if (!At(line, "Total Bonding Energy:", 3)) continue;
        const std::vector<std::string_view> words = Words(line);
        if (words.size() > 4) {
            double energy = 0;
            // The value is counted from the end of the line. With three label words and four
            // numbers there are 7 words, and index 7 - 4 = 3 is the first of the numbers.
            geometry.FHasEnergy = TryStrToFloat(words[words.size() - 4], energy);
            if (geometry.FHasEnergy) geometry.FEnergy = energy;
        }
        return;
    }
}

}  // namespace qm::adfjob
