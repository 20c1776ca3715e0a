// The GAMESS and Firefly step readers: coordinates in angstrom or bohr, the summary
// blocks of optimisation and IRC points, the energy and the energy gradient.
#include <cctype>
#include <string_view>

#include "foundation/qm_exception.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {

using namespace gamess;

namespace {

// Its place before the unique-atoms text in the search of ReadAngs gives index 0, which serves
// directly as the slot number; the unique atoms get 1.
constexpr std::string_view cAllAtomsTable = "COORDINATES OF ALL ATOMS ARE (ANGS)";
constexpr std::string_view cUniqueAtomsTable = "COORDINATES OF SYMMETRY UNIQUE ATOMS (ANGS)";
// Compared as one text with its inner blanks, so the spacing must stay exactly as the program
// prints it.
constexpr std::string_view cBohrTable = "CHARGE         X                   Y                   Z";

// The summary blocks copied into a step's abstract.
struct TSummaryBlock {
    // Start and end texts are each tied to a 1-based column, so the same words elsewhere on a line
    // do not open or close a block.
    std::string_view start;
    std::int32_t startcol;
    std::string_view end;
    std::int32_t endcol;
    std::int32_t from;
    std::int32_t to;
    std::int32_t lines;  // lines after the start when no end is found; -1: nothing
};

constexpr TSummaryBlock cBlockA{"ANGLE TO PREVIOUS OPTIMIZATION POINT", 2, "LINEAR INTERPOLATION GIVES ANGLE", 2, 1, 3, 0};
constexpr TSummaryBlock cBlockB{"CURRENT OPTIMIZATION POINT", 2, "AND CARTESIAN RMS DISPLACEMENT", 2, 1, 5, -1};
constexpr TSummaryBlock cBlockC{"ANGLE BETWEEN GRADIENTS", 2, "ENERGY WAS LOWERED BY", 2, 1, 2, 0};
constexpr TSummaryBlock cBlockD{"AT PATH DISTANCE STOTAL", 11, "OPTIMIZATION STEPS WERE", 27, 1, 4, 0};
// Used by ReadGrad, which later reads the maximum and RMS gradient from the lines this block puts
// into the abstract.
constexpr TSummaryBlock cBlockG{"MAXIMUM GRADIENT =", 11, "RADIUS OF STEP TAKEN=", 11, 2, 8, 0};

// Copies every block of `block` in first..last into the step's abstract (one empty line
// before the first). True when one was found; then first and last are the first block's
// first line and the last block's last line.
bool CopyBlocks(TStepGeometry& step, const TParserList& list, const TSummaryBlock& block, std::int32_t& first,
                std::int32_t& last) {
    // Callers pass begline - 1 as the start, which is -1 for a window at the top of the text.
    if (first < 0) first = 0;
    if (last < first) return false;
    // `first` and `last` are overwritten with the place of the blocks found, so callers pass
    // copies of their window.
    return step.SearchConspectFromToE(list, {block.start}, {block.end}, {block.startcol}, {block.endcol},
                                      {block.lines}, {block.from}, {block.to}, {0}, 1, 1, false, first, last);
}

// The number in the field first .. first + count - 1 of a line; when the printed number
// runs on past the field (more decimals than the field holds), its further digits are
// taken too.
bool WholeNumberAt(std::string_view line, std::int32_t first, std::int32_t count, double& value) {
    std::int32_t last = first + count - 1;
    // The field grows only while its last character and the next one are both digits. A field
    // 17..36 with digits in 36 and 37 becomes 17..37; one that ends in a blank stays as it is, so
    // a neighbouring number is not joined to it.
    while (std::isdigit(static_cast<unsigned char>(CharAt(line, last))) &&
           std::isdigit(static_cast<unsigned char>(CharAt(line, last + 1))))
        ++last;
    return TryNumber(Chars(line, first, last), value);
}

// The energy of a "FINAL ... ENERGY IS" line by the column of its first ".".
bool FinalEnergyOfLine(std::string_view line, double& value) {
    // The point's column tells which form of the line was printed: 26 selects the field 17..36, 30
    // selects 21..40, 37 selects 30..47, and any other column falls back to 26..43.
    switch (FirstPos(line, '.')) {
        case 26: return WholeNumberAt(line, 17, 20, value);
        case 30: return WholeNumberAt(line, 21, 20, value);
        case 37: return WholeNumberAt(line, 30, 18, value);
        default: return WholeNumberAt(line, 26, 18, value);
    }
}

// The first line of from..to with "FINAL" at column 2 that contains "ENERGY IS".
std::int32_t FindFinalEnergyLine(const TParserList& list, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = std::max(from, 0); i <= to && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        // The words between "FINAL" and "ENERGY IS" vary with the method, so they are not
        // compared.
        if (At(line, "FINAL", 2) && line.find("ENERGY IS") != std::string_view::npos) return i;
    }
    return -1;
}

