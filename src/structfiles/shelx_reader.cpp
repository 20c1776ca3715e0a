// The SHELX result-file reader.
#include "structfiles/shelx_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_crystal.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/symmetry_ops.h"

namespace qm {

using crystaltext::Words;

namespace {

// SHELX files give angles in degrees and the cell is kept in radians: 90 becomes about 1.5708.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// The instructions of SHELX files (by their first four characters), which no atom may
// be named after.
constexpr std::array<std::string_view, 82> kInstructions{
    "ABIN", "ACTA", "AFIX", "ANIS", "ANSC", "ANSR", "BASF", "BEDE", "BIND", "BLOC", "BOND", "BUMP", "CELL",
    "CGLS", "CHIV", "CONF", "CONN", "DAMP", "DANG", "DEFS", "DELU", "DFIX", "DISP", "EADP", "END", "EQIV",
    "EXTI", "EXYZ", "FEND", "FLAT", "FMAP", "FRAG", "FREE", "FVAR", "GRID", "HFIX", "HKLF", "HOPE", "HTAB",
    "ISOR", "L.S.", "LATT", "LAUE", "LIST", "LONE", "MERG", "MOLE", "MORE", "MOVE", "MPLA", "NCSY", "NEUT",
    "OMIT", "PART", "PLAN", "PRIG", "REM", "RESI", "RIGU", "RTAB", "SADI", "SAME", "SFAC", "SHEL", "SIMU",
    "SIZE", "SPEC", "STIR", "SUMP", "SWAT", "SYMM", "TEMP", "TIME", "TITL", "TWIN", "TWST", "UNIT", "WGHT",
    "WIGL", "WPDB", "XNPD", "ZERR"};

// The upper-cased first four characters of a word.
std::string KeyOf(std::string_view word) {
    // A word shorter than four characters is kept whole, so "END" stays "END".
    std::string key(word.substr(0, std::min<std::size_t>(4, word.size())));
    for (char& c : key) c = CharToUpper(c);
    return key;
}

bool IsInstruction(std::string_view word) {
    // Longer words are judged by their first four characters, so "FREE1" counts as FREE; the
    // three-letter "END" matches only itself, and "END1" is no instruction.
    const std::string key = KeyOf(word);
    return std::find(kInstructions.begin(), kInstructions.end(), key) != kInstructions.end();
}

// The keyword of the first pass: the first four characters of the line, as written.
bool LineKey(std::string_view line, std::string_view key) { return line.starts_with(key); }

// The centring translations of a lattice type 1..7 (besides the zero one).
std::vector<TVect> CentringTranslations(std::int32_t type) {
    // The shifts are fractions of the cell edges, so they can be added directly to the translation
    // part of an operation.
    constexpr double h = 0.5;
    constexpr double t1 = 1.0 / 3.0;
    constexpr double t2 = 2.0 / 3.0;
    switch (type) {
        case 2: return {{h, h, h}};
        // Rhombohedral centring on hexagonal axes has two extra points, so this type triples the
        // number of operations.
        case 3: return {{t2, t1, t1}, {t1, t2, t2}};
        case 4: return {{0, h, h}, {h, 0, h}, {h, h, 0}};
        case 5: return {{0, h, h}};
        case 6: return {{h, 0, h}};
        case 7: return {{h, h, 0}};
        // Type 1 is a primitive lattice and adds nothing; 0, when no LATT was read, ends here too.
        default: return {};
    }
}

// The operations with the lattice type applied: the inversion images for a positive
// type, then every operation moved by each centring translation.
std::vector<TSymOpRec> ApplyLattice(std::vector<TSymOpRec> ops, std::int32_t latt) {
    // A negative type means a structure without an inversion centre at the origin. For a positive
    // one, x+1/2, y, z also gives -x-1/2, -y, -z.
    if (latt > 0) {
        const std::size_t n = ops.size();
        // The count is taken before the loop, since ops grows inside it; otherwise the new images
        // would be inverted again without end. Each operation is copied before push_back, which
        // may move the vector's storage.
        for (std::size_t i = 0; i < n; ++i) {
            TSymOpRec inv = ops[i];
            inv.multx = MultVect(inv.multx, -1);
            inv.multy = MultVect(inv.multy, -1);
            inv.multz = MultVect(inv.multz, -1);
            inv.addx = -inv.addx;
            inv.addy = -inv.addy;
            inv.addz = -inv.addz;
            ops.push_back(inv);
        }
    }
    // Counted again, so that the inversion images are shifted as well. With LATT 4 and two
    // operations, inversion makes 4, and three translations add 3 x 4 = 12, giving 16.
    const std::size_t n = ops.size();
    for (const TVect& t : CentringTranslations(std::abs(latt))) {
        for (std::size_t i = 0; i < n; ++i) {
            TSymOpRec moved = ops[i];
            moved.addx += t.x;
            moved.addy += t.y;
            moved.addz += t.z;
            ops.push_back(moved);
        }
    }
    return ops;
}

// What the first pass finds.
struct TShelxHead {
    std::string title = cShelxDefaultTitle;
    bool hascell = false;
    TCrystABCParams cell;
    // SYMM lines do not list the identity, so it is put in beforehand; without it the atoms as
    // read would be missing from the result.
    std::vector<TSymOpRec> ops{IdentitySymOp()};
    std::int32_t latt = 0;  // none read
    std::vector<std::int32_t> sfac;
    std::vector<std::int32_t> sourcelines;  // lines of the main geometry
};

TShelxHead ReadHead(TJobData& job, const TParserList& list) {
    TShelxHead head;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (line.starts_with("REM")) continue;
        if (LineKey(line, "TITL")) {
            const std::string_view text = crystaltext::Chars(line, 6, static_cast<std::int32_t>(line.size()));
            // A blank title keeps the one before it, so that the job is never nameless.
            if (StringFilled(text)) head.title = std::string(text);
            // The title line is recorded for the job itself, while the other lines found here are
            // collected for the main geometry.
            job.AddSourceLine(list, i);
        } else if (LineKey(line, "CELL")) {
            const std::vector<std::string_view> words = Words(line);
            TCrystABCParams& c = head.cell;
            // The word right after CELL is the wavelength, which is passed over; three lengths and
            // three angles follow it.
            c.a = crystaltext::WordNumber(words, 2);
            c.b = crystaltext::WordNumber(words, 3);
            c.c = crystaltext::WordNumber(words, 4);
            c.alpha = crystaltext::WordNumber(words, 5) * kDegToRad;
            c.beta = crystaltext::WordNumber(words, 6) * kDegToRad;
            c.gamma = crystaltext::WordNumber(words, 7) * kDegToRad;
            head.hascell = true;
            head.sourcelines.push_back(i);
        } else if (LineKey(line, "SYMM")) {
            TSymOpRec op;
            if (!ParseSymOpText(crystaltext::Chars(line, 6, static_cast<std::int32_t>(line.size())), op))
                job.FSignificantReadError = true;
            head.ops.push_back(op);
            head.sourcelines.push_back(i);
        } else if (LineKey(line, "SFAC")) {
            head.sfac.clear();
            for (const std::string_view word : Words(crystaltext::Chars(line, 6, static_cast<std::int32_t>(line.size())))) {
                bool bad = false;
                // An element that fails the check still takes its place in the list, because atom
                // lines refer to elements by position and the later ones would otherwise shift.
                head.sfac.push_back(crystaltext::CheckedAtomType(GetAtomCharge(word), bad));
                if (bad) job.FNonSignificantReadError = true;
            }
            head.sourcelines.push_back(i);
        } else if (LineKey(line, "LATT")) {
            const std::vector<std::string_view> words = Words(line);
            std::int32_t latt = 0;
            // Zero, a type beyond 7 or a word that is no integer leaves the earlier lattice type
            // in force and is noted as a minor error.
            if (words.size() >= 2 && TryStrToInt(words[1], latt) && latt != 0 && std::abs(latt) <= 7)
                head.latt = latt;
            else
                job.FNonSignificantReadError = true;
            head.sourcelines.push_back(i);
        }
    }
    return head;
}

// An atom line: a label beginning with a letter that names no instruction, an integer
// and three numbers.
bool ReadAtomLine(const std::vector<std::string_view>& words, std::int32_t& elemnum, TVect& pos) {
    // The size check comes first, as the lines below index words 0 to 4 directly.
    if (words.size() < 5) return false;
    const char first = words[0][0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) || IsInstruction(words[0])) return false;
    // The conversions stop at the first failure, so elemnum and pos may be partly filled when this
    // returns false; the caller must then discard them.
    return TryStrToInt(words[1], elemnum) && TryStrToFloat(words[2], pos.x) && TryStrToFloat(words[3], pos.y) &&
           TryStrToFloat(words[4], pos.z);
}

