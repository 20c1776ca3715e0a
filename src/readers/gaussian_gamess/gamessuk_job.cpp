// The GAMESS-UK output reader.
#include "readers/gaussian_gamess/gamessuk_job.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gamess;

namespace {

// One row of the run type table. ReadRunType compares `text` with the "RUN TYPE" line of the
// abstract and takes the kind, name and `cartesian` flag from the matching row.
struct TUKRunType {
    std::string_view text;  // compared over its whole length at column 44
    tjobtype type;
    std::string_view name;  // empty: the name of the kind
    // True sends ReadOptimization through the "search " sections one by one and makes it take the
    // final geometry from table type 1; false reads the final geometry only.
    bool cartesian;
};

// No text here is a prefix of another, so at most one row can match and the row order is free. A
// new entry must keep this, because the loop in ReadRunType does not stop at the first hit and a
// later match would overwrite an earlier one. The trailing blank in "ci " or "gf " stops it from
// matching a longer word.
constexpr std::array<TUKRunType, 17> cUKRunTypes{{
    {"scf", jtsingle, "", false},
    {"ci ", jtsingle, "Single point (CI)", false},
    {"gf ", jtsingle, "Single point (GF)", false},
    {"tda ", jtsingle, "Single point (TDA)", false},
    {"trans ", jtsingle, "Single point (trans)", false},
    {"response", jtsingle, "Single point (response)", false},
    {"optimize", jtopt, "", false},
    {"saddle", jtopt, "Saddle point optimization", false},
    {"optxyz", jtopt, "Cartesian optimization", true},
    {"hessian", jtfreq, "", false},
    {"raman", jtfreq, "", false},
    {"infrared", jtfreq, "", false},
    {"magnetiz", jtfreq, "", false},
    {"analyse", jtsingle, "Single point (analysis)", false},
    {"force", jtsingle, "Force", false},
    {"polariza", jtsingle, "Polarizability", false},
    {"hyperpol", jtsingle, "Hyperpolarizability", false},
}};

// `count` coordinate rows from `first` in bohr (x, y, z fields of width `w` at the given
// columns), in angstrom; false when a number does not read or the text ends first.
bool ReadBohrRows(const TParserList& list, std::int32_t first, std::int32_t count, std::int32_t xcol,
                  std::int32_t ycol, std::int32_t zcol, std::int32_t w, TVectsArray& coords) {
    // Cleared first, so a failed read leaves an empty array and callers may test Count() instead
    // of the result.
    coords.Clear();
    // The sum is taken in 64 bits so that a large `first` plus `count` cannot wrap round and pass
    // the range check.
    if (count <= 0 || first < 0 || std::int64_t{first} + count > list.Count()) return false;
    try {
        coords = list.ExtractCoordsColumn(first, first + count - 1, xcol, w, ycol, w, zcol, w);
    } catch (const Exception&) {
        coords.Clear();
        return false;
    }
    for (std::int32_t i = 0; i < coords.Count(); ++i) coords[i] = coords[i].GetMultVect(cBohrToAngs);
    return true;
}

// The job's state while it is read.
struct TUKState {
    // The last line consumed so far. Searches mostly start at pos + 1, so a step that moves it
    // decides what the later steps can still find.
    std::int32_t pos = 0;
    std::int32_t pre = -1;        // "prior to orientation" line
    std::int32_t noncoords = -1;  // first row of the non-oriented coordinates
    TVectsArray geometry;         // the molecular geometry (angstrom)
    TVectsArray nonoriented;
    // Line numbers of the atom rows, parallel to `geometry`. They are kept singly because the rows
    // may be separated by other lines.
    std::vector<std::int32_t> atomlines;
    std::string name;
    bool cartesian = false;
};

// Steps 2-6: the molecular geometry and the coordinates before orientation. False when
// the job has no geometry.
bool ReadGeometryTables(TJobData& job, const TParserList& list, std::int32_t lastline, TUKState& st) {
    // This table is optional. When it is present, pos moves past its heading so that the search
    // for "molecular geometry" starts below it.
    st.pre = list.FindCopyFromTo("coordinates (a.u.) - prior to orientation", 31, st.pos + 1, lastline);
    if (st.pre >= 0) st.pos = st.pre + 1;
    const std::int32_t g = list.FindCopyFromTo("molecular geometry", 41, st.pos + 1, lastline);
    if (g < 0) return false;
    const std::int32_t h = FirstLineWithCharAt(list, g + 1, g + 50, lastline, '.', 26);
    if (h < 0) return false;
    const std::int32_t e = list.FindCopyFromTo("**********", 10, h + 1, lastline);
    if (e < 0) return false;

    TIntArray atoms;
    for (std::int32_t i = h; i < e; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Column 26 lies inside the charge field (23 to 27), so a point there marks an atom row;
        // other lines between the first atom and the closing asterisks are skipped.
        if (CharAt(line, 26) != '.') continue;
        std::int32_t charge = 0;
        TVect v;
        const bool numbers = NumberAt(line, 28, 12, v.x) && NumberAt(line, 43, 12, v.y) && NumberAt(line, 58, 12, v.z);
        // A charge that does not read or lies outside 0..MaxAtomType becomes 0 and is a minor
        // error, while a bad coordinate is a significant one. The row is added in both cases,
        // which keeps atoms, geometry and atomlines the same length.
        if (!RoundedAt(line, 23, 5, charge) || charge < 0 || charge > MaxAtomType) {
            charge = 0;
            job.FNonSignificantReadError = true;
        }
        if (!numbers) job.FSignificantReadError = true;
        atoms.Add(charge);
        st.geometry.Add(v.GetMultVect(cBohrToAngs));
        st.atomlines.push_back(i);
    }
    st.pos = e;
    TOrientSlot& slot = job.SourceAtoms(0);
    slot.atoms = atoms;
    slot.existing = true;
    slot.orientname = "\"Molecular geometry\"";

    // Slot 1 reuses the atoms of slot 0, so its coordinate table must have the same number of rows
    // in the same order.
    if (st.pre >= 0) {
        TOrientSlot& other = job.SourceAtoms(1);
        other.atoms = atoms;
        other.existing = true;
        other.orientname = "\"Non-oriented coordinates\"";
        job.FHasOrients = false;
        st.noncoords = FirstLineWithCharAt(list, st.pre + 1, st.pre + 20, lastline, '.', 36);
        if (st.noncoords >= 0) {
            if (!ReadBohrRows(list, st.noncoords, atoms.Count(), 28, 43, 58, 15, st.nonoriented) ||
                st.nonoriented.Count() != atoms.Count())
                job.FSignificantReadError = true;
            // Set even when the rows failed to read, which is why FillFirstGeometry also checks
            // that `nonoriented` is not empty.
            job.FHasOrients = true;
        }
    }
    return true;
}

// Step 7: the job options into the abstract and the kind of computation.
void ReadRunType(TJobData& job, const TParserList& list, std::int32_t lastline, TUKState& st) {
    // The kind stays jtelse when the options block, its "RUN TYPE" line or a known keyword is not
    // found.
    job.ftype = jtelse;
    // Local copies take whatever the search writes to its bounds, so st.pos stays at the end of
    // the geometry table for the steps that follow.
    std::int32_t first = st.pos + 1;
    std::int32_t last = lastline;
    if (!job.SearchConspectFromToE(list, {"JOB OPTIONS in EFFECT"}, {"**********"}, {15}, {2}, {6}, {3}, {15}, {1}, 1,
                                   0, false, first, last))
        return;
    const TParserList& d = job.fdescription;
    const std::int32_t line = d.FindCopyFromTo("RUN TYPE", 4, 0, d.Count() - 1);
    if (line < 0) return;
    // The huge end column means "to the end of the line". A line shorter than a keyword gives a
    // shorter substring, which simply does not match.
    const std::string_view text = Chars(d.AnsiLine(line), 44, 1 << 20);
    for (const TUKRunType& r : cUKRunTypes)
        if (text.substr(0, r.text.size()) == r.text) {
            job.ftype = r.type;
            st.name = std::string(r.name);
            st.cartesian = r.cartesian;
        }
}

// Step 8: the first geometry's coordinates and source lines.
void FillFirstGeometry(TJobData& job, const TParserList& list, TStepGeometry& geometry, const TUKState& st) {
    // Slot 0 gets the molecular geometry and slot 1 the coordinates before orientation, matching
    // the slots filled by ReadGeometryTables.
    geometry.SetSourceCoords(0, st.geometry);
    if (job.FHasOrients && st.noncoords >= 0 && st.nonoriented.Count() > 0) {
        geometry.SetSourceCoords(1, st.nonoriented);
        geometry.AddSourceLineStrip(list, st.noncoords, st.noncoords + st.nonoriented.Count() - 1);
    }
    for (const std::int32_t line : st.atomlines) geometry.AddSourceLine(line, 11, 69);
}

// Step 10: the steps of an optimisation and its final geometry.
void ReadOptimization(TJobData& job, const TParserList& list, std::int32_t lastline, TUKState& st) {
    std::int32_t found = -1;
    const std::int32_t s =
        list.FindCopiesFromTo({"s u m m a r y   o f   s e a r c h     i n f o r m a t i o n", "optimization converged"},
                              {26, 41}, 2, st.pos, lastline, found);
    // Steps are sought only up to the end of the search. Without an end marker they run to the
    // last line, and the main geometry is not read below.
    const std::int32_t optend = s >= 0 ? s : lastline;

    if (st.cartesian) {
        const TIntArray searches = list.FindAllCopiesFromTo("search ", 2, st.pos, optend);
        for (std::int32_t k = 0; k < searches.Count(); ++k) {
            const std::int32_t first = searches[k];
            // A section ends just before the next "search " line. With hits at 100 and 180 and
            // optend at 250, the sections are 100 to 179 and 180 to 250.
            const std::int32_t last = k + 1 < searches.Count() ? searches[k + 1] - 1 : optend;
            TStepGeometry& step = job.GrowGeometries();
            // FindReadCoordsFromGamessUKList overwrites its last line on success, so it gets
            // copies; the population search below still needs the whole section.
            std::int32_t b = first;
            std::int32_t l = last;
            if (!FindReadCoordsFromGamessUKList(step, list, 0, b, l)) {
                // A search without coordinates is no step.
                job.ExtractGeometry(job.GeometriesCount() - 1);
                continue;
            }
            std::int32_t pb = first + 1;
            std::int32_t pl = last;
            FindReadPopFromGamessUKList(step, list, pb, pl);
            step.sourcebeg = first;
            step.sourcelast = last;
        }
        if (job.GeometriesCount() > 0) job.SetStandScanBorders();
    }

    if (s >= 0) {
        st.pos = s;
        TMainGeometry& main = job.MainGeometry();
        if (st.cartesian) {
            std::int32_t b = s;
            std::int32_t l = lastline;
            if (FindReadCoordsFromGamessUKList(main, list, 1, b, l)) st.pos = l;
        } else {
            const std::int32_t t = list.FindCopyFromTo("nuclear coordinates", 41, s + 1, lastline);
            // The table has the same layout as type 0 in FindReadCoordsFromGamessUKList: x, y and
            // z start at 3, 18 and 33, and column 10 falls inside the x field.
            const std::int32_t c = t < 0 ? -1 : FirstLineWithCharAt(list, t + 3, t + 10, lastline, '.', 10);
            if (c >= 0) {
                const std::int32_t n = job.SourceAtoms(0).atoms.Count();
                TVectsArray coords;
                if (!ReadBohrRows(list, c, n, 3, 18, 33, 15, coords) || coords.Count() != n)
                    job.FSignificantReadError = true;
                if (coords.Count() > 0) {
                    main.SetSourceCoords(0, coords);
                    main.AddSourceLineStrip(list, c, c + coords.Count() - 1);
                    st.pos = c + coords.Count() - 1;
                }
            }
        }
        // Starts after the final coordinates when they were read, otherwise after the end marker,
        // so values printed for earlier steps are not taken for the final geometry.
        std::int32_t pb = st.pos + 1;
        std::int32_t pl = lastline;
        FindReadPopFromGamessUKList(main, list, pb, pl);
    }
    job.UpdateOptGeometriesNames();
}

// Step 11: the harmonic modes.
void ReadModes(TJobData& job, const TParserList& list, std::int32_t lastline, const TUKState& st) {
    const std::int32_t atoms = job.SourceAtoms(0).atoms.Count();
    // pos already lies past the populations if ReadJob found them, so only modes printed after
    // that point are read.
    std::int32_t m = list.FindCopyFromTo("harmonic frequencies (", 11, st.pos + 1, lastline);
    if (m < 0) return;
    m = list.FindCopyFromTo("frequencies", 2, m + 2, std::min(m + 10, lastline));
    std::int32_t v = m < 0 ? -1 : FirstLineWithCharAt(list, m + 3, m + 8, lastline, '.', 28);
    // One pass handles a block of up to nine modes: frequencies on line `m`, displacements from
    // line `v`. The loop ends when no further heading or first row turns up close below the block.
    while (m >= 0 && v >= 0) {
        const std::string_view mline = list.AnsiLine(m);
        for (std::int32_t j = 0; j < 9; ++j) {
            // Each mode has a field ten columns wide. For j = 2 it covers 44 to 53, and the
            // decimal point is expected at 48.
            const std::int32_t first = 24 + 10 * j;
            const std::int32_t last = 33 + 10 * j;
            if (CharAt(list.AnsiLine(v), 28 + 10 * j) != '.') continue;
            TFreqGeometry& mode = job.GrowFrequencies();
            double freq = 0;
            mode.FHasFreq = TryNumber(Chars(mline, first, last), freq);
            mode.FFreq = mode.FHasFreq ? freq : 0.0;
            mode.AddSourceLine(m, first, last);
            mode.Name = mode.FHasFreq ? "Frequency " + FloatToStr(freq) : std::string("Frequency ???");
            for (std::int32_t a = 0; a < atoms; ++a) {
                TVect d;
                for (std::int32_t c = 0; c < 3; ++c) {
                    // Three lines per atom, for x, y and z. With three atoms the block covers v to
                    // v + 8, and the y value of the third atom is on v + 7.
                    const std::int32_t line = v + 3 * a + c;
                    double value = 0;
                    // An unreadable displacement counts as zero, so the mode still has one vector
                    // per atom.
                    if (!TryNumber(Chars(list.AnsiLine(line), first, last), value)) value = 0;
                    (c == 0 ? d.x : c == 1 ? d.y : d.z) = value;
                    mode.AddSourceLine(line, first, last);
                }
                mode.Add(d);
            }
        }
        const std::int32_t next = v + 3 * atoms;
        m = list.FindCopyFromTo("frequencies", 2, next + 2, std::min(next + 8, lastline));
        v = m < 0 ? -1 : FirstLineWithCharAt(list, m + 3, m + 8, lastline, '.', 28);
    }
}

void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline, TUKState& st) {
    // One before the first line, because the first search starts at pos + 1 and must include
    // `begline`.
    st.pos = begline - 1;
    // Must come first: it fills the atoms of slot 0, whose count sets the number of rows read from
    // the later tables.
    if (!ReadGeometryTables(job, list, lastline, st)) return;
    ReadRunType(job, list, lastline, st);
    const bool opt = job.JobTypeHasOpt();
    // In an optimisation the first table is only the starting point, and ReadOptimization fills
    // the main geometry. In other jobs it is the main geometry itself.
    TMainGeometry& first = opt ? job.StartGeometry() : job.MainGeometry();
    FillFirstGeometry(job, list, first, st);
    if (!opt) {
        std::int32_t b = st.pos + 1;
        std::int32_t l = lastline;
        if (FindReadPopFromGamessUKList(first, list, b, l)) st.pos = l;
    }
    first.Name = opt ? "Starting geometry" : "Single point geometry";
    if (opt) ReadOptimization(job, list, lastline, st);
    if (job.ftype == jtfreq) ReadModes(job, list, lastline, st);
}

}  // namespace

