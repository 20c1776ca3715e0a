// The GAMESS and Firefly output job reader: the order of one reading, the kind of
// computation, the abstract and the finishing of the job.
#include "readers/gaussian_gamess/gamess_job.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "foundation/withtext.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "readers/gaussian_gamess/gamess_atoms.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gamess;

namespace {

constexpr std::string_view cAllAtomsTable = "COORDINATES OF ALL ATOMS ARE (ANGS)";
// Used both to guess the type of a job and to turn an optimization into jtoptfreq.
constexpr std::string_view cFrequencyHeader = "FREQUENCIES IN CM**-1, IR INTENSITIES IN";

// trudge tells such a run from the other jtopt ones, as it has its own step reader and name.
struct TRunType {
    std::string_view keyword;
    tjobtype type;
    bool trudge;
};

// Keywords must be in lower case, since only the text from the output is converted. They are
// compared as beginnings and the first match wins, so a keyword that begins another one must come
// after it.
constexpr std::array<TRunType, 8> cRunTypes{{
    {"energy", jtsingle, false},
    {"hessian", jtfreq, false},
    {"raman", jtfreq, false},
    {"optimize", jtopt, false},
    {"globop", jtopt, false},
    {"irc", jtirc, false},
    {"trudge", jtopt, true},
    {"surface", jtscan, false},
}};

// `text` begins with `keyword` (lower case), letter case ignored.
bool BeginsWithAnyCase(std::string_view text, std::string_view keyword) {
    if (text.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i]) return false;
    }
    return true;
}

// The kind of an output without a readable run type.
tjobtype TypeFromContent(const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t first = list.FindCopyFromTo(cAllAtomsTable, 2, begline, lastline);
    // A second coordinate table means that the geometry changed. This is tested before the
    // frequencies, so an optimization followed by frequencies is jtopt here; ReadJob changes it to
    // jtoptfreq later.
    if (first >= 0 && list.FindCopyFromTo(cAllAtomsTable, 2, first + 2, lastline) >= 0) return jtopt;
    if (list.FindCopyFromTo(cFrequencyHeader, 6, begline, lastline) >= 0) return jtfreq;
    return jtsingle;
}

// The summary blocks of the abstract.
void ReadSummaryBlocks(TJobData& job, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    // The arrays are parallel: entry 0 of each belongs to the RUN TITLE block, entry 4 to the MCP
    // one. A new block needs an entry in each array, at the same position.
    static constexpr std::array<std::string_view, 5> starts{"RUN TITLE", "TOTAL NUMBER OF SHELLS",
                                                            "TOTAL NUMBER OF BASIS SET SHELLS", "$CONTRL OPTIONS",
                                                            "THE MCP RUN REMOVES"};
    static constexpr std::array<std::string_view, 5> ends{
        "THE ORDER OF THE PRINCIPAL AXIS IS", "THE NUCLEAR REPULSION ENERGY IS", "THE NUCLEAR REPULSION ENERGY IS", "",
        "THE ADJUSTED NUCLEAR REPULSION"};
    static constexpr std::array<std::int32_t, 5> startcols{6, 2, 2, 6, 2};
    static constexpr std::array<std::int32_t, 5> endcols{2, 2, 2, 0, 2};
    static constexpr std::array<std::int32_t, 5> lines{4, 10, 10, 0, 5};
    static constexpr std::array<std::int32_t, 5> searchfrom{5, 2, 2, 5, 2};
    static constexpr std::array<std::int32_t, 5> searchto{8, 15, 15, 15, 6};
    static constexpr std::array<std::int32_t, 5> decs{0, 0, 0, 1, 0};
    std::int32_t first = from;
    std::int32_t last = lastline;
    job.SearchConspectFromToE(list, starts, ends, startcols, endcols, lines, searchfrom, searchto, decs, 5, 1, false,
                              first, last);
}