// A residual-density peak ("Q12 ...").
bool IsPeakLabel(std::string_view word) { return word.size() >= 2 && word[0] == 'Q' && CharIsDigit(word[1]); }

// The atoms (and peaks) of the file in file order, fractional.
TMolData ReadAtoms(TJobData& job, const TParserList& list, const TShelxHead& head,
                   std::vector<std::int32_t>& sourcelines) {
    TMolData atoms;
    bool peaks = false;        // after a WGHT line, until a line that is not a peak
    bool sfacseen = false;     // atom lines come after the element list
    bool atomsended = false;   // after HKLF or END
    bool continued = false;    // the line before ended with "="
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (line.starts_with("REM")) continue;
        if (!StringFilled(line)) {
            peaks = false;
            continued = false;
            continue;
        }
        // The old state is saved before the line's own ending is examined, so a continuation line
        // that itself ends in "=" also makes the next line a continuation.
        const bool continuation = continued;
        continued = TrimmedView(line).ends_with('=');
        if (continuation) continue;
        const std::vector<std::string_view> words = Words(line);
        const std::string key = KeyOf(words[0]);
        if (key == "WGHT") {
            peaks = true;
            sourcelines.push_back(i);
            continue;
        }
        // Peaks are handled before the atomsended test, because SHELX result files list them after
        // END, where ordinary atom lines are no longer accepted.
        if (peaks) {
            if (line.starts_with('Q')) {
                // Type 0 marks a peak, which has a position but no element.
                atoms.AddAtom(0, {crystaltext::WordNumber(words, 2), crystaltext::WordNumber(words, 3),
                                  crystaltext::WordNumber(words, 4)});
                sourcelines.push_back(i);
                continue;
            }
            // The line that ends the run is not consumed: it goes on through the checks below like
            // any other line.
            peaks = false;
        }
        if (key == "SFAC") sfacseen = true;
        if (key == "HKLF" || key == "END") atomsended = true;
        if (!sfacseen || atomsended) continue;
        std::int32_t elemnum = 0;
        TVect pos;
        if (!ReadAtomLine(words, elemnum, pos)) continue;
        TAtomType type = 0;
        // A peak label outside a WGHT run can also pass as an atom line; it keeps type 0 and its
        // element number is not looked up.
        if (!IsPeakLabel(words[0])) {
            // Element numbers count from 1: after "SFAC C H O", number 3 takes sfac[2], oxygen. A
            // number outside the list keeps the atom with type 0 and notes a minor error.
            if (elemnum >= 1 && static_cast<std::size_t>(elemnum) <= head.sfac.size())
                type = static_cast<TAtomType>(head.sfac[static_cast<std::size_t>(elemnum - 1)]);
            else
                job.FNonSignificantReadError = true;
        }
        atoms.AddAtom(type, pos);
        sourcelines.push_back(i);
    }
    return atoms;
}

}  // namespace

