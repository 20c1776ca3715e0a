// The orbital sets of a step: sizing within the list's limit, binding to the step, the
// basis and the job, finishing, usability, copying with or without conversion to
// Cartesian AOs.
#include <algorithm>

#include "orbitals/resultdata_orbitals.h"

namespace qm {

// A list not bound to a job drops the report silently. The method can be const because the mark is
// kept by the job and not by the list.
void TOrbitalsMatrixList::MarkJobReadError() const {
    if (FJobLink) FJobLink->MarkJobSignificantReadError();
}

// Empties the list for refilling. The links to the geometry and the job stay, and so does a shared
// basis; only a basis the list owns is given up.
void TOrbitalsMatrixList::Clear() {
    SetCount(0);
    OrbExisting = false;
    FCenters.Clear();
    FAtoms.Clear();
    FName.clear();
    // While FOwnBasisData is set, the methods here keep FBasisData pointing at it, so both have to
    // go together or FBasisData would dangle.
    if (FOwnBasisData) {
        FOwnBasisData.reset();
        FBasisData = nullptr;
        RebindMatrixes();
    }
}

// The old sets are destroyed even when the count does not change, so no reference to a set may be
// kept across this call.
bool TOrbitalsMatrixList::SetCount(std::int32_t newcount) {
    FMatrixes.clear();
    FCount = 0;
    return AddCount(newcount);
}

// Adds as many empty sets as still fit and reports whether that was all of them. With 2 places
// left, AddCount(5) adds 2, marks the job's read error and returns false. A negative n adds
// nothing and also counts as a failure, since 0 differs from n. The sets are held by pointer, so
// those already present keep their addresses.
bool TOrbitalsMatrixList::AddCount(std::int32_t n) {
    const std::int32_t fits = std::clamp(n, 0, MaxOrbMatrixesCount - FCount);
    for (std::int32_t i = 0; i < fits; ++i) FMatrixes.push_back(std::make_unique<TOrbitalsMatrix>());
    FCount += fits;
    RebindMatrixes();
    if (fits == n) return true;
    MarkJobReadError();
    return false;
}

// Has to run after any change of the basis, geometry, job link or number of sets, because each set
// holds its own copies of these pointers. The sets also point at this list and its FCenters, so
// the list must not move in memory while they are in use.
void TOrbitalsMatrixList::RebindMatrixes() {
    for (auto& matrix : FMatrixes) {
        matrix->FCenters = &FCenters;
        matrix->FParentGeometry = FParentGeometry;
        matrix->FBasisData = FBasisData;
        matrix->FParentMatrixList = this;
        matrix->FJobLink = FJobLink;
        // A bound AO follows its shell into the list's basis; none stays pointing at a
        // basis the list no longer uses.
        for (TAtomOrbitalData& ao : matrix->FAtomOrbitalsData) {
            // An AO that is not bound is left so. Once a pass with no basis has cleared the
            // pointer, a later pass does not restore it.
            if (!ao.basisfunc) continue;
            // The shell number is what carries an AO from one basis to the next, so a replacement
            // basis must number its shells as the old one did; an index outside the new basis
            // unbinds the AO.
            const bool inbasis = FBasisData && ao.shellnum >= 0 && ao.shellnum < FBasisData->ShellsCount();
            ao.basisfunc = inbasis ? &FBasisData->Shell(ao.shellnum) : nullptr;
        }
    }
}

// The centres and atoms go into the list's own arrays, whereas geometry, basis and job are kept as
// plain pointers and must outlive the list's use of them.
void TOrbitalsMatrixList::SetSourceData(TStepGeometry* parentgeometry, const TVectsArray& coords,
                                        const TIntArray& atoms, TBasisData* basisdata, TOrbitalsJobLink* joblink) {
    FParentGeometry = parentgeometry;
    FBasisData = basisdata;
    FJobLink = joblink;
    FCenters.Assign(coords);
    FAtoms.Assign(atoms);
    RebindMatrixes();
    // The list shares the job's basis now; a copy it owned is no longer used.
    if (FOwnBasisData.get() != basisdata) FOwnBasisData.reset();
}

// Ownership passes to the list, and a basis it owned before is freed by the move. AOs still refer
// to that one until RebindMatrixes has run, so nothing may read them in between. A null argument
// leaves the list without a basis.
void TOrbitalsMatrixList::SetOwnBasisData(std::unique_ptr<TBasisData> basisdata) {
    FOwnBasisData = std::move(basisdata);
    FBasisData = FOwnBasisData.get();
    RebindMatrixes();
}

// Finishing step after reading. It needs OrbExisting to be set beforehand and does nothing
// otherwise; each set is bound to the basis before occupations and names are settled, and
// usability is judged last, on the result.
void TOrbitalsMatrixList::AssignBasisData() {
    if (!OrbExisting) return;
    for (auto& matrix : FMatrixes) matrix->AssignBasisData();
    // The alpha count decides whether occupations are known at all; a beta count of 0 is then a
    // real value. For one alpha and no beta electrons the beta set gets SetOccupied(0).
    if (FBasisData && FBasisData->FAlphaOccupiedCount > 0)
        for (auto& matrix : FMatrixes)
            matrix->SetOccupied(matrix->FIsBeta ? FBasisData->FBetaOccupiedCount : FBasisData->FAlphaOccupiedCount);
    for (auto& matrix : FMatrixes) matrix->FinalizeNames();
    UpdateExisting();
}

void TOrbitalsMatrixList::UpdateExisting() {
    // One unusable set makes the whole list unusable. The test on FCount is needed because all_of
    // is true for an empty range.
    OrbExisting = FCount > 0 && std::all_of(FMatrixes.begin(), FMatrixes.end(), [](const auto& m) {
                      return m->MatExisting && m->FBasisData != nullptr;
                  });
    if (std::any_of(FMatrixes.begin(), FMatrixes.end(), [](const auto& m) { return m->FSignificantReadError; }))
        MarkJobReadError();
}

// Copies the sets one by one and settles the basis last. Without conversion the basis is shared
// with the source, even one the source owns, so it must outlive this list.
void TOrbitalsMatrixList::Assign(const TOrbitalsMatrixList& other, bool convertinternaltocartesian) {
    if (this == &other) return;
    bool has5d = false;
    bool has7f = false;
    bool has9g = false;
    bool has11h = false;
    // The source is searched only when conversion was asked for; the four flags merely satisfy the
    // signature and are not read afterwards.
    const bool convert = convertinternaltocartesian && other.HasInternalFuncs(has5d, has7f, has9g, has11h);

    FParentGeometry = other.FParentGeometry;
    FJobLink = other.FJobLink;
    FCenters.Assign(other.FCenters);
    FAtoms.Assign(other.FAtoms);
    OrbExisting = other.OrbExisting;
    FName = other.FName;
    FSourceBeg = other.FSourceBeg;
    FSourceLast = other.FSourceLast;
    FIsMCSCF = other.FIsMCSCF;
    // Comes after FJobLink is copied, so a failure to fit is reported to the source's job. The new
    // sets are still bound to this list's former basis here, which the rebinding at the end
    // corrects.
    SetCount(other.FCount);
    for (std::int32_t i = 0; i < FCount; ++i) {
        TOrbitalsMatrix& matrix = GetMatrix(i);
        const TOrbitalsMatrix& source = other.GetMatrix(i);
        if (convert)
            matrix.AssignConvertingInternalToCartesianFuncs(source);
        else
            matrix.Assign(source);
        // A set is usable only if both its copying or conversion and the source set say so.
        matrix.MatExisting = matrix.MatExisting && source.MatExisting;
    }
    // Converted sets no longer match the source's shells, so they get a basis of their own with
    // the internal functions removed.
    if (convert && other.FBasisData) {
        SetOwnBasisData(other.FBasisData->DublicateWithoutInternalFuncs());
    } else {
        FOwnBasisData.reset();
        FBasisData = other.FBasisData;
        RebindMatrixes();
    }
}

// Stops at the first set that has such functions, so the flags do not describe the later sets.
bool TOrbitalsMatrixList::HasInternalFuncs(bool& has5d, bool& has7f, bool& has9g, bool& has11h) const noexcept {
    for (const auto& matrix : FMatrixes)
        if (matrix->HasInternalFuncs(has5d, has7f, has9g, has11h)) return true;
    return false;
}

// Gives 0 both for a basis whose highest type is 0 and for no basis at all.
std::int32_t TOrbitalsMatrixList::MaxFuncType() const noexcept {
    std::int32_t res = 0;
    if (FBasisData)
        for (const TBasisShell& shell : FBasisData->FFuncs) res = std::max(res, shell.PrimType);
    return res;
}

// Each set reorders itself; the list neither touches its basis nor rebinds here.
void TOrbitalsMatrixList::ArrangeAOsInGAMESSOrder() {
    for (auto& matrix : FMatrixes) matrix->ArrangeAOsInGAMESSOrder();
}

void TOrbitalsMatrixList::ArrangeAOsInGaussOrder() {
    for (auto& matrix : FMatrixes) matrix->ArrangeAOsInGaussOrder();
}

}  // namespace qm
