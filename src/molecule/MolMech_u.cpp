// The simple force field: parameter table, pair terms, energy and gradient.
#include "molecule/MolMech_u.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "molecule/CurMolAccess.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/random_source.h"

namespace qm {

namespace {

std::int64_t PairKey(std::int32_t atom1, std::int32_t atom2) {
    // Ordering the atoms first gives (5, 2) and (2, 5) the same key, 2 * 2^32 + 5 = 8589934597.
    // Keys compare like the pair (smaller, larger), which both the bond index and
    // BuildAtomTermsIndex rely on.
    if (atom1 > atom2) std::swap(atom1, atom2);
    return (static_cast<std::int64_t>(atom1) << 32) | static_cast<std::uint32_t>(atom2);
}

// The energy of one pair term at distance r (r at least 1e-10).
double PairEnergy(const TMMPairTerm& term, double r) {
    // usek selects k / r^6; the other form is f * (r - re)^2, without a factor of one half. With k
    // = 4.8 and r = 2 the first gives 0.075; with f = 1, re = 1.5 and r = 1.6 the second gives
    // 0.01. CalculateGradient holds the derivatives of both and must change with them.
    if (term.usek) {
        const double r2 = r * r;
        return term.k / (r2 * r2 * r2);
    }
    const double d = r - term.re;
    return term.f * d * d;
}

double AngleEnergy(const TMMAngleTerm& term, const std::vector<TVect>& coords) {
    const double d = CoordsAngle(coords[static_cast<std::size_t>(term.atom1)], coords[static_cast<std::size_t>(term.atom2)],
                                 coords[static_cast<std::size_t>(term.atom3)]) -
                     term.re;
    return term.f * d * d;
}

}  // namespace

// ---------------------------------------------------------------------------------
// The parameter table

TMMParams TMMParams::CreateStandard() {
    TMMParams params;
    params.SetStandard();
    return params;
}

void TMMParams::SetStandard() {
    Clear();
    AtomsData.reserve(MaxAtomType);
    // Type t gets the charge 0.3 * t at position t - 1, for example 1.8 for type 6; FindAtomParam
    // tries that position first.
    for (int i = 0; i < MaxAtomType; ++i) AtomsData.push_back({static_cast<TAtomType>(i + 1), 0.3 * (i + 1)});
    for (int t1 = 1; t1 <= MaxAtomType; ++t1)
        for (int t2 = t1; t2 <= MaxAtomType; ++t2)
            for (int bt = 0; bt <= MaxBondType; ++bt) {
                double length = 0.0;
                if (StandardBondLength(t1, t2, bt, length))
                    BondsData.push_back({static_cast<TAtomType>(t1), static_cast<TAtomType>(t2),
                                         static_cast<TBondType>(bt), length, 1.0});
            }
}

std::int32_t TMMParams::FindAtomParam(int atom) const noexcept {
    // A table filled by SetStandard answers without a search; one with gaps or another order falls
    // through to the scan, where the first match counts.
    const std::size_t guess = static_cast<std::size_t>(atom) - 1;
    if (atom != 0 && guess < AtomsData.size() && AtomsData[guess].typ == atom) return static_cast<std::int32_t>(guess);
    for (std::size_t i = 0; i < AtomsData.size(); ++i)
        if (AtomsData[i].typ == atom) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t TMMParams::FindBondParam(int atom1, int atom2, int bondtype) const noexcept {
    for (std::size_t i = 0; i < BondsData.size(); ++i) {
        const TMMBondParam& p = BondsData[i];
        if (p.bondtype != bondtype) continue;
        if ((p.atomtype1 == atom1 && p.atomtype2 == atom2) || (p.atomtype1 == atom2 && p.atomtype2 == atom1))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void TMMParams::Clear() {
    AtomsData.clear();
    BondsData.clear();
}

// ---------------------------------------------------------------------------------
// Storage

void TMolMech::Clear() {
    SetAtomsCount(0);
    SetAtomBondsCount(0);
    SetBondsCount(0);
    SetBondsCapacity(0);
    FParams.Clear();
}

void TMolMech::SetAtomsCount(std::int32_t n) {
    n = std::max(n, 0);
    FAtomsCount = n;
    FAtoms.resize(static_cast<std::size_t>(n));
    FCoords.resize(static_cast<std::size_t>(n));
    FCoordDerivs.resize(static_cast<std::size_t>(n));
    FSavedCoords.resize(static_cast<std::size_t>(n));
}

void TMolMech::SetAtomBondsCount(std::int32_t n) {
    n = std::max(n, 0);
    FAtomBondsCount = n;
    FAtomBonds.resize(static_cast<std::size_t>(n));
    BuildBondIndex();
}

void TMolMech::SetBondsCapacity(std::int64_t n) {
    if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
        throw Exception("Too many atom pairs for the force field: " + std::to_string(n));
    FBonds.resize(static_cast<std::size_t>(n));
    FBonds.shrink_to_fit();
    FBondsCount = std::min(FBondsCount, static_cast<std::int32_t>(n));
}

void TMolMech::SetBondsCount(std::int32_t n) {
    n = std::max(n, 0);
    if (n > GetBondsCapacity()) SetBondsCapacity(n);
    FBondsCount = n;
}

void TMolMech::GrowBondsCount() {
    // The count rises first, then the storage takes the larger of 100 more slots and twice its
    // size: 50 becomes 150, 200 becomes 400. The resize can move the terms, so references from
    // earlier NewTerm calls must not be used after it.
    ++FBondsCount;
    if (FBondsCount > GetBondsCapacity()) {
        const std::int64_t capacity = GetBondsCapacity();
        SetBondsCapacity(std::min<std::int64_t>(std::max(capacity + 100, capacity * 2),
                                                std::numeric_limits<std::int32_t>::max()));
    }
}

std::int64_t TMolMech::PairCapacity() const noexcept {
    // Enough for each pair of different atoms once: 4 atoms get 10 slots for 6 pairs. In 64 bits
    // the product keeps its true value, so 65536 atoms give 2147516416, which SetBondsCapacity
    // refuses, while 65535 still fit.
    const std::int64_t n = FAtomsCount;
    return n * (n + 1) / 2;
}

TMMPairTerm& TMolMech::NewTerm() {
    GrowBondsCount();
    TMMPairTerm& term = FBonds[static_cast<std::size_t>(FBondsCount - 1)];
    // The slot may hold a term from before SetBondsCount(0), so it is reset; a leftover usek would
    // turn a bond into a k / r^6 term.
    term = TMMPairTerm{};
    return term;
}

void TMolMech::BuildBondIndex() {
    FBondIndex.clear();
    FBondIndex.reserve(FAtomBonds.size());
    for (std::size_t i = 0; i < FAtomBonds.size(); ++i)
        FBondIndex.push_back({PairKey(FAtomBonds[i].atom1, FAtomBonds[i].atom2), static_cast<std::int32_t>(i)});
    std::sort(FBondIndex.begin(), FBondIndex.end(), [](const TBondKey& a, const TBondKey& b) {
        // With equal keys the lower index comes first, so for a bond listed twice FindAtomBond
        // returns the earlier entry.
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
}

std::int32_t TMolMech::FindAtomBond(std::int32_t atom1, std::int32_t atom2) const {
    const std::int64_t key = PairKey(atom1, atom2);
    const auto it = std::lower_bound(FBondIndex.begin(), FBondIndex.end(), key,
                                     [](const TBondKey& a, std::int64_t k) { return a.key < k; });
    return it != FBondIndex.end() && it->key == key ? it->index : -1;
}

// ---------------------------------------------------------------------------------
// The molecule and the terms

void TMolMech::AssignAtoms() {
    const TCurMolAccess& mol = CurMol();
    SetAtomsCount(mol.AtomsCount());
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        FAtoms[static_cast<std::size_t>(i)] = mol.AtomType(i);
        FCoords[static_cast<std::size_t>(i)] = mol.AtomCoord(i);
    }
    FAtomBondsCount = mol.BondsCount();
    FAtomBonds.resize(static_cast<std::size_t>(FAtomBondsCount));
    for (std::int32_t j = 0; j < FAtomBondsCount; ++j) {
        const TCurMolBond b = mol.Bond(j);
        FAtomBonds[static_cast<std::size_t>(j)] = {b.Atom1, b.Atom2, b.Typ};
    }
    // Built after the bonds are filled in, since the keys come from them. The pair terms are not
    // touched here, so SetSimpleParams or ApplyParams has to run before the next energy.
    BuildBondIndex();
}

void TMolMech::SetSimpleParams() {
    BuildBondIndex();
    SetBondsCount(0);
    SetBondsCapacity(PairCapacity());
    for (const TMMAtomBond& bond : FAtomBonds) {
        TMMPairTerm& term = NewTerm();
        term.atom1 = bond.atom1;
        term.atom2 = bond.atom2;
        term.typ = bond.bondtype;
        term.re = StandardBondLength(FAtoms[static_cast<std::size_t>(bond.atom1)],
                                     FAtoms[static_cast<std::size_t>(bond.atom2)], bond.bondtype);
        term.f = 1.0;
    }
    // Pairs without a bond are added as i < j in ascending order; BuildAtomTermsIndex looks for
    // this sorted run at the end of FBonds. For three atoms with bonds 0-1 and 1-2 the terms are
    // (0,1), (1,2), (0,2).
    for (std::int32_t i = 0; i < FAtomsCount; ++i)
        for (std::int32_t j = i + 1; j < FAtomsCount; ++j) {
            if (FindAtomBond(i, j) >= 0) continue;
            TMMPairTerm& term = NewTerm();
            term.atom1 = i;
            term.atom2 = j;
            term.typ = 0;
            // Types 6 and 8 give 6 * 0.1 * 8 = 4.8; with an atom of type 0, k is 0 and the term
            // adds nothing.
            term.k = FAtoms[static_cast<std::size_t>(i)] * 0.1 * FAtoms[static_cast<std::size_t>(j)];
            term.usek = true;
        }
}

void TMolMech::ApplyParams() {
    BuildBondIndex();
    SetBondsCount(0);
    SetBondsCapacity(PairCapacity());
    for (const TMMAtomBond& bond : FAtomBonds) {
        const std::int32_t p = FParams.FindBondParam(FAtoms[static_cast<std::size_t>(bond.atom1)],
                                                     FAtoms[static_cast<std::size_t>(bond.atom2)], bond.bondtype);
        // A bond without a record gets no term at all: the pair loop below skips it as well,
        // because FindAtomBond still finds the bond.
        if (p < 0) continue;
        TMMPairTerm& term = NewTerm();
        term.atom1 = bond.atom1;
        term.atom2 = bond.atom2;
        term.typ = bond.bondtype;
        term.re = FParams.BondsData[static_cast<std::size_t>(p)].EqDist;
        term.f = FParams.BondsData[static_cast<std::size_t>(p)].ForceConst;
    }
    std::vector<std::int32_t> atomparam(static_cast<std::size_t>(FAtomsCount));
    for (std::int32_t i = 0; i < FAtomsCount; ++i)
        atomparam[static_cast<std::size_t>(i)] = FParams.FindAtomParam(FAtoms[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const std::int32_t pi = atomparam[static_cast<std::size_t>(i)];
        if (pi < 0) continue;
        for (std::int32_t j = i + 1; j < FAtomsCount; ++j) {
            const std::int32_t pj = atomparam[static_cast<std::size_t>(j)];
            if (pj < 0 || FindAtomBond(i, j) >= 0) continue;
            TMMPairTerm& term = NewTerm();
            term.atom1 = i;
            term.atom2 = j;
            term.typ = 0;
            term.k = FParams.AtomsData[static_cast<std::size_t>(pi)].Charge *
                     FParams.AtomsData[static_cast<std::size_t>(pj)].Charge;
            term.usek = true;
        }
    }
}

void TMolMech::ApplyCoords() const {
    TCurMolAccess& mol = CurMol();
    // The current molecule may have another number of atoms than this object, so just the indices
    // both have are written.
    const std::int32_t n = std::min(FAtomsCount, mol.AtomsCount());
    for (std::int32_t i = 0; i < n; ++i) mol.SetAtomCoord(i, FCoords[static_cast<std::size_t>(i)]);
}

// ---------------------------------------------------------------------------------
// Energy and gradient

double TMolMech::CalculateEnergy() {
    double energy = 0.0;
    for (std::int32_t t = 0; t < FBondsCount; ++t) {
        TMMPairTerm& term = FBonds[static_cast<std::size_t>(t)];
        const double r = Safe(CoordsDist(FCoords[static_cast<std::size_t>(term.atom1)],
                                         FCoords[static_cast<std::size_t>(term.atom2)]));
        // CalculateGradient takes this distance instead of computing it again, so an energy
        // calculation at the same coordinates must come before it.
        term.lastval = r;
        energy += PairEnergy(term, r);
    }
    for (std::int32_t t = 0; t < FAnglesCount; ++t) energy += AngleEnergy(FAngles[static_cast<std::size_t>(t)], FCoords);
    FLastEnergy = energy;
    return energy;
}

void TMolMech::CalculateGradient() {
    std::fill(FCoordDerivs.begin(), FCoordDerivs.end(), TVect{});
    for (std::int32_t t = 0; t < FBondsCount; ++t) {
        const TMMPairTerm& term = FBonds[static_cast<std::size_t>(t)];
        const double r = Safe(term.lastval);
        double coef = 0.0;
        if (term.usek) {
            const double r2 = r * r;
            // coef is dE/dr divided by r, so multiplying it by the vector from j to i gives the
            // gradient on i. For k = 4.8 and r = 2 it is -0.1125, and the slope along that vector
            // is -0.225.
            coef = -6.0 * term.k / (r2 * r2 * r2 * r) / r;
        } else {
            coef = 2.0 * term.f * (r - term.re) / r;
        }
        const auto i = static_cast<std::size_t>(term.atom1);
        const auto j = static_cast<std::size_t>(term.atom2);
        const TVect d = MultVect(SubstrVects(FCoords[i], FCoords[j]), coef);
        FCoordDerivs[i] = SumVects(FCoordDerivs[i], d);
        // Atom j gets the opposite of atom i, so the gradients of a pair sum to zero and do not
        // shift the molecule as a whole.
        FCoordDerivs[j] = SubstrVects(FCoordDerivs[j], d);
    }
    FMaxDeriv = 0.0;
    // This is the largest single component, not the longest vector: (3, 4, 0) gives 4, not 5.
    for (const TVect& d : FCoordDerivs)
        FMaxDeriv = std::max({FMaxDeriv, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
}

void TMolMech::SaveCoords() { FSavedCoords = FCoords; }

// Afterwards lastval and FLastEnergy still belong to the abandoned coordinates, so CalculateEnergy
// has to run before the next gradient.
void TMolMech::RestoreCoords() { FCoords = FSavedCoords; }

void TMolMech::AddGradients(double multcoef) {
    // The derivative is subtracted, so a positive multcoef steps against the gradient: a
    // derivative of 0.2 with multcoef 0.1 moves the coordinate by -0.02.
    for (std::size_t i = 0; i < FCoords.size(); ++i)
        FCoords[i] = SubstrVects(FCoords[i], MultVect(FCoordDerivs[i], multcoef));
}

void TMolMech::AddSomeRandom() {
    for (TVect& c : FCoords) {
        // A Random() value of 0.9 shifts the coordinate by (0.9 - 0.5) * 0.05 = 0.02. Two atoms at
        // the same point have a zero difference vector and so no gradient between them; separate
        // shifts can part them.
        c.x += (Random() - 0.5) * 0.05;
        c.y += (Random() - 0.5) * 0.05;
        c.z += (Random() - 0.5) * 0.05;
    }
}

// ---------------------------------------------------------------------------------
// The terms of one atom, for the coordinate search

void TMolMech::BuildAtomTermsIndex(TAtomTermsIndex& index) const {
    const auto n = static_cast<std::size_t>(FAtomsCount);
    // The longest tail of pair rows: atom1 < atom2, sorted strictly by (atom1, atom2).
    std::int32_t first = FBondsCount;
    // The walk goes backwards and stops at the first row that breaks the order; the rows before
    // the tail are the loose ones. With terms (0,1), (1,2), (0,2) it keeps only (0,2), since (1,2)
    // sorts after it, so first is 2.
    while (first > 0) {
        const TMMPairTerm& t = FBonds[static_cast<std::size_t>(first - 1)];
        if (t.atom1 < 0 || t.atom1 >= t.atom2 || t.atom2 >= FAtomsCount) break;
        if (first < FBondsCount) {
            const TMMPairTerm& next = FBonds[static_cast<std::size_t>(first)];
            if (PairKey(t.atom1, t.atom2) >= PairKey(next.atom1, next.atom2)) break;
        }
        --first;
    }
    index.tailfirst = first;

    // rowstart[a] up to rowstart[a + 1] are the tail terms with atom1 = a. Going down, the last
    // write is the lowest t; the minimum pass then gives an atom without terms the start of the
    // next row, an empty range. For the three terms above the result is 2, 3, 3, 3.
    index.rowstart.assign(n + 1, FBondsCount);
    for (std::int32_t t = FBondsCount - 1; t >= first; --t)
        index.rowstart[static_cast<std::size_t>(FBonds[static_cast<std::size_t>(t)].atom1)] = t;
    for (std::size_t a = n; a-- > 0;) index.rowstart[a] = std::min(index.rowstart[a], index.rowstart[a + 1]);

    index.loosestart.assign(n + 1, 0);
    for (std::int32_t t = 0; t < first; ++t) {
        const TMMPairTerm& term = FBonds[static_cast<std::size_t>(t)];
        // Counts are kept one place higher so that the running sum turns them into start
        // positions: the same terms give counts 0, 1, 2, 1 and starts 0, 1, 3, 4. A term is listed
        // under both of its atoms, but once if they are the same.
        ++index.loosestart[static_cast<std::size_t>(term.atom1) + 1];
        if (term.atom2 != term.atom1) ++index.loosestart[static_cast<std::size_t>(term.atom2) + 1];
    }
    for (std::size_t a = 0; a < n; ++a) index.loosestart[a + 1] += index.loosestart[a];
    index.loose.assign(static_cast<std::size_t>(index.loosestart[n]), 0);
    // fill advances as terms are placed while loosestart keeps the starts; the same terms end as
    // loose = 0, 0, 1, 1.
    std::vector<std::int32_t> fill(index.loosestart.begin(), index.loosestart.end() - 1);
    for (std::int32_t t = 0; t < first; ++t) {
        const TMMPairTerm& term = FBonds[static_cast<std::size_t>(t)];
        index.loose[static_cast<std::size_t>(fill[static_cast<std::size_t>(term.atom1)]++)] = t;
        if (term.atom2 != term.atom1)
            index.loose[static_cast<std::size_t>(fill[static_cast<std::size_t>(term.atom2)]++)] = t;
    }
}

// The index must have been built from the present FBonds, since it holds positions in it. Loose
// terms and tail rows do not overlap, so no term is gathered twice: for the terms (0,1), (1,2),
// (0,2) atom 2 gets term 1 from the loose list and term 2 from row 0.
void TMolMech::GatherAtomTerms(const TAtomTermsIndex& index, std::int32_t atom, std::vector<std::int32_t>& terms) const {
    terms.clear();
    const auto a = static_cast<std::size_t>(atom);
    for (std::int32_t k = index.loosestart[a]; k < index.loosestart[a + 1]; ++k)
        terms.push_back(index.loose[static_cast<std::size_t>(k)]);
    // Rows of the atoms before this one hold at most one term with it as atom2.
    for (std::int32_t i = 0; i < atom; ++i) {
        const auto begin = FBonds.begin() + index.rowstart[static_cast<std::size_t>(i)];
        const auto end = FBonds.begin() + index.rowstart[static_cast<std::size_t>(i) + 1];
        // Bisection is possible because atom2 rises strictly within a row of the tail.
        const auto it = std::lower_bound(begin, end, atom, [](const TMMPairTerm& t, std::int32_t v) { return t.atom2 < v; });
        if (it != end && it->atom2 == atom) terms.push_back(static_cast<std::int32_t>(it - FBonds.begin()));
    }
    for (std::int32_t t = index.rowstart[a]; t < index.rowstart[a + 1]; ++t) terms.push_back(t);
}

double TMolMech::AtomEnergy(const std::vector<std::int32_t>& terms, std::int32_t atom) const {
    // When just this atom moves, the change in this sum equals the change in the total energy,
    // since terms without it stay the same. Unlike CalculateEnergy it leaves lastval alone. Adding
    // it up over the atoms would count a pair twice.
    double energy = 0.0;
    for (const std::int32_t t : terms) {
        const TMMPairTerm& term = FBonds[static_cast<std::size_t>(t)];
        const double r = Safe(CoordsDist(FCoords[static_cast<std::size_t>(term.atom1)],
                                         FCoords[static_cast<std::size_t>(term.atom2)]));
        energy += PairEnergy(term, r);
    }
    for (std::int32_t t = 0; t < FAnglesCount; ++t) {
        const TMMAngleTerm& term = FAngles[static_cast<std::size_t>(t)];
        if (term.atom1 == atom || term.atom2 == atom || term.atom3 == atom) energy += AngleEnergy(term, FCoords);
    }
    return energy;
}

}  // namespace qm
