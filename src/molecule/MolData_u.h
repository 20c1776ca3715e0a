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
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/Fragments_u.h"
#include "molecule/varigeometry.h"

namespace qm {

class TMolData;
class TMolDatasList;
class TFragment;                 // molecule/MolData_fragments.h
struct TCrystABCParams;          // molecule/chemdata_crystal.h
class TPointGroup;               // molecule/PointGroup_U.h
class TNumsGroup;                // molecule/PointGroup_U.h
struct TPointGroupSupplDescr;    // molecule/PointGroup_U.h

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

// One aromatic ring as the scene draws it: the centre, the unit normal of the ring's
// plane and the radius of the circle drawn inside the ring (angstrom, molecule frame).
struct TArCycleData {
    TVect CentPos;
    TVect PlaneNormalOrient;
    double CycleRad = 0.0;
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

    // ---- Editing atoms (MolData_editing*.cpp). Atom lists passed to these operations
    // name atoms of this molecule; entries outside it are skipped.

    // DeleteAtomPr under the name the callers use. Virtual so that molecules with
    // per-atom data of their own (a selection, captions) keep it in step when an
    // operation of this class deletes an atom (attaching a group in place of a hydrogen).
    virtual void DeleteAtom(std::int32_t atomnum);
    // Every dummy atom becomes a hydrogen atom in place.
    void ReplaceDummiesWithHidrogens() noexcept;
    // Atom count := the number of types; atom i gets atoms[i] and coords[i]. The bonds
    // are kept, except those that name an atom beyond the new count. Raises
    // "Incorrect atom type" for a type outside 0..105 and "Too few coordinates" when
    // `coords` is shorter than `atoms`, before anything changes.
    void SetAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords);
    void AddCoordForAtoms(const TIntArray& atomnums, const TVect& vect) noexcept;
    void AddCoordForAllAtoms(const TVect& vect) noexcept;
    // Each listed atom p becomes translation.rotmatrix * (p + translation.pos).
    void DoTranslationForAtoms(const TIntArray& atomnums, const TTranslation& translation) noexcept;
    // Appends the other molecule's atoms (types and positions); its bonds are not copied.
    void AddMolData(const TMolDataSource& other);
    // Every coordinate moves by multmp05by * (r - 0.5), r uniform in [0, 1), drawn for x,
    // y and z of each atom in atom order.
    void AddRandomCoords(double multmp05by);
    // Sets a distance (angstrom), bond angle or dihedral (radians) by moving the atoms
    // on the side of its last atom, or, with `symmetric`, both sides by half; other kinds
    // and parameters naming atoms outside the molecule change nothing.
    void SetVariValue(const TVariInfo& vari, double newval, bool symmetric);

    // ---- Queries (MolData_queries*.cpp).

    // The atom type of every atom, in atom order.
    TIntArray DetermineIdents() const;
    // The unit vector from the atom's bonded neighbours (H-bonds not counted) towards
    // the atom, with a tiny random part that breaks ties; an atom without neighbours
    // gives a random direction.
    TVect FindBestOrientFromAtom(std::int32_t atomnum) const;
    // The sum of the average atomic masses of the atoms (isotope table); 0 without atoms.
    double GetMass() const;
    // The mean of the positions; (0, 0, 0) without atoms.
    TVect GetMassCenterWithEqualWeights() const noexcept;
    // The sum of the atomic numbers (dummy atoms count 0).
    std::int64_t GetFullNumberOfElectrons() const;
    // Whether `mult` unpaired electrons fit the N - charge electrons of the molecule:
    // N - charge - (mult - 1) must be even and not negative, and mult at least 1. With
    // `showerrmess` an impossible combination is reported in a message box.
    bool CheckElMultCombinationPossible(std::int32_t charge, std::int32_t mult, bool showerrmess) const;
    // The gross formula text ("C2H6O"); dummy atoms never appear.
    std::string GetBruttoName() const;
    // A new molecule of the listed atoms in list order, with their types and positions
    // and no bonds.
    TMolData GetSubUnitByAtomsArray(const TIntArray& atomnums) const;
    // The same with every bond whose two atoms are listed (renumbered, type kept, in bond
    // order); `oldnums`: for each new atom its number here; `newnums`: for each atom here
    // its new number or -1.
    TMolData GetSubUnitByAtomsArrayWithBondsAndNums(const TIntArray& atomnums, TIntArray& oldnums,
                                                    TIntArray& newnums) const;
    void GetAtomsAndCoords(TIntArray& atoms, TVectsArray& coords) const;
    // The distance, bond angle (at num2) or signed dihedral of the parameter; 0 for other
    // kinds and for atoms outside the molecule.
    double GetVariValue(const TVariInfo& vari) const;
    // The gross-formula forms of molecule/BasicMolDecl_u.h for this molecule.
    bool BruttosEqual(const TMolDataSource& other) const;
    TBruttoArrayBig GetBruttoArray() const;
    TBruttoArrayCompact GetBruttoArrayCompact() const;

