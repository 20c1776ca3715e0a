// The possible-bonds table: lookups, building from covalent radii and finishing.
#include "molecule/chemdata_possiblebonds.h"

#include <algorithm>
#include <cmath>

#include "foundation/qm_exception.h"

namespace qm {

constinit TPossibleBondsDataList PossibleBondsData{};

void TPossibleBondsDataList::SaveOptionCalculateBonds() {
    fSavedOptionCalculateBonds = CalculateBonds;
    CalculateBonds = false;
}

void TPossibleBondsDataList::RestoreOptionCalculateBonds() { CalculateBonds = fSavedOptionCalculateBonds; }

namespace {

void CheckAtomType(int type) {
    if (!IsValidAtomType(type)) throw Exception("Incorrect atom type");
}

// The records in use, whatever a careless editor left in typescount.
int RecordsInUse(const TPossibleBondData& entry) {
    return std::clamp(entry.typescount, 0, MaxPossibleBondTypes);
}

int SortKey(TBondType typ) { return IsValidBondType(typ) ? BondTypesOrder[typ] : BondTypesCount + typ; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Lookups

std::uint8_t PossibleBond(int type1, int type2, double dist2) {
    if (!IsValidAtomType(type1) || !IsValidAtomType(type2)) return NoPossibleBond;
    const TPossibleBondData& entry = PossibleBondsData.Bonds[type1][type2];
    const int n = RecordsInUse(entry);
    for (int k = 0; k < n; ++k)
        if (entry.types[k].maxvalue2 > dist2) return entry.types[k].typ;
    return NoPossibleBond;
}

bool StandardBondLength(int type1, int type2, int bondtype, double& length) {
    if (!IsValidAtomType(type1) || !IsValidAtomType(type2)) return false;
    const TPossibleBondData& entry = PossibleBondsData.Bonds[type1][type2];
    const int n = RecordsInUse(entry);
    bool found = false;
    for (int k = 0; k < n; ++k) {
        const TPossibleBondTypeData& rec = entry.types[k];
        if (rec.typ != bondtype) continue;
        if (rec.standardvalue < 0) break;
        length = rec.standardvalue;
        found = true;
    }
    return found;
}

double StandardBondLength(int type1, int type2, int bondtype) {
    CheckAtomType(type1);
    CheckAtomType(type2);
    double length = 0;
    if (StandardBondLength(type1, type2, bondtype, length)) return length;
    return MoldenCovAtomRadii[type1] + MoldenCovAtomRadii[type2];
}

double FindBondLength(int type1, int type2, int bondtype) {
    if (bondtype == -1) return 1.5;
    double length = 0;
    if (StandardBondLength(type1, type2, bondtype, length)) return length;
    return 1.4;
}

double StandBondLenFromMoldenRad(int type1, int type2) {
    CheckAtomType(type1);
    CheckAtomType(type2);
    double len = MoldenCovAtomRadii[type1] + MoldenCovAtomRadii[type2] - 0.3;
    const bool metal1 = AtomsGroupsData[type1] <= 2;
    const bool metal2 = AtomsGroupsData[type2] <= 2;
    if (metal1 && metal2) len -= 0.2;
    if (type1 == type2 && metal1) len -= 0.2;
    return len;
}

// ---------------------------------------------------------------------------------------
// Building and finishing

void AddPossibleBond(TPossibleBondsDataList& list, int type1, int type2, int bondtype, double length) {
    CheckAtomType(type1);
    CheckAtomType(type2);
    if (!IsValidBondType(bondtype)) throw Exception("Incorrect bond type");
    if (type2 < type1) std::swap(type1, type2);
    TPossibleBondData& entry = list.Bonds[type1][type2];
    const int n = RecordsInUse(entry);
    if (n >= MaxPossibleBondTypes) throw Exception("Too many bond types for one pair of atoms");
    TPossibleBondTypeData& rec = entry.types[n];
    rec = TPossibleBondTypeData{};
    rec.typ = static_cast<TBondType>(bondtype);
    rec.standardvalue = length;
    rec.maxvalue2 = length * length + 0.15;
    entry.typescount = n + 1;
}

void AddPossibleBond(int type1, int type2, int bondtype, double length) {
    AddPossibleBond(PossibleBondsData, type1, type2, bondtype, length);
}

void AddPossibleBondWithoutExpand(TPossibleBondsDataList& list, int type1, int type2, int bondtype,
                                  double length) {
    AddPossibleBond(list, type1, type2, bondtype, length);
    TPossibleBondData& entry = list.Bonds[std::min(type1, type2)][std::max(type1, type2)];
    entry.types[entry.typescount - 1].maxvalue2 = length * length;
}

void AddPossibleBondWithoutExpand(int type1, int type2, int bondtype, double length) {
    AddPossibleBondWithoutExpand(PossibleBondsData, type1, type2, bondtype, length);
}

void AddBondsFromCovRadii(TPossibleBondsDataList& list) {
    for (int t1 = 1; t1 <= MaxAtomType; ++t1)
        for (int t2 = t1; t2 <= MaxAtomType; ++t2)
            if (list.Bonds[t1][t2].typescount <= 0)
                AddPossibleBondWithoutExpand(list, t1, t2, btSingle, StandBondLenFromMoldenRad(t1, t2));
}

void AddBondsFromCovRadii() { AddBondsFromCovRadii(PossibleBondsData); }

void DiagExtendBondsData(TPossibleBondsDataList& list) {
    for (int i = 0; i < AtomTypesCount; ++i)
        for (int j = 0; j < i; ++j) list.Bonds[i][j] = list.Bonds[j][i];
}

void SortBondsData(TPossibleBondData& entry) {
    const int n = RecordsInUse(entry);
    for (int i = 0; i + 1 < n; ++i) {
        int best = i;
        for (int k = i + 1; k < n; ++k)
            if (SortKey(entry.types[k].typ) < SortKey(entry.types[best].typ)) best = k;
        if (best != i) std::swap(entry.types[i], entry.types[best]);
    }
}

void FinalizeBondsData(TPossibleBondData& entry) {
    SortBondsData(entry);
    const int n = RecordsInUse(entry);
    if (n < 1) return;
    double maxv2 = 0;
    for (int k = 0; k < n; ++k) maxv2 = std::max(maxv2, entry.types[k].maxvalue2);
    entry.maxvalue2 = maxv2;
    entry.maxvalue = std::sqrt(maxv2);
}

void FinishPossibleBondsData(TPossibleBondsDataList& list) {
    AddBondsFromCovRadii(list);
    DiagExtendBondsData(list);
    for (auto& row : list.Bonds)
        for (TPossibleBondData& entry : row) FinalizeBondsData(entry);
}

void FinishPossibleBondsData() { FinishPossibleBondsData(PossibleBondsData); }

}  // namespace qm
