// Text dumps of ADF TAPE41 files (grids of orbitals, densities and potentials with the
// atoms) and TAPE21 files (the molecule).
//
// Every stored variable of a dump is a marker line (the section or variable name at
// column 1, padded with blanks), a count line whose first 10 characters hold the number
// of values, and the values: reals three a line, integers eight a line, texts in lines
// of 80 characters. Values are taken as the blank-separated words of their lines (the
// field widths differ between the programs that write dumps). Lengths are bohr.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// Turns the text dump of a grid file into one cube job for each grid that can be placed, or the
// dump of a molecule into a single job. One search finds the marker lines, and the reader then
// handles them one by one, keeping what it has learnt in its fields. Hence the grid description
// has to come before the grids, and the occupations before the orbitals they label. Cube jobs are
// added during this pass, but their atoms and titles are completed after it, when the coordinates
// are known. A value that does not read sets one shared flag, which marks the jobs the reader
// added.
enum TMarker : std::int32_t {
    mStartPoint,
    mPointsX,
    mPointsY,
    mPointsZ,
    mXVector,
    mYVector,
    mZVector,
    mOrbitalsCount,
    mThree,
    mXyzNuc,
    mXyz,
    mQtch,
    mOccupations,
    mSCF,
    mLocOrb,
    mDensity,
    mCoulpot,
    mKinetic,
    mXCPot,
    mGrid,
    mAtomType,
    mFragmentIndex,
    mLabels,
    mMarkersCount
};

// The order must match TMarker, because the search reports an index into this array and Read casts
// it to the enum. The trailing blanks in "xyz  " keep it from also matching a line that starts
// with "xyznuc".
constexpr std::array<std::string_view, mMarkersCount> cMarkers{
    "Start_point", "nr of points x", "nr of points y", "nr of points z", "x-vector", "y-vector",
    "z-vector", "nr of orbitals", "3", "xyznuc", "xyz  ", "qtch", "Occupations", "SCF", "LocOrb",
    "Density", "Coulpot", "Kinetic Energy Density", "XCPot", "Grid ", "atomtype",
    "fragment and atomtype index", "labels"};

// One element name of a text variable takes 160 characters: two lines.
constexpr std::int32_t cNameLength = 160;

// Serves one list only: the fields carry values from marker to marker and nothing resets them, so
// a second Read would mix two dumps.
class TTape41Reader {
public:
    // Both arguments are kept as references and must outlive the reader.
    TTape41Reader(TResultData& store, const TParserList& list) : FStore(store), FList(list) {}

    void Read() {
        const std::int32_t last = FList.Count() - 1;
        // Column 1 for every marker, so a name inside a line of values is not taken for a header.
        const std::vector<std::int32_t> firstchars(mMarkersCount, 1);
        TIntArray nums;
        TIntArray lines = FList.FindAllCopiesFromTo(TSearchStrings(cMarkers), TSearchColumns(firstchars),
                                                    mMarkersCount, 0, last, nums);
        const auto has = [&nums](TMarker m) {
            for (std::int32_t i = 0; i < nums.Count(); ++i)
                if (nums[i] == m) return true;
            return false;
        };
        // A molecule dump is recognised by its coordinates and atom index without a grid section.
        // Everything else is treated as a grid file.
        const bool tape21 = has(mXyz) && has(mFragmentIndex) && !has(mGrid);
        if (tape21) {
            TIntArray keptlines;
            TIntArray keptnums;
            // Only these three variables are used from a molecule dump. Others, such as labels or
            // qtch, could otherwise fill FElements from a different source.
            for (std::int32_t i = 0; i < nums.Count(); ++i)
                if (nums[i] == mXyz || nums[i] == mAtomType || nums[i] == mFragmentIndex) {
                    keptlines.Add(lines[i]);
                    keptnums.Add(nums[i]);
                }
            lines = keptlines;
            nums = keptnums;
        } else if (lines.Count() < 11) {
            // With fewer than 11 marker lines nothing is read and no job is added. A molecule dump
            // skips this test, since its kept markers may be as few as two.
            return;
        }
        // The store may already hold jobs. FinishTape41 starts from this index and leaves the
        // earlier ones alone.
        const std::int32_t firstjob = FStore.JobsCount();
        for (std::int32_t i = 0; i < lines.Count(); ++i) {
            try {
                ReadMarker(static_cast<TMarker>(nums[i]), lines[i]);
            } catch (const std::exception&) {
                // A count or value that does not read ends that variable (or grid); the
                // file is marked and the next variables are read.
                FNotProperly = true;
            }
        }
        if (tape21)
            FinishTape21();
        else
            FinishTape41(firstjob);
    }

private:
    // ---- Values under a marker.