// Takes the energy of the final-energy line `line` into the step; true when it reads.
bool TakeFinalEnergy(TStepGeometry& step, const TParserList& list, std::int32_t line) {
    double energy = 0;
    // An energy the step already has is replaced by this one.
    step.FHasEnergy = FinalEnergyOfLine(list.AnsiLine(line), energy);
    if (!step.FHasEnergy) return false;
    step.FEnergy = energy;
    AppendLine(step, list, line);
    return true;
}

// The final SCF energy of an angstrom step: the last "DENSITY CONVERGED" of the window and
// the "FINAL ... ENERGY IS" line before the timing line after it.
void ReadFinalEnergy(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    // The search runs upwards from lastline, so it meets the last converged SCF of the window
    // first.
    const std::int32_t converged = list.FindCopyFromToUD("DENSITY CONVERGED", 11, lastline, cur);
    if (converged < 0) return;
    std::int32_t found = -1;
    // The timing line must come within 25 lines. It closes the search for the energy line, so that
    // a "FINAL" line of a later part of the output is not taken.
    const std::int32_t timing = list.FindCopiesFromTo({"TOTAL WALL CLOCK TIME", "CPU        TIME"}, {2, 2}, 2,
                                                      converged + 1, converged + 25, found);
    if (timing < 0) return;
    const std::int32_t line = FindFinalEnergyLine(list, converged + 1, timing - 1);
    if (line >= 0) TakeFinalEnergy(step, list, line);
}

// One coordinate table of slot o whose heading is `head`: rows from head + 3, one per atom
// of the slot. Returns the last row (head when the slot has no atoms).
std::int32_t ReadAngsTable(TStepGeometry& step, const TParserList& list, std::int32_t head, std::int32_t o) {
    const std::int32_t n = SlotCount(step, o);
    // Returning the heading line lets the loop in ReadAngs go on from the line below it.
    if (n <= 0) return head;
    const std::int32_t first = head + 3;
    const std::int32_t last = first + n - 1;
    // Checked before anything is stored, so a table cut short leaves its slot untouched, and
    // tables read earlier stay in the step.
    if (last >= list.Count()) throw Exception("The coordinate table runs past the end of the text");
    const TVectsArray coords = list.ExtractCoordsColumn(first, last, 17, 15, 32, 15, 47, 15);
    step.SetSourceCoords(o, coords);
    step.AddSourceLineStrip(list, first, last);
    return last;
}

// The path-distance block of an IRC point: its energy and path distance.
void ReadPathDistance(TStepGeometry& step, const TParserList& list, std::int32_t& cur, std::int32_t lastline) {
    std::int32_t first = cur;
    std::int32_t last = lastline;
    if (!CopyBlocks(step, list, cBlockD, first, last)) return;
    // Searched upwards, so the last "TOTAL ENERGY" line of the block counts.
    const std::int32_t te = list.FindCopyFromToUD("TOTAL ENERGY", 11, last, first);
    double energy = 0;
    step.FHasEnergy = te >= 0 && NumberAt(list.AnsiLine(te), 36, 14, energy);
    if (step.FHasEnergy) step.FEnergy = energy;
    const std::int32_t dist = list.FindCopyFromTo("AT PATH DISTANCE STOTAL", 11, first, last);
    double distance = 0;
    if (dist >= 0 && NumberAt(list.AnsiLine(dist), 36, 10, distance)) {
        // Tag 1 says that TempVal holds a path distance; it is set only when the number reads.
        step.Tag = 1;
        step.TempVal = distance;
    }
    // Moves the caller's position to the block's end, so coordinate tables are looked for after
    // it.
    cur = last;
}

