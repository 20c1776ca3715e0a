#pragma once
// The fragment library and the placing of fragments onto the current molecule.
//
// The library is a tree of named folders and named fragments (groups such as methyl or
// phenyl, small molecules, ligands) that the user places with a click. It is read from
// the program file Fragments2.bin at start-up and written to the user folder at exit
// when it changed.
//
// Geometric convention of an attachable fragment (FirstBondType 0..4): atom 0 is the
// attaching atom and lies at the origin; the atom it attaches to (the attach point, not
// stored) lies on the negative z axis, so the attach bond points along +z to atom 0;
// dummy atoms (type 0) stand where other bonds of the molecule it was cut from were
// cut. A free fragment (FirstBondType -1) has its first atom at the origin and the
// direction from it towards the other atoms along +z.
//
// Fragments2.bin (little-endian, no header) is the root node written depth-first. A
// node: name (int32 count n of UTF-16 code units, then 2n bytes UTF-16LE), leaf flag
// (1 byte: non-zero a leaf). A folder continues with an int32 child count and its
// children; a leaf with its fragment: FirstBondType (int64), atom count A (int64),
// A records of 32 bytes (byte 0 the atom type 0..105, bytes 1..7 zero, then x, y, z as
// doubles), bond count B (int64), B records of 12 bytes (byte 0 the bond type 0..4,
// bytes 1..3 zero, then atom1 and atom2 as int32).
//
// Reading checks every count against the bytes left, every atom and bond type, every
// bond's atom numbers, the fragment's bond type and the coordinates (finite), and the
// depth of the tree; a damaged stream raises EReadError and leaves the node unchanged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"

namespace qm {

class TStream;

inline constexpr const char* FragmentsFileName = "Fragments2.bin";
inline constexpr const char* FragmentsRootName = "All fragments";

struct TFragmentAtomInfo {
    TAtomType typ = 0;  // 0 is a dummy atom
    TVect pos;          // angstrom
};

struct TFragmentBondInfo {
    TBondType typ = btSingle;
    std::int32_t atom1 = 0;  // 0-based indexes into the fragment's atoms
    std::int32_t atom2 = 0;
};

struct TFragmentData {
    // -1: a free fragment; 0..4: attachable, the type of the bond by which atom 0
    // attaches.
    TBondTypeNum FirstBondType = -1;
    std::vector<TFragmentAtomInfo> atoms;
    std::vector<TFragmentBondInfo> bonds;

    void Clear() {
        atoms.clear();
        bonds.clear();
    }
    bool IsAttachable() const noexcept { return FirstBondType != -1; }
};

// ---- Record operations.

TFragmentData CopyFragment(const TFragmentData& source);
// Releases the atom and bond arrays.
void FreeFragment(TFragmentData& fragment);
// Exchanges two atoms (type and position) and renumbers the bond ends that name them.
void SwapAtomsInFragment(TFragmentData& fragment, std::int32_t at1, std::int32_t at2);
void MoveFragmentCoords(TFragmentData& fragment, const TVect& addvect);
// Every position p becomes rotation * p.
void RotateFragmentCoords(TFragmentData& fragment, const TRotMatrix& rotation);
// The default library name: "-" for an attachable fragment, then the element symbols of
// the non-dummy atoms in formula order, each with its count when above 1 ("-CH3").
std::string FragmentName(const TFragmentData& fragment);

// ---- The library tree.

// A folder (no data, children in display order) or a leaf (one fragment). A folder
// owns its children. A leaf shares its fragment record with whoever else holds it:
// clearing or destroying the leaf leaves the record to them; DisposeDatas empties the
// records of a subtree.
class TFragmentNode {
public:
    // A leaf holding data when given, else a folder.
    explicit TFragmentNode(std::shared_ptr<TFragmentData> data = nullptr, std::string name = {});
    virtual ~TFragmentNode();
    TFragmentNode(const TFragmentNode&) = delete;
    TFragmentNode& operator=(const TFragmentNode&) = delete;

