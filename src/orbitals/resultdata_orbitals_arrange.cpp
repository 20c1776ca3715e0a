// Orbital sets rearranged: AOs put into another program's order within their shells,
// and spherical AOs turned into Cartesian ones.
#include <algorithm>
#include <span>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// Whether `newnums` names every AO index 0..count-1 exactly once.
bool IsPermutation(const std::vector<std::int32_t>& newnums, std::int32_t count) {
    // Equal size, no index out of range and no index twice together imply that none is missing, so
    // no final search for gaps is needed. With count 3, {1, 0, 2} passes, while {2, 0, 2} fails at
    // its third entry.
    if (newnums.size() != static_cast<std::size_t>(count)) return false;
    std::vector<bool> seen(newnums.size(), false);
    for (const std::int32_t i : newnums) {
        if (i < 0 || i >= count || seen[static_cast<std::size_t>(i)]) return false;
        seen[static_cast<std::size_t>(i)] = true;
    }
    return true;
}

// The order of the AOs within the basis shells: for each shell (spanning `span(shell)`
// AOs), position j takes the AO of that shell whose subnum is `wanted(shell, j)`. A
// position no AO fills stays -1, which the permutation check refuses.
template <class Span, class Wanted>
std::vector<std::int32_t> OrderWithinShells(const TOrbitalsMatrix& set, Span span, Wanted wanted) {
    // Shell boundaries come from the basis alone, so without one there is no order to work out.
    // The throw comes before anything in the set is altered.
    if (!set.FBasisData) throw Exception(cArrangeAOsError);
    std::vector<std::int32_t> newnums;
    newnums.reserve(static_cast<std::size_t>(set.FYCount));
    std::int32_t first = 0;
    for (const TBasisShell& shell : set.FBasisData->FFuncs) {
        const std::int32_t n = span(shell);
        for (std::int32_t j = 0; j < n; ++j) {
            const std::int32_t subnum = wanted(shell, j);
            std::int32_t found = -1;
            // The search stays inside the AOs of the current shell, so an AO can't move to another
            // shell. The test against FYCount keeps it inside the records when the basis describes
            // more AOs than the set holds; the result is then longer than FYCount and is refused
            // by IsPermutation.
            for (std::int32_t i = first; i < first + n && i < set.FYCount; ++i)
                if (set.FAtomOrbitalsData[static_cast<std::size_t>(i)].orbtype.subnum == subnum) {
                    found = i;
                    break;
                }
            newnums.push_back(found);
        }
        // The next shell starts right after this one, so `span` has to count components the way
        // the AOs are actually stored, or every later shell is searched in the wrong place.
        first += n;
    }
    return newnums;
}

// Gaussian's component at position j of a shell.
std::int32_t GaussComponentAt(const TBasisShell& shell, std::int32_t j) noexcept {
    // Spherical components keep their ascending order; the tables below apply to Cartesian shells
    // only.
    if (shell.finternal) return j;
    const auto k = static_cast<std::size_t>(j);
    // Shell types other than 3, 4 and 5 keep position j. A position past the end of a table gives
    // -1 instead of reading outside it.
    switch (shell.PrimType) {
        case 3: return k < FOrbsGaussOrder.size() ? FOrbsGaussOrder[k] : -1;
        case 4: return k < GOrbsGaussOrder.size() ? GOrbsGaussOrder[k] : -1;
        case 5: return k < HOrbsGaussOrder.size() ? HOrbsGaussOrder[k] : -1;
        default: return j;
    }
}

// The element symbol of atom `atomnum` of the list's atoms, or "" when unknown.
std::string AtomSymbol(const TOrbitalsMatrixList* list, std::int32_t atomnum) {
    if (!list || atomnum < 0 || atomnum >= list->FAtoms.Count()) return {};
    const std::int32_t type = list->FAtoms[atomnum];
    if (type < 0 || type >= AtomTypesCount) return {};
    return AtomTypeName(type);
}

}  // namespace

