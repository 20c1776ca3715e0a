// The basis-set model: clearing, appending shells, copying and the simple counts.
#include "orbitals/resultdata_basis.h"

#include <string>

#include "foundation/qm_exception.h"

namespace qm {

namespace {

void CheckCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
}

}  // namespace

void TBasisData::Clear() {
    FFuncs.Clear();
    FGaussiansOrderData.clear();
    FHasGaussiansOrderData = false;
    Existing = false;
    HadReadProblems = false;
    FHasIFuncs = false;
}

TBasisShell& TBasisData::AddFunc(std::int32_t primscount) {
    CheckCount(primscount);
    TBasisShell& shell = FFuncs.AddElement();
    shell = TBasisShell{};
    shell.primscount = primscount;
    shell.prims.assign(static_cast<std::size_t>(primscount), TBasisPrimitive{});
    return shell;
}

TBasisShell& TBasisData::AddFunc(std::int32_t primscount, std::int32_t gaussiansordercount) {
    CheckCount(primscount);
    CheckCount(gaussiansordercount);
    // The component lists follow the shell list: one entry per shell.
    const std::size_t needed = static_cast<std::size_t>(FFuncs.Count()) + 1;
    while (FGaussiansOrderData.size() < needed)
        FGaussiansOrderData.resize(FGaussiansOrderData.empty() ? 400 : FGaussiansOrderData.size() * 5);
    TBasisShell& shell = AddFunc(primscount);
    TShellComponentList& list = FGaussiansOrderData[needed - 1];
    list.GaussiansCount = gaussiansordercount;
    list.Gaussians.assign(static_cast<std::size_t>(gaussiansordercount), TOrbitalType{});
    return shell;
}

void TBasisData::Assign(const TBasisData& otherbasisdata) {
    if (this == &otherbasisdata) return;
    FParentJob = otherbasisdata.FParentJob;
    FFuncs.Assign(otherbasisdata.FFuncs);
    if (otherbasisdata.FHasGaussiansOrderData) {
        FGaussiansOrderData = otherbasisdata.FGaussiansOrderData;
        FGaussiansOrderData.resize(static_cast<std::size_t>(FFuncs.Count()));
    } else {
        FGaussiansOrderData.clear();
    }
    FHasGaussiansOrderData = otherbasisdata.FHasGaussiansOrderData;
    FAlphaOccupiedCount = otherbasisdata.FAlphaOccupiedCount;
    FBetaOccupiedCount = otherbasisdata.FBetaOccupiedCount;
    FHasEcp = otherbasisdata.FHasEcp;
    FHasIFuncs = otherbasisdata.FHasIFuncs;
    Existing = otherbasisdata.Existing;
    HadReadProblems = otherbasisdata.HadReadProblems;
    FOutputType = otherbasisdata.FOutputType;
    FAssignedGaussInternal = otherbasisdata.FAssignedGaussInternal;
    FSourceBeg = otherbasisdata.FSourceBeg;
    FSourceLast = otherbasisdata.FSourceLast;
}

std::unique_ptr<TBasisData> TBasisData::DublicateWithoutInternalFuncs() const {
    auto res = std::make_unique<TBasisData>(FParentJob);
    res->FFuncs.Assign(FFuncs);
    for (TBasisShell& shell : res->FFuncs) {
        shell.finternal = false;
        shell.IsSpBeg = false;
    }
    res->Existing = Existing;
    res->FAlphaOccupiedCount = FAlphaOccupiedCount;
    res->FBetaOccupiedCount = FBetaOccupiedCount;
    res->FHasEcp = FHasEcp;
    res->FOutputType = FOutputType;
    return res;
}

std::int32_t TBasisData::GetAOsCount() const noexcept {
    std::int32_t count = 0;
    for (const TBasisShell& shell : FFuncs) count += shell.ComponentsCount();
    return count;
}

bool TBasisData::GetInternalFuncError(std::string& errstr) const {
    errstr.clear();
    if (!FHasIFuncs) return false;
    errstr = "I functions are not supported yet.";
    return true;
}

}  // namespace qm