    bool fWithData = false;
    std::string fname;  // UTF-8
    std::shared_ptr<TFragmentData> fdata;

    // Appends a node made as the constructor makes it and returns it.
    TFragmentNode& AddSubItem(std::shared_ptr<TFragmentData> data, const std::string& name);
    TFragmentNode& GetSubItem(std::int32_t index) const { return *fsubitems[static_cast<std::size_t>(index)]; }
    TFragmentNode& SubItems(std::int32_t index) const { return GetSubItem(index); }
    std::int32_t SubItemsCount() const noexcept { return static_cast<std::int32_t>(fsubitems.size()); }

    // Empties the name; a leaf lets go of its fragment and becomes data-less; a folder
    // destroys its children.
    virtual void Clear();
    // Empties and lets go of the fragment of this leaf, or of every leaf below this folder.
    void DisposeDatas();

    void AddToStream(TStream& stream) const;
    // Replaces this node by the subtree read from the stream. A damaged stream raises
    // EReadError and leaves the node as it was.
    void LoadFromStream(TStream& stream);

private:
    void ReadFrom(TStream& stream, std::int32_t depth);

    std::vector<std::unique_ptr<TFragmentNode>> fsubitems;
};

// The root of the library.
class TFragments : public TFragmentNode {
public:
    // An empty folder named "All fragments".
    TFragments();

    // The library's content changed and must be written at exit.
    bool HasChanges = false;

    // Clears the tree and sets HasChanges.
    void Clear() override;

    // Loads the program file Fragments2.bin (the user's copy, else the shipped one; a
    // user's copy that does not read is passed over for the shipped file). When neither
    // reads, the library is an empty root named "All fragments". Any failure shows one
    // warning. True when the first file tried was read. HasChanges is left as it was.
    bool LoadFromFile();
    // Writes the tree to Fragments2.bin in the user folder (through a temporary file);
    // raises EFCreateError when it cannot be written. HasChanges is left as it was.
    void SaveToFile() const;
    // The same with a given file; LoadFromFile(path) raises on any failure and then
    // leaves the library unchanged.
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path) const;
};

// The one library of the program, filled at start-up.
extern TFragments fragments;
// The fragment kept by the copy and paste commands.
extern TFragmentData CopiedFragment;

// ---- Placing fragments onto the current molecule (CurMolAccess.h). The caller runs
// the change protocol afterwards.

// Fills fragment from the selected atoms (see the convention above); false, with the
// fragment emptied, when nothing is selected. Bonds from the attach neighbour to other
// selected atoms (a ring cut open) are left out.
bool GetSelectedFragment(TFragmentData& fragment);
// The unit vector along which a new bond from atom centatomnum should point, given the
// atoms bonded to it.
TVect FindBestOrient(std::int32_t centatomnum, const TIntArray& connectedatoms);
// The point of the fragment that PutFragment puts at the clicked position.
TVect FragmentsCenter(const TFragmentData& fragment);
// Appends the fragment's atoms and bonds unchanged.
void PutCountedFragment(const TFragmentData& fragment);
// PutCountedFragment, then a bond of FirstBondType from atomnum to the fragment's atom 0.
void PutCountedConnectedFragment(const TFragmentData& fragment, std::int32_t atomnum);
// Attaches the fragment to atom atomnum; a terminal hydrogen or dummy atom is replaced
// (the fragment's atom 0 goes onto its bond line at the standard length). A fragment
// without atoms does nothing.
void PutConnectedFragment(const TFragmentData& fragment, std::int32_t atomnum);
// Attaches one atom of element typ to atomnum by a single bond.
void PutConnectedAtom(TAtomType typ, std::int32_t atomnum);
// Adds the fragment free in space with its centre at pos; an attachable fragment gets a
// dummy atom at its attach point, bonded to its atom 0. A fragment without atoms does
// nothing.
void PutFragment(const TFragmentData& fragment, const TVect& pos);

}  // namespace qm