    // ---- Bond statistics, bond classes and internal-coordinate lists
    // (MolData_stats*.cpp).

    // Removes the dummy atoms, then appends to `strlist` (when given) a census of atoms,
    // bonds and H-bonds per element and of the clusters joined by intermolecular H-bonds;
    // with `getdimerstrimerscounts` the cluster-size histogram (entry k: clusters of k
    // molecules) goes to `dimerstrimerscounts` when given. Returns true.
    bool CalcStatisticsOnAtBondTypes(std::vector<std::string>* strlist, bool getdimerstrimerscounts,
                                     TIntArray* dimerstrimerscounts);
    // One code per bond, in bond order: 0 terminal (to an atom with no other bond), 1
    // chain or bridge, 2 ring. With `withhbonds` false H-bonds stay out of the analysis
    // and get 0.
    TIntArray GetBondsConnectionRemValInfo(bool withhbonds) const;
    // The list of every bond length, bond angle or dihedral of the real bonds; none for
    // other kinds.
    std::optional<TAnyStandardArray<TVariInfo>> GetFullListOfPossibleVariesByBonds(TVariType variestype) const;
    TAnyStandardArray<TVariInfo> GetFullListOfBondLengths() const;
    TAnyStandardArray<TVariInfo> GetFullListOfBondAngles() const;
    TAnyStandardArray<TVariInfo> GetFullListOfBondDihedrals() const;
    // The parameter with the atoms that move with its first atom (branch1) and with its
    // last atom (branch2), each ascending; `cycled` tells whether some atom is reachable
    // from both sides (such atoms are in neither branch).
    TCFullVari GetFullVariFromVariInfo(const TVariInfo& vari, bool skiphbonds, bool& cycled) const;

    // ---- Crystals: fractional coordinates, wrapping into the first cell and atom
    // lookup by position (MolData_crystal*.cpp). Fractional coordinates live in the atom
    // positions (x, y, z = fractions of a, b, c); the caller knows which kind it holds.

    // Every position p becomes matrix * p; all bonds are removed. The two names are the
    // same operation, one for each direction of the caller's matrix.
    void RecountFractionalToCartesianByRotMatrix(const TRotMatrix& matrix);
    void RecountCartesianToFractionalByRotMatrix(const TRotMatrix& matrix);
    // The matrix of the lattice vectors, or its inverse; a singular cell raises
    // "Division by zero" before anything changes.
    void RecountFractionalToCartesianByLatVects(const TLatticeVects& latvects);
    void RecountCartesianToFractionalByLatVects(const TLatticeVects& latvects);
    // The matrices of the cell parameters (molecule/chemdata_crystal.h).
    void RecountFractionalToCartesian(const TCrystABCParams& cellabc);
    void RecountCartesianToFractional(const TCrystABCParams& cellabc);

    // Wraps every fractional coordinate into [0, 1) (the molecule keeps the wrapped
    // values) and returns one entry per atom: the first earlier atom of the same type at
    // the same place of the crystal (FracCoordsEqual within `mindist`, z periodic only
    // with `checkz`), or -1. Above 5000 atoms a progress window with a Stop button is
    // shown; a stop returns no list.
    std::optional<TIntArray> GetFracEqualAtomsNums(double mindist, bool checkz);
    // Keeps the first atom of every fractional place, with wrapped coordinates and no
    // bonds; after a stop only the wrapping is done.
    void WrapFracCoordsWithSmartCut(double mindist, bool checkz = true);
    // Removes whole molecules (bonded pieces) that duplicate earlier ones across cells,
    // keeping the unwrapped coordinates and the bonds of what remains; reports the
    // outcome in a message box.
    void WrapFracCoordMolsWithSmartCut(double mindist);
    // Wraps into [0, 1) and keeps one atom per type and exactly equal place (1e-10);
    // bonds removed.
    void CropFracCoords();
    // Keeps an atom only when no kept atom of its type lies within `mindist` (angstrom);
    // bonds removed.
    void CutOverlappingAtoms(double mindist);
    // The first atom of the type within `mindist` (angstrom) of `coord` in each axis and
    // in distance, or -1. The second form tries only the atoms that `optimizer` (built
    // on this molecule) lists near the position, in its order.
    std::int32_t FindAtomByCoord(std::int32_t atomtype, const TVect& coord, double mindist) const;
    std::int32_t FindAtomByCoord(std::int32_t atomtype, const TVect& coord, double mindist,
                                 const TMolSectionsOptimizer& optimizer) const;

