// Reading cube texts into cube jobs and writing the cube jobs of a store.
#include "results/resultdata_cubes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// Built at its first use, so a reader can be installed even while other source files initialise
// their statics. The returned reference is what SetCubePointsReader replaces in place.
TCubePointsReader& PointsReader() {
    static TCubePointsReader reader;
    return reader;
}

// Grids and atoms are held in angstrom; the writing functions multiply by this to give bohr.
constexpr double cAngsToBohr = 1.8897259885789233;

// The header of a cube text as read, before any job is made.
struct TCubeHeader {
    // Index of the line with the atom count and origin. The three axis lines follow it and the
    // atoms start four lines after it.
    std::int32_t originline = 0;
    std::string title;
    TVect origin;
    std::int32_t counts[3] = {0, 0, 0};
    double steps[3] = {0, 0, 0};
    bool orthogonal = true;
    bool angstrom = false;  // lengths in angstrom (a negative point count)
    TIntArray atoms;
    TVectsArray coords;
    std::vector<std::int32_t> orbitals;  // -1 alone: one grid without number
    std::int32_t datastart = 0;
    bool broken = false;  // a line of atoms or of the orbital list did not read
};

// The words of the origin or an axis line as four numbers; false when there are fewer
// than four or they are not numbers.
bool FourNumbers(std::string_view line, std::int32_t& count, double (&v)[3]) {
    const std::vector<std::string_view> words = WordViewsOf(line);
    if (words.size() < 4) return false;
    double c = 0;
    // A count may also be written as a real, such as 10.0. It must be whole and within 2e9, so the
    // cast cannot overflow; NaN fails the comparison with its own truncation.
    if (!TryStrToInt(words[0], count)) {
        if (!TryStrToFloat(words[0], c) || std::fabs(c) > 2e9 || c != std::trunc(c)) return false;
        count = static_cast<std::int32_t>(c);
    }
    // Counts are taken by their magnitude: the most negative integer has none.
    if (count == std::numeric_limits<std::int32_t>::min()) return false;
    for (int i = 0; i < 3; ++i)
        if (!TryStrToFloat(words[static_cast<std::size_t>(i) + 1], v[i]) || !std::isfinite(v[i])) return false;
    return true;
}

// The origin and axis lines; false when they do not read (no job is made then).
bool ReadBox(const TParserList& list, TCubeHeader& h, std::int32_t& natoms) {
    double origin[3];
    if (!FourNumbers(list.AnsiLine(h.originline), natoms, origin)) return false;
    // The sign is dropped here: whether there is an orbital list is judged later from the lines
    // between the atoms and the data.
    natoms = std::abs(natoms);
    for (int axis = 0; axis < 3; ++axis) {
        double v[3];
        if (!FourNumbers(list.AnsiLine(h.originline + 1 + axis), h.counts[axis], v)) return false;
        // A negative count marks lengths in angstrom.
        if (h.counts[axis] < 0) h.angstrom = true;
        h.counts[axis] = std::abs(h.counts[axis]);
        // Only the diagonal element is the step: the first number for the x axis, the second for
        // y, the third for z. A nonzero number elsewhere makes the box skewed.
        h.steps[axis] = v[axis];
        for (int other = 0; other < 3; ++other)
            if (other != axis && !Equal(v[other], 0.0)) h.orthogonal = false;
    }
    // Scaling waits until all three axes are read, because a negative count on the last one still
    // turns the origin and every step into angstrom.
    const double scale = h.angstrom ? 1.0 : bohrtoangkoef;
    h.origin = {origin[0] * scale, origin[1] * scale, origin[2] * scale};
    for (double& s : h.steps) s *= scale;
    return true;
}

