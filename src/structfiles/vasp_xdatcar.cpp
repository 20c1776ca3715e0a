// The VASP XDATCAR and movie readers: one job per structure.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_store.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/vasp_readers.h"

namespace qm {

using crystaltext::Chars;
using crystaltext::WordNumber;
using crystaltext::Words;

namespace {

constexpr std::string_view kConfigurationMarker = "Direct configuration=";

// The atom types of the structures: each kind's type as often as its count says. Every
// atom has a line of its own: counts beyond the lines of the file give no atoms (false).
bool KindsAtoms(const std::vector<TAtomType>& types, const std::vector<std::int32_t>& counts, std::int32_t lines,
                TIntArray& atoms) {
    std::int64_t total = 0;
    for (const std::int32_t n : counts) total += n;
    if (total > lines) return false;
    for (std::size_t k = 0; k < counts.size() && k < types.size(); ++k)
        for (std::int32_t n = 0; n < counts[k]; ++n) atoms.Add(types[k]);
    return true;
}

std::vector<std::int32_t> ReadCounts(std::string_view line) {
    std::vector<std::int32_t> counts;
    for (const std::string_view word : Words(line)) counts.push_back(std::max(StrToInt(word), 0));
    return counts;
}

TAtomType ElementOf(std::string_view symbol) {
    bool bad = false;
    return crystaltext::CheckedAtomType(GetAtomCharge(symbol), bad);
}

// The fixed fields of a coordinate line (characters 2-13, 14-25, 26-37).
TVect FixedColumnsCoords(std::string_view line) {
    return {StrToFloat(Chars(line, 2, 13)), StrToFloat(Chars(line, 14, 25)), StrToFloat(Chars(line, 26, 37))};
}

// A coordinate line of an XDATCAR: its first three words when they are numbers (files
// written by other programs than VASP align them freely), else the fixed fields.
TVect XDatCarCoords(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    TVect p;
    if (words.size() >= 3 && TryStrToFloat(words[0], p.x) && TryStrToFloat(words[1], p.y) &&
        TryStrToFloat(words[2], p.z))
        return p;
    return FixedColumnsCoords(line);
}

TVect LatticeLine(const TParserList& list, std::int32_t line) {
    const std::vector<std::string_view> words = Words(list.AnsiLine(line));
    return {WordNumber(words, 0), WordNumber(words, 1), WordNumber(words, 2)};
}

// The lattice of three lines from `latline` on, scaled by the line before it when that
// is a number; false (nothing changed) when a line does not begin with three numbers.
bool TryReadLattice(const TParserList& list, std::int32_t latline, TLatticeVects& lattice) {
    TLatticeVects read;
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::vector<std::string_view> words = Words(list.AnsiLine(latline + k));
        TVect& v = read.vects[static_cast<std::size_t>(k)];
        if (words.size() < 3 || !TryStrToFloat(words[0], v.x) || !TryStrToFloat(words[1], v.y) ||
            !TryStrToFloat(words[2], v.z))
            return false;
    }
    double scale = 1;
    if (latline >= 1 && TryStrToFloat(list.AnsiLine(latline - 1), scale)) {
        const double factor = VaspScaleFactor(scale, read);
        for (TVect& v : read.vects) v = MultVect(v, factor);
    }
    lattice = read;
    return true;
}

// The molecule of one structure: the atoms with the converted positions of the lines
// from `first` on.
template <class Coords, class Convert>
TMolData StructureMolecule(const TParserList& list, std::int32_t first, const TIntArray& atoms, Coords coords,
                           Convert convert) {
    TMolData mol;
    for (std::int32_t a = 0; a < atoms.Count(); ++a)
        mol.AddAtom(static_cast<TAtomType>(atoms[a]), convert(coords(list.AnsiLine(first + a))));
    return mol;
}

// Adds the structure as a job and gives its final geometry the source lines.
TJobData& AddStructureJob(TResultData& store, const TMolData& mol, const std::string& name, const TParserList& list,
                          std::int32_t firstline, std::int32_t lastline) {
    store.AddSimpleGeomJob(mol, name, false, true);
    TJobData& job = store.Job(store.JobsCount() - 1);
    job.MainGeometry().AddSourceLineStrip(list, firstline, lastline);
    return job;
}

}  // namespace