// newnums[p] is the old index of the AO that ends up at position p. With AOs A, B, C and newnums
// {2, 0, 1} the result is C, A, B. The check throws before the first move, so a refused order
// leaves the set as it was. Records and coefficient rows move together, which keeps each row with
// its AO.
void TOrbitalsMatrix::ArrangeAOsInSpecifiedOrder(const std::vector<std::int32_t>& newnums) {
    if (!IsPermutation(newnums, FYCount)) throw Exception(cArrangeAOsError);
    // Each cycle of the permutation is applied with one spare record and row.
    const auto width = static_cast<std::size_t>(FXCount);
    // Coefficients lie row by row, one row per AO with FXCount values, so an AO's coefficients for
    // all MOs move as one contiguous block.
    const auto row = [this, width](std::int32_t ao) {
        return std::span<double>(FCoefs.data() + static_cast<std::size_t>(ao) * width, width);
    };
    std::vector<bool> done(newnums.size(), false);
    std::vector<double> sparerow(width);
    for (std::int32_t start = 0; start < FYCount; ++start) {
        // A position filled as part of an earlier cycle is final; handling it again would permute
        // it twice.
        if (done[static_cast<std::size_t>(start)]) continue;
        TAtomOrbitalData sparerec = std::move(FAtomOrbitalsData[static_cast<std::size_t>(start)]);
        std::copy_n(row(start).begin(), width, sparerow.begin());
        std::int32_t p = start;
        // For {2, 0, 1} and start 0, position 0 takes AO 2, position 2 takes AO 1, and the walk
        // stops at position 1, whose source is the start. The loop ends only because the order is
        // a true permutation: with a duplicate it might never come back to the start.
        while (newnums[static_cast<std::size_t>(p)] != start) {
            const std::int32_t from = newnums[static_cast<std::size_t>(p)];
            FAtomOrbitalsData[static_cast<std::size_t>(p)] = std::move(FAtomOrbitalsData[static_cast<std::size_t>(from)]);
            std::copy_n(row(from).begin(), width, row(p).begin());
            done[static_cast<std::size_t>(p)] = true;
            p = from;
        }
        // The last position of the cycle needs the AO that stood at the start, which has been
        // overwritten by now, hence the spare copy. An AO that stays in place skips the loop and
        // simply gets its own record and row back.
        FAtomOrbitalsData[static_cast<std::size_t>(p)] = std::move(sparerec);
        std::copy_n(sparerow.begin(), width, row(p).begin());
        done[static_cast<std::size_t>(p)] = true;
    }
}

// Puts the components of each shell in ascending subnum order. Shells are counted as Cartesian
// whatever their own flag says, so a set with a spherical d shell, five AOs counted as six, no
// longer matches FYCount and makes the call throw.
void TOrbitalsMatrix::ArrangeAOsInGAMESSOrder() {
    ArrangeAOsInSpecifiedOrder(OrderWithinShells(
        *this, [](const TBasisShell& shell) { return ShellComponentsCount(shell.PrimType, false); },
        [](const TBasisShell&, std::int32_t j) { return j; }));
}

// Here each shell is counted by its own flag, so spherical and Cartesian shells may be mixed in
// one basis.
void TOrbitalsMatrix::ArrangeAOsInGaussOrder() {
    ArrangeAOsInSpecifiedOrder(
        OrderWithinShells(*this, [](const TBasisShell& shell) { return shell.ComponentsCount(); }, GaussComponentAt));
}