// Atom lines, orbital list and the start of the data. A line that does not read marks
// the header broken and ends it there.
void ReadAtomsAndOrbitals(const TParserList& list, TCubeHeader& h, std::int32_t natoms) {
    const std::int32_t first = h.originline + 4;
    const std::int32_t last = list.Count() - 1;
    // An atom count beyond the lines of the text cannot be right.
    if (static_cast<std::int64_t>(first) + natoms - 1 > last) {
        h.broken = true;
        natoms = std::max(0, last - first + 1);
    }
    const double scale = h.angstrom ? 1.0 : bohrtoangkoef;
    for (std::int32_t i = 0; i < natoms; ++i) {
        const std::vector<std::string_view> words = WordViewsOf(list.AnsiLine(first + i));
        std::int32_t type = 0;
        TVect p;
        // The second word, the nuclear charge, is not read.
        if (words.size() < 5 || !TryStrToInt(words[0], type) || !TryStrToFloat(words[2], p.x) ||
            !TryStrToFloat(words[3], p.y) || !TryStrToFloat(words[4], p.z)) {
            h.broken = true;
            return;
        }
        // An unknown type is kept as 0 rather than skipped, so atoms and coords stay the same
        // length.
        h.atoms.Add(IsValidAtomType(type) ? type : 0);
        h.coords.Add(TVect{p.x * scale, p.y * scale, p.z * scale});
    }
    const std::int32_t afteratoms = first + natoms;
    // Stays in force when no line looks like data; the loop over orbital lines below then has
    // nothing to read.
    h.datastart = afteratoms;
    for (std::int32_t i = afteratoms; i <= last; ++i)
        if (LineIsDataSection(list.AnsiLine(i))) {
            h.datastart = i;
            break;
        }
    for (std::int32_t i = afteratoms; i < h.datastart && !h.broken; ++i) {
        std::vector<std::string_view> words = WordViewsOf(list.AnsiLine(i));
        // The list opens with its own length, which is dropped: "2 5 6" gives orbitals 5 and 6.
        // Continuation lines keep all their words.
        if (i == afteratoms && !words.empty()) words.erase(words.begin());
        for (const std::string_view w : words) {
            std::int32_t num = 0;
            if (!TryStrToInt(w, num)) {
                // Leaves the word loop, and the flag then ends the line loop. Numbers read so far
                // stay, and each still gets a job, marked as a read error.
                h.broken = true;
                break;
            }
            h.orbitals.push_back(num);
        }
    }
}

// The number of values the data block can hold: every value carries a ".".
std::int64_t ValuesPresent(const TParserList& list, std::int32_t from) {
    // Counts points without parsing, which is enough to refuse a box larger than its text before
    // memory is taken for it.
    std::int64_t points = 0;
    for (std::int32_t i = std::max(from, 0); i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        points += std::count(line.begin(), line.end(), '.');
    }
    return points;
}

// Trims blanks and control characters. The cast to unsigned char keeps bytes above 127 from
// comparing as negative and being trimmed too.
std::string Title(std::string_view line) {
    std::string_view t = line;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    // Up to 28 bytes stay whole; a title of 40 becomes its first 26 and two dots, 28 again.
    if (t.size() > 28) return std::string(t.substr(0, 26)) + "..";
    return std::string(t);
}