// `cur` marks how far the window has been used. Several parts can give an energy and a later one
// replaces an earlier: path distance block or populations, then the final SCF energy, then the
// "ENERGY=" line. The order of the calls is therefore part of the result.
void ReadAngs(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
              std::int32_t format) {
    // One line before the window, so that cur + 1 is begline when no summary block moves it.
    std::int32_t cur = begline - 1;

    // Summary blocks of IRC points.
    if (format == cGamessStepIrcSegmentEnd) {
        for (const TSummaryBlock* block : {&cBlockA, &cBlockB}) {
            // These two blocks are printed above the window, so the 21 lines before it are
            // searched: begline 500 gives 479..499. They do not move `cur`.
            std::int32_t first = std::max(begline - 21, 0);
            std::int32_t last = begline - 1;
            CopyBlocks(step, list, *block, first, last);
        }
        std::int32_t first = cur;
        std::int32_t last = lastline;
        if (CopyBlocks(step, list, cBlockC, first, last)) cur = last;
    }
    if (format == cGamessStepIrcSegmentEnd || format == cGamessStepIrcNew) ReadPathDistance(step, list, cur, lastline);

    // The coordinate tables.
    const bool stopatall = format == cGamessStepPlain || format == cGamessStepIrcNew;
    std::int32_t from = cur + 1;
    // Tables are read until the kind that closes this format has been taken. A table of the other
    // kind met on the way fills its own slot, so a step may end up with both.
    while (from <= lastline) {
        std::int32_t o = -1;
        const std::int32_t head = list.FindCopiesFromTo({cAllAtomsTable, cUniqueAtomsTable}, {2, 2}, 2, from, lastline, o);
        if (head < 0) break;
        from = ReadAngsTable(step, list, head, o) + 1;
        if ((stopatall && o == 0) || (!stopatall && o == 1)) break;
    }

    // After the tables, because the combined slot copies the coordinates of slot 0.
    if (JobHasQMMM(step)) FindReadQMMMCoordsFromGamessList(step, list, begline, lastline);
    // Without coordinates in either slot the rest is skipped, and the source range is not set.
    if (!step.HasOrient(0) && !step.HasOrient(1)) return;

    {
        // The SCF reader narrows the window it is given, so it gets copies; the later parts still
        // need the full one.
        std::int32_t first = begline;
        std::int32_t last = lastline;
        FindReadSCFCyclesFromGamessList(step, list, first, last);
    }
    if (format != cGamessStepIrcOld) {
        std::int32_t first = begline;
        std::int32_t last = lastline;
        // Must run before the gradient reader, which takes the energy of the "ENERGY=" line only
        // when the step has none yet. It searches from begline, while the gradient is searched
        // from `cur`.
        FindReadPopFromGamessList(step, list, first, last);
        std::int32_t gfirst = cur;
        std::int32_t glast = lastline;
        FindReadGradFromGamessList(step, list, gfirst, glast);
    } else {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        // Older IRC points carry both blocks inside the window, and the second is searched from
        // where the first ended.
        if (CopyBlocks(step, list, cBlockA, first, last)) cur = last;
        first = cur;
        last = lastline;
        if (CopyBlocks(step, list, cBlockB, first, last)) {
            // The two blanks after the word keep "ENERGY=" lines from matching.
            const std::int32_t line = list.FindCopyFromTo("ENERGY  ", 2, first, last);
            double energy = 0;
            step.FHasEnergy = line >= 0 && NumberAt(list.AnsiLine(line), 42, 14, energy);
            if (step.FHasEnergy) step.FEnergy = energy;
        }
    }

    ReadFinalEnergy(step, list, cur, lastline);

    {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        FindReadTDDFTFromGamessList(step, list, first, last);
    }

    const std::int32_t eline = list.FindCopyFromTo("ENERGY=", 26, cur, lastline);
    if (eline >= 0) {
        const std::string_view line = list.AnsiLine(eline);
        // Only a point in column 41 shows that the number fills columns 33..48. In any other form
        // the line is still copied to the abstract, but the energy is left alone.
        if (FirstPos(line, '.') == 41) {
            double energy = 0;
            step.FHasEnergy = NumberAt(line, 33, 16, energy);
            if (step.FHasEnergy) step.FEnergy = energy;
        }
        AppendLine(step, list, eline);
    }
    step.sourcebeg = begline;
    step.sourcelast = lastline;
}