// The QM/MM layer property of a geometry: 2 for the QM atoms, 1 for the MM or EFP ones.
void MarkQMMMLayers(const TJobData& job, TStepGeometry& geometry) {
    const TOrient last = job.FOrientsCount - 1;
    // Only slots 1 to 3 are marked. With a single orientation last is 0, and there is no second
    // layer to tell apart.
    if (last < 1 || last > 3) return;
    const std::int32_t index = geometry.AddProp("QM/MM atoms", last, true);
    if (index < 0) return;
    const std::int32_t qm = job.SourceAtoms(0).atoms.Count();
    std::vector<double>& values = geometry.Prop(index).values;
    // The QM atoms come first in the slot: with 3 QM atoms out of 5 the values are 2, 2, 2, 1, 1.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int32_t>(i) < qm ? 2.0 : 1.0;
}

// Has to run after the step readers, whose geometries it marks, and before ReadGamessFreqs, which
// picks its atom list by the first flag set here. That flag follows the job type, so the type must
// be final by then.
void MarkQMMM(TJobData& job) {
    job.FSeveralOrientsForFrequencies = job.JobHasFreq();
    job.FSeveralOrientsForProps = true;
    if (job.MainGeometry().existing) MarkQMMMLayers(job, job.MainGeometry());
    if (job.StartGeometry().existing) MarkQMMMLayers(job, job.StartGeometry());
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) MarkQMMMLayers(job, job.Geometry(i));
}

// One grid geometry per electrostatic-potential point table of the window.
void ReadGrids(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const auto& reader = GamessHandOffs().ReadGrid;
    if (!reader) return;
    const TIntArray lines = list.FindAllCopiesFromTo("NUMBER OF POINTS SELECTED FOR FITTING", 2, begline, lastline);
    for (const std::int32_t line : lines) {
        auto grid = std::make_unique<TSurfGeometry>(&job);
        TStepGeometry& main = job.GetMainGeometry();
        // The reader gets the slot-0 atoms together with the coordinates of the main geometry, so
        // that geometry is first put into orientation 0 to make the two agree.
        main.ApplyOrient(0);
        reader(*grid, list, line, job.SourceAtoms(0).atoms, main, 1);
        grid->FShowWithoutScanBordersAfterMainGeom = true;
        grid->WatchExisting();
        // The job takes over the grid; the pointer is empty from here on.
        job.AddGeometry(std::move(grid));
    }
}

// The order of the calls matters. The type selects the step reader, the atoms are used by the
// frequency and grid readers, and the grids also need the main geometry that the steps supply.
void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline, bool& trudge) {
    trudge = WatchGamessType(job, list, begline, lastline);
    WatchGamessAtoms(job, list, begline, lastline);
    ReadGamessDescription(job, list, begline, lastline);
    const std::int32_t basisline = list.FindCopyFromTo("ATOMIC BASIS SET", 6, begline, lastline);
    if (basisline >= 0)
        if (const auto& reader = GamessHandOffs().ReadBasis) reader(job.FBasisData, list, basisline);

    // Handed to the step readers; the search for a frequency analysis after an optimization then
    // begins at this line.
    std::int32_t curend = begline;
    if (!job.JobTypeHasOpt()) {
        FindReadFromGamessListBohr(job.MainGeometry(), list, begline, lastline);
        job.MainGeometry().Name = "Single point geometry (bohr)";
    } else if (job.ftype == jtopt && trudge) {
        ReadGamessTrudge(job, list, begline, lastline, curend);
    } else if (job.ftype == jtopt || job.ftype == jtscan) {
        ReadGamessOptSteps(job, list, begline, lastline, curend);
    } else if (job.ftype == jtirc) {
        ReadGamessIrcSteps(job, list, begline, lastline, curend);
    }
    // Only jtopt is changed, not a scan or an IRC. This must come before the JobHasFreq() tests
    // below, or the frequencies would not be read.
    if (job.ftype == jtopt && list.FindCopyFromTo(cFrequencyHeader, 6, curend, lastline) >= 0) job.ftype = jtoptfreq;
    if (job.FHasQMMM) MarkQMMM(job);
    if (job.JobHasFreq()) ReadGamessFreqs(job, list, begline, lastline);
    ReadGrids(job, list, begline, lastline);
}

