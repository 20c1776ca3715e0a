// Values of geometric parameters in the current molecule.
#include "current/VariValues.h"

#include <algorithm>

#include "current/MolQueries.h"
#include "foundation/simplefuncs_text.h"
#include "render/SchemeProps_u.h"

namespace qm {

double GetVariValue(const TVariInfo& vari) {
    switch (vari.typ) {
        case vtRange: return AtomsRange(vari.num1, vari.num2);
        case vtAngle: return AtomsAngle(vari.num1, vari.num2, vari.num3);
        case vtAngle2: return AtomsAngle2(vari.num1, vari.num2, vari.num3, vari.num4);
        default: return 0.0;
    }
}

std::string GetVariValueAsText(const TVariInfo& vari) {
    const std::int32_t digits = vari.typ == vtRange ? info->StructParamsStyle.DigNumLen : info->StructParamsStyle.DigNumAng;
    return GetVariValueAsText(vari, digits);
}

std::string GetVariValueAsText(const TVariInfo& vari, std::int32_t digcount) {
    const double k = vari.typ == vtRange ? 1.0 : 57.29577951308232;
    return FormatFixed(GetVariValue(vari) * k, std::clamp(digcount, 0, 15));
}

}  // namespace qm