// Reads the input table first, then the SCF, excited states, populations and gradient, and falls
// back on the final SCF energy. Unlike ReadAngs it goes on without coordinates when the job has
// QM/MM.
void ReadBohr(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t n = SlotCount(step, 0);
    step.SetSourceCoordsCount(0, n);
    std::int32_t cur = begline;
    const std::int32_t head = list.FindCopyFromTo(cBohrTable, 12, begline, lastline);
    if (head < 0) {
        step.SetSourceCoordsCount(0, 0);  // no table: no coordinates
        if (!JobHasQMMM(step)) return;
    } else if (n > 0) {
        const std::int32_t first = head + 1;
        const std::int32_t last = first + n - 1;
        step.sourcebeg = first;
        if (last >= list.Count()) {
            // The slot was sized for n atoms above; emptying it before the throw keeps positions
            // that were never read out of the step.
            step.SetSourceCoordsCount(0, 0);
            throw Exception("The input coordinate table runs past the end of the text");
        }
        // Fields of 17 columns with gaps of three between them: 17..33, 37..53 and 57..73. The
        // rows follow the header directly.
        TVectsArray coords = list.ExtractCoordsColumn(first, last, 17, 17, 37, 17, 57, 17);
        // Coordinates are kept in angstrom throughout the step, so the bohr values are converted
        // before they are stored.
        for (std::int32_t i = 0; i < coords.Count(); ++i) coords[i] = coords[i].GetMultVect(cBohrToAngs);
        step.SetSourceCoords(0, coords);
        step.AddSourceLineStrip(list, first, last);
        cur = last;
    }

    // After slot 0 is filled, since the combined slot starts with those coordinates.
    if (JobHasQMMM(step)) FindReadQMMMCoordsFromGamessList(step, list, begline, lastline);

    std::int32_t scfend = -1;
    {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        if (FindReadSCFCyclesFromGamessList(step, list, first, last)) {
            // Excited states and the gradient are searched after the SCF table. `scfend` remembers
            // the same line and stays -1 without a table, which rules out the fallback below.
            cur = last;
            scfend = last;
        }
    }
    {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        FindReadTDDFTFromGamessList(step, list, first, last);
    }
    {
        std::int32_t first = begline;
        // The populations get the whole window again, not the part after `cur`.
        std::int32_t last = lastline;
        FindReadPopFromGamessList(step, list, first, last);
    }
    {
        std::int32_t first = cur;
        std::int32_t last = lastline;
        FindReadGradFromGamessList(step, list, first, last);
    }
    // Nothing above gave an energy (a run without energy components, such as a
    // semi-empirical or coupled-cluster run): the final SCF energy after the first SCF table.
    if (!step.FHasEnergy && scfend >= 0) {
        // Only the 25 lines after the SCF table are searched, cut to the window, so that a distant
        // energy line is not taken.
        const std::int32_t line = FindFinalEnergyLine(list, scfend, std::min(scfend + 25, lastline));
        if (line >= 0) TakeFinalEnergy(step, list, line);
    }
    // The source range ends with the last table that moved `cur`: the SCF table, else the
    // coordinates.
    step.sourcelast = cur;
}

// The energy gradient table whose rows follow a header, in one of four layouts.
struct TGradLayout {
    // Start column and width of each component.
    std::int32_t x, xw, y, yw, z, zw;
};