void ReadFromShellxOutList(TJobData& job, const TParserList& list, std::int32_t /*begline*/,
                           std::int32_t /*lastline*/) {
    // Set before any reading, so that a job whose reading raises halfway still carries the flag.
    job.MainGeometry().FHasCrystalData = true;
    const TShelxHead head = ReadHead(job, list);
    std::vector<std::int32_t> sourcelines = head.sourcelines;
    const TMolData read = ReadAtoms(job, list, head, sourcelines);

    // Every atom under every operation, the identity's images being the atoms read.
    const std::vector<TSymOpRec> ops = ApplyLattice(head.ops, head.latt);
    TMolData mol;
    // The product is formed in 64 bits and capped before it is narrowed, so it cannot overflow.
    // The cap limits only the reservation, not the number of atoms added: 50 atoms under 8
    // operations reserve 400.
    mol.SetAtomsCapacity(static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{read.AtomsCount()} * static_cast<std::int64_t>(ops.size()), 10000000)));
    for (const TSymOpRec& op : ops)
        for (const TAtomInfo& atom : read.Atoms()) mol.AddAtom(atom.AtomType, op.Apply(atom.Pos));
    // Folding must precede the search for coincident atoms, so that images a whole cell apart,
    // such as x = 0.25 and x = 1.25, can be matched. An atom on a symmetry element, for instance
    // at the origin under inversion, is produced more than once and has to be reduced to one.
    FoldFracCoords(mol);
    mol.RemoveAtoms(FindCoincidentFracAtoms(mol, cShelxCoincidenceTolerance, false, true));
    // Conversion comes last because the two steps above work on fractions. Without a CELL line the
    // coordinates stay fractional.
    if (head.hascell) mol.RecountFractionalToCartesian(head.cell);

    // The flag, raised when a SYMM text does not parse, is held across AssignMolDataJob and
    // restored below, so it does not depend on what that call does to the job.
    const bool significant = job.FSignificantReadError;
    job.AssignMolDataJob(mol, head.title);
    TMainGeometry& main = job.MainGeometry();
    main.FHasCrystalData = true;
    if (head.hascell) {
        TCrystalData& crystal = main.EditCrystalData();
        crystal.fhasabc = true;
        // The same cell that converted the coordinates is stored, so positions and lattice agree;
        // it must be in place before CellABCChanged is called.
        crystal.fcellabc = head.cell;
        crystal.CellABCChanged();
        crystal.fLatticeOrigin = TVect{};
    }
    // The two passes collected their lines separately, so sorting brings them back into file
    // order.
    std::sort(sourcelines.begin(), sourcelines.end());
    for (const std::int32_t line : sourcelines) main.AddSourceLine(line, list);
    if (significant) {
        job.FSignificantReadError = true;
        WatchCorrect(job);
    }
    AddReadErrorStringToName(job);
}

}  // namespace qm
