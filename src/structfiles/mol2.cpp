// Tripos mol2 files, read by the columns of their record sections:
//   @<TRIPOS>ATOM  atom_id atom_name x y z atom_type [subst_id subst_name charge ...]
//   @<TRIPOS>BOND  bond_id origin_atom_id target_atom_id bond_type ...
// The element is the atom type before its "." ("C.3", "O.co2", "Fe"); bond types 1, 2,
// 3 and "ar" give single, double, triple and aromatic bonds, "am" (amide) and the
// unspecified "du" and "un" single ones; "nc" (not connected) gives none. Bonds name their
// atoms by atom_id. Only the first molecule of the file is read.
#include <string>
#include <unordered_map>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_finish.h"
#include "structfiles/mdl_molfile.h"
#include "structfiles/structfile_text.h"

namespace qm {

namespace {

using structtext::Words;

constexpr std::string_view cRecordMark = "@<TRIPOS>";

bool IsRecordLine(std::string_view line) noexcept { return TrimmedView(line).starts_with(cRecordMark); }

// The first line of first .. last whose trimmed text begins with `record`; -1 for none.
std::int32_t FindRecord(const TParserList& list, std::string_view record, std::int32_t first, std::int32_t last) {
    return list.FindCuttenFirst(record, first, last);
}

// The line after the section that begins at `header`: the next record line, or the count.
std::int32_t SectionEnd(const TParserList& list, std::int32_t header) {
    const std::int32_t n = list.Count();
    for (std::int32_t i = header + 1; i < n; ++i)
        if (IsRecordLine(list.AnsiLine(i))) return i;
    return n;
}

bool EqualNoCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (CharToLower(a[i]) != CharToLower(b[i])) return false;
    return true;
}

// The element of a Tripos atom type: the part before ".". The dummy atom ("Du"), the lone
// pair ("LP") and the query types ("Any", "Hal", "Het", "Hev") are dummy atoms.
TAtomType ElementOfAtomType(std::string_view atomtype) {
    const std::string_view element = atomtype.substr(0, atomtype.find('.'));
    for (const std::string_view dummy : {"Du", "LP", "Any", "Hal", "Het", "Hev"})
        if (EqualNoCase(element, dummy)) return 0;
    return structtext::ElementOf(element);
}

// The bond type of a Tripos bond type word; false for "nc" (no bond).
bool BondTypeOf(std::string_view word, TBondType& type) {
    if (word == "2") {
        type = btDouble;
    } else if (word == "3") {
        type = btTriple;
    } else if (EqualNoCase(word, "ar")) {
        type = btAromatic;
    } else if (EqualNoCase(word, "nc")) {
        return false;
    } else {
        type = btSingle;  // 1, am, du, un
    }
    return true;
}

}  // namespace

void ReadMDLMol2(TJobData& job, const TParserList& list) {
    const std::int32_t n = list.Count();
    const std::int32_t atomsheader = FindRecord(list, "@<TRIPOS>ATOM", 0, n - 1);
    bool bondsread = false;
    if (atomsheader >= 0) {
        TMainGeometry& main = job.MainGeometry();
        std::unordered_map<std::int64_t, std::int32_t> atomids;  // atom_id -> atom index
        const std::int32_t atomsend = SectionEnd(list, atomsheader);
        for (std::int32_t i = atomsheader + 1; i < atomsend; ++i) {
            const std::vector<std::string_view> w = Words(list.AnsiLine(i));
            if (w.empty()) continue;
            const TAtomType type = ElementOfAtomType(structtext::WordOr(w, 5));
            main.Add({StrToFloat(structtext::WordOr(w, 2)), StrToFloat(structtext::WordOr(w, 3)),
                      StrToFloat(structtext::WordOr(w, 4))});
            atomids.emplace(StrToInt(w[0]), job.fatoms.Count());
            job.fatoms.Add(type);
            main.AddSourceLine(i, list);
        }
        // The bonds of this molecule: before the next molecule's record, if any.
        const std::int32_t nextmolecule = FindRecord(list, "@<TRIPOS>MOLECULE", atomsend, n - 1);
        const std::int32_t bondsheader =
            FindRecord(list, "@<TRIPOS>BOND", atomsend, nextmolecule < 0 ? n - 1 : nextmolecule - 1);
        if (bondsheader >= 0) {
            bondsread = true;
            structtext::TFileBonds bonds(job.fatoms.Count());
            const auto atomindex = [&atomids](std::string_view word) {
                const auto it = atomids.find(StrToInt(word));
                return it == atomids.end() ? -1 : it->second;
            };
            const std::int32_t bondsend = SectionEnd(list, bondsheader);
            for (std::int32_t i = bondsheader + 1; i < bondsend; ++i) {
                const std::vector<std::string_view> w = Words(list.AnsiLine(i));
                if (w.empty()) continue;
                TBondType type = btSingle;
                const std::int32_t atom1 = atomindex(structtext::WordOr(w, 1));
                const std::int32_t atom2 = atomindex(structtext::WordOr(w, 2));
                if (BondTypeOf(structtext::WordOr(w, 3), type)) bonds.Add(type, atom1, atom2);
                main.AddSourceLine(i, list);
            }
            for (const structtext::TFileBonds::TBond& b : bonds.Bonds()) main.AddBond(b.atom1, b.atom2, b.bondtype);
            if (bonds.Refused()) job.FNonSignificantReadError = true;
        }
    }
    FinishMolFileJob(job, bondsread);
}

}  // namespace qm
