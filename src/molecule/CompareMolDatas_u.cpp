#include "molecule/CompareMolDatas_u.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "foundation/qm_exception.h"
#include "molecule/Comparer_u.h"
#include "platform/ui_services.h"

namespace qm {

bool hfCompareByVariesWithMolData(const TMolData& self, const TMolData& other, const TAnyStandardArray<TVariInfo>& list,
                                  bool errorifzerovals, bool findmaxinsteadofmean, double& resdiff) {
    if (list.Count() == 0) {
        if (errorifzerovals) {
            Ui().ShowMessage("Error - no parameters for comparison");
            return false;
        }
        resdiff = 0.0;
        return true;
    }
    double sum = 0.0;
    double largest = 0.0;
    for (const TVariInfo& vari : list) {
        double d = std::fabs(self.GetVariValue(vari) - other.GetVariValue(vari));
        if (vari.IsAngle() && d > std::numbers::pi) d = 2.0 * std::numbers::pi - d;
        sum += d;
        largest = std::max(largest, d);
    }
    resdiff = findmaxinsteadofmean ? largest : sum / list.Count();
    return true;
}

bool hfCompareWithMolData(const TMolData& self, const TMolData& other, const TMoldatasComparisonOptions& options,
                          bool errorifzerovals, double& resdiff) {
    if (!self.AtomsEqual(other)) throw Exception("Error Message");
    TVariType kind = vtRange;
    switch (options.Opts) {
        case mcoSimpleRMSD:
            resdiff = hfSafeCompareRMSDWithMolData(self, other);
            return true;
        case mcoBondLengthDiffs: kind = vtRange; break;
        case mcoAngleDiffs: kind = vtAngle; break;
        case mcoDihedralsDiff: kind = vtAngle2; break;
        default: return false;
    }
    const std::optional<TAnyStandardArray<TVariInfo>> list = self.GetFullListOfPossibleVariesByBonds(kind);
    const TAnyStandardArray<TVariInfo> empty;
    return hfCompareByVariesWithMolData(self, other, list ? *list : empty, errorifzerovals,
                                        options.CompareMaxInsteadOfMean, resdiff);
}

double hfSafeCompareRMSDWithMolData(const TMolData& self, const TMolData& other) {
    if (self.AtomsCount() == 0) return 0.0;
    TComparer comparer;
    comparer.AddStructure(self);
    comparer.AddStructure(other);
    if (!comparer.InitWeights()) return 0.0;
    TDoubleArray displ2;
    double rmsd = 0.0;
    if (!comparer.CompareStructures(displ2, rmsd)) return 0.0;
    return rmsd;
}

double hfSafeCompareWithMolData(const TMolData& self, const TMolData& other, const TMoldatasComparisonOptions& options) {
    double resdiff = 0.0;
    if (!hfCompareWithMolData(self, other, options, false, resdiff)) return 0.0;
    return resdiff;
}

}  // namespace qm