// One cube job for grid k of the header.
void AddCubeJob(TResultData& store, const TParserList& list, std::int32_t begline, const TCubeHeader& h,
                std::int32_t k, bool valuesfit) {
    TJobData& job = store.AddNewJob();
    for (std::int32_t i = std::max(begline, 0); i < h.originline; ++i) job.fdescription.Add(list.AnsiLine(i));
    job.ftype = jtcube;
    auto owned = std::make_unique<TSurfGeometry>(&job);
    // Taken before the pointer is moved into the job; moving a unique_ptr leaves the object where
    // it is, so the reference stays good.
    TSurfGeometry& grid = *owned;
    job.SetMainGeometry(std::move(owned));
    job.fatoms = h.atoms;
    grid.Assign(h.coords);
    const auto orbcount = static_cast<std::int32_t>(h.orbitals.size());
    const bool readable = valuesfit && !h.broken;
    if (readable) {
        grid.SetCubeCoords(h.origin.x, h.origin.y, h.origin.z, h.steps[0], h.steps[1], h.steps[2], h.counts[0],
                           h.counts[1], h.counts[2]);
        // With no reader installed the values are not read, and this alone does not mark the job
        // as a read error.
        if (const TCubePointsReader& reader = PointsReader()) reader(grid, list, h.datastart, k, orbcount);
    } else {
        // The box is kept; no values are held for a grid the text cannot fill.
        grid.fxbeg = h.origin.x;
        grid.fybeg = h.origin.y;
        grid.fzbeg = h.origin.z;
        grid.fxstep = h.steps[0];
        grid.fystep = h.steps[1];
        grid.fzstep = h.steps[2];
    }
    // The caller puts -1 into an empty list, so k always has an entry.
    const std::int32_t orbnum = h.orbitals[static_cast<std::size_t>(k)];
    grid.Tag = k;
    grid.FHasMONum = orbnum > 0;
    // Orbitals count from 1 in the text and from 0 here: 5 is kept as 4. Zero and negative numbers
    // mean no orbital.
    grid.FMONum = orbnum > 0 ? orbnum - 1 : 0;
    // The grid points at the job's own atom list instead of holding a copy, so the pointer lasts
    // only as long as that job does.
    grid.FAtomsPointers = &job.fatoms;
    grid.sourcebeg = 0;
    grid.sourcelast = list.Count() - 1;
    grid.existing = true;

    if (!readable) job.FSignificantReadError = true;
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    // Skewed axes are read with their diagonal steps only: the grid is not shown as it is.
    if (!h.orthogonal) {
        // Set after the three calls above, so none of them can overwrite it, and before the name
        // gets its error text.
        job.FSignificantReadError = true;
        job.fCorrect = false;
    }
    // Title "water" with orbital 5 gives "water (5)"; the -1 of a single grid leaves the title
    // alone.
    job.fname = orbnum < 0 ? h.title : h.title + " (" + std::to_string(orbnum) + ")";
    AddReadErrorStringToName(job);
    grid.Description.Clear();
    grid.Description.AddStrings(&job.fdescription);
    grid.Name = job.fname;
}

// ---- Writing.

// A line of header numbers placed by column codes (see AppendDigitToStr).
class TLineBuilder {
public:
    // Callers end the integer at column 5 and give the reals 11, 23, 35 and 47, 12 apart: one
    // five-wide field followed by fields of twelve with six decimals.
    TLineBuilder& Int(std::int64_t value, std::int32_t endcolumn) {
        FLine = AppendDigitToStr(FLine, std::to_string(value), endcolumn + 1);
        return *this;
    }
    TLineBuilder& Real(double value, std::int32_t pointcolumn) {
        FLine = AppendDigitToStr(FLine, FormatFixed(value, 6), pointcolumn);
        return *this;
    }
    // Moves the text out, so a builder serves for one line.
    std::string Take() { return std::move(FLine) + '\n'; }

private:
    std::string FLine;
};

// Counts must match exactly, while origin and steps may differ by 1e-6 angstrom each.
bool SameGrid(const TSurfGeometry& a, const TSurfGeometry& b) {
    constexpr double tol = 1e-6;
    return a.fcountx == b.fcountx && a.fcounty == b.fcounty && a.fcountz == b.fcountz &&
           std::fabs(a.fxbeg - b.fxbeg) <= tol && std::fabs(a.fybeg - b.fybeg) <= tol &&
           std::fabs(a.fzbeg - b.fzbeg) <= tol && std::fabs(a.fxstep - b.fxstep) <= tol &&
           std::fabs(a.fystep - b.fystep) <= tol && std::fabs(a.fzstep - b.fzstep) <= tol;
}

// Null when the main geometry is not a grid; CubeJobs filters on this, so its callers can use the
// result directly.
const TSurfGeometry* GridOf(const TJobData& job) {
    return dynamic_cast<const TSurfGeometry*>(&job.MainGeometry());
}

}  // namespace