bool FindReadCoordsFromGamessUKList(TStepGeometry& step, const TParserList& list, std::int32_t tabletype,
                                    std::int32_t& begline, std::int32_t& lastline) {
    // `begline` is not changed, and `lastline` becomes the last coordinate row only on success. An
    // unknown `tabletype` leaves `first` at -1 and gives false.
    std::int32_t first = -1;
    std::int32_t x = 0, y = 0, z = 0, w = 0;
    if (tabletype == 0) {
        const std::int32_t t = list.FindCopyFromTo("nuclear coordinates", 41, begline, lastline);
        if (t >= 0) first = FirstLineWithCharAt(list, t + 3, t + 10, lastline, '.', 10);
        x = 3, y = 18, z = 33, w = 15;
    } else if (tabletype == 1) {
        const std::int32_t t = list.FindCopyFromTo("atom     znuc       x", 9, begline, lastline);
        if (t >= 0) first = FirstLineWithCharAt(list, t + 3, t + 10, lastline, '.', 28);
        x = 22, y = 36, z = 50, w = 14;
    }
    if (first < 0) return false;
    const std::int32_t n = SlotCount(step, 0);
    TVectsArray coords;
    // A table that was found but does not read marks an error and then returns false below, unlike
    // a missing table, which returns false without a mark.
    if (!ReadBohrRows(list, first, n, x, y, z, w, coords) || coords.Count() != n) MarkSignificantError(step);
    if (coords.Count() == 0) return false;
    step.SetSourceCoords(0, coords);
    step.AddSourceLineStrip(list, first, first + coords.Count() - 1);
    lastline = first + coords.Count() - 1;
    step.FOrientNotApplied = true;
    return true;
}

