// Orbital sets bound to the basis: AOs to shells and components, the spherical flags of
// the shells, components from the printed AO labels and from other programs' orders.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// The cast is needed because std::isdigit is undefined for negative values, which a plain char can
// hold.
bool IsDigit(char c) noexcept { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A Gaussian AO label: the shell number within the atom (one digit, or two when the
// second character is a digit) and the component label after it. A label that does not
// begin with a digit has the number 0.
struct TGaussLabel {
    std::int32_t shellnum = 0;
    // A view into the label passed in, valid only while that string lives.
    std::string_view rest;
};

TGaussLabel SplitGaussLabel(std::string_view label) noexcept {
    TGaussLabel res;
    if (label.empty() || !IsDigit(label[0])) {
        res.rest = label;
        return res;
    }
    // At most two digits are taken as the shell number: "12PX" splits into 12 and "PX", "3S" into
    // 3 and "S".
    const std::size_t digits = label.size() > 1 && IsDigit(label[1]) ? 2 : 1;
    for (std::size_t i = 0; i < digits; ++i) res.shellnum = res.shellnum * 10 + (label[i] - '0');
    res.rest = label.substr(digits);
    return res;
}

// The spherical flag of a shell type in a Molden basis.
bool MoldenInternal(const TInternalFuncsFlags& flags, std::int32_t primtype) noexcept {
    // Shell types 0 and 1 have the same number of components either way, so no flag is kept for
    // them and they count as Cartesian.
    switch (primtype) {
        case 2: return flags.has5d;
        case 3: return flags.has7f;
        case 4: return flags.has9g;
        case 5: return flags.has11h;
        default: return false;
    }
}

// Binds the AOs in order to the components of the basis shells. Returns false when the
// shells have more components than the set has AOs.
bool BindAOsToShells(TOrbitalsMatrix& set, bool settypes) {
    // The basis is dereferenced without a test, so callers must check FBasisData first, as both
    // do.
    TBasisData& basis = *set.FBasisData;
    std::int32_t ao = 0;
    for (std::int32_t s = 0; s < basis.ShellsCount(); ++s) {
        const TBasisShell& shell = basis.Shell(s);
        // `w` restarts with each shell while `ao` runs through the whole set. The component count
        // depends on the shell's spherical flag, so the flags have to be final before the binding
        // starts.
        for (std::int32_t w = 0; w < shell.ComponentsCount(); ++w, ++ao) {
            // The AOs reached so far stay bound; the caller decides how serious the shortage is.
            if (ao >= set.FYCount) return false;
            TAtomOrbitalData& rec = set.FAtomOrbitalsData[static_cast<std::size_t>(ao)];
            rec.basisfunc = &shell;
            rec.shellnum = s;
            // Without `settypes` the components already known, such as those read from the AO
            // labels, are kept. Otherwise the position within the shell becomes the subnum.
            if (settypes) rec.orbtype = {static_cast<TOrbitalTypeNum>(shell.PrimType), w, shell.finternal};
        }
    }
    // AOs left over after the last shell also make the set unusable, but the function still
    // returns true, so AssignMoldenBasisData does not report them as a read error.
    if (ao < set.FYCount) set.MatExisting = false;
    return true;
}

}  // namespace

void TOrbitalsMatrix::AssignBasisData() {
    if (!FBasisData) {
        MatExisting = false;
        return;
    }
    TBasisData& basis = *FBasisData;
    // With ootGauss output, sphericity is taken from the AO components, so
    // DetermineOrbitalTypesByNames has to come first. The step is skipped once the basis is marked
    // as having its flags.
    if (basis.FOutputType == TOrbsOutputType::ootGauss && !basis.FAssignedGaussInternal) {
        // The shells' spherical flags from the components of the AOs they begin with.
        std::int32_t ao = 0;
        for (std::int32_t s = 0; s < basis.ShellsCount() && ao < FYCount; ++s) {
            TBasisShell& shell = basis.Shell(s);
            // The flag must be set before the component count is used, because it decides where
            // the next shell begins. A d shell starting at AO 4 ends before AO 9 if spherical and
            // before AO 10 if Cartesian.
            shell.SetInternal(FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype.Internal);
            ao += shell.ComponentsCount();
        }
    }
    // Components set earlier win over the order in the basis; they are filled in from the shells
    // only if no step has set them yet.
    if (!BindAOsToShells(*this, !FOrbTypesSet)) MatExisting = false;
    FOrbTypesSet = true;
}

void TOrbitalsMatrix::AssignMoldenBasisData() {
    if (!FBasisData) {
        MatExisting = false;
        return;
    }
    // The basis stores one flag per shell type, so all shells of a type share it. This has to
    // precede the binding, which counts components by it.
    for (TBasisShell& shell : FBasisData->FFuncs)
        shell.SetInternal(MoldenInternal(FBasisData->FInternalFuncs, shell.PrimType));
    // Types are always overwritten here, even when they were set before.
    if (!BindAOsToShells(*this, true)) {
        MatExisting = false;
        FSignificantReadError = true;
    }
    FOrbTypesSet = true;
}

// Uses the shell numbers that the binding stored, so it has to follow AssignBasisData or
// AssignMoldenBasisData. An AO whose shell number is out of range keeps its atom number.
void TOrbitalsMatrix::AssignAtomNumsFromBasisData() {
    if (!MatExisting || !FBasisData) return;
    for (TAtomOrbitalData& ao : FAtomOrbitalsData)
        if (ao.shellnum >= 0 && ao.shellnum < FBasisData->ShellsCount())
            ao.atomnum = FBasisData->Shell(ao.shellnum).AtomNum;
}

// Replaces the components with those listed per shell in the basis, walking lists and AOs in
// parallel. The lists must cover the AOs exactly: too many or too few entries clear MatExisting.
void TOrbitalsMatrix::AssignGaussiansOrderFromBasisData() {
    if (!FBasisData || !FBasisData->FHasGaussiansOrderData) return;
    const TBasisData& basis = *FBasisData;
    std::size_t ao = 0;
    const auto shells = std::min(static_cast<std::size_t>(basis.ShellsCount()), basis.FGaussiansOrderData.size());
    for (std::size_t s = 0; s < shells; ++s) {
        const TShellComponentList& list = basis.FGaussiansOrderData[s];
        // The declared count is limited to the entries the list really holds, and a negative one
        // counts as none.
        const auto count = std::min(static_cast<std::size_t>(std::max(list.GaussiansCount, 0)), list.Gaussians.size());
        for (std::size_t w = 0; w < count; ++w, ++ao) {
            if (ao >= FAtomOrbitalsData.size()) {
                MatExisting = false;
                return;
            }
            FAtomOrbitalsData[ao].orbtype = list.Gaussians[w];
        }
    }
    if (ao != FAtomOrbitalsData.size()) MatExisting = false;
}

// Renames components without moving any row: an AO at Cartesian position k of its shell gets the
// component that the table gives for k. The old subnum has to be a plain position, as the binding
// leaves it, and a second call would translate the result once more.
void TOrbitalsMatrix::ChangeGaussianFGOrder() {
    for (TAtomOrbitalData& ao : FAtomOrbitalsData) {
        TOrbitalType& t = ao.orbtype;
        if (t.Internal || t.subnum < 0) continue;
        const auto k = static_cast<std::size_t>(t.subnum);
        if (t.typenum == 3 && k < FOrbsGaussOrder.size())
            t.subnum = FOrbsGaussOrder[k];
        else if (t.typenum == 4 && k < GOrbsGaussOrder.size())
            t.subnum = GOrbsGaussOrder[k];
        else if (t.typenum == 5 && k < HOrbsGaussOrder.size())
            t.subnum = HOrbsGaussOrder[k];
    }
}

// Works like ChangeGaussianFGOrder, but only Cartesian f components are renamed.
void TOrbitalsMatrix::ChangeMoldenFGOrder() {
    for (TAtomOrbitalData& ao : FAtomOrbitalsData) {
        TOrbitalType& t = ao.orbtype;
        if (!t.Internal && t.typenum == 3 && t.subnum >= 0 &&
            static_cast<std::size_t>(t.subnum) < FOrbsMoldenOrder.size())
            t.subnum = FOrbsMoldenOrder[static_cast<std::size_t>(t.subnum)];
    }
}

void TOrbitalsMatrix::DetermineOrbitalTypesByNames() {
    switch (FOutputType) {
        case TOrbsOutputType::ootGamess:
            for (TAtomOrbitalData& ao : FAtomOrbitalsData) ao.orbtype = GamessOrbType(ao.orbname);
            break;
        case TOrbsOutputType::ootGauss: {
            std::int32_t offset = 0;  // shells of the preceding atoms
            for (std::size_t i = 0; i < FAtomOrbitalsData.size(); ++i) {
                TAtomOrbitalData& ao = FAtomOrbitalsData[i];
                // Labels number the shells afresh for each atom, so the last label of an atom
                // gives its shell count. If atom 0 ends with shell 5, the offset becomes 5 and a
                // "1S" on atom 1 gets shell 1 - 1 + 5 = 5, right after shells 0 to 4. This relies
                // on the AOs being grouped by rising atom number.
                if (i > 0 && ao.atomnum > FAtomOrbitalsData[i - 1].atomnum)
                    offset += SplitGaussLabel(FAtomOrbitalsData[i - 1].orbname).shellnum;
                const TGaussLabel label = SplitGaussLabel(ao.orbname);
                ao.orbtype = GaussOrbType(label.rest);
                ao.shellnum = label.shellnum - 1 + offset;
            }
            break;
        }
        case TOrbsOutputType::ootOrca: {
            bool unknown = false;
            for (TAtomOrbitalData& ao : FAtomOrbitalsData) {
                ao.orbtype = OrcaOrbType(ao.orbname);
                unknown = unknown || IsUnknownOrcaOrbType(ao.orbtype);
            }
            // All labels are still read after an unknown one, and the job is marked once at the
            // end.
            if (unknown && FJobLink) FJobLink->MarkJobSignificantReadError();
            break;
        }
        case TOrbsOutputType::ootElse:
            break;
    }
    // From here on AssignBasisData leaves the components alone. This also holds for ootElse, where
    // the types stay as they were.
    FOrbTypesSet = true;
}

bool TOrbitalsMatrix::HasInternalFuncs() const noexcept {
    bool has5d = false;
    bool has7f = false;
    bool has9g = false;
    bool has11h = false;
    return HasInternalFuncs(has5d, has7f, has9g, has11h);
}

// The four flags are written only when the result is true; on false the caller's values stay as
// they were. Hence the first pass, which looks for a spherical shell of type 2 to 5 before
// anything is reset.
bool TOrbitalsMatrix::HasInternalFuncs(bool& has5d, bool& has7f, bool& has9g, bool& has11h) const noexcept {
    if (!FBasisData) return false;
    bool any = false;
    for (const TBasisShell& shell : FBasisData->FFuncs)
        any = any || (shell.finternal && shell.PrimType >= 2 && shell.PrimType <= 5);
    if (!any) return false;
    has5d = has7f = has9g = has11h = false;
    for (const TBasisShell& shell : FBasisData->FFuncs) {
        if (!shell.finternal) continue;
        switch (shell.PrimType) {
            case 2: has5d = true; break;
            case 3: has7f = true; break;
            case 4: has9g = true; break;
            case 5: has11h = true; break;
            default: break;
        }
    }
    return true;
}

}  // namespace qm