// Hands back the previous reader so that a caller can restore it later.
TCubePointsReader SetCubePointsReader(TCubePointsReader reader) {
    TCubePointsReader old = std::move(PointsReader());
    PointsReader() = std::move(reader);
    return old;
}

const TCubePointsReader& CubePointsReader() noexcept { return PointsReader(); }

bool StringHasFourDigits(std::string_view line) {
    // The origin line may carry a fifth number, the values per point. After 5 + 3 x 12 = 41
    // columns, a five-wide field ends in column 46; a 1 there is cut off so that the line still
    // counts as four words.
    if (line.size() >= 46 && line[45] == '1') line = line.substr(0, 45);
    const std::vector<std::string_view> words = WordViewsOf(line);
    return words.size() == 4 && StringCanBeIntDigit(words[0]) && withtext::StringCanBeDigit(words[1]) &&
           withtext::StringCanBeDigit(words[2]) && withtext::StringCanBeDigit(words[3]);
}

bool LineIsDataSection(std::string_view line) {
    const auto points = std::count(line.begin(), line.end(), '.');
    // Five points tell data from the header: an atom line written by CubeAtomLines has four, a box
    // line three, an orbital line none.
    if (points < 5) return false;
    // The first point must be among the first five characters, as in "  1.00000E-02", where it is
    // at index 3.
    const std::size_t first = line.find('.');
    if (first == std::string_view::npos || first >= 5) return false;
    // Words with a point pass unchecked, so values run together without a blank are accepted; a
    // word without one must be a number.
    for (const std::string_view w : WordViewsOf(line))
        if (w.find('.') == std::string_view::npos && !withtext::StringCanBeDigit(w)) return false;
    return true;
}

void AppendCubeValue(std::string& out, double value) {
    char buf[32];
    char* end = buf;
    const double a = std::fabs(value);
    // Tiny values become zero because an exponent below -99 would need a third digit; infinities
    // and NaN are written as zero too.
    if (!std::isfinite(value) || a < 1e-99) {
        static constexpr std::string_view zero = "0.00000E+00";
        end = std::copy(zero.begin(), zero.end(), buf);
    } else {
        end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 5).ptr;
        for (char* c = buf; c != end; ++c)
            if (*c == 'e') *c = 'E';
    }
    const auto len = static_cast<std::size_t>(end - buf);
    // Pads to 13 characters: 5.00000E-01 has 11 and gets two blanks, its negative gets one. At
    // least one blank is kept, even for the 13 characters of -1.00000E+100.
    out.append(len < 13 ? 13 - len : 1, ' ');
    out.append(buf, len);
}


// Counts are written as held and lengths in bohr. Each axis line carries its step on the diagonal
// and zeros elsewhere, as a grid here stores one step per axis. The sign of natomsfield is the
// caller's choice: negative announces an orbital list after the atoms.
std::string CubeBoxLines(const TSurfGeometry& g, std::int32_t natomsfield) {
    std::string out;
    out += TLineBuilder()
               .Int(natomsfield, 5)
               .Real(g.fxbeg * cAngsToBohr, 11)
               .Real(g.fybeg * cAngsToBohr, 23)
               .Real(g.fzbeg * cAngsToBohr, 35)
               .Take();
    out += TLineBuilder().Int(g.fcountx, 5).Real(g.fxstep * cAngsToBohr, 11).Real(0, 23).Real(0, 35).Take();
    out += TLineBuilder().Int(g.fcounty, 5).Real(0, 11).Real(g.fystep * cAngsToBohr, 23).Real(0, 35).Take();
    out += TLineBuilder().Int(g.fcountz, 5).Real(0, 11).Real(0, 23).Real(g.fzstep * cAngsToBohr, 35).Take();
    return out;
}

