// The geometry tables of an NWChem task: the atom list of the first table, and the
// coordinates of every geometry read (plain, QM/MM with Bq charges, gradient tables).
#include <array>
#include <numbers>
#include <string>
#include <string_view>

#include "molecule/chemdata_u.h"
#include "readers/nwchem/nwchem_job_detail.h"
#include "readers/nwchem/nwchem_step.h"
#include "readers/reader_columns.h"

namespace qm::nwchemjob {

namespace {

using namespace readercols;

// Start column and width of x, y and z in turn, counted from 1: cOutputFields takes x from columns
// 34 to 48, y from 49 to 63.
constexpr TCoordFields cOutputFields{34, 15, 49, 15, 64, 15};
constexpr TCoordFields cAtomInfoFields{15, 15, 30, 15, 45, 15};
constexpr TCoordFields cGradCoordFields{11, 11, 22, 11, 33, 11};
constexpr TCoordFields cGradFields{45, 11, 56, 11, 67, 11};
constexpr TCoordFields cAtomicAuFields{7, 14, 21, 14, 35, 14};
constexpr TCoordFields cQmmmFields{31, 8, 39, 8, 47, 8};

// The scale of an "Output coordinates in" table: bohr when its heading says "a.u.".
double OutputScale(std::string_view heading) { return Field(heading, 24, 4) == "a.u." ? cBohr : 1.0; }

}  // namespace

// Fixes n, m, tablekind and tableline, on which the later table readers rely, so it has to run
// before them. An atomic number that does not convert throws before n is set.
bool TNWChemReader::ReadAtoms() {
    // The order matches TAtomsTable, because the index of the matching marker is used as the kind;
    // the columns and the names below follow the same order.
    static constexpr std::array<std::string_view, 7> markers{
        "Output coordinates in",     "initial QMMM geometry",     "Atom information", "ENERGY GRADIENTS",
        "ENERGY GRADIENTS",          "initial position of ions:", "ATOMIC COORDINATES (A.U.)"};
    static constexpr std::array<std::int32_t, 7> cols{2, 28, 31, 30, 32, 2, 13};
    std::int32_t kind = -1;
    std::int32_t c = list.FindCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), begline, lastline,
                                           kind);
    if (c < 0) return true;
    // A gradient table that comes first is set aside when an "Atom information" table follows:
    // tablekind and tableline then both point at the latter, and a single point starts its
    // coordinate search there.
    if (kind == kGradients30 || kind == kGradients32) {
        const std::int32_t info = list.FindCopyFromTo("Atom information", 31, c + 2, lastline);
        if (info >= 0) {
            kind = kAtomInfo;
            c = info;
        }
    }
    tablekind = kind;
    tableline = c;
    // The kind is recorded but no atoms are: n stays 0, and a tablekind of 0 or more keeps the
    // task from borrowing the geometry of the previous job.
    if (kind == kIonPositions) return true;

    TOrientSlot& slot = job.SourceAtoms(0);
    std::int32_t first = -1;
    std::int32_t end = -1;
    std::int32_t rowcol = 0;
    switch (kind) {
        case kOutputCoords:
            first = PointRow(list, 29, c + 1, c + 7);
            if (first >= 0) {
                end = list.FindFreeString(first + 1, lastline);
                // The end is exclusive; with no free line inside the task it becomes lastline + 1,
                // so that the last line still counts as a row.
                if (end < 0 || end > lastline) end = lastline + 1;
            }
            break;
        case kQmmmGeometry: rowcol = 35; break;
        case kAtomInfo: rowcol = 18; break;
        case kGradients30:
        case kGradients32: rowcol = 15; break;
        case kAtomicCoordsAu: {
            // The atomic numbers of this layout stand above the coordinates, so the search runs
            // upwards from the heading to begline, and the rows are then taken below the line it
            // finds.
            const std::int32_t radii = list.FindCopyFromToUD("atomic radii =", 2, c, begline);
            if (radii < 0) return false;
            first = PointRow(list, 9, radii + 1, lastline);
            if (first >= 0) end = RowsEnd(list, 9, first, lastline);
            break;
        }
        default: break;
    }
    // Still 0 for kOutputCoords and kAtomicCoordsAu, whose rows the switch has already found.
    if (rowcol > 0) {
        first = PointRow(list, rowcol, c + 1, c + 7);
        if (first >= 0) end = RowsEnd(list, rowcol, first, lastline);
    }
    if (first < 0) return false;

    slot.atoms.Clear();
    for (std::int32_t l = first; l < end; ++l) {
        const std::string_view line = list.AnsiLine(l);
        std::int32_t type = 0;
        switch (kind) {
            case kOutputCoords: type = StrictRounded(line, 26, 8); break;
            case kQmmmGeometry: type = StrictRounded(line, 55, 6); break;
            case kAtomInfo: type = AtomTypeNumSafe(TrimmedView(Field(line, 4, 3))); break;
            case kGradients30:
            case kGradients32: type = AtomTypeNumSafe(TrimmedView(Field(line, 5, 3))); break;
            case kAtomicCoordsAu: type = StrictRounded(line, 7, 6); break;
            default: break;
        }
        slot.atoms.Add(CheckedAtomType(job, type));
    }
    n = slot.atoms.Count();
    slot.existing = true;
    static constexpr std::array<std::string_view, 7> names{
        "Geometry", "QMMM geometry", "Geometry (Bohr)", "Geometry (Bohr)", "Geometry (Bohr)", "", "Geometry (Bohr)"};
    slot.orientname = std::string(names[static_cast<std::size_t>(kind)]);

    if (kind == kQmmmGeometry) {
        const std::int32_t q = list.FindCopyFromTo("QMMM geometry with Bq charges", 24, c + 2, lastline);
        if (q >= 0) {
            const std::int32_t bqfirst = PointRow(list, 35, q + 1, q + 7);
            if (bqfirst < 0) return false;
            const std::int32_t bqend = RowsEnd(list, 35, bqfirst, lastline);
            TOrientSlot& bqslot = job.SourceAtoms(1);
            bqslot.atoms.Clear();
            for (std::int32_t l = bqfirst; l < bqend; ++l)
                bqslot.atoms.Add(CheckedAtomType(job, StrictRounded(list.AnsiLine(l), 55, 6)));
            m = bqslot.atoms.Count();
            bqslot.existing = true;
            bqslot.orientname = "QMMM geometry with Bq charges";
            TIntArray& nums = job.StandOrientAtomNums(1);
            nums.Clear();
            // An identity list over the task's own atoms: n = 3 gives 0, 1, 2, however many
            // entries m counts.
            for (std::int32_t i = 0; i < n; ++i) nums.Add(i);
            bqline = q;
        }
    }
    return true;
}

