// SDF records: the molfile part (V2000 or V3000) and the data items that follow it.
#include "structfiles/sdf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_finish.h"
#include "structfiles/mdl_molfile.h"
#include "structfiles/structfile_text.h"

namespace qm {

namespace {

using structtext::Columns;
using structtext::PointsCount;
using structtext::Words;
using structtext::WordOr;

constexpr std::string_view cEnergyItem = ">  <energy>";
constexpr std::string_view cConformerDegeneracy = "ConformerDegeneracy";

// A V2000 atom line: exactly three ".", at least five words, three numbers, an element and
// an integer.
bool IsAtomLine(std::string_view line) {
    if (PointsCount(line) != 3) return false;
    const std::vector<std::string_view> w = Words(line);
    if (w.size() < 5) return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!simplefuncs::StringCanBeDigit(w[k])) return false;
    std::int8_t charge = 0;
    return TryGetAtomCharge(w[3], charge) && StringCanBeIntDigit(w[4]);
}

// An integer of fixed columns (V2000) or the first word of a line, converted strictly.
std::int32_t FieldOrWord(std::string_view line, bool columns, std::int32_t first, std::size_t word) {
    if (columns) return StrToInt(TrimmedView(Columns(line, first, 3)));
    return StrToInt(WordOr(Words(line), word));
}

// What the molfile part of a record gave.
struct TRecordMolecule {
    TMolData mol;
    std::vector<std::int32_t> lines;  // atom and bond lines read
    std::int32_t lastline = -1;       // the last atom or bond line read
    bool cut = false;                 // the counts line announced more atoms than there are
    bool refusedbonds = false;        // a bond named an atom outside the molecule
};

// The V2000 molfile part: the counts line before the first atom line gives the atom count
// (columns 1-3 of a line marked V2000, else its first word); atoms follow it, bonds follow
// the atoms up to the first line whose first word is no integer.
TRecordMolecule ReadV2000Part(const TParserList& list, std::int32_t firstatom, std::int32_t begline,
                              std::int32_t last) {
    TRecordMolecule rec;
    const std::string_view counts = firstatom > begline ? list.AnsiLine(firstatom - 1) : std::string_view{};
    const bool v2000 = counts.find("V2000") != std::string_view::npos;
    const std::int32_t announced = FieldOrWord(counts, v2000, 1, 0);
    std::int32_t line = firstatom;
    for (std::int32_t k = 0; k < announced; ++k, ++line) {
        const std::string_view text = line <= last ? list.AnsiLine(line) : std::string_view{};
        const std::vector<std::string_view> w = Words(text);
        if (line > last || w.size() < 4 || PointsCount(text) < 3) {
            rec.cut = true;
            break;
        }
        rec.mol.AddAtom(structtext::ElementOf(w[3]), {StrToFloat(w[0]), StrToFloat(w[1]), StrToFloat(w[2])});
        rec.lines.push_back(line);
        rec.lastline = line;
    }
    // The bond block ends before the first non-blank line whose first word is no integer.
    std::int32_t bondsend = last + 1;
    for (std::int32_t i = line; i <= last; ++i) {
        const std::string_view text = list.AnsiLine(i);
        if (StringFilled(text) && !StringCanBeIntDigit(WordOr(Words(text), 0))) {
            bondsend = i;
            break;
        }
    }
    structtext::TFileBonds bonds(rec.mol.AtomsCount());
    for (std::int32_t i = line; i < bondsend; ++i) {
        const std::string_view text = list.AnsiLine(i);
        if (Words(text).size() < 4) break;
        const std::int32_t atom1 = FieldOrWord(text, v2000, 1, 0) - 1;
        const std::int32_t atom2 = FieldOrWord(text, v2000, 4, 1) - 1;
        bonds.Add(structtext::MDLBondType(FieldOrWord(text, v2000, 7, 2)), atom1, atom2);
        rec.lines.push_back(i);
        rec.lastline = i;
    }
    for (const structtext::TFileBonds::TBond& b : bonds.Bonds())
        rec.mol.AddBondCheck(b.bondtype, b.atom1, b.atom2, false);
    rec.refusedbonds = bonds.Refused();
    return rec;
}

TRecordMolecule ReadMolecule(const TParserList& list, std::int32_t begline, std::int32_t last) {
    for (std::int32_t i = begline; i <= last; ++i)
        if (IsAtomLine(list.AnsiLine(i))) return ReadV2000Part(list, i, begline, last);
    TRecordMolecule rec;
    const TMDL3000Blocks blocks = ReadMDL3000Blocks(list, begline, last, rec.mol);
    // A window without any atom line has no counts line to read.
    if (!blocks.found)
        throw EConvertError("The SDF record from line " + std::to_string(begline + 1) + " holds no atom lines");
    rec.lines = blocks.lines;
    rec.lastline = blocks.lastline;
    rec.refusedbonds = blocks.refusedbonds;
    return rec;
}

// The per-atom property block: after the molfile part, the first line of one word that is
// the atom count; its name is the line before it without angle brackets, its values the
// last words of the following atom-count lines (0 for a word that is no number).
struct TPropertyBlock {
    bool found = false;
    std::string name;
    TDoubleArray values;
    std::vector<std::int32_t> lines;
};

TPropertyBlock FindPropertyBlock(const TParserList& list, std::int32_t from, std::int32_t last,
                                 std::int32_t atomscount) {
    TPropertyBlock block;
    if (atomscount < 1) return block;
    for (std::int32_t i = std::max(from, 0); i <= last; ++i) {
        const std::vector<std::string_view> w = Words(list.AnsiLine(i));
        std::int32_t value = 0;
        if (w.size() != 1 || !TryStrToInt(w[0], value) || value != atomscount) continue;
        block.found = true;
        std::string name(list.AnsiLine(i - 1));
        std::replace(name.begin(), name.end(), '<', ' ');
        std::replace(name.begin(), name.end(), '>', ' ');
        block.name = std::string(TrimmedView(name));
        for (std::int32_t k = 1; k <= atomscount; ++k) {
            const std::int32_t line = i + k;
            if (line > last) {
                block.values.Add(0.0);
                continue;
            }
            const std::vector<std::string_view> vw = Words(list.AnsiLine(line));
            block.values.Add(vw.empty() ? 0.0 : SafeStrToFloat(vw.back(), 0.0));
            block.lines.push_back(line);
        }
        break;
    }
    return block;
}

}  // namespace

void ReadFromSDFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.Clear();
    job.fsourcebeg = begline;
    job.fsourcelast = lastline;
    job.ftype = jtsingle;
    const std::int32_t beg = std::max(begline, 0);
    const std::int32_t last = std::min(lastline, list.Count() - 1);
    TMainGeometry& main = job.MainGeometry();

    const TRecordMolecule rec = ReadMolecule(list, beg, last);
    const std::int32_t atomscount = rec.mol.AtomsCount();
    for (const TAtomInfo& atom : rec.mol.Atoms()) {
        job.fatoms.Add(atom.AtomType);
        main.Add(atom.Pos);
    }
    for (const TBondInfo& bond : rec.mol.Bonds()) main.AddBond(bond.atom1, bond.atom2, bond.bondtype);
    for (const std::int32_t line : rec.lines) main.AddSourceLine(line, list);
    if (rec.refusedbonds) job.FNonSignificantReadError = true;
    if (rec.cut) job.FSignificantReadError = true;

    // The energy item: the last ">  <energy>" line decides.
    std::string energyline;
    for (std::int32_t i = std::max(rec.lastline, beg); i < last; ++i) {
        if (list.AnsiLine(i) != cEnergyItem) continue;
        double value = 0;
        job.fHasEnergy = TryStrToFloat(list.AnsiLine(i + 1), value);
        energyline.clear();
        if (!job.fHasEnergy) continue;
        job.fEnergy = value;
        energyline = std::string(list.AnsiLine(i + 1));
        main.AddSourceLine(i + 1, list);
    }
    const TPropertyBlock props = FindPropertyBlock(list, std::max(rec.lastline, beg), last, atomscount);

    main.DublicateBriefBonds();
    main.WatchExisting();
    job.FHideJobNode = true;
    WatchCorrect(job);
    UnderAssignCoords(job);
    if (props.found) {
        main.AddPropFromArray(props.name, props.values);
        for (const std::int32_t line : props.lines) main.AddSourceLine(line, list);
    }

    const std::string title(list.AnsiLine(beg));
    const std::string name = StringFilled(title) ? title : std::string("SDF file");
    job.fname = name;
    main.Name = name;
    if (!energyline.empty()) main.Name += " " + energyline;
    main.Description.Add(title);
    main.AddSourceLine(beg, list);

    if (structtext::Lower(job.fname).find("energy") != std::string::npos) {
        double value = 0;
        if (TryExtractFValueFromString(job.fname, false, value)) {
            const std::vector<std::string_view> w = Words(job.fname);
            if (structtext::Lower(w.back()) == "kcal/mol") value /= autoccalcoef;
            main.FEnergy = value;
            main.FHasEnergy = true;
        }
    }
    const std::int32_t degeneracy = list.FindCopyFromToInAnyPosition(cConformerDegeneracy, beg, last);
    if (degeneracy >= 0) {
        main.Description.Add(list.AnsiLine(degeneracy));
        main.AddSourceLine(degeneracy, list);
    }
    AddReadErrorStringToName(job);
}

}  // namespace qm
