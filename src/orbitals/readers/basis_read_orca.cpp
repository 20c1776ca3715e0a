// ORCA's basis printout: the groups of distinct atoms, the group of every atom, and each
// group's shells in the "BASIS SET IN INPUT FORMAT" block.
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

struct TOrcaShell {
    std::int32_t type = 0;
    std::vector<TBasisPrimitive> prims;
};

// Its index in the groups vector is the printed group number less one. The element text is
// compared exactly with that of the block markers, so both are trimmed the same way.
struct TOrcaGroup {
    std::string element;
    std::vector<TOrcaShell> shells;
    bool taken = false;  // a block has given this group its shells
};

// The end of the input-format block: the first blank line followed by another blank
// line, else the next line of dashes; -1 when neither.
std::int32_t InputBlockEnd(const TParserList& list, std::int32_t from, std::int32_t lastline) {
    // A single blank line does not end the block, since it may stand between groups. The index
    // returned is that of the first of the two blank lines, and callers treat it as excluded.
    for (std::int32_t l = from; l < lastline && l + 1 < list.Count(); ++l)
        if (IsBlankLine(list.AnsiLine(l)) && IsBlankLine(list.AnsiLine(l + 1))) return l;
    return list.FindCopyFromTo("---------------", 1, from, lastline);
}

// The caller goes on after ok, drops the basis quietly on nobasis, and sets FHasIFuncs before
// giving up on ifunction.
enum class TBlockRead { ok, nobasis, ifunction };

// The shells of the block whose marker is line `start`, up to `end` (excluded).
TBlockRead ReadGroupShells(const TParserList& list, std::int32_t start, std::int32_t end,
                           std::vector<TOrcaShell>& shells) {
    // The caller passes the same vector for every block, so the shells of the previous group must
    // go first.
    shells.clear();
    // Skips the marker and the line after it. From here on a shell head is known by a letter in
    // column 2; lines with a blank there are passed over.
    std::int32_t l = start + 2;
    while (l < end) {
        const std::string_view line = list.AnsiLine(l);
        if (TrimmedView(line) == "end;") break;
        if (CharIsBlank(CharAt(line, 2))) {
            ++l;
            continue;
        }
        const std::int32_t type = ShellTypeOfLetter(CharAt(line, 2));
        if (type == 6) return TBlockRead::ifunction;
        if (type == kNoShell) return TBlockRead::nobasis;
        const std::int32_t n = StrToInt(Field(line, 3, static_cast<std::int32_t>(line.size())));
        if (n < 0 || std::int64_t{l} + n >= end) return TBlockRead::nobasis;
        TOrcaShell shell;
        shell.type = type;
        shell.prims.resize(static_cast<std::size_t>(n));
        for (std::int32_t w = 0; w < n; ++w) {
            // The first word is the running number of the primitive and is ignored; the exponent
            // and coefficient follow. The coefficient goes to origcoef, from which CalculateCoefs
            // works later.
            const std::vector<std::string_view> words = Words(list.AnsiLine(l + 1 + w));
            if (words.size() < 3) throw EConvertError("Incorrect primitive line in the basis set");
            shell.prims[static_cast<std::size_t>(w)].exponent = StrToFloat(words[1]);
            shell.prims[static_cast<std::size_t>(w)].origcoef = StrToFloat(words[2]);
        }
        shells.push_back(std::move(shell));
        l += n + 1;
    }
    return TBlockRead::ok;
}

}  // namespace