    // The number of values under the marker (first 10 characters of the next line).
    std::int32_t GetDigitsCount(std::int32_t headerpos) const {
        // The count may be a number of characters rather than of values: see ElementNames.
        const std::int32_t count = StrToInt(FList.AnsiLine(headerpos + 1).substr(0, 10));
        // The list index is 0-based, so headerpos + 1 in the message is the marker's line number
        // counted from 1.
        if (count < 0) throw EConvertError("Negative count under line " + std::to_string(headerpos + 1));
        return count;
    }
    // The `perline` words of the value line of value `valnum`.
    std::string_view Word(std::int32_t headerpos, std::int32_t valnum, std::int32_t perline) {
        // The values begin two lines below the marker, after the count line. Value 7 at three a
        // line is word 1 (the second) of line headerpos + 4.
        const std::int32_t line = headerpos + 2 + valnum / perline;
        // The last split line is kept. A grid is read value after value, so each of its lines is
        // split once and not once for every word.
        if (line != FWordsLine) {
            FWords.clear();
            if (line < FList.Count()) SplitWords(FList.AnsiLine(line), FWords);
            FWordsLine = line;
        }
        const auto k = static_cast<std::size_t>(valnum % perline);
        // A short line, or one past the end of the text, gives an empty word here instead of an
        // access out of range.
        return k < FWords.size() ? FWords[k] : std::string_view();
    }
    double GetFloatVal(std::int32_t headerpos, std::int32_t valnum) {
        return StrToFloat(Word(headerpos, valnum, 3));
    }
    // Lenient form used for the occupations, which only decorate a job's name, so a bad one need
    // not stop the reading.
    double GetFloatValSafe(std::int32_t headerpos, std::int32_t valnum) {
        return SafeStrToFloat(Word(headerpos, valnum, 3), 0);
    }
    std::int32_t GetIntVal(std::int32_t headerpos, std::int32_t valnum) {
        return StrToInt(Word(headerpos, valnum, 8));
    }
    // The count under the marker when its values are in the text (`perline` a line).
    std::int32_t CheckedCount(std::int32_t headerpos, std::int32_t perline) const {
        const std::int32_t count = GetDigitsCount(headerpos);
        // Rounds up to whole lines: 7 reals at three a line give (7 - 1) / 3 + 1 = 3. The 64-bit
        // type keeps the sum in the next test from overflowing with a huge count.
        const std::int64_t lines = count > 0 ? (std::int64_t{count} - 1) / perline + 1 : 0;
        if (headerpos + 1 + lines > FList.Count() - 1)
            throw EConvertError("The values under line " + std::to_string(headerpos + 1) + " run past the text");
        return count;
    }
    // Element names on the lines 2 + 2i below the marker.
    TIntArray ElementNames(std::int32_t headerpos) const {
        // The count is in characters: 480 means three names, on lines headerpos + 2, + 4 and + 6.
        // The test below asks only for the last name's first line, as its second is not read.
        const std::int32_t count = GetDigitsCount(headerpos) / cNameLength;
        if (headerpos + 2 * std::int64_t{count} > FList.Count() - 1)
            throw EConvertError("The names under line " + std::to_string(headerpos + 1) + " run past the text");
        TIntArray types;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::vector<std::string> words = SeekStrings(FList.AnsiLine(headerpos + 2 + 2 * i));
            // Only the first word of a line names the element. A blank line gives 0, a dummy atom,
            // so the later positions do not shift.
            types.Add(words.empty() ? 0 : AtomTypeNum(words.front()));
        }
        return types;
    }

    // ---- The markers.

    void ReadMarker(TMarker m, std::int32_t line) {
        switch (m) {
            case mStartPoint:
                CheckedCount(line, 3);
                FOrigin = {GetFloatVal(line, 0) * bohrtoangkoef, GetFloatVal(line, 1) * bohrtoangkoef,
                           GetFloatVal(line, 2) * bohrtoangkoef};
                // Set after all three values have been read, so an origin that fails does not
                // count as known and ReadNewCube can refuse the grids.
                FHasOrigin = true;
                break;
            case mPointsX:
            case mPointsY:
            case mPointsZ:
                CheckedCount(line, 8);
                // The difference gives the axis 0, 1 or 2, which needs the three enumerators to
                // stay adjacent and in x, y, z order. The vectors below rely on the same.
                FCounts[m - mPointsX] = GetIntVal(line, 0);
                FHasCount[m - mPointsX] = true;
                break;
            case mXVector:
            case mYVector:
            case mZVector: {
                CheckedCount(line, 3);
                const std::int32_t axis = m - mXVector;
                // Only grids along the coordinate axes are represented. From a y-vector of 0, 0.2,
                // 0 the 0.2 becomes FSteps[1]; a component off the axis is dropped and marks the
                // file as not properly read.
                for (std::int32_t c = 0; c < 3; ++c) {
                    const double v = GetFloatVal(line, c);
                    if (c == axis)
                        FSteps[axis] = v * bohrtoangkoef;
                    else if (!Equal(v, 0.0))
                        FNotProperly = true;
                }
                FHasStep[axis] = true;
                break;
            }
            case mOrbitalsCount:
                CheckedCount(line, 8);
                FOrbitalsCount = GetIntVal(line, 0);
                break;
            // Nothing is stored, but the line still counts towards the 11 markers that Read asks
            // for.
            case mThree: break;
            case mXyzNuc:
            case mXyz: {
                const std::int32_t count = CheckedCount(line, 3);
                // An incomplete last triple is ignored: 7 values give two atoms, starting at
                // values 0 and 3.
                for (std::int32_t i = 0; i + 2 < count; i += 3)
                    FCoords.Add(TVect{GetFloatVal(line, i) * bohrtoangkoef, GetFloatVal(line, i + 1) * bohrtoangkoef,
                                      GetFloatVal(line, i + 2) * bohrtoangkoef});
                break;
            }
            case mQtch:
                // Charges are only a fallback for the element numbers. Labels of the geometry
                // replace them when read later, and are kept when read earlier.
                if (FElements.Count() == 0) {
                    const std::int32_t count = CheckedCount(line, 3);
                    for (std::int32_t i = 0; i < count; ++i) {
                        const double z = std::nearbyint(GetFloatVal(line, i));
                        // A rounded charge outside 0..MaxAtomType, or one that is not a number,
                        // becomes a dummy atom. The test stands before the cast because converting
                        // such a double to an integer is undefined.
                        FElements.Add(z >= 0 && z <= MaxAtomType ? static_cast<std::int32_t>(z) : 0);
                    }
                }
                break;
            case mOccupations: {
                // Limited by the number of orbitals read so far, so without an earlier orbital
                // count no occupations are kept.
                const std::int32_t count = std::min(CheckedCount(line, 3), std::max(FOrbitalsCount, 0));
                FOccupations.clear();
                for (std::int32_t i = 0; i < count; ++i) FOccupations.push_back(GetFloatValSafe(line, i));
                break;
            }
            case mSCF:
            case mLocOrb: {
                std::int32_t orbnum = 0;
                // The section name also heads variables that are no orbitals. These are passed
                // over without marking the file.
                if (line + 1 >= FList.Count() || !T41KHeader(FList.AnsiLine(line + 1), orbnum)) break;
                // Has to be set before ReadNewCube, which copies it into the grid's Tag. Density
                // and potential grids read later carry the number of the last orbital.
                FLastOrbital = orbnum;
                std::string name = std::string(TrimmedView(FList.AnsiLine(line))) + " " + std::to_string(orbnum + 1);
                if (m == mSCF && orbnum < static_cast<std::int32_t>(FOccupations.size()))
                    name += " (occ.=" + FloatToStr(FOccupations[static_cast<std::size_t>(orbnum)]) + ")";
                // The orbital's own line, not the section line, is the one above the count. The
                // three source lines are therefore section, orbital name and count.
                if (TSurfGeometry* grid = ReadNewCube(line + 1, name, line, 3)) {
                    grid->FHasMONum = true;
                    grid->FMONum = orbnum;
                }
                break;
            }
            case mDensity:
            case mCoulpot:
            case mKinetic:
            // Here the marker line itself is the variable name, so the count follows directly and
            // two source lines are enough.
            case mXCPot: ReadNewCube(line, std::string(TrimmedView(FList.AnsiLine(line))), line, 2); break;
            // The section line holds no values, but its presence tells Read that this is no
            // molecule dump.
            case mGrid: break;
            case mAtomType: FAtomTypes = ElementNames(line); break;
            case mFragmentIndex: {
                const std::int32_t count = CheckedCount(line, 8);
                TIntArray elements;
                // Only the second half of the array is used, one atom type per atom: with 6
                // values, numbers 3 to 5 describe three atoms. Types count from 1, so type 1 is
                // FAtomTypes[0]; the atomtype names must have been read before.
                for (std::int32_t i = count / 2; i < count; ++i) {
                    const std::int32_t type = GetIntVal(line, i);
                    if (type >= 1 && type <= FAtomTypes.Count()) {
                        elements.Add(FAtomTypes[type - 1]);
                    } else {
                        // An atom type the list does not name: a dummy atom.
                        elements.Add(0);
                        FNotProperly = true;
                    }
                }
                // Replaced only after the whole loop, so an index that does not read leaves the
                // earlier elements in place.
                FElements = elements;
                break;
            }
            case mLabels:
                // Other sections may have labels too. Only those directly below the "Geometry"
                // line, or on the very first line, name the atoms.
                if (line == 0 || TrimmedView(FList.AnsiLine(line - 1)) == "Geometry") FElements = ElementNames(line);
                break;
            case mMarkersCount: break;
        }
    }

    // Is the line an orbital name, and which orbital (0-based)?
    static bool T41KHeader(std::string_view str, std::int32_t& orbnum) {
        const std::string_view t = TrimmedView(str);
        std::int32_t whole = 0;
        // A bare number counts from 1: "12" is orbital 11.
        if (StringIsSimpleIntDigit(t) && TryStrToInt(t, whole)) {
            orbnum = whole - 1;
            return true;
        }
        // Otherwise the number is what stands between the last point and the last digit. In "A1.7
        // x" the tail is cut back to "7", which gives orbital 6. If other characters remain in
        // between, the conversion fails and the next form is tried.
        const std::size_t point = t.rfind('.');
        if (point != std::string_view::npos) {
            std::size_t lastdigit = t.size();
            while (lastdigit > point + 1 && !CharIsDigit(t[lastdigit - 1])) --lastdigit;
            std::int32_t n = 0;
            if (lastdigit > point + 1 && TryStrToInt(t.substr(point + 1, lastdigit - point - 1), n)) {
                orbnum = n - 1;
                return true;
            }
        }
        // Names with "k=" carry no number that is used, so they all count as orbital 0.
        if (t.find("k=") != std::string_view::npos) {
            orbnum = 0;
            return true;
        }
        return false;
    }

    // One cube job from the values under `nameheader` (its count line follows it); none
    // when the grid cannot be placed or its values are not in the text.
    TSurfGeometry* ReadNewCube(std::int32_t nameheader, const std::string& name, std::int32_t markerline,
                     std::int32_t sourcecount) {
        if (!FHasOrigin || !FHasCount[0] || !FHasCount[1] || !FHasCount[2] || !FHasStep[0] || !FHasStep[1] ||
            !FHasStep[2]) {
            // A grid before its description cannot be placed.
            FNotProperly = true;
            return nullptr;
        }
        // In doubles: three counts of up to 2^31 each overflow any integer product.
        const double total = static_cast<double>(FCounts[0]) * FCounts[1] * FCounts[2];
        // The signs are tested separately because two negative counts give a positive product. The
        // upper limit keeps the int32 value index in range. Surplus values are allowed and
        // ignored.
        if (FCounts[0] < 0 || FCounts[1] < 0 || FCounts[2] < 0 || total > 2147483647.0 ||
            CheckedCount(nameheader, 3) < total) {
            FNotProperly = true;
            return nullptr;
        }
        // Added only after the checks, so a refused grid leaves no empty job. If a value fails in
        // the loops below, the partly filled job stays and is finished and marked like the others.
        TJobData& job = FStore.AddNewJob();
        // The job takes ownership. The reference taken from it remains good, because moving the
        // pointer does not move the geometry.
        auto owned = std::make_unique<TSurfGeometry>(&job);
        TSurfGeometry& grid = *owned;
        job.SetMainGeometry(std::move(owned));
        job.fname = name;
        for (std::int32_t l = markerline; l < markerline + sourcecount && l < FList.Count(); ++l)
            job.AddSourceLine(FList, l);
        grid.SetCubeCoords(FOrigin.x, FOrigin.y, FOrigin.z, FSteps[0], FSteps[1], FSteps[2], FCounts[0], FCounts[1],
                           FCounts[2]);
        grid.Tag = FLastOrbital;
        // The atom list is still empty here; FinishTape41 fills it.
        grid.FAtomsPointers = &job.fatoms;
        std::int32_t index = 0;
        // The x index runs fastest in the text. In a 2 x 3 x 4 grid the point (1, 2, 3) is value 1
        // + 2 * (2 + 3 * 3) = 23, the last of 24.
        for (std::int32_t z = 0; z < FCounts[2]; ++z)
            for (std::int32_t y = 0; y < FCounts[1]; ++y)
                for (std::int32_t x = 0; x < FCounts[0]; ++x) grid.Value(x, y, z) = GetFloatVal(nameheader, index++);
        return &grid;
    }

    // ---- Finishing.

    // The element numbers fitted to the coordinates read (missing ones are dummies).
    TIntArray AtomsForCoords() {
        // The coordinates decide the number of atoms: three positions with two elements get a
        // dummy as third, and surplus elements are dropped. Either mismatch sets FNotProperly, so
        // callers must run this before they look at the flag.
        TIntArray atoms;
        for (std::int32_t i = 0; i < FCoords.Count(); ++i) atoms.Add(i < FElements.Count() ? FElements[i] : 0);
        if (FElements.Count() != FCoords.Count()) FNotProperly = true;
        return atoms;
    }

    // The atoms and coordinates must be in place before the checks and the bonds, which work on
    // them. The name goes to the geometry last, so that it includes any read-error text.
    void FinishTape21() {
        TJobData& job = FStore.AddNewJob();
        job.ftype = jtsingle;
        job.fatoms = AtomsForCoords();
        job.MainGeometry().Assign(FCoords);
        job.MainGeometry().WatchExisting();
        if (FNotProperly) job.FSignificantReadError = true;
        WatchCorrect(job);
        UnderAssignCoords(job);
        SupplyBonds(job);
        job.fname = "Single point (T21)";
        AddReadErrorStringToName(job);
        job.MainGeometry().Name = job.fname;
    }

    // Gives every cube job of this dump the same atoms and coordinates. These could not be set
    // while reading, as the coordinates may follow the grids in the text.
    void FinishTape41(std::int32_t firstjob) {
        const TIntArray atoms = AtomsForCoords();
        for (std::int32_t j = firstjob; j < FStore.JobsCount(); ++j) {
            TJobData& job = FStore.Job(j);
            auto* grid = dynamic_cast<TSurfGeometry*>(&job.MainGeometry());
            job.ftype = jtcube;
            // The flag belongs to the whole dump, so a grid that read well is marked too when
            // another variable failed.
            job.FSignificantReadError = FNotProperly;
            job.fatoms = atoms;
            job.MainGeometry().Assign(FCoords);
            // Points at the job's own list again, now that this reader adds no more jobs.
            if (grid != nullptr) grid->FAtomsPointers = &job.fatoms;
            job.MainGeometry().sourcebeg = 0;
            job.MainGeometry().sourcelast = FList.Count() - 1;
            job.MainGeometry().existing = true;
            WatchCorrect(job);
            UnderAssignCoords(job);
            SupplyBonds(job);
            if (job.FSignificantReadError) job.fname += cCantReadProperlySuffix;
            job.MainGeometry().Name = job.fname;
        }
    }

    TResultData& FStore;
    const TParserList& FList;
    std::vector<std::string_view> FWords;
    // The list line whose words are in FWords; -1 before the first split.
    std::int32_t FWordsLine = -1;

    // Origin and steps are held in angstrom, already converted. The FHas flags tell a value that
    // was read from the zero it starts with.
    TVect FOrigin;
    bool FHasOrigin = false;
    std::array<std::int32_t, 3> FCounts{};
    std::array<bool, 3> FHasCount{};
    std::array<double, 3> FSteps{};
    std::array<bool, 3> FHasStep{};
    std::int32_t FOrbitalsCount = 0;
    std::vector<double> FOccupations;
    std::int32_t FLastOrbital = 0;
    TVectsArray FCoords;
    // Atomic numbers with 0 for a dummy, in the order of FCoords.
    TIntArray FElements;
    TIntArray FAtomTypes;
    // Once set it is never cleared.
    bool FNotProperly = false;
};

}  // namespace

// Appends to the jobs already in the store. A list of seven lines or fewer is ignored.
void TResultData::AddTape41CubesFromList(const TParserList& list) {
    if (list.Count() <= 7) return;
    TTape41Reader(*this, list).Read();
}

// Clears first, so a list that yields no jobs leaves the store empty.
void TResultData::ReadTape41CubesFromList(const TParserList& list) {
    Clear();
    AddTape41CubesFromList(list);
}

}  // namespace qm
