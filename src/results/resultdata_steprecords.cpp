// Excited states and their spectra, orbital energies and scanned parameters of a step.
#include "results/resultdata_steprecords.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "foundation/qm_exception.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// TTransDataRec

TTransDataRec::TTransDataRec(const TTransDataRec& other)
    : val(other.val),
      vect(other.vect),
      Transitions(other.Transitions ? std::make_unique<TTdTransitionsArray>(*other.Transitions) : nullptr) {}

TTransDataRec& TTransDataRec::operator=(const TTransDataRec& other) {
    if (this != &other) {
        TTransDataRec copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TTdTransitionsArray& TTransDataRec::EditTransitions() {
    if (!Transitions) Transitions = std::make_unique<TTdTransitionsArray>();
    return *Transitions;
}

std::int32_t TTransDataRec::GetTransitionsCount() const noexcept { return Transitions ? Transitions->Count() : 0; }

TIntArray TTransDataRec::GetSortedListOfTransitions() const {
    TIntArray res;
    if (!Transitions) return res;
    std::vector<std::int32_t> nums;
    for (std::int32_t i = 0; i < Transitions->Count(); ++i)
        if (!(*Transitions)[i].IsDeExcitation) nums.push_back(i);
    std::stable_sort(nums.begin(), nums.end(), [this](std::int32_t a, std::int32_t b) {
        return std::fabs((*Transitions)[a].transcoef) > std::fabs((*Transitions)[b].transcoef);
    });
    res.SetCapacity(static_cast<std::int32_t>(nums.size()));
    for (const std::int32_t n : nums) res.Add(n);
    return res;
}

bool TTransDataRec::GetMaxDeexValue(double& value) const {
    if (!Transitions) return false;
    bool found = false;
    double best = 0;
    for (const TTdTransitionRec& t : *Transitions) {
        if (!t.IsDeExcitation) continue;
        const double v = std::fabs(t.transcoef);
        if (!found || v > best) best = v;
        found = true;
    }
    if (found) value = best;
    return found;
}

bool TTransDataRec::GetDeexWarning(std::string_view /*orbstr*/, std::string& text) const {
    text.clear();
    if (!Transitions) return false;
    return std::any_of(Transitions->begin(), Transitions->end(),
                       [](const TTdTransitionRec& t) { return t.IsDeExcitation; });
}

// ---------------------------------------------------------------------------------------
// TSpectrumData

void TSpectrumData::Clear() {
    for (std::int32_t s = 0; s < FSpectrumsCount && s < MaxSpectrumsCount; ++s) {
        std::vector<TTransDataRec>& bands = FSpectrums[static_cast<std::size_t>(s)].Bands;
        bands.clear();
        bands.shrink_to_fit();
    }
    Energies.clear();
    Energies.shrink_to_fit();
    FSpectrumsCount = 0;
    FBandsCount = 0;
}

void TSpectrumData::SetBandsCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
    FBandsCount = n;
    Energies.resize(static_cast<std::size_t>(n));
    for (std::int32_t s = 0; s < FSpectrumsCount && s < MaxSpectrumsCount; ++s)
        FSpectrums[static_cast<std::size_t>(s)].Bands.resize(static_cast<std::size_t>(n));
}

bool TSpectrumData::AddSpectrum(std::string_view name) {
    if (FSpectrumsCount >= MaxSpectrumsCount) return false;
    TSpectrumRec& spectrum = FSpectrums[static_cast<std::size_t>(FSpectrumsCount)];
    ++FSpectrumsCount;
    spectrum.Bands.assign(static_cast<std::size_t>(FBandsCount), TTransDataRec{});
    spectrum.Name = std::string(name);
    spectrum.HasFVals = true;
    return true;
}

const TSpectrumRec* TSpectrumData::SpectrumWithTransitions() const noexcept {
    if (NumOfSpectrumWithTransitions < 0 || NumOfSpectrumWithTransitions >= FSpectrumsCount ||
        NumOfSpectrumWithTransitions >= MaxSpectrumsCount)
        return nullptr;
    return &FSpectrums[static_cast<std::size_t>(NumOfSpectrumWithTransitions)];
}

bool TSpectrumData::HasTransitions() const noexcept {
    if (!HasSpectrum() || FBandsCount <= 0) return false;
    const TSpectrumRec* spectrum = SpectrumWithTransitions();
    if (spectrum == nullptr || spectrum->Bands.empty()) return false;
    return spectrum->Bands.front().GetTransitionsCount() > 0;
}

bool TSpectrumData::CheckIfHasBadDeescitations(double& maxabddeex) const {
    if (!HasSpectrum()) return false;
    const TSpectrumRec* spectrum = SpectrumWithTransitions();
    if (spectrum == nullptr) return false;
    double maxdeex = -1e50;
    const std::size_t bands = std::min(spectrum->Bands.size(), static_cast<std::size_t>(std::max(FBandsCount, 0)));
    for (std::size_t b = 0; b < bands; ++b) {
        const TTransDataRec& band = spectrum->Bands[b];
        if (!band.Transitions) continue;
        for (const TTdTransitionRec& t : *band.Transitions)
            if (t.IsDeExcitation) maxdeex = std::max(maxdeex, std::fabs(t.transcoef));
    }
    if (maxdeex > cDeexMaxTransitionVal) {
        maxabddeex = -maxdeex;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// TScanParamsData

bool TScanParamsData::AddParam(std::string_view name) {
    if (FParamsCount < 0) FParamsCount = 0;
    if (FParamsCount >= MaxScanParamsCount) return false;
    TScanParamRec& param = FParams[static_cast<std::size_t>(FParamsCount)];
    ++FParamsCount;
    param.ParamName = std::string(name);
    param.ParamNum = 0;
    param.HasVari = false;
    return true;
}

}  // namespace qm
