#pragma once
// TMolData, the molecule that every part of the program passes around: the storage of
// Fragments_u.h with construction, the molecule text, deletion of atoms and bonds, and
// the queries on the bond graph (neighbours, connected pieces, bonds inside a group,
// atoms near a group); the two search helpers that answer neighbour questions quickly
// (a cell grid over the atoms and per-atom bond lists); the owning molecule list; and
// two weighted-coordinate helpers of the structure comparison.
//
// Results that are arrays, lists or molecules are returned by value and belong to the
// caller. Queries take atom and bond indices without a range test unless a comment says
// otherwise; indices outside the molecule never make them touch memory they do not own.
//
// Graph queries build adjacency lists once per call and walk them breadth-first, so a
// query costs time proportional to the atoms and bonds, also for long chains.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/Fragments_u.h"

namespace qm {

class TMolData;
class TMolDatasList;

// ---------------------------------------------------------------------------------------
// Cell grid over a molecule's bounding box: a snapshot of the atom positions that lists,
// for any point, the atoms of the block of cells around it.

struct TMolSection {
    std::int32_t atcount = 0;
    TRiAnySimpleArray<std::int32_t> atomnums;  // ascending atom indices
};

class TMolSectionsOptimizer {
public:
    // The grid of the molecule's current atoms with cells at least `minseclen` wide
    // (raised to 0.5); at most 500000 cells.
    TMolSectionsOptimizer(const TMolDataSource& mol, double minseclen);

    // The cell indices of a point, each Floor((coordinate - origin) / step); a point
    // outside the grid gives indices outside 0..count - 1.
    void GetSecNum(const TVect& coord, std::int32_t& secxnum, std::int32_t& secynum,
                   std::int32_t& secznum) const noexcept;
    // The atoms of the cells within reach of the point (at least the 3 x 3 x 3 block
    // around it, clamped to the grid), cell by cell in z, y, x order; a superset of the
    // atoms within `maxdistanceforcheck` of the point, for the caller to filter.
    TIntArray GetSecAtomsAndAllNear(const TVect& coord, double maxdistanceforcheck) const;

    const TMolSection& Sec(std::int32_t x, std::int32_t y, std::int32_t z) const noexcept {
        return fsecs[(static_cast<std::size_t>(z) * static_cast<std::size_t>(fycount) + static_cast<std::size_t>(y)) *
                         static_cast<std::size_t>(fxcount) +
                     static_cast<std::size_t>(x)];
    }

    // Bounding box of the atoms (an axis narrower than 0.1 is widened to 0.1).
    double fmolbegx = 0, fmollastx = 0, fmolbegy = 0, fmollasty = 0, fmolbegz = 0, fmollastz = 0;
    // Origin and cell edge along each axis.
    double fbegx = 0, fxstep = 1, fbegy = 0, fystep = 1, fbegz = 0, fzstep = 1;
    // Cells along each axis.
    std::int32_t fxcount = 0, fycount = 0, fzcount = 0;

private:
    std::vector<TMolSection> fsecs;  // [z][y][x], x fastest
};

// Per-atom bond lists: a snapshot of the bonds, H-bonds included.
struct TAtomBondRef {
    std::int32_t bondnum = 0;
    std::int32_t bondtype = 0;
    std::int32_t otheratom = 0;
};

struct TAtomBondsList {
    std::int32_t bondscount = 0;
    std::vector<TAtomBondRef> bonds;  // in bond-list order
};

class TMolBondingSecsOptimizer {
public:
    explicit TMolBondingSecsOptimizer(const TMolDataSource& mol);

    // The atoms bonded to `atomnum`, in bond-list order; H-bonds only with `withhbonds`.
    // Empty for an index outside the molecule.
    TIntArray GetAtomsFirstBondedToAtom(std::int32_t atomnum, bool withhbonds) const;
    // The bonds of one atom (an empty list for an index outside the molecule).
    const TAtomBondsList& AtomBonds(std::int32_t atomnum) const noexcept;

    std::int32_t fatomscount = 0;
    std::vector<TAtomBondsList> fatoms;
};

// ---------------------------------------------------------------------------------------

class TMolData : public TMolDataSource {
public:
    TMolData() = default;
    TMolData(const TMolData&) = default;
    TMolData(TMolData&&) noexcept = default;
    TMolData& operator=(const TMolData&) = default;
    TMolData& operator=(TMolData&&) noexcept = default;
    ~TMolData() override = default;