// Rebuilds this set from `other` with every shell Cartesian. The MO count stays the same, so MO
// indices mean the same in both sets; only the MOs in `orbitalstocopy` get their data and
// coefficients, and indices out of range are ignored.
void TOrbitalsMatrix::AssignConvertingInternalToCartesianFuncs(const TOrbitalsMatrix& other,
                                                               const std::vector<std::int32_t>& orbitalstocopy) {
    // Resizing would destroy the source while it is still being read.
    if (this == &other) return;
    QuickAssignWithoutCoefs(other);
    const TBasisData* basis = other.FBasisData;
    std::int32_t newycount = 0;
    if (basis)
        for (const TBasisShell& shell : basis->FFuncs) newycount += ShellComponentsCount(shell.PrimType, false);
    // The spherical shells below are summed with +=, so their coefficients must be zero after this
    // call.
    SetCount(other.FXCount, newycount);
    FOrbTypesSet = other.FOrbTypesSet;

    std::vector<std::int32_t> mos;  // each chosen MO once
    // Repeats have to be dropped, because a MO listed twice would have each spherical contribution
    // added twice.
    std::vector<bool> chosen(static_cast<std::size_t>(FXCount), false);
    for (const std::int32_t mo : orbitalstocopy)
        if (mo >= 0 && mo < FXCount && !chosen[static_cast<std::size_t>(mo)]) {
            chosen[static_cast<std::size_t>(mo)] = true;
            mos.push_back(mo);
            FMolOrbitalsData[static_cast<std::size_t>(mo)] = other.FMolOrbitalsData[static_cast<std::size_t>(mo)];
        }

    bool complete = basis != nullptr;
    const TGaussInternalFuncsCoefs& table = GaussInternalFuncsCoefs();
    std::int32_t src = 0;
    std::int32_t dest = 0;
    for (std::int32_t s = 0; basis && s < basis->ShellsCount(); ++s) {
        const TBasisShell& shell = basis->Shell(s);
        const std::int32_t srccount = shell.ComponentsCount();
        const std::int32_t cartcount = ShellComponentsCount(shell.PrimType, false);
        // The basis asks for more AOs than the source holds. Conversion stops before reading past
        // the end, and the cleared flag marks the result as not existing.
        if (src + srccount > other.FYCount) {
            complete = false;
            break;
        }
        // Equal counts mean an s or p shell, or one that is already Cartesian, so records and
        // coefficients are copied without the table.
        if (srccount == cartcount) {
            for (std::int32_t k = 0; k < cartcount; ++k) {
                FAtomOrbitalsData[static_cast<std::size_t>(dest + k)] =
                    other.FAtomOrbitalsData[static_cast<std::size_t>(src + k)];
                for (const std::int32_t mo : mos) Coef(dest + k, mo) = other.Coef(src + k, mo);
            }
        } else {
            // The shell type indexes both the letter in OrbNames and the conversion table.
            const auto l = static_cast<std::size_t>(shell.PrimType);
            for (std::int32_t k = 0; k < cartcount; ++k) {
                TAtomOrbitalData& ao = FAtomOrbitalsData[static_cast<std::size_t>(dest + k)];
                // Five spherical AOs have no one-to-one match among six Cartesian ones, so the
                // records are built from the shell instead of copied. The false marks them as
                // Cartesian.
                ao.orbtype = {static_cast<TOrbitalTypeNum>(shell.PrimType), k, false};
                ao.shellnum = s;
                ao.atomnum = shell.AtomNum;
                ao.orbname = std::string(1, OrbNames[l]);
                // The record points into the source's basis, which therefore has to outlive this
                // set.
                ao.basisfunc = &shell;
                ao.atomname = AtomSymbol(other.FParentMatrixList, shell.AtomNum);
            }
            // Each spherical AO's own component selects its row of the table.
            for (std::int32_t i = src; i < src + srccount; ++i) {
                const std::int32_t j = other.FAtomOrbitalsData[static_cast<std::size_t>(i)].orbtype.subnum;
                // A component outside the shell's range has no row in the table and adds nothing.
                if (j < 0 || j >= srccount) continue;
                const auto& coefs = table[l][static_cast<std::size_t>(j)];
                for (std::int32_t k = 0; k < cartcount; ++k) {
                    const double c = coefs[static_cast<std::size_t>(k)];
                    if (c == 0) continue;
                    // One Cartesian AO can collect shares from several spherical ones, hence the
                    // sum. A spherical coefficient of 0.4 with a table entry of 0.5 adds 0.2.
                    for (const std::int32_t mo : mos) Coef(dest + k, mo) += other.Coef(i, mo) * c;
                }
            }
        }
        // The two positions drift apart: a spherical d shell moves the source by 5 and the
        // destination by 6.
        src += srccount;
        dest += cartcount;
    }
    MatExisting = other.MatExisting && complete;
}

void TOrbitalsMatrix::AssignConvertingInternalToCartesianFuncs(const TOrbitalsMatrix& other) {
    // A negative count is taken as zero, since it would turn into a huge size when cast.
    std::vector<std::int32_t> all(static_cast<std::size_t>(std::max(other.FXCount, 0)));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i);
    AssignConvertingInternalToCartesianFuncs(other, all);
}

// The caller owns the new set, and this one is left unchanged.
std::unique_ptr<TOrbitalsMatrix> TOrbitalsMatrix::DublicateWithoutInternalFuncs(
    const std::vector<std::int32_t>& orbitalstocopy) const {
    auto res = std::make_unique<TOrbitalsMatrix>();
    res->AssignConvertingInternalToCartesianFuncs(*this, orbitalstocopy);
    return res;
}

std::unique_ptr<TOrbitalsMatrix> TOrbitalsMatrix::DublicateWithoutInternalFuncs() const {
    auto res = std::make_unique<TOrbitalsMatrix>();
    res->AssignConvertingInternalToCartesianFuncs(*this);
    return res;
}

// The explicit vector type selects the list overload. The other MOs keep their columns, so the
// chosen one is still found under its old index.
std::unique_ptr<TOrbitalsMatrix> TOrbitalsMatrix::DublicateWithoutInternalFuncs(std::int32_t orbitaltocopy) const {
    return DublicateWithoutInternalFuncs(std::vector<std::int32_t>{orbitaltocopy});
}

}  // namespace qm