    // ---- Structure files and texts (MolData_writers*.cpp; the line builders in
    // molecule/MolData_writers.h). The writers never change the molecule. A file is
    // written whole or not at all; a failed write raises qm::Exception naming the file.

    // Clears `lines`, then one line per atom: with `digitatoms` atomic number and x, y, z
    // (GetFormat1AtomCoord), else element symbol and x, y, z (GetFormat2AtomCoord); with
    // `showseq` each line carries the 1-based atom number. With `showbonds` a line
    // "Bonds" follows, then one line per bond (H-bonds too): two 1-based atom numbers
    // ending at columns 5 and 11, four blanks and S, A, D, T or H.
    void SaveToXYZStrings(std::vector<std::string>& lines, bool digitatoms, bool showseq, bool showbonds) const;
    std::vector<std::string> WriteToXYZStrings(bool digitatoms, bool showseq, bool showbonds) const;
    // A standard XYZ file: the atom count, the gross formula as comment, then the symbol
    // lines of SaveToXYZStrings.
    void SaveToXYZFile(const std::filesystem::path& filename) const;
    // The coordinate file handed to xtb: atom count, "Molecule", atomic number and x, y,
    // z with 10 decimals. Raises qm::Exception, writing nothing, when the molecule holds
    // dummy atoms, which xtb cannot read.
    void SaveToxtbXYZFile(const std::filesystem::path& filename) const;
    // Appends "$coord", one line per atom (x, y, z in bohr with 14 decimals, then the
    // element symbol) and "$end".
    void SaveToTurbomoleStrings(std::vector<std::string>& lines) const;
    // MDL molfiles, V2000 and V3000. H-bonds are left out; aromatic bonds are written
    // with the aromatic bond type 4.
    void SaveToMDLFile(const std::filesystem::path& filename) const;
    void SaveToMDL3000File(const std::filesystem::path& filename) const;
    // A one-record SD file titled `jobname`; with `atprops` (at least one value per
    // atom, else qm::Exception before anything is written) a data item `atpropsname`.
    void SaveToSDFFile(const std::filesystem::path& filename, std::string_view jobname,
                       const TDoubleArray* atprops, std::string_view atpropsname) const;
    // A Tinker coordinate file; `types` holds the force-field atom type of every atom
    // (a shorter array raises qm::Exception before anything is written).
    void SaveToTinkerFile(const std::filesystem::path& filename, const TIntArray& types) const;
    // A PDB file of ATOM records, one residue "MOL" in chain "A".
    void SaveToPDBFile(const std::filesystem::path& filename) const;
    // The molecule text without bonds (WriteToStrings(false)) as clipboard text.
    void CopyToClipboard() const;
    // Replaces the molecule by the molecule text of the clipboard (bond lines read, no
    // H-bond search). A text that does not read raises "Incorrect molecule text"; the
    // molecule keeps what was read before. A clipboard without text gives no atoms.
    void PasteFromClipboard();
    // Replaces the molecule by the atom lines of a text file (ReadCoordsFromStrings over
    // all its lines; no bonds). A file that cannot be read raises.
    void LoadFromFile(const std::filesystem::path& filename);

    // ---- Attaching fragments (MolData_fragments*.cpp; TFragment in
    // molecule/MolData_fragments.h).

    // Attaches a copy of the fragment to atom `atomnum` (see MolData_fragments.h); an
    // index outside the molecule changes nothing.
    void AddConnectedFragment(const TFragment& fragment, std::int32_t atomnum);
    void AddFragmentToAtom(const TFragment& fragment, std::int32_t atomnum);
    // Appends the fragment's atoms and bonds as they stand and, unless `bondednum` is -1,
    // a single bond from atom `bondednum` to each listed fragment atom (fragment
    // indices; entries outside the fragment, and any `bondednum` outside this molecule,
    // give no bond).
    void AddCountedFragment(const TMolDataSource& fragment, std::int32_t bondednum,
                            const TIntArray& bondednumsinfrag);
    // Appends a copy of the fragment with its coordinate centre moved to `pos`, unbonded.
    void AddFreeFragment(const TMolDataSource& fragment, const TVect& pos);
    // Attaches one atom of `atomtype` to atom `atomnum` by a single bond.
    void AddAtomToAtom(std::int32_t atomtype, std::int32_t atomnum);