    // Atom i gets type atoms[i] and position coords[i]; with `countbonds` the bonds are
    // perceived (any number of atoms, slow mode, no progress window). Unequal counts, or
    // a type outside the element tables, give an empty molecule.
    static TMolData CreateFromAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords, bool countbonds);
    // The same on this molecule, which is cleared first.
    void FillFromAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords, bool countbonds);

    // ---- Molecule text: one line per atom (atomic number and x, y, z with 12
    // decimals), then, with bonds, a line "Bonds" and one line per bond (two 1-based
    // atom numbers and a type letter A, D, T or H for non-single bonds).

    std::vector<std::string> WriteToStrings(bool withbonds) const;
    // Replaces the molecule by the one of a molecule text. Without bond lines the bonds
    // are perceived when the molecule has fewer than 1000 atoms (H-bonds with
    // `CountHBonds`). Raises "Incorrect molecule text!" for a non-empty text without an
    // atom line. Bond lines with bad atom numbers are skipped and reported.
    void ReadFromStrings(std::span<const std::string> strings, bool canreadbonds, bool CountHBonds);

    // ---- Deleting.

    // Deletes the atom, its bonds (H-bonds included) and renumbers the later atoms;
    // nothing for an index outside the molecule.
    void DeleteAtomPr(std::int32_t atomnum);
    // Removes the listed bonds (-1, repeats and indices outside the list are ignored),
    // keeping the order of the others.
    void DeleteBonds(const TIntArray& list);
    // Removes every dummy atom and every bond to one.
    void RemoveDummyAtoms();

    // ---- Neighbours. "Real" bonds are types 0..3; type 4 is a hydrogen bond.

    // The other atom of the bond when it touches `atomnum` (atom1 compared first), else -1.
    std::int32_t BondIsToAtom(std::int32_t bondnum, std::int32_t atomnum) const noexcept;
    // The atoms bonded to `atomnum`, in bond order; H-bonds only with `withhbonds`.
    TIntArray FirstBondedAtoms(std::int32_t atomnum, bool withhbonds) const;
    // The same as bond indices.
    TIntArray FirstBondedBonds(std::int32_t atomnum, bool withhbonds) const;
    // The one atom bonded to `atomnum` by a real bond; -1 when there is none or several.
    std::int32_t GetAtomBondedTo(std::int32_t atomnum) const noexcept;
    // The first entry of FirstBondedAtoms, or -1.
    std::int32_t GetFirstBondedAtom(std::int32_t atomnum, bool withhbonds) const noexcept;
    // True when some atom is bonded by real bonds to both atoms.
    bool HasCommonBondedAtom(std::int32_t atom1, std::int32_t atom2) const;
    bool HasCommonBondedAtom(std::int32_t atom1, std::int32_t atom2, const TMolBondingSecsOptimizer& optimizer) const;
    // The number of bonds of types 0..3, and of types 1..3.
    std::int32_t GetRealBondsCount() const noexcept;
    std::int32_t GetRealNonSingleBondsCount() const noexcept;

    // ---- Connected pieces of the bond graph; H-bonds join pieces only with
    // `counthbondsasreal`.

    // The atoms of the piece that holds `atomnum` (itself included), ascending; empty for
    // an index outside the molecule.
    TIntArray AllBondedAtoms(std::int32_t atomnum, bool counthbondsasreal) const;
    // False without atoms; else true when the piece of atom 0 does not hold every atom.
    bool HasMoreThanOneMolecule(bool counthbondsasreal) const;
    // One label per atom: the smallest atom index of its piece.
    TIntArray GetNonBondedAtomsGroups(bool counthbondsasreal) const;
    // The pieces, ordered by their smallest atom index, each ascending.
    std::vector<TIntArray> GetAllNonBondedFragsAsAtNumbers(bool counthbondsasreal) const;
    // One new molecule per group, holding the group's atoms in the group's order (atom
    // capacity the group size, bond capacity twice it); with `keepbonds` also every bond
    // of this molecule inside the group, renumbered and stored as a single bond, in bond
    // order. Indices outside this molecule are left out of their group's molecule.
    TMolDatasList GetAllNonBondedFragmentsByAtGroups(std::span<const TIntArray> atgroups, bool keepbonds) const;
    TMolDatasList GetAllNonBondedFragments(bool counthbondsasreal, bool keepbonds) const;
    TMolDatasList GetAllNonBondedFragments(bool counthbondsasreal) const;

    // ---- Groups of atoms.

    // The bonds, in bond order, with both atoms (`bothatomsonly`) or at least one atom in
    // the group; H-bonds only with `withhbonds`.
    TIntArray BondsInGroup(const TIntArray& atomnums, bool bothatomsonly, bool withhbonds) const;
    // The distinct atoms bonded to any atom of the group, in the order found (group
    // order, then each atom's bond order); group atoms bonded to each other included.
    TIntArray GetAtomsFirstBondedToGroup(const TIntArray& atomsgroup, bool withhbonds) const;
    // The distinct atoms, in the order found, within `radii` of some atom of the group
    // (the atom itself excluded, other group atoms included).
    TIntArray GetAtomsBondedToGroupBySpheres(const TIntArray& atomsgroup, double radii) const;
    // True when some pair of atoms lies closer than `mindist`.
    bool HasAtomsApart(double mindist) const;
    // True when some bond touching either atom is nearly parallel to the line from
    // atomnum1 to atomnum2, in either direction (TwoVectsAreNearlyParallelOrPenp).
    bool CheckAreSomeBondsBetweenTwoAtoms(std::int32_t atomnum1, std::int32_t atomnum2) const;

    // ---- Search helpers over the current atoms and bonds.

    TMolSectionsOptimizer GetMolSectionsOptimizer(double minseclen) const;
    TMolBondingSecsOptimizer GetMolBondingSectOptimizer() const;

    // ---- Bond perception and bond clean-up (defined with the possible-bonds table).

    // Replaces the bonds by the ones perceived from the atom types and distances.
    // `foranynumberofatoms` lifts the 5000-atom limit, `slowmode` enables the hydrogen-
    // bond search and the valence adjustment, `showprogress` shows a progress window.
    void CountBonds(bool foranynumberofatoms, bool slowmode, bool showprogress);
    void RemoveIntramolecularHBonds();
    void RemoveHBondsWithHAttachedToC();
    void RemoveBadBondsByAngleCutoff1(bool checknormalbonds, bool checkhbonds);
    void AdjustBondsByAtomValences(bool setdoublebonds);
    void CropOverlappingAtoms(double mindist, bool showprogress);
    void RemoveBadBondsByAngleCutoff();
    bool BondsSatisfyPossibleValences() const;
};