void ReadFromOrcaList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    basis.Clear();
    const TJobData* job = basis.FParentJob;
    const std::int32_t info = list.FindCopyFromTo("BASIS SET INFORMATION", 1, begline, lastline);
    if (info < 0) return;
    const std::int32_t input = list.FindCopyFromTo("BASIS SET IN INPUT FORMAT", 1, info + 1, lastline);
    if (input < 0) return;

    // The groups and the atoms' groups.
    std::vector<TOrcaGroup> groups;
    const std::int32_t firstgroup = list.FindCopyFromTo("Group", 2, info + 1, input);
    if (firstgroup < 0) return;
    for (std::int32_t l = firstgroup; l < input && CharAt(list.AnsiLine(l), 2) == 'G'; ++l) {
        std::string_view element = TrimmedView(Field(list.AnsiLine(l), 16, 3));
        // The three-character field can take in the comma after a short symbol, so " H," becomes
        // "H". Without a comma, find gives npos and substr keeps the whole field.
        element = element.substr(0, element.find(','));
        groups.push_back({std::string(TrimmedView(element)), {}, false});
    }
    const std::int32_t firstatom = list.FindCopyFromTo("Atom", 1, info + 1, input);
    if (firstatom < 0) return;
    std::vector<std::int32_t> atomgroups;
    for (std::int32_t l = firstatom; l < input && CharAt(list.AnsiLine(l), 1) == 'A'; ++l) {
        // The printed group number counts from 1 and is stored from 0. A number outside the list
        // is marked as a read problem, unlike the quiet returns around it, as it would index
        // groups wrongly below.
        const std::int32_t g = StrToInt(Field(list.AnsiLine(l), 32, 4)) - 1;
        if (g < 0 || g >= static_cast<std::int32_t>(groups.size())) {
            basis.HadReadProblems = true;
            return;
        }
        atomgroups.push_back(g);
    }
    // An atom's place in this list becomes the AtomNum of its shells, so the list must match the
    // job's atoms one for one. Without a job there is nothing to compare with.
    if (job && static_cast<std::int32_t>(atomgroups.size()) != job->fatoms.Count()) return;

    // The input-format block and its group blocks.
    const std::int32_t blockend = InputBlockEnd(list, input + 2, lastline);
    if (blockend < 0) return;
    std::vector<std::int32_t> markers;
    for (std::int32_t l = input + 2; l < blockend; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (At(line, "Basis set for element", 4) || At(line, "Basis set for element", 5)) markers.push_back(l);
    }
    if (markers.size() != groups.size()) return;

    std::vector<TOrcaShell> shells;
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const std::int32_t start = markers[k];
        const std::int32_t end = k + 1 < markers.size() ? markers[k + 1] : blockend;
        const std::string_view marker = list.AnsiLine(start);
        const bool col5 = At(marker, "Basis set for element", 5);
        // The symbol starts 23 columns after the start of the marker text in both forms: 4 + 23 =
        // 27 and 5 + 23 = 28.
        const std::string element(TrimmedView(Field(marker, col5 ? 28 : 27, 3)));
        std::int32_t group = -1;
        if (col5) {
            // A "Members:" line names an atom whose group the block is.
            const std::int32_t members = list.FindCopyFromTo("Members:", 5, start, std::min(start + 3, end - 1));
            if (members >= 0) {
                const std::vector<std::string_view> words = Words(list.AnsiLine(members));
                // The last word is an atom number counted from 0, so it indexes atomgroups without
                // the subtraction used for group numbers. The search stops at end - 1 so that the
                // next block's members are not picked up.
                const std::int32_t atom = StrToInt(words.back());
                if (atom >= 0 && atom < static_cast<std::int32_t>(atomgroups.size()))
                    group = atomgroups[static_cast<std::size_t>(atom)];
            }
        }
        if (group < 0) {
            // The first group of that element without shells yet, so that two groups of
            // one element each get their own block in turn.
            for (std::size_t g = 0; g < groups.size() && group < 0; ++g)
                if (groups[g].element == element && !groups[g].taken) group = static_cast<std::int32_t>(g);
            // When the groups of this element all have shells, the block goes to the first of them
            // and replaces what it had.
            for (std::size_t g = 0; g < groups.size() && group < 0; ++g)
                if (groups[g].element == element) group = static_cast<std::int32_t>(g);
        }
        if (group < 0) return;
        switch (ReadGroupShells(list, start, end, shells)) {
            case TBlockRead::ok: break;
            case TBlockRead::ifunction: basis.FHasIFuncs = true; return;
            case TBlockRead::nobasis: return;
        }
        groups[static_cast<std::size_t>(group)].shells = shells;
        groups[static_cast<std::size_t>(group)].taken = true;
    }

    for (std::size_t atom = 0; atom < atomgroups.size(); ++atom) {
        const std::vector<TOrcaShell>& own = groups[static_cast<std::size_t>(atomgroups[atom])].shells;
        for (std::size_t s = 0; s < own.size(); ++s) {
            TBasisShell& shell = basis.AddFunc(static_cast<std::int32_t>(own[s].prims.size()));
            shell.PrimType = own[s].type;
            // Shells from D upward are set as spherical; S and P have no such distinction.
            shell.SetInternal(own[s].type >= 2);
            shell.AtomNum = static_cast<std::int32_t>(atom);
            // Shell numbers restart at 0 for each atom, so two atoms of one group get equal
            // numbers and differ in AtomNum.
            shell.Num = static_cast<std::int32_t>(s);
            shell.OrigShellNum = static_cast<std::int32_t>(s);
            shell.prims = own[s].prims;
        }
    }
    // Must follow the loop, because the copied primitives carry origcoef and their coef has not
    // been worked out yet.
    basis.CalculateCoefs();
    basis.Existing = true;
    basis.FOutputType = TOrbsOutputType::ootElse;
    basis.FAssignedGaussInternal = false;
}

}  // namespace qm