bool FindReadPopFromGamessUKList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                 std::int32_t& lastline) {
    // 1. The energy blocks.
    std::int32_t found = -1;
    {
        // Copies, because the dipole and population searches below still need the caller's range.
        std::int32_t first = begline;
        std::int32_t last = lastline;
        if (step.SearchConspectFromToE(list, {"nuclear energy    =", "electronic energy  ", "electronic energy  "},
                                       {"", "", ""}, {22, 11, 21}, {0, 0, 0}, {4, 5, 4}, {2, 2, 2}, {9, 9, 9},
                                       {1, 1, 1}, 3, 0, false, first, last))
            found = last;
    }

    // 2. The energy, from the abstract.
    {
        // The first block must run before this one: the energy is looked up in the lines it
        // collected in Description, not in the list.
        const TParserList& d = step.Description;
        std::int32_t kind = -1;
        const std::int32_t line = d.FindCopiesFromTo({"total energy       ", "total energy      =", "total energy"},
                                                     {11, 22, 21}, 3, 0, d.Count() - 1, kind);
        if (line >= 0) {
            double energy = 0;
            const std::string_view text = d.AnsiLine(line);
            // The first heading has its number in columns 37 to 57, the other two in 41 to 61, so
            // the index of the matched text picks the field.
            step.FHasEnergy = kind == 0 ? TryNumber(Chars(text, 37, 57), energy) : TryNumber(Chars(text, 41, 61), energy);
            if (step.FHasEnergy) step.FEnergy = energy;
        }
    }

    // 3, 4. The dipole moment.
    const std::int32_t start = found >= 0 ? found + 1 : begline;
    const std::int32_t dline = list.FindCopyFromTo("dipole moments", 18, start, lastline);
    std::int32_t xline = -1;
    if (dline >= 0) {
        step.Description.Add("");
        step.Description.Add(list.AnsiLine(dline));
        xline = list.FindCopyFromTo("x ", 2, dline + 2, std::min(dline + 5, lastline));
    }
    if (xline >= 0) {
        double v[3] = {0, 0, 0};
        bool all = true;
        // TryNumber stands before `&& all` so that each component is read even after one has
        // failed; the dipole counts only if all three read.
        for (std::int32_t k = 0; k < 3; ++k) all = TryNumber(Chars(list.AnsiLine(xline + k), 35, 50), v[k]) && all;
        step.FHasDipole = all;
        if (all) {
            step.FDipole = {v[0], v[1], v[2]};
            for (const std::int32_t l : {xline - 2, xline, xline + 1, xline + 2}) step.Description.Add(list.AnsiLine(l));
            step.Description.Add("");
            step.Description.Add(list.AnsiLine(xline + 4));
            step.Description.Add(list.AnsiLine(xline + 5));
            step.AddSourceLineStrip(list, xline - 2, xline + 5);
        }

        // 5. The gross populations.
        const std::int32_t p = list.FindCopyFromTo("total gross population on atoms", 17, start, lastline);
        const std::int32_t t = p < 0 ? -1 : FirstLineWithCharAt(list, p + 1, p + 3, lastline, '.', 40);
        const std::int32_t n = SlotCount(step, 0);
        if (t >= 0 && n > 0) {
            // Turns a failed read into an empty array, so an unreadable column is dropped by the
            // count check below without losing the other one.
            const auto column = [&](std::int32_t col, std::int32_t width) -> TDoubleArray {
                try {
                    return list.ExtractDoubleColumn(t, t + n - 1, col, width);
                } catch (const Exception&) {
                    return {};
                }
            };
            const TDoubleArray mull = column(34, 12);
            const TDoubleArray low = column(46, 12);
            for (const auto& [values, name] :
                 {std::pair{&mull, "Mull. gross population"}, std::pair{&low, "Low. gross population"}}) {
                if (values->Count() != n) continue;
                const std::int32_t index = step.AddProp(name);
                if (index < 0) continue;
                std::vector<double>& dest = step.Prop(index).values;
                // Bounded by the size of the property's own array as well as by n, so a shorter
                // array is not overrun.
                for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < dest.size(); ++i)
                    dest[static_cast<std::size_t>(i)] = (*values)[i];
            }
            step.AddSourceLineStrip(list, t, t + n - 1);
        }
        // The z row of the dipole becomes the reported end, even if a component did not read or
        // the population table lies further down.
        found = xline + 2;
    }
    // An energy block or a dipole row is enough for success. With neither, `lastline` keeps the
    // caller's value.
    if (found < 0) return false;
    lastline = found;
    return true;
}

void ReadFromGamessUKList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.Clear();
    // Declared outside the try block so that a name found before an exception can still be used at
    // the end.
    TUKState st;
    try {
        ReadJob(job, list, begline, lastline, st);
    } catch (const std::exception&) {
        // What was read before the exception is kept, and the job is still finished below if its
        // geometry table had been stored.
        job.FSignificantReadError = true;
    }
    if (!job.SourceAtoms(0).existing) return;  // no molecular geometry: an empty job
    try {
        SetCorrespondingStandOrientNums(job);
        job.StartGeometry().WatchExisting();
        job.MainGeometry().WatchExisting();
        WatchCorrect(job);
        SupplyBonds(job);
        ApplyOrient(job, 0);
    } catch (const std::exception&) {
        job.FSignificantReadError = true;
        // A failure while finishing also marks the job as not correct, whereas a failure while
        // reading sets only the error flag here.
        job.fCorrect = false;
    }
    // Kinds with an empty table name, such as "scf" or "hessian", get the general name of their
    // type. The error text is added afterwards, since this assignment would overwrite it.
    job.fname = st.name.empty() ? std::string(JobTypeName(job.ftype)) : st.name;
    AddReadErrorStringToName(job);
}

}  // namespace qm
