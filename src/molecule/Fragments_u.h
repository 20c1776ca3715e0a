#pragma once
// The storage of every molecule of the program: an ordered list of atoms and an ordered
// list of bonds, each with its own count and capacity, and the elementary operations
// that need nothing but this storage (adding, removing, moving, comparing, centres and
// extents, the gross-formula name and the two line readers of the molecule text).
//
// Other parts of the program read the atom and bond records directly (`Atom(i)`,
// `Bond(i)`, `Atoms()`, `Bonds()`). Atom and bond indices are 0-based. Every stored bond
// names two atoms of the same molecule; the operations here do not check the indices
// their callers pass, except where a comment says otherwise.
//
// Growth: appends grow either array to capacity x 3 + 200; `SetAtomsCount` and
// `SetBondsCount` grow to exactly the needed count. Clearing keeps the storage, so a
// cleared molecule is refilled without reallocation.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"

namespace qm {

struct TAtomInfo {
    TVect Pos;               // angstrom
    TAtomType AtomType = 0;  // 0 is a dummy atom
};

struct TBondInfo {
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    TBondType bondtype = btSingle;
};

class TMolDataSource {
public:
    TMolDataSource() = default;
    TMolDataSource(const TMolDataSource&) = default;
    TMolDataSource(TMolDataSource&&) noexcept = default;
    TMolDataSource& operator=(const TMolDataSource&) = default;
    TMolDataSource& operator=(TMolDataSource&&) noexcept = default;
    virtual ~TMolDataSource() = default;

    std::int32_t AtomsCount() const noexcept { return FAtomsCount; }
    std::int32_t BondsCount() const noexcept { return FBondsCount; }
    std::int32_t AtomsCapacity() const noexcept { return FAtomsCapacity; }
    std::int32_t BondsCapacity() const noexcept { return FBondsCapacity; }

    // A free number for the molecule's user: bond perception resets it to 0, the sorted
    // molecule list keeps the number of identical molecules in it.
    std::int32_t Tag() const noexcept { return FTag; }
    void SetTag(std::int32_t tag) noexcept { FTag = tag; }

    // Unchecked access to the records in use.
    TAtomInfo& Atom(std::int32_t index) noexcept { return FAtoms[static_cast<std::size_t>(index)]; }
    const TAtomInfo& Atom(std::int32_t index) const noexcept { return FAtoms[static_cast<std::size_t>(index)]; }
    TBondInfo& Bond(std::int32_t index) noexcept { return FBonds[static_cast<std::size_t>(index)]; }
    const TBondInfo& Bond(std::int32_t index) const noexcept { return FBonds[static_cast<std::size_t>(index)]; }
    std::span<TAtomInfo> Atoms() noexcept { return {FAtoms.data(), static_cast<std::size_t>(FAtomsCount)}; }
    std::span<const TAtomInfo> Atoms() const noexcept {
        return {FAtoms.data(), static_cast<std::size_t>(FAtomsCount)};
    }
    std::span<TBondInfo> Bonds() noexcept { return {FBonds.data(), static_cast<std::size_t>(FBondsCount)}; }
    std::span<const TBondInfo> Bonds() const noexcept {
        return {FBonds.data(), static_cast<std::size_t>(FBondsCount)};
    }

    // ---- Storage and growth. Descendants that keep per-atom data of their own override
    // the three virtual operations so that their arrays follow the atom count; every
    // operation that changes the atom count goes through SetAtomsCount.

    // Count := n; the capacity grows to exactly n when it is smaller, it never shrinks
    // here. A negative n raises "NewCount=" with the number.
    virtual void SetAtomsCount(std::int32_t n);
    // Storage length := n (entries kept up to n, new entries zero). A capacity below the
    // count lowers the count with it; a negative n raises "NewCapacity=".
    virtual void SetAtomsCapacity(std::int32_t n);
    // No atoms and no bonds; the storage stays allocated.
    virtual void Clear();
    void SetBondsCount(std::int32_t n);
    void SetBondsCapacity(std::int32_t n);
    // Capacity x 3 + 200.
    void GrowAtoms();
    void GrowBonds();
    void ClearBonds();
    // Atoms and bonds copied in order (through the virtual SetAtomsCount); the tag is not.
    void Assign(const TMolDataSource& other);

    // ---- Adding and removing.

