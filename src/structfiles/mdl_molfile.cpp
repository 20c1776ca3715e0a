// MDL molfiles: V2000 read by its atom words and bond columns, V3000 by its blocks, and
// the V2000 form found by its decimal points.
#include "structfiles/mdl_molfile.h"

#include <string>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "results/resultdata_finish.h"
#include "structfiles/structfile_text.h"

namespace qm {

using structtext::Columns;
using structtext::ElementOf;
using structtext::MDLBondType;
using structtext::PointsCount;
using structtext::TFileBonds;
using structtext::Words;

namespace {

// Reads molfiles in three ways. ReadMDL and ReadMDL3000 build a separate molecule and hand it to
// the job at the end, whereas ReadMDLMol fills the job's main geometry directly and closes with
// FinishMolFileJob. In each of them the atoms come first, because TFileBonds is created with the
// atom count before any bond is added. Atom numbers in the files start at 1 and are lowered by one
// to become indexes.
TVect Position(std::string_view x, std::string_view y, std::string_view z) {
    return {StrToFloat(x), StrToFloat(y), StrToFloat(z)};
}

void AddBondsTo(TMolData& mol, const TFileBonds& bonds) {
    for (const TFileBonds::TBond& b : bonds.Bonds()) mol.AddBondCheck(b.bondtype, b.atom1, b.atom2, false);
}

// The job from the molecule with its own bonds, named by line 1 of the file; a refused
// bond marks the name.
void AssignNamedMolecule(TJobData& job, const TParserList& list, const TMolData& mol, bool refusedbonds) {
    job.AssignMolDataJobWithItsBonds(mol, list.AnsiLine(1));
    if (refusedbonds) {
        job.FNonSignificantReadError = true;
        AddReadErrorStringToName(job);
    }
}

// A V3000 bond order: 2 double, 3 triple, 4 aromatic, every other order single.
TBondType V3000BondType(std::int32_t order) { return order == 0 ? btSingle : MDLBondType(order); }

}  // namespace

void ReadMDL(TJobData& job, const TParserList& list) {
    TMolData mol;
    std::vector<std::int32_t> sourcelines;
    const std::int32_t n = list.Count();
    std::int32_t i = 2;
    for (; i < n; ++i) {
        const std::string_view line = list.AnsiLine(i);
        const std::vector<std::string_view> w = Words(line);
        // Exactly 16 words mark an atom line: x, y, z, the symbol and twelve more fields. Other
        // lines before the first atom, such as the counts line, are skipped and their numbers not
        // used. After the first atom, a line of another length ends the block and leaves i on it
        // for the bond loop.
        if (w.size() == 16) {
            mol.AddAtom(ElementOf(w[3]), Position(w[0], w[1], w[2]));
            sourcelines.push_back(i);
        } else if (mol.AtomsCount() > 0) {
            break;
        }
    }
    // The bond lines: atom, atom and order in columns 1-3, 4-6 and 7-9, up to the first
    // line whose first field is no integer (the "M  END" line).
    TFileBonds bonds(mol.AtomsCount());
    for (; i < n; ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (!StringCanBeIntDigit(Columns(line, 1, 3))) break;
        // Fixed columns are used because three-digit numbers touch: "100101  1" is a single bond
        // between atoms 100 and 101 (indexes 99 and 100), where splitting at blanks would find
        // 100101.
        const std::int32_t atom1 = StrToInt(TrimmedView(Columns(line, 1, 3))) - 1;
        const std::int32_t atom2 = StrToInt(TrimmedView(Columns(line, 4, 3))) - 1;
        bonds.Add(MDLBondType(StrToInt(TrimmedView(Columns(line, 7, 3)))), atom1, atom2);
        sourcelines.push_back(i);
    }
    AddBondsTo(mol, bonds);
    AssignNamedMolecule(job, list, mol, bonds.Refused());
    // The line numbers were collected during reading, since the molecule reaches the job's
    // geometry only with the assignment above.
    for (const std::int32_t line : sourcelines) job.MainGeometry().AddSourceLine(line, list);
}

TMDL3000Blocks ReadMDL3000Blocks(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                 TMolData& mol) {
    TMDL3000Blocks blocks;
    // Column 8 is where the text after the "M  V30 " prefix begins.
    const std::int32_t atomsbeg = list.FindCopyFromTo("BEGIN ATOM", 8, begline, lastline);
    if (atomsbeg < 0) return blocks;
    blocks.found = true;
    const std::int32_t atomsend = list.FindCopyFromTo("END", 8, atomsbeg + 1, lastline);
    // Without an END line the block runs to the end of the given range, cut to the lines the text
    // has. The bond block below is bounded the same way.
    const std::int32_t lastatom = atomsend < 0 ? std::min(lastline, list.Count() - 1) : atomsend - 1;
    // `mol` may already hold atoms from an earlier call. This offset shifts the bond numbers,
    // which count from 1 within this block.
    const std::int32_t firstatom = mol.AtomsCount();
    for (std::int32_t i = atomsbeg + 1; i <= lastatom; ++i) {
        // The words are M, V30, the atom's number, symbol, x, y, z. The number is not read: atoms
        // count in line order, and the bonds rely on that.
        const std::vector<std::string_view> w = Words(list.AnsiLine(i));
        mol.AddAtom(ElementOf(structtext::WordOr(w, 3)),
                    Position(structtext::WordOr(w, 4), structtext::WordOr(w, 5), structtext::WordOr(w, 6)));
        blocks.lines.push_back(i);
        blocks.lastline = i;
    }
    const std::int32_t bondsbeg = list.FindCopyFromTo("BEGIN BOND", 8, std::max(lastatom, atomsbeg), lastline);
    // A block without bonds is still a success: found is set and the atoms stay in `mol`.
    if (bondsbeg < 0) return blocks;
    const std::int32_t bondsend = list.FindCopyFromTo("END", 8, bondsbeg + 1, lastline);
    const std::int32_t lastbond = bondsend < 0 ? std::min(lastline, list.Count() - 1) : bondsend - 1;
    TFileBonds bonds(mol.AtomsCount());
    for (std::int32_t i = bondsbeg + 1; i <= lastbond; ++i) {
        const std::vector<std::string_view> w = Words(list.AnsiLine(i));
        const std::int32_t order = StrToInt(structtext::WordOr(w, 3));
        // Words 3 to 5 are order, first atom and second atom. With firstatom = 10, "M  V30 1 2 3
        // 4" gives a double bond between indexes 12 and 13.
        bonds.Add(V3000BondType(order), firstatom + StrToInt(structtext::WordOr(w, 4)) - 1,
                  firstatom + StrToInt(structtext::WordOr(w, 5)) - 1);
        blocks.lines.push_back(i);
        blocks.lastline = i;
    }
    AddBondsTo(mol, bonds);
    blocks.refusedbonds = bonds.Refused();
    return blocks;
}

void ReadMDL3000(TJobData& job, const TParserList& list) {
    TMolData mol;
    const TMDL3000Blocks blocks = ReadMDL3000Blocks(list, 0, list.Count() - 1, mol);
    // Without an atom block the job is left untouched.
    if (!blocks.found) return;
    AssignNamedMolecule(job, list, mol, blocks.refusedbonds);
}

void FinishMolFileJob(TJobData& job, bool bondsread) {
    TMainGeometry& main = job.MainGeometry();
    main.DublicateBriefBonds();
    main.WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    // Bonds are worked out only when the file had no bond block; otherwise those from the file
    // stand.
    if (!bondsread) SupplyBonds(job);
    job.fname = "mol file";
    main.Name = "Geometry from file";
    // Comes after fname is set, so that the error text is added to the new name and not
    // overwritten.
    AddReadErrorStringToName(job);
}

void ReadMDLMol(TJobData& job, const TParserList& list) {
    const std::int32_t n = list.Count();
    std::int32_t first = -1;
    for (std::int32_t i = 0; i < n && first < 0; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Three decimal points together with at least seven words pick out the first atom line
        // without relying on a fixed header length.
        if (PointsCount(line) == 3 && Words(line).size() >= 7) first = i;
    }
    if (first < 0) return;
    const std::int32_t noPoint = list.FindCharAbsenseInAnyPosition('.', first, n - 1);
    const std::int32_t last = noPoint < 0 ? n - 1 : noPoint - 1;
    TMainGeometry& main = job.MainGeometry();
    for (std::int32_t i = first; i <= last; ++i) {
        const std::vector<std::string_view> w = Words(list.AnsiLine(i));
        const TAtomType type = ElementOf(structtext::WordOr(w, 3));
        main.Add(Position(structtext::WordOr(w, 0), structtext::WordOr(w, 1), structtext::WordOr(w, 2)));
        job.fatoms.Add(type);
        main.AddSourceLine(i, list);
    }
    // The bond block: the first run of lines of exactly seven words after the atoms.
    std::int32_t bondsbeg = -1;
    for (std::int32_t i = last + 1; i < n && bondsbeg < 0; ++i)
        if (Words(list.AnsiLine(i)).size() == 7) bondsbeg = i;
    if (bondsbeg >= 0) {
        TFileBonds bonds(job.fatoms.Count());
        for (std::int32_t i = bondsbeg; i < n; ++i) {
            const std::vector<std::string_view> w = Words(list.AnsiLine(i));
            // The block ends at the first line of another length, such as "M  END" with its two
            // words.
            if (w.size() != 7) break;
            // The words are first atom, second atom and order: "1 2 2 0 0 0 0" is a double bond
            // between indexes 0 and 1. Fields are split at blanks here, not by columns as in
            // ReadMDL.
            bonds.Add(MDLBondType(StrToInt(w[2])), StrToInt(w[0]) - 1, StrToInt(w[1]) - 1);
            main.AddSourceLine(i, list);
        }
        for (const TFileBonds::TBond& b : bonds.Bonds()) main.AddBond(b.atom1, b.atom2, b.bondtype);
        if (bonds.Refused()) job.FNonSignificantReadError = true;
    }
    // A bond block that was found counts as read even if some of its bonds were refused, so no
    // bonds are worked out to replace them.
    FinishMolFileJob(job, bondsbeg >= 0);
}

}  // namespace qm