// ---------------------------------------------------------------------------------------

// An owning list of molecules.
class TMolDatasList : public TAnyStandardArray<std::unique_ptr<TMolData>> {
public:
    TMolDatasList() = default;
    TMolDatasList(const TMolDatasList&) = delete;
    TMolDatasList& operator=(const TMolDatasList&) = delete;
    TMolDatasList(TMolDatasList&&) noexcept = default;
    TMolDatasList& operator=(TMolDatasList&&) noexcept = default;
    ~TMolDatasList() override = default;

    TMolData& Mol(std::int32_t index) noexcept { return *(*this)[index]; }
    const TMolData& Mol(std::int32_t index) const noexcept { return *(*this)[index]; }

    // Empties the list and hands its molecules, in list order, to their next owner.
    [[nodiscard]] std::vector<std::unique_ptr<TMolData>> FreeWithoutDestroyingItems();
};

// ---------------------------------------------------------------------------------------
// Weighted coordinate sets (arrays of `coordscount` entries).

// Sum of w_i * |coords1_i - coords2_i|^2 divided by Safe(sum of w_i): the weighted mean
// square displacement (not its root). False when `coordscount` is 0 or less.
bool GetRmsDisplByStructuresWithWeights(const TVect* coords1, const TVect* coords2, const double* weights,
                                        std::int32_t coordscount, double& rmsdispl2);
// Moves the vectors so that their weighted centre (divided by Safe(sum of w_i)) is at the
// origin; `MoveVect` is the shift applied. False when `coordscount` is 0 or less.
bool TranslateCoordsToCenterWithWeights(TVect* coords, const double* weights, std::int32_t coordscount,
                                        TVect& MoveVect);

}  // namespace qm