void Finish(TJobData& job, bool trudge) {
    SupplyBonds(job);
    // A trudge run that was followed by frequencies is jtoptfreq by now and gets the ordinary name
    // of that type.
    job.fname = job.ftype == jtopt && trudge ? "Trudge optimization" : std::string(JobTypeName(job.ftype));
    if (job.JobTypeHasOpt()) job.UpdateOptGeometriesNames();
    job.FHasOrients = true;
    ApplyOrient(job, job.GetFirstOrient());
    if (job.JobHasFreq()) job.StandCheckZeroFreqsCount();
    WatchCorrect(job);
    // Comes last: it changes the name set above, and the steps before it can still find errors.
    AddReadErrorStringToName(job);
}

}  // namespace

// Sets ftype and returns true for a trudge run only. A run type from the options has precedence;
// the contents of the output decide when none is found or its keyword is not in the table.
bool WatchGamessType(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.ftype = jtsingle;
    const std::int32_t options = list.FindCopyFromTo("$CONTRL OPTIONS", 6, begline, lastline);
    if (options >= 0) {
        std::int32_t found = -1;
        // RUNTYP= may stand at column 26 or 22, and found tells which of the two matched. Only the
        // 20 lines after the options heading are searched.
        const std::int32_t line = list.FindCopiesFromTo({"RUNTYP=", "RUNTYP="}, {26, 22}, 2, options,
                                                        std::min(options + 20, lastline), found);
        if (line >= 0) {
            const std::int32_t column = found == 0 ? 26 : 22;
            // RUNTYP= is 7 characters long, so the value begins at column 33 or 29. The large
            // length takes the rest of the line.
            const std::string_view text = Chars(list.AnsiLine(line), column + 7, 1 << 20);
            for (const TRunType& r : cRunTypes)
                if (BeginsWithAnyCase(text, r.keyword)) {
                    job.ftype = r.type;
                    return r.trudge;
                }
        }
    }
    job.ftype = TypeFromContent(list, begline, lastline);
    return false;
}

void ReadGamessDescription(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t echo = list.FindCopyFromTo("INPUT CARD>", 2, begline, lastline);
    // Without an echoed input the job gets no description, and the point group and electron counts
    // are not looked for either.
    if (echo < 0) return;
    // Moves only when a blank card ends the text. Otherwise the summary blocks are searched from
    // the second line of the window.
    std::int32_t echoend = begline;
    bool text = false;
    for (std::int32_t i = echo; i <= lastline - 2 && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (!At(line, "INPUT CARD>", 2)) break;
        // Blank cards before the first text are passed over; the first blank one after it ends the
        // echo.
        if (!BlankAt(line, 13)) {
            job.fdescription.Add(Chars(line, 13, static_cast<std::int32_t>(line.size())));
            job.AddSourceLine(list, i);
            text = true;
        } else if (text) {
            echoend = i;
            break;
        }
    }
    ReadSummaryBlocks(job, list, echoend + 1, lastline);
    // Both functions search the collected description, not the output, so they must follow
    // ReadSummaryBlocks.
    GetSymFromDescription(job);
    GetABElCountFromDescription(job);
}

