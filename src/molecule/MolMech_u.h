#pragma once
// A small force field over the current molecule (CurMolAccess.h): bonded atoms are
// pulled to standard bond lengths by harmonic springs f * (r - re)^2, every other atom
// pair pushes apart with k * r^-6, and a steepest-descent optimiser followed by a
// coordinate-by-coordinate search minimises that energy.
//
// Use: AssignAtoms, then SetSimpleParams (lengths from the possible-bonds table,
// k = 0.1 * Z1 * Z2) or FParams.SetStandard + ApplyParams (the parameter table), then
// Optimize(2e-8, 0.2, outproc) and ApplyCoords. Clear makes the object reusable; the
// step memory and FCurScon survive Clear.
//
// Memory: the pair-term list holds one term per bonded pair and per interacting
// unbonded pair, with capacity n(n + 1)/2 for n atoms; besides it the object keeps only
// per-atom and per-bond data (the coordinate search finds the terms of one atom through
// a per-atom index of the pair list's rows, not a per-pair table).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"

namespace qm {

// One accepted steepest-descent step.
struct TMMMemoryStep {
    double Energy = 0.0;    // the energy after the step
    double MaxGrad = 0.0;   // FMaxDeriv of the step
    double MaxDispl = 0.0;  // FMaxDeriv * FCurScon: the largest displacement of the step
};

struct TMMAtomBond {
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    TBondType bondtype = btSingle;
};

// One interacting atom pair: a stretch term f * (r - re)^2 or, with usek, a repulsion
// term k * r^-6.
struct TMMPairTerm {
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    TBondType typ = btSingle;  // the bond type of a stretch term; 0 for a repulsion term
    bool usek = false;
    std::int32_t num = -1;
    double re = 0.0;       // angstrom
    double f = 0.0;
    double k = 0.0;
    double lastval = 0.0;  // the pair's distance at the last energy evaluation
};

// f * (theta - re)^2 for the angle atom1-atom2-atom3 (vertex atom2). Nothing adds any;
// the energy sums them, the gradient has no angle part.
struct TMMAngleTerm {
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    std::int32_t atom3 = 0;
    std::int32_t num = -1;
    double re = 0.0;  // radians
    double f = 0.0;
};

struct TMMAtomParam {
    TAtomType typ = 0;
    double Charge = 0.0;  // the product of two atoms' values is their repulsion coefficient
};

struct TMMBondParam {
    TAtomType atomtype1 = 0;
    TAtomType atomtype2 = 0;
    TBondType bondtype = btSingle;
    double EqDist = 0.0;  // angstrom
    double ForceConst = 0.0;
};

class TMMParams {
public:
    TMMParams() = default;
    // A table filled by SetStandard.
    static TMMParams CreateStandard();

    std::vector<TMMAtomParam> AtomsData;
    std::vector<TMMBondParam> BondsData;
    std::int32_t AtomsDataCount() const noexcept { return static_cast<std::int32_t>(AtomsData.size()); }
    std::int32_t BondsDataCount() const noexcept { return static_cast<std::int32_t>(BondsData.size()); }

    // Elements 1..105 with Charge 0.3 * Z; one bond entry (force constant 1) for every
    // element pair type1 <= type2 and bond type with a standard length in the
    // possible-bonds table, type1 outermost, the bond type innermost.
    void SetStandard();
    // The entry of the element: index atom - 1 when it holds it, else the first entry
    // holding it; -1 when none (always for the dummy atom 0 in the standard table).
    std::int32_t FindAtomParam(int atom) const noexcept;
    // The first entry of the bond type joining the two elements in either order; -1 when none.
    std::int32_t FindBondParam(int atom1, int atom2, int bondtype) const noexcept;
    void Clear();
};

// Called by Optimize after every descent step and every successful search sweep; true
// asks to stop.
using TMMOutProc = std::function<bool()>;

class TMolMech {
public:
    static constexpr std::int32_t MemoryLength = 50;

    TMolMech() = default;