    // ---- Symmetry (MolData_symmetry*.cpp; groups in molecule/PointGroup_U.h). Every
    // operation acts about the origin. A correspondence list has one entry per atom:
    // entry i = j when the operation carries atom j onto atom i. Atoms correspond only
    // within one element; the matching tolerances are MaxPossibleDist and
    // BaseMaxPossibleDist (molecule/MolData_axes.h).

    // The correspondence of the atoms with their images `coords` under an operation of
    // order `transorder` (0: no order check); `idents` holds one class per atom. No
    // list (and both displacements 0) without atoms or when none is found. A count of
    // `coords` or `idents` other than the atom count is an assertion failure.
    std::optional<TIntArray> FindCompNumsForCoords(const TVectsArray& coords, const TIntArray& idents,
                                                   std::int32_t transorder, double& avedispl,
                                                   double& maxdispl) const;
    // The same for the images rotmatrix * position, of order GetMatrixOrder(rotmatrix).
    std::optional<TIntArray> FindCompNumsForRotation(const TRotMatrix& rotmatrix, const TIntArray& idents,
                                                     double& avedispl, double& maxdispl) const;
    // Pairs each atom, in order, with the nearest atom of `othermol` not yet taken
    // (elements ignored); false unless both have the same non-zero atom count.
    bool FindCompNumsForOtherMol(const TMolDataSource& othermol, TIntArray& nums, double& avedispl) const;
    // The largest distance between an atom and the image of its partner.
    double GetMaxDisplForRotation(const TRotMatrix& rotmatrix, const TIntArray& nums) const;

    // Searches one list per generator (in molecule coordinates); false, with `nums`
    // cleared, when a generator has none. The group's mean displacement is the mean over
    // the generators, its maximal one the largest.
    bool PointGroupMaxDispl(const TPointGroup& group, TNumsGroup& nums, double& maxdispl, double& avedispl) const;
    // The same measures for given lists; false (measures 1e10) for lists that do not
    // fit this molecule and group.
    bool PointGroupMaxDisplWithNums(const TPointGroup& group, const TNumsGroup& nums, double& res,
                                    double& avedispl) const;
    // The measures when the atoms are first turned by `firstrotate` and the generators
    // are taken in the standard frame: a trial orientation of the group.
    bool GetGroupDispl(const TPointGroup& group, const TNumsGroup& nums, const TRotMatrix& firstrotate,
                       double& avedispl, double& maxdispl) const;
    // Adjusts the group's frame so that the mean displacement becomes smallest (stops
    // after 200 ms).
    void RMSFitPointGroupRot(TPointGroup& group, const TNumsGroup& nums, bool finetune) const;
    // PointGroupMaxDispl and BadBondsWithGroup; fills `groupdescr` on success. With
    // `discardbadbonds` a group that makes atoms collide fails.
    bool CheckPointGroupNums(const TPointGroup& group, bool discardbadbonds, TPointGroupSupplDescr& groupdescr) const;

    // Makes the molecule exactly symmetric under one operation of order `transorder`
    // with the given list; nothing for an order below 1.
    void PerformCoordinateAveraging(const TRotMatrix& rotmatrix, const TIntArray& nums, std::int32_t transorder);
    // Fits the group's frame, turns the molecule into it and averages over the
    // generators (at most 500 ms). False, with nothing changed, for lists that do not
    // fit, or (one-argument form) when a generator finds no correspondence.
    bool ApplyPointGroup(TPointGroup& group, const TNumsGroup& nums);
    bool ApplyPointGroup(TPointGroup& group);
    // The averaging without the fit, to 0.01 A within 20 ms.
    bool QuickApplyPointGroup(const TPointGroup& group, const TNumsGroup& nums);
    // True when imposing the group brings two real atoms closer than 0.3 A (0.4 A
    // unless both are hydrogen). The molecule is not changed.
    bool BadBondsWithGroup(const TPointGroup& group, const TNumsGroup& nums) const;