// Finds the header, then the first row, and only then fixes the layout, because one header text
// can stand above rows of different widths.
void ReadGrad(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t from = begline;
    if (!step.FHasEnergy) {
        const std::int32_t eline = list.FindCopyFromTo("ENERGY=", 26, begline, lastline);
        if (eline >= 0) {
            double energy = 0;
            step.FHasEnergy = NumberAt(list.AnsiLine(eline), 33, 16, energy);
            if (step.FHasEnergy) step.FEnergy = energy;
            AppendLine(step, list, eline);
            step.SearchConspect(list, {"Dipole moment"}, {2}, {0}, 1, eline, eline + 2);
            // The gradient header is looked for after the energy line and the dipole text that
            // goes with it.
            from = eline + 2;
        }
    }

    // The first three layouts below belong to these headers by index. The fourth has no header of
    // its own and is chosen by its rows.
    static constexpr std::string_view headers[] = {"ATOM     ZNUC       DE/DX         DE/DY         DE/DZ",
                                                   "ATOM               DE/DX          DE/DY          DE/DZ",
                                                   "GRADIENT OF THE ENERGY"};
    static constexpr std::int32_t columns[] = {9, 11, 26};
    static constexpr TGradLayout layouts[] = {
        {22, 14, 36, 14, 50, 14}, {25, 14, 40, 15, 55, 15}, {17, 18, 35, 18, 53, 18}, {24, 14, 38, 14, 52, 14}};
    std::int32_t layout = -1;
    const std::int32_t head = list.FindCopiesFromTo(headers, columns, 3, from, lastline, layout);
    if (head < 0) return;
    // The first row must come within five lines of the header, which allows for headings and blank
    // lines between them.
    const std::int32_t until = std::min(head + 5, lastline);
    std::int32_t first = -1;
    for (std::int32_t i = head; i <= until && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Layout 0 is known by atom number 1 in column 3, the other two by a decimal point in a
        // fixed column: 44 lies inside the y field 40..54, and 25 inside the x field 17..34.
        if ((layout == 0 && CharAt(line, 3) == '1') || (layout == 1 && CharAt(line, 44) == '.') ||
            (layout == 2 && CharAt(line, 25) == '.')) {
            first = i;
            break;
        }
    }
    if (first < 0) {
        // Second try for headers 0 and 2, as header 1 has just been tested with this same column.
        // A point in column 44 then means layout 3, whose y field is 38..51.
        for (std::int32_t i = head; i <= until && i < list.Count(); ++i)
            if (CharAt(list.AnsiLine(i), 44) == '.') {
                first = i;
                layout = 3;
                break;
            }
    }
    if (first < 0) return;
    const std::int32_t n = SlotCount(step, 0);
    if (n <= 0) return;
    const std::int32_t last = first + n - 1;
    // An energy taken above stays in the step when this throws.
    if (last >= list.Count()) throw Exception("The gradient table runs past the end of the text");
    const TGradLayout& l = layouts[layout];
    TVectsArray grad = list.ExtractCoordsColumn(first, last, l.x, l.xw, l.y, l.yw, l.z, l.zw);
    // The sign is turned here, so a printed 0.01 is stored as -0.01.
    for (std::int32_t i = 0; i < grad.Count(); ++i) grad[i] = grad[i].MinVect();
    // Sets up the step's vector set, so it must come before Grads[0] is assigned.
    step.SetUsualGradient();
    step.EditGradients().Grads[0] = std::move(grad);
    step.AddSourceLineStrip(list, first, last);

    std::int32_t gfirst = last + 1;
    std::int32_t glast = lastline;
    // The result is not needed: the lookup below goes to the abstract, where the copied lines now
    // stand.
    CopyBlocks(step, list, cBlockG, gfirst, glast);
    const TParserList& d = step.Description;
    const std::int32_t mg = d.FindCopyFromTo("MAXIMUM GRADIENT", 11, 0, d.Count() - 1);
    if (mg >= 0) {
        const std::string_view line = d.AnsiLine(mg);
        double maxg = 0;
        double rmsg = 0;
        // The maximum is read from columns 29..39 and the RMS from 58..67. Both must read, or
        // neither is stored.
        step.FHasMaxRMSGradient = NumberAt(line, 29, 11, maxg) && NumberAt(line, 58, 10, rmsg);
        if (step.FHasMaxRMSGradient) {
            step.FMaxGradient = maxg;
            step.FRMSGradient = rmsg;
        }
    }
}

// Clears the step and the values a window sets that the step's Clear keeps.
void ResetStep(TStepGeometry& step) {
    step.Clear();
    step.FHasMaxRMSGradient = false;
    step.FHasLambdas = false;
    step.FHasLambdaDeltaEnergy = false;
    // Otherwise a step that is read again could keep the path distance of its earlier reading.
    step.TempVal = 0;
    if (step.HasGrad()) step.EditGradients().GradsCount = 0;
}

}  // namespace

void FindReadFromGamessListAngs(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline, std::int32_t format) {
    ResetStep(step);
    try {
        // What was stored before an exception stays in the step, which is then marked by the
        // handler.
        ReadAngs(step, list, begline, lastline, format);
    } catch (const std::exception&) {
        MarkSignificantError(step);
    }
}

void FindReadFromGamessListBohr(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline) {
    ResetStep(step);
    try {
        ReadBohr(step, list, begline, lastline);
    } catch (const std::exception&) {
        MarkSignificantError(step);
    }
}

void FindReadFromGamessListAngs(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline) {
    FindReadFromGamessListAngs(static_cast<TStepGeometry&>(geometry), list, begline, lastline, cGamessStepPlain);
    geometry.WatchExisting();
}

void FindReadFromGamessListBohr(TMainGeometry& geometry, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline) {
    // The cast selects the overload for a step. Without it this function would call itself without
    // end.
    FindReadFromGamessListBohr(static_cast<TStepGeometry&>(geometry), list, begline, lastline);
    // Reached after a failed reading too, since the step reader keeps its exceptions to itself.
    geometry.WatchExisting();
}

bool FindReadGradFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline) {
    try {
        // ReadGrad takes the window by value, so the caller's variables do not change. Catching
        // here lets ReadAngs go on to the final energy when the gradient table fails.
        ReadGrad(step, list, begline, lastline);
    } catch (const std::exception&) {
        MarkSignificantError(step);
    }
    return false;
}

}  // namespace qm
