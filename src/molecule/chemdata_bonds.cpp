// Bond types: names, bond orders and the 2-D line kinds they are drawn with.
#include "foundation/qm_exception.h"
#include "molecule/chemdata_u.h"

namespace qm {

std::string BondTypeName(int type) {
    if (!IsValidBondType(type)) throw Exception("Incorrect bond type");
    return std::string(bondstypenames[type]);
}

TBondType BondTypeNum(std::string_view name) {
    for (int t = 0; t < BondTypesCount; ++t)
        if (bondstypenames[t] == name) return static_cast<TBondType>(t);
    throw Exception("Incorrect bond type");
}

int GetBondOrderFromBondType(int type) {
    switch (type) {
        case btSingle:
        case btAromatic: return 1;
        case btDouble: return 2;
        case btTriple: return 3;
        default: return 0;  // H-bond and anything else
    }
}

TBondType GetBondTypeFromBondOrder(int order) {
    switch (order) {
        case 0: return btHBond;
        case 2: return btDouble;
        case 3: return btTriple;
        default: return btSingle;
    }
}

int Get2dLineTypeFromBondType(int type) {
    switch (type) {
        case btSingle: return 1;
        case btAromatic: return 4;
        case btDouble: return 2;
        case btTriple: return 3;
        case btHBond: return 1;
        default: return type;
    }
}

}  // namespace qm
