// The atoms and the basis of an orbital list as GAMESS and Gaussian input text.
#include <array>

#include "foundation/withtext.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// The shells of atom `atom` in basis order, with the P half of an SP pair left out: each
// as (shell index, whether it is an SP pair whose P half follows).
template <class TVisit>
void ForAtomShells(const TBasisData* basis, std::int32_t atom, TVisit visit) {
    // Without a basis nothing is visited, so the callers still write their per-atom lines and
    // simply get no shells between them.
    if (basis == nullptr) return;
    const std::int32_t n = basis->ShellsCount();
    for (std::int32_t s = 0; s < n; ++s) {
        const TBasisShell& shell = basis->Shell(s);
        // The whole basis is scanned for each atom, so the shells of one atom need not stand
        // together.
        if (shell.AtomNum != atom) continue;
        // The P half of an SP pair was written with its S half.
        if (s > 0 && basis->Shell(s - 1).IsSpBeg && basis->Shell(s - 1).AtomNum == atom) continue;
        const bool sp = shell.IsSpBeg;
        // The P half is by convention the very next shell. An SP shell that is last in the basis
        // is still visited with sp true but a null second argument, so a visitor must test the
        // pointer and not rely on the flag.
        visit(shell, sp && s + 1 < n ? &basis->Shell(s + 1) : nullptr, sp);
    }
}

// A PrimType outside OrbNames is written as 'S' instead of indexing past the table, negative
// values included.
char ShellLetter(const TBasisShell& shell) {
    return shell.PrimType >= 0 && shell.PrimType < static_cast<std::int32_t>(OrbNames.size())
               ? OrbNames[static_cast<std::size_t>(shell.PrimType)]
               : 'S';
}

// The primitive of the P half at the same position, or none.
const TBasisPrimitive* PHalfPrimitive(const TBasisShell* phalf, std::int32_t p) {
    // The two halves may differ in length: with 3 S primitives and 2 P primitives, p = 2 yields
    // null and the caller drops the P column for that row.
    if (phalf == nullptr || p >= static_cast<std::int32_t>(phalf->prims.size())) return nullptr;
    return &phalf->prims[static_cast<std::size_t>(p)];
}

}  // namespace

// Writes one block per centre: the atom line, then, if printbasis is set, its shells and a closing
// blank line. FCenters sets the number of blocks, and FAtoms is only looked up by the same index.
std::vector<std::string> TOrbitalsMatrixList::GetGAMESSCoordsAndBasisStrings(bool printbasis) const {
    std::vector<std::string> lines;
    for (std::int32_t q = 0; q < FCenters.Count(); ++q) {
        // A centre with no entry in the atom list is written as type 0 rather than skipped, which
        // keeps the blocks in step with the centres.
        const std::int32_t type = q < FAtoms.Count() ? FAtoms[q] : 0;
        const TVect& c = FCenters[q];
        const std::array<std::int32_t, 4> columns{17, 25, 39, 53};
        const std::array<std::int32_t, 4> decimals{1, 6, 6, 6};
        const std::array<double, 4> values{static_cast<double>(type), c.x, c.y, c.z};
        lines.push_back(AddSpacesToString(GetAtomName(type, 1, false), 11) +
                        GetFormatDigitString(4, columns, decimals, {}, values));
        // Leaves before the blank line too, so a coordinates-only listing has exactly one line per
        // centre.
        if (!printbasis) continue;
        ForAtomShells(FBasisData, q, [&](const TBasisShell& shell, const TBasisShell* phalf, bool sp) {
            // GAMESS calls a combined SP shell L. The count comes from the S half, and the loop
            // below writes that many rows whatever the length of the P half.
            lines.push_back(std::string(" ") + (sp ? 'L' : ShellLetter(shell)) + "   " +
                            std::to_string(shell.prims.size()));
            for (std::int32_t p = 0; p < static_cast<std::int32_t>(shell.prims.size()); ++p) {
                const TBasisPrimitive& prim = shell.prims[static_cast<std::size_t>(p)];
                const TBasisPrimitive* pprim = sp ? PHalfPrimitive(phalf, p) : nullptr;
                const std::array<std::int32_t, 4> cols{4, 14, 34, 54};
                const std::array<std::int32_t, 4> decs{-1, 12, 12, 12};
                // The four columns draw on two arrays: one integer, the primitive's number counted
                // from 1, and three reals, the exponent and the S and P coefficients.
                const std::array<std::int32_t, 1> ints{p + 1};
                const std::array<double, 3> nums{prim.exponent, prim.origcoef, pprim ? pprim->origcoef : 0.0};
                // With no P primitive three columns are requested, so the 0.0 placed in nums as a
                // filler is not part of the row.
                lines.push_back(GetFormatDigitString(pprim ? 4 : 3, cols, decs, ints, nums));
            }
        });
        lines.emplace_back();
    }
    return lines;
}

// Writes the basis alone, keyed by the centre's number and without coordinates, so its order must
// match the order in which the atoms are given to Gaussian.
std::vector<std::string> TOrbitalsMatrixList::GetGaussBasisStrings(bool /*printbasis*/) const {
    std::vector<std::string> lines;
    for (std::int32_t q = 0; q < FCenters.Count(); ++q) {
        // Centres count from 1 here while q and the shells' AtomNum count from 0. An atom without
        // shells still gets this line and the closing asterisks.
        lines.push_back(std::to_string(q + 1) + "  0");
        ForAtomShells(FBasisData, q, [&](const TBasisShell& shell, const TBasisShell* phalf, bool sp) {
            std::string head = AddSpacesToString(sp ? std::string(" SP") : std::string(" ") + ShellLetter(shell), 3);
            head = AddSpacesToString(head + "  " + std::to_string(shell.prims.size()), 7);
            // The trailing 1.0 is the scale factor of a Gaussian shell header; it leaves the
            // exponents as they are written.
            lines.push_back(head + " 1.0");
            for (std::int32_t p = 0; p < static_cast<std::int32_t>(shell.prims.size()); ++p) {
                const TBasisPrimitive& prim = shell.prims[static_cast<std::size_t>(p)];
                const TBasisPrimitive* pprim = sp ? PHalfPrimitive(phalf, p) : nullptr;
                const std::array<std::int32_t, 3> cols{8, 29, 49};
                const std::array<std::int32_t, 3> decs{12, 12, 12};
                const std::array<double, 3> nums{prim.exponent, prim.origcoef, pprim ? pprim->origcoef : 0.0};
                // An S, P or D row has two columns, an SP row three. Unlike the GAMESS text, the
                // primitives carry no running number, hence the empty integer list.
                lines.push_back(GetFormatDigitString(pprim ? 3 : 2, cols, decs, {}, nums));
            }
        });
        lines.emplace_back(" ****");
    }
    return lines;
}

}  // namespace qm