void TNWChemReader::ReadStepData(TStepGeometry& geom, std::int32_t beg, std::int32_t last) {
    // Both bounds are set afresh before the second call, so that each finder gets the full range
    // even if the first one moves its arguments.
    std::int32_t b = beg;
    std::int32_t l = last;
    FindReadEnergyFromNWChemList(geom, list, b, l);
    b = beg;
    l = last;
    FindReadPropFromNWChemList(geom, list, b, l);
}

// The row count decides whether a table belongs to the atom list of the task. On a misfit no step
// is added and no energies are read.
bool TNWChemReader::FindReadGeom(TStepGeometry* geom, std::int32_t beg, std::int32_t last, std::int32_t coordbeg) {
    // These indices follow the marker list below and differ from TAtomsTable, which has the QM/MM
    // table as well: "Atom information" is 1 here and 2 there.
    enum : std::int32_t { kOutput = 0, kInfo = 1, kGrad30 = 2, kGrad32 = 3, kIons = 4, kAtomicAu = 5 };
    static constexpr std::array<std::string_view, 6> markers{"Output coordinates in", "Atom information",
                                                             "ENERGY GRADIENTS",      "ENERGY GRADIENTS",
                                                             "initial position of ions:", "ATOMIC COORDINATES (A.U.)"};
    static constexpr TCoordFields cols{2, 31, 30, 32, 2, 13};
    // TCoordFields serves as a plain array here, one number per marker, picked by kind. The 0
    // belongs to kIons, which returns before it is used.
    static constexpr TCoordFields rowcols{29, 18, 15, 15, 0, 12};
    std::int32_t kind = -1;
    // A given coordbeg moves only the start of the table search; the energies are still sought
    // from beg.
    const std::int32_t from = coordbeg == -1 ? beg : coordbeg;
    const std::int32_t mline =
        list.FindCopiesFromTo(markers, cols, static_cast<std::int32_t>(markers.size()), from, last, kind);
    if (mline < 0 || kind == kIons) return false;
    const std::int32_t first = PointRow(list, rowcols[static_cast<std::size_t>(kind)], mline + 1, mline + 7);
    if (first < 0) return false;

    std::int32_t rows = n;
    bool fits = true;
    if (kind == kOutput || kind == kGrad30 || kind == kGrad32) {
        // Counted up to the end of the task and not of the window, so that a table which begins
        // before last is counted whole.
        rows = RowsEnd(list, rowcols[static_cast<std::size_t>(kind)], first, lastline) - first;
        // A gradient table may list the Bq atoms instead: with n = 3 and m = 10, 3 rows go to
        // orientation 0, 10 rows to orientation 1, and 7 rows are refused. If n equals m,
        // orientation 0 wins.
        fits = kind == kOutput ? rows == n : (rows == n || (m > 0 && rows == m));
    }

    TStepGeometry* target = geom;
    if (fits) {
        TVectsArray coords;
        switch (kind) {
            case kOutput: coords = StrictCoords(list, first, rows, cOutputFields, OutputScale(list.AnsiLine(mline))); break;
            case kInfo: coords = StrictCoords(list, first, rows, cAtomInfoFields, cBohr, true); break;
            case kGrad30:
            case kGrad32: coords = SafeCoords(list, first, rows, cGradCoordFields, cBohr); break;
            case kAtomicAu: coords = StrictCoords(list, first, rows, cAtomicAuFields, cBohrShort); break;
            default: break;
        }
        // The step is added only after its coordinates have converted; a throw from the strict
        // reading above leaves no empty step behind.
        if (target == nullptr) target = &job.GrowGeometries();
        target->FOrientNotApplied = true;
        const bool bqorient = (kind == kGrad30 || kind == kGrad32) && m > 0 && rows != n;
        target->SetSourceCoords(bqorient ? 1 : 0, coords);
        target->AddSourceLineStrip(list, first, first + rows - 1);

        if ((kind == kGrad30 || kind == kGrad32) && CharAt(list.AnsiLine(first), 49) == '.') {
            TVectsArray grad = SafeCoords(list, first, rows, cGradFields, 1.0);
            // The sign is turned, so a printed 0.01 is kept as -0.01, the force along that axis;
            // the scale stays as printed.
            grad.MultVects(-1);
            target->SetUsualGradient();
            TGradientsData& grads = target->EditGradients();
            grads.Grads[static_cast<std::size_t>(grads.CurGrad)] = grad;
        }

        if (kind == kOutput) {
            // The cell of a periodic task follows the rows.
            const std::int32_t rowend = first + rows;
            const std::int32_t lattice = list.FindCopyFromTo("Lattice Parameters", 7, rowend, std::min(rowend + 30, lastline));
            const std::int32_t a = lattice >= 0 ? list.FindCopyFromTo("a=", 7, lattice, lastline) : -1;
            if (a >= 0) {
                TCrystalData& cell = target->EditCrystalData();
                const std::string_view lengths = list.AnsiLine(a);
                const std::string_view angles = list.AnsiLine(a + 1);
                constexpr double deg = std::numbers::pi / 180.0;
                cell.fhasabc = true;
                // Lengths go from bohr to angstrom, 10 becoming 5.29177249, and angles from
                // degrees to radians, 90 becoming about 1.5708. CellABCChanged is called once all
                // six are set.
                cell.fcellabc.a = SafeNumber(lengths, 10, 11) * cBohrShort;
                cell.fcellabc.b = SafeNumber(lengths, 24, 11) * cBohrShort;
                cell.fcellabc.c = SafeNumber(lengths, 39, 11) * cBohrShort;
                cell.fcellabc.alpha = SafeNumber(angles, 13, 8) * deg;
                cell.fcellabc.beta = SafeNumber(angles, 27, 8) * deg;
                cell.fcellabc.gamma = SafeNumber(angles, 42, 8) * deg;
                cell.CellABCChanged();
                target->FHasCrystalData = true;
                target->AddSourceLine(a, list);
                target->AddSourceLine(a + 1, list);
            }
        }
    }

    if (kind == kOutput && m > 0 && target != nullptr) {
        // The Bq charges follow as a second table.
        const std::int32_t bq = list.FindCopyFromTo("Output coordinates in", 2, first + n, last);
        const std::int32_t bqfirst = bq >= 0 ? PointRow(list, 29, bq + 1, bq + 7) : -1;
        if (bqfirst >= 0 && RowsEnd(list, 29, bqfirst, lastline) - bqfirst == m) {
            const TVectsArray coords = StrictCoords(list, bqfirst, m, cOutputFields, OutputScale(list.AnsiLine(bq)));
            target->SetSourceCoords(1, coords);
            target->AddSourceLineStrip(list, bqfirst, bqfirst + m - 1);
        }
    }

    // Tested only here, so that the Bq table above is still read into a geometry the caller passed
    // in.
    if (!fits) return false;
    ReadStepData(*target, beg, last);
    return true;
}

bool TNWChemReader::FindReadQMMMGeom(TStepGeometry& geom, std::int32_t beg, std::int32_t last) {
    const std::int32_t head = list.FindCopyFromTo("initial QMMM geometry", 28, beg, last);
    const std::int32_t first = head >= 0 ? PointRow(list, 35, head + 1, head + 10) : -1;
    if (first < 0) return false;
    geom.SetSourceCoords(0, StrictCoords(list, first, n, cQmmmFields, 1.0));
    geom.AddSourceLineStrip(list, first, first + n - 1);
    if (m > 0) {
        const std::int32_t bq = list.FindCopyFromTo("QMMM geometry with Bq charges", 24, beg, last);
        const std::int32_t bqfirst = bq >= 0 ? PointRow(list, 35, bq + 1, bq + 10) : -1;
        // Orientation 0 is already filled at this point, but no energies are read, and the caller
        // leaves the geometry unnamed.
        if (bqfirst < 0) return false;
        geom.SetSourceCoords(1, StrictCoords(list, bqfirst, m, cQmmmFields, 1.0));
        geom.AddSourceLineStrip(list, bqfirst, bqfirst + m - 1);
    }
    ReadStepData(geom, beg, last);
    return true;
}

}  // namespace qm::nwchemjob