    // True when the molecule, as it lies up to an exchange of axes, has the named group
    // exactly (2e-6 A); "C1", "kh", unknown names and a molecule without atoms give
    // false. With `getunatoms`, one atom of every set of symmetry-equivalent atoms.
    bool IsPointGroup(std::string_view groupname, bool getunatoms, std::optional<TIntArray>& unatomsnums) const;
    bool IsPointGroup(std::string_view groupname) const;

    // ---- Rings and bonded fragments (MolData_rings.cpp, MolData_fragments_groups.cpp).
    // Bond lists are taken in bond order; hydrogen bonds join fragments and groups.

    // Removes every bond that is not aromatic; the aromatic ones keep their order.
    void KeepOnlyArBonds();
    // Removes every bond that lies on no cycle and joins no two cycles (bonds to atoms
    // left with one bond are removed until none is left); the rest keep order and types.
    void KeepOnlyCycledBonds();
    // The smallest aromatic rings: the bonds are reduced to aromatic bonds on cycles
    // (KeepOnlyArBonds, KeepOnlyCycledBonds, so callers pass a copy), then a cycle is a
    // ring when, at each of its atoms, no shorter cycle passes through the same two
    // neighbours, and no ring found before passes there (the outer ten-membered cycle of
    // naphthalene gives way to its two six-membered rings). Each ring lists its atoms in
    // ring order from its lowest atom, towards that atom's neighbour of lower bond
    // number; rings come in the order of their lowest atoms. `stop` is asked now and
    // then; when it answers true the rings found until then are returned.
    std::vector<TIntArray> GetArCycledGroups(const TNoArgOutProc& stop = {});
    // One record per ring of GetArCycledGroups (which reduces the bonds the same way):
    // the centre and normal of the ring's principal axes (ring atoms and the midpoints
    // of its bonds, weighted by their element masses) and 0.7 times the smallest
    // distance of those points from the normal through the centre.
    TAnyStandardArray<TArCycleData> GetArCyclesData(const TNoArgOutProc& stop = {});
    // The gross formula of every bonded fragment (hydrogen bonds join fragments), one
    // line per fragment in the order of their lowest atoms; dummy atoms are left out.
    std::vector<std::string> GetAllBondedFragments() const;
    // The atoms that move with `atomnum` when it is dragged: the atom's neighbours each
    // start a group of the atoms reached from them without passing the atom; groups
    // that meet are merged into one joined set (as on a ring). The first largest group
    // stays, its neighbour becomes `baseatom`; the result lists, in atom order, the
    // atoms of the other groups and of the joined set. None (baseatom not set) when the
    // atom has no neighbours or every group was joined.
    std::optional<TIntArray> GetRadicalFragmentByAtom(std::int32_t atomnum, std::int32_t& baseatom) const;

    // ---- Superposition on another structure (MolData_compare.cpp; the fitting in
    // molecule/Comparer_u.h).

    // Superimposes this molecule on the other by the best rotation about the two centres
    // of equal weights: the motion p -> rotmatrix * (p + pos) goes to `translation` and
    // is applied to this molecule; `rmsd` is the root-mean-square distance of the atoms
    // of equal number afterwards. False, with nothing changed, unless both molecules hold
    // atoms, as many of them and the same type at every number.
    bool MergeWithOtherMolData(const TMolDataSource& other, TTranslation& translation, double& rmsd);
    // The mean of the squared distances between atoms of equal number, over the atoms
    // both molecules have; 0 when there are none.
    double GetRMSD2ToMolData(const TMolDataSource& other) const;
    // Renumbers the atoms (and the bond ends) so that they follow the other molecule's
    // order: each atom is paired with an atom of its own element in the other molecule,
    // after the orientation that pairs them closest (a search over Euler angles in a
    // progress window that can be stopped). The coordinates stay this molecule's own.
    // False, with nothing changed, unless the two hold the same atoms of each element,
    // or when the search is stopped.
    bool UpdateAtomicSequenceFromAnotherMol(const TMolDataSource& other);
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

    // Orders the molecules by atom count, larger first, and at equal size by gross
    // formula in reverse alphabetical order (case ignored); molecules of equal key keep
    // their relative order. Every kept molecule gets Tag 1; with
    // `keeponlyuniquebruttos` a molecule of the same size and formula as a kept one is
    // freed and the kept one's Tag counts it (MolData_listsort.cpp).
    void SortBySizeAndMolFormula(bool keeponlyuniquebruttos);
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