void GetSymFromDescription(TJobData& job) {
    job.FHasPointGroup = false;
    const TParserList& d = job.fdescription;
    // The search stops one line before the end, because the order of the axis is read from the
    // line after the match.
    const std::int32_t line = d.FindCopyFromTo("THE POINT GROUP", 2, 0, d.Count() - 2);
    if (line < 0) return;
    std::string symbol = LastString(d.AnsiLine(line));
    for (char& c : symbol)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string order = LastString(d.AnsiLine(line + 1));
    // An order that is not a whole number, or the group C1, leaves the job without a point group.
    if (!StringCanBeIntDigit(order) || symbol.empty() || symbol == "c1") return;
    const std::size_t n = symbol.find('n');
    // The letter n stands for the order of the axis: cnv with order 3 becomes c3v and, after the
    // capital below, C3v. A symbol without n, such as td, ignores the order and becomes Td.
    if (n != std::string::npos) {
        // Order 0 cannot replace the n, so no symbol is made.
        if (order == "0") return;
        symbol.replace(n, 1, order);
    }
    if (symbol == "c1") return;  // CN with order 1: no symmetry either
    if (symbol[0] >= 'a' && symbol[0] <= 'z') symbol[0] = static_cast<char>(symbol[0] - 'a' + 'A');
    job.FHasPointGroup = true;
    job.FPointGroupName = symbol;
}

void GetABElCountFromDescription(TJobData& job) {
    job.FHasAlphaBetaElectronsCount = false;
    const TParserList& d = job.fdescription;
    const std::int32_t last = d.Count() - 1;
    std::int32_t alpha = -1;
    std::int32_t beta = -1;
    if (d.FindCopyFromTo("THE MCP RUN REMOVES", 2, 0, last) >= 0) {
        alpha = d.FindCopyFromTo("NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS", 2, 0, last);
        // The beta text has no KEPT in it and could match a line before the alpha one, so the
        // search starts below that line.
        if (alpha >= 0) beta = d.FindCopyFromTo("NUMBER OF OCCUPIED ORBITALS (BETA )", 2, alpha + 1, last);
    } else {
        alpha = d.FindCopyFromTo("NUMBER OF OCCUPIED ORBITALS (ALPHA)", 2, 0, last);
        beta = d.FindCopyFromTo("NUMBER OF OCCUPIED ORBITALS (BETA )", 2, 0, last);
    }
    if (alpha < 0 || beta < 0) return;
    const std::string_view aline = d.AnsiLine(alpha);
    const std::int32_t eq = FirstPos(aline, '=');
    if (eq < 0) return;
    std::int32_t a = 0;
    std::int32_t b = 0;
    // The beta number is read at the column found in the alpha line, which relies on the two lines
    // being aligned. The job is changed only when both numbers read, so it cannot end up with just
    // one of them.
    if (!TryStrToInt(Field(aline, eq + 1, 5), a) || !TryStrToInt(Field(d.AnsiLine(beta), eq + 1, 5), b)) return;
    job.FAlphaElectronsCount = a;
    job.FBetaElectronsCount = b;
    job.FHasAlphaBetaElectronsCount = true;
}

// Standard exceptions do not leave this function: a failure shows in the job's flags and name.
// Reading and finishing have separate try blocks, so a job that broke off halfway still gets its
// bonds, name and checks.
void ReadFromGamessList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.Clear();
    job.FHasQMMM = false;
    job.FQMMMCoordType = 0;
    job.FSeveralOrientsForFrequencies = false;
    job.FSeveralOrientsForProps = false;
    job.FHasFreqSections = false;
    job.FFreqSectionsCount = 0;
    job.FHasAlphaBetaElectronsCount = false;
    // Declared outside the try block because Finish needs it even when ReadJob throws.
    bool trudge = false;
    try {
        ReadJob(job, list, begline, lastline, trudge);
    } catch (const std::exception&) {
        // Keep what was read; the job is marked as not read properly.
        job.FSignificantReadError = true;
    }
    try {
        Finish(job, trudge);
    } catch (const std::exception&) {
        job.FSignificantReadError = true;
        job.fCorrect = false;
        // Finish may have failed before it set the name, and the error text needs a name to go
        // with.
        if (job.fname.empty()) job.fname = std::string(JobTypeName(job.ftype));
        AddReadErrorStringToName(job);
    }
}

}  // namespace qm