void AddVaspXDatCarMultXYZFromList(TResultData& store, const TParserList& list) {
    const std::int32_t n = list.Count();
    const std::int32_t first = list.FindChar('.', 0, n - 1);
    if (first < 0) return;
    const std::int32_t elemline = list.FindCharAbsenseInAnyPositionOrMax('.', first, n - 1);
    // Three lattice lines before the element line; a scale line written with a point
    // stands before them as a fourth line with a point.
    std::int32_t latline = first;
    if (elemline == first + 4)
        latline = first + 1;
    else if (elemline != first + 3)
        return;
    std::vector<TAtomType> types;
    for (const std::string_view symbol : Words(list.AnsiLine(elemline))) types.push_back(ElementOf(symbol));
    const std::vector<std::int32_t> counts = ReadCounts(list.AnsiLine(elemline + 1));
    TIntArray atoms;
    if (!KindsAtoms(types, counts, n, atoms)) return;

    // The header's cell: its numbers must convert.
    TLatticeVects header;
    for (std::int32_t k = 0; k < 3; ++k) header.vects[static_cast<std::size_t>(k)] = LatticeLine(list, latline + k);
    TryReadLattice(list, latline, header);
    const std::string_view elements = TrimmedView(list.AnsiLine(elemline));
    const std::string_view countsline = TrimmedView(list.AnsiLine(elemline + 1));

    const std::int32_t firstnew = store.JobsCount();
    std::int32_t configuration = 0;
    for (std::int32_t p = 0;;) {
        const std::int32_t d = list.FindCopyFromTo(kConfigurationMarker, 1, p, n - 1);
        if (d < 0) break;
        ++configuration;
        // A run with a changing cell writes the header again before each configuration.
        TLatticeVects lattice = header;
        if (d >= 5 && TrimmedView(list.AnsiLine(d - 2)) == elements && TrimmedView(list.AnsiLine(d - 1)) == countsline)
            TryReadLattice(list, d - 5, lattice);
        const TRotMatrix matrix = GetFracToCartRotMatrixFromLatVects(lattice);
        const auto convert = [&matrix](const TVect& p) { return RotateVect(p, matrix); };
        const TMolData mol = StructureMolecule(list, d + 1, atoms, XDatCarCoords, convert);
        TJobData& job = AddStructureJob(store, mol, std::string(kConfigurationMarker) + std::to_string(configuration),
                                        list, d, d + atoms.Count());
        TMainGeometry& main = job.MainGeometry();
        main.FHasCrystalData = true;
        TCrystalData& crystal = main.EditCrystalData();
        crystal.flatticevects = lattice;
        crystal.flatticevectscount = 3;
        crystal.UpdateABCParamsByLatticeVectors();
        p = d + atoms.Count() + 1;
    }
    store.fName = cXDatCarStoreName;
    if (store.JobsCount() - firstnew > 1) store.FShowAsUpNode = true;
}

void ReadFromVaspMovieList(TResultData& store, const TParserList& list) {
    const std::string_view head = list.AnsiLine(0);
    const std::vector<std::string_view> symbols = Words(Chars(head, 35, static_cast<std::int32_t>(head.size())));
    const std::vector<std::int32_t> counts = ReadCounts(list.AnsiLine(1));
    // One kind per count: a kind without a symbol is a dummy atom, a symbol without a
    // count is not used.
    std::vector<TAtomType> types;
    for (std::size_t k = 0; k < counts.size(); ++k) types.push_back(k < symbols.size() ? ElementOf(symbols[k]) : 0);
    const std::int32_t n = list.Count();
    TIntArray atoms;
    if (!KindsAtoms(types, counts, n, atoms)) return;

    std::int32_t number = 0;
    for (std::int32_t p = 2;;) {
        ++number;
        std::int32_t found = -1;
        for (std::int32_t i = p; i < n && found < 0; ++i) {
            const std::string_view line = list.AnsiLine(i);
            if (crystaltext::CharAt(line, 5) == '.' && crystaltext::CharAt(line, 17) == '.' &&
                crystaltext::CharAt(line, 29) == '.')
                found = i;
        }
        if (found < 0) break;
        const std::int32_t b = found - 4;
        // Each of the first three lines of the structure is one row of the matrix.
        const TVect r1 = LatticeLine(list, b);
        const TVect r2 = LatticeLine(list, b + 1);
        const TVect r3 = LatticeLine(list, b + 2);
        const auto convert = [&](const TVect& f) { return TVect{ScalMult(r1, f), ScalMult(r2, f), ScalMult(r3, f)}; };
        const TMolData mol = StructureMolecule(list, b + 4, atoms, FixedColumnsCoords, convert);
        AddStructureJob(store, mol, cVaspMovieJobPrefix + std::to_string(number), list, b, b + atoms.Count() + 5);
        p = b + atoms.Count() + 6;
    }
}

}  // namespace qm