    std::array<TMMMemoryStep, MemoryLength> FMemory{};
    std::int32_t FAtomsCount = 0;
    std::int32_t FAtomBondsCount = 0;
    std::vector<TAtomType> FAtoms;
    std::vector<TMMAtomBond> FAtomBonds;
    std::vector<TVect> FCoords;
    std::vector<TVect> FCoordDerivs;
    std::vector<TVect> FSavedCoords;
    double FMaxDeriv = 0.0;
    double FCurScon = 0.0;
    std::int32_t FBondsCount = 0;
    std::vector<TMMPairTerm> FBonds;  // its length is the capacity
    std::int32_t FAnglesCount = 0;
    std::vector<TMMAngleTerm> FAngles;
    TMMParams FParams;
    double FCurSimpleStep = 0.0;
    double FMinSimpleStep = 0.0;
    double FLastEnergy = 0.0;

    // Atoms, bonds, terms and the parameter table emptied.
    void Clear();
    // Copies the current molecule: elements, coordinates and every bond with its type.
    void AssignAtoms();
    // Terms from the copied bonds (lengths of the possible-bonds table, f = 1) and a
    // repulsion term k = 0.1 * Z1 * Z2 for every unbonded pair.
    void SetSimpleParams();
    // Terms from the copied bonds and the parameter table: a stretch term for every bond
    // with a table entry, a repulsion term for every unbonded pair whose two elements
    // have entries.
    void ApplyParams();
    double CalculateEnergy();
    void CalculateGradient();
    void SaveCoords();
    void RestoreCoords();
    // Subtracts gradient * multcoef from every coordinate.
    void AddGradients(double multcoef);
    void AddToMemory();
    double MemoryLastDispl() const noexcept;
    void FindBestScons();
    bool IterateGauss();
    bool IterateSimple();
    // Adds (r - 0.5) * 0.05 A to every coordinate.
    void AddSomeRandom();
    // Minimises the energy: random nudge, steepest descent (at most 800000 steps), then
    // the coordinate search from sqrt(min * max) down to simplestepmin, then a beep.
    // Stops early, without the beep, when outproc returns true or FProgramStopped is
    // set, in either phase; the coordinates are then those reached so far. True when it
    // ran to its end.
    bool Optimize(double simplestepmin, double simplestepmax, const TMMOutProc& outproc);
    // Writes the coordinates back to the current molecule.
    void ApplyCoords() const;
    // The copied bond joining the two atoms (either order); -1 when none.
    std::int32_t FindAtomBond(std::int32_t atom1, std::int32_t atom2) const;

    void SetAtomsCount(std::int32_t n);
    void SetAtomBondsCount(std::int32_t n);
    // Raises qm::Exception when n is negative or beyond the 32-bit range.
    void SetBondsCapacity(std::int64_t n);
    void SetBondsCount(std::int32_t n);
    // One more term slot; a full list grows to the larger of capacity + 100 and twice it.
    void GrowBondsCount();
    std::int32_t GetBondsCapacity() const noexcept { return static_cast<std::int32_t>(FBonds.size()); }

private:
    // Sorted (smaller atom, larger atom, bond index) keys of the copied bonds.
    struct TBondKey {
        std::int64_t key = 0;
        std::int32_t index = 0;
    };
    void BuildBondIndex();
    TMMPairTerm& NewTerm();
    // The pair-term capacity for the current atom count: n(n + 1)/2.
    std::int64_t PairCapacity() const noexcept;

    // The terms of each atom, for the coordinate search.
    struct TAtomTermsIndex {
        std::int32_t tailfirst = 0;              // terms from here on are sorted pair rows
        std::vector<std::int32_t> rowstart;      // per atom: the first tail term with atom1 >= it
        std::vector<std::int32_t> loosestart;    // per atom: its entries in loose
        std::vector<std::int32_t> loose;         // terms before the tail, by atom
    };
    void BuildAtomTermsIndex(TAtomTermsIndex& index) const;
    void GatherAtomTerms(const TAtomTermsIndex& index, std::int32_t atom, std::vector<std::int32_t>& terms) const;
    // The energy of the given terms and of the angle terms at atom, at the current
    // coordinates (lastval untouched).
    double AtomEnergy(const std::vector<std::int32_t>& terms, std::int32_t atom) const;

    std::vector<TBondKey> FBondIndex;
};

}  // namespace qm