std::string CubeAtomLines(const TSurfGeometry& g, const TIntArray& atoms, std::int32_t natoms) {
    std::string out;
    // The smallest of the three bounds keeps the index inside both the atom list and the
    // coordinates.
    natoms = std::min({natoms, atoms.Count(), g.Count()});
    for (std::int32_t i = 0; i < natoms; ++i) {
        const std::int32_t type = atoms[i];
        out += TLineBuilder()
                   .Int(type, 5)
                   .Real(type, 11)
                   .Real(g[i].x * cAngsToBohr, 23)
                   .Real(g[i].y * cAngsToBohr, 35)
                   .Real(g[i].z * cAngsToBohr, 47)
                   .Take();
    }
    return out;
}

std::string CubeValueText(double value) {
    std::string out;
    AppendCubeValue(out, value);
    return std::string(TrimmedView(out));
}

void TResultData::AddCubesFromFile(const std::filesystem::path& filename) {
    TParserList list;
    const TLoadStatus status = list.LoadFromFile(filename, FSourceFileSize);
    // Raises only if nothing at all was read; lines obtained before a read error are still parsed.
    if (status == TLoadStatus::ReadError && list.Count() == 0)
        throw EFOpenError("Can't read the file " + filename.string() + ": " + list.LoadError());
    AddCubesFromList(list);
}

void TResultData::AddCubesFromList(const TParserList& list) {
    // Two title lines, the origin, three axes, one atom and one line of values make 8; a shorter
    // text adds no job and raises nothing.
    if (list.Count() > 7) AddCubesFromList(list, 0, list.Count() - 1);
}

void TResultData::ReadCubesFromList(const TParserList& list) {
    // Replaces the contents of the store, whereas the AddCubes functions append to them.
    Clear();
    AddCubesFromList(list);
}

void TResultData::AddCubesFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    if (list.Count() == 0) return;
    begline = std::max(begline, 0);
    // A negative or too large last line means the end of the text.
    if (lastline < 0 || lastline > list.Count() - 1) lastline = list.Count() - 1;
    TCubeHeader h;
    // Two title lines normally come before the origin. This position is used when no line in the
    // range looks like an origin, and ReadBox then decides whether it reads.
    h.originline = begline + 2;
    for (std::int32_t i = begline; i <= lastline; ++i)
        if (StringHasFourDigits(list.AnsiLine(i))) {
            h.originline = i;
            break;
        }
    // All three axis lines must exist before ReadBox asks for them.
    if (h.originline + 3 > list.Count() - 1) return;
    h.title = h.originline > 0 ? Title(list.AnsiLine(h.originline - 1)) : std::string();
    std::int32_t natoms = 0;
    if (!ReadBox(list, h, natoms)) return;
    ReadAtomsAndOrbitals(list, h, natoms);
    // Guarantees one grid, and so one job, for a text without an orbital list.
    if (h.orbitals.empty()) h.orbitals.push_back(-1);

    // The grid must be in the text before it is allocated.
    const auto orbcount = static_cast<std::int64_t>(h.orbitals.size());
    // In doubles: three counts of up to 2^31 each overflow any integer product.
    const double pergrid = static_cast<double>(h.counts[0]) * h.counts[1] * h.counts[2];
    const double needed = pergrid * static_cast<double>(orbcount);
    // A grid's points must fit a 32-bit integer, and all grids together must be in the text. A box
    // of 80 x 80 x 80 has 512000 points, so two orbitals need 1024000 values.
    const bool valuesfit =
        pergrid <= 2147483647.0 && needed <= static_cast<double>(ValuesPresent(list, h.datastart));
    // Jobs are made even if the values do not fit; they keep box and atoms and carry the read
    // error.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(orbcount); ++k)
        AddCubeJob(*this, list, begline, h, k, valuesfit);
}

// The pointers belong to the store and hold only while its jobs stay in place.
std::vector<const TJobData*> TResultData::CubeJobs() const {
    std::vector<const TJobData*> jobs;
    for (std::int32_t i = 0; i < JobsCount(); ++i)
        if (const TJobData* job = JobPtr(i); job != nullptr && job->ftype == jtcube && GridOf(*job) != nullptr)
            jobs.push_back(job);
    return jobs;
}