    void AddAtom(TAtomType atomtype, const TVect& pos);
    // Appends the bond; with `checkalreadyexist` nothing happens when the two atoms are
    // joined already (by a bond of any type, in either direction).
    void AddBondCheck(TBondType bondtype, std::int32_t atom1, std::int32_t atom2, bool checkalreadyexist);
    void AddBond(TBondType bondtype, std::int32_t atom1, std::int32_t atom2);
    bool BondExists(std::int32_t atom1, std::int32_t atom2) const noexcept;
    // Removes the atoms flagged true (one flag per atom; missing flags count as false)
    // and every bond that touches one; the rest keep their order, bonds renumbered.
    void RemoveAtoms(const TBoolArray& flags);

    // ---- Geometry.

    // Mean of the positions; (0, 0, 0) without atoms.
    TVect CoordCenter() const noexcept;
    // Mean weighted by the mass of each element's most abundant isotope; dummy atoms are
    // skipped; (0, 0, 0) without atoms or when the total mass is below 1e-10.
    TVect MassCenter() const;
    // Mean weighted by one mass per atom (dummy atoms included); the sums are divided by
    // the total only when it is at least 1e-10. Raises "Error" when the number of masses
    // differs from the atom count.
    TVect MassCenterWithCustomAtMasses(const TDoubleArray& masses) const;
    // The largest distance from the coordinate centre plus the atom's built-in van der
    // Waals radius; 0 without atoms.
    double MaxRad() const noexcept;
    void MoveCoords(const TVect& vect) noexcept;
    // Every position p becomes matrix * p.
    void RotateCoords(const TRotMatrix& matrix) noexcept;
    void MoveRotateCoords(const TTranslation& translation) noexcept;
    // The smallest and largest x, y and z of the atoms; without atoms the outputs are left
    // as they are.
    void CountMolInterval(double& begx, double& lastx, double& begy, double& lasty, double& begz,
                          double& lastz) const noexcept;
    // Every coordinate of every atom moves by displval * (r - 0.5), r uniform in [0, 1),
    // drawn for x, y, z of each atom in atom order.
    void AddSomeRandom(double displval);

    // ---- Comparison and composition.

    // Same atom count and the same type at every index (positions ignored).
    bool AtomsEqual(const TMolDataSource& other) const noexcept;
    // Same bond count and the same atom1, atom2 and type at every index.
    bool BondsEqual(const TMolDataSource& other) const noexcept;
    // As BondsEqual without the types.
    bool BondsAlmostEqual(const TMolDataSource& other) const noexcept;
    // The distinct atom types of the molecule, ascending.
    TIntArray GetAtomTypesArray() const;
    // The gross formula in the program's formula order ("H2O"); "" without atoms. With
    // `withdummy` dummy atoms count as "X", except atom 0 when it is a dummy (the
    // attachment point of a fragment).
    std::string GetName(bool withdummy) const;

    // ---- Line readers of the molecule text.

    // Appends the atoms of lines begline..lastline (0-based, inclusive, cut to the list).
    // An atom line ends in a charge (atomic number or element symbol) and x, y, z; a word
    // in front of the charge may give the element symbol, used when every charge of the
    // block is 0. Leading lines that are no atom lines are skipped; the first such line
    // after the atoms ends the block. Raises "Incorrect molecule text!" when a non-empty
    // list yields no atom.
    void ReadCoordsFromStrings(std::span<const std::string> strings, std::int32_t begline,
                               std::int32_t lastline);
    // Adds the bonds of lines begline..lastline: lines of two or three words, two 1-based
    // atom numbers and an optional one-letter type (s, a, d, t, h). A pair already joined
    // keeps its first bond. Lines that name an atom outside the molecule, or the same atom
    // twice, are skipped and reported once with a warning; the result is their number.
    std::int32_t ReadBondsFromStrings(std::span<const std::string> strings, std::int32_t begline,
                                      std::int32_t lastline);

protected:
    std::int32_t FAtomsCount = 0;
    std::int32_t FAtomsCapacity = 0;
    std::vector<TAtomInfo> FAtoms;  // length == FAtomsCapacity
    std::int32_t FBondsCount = 0;
    std::int32_t FBondsCapacity = 0;
    std::vector<TBondInfo> FBonds;  // length == FBondsCapacity
    std::int32_t FTag = 0;
};

}  // namespace qm