std::int32_t TResultData::SaveAllCubesToFile(const std::filesystem::path& filename) const {
    std::vector<const TJobData*> jobs = CubeJobs();
    std::vector<const TSurfGeometry*> grids;
    std::int32_t leftout = 0;
    for (const TJobData* job : jobs) {
        const TSurfGeometry* grid = GridOf(*job);
        // The first grid accepted sets the box that all later ones are compared with, as the file
        // has a single header.
        if (!grids.empty() && !SameGrid(*grids.front(), *grid)) {
            ++leftout;
            continue;
        }
        // A grid without its values cannot be written.
        if (grid->fValues.size() !=
            static_cast<std::size_t>(grid->fcountx) * static_cast<std::size_t>(grid->fcounty) *
                static_cast<std::size_t>(grid->fcountz)) {
            ++leftout;
            continue;
        }
        grids.push_back(grid);
    }

    TAtomicFileWriter file(filename);
    std::string out;
    const auto flush = [&file, &out] {
        file.Write(out);
        out.clear();
    };
    if (!grids.empty()) {
        const TSurfGeometry& g = *grids.front();
        const TJobData& first = *g.ParentJob();
        out += ' ' + fName + '\n';
        out += " SCF molecular orbitals\n";
        const std::int32_t natoms = std::min(first.fatoms.Count(), g.Count());
        // The negative count announces the orbital list written after the atoms.
        out += CubeBoxLines(g, -natoms);
        out += CubeAtomLines(g, first.fatoms, natoms);
        TIntArray orbitals;
        // The length leads the list, in the place where ReadAtomsAndOrbitals drops a word.
        orbitals.Add(static_cast<std::int32_t>(grids.size()));
        for (const TSurfGeometry* grid : grids) orbitals.Add(grid->Tag + 1);
        // Fifteen numbers to a line, the length included: 20 grids make 21 numbers, in lines of 15
        // and 6.
        for (std::int32_t i = 0; i < orbitals.Count(); i += 15) {
            for (std::int32_t j = i; j < std::min(i + 15, orbitals.Count()); ++j) {
                const std::string num = std::to_string(orbitals[j]);
                out.append(num.size() < 5 ? 5 - num.size() : 1, ' ');
                out += num;
            }
            out += '\n';
        }
        const std::size_t nz = static_cast<std::size_t>(g.fcountz);
        const std::size_t ngrids = grids.size();
        // One pass per column of z values, x being the slowest index. For 2 x 3 x 4 points, col 5
        // and k 3 give index 23, the last of 24.
        for (std::size_t col = 0; col < static_cast<std::size_t>(g.fcountx) * static_cast<std::size_t>(g.fcounty);
             ++col) {
            std::size_t inline_ = 0;
            for (std::size_t k = 0; k < nz; ++k)
                for (std::size_t c = 0; c < ngrids; ++c) {
                    AppendCubeValue(out, grids[c]->fValues[col * nz + k]);
                    if (++inline_ == 6) {
                        out += '\n';
                        inline_ = 0;
                    }
                }
            // Every column starts on a new line: 4 points of 2 grids are 8 values, written as 6
            // and 2.
            if (inline_ != 0) out += '\n';
            // Writing out after about 1 MiB keeps the whole text of a large grid from piling up in
            // memory.
            if (out.size() > (1u << 20)) flush();
        }
    }
    flush();
    // A failed commit raises here, before the warning about left-out grids, which thus speaks only
    // of a file that was written.
    if (!file.Commit()) throw EFCreateError(file.Error());
    if (leftout > 0)
        Ui().ShowWarning(std::to_string(leftout) + " of " + std::to_string(jobs.size()) +
                         " grids were left out of " + filename.filename().string() +
                         ": a cube file holds one grid for all, and their point counts, origin or steps differ "
                         "from the first grid's (or they hold no values).");
    return static_cast<std::int32_t>(grids.size());
}

}  // namespace qm
