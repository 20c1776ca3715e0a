#pragma once
// Per-element knowledge of the whole program: element symbols, GAMESS element names,
// built-in radii and metal flags, the tables derived from them (main-group column,
// valences, formula order, periodic-table column, allowed valence ranges), and the
// conversions between element labels, nuclear charges, atom types and bond types.
//
// The tables are plain globals indexed by atom type. Every one of them is constant-
// initialised with its start-up content, so it is ready before any other global
// constructor of the program runs; the Set... routines refill them (idempotently).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// ---------------------------------------------------------------------------------------
// Shared types

// The atomic number 0..105; 0 is the dummy atom "X".
using TAtomType = std::uint8_t;
inline constexpr int MaxAtomType = 105;
inline constexpr int AtomTypesCount = MaxAtomType + 1;  // 106: size of every element table

// 0 single, 1 aromatic, 2 double, 3 triple, 4 hydrogen bond. Real bonds are types 0..3.
using TBondType = std::uint8_t;
inline constexpr int MaxBondType = 4;
inline constexpr int BondTypesCount = MaxBondType + 1;
inline constexpr TBondType btSingle = 0;
inline constexpr TBondType btAromatic = 1;
inline constexpr TBondType btDouble = 2;
inline constexpr TBondType btTriple = 3;
inline constexpr TBondType btHBond = 4;

// A bond type, or -1 for none.
using TBondTypeNum = std::int8_t;

// Kind of 2-D line a bond is drawn with (0..4); the renderer stores it in one byte.
using T2dLineType = std::uint8_t;

// True when t is a valid index of the element tables.
constexpr bool IsValidAtomType(int t) { return t >= 0 && t <= MaxAtomType; }
constexpr bool IsValidBondType(int t) { return t >= 0 && t <= MaxBondType; }

// ---------------------------------------------------------------------------------------
// Physical constants

inline constexpr double bohrtoangkoef = 0.529177249;
inline constexpr double angtobohrkoef = 1.8897259885789233;
inline constexpr double autoevcoef = 27.2114214632408;
inline constexpr double autoccalcoef = 627.5095;
inline constexpr double autokdzhcoef = 2625.499748;
inline constexpr double kcaltokdhcoef = 4.184;
inline constexpr double autocmm1coef = 219474.61119256122;
inline constexpr double maxbondlength = 2.2;
inline constexpr double maxbondlength2 = 4.84;

// ---------------------------------------------------------------------------------------
// Constant element and bond tables

// Element symbols: "X", "H", "He", ..., "Lr", "Ku", "Ns".
extern const std::array<std::string_view, AtomTypesCount> atomstypenames;
// Element names in capitals as GAMESS writes them ("UNDEFINED" for 99..105).
extern const std::array<std::string_view, AtomTypesCount> GamessAtomsNames;
// Built-in van der Waals radii, angstrom.
extern const std::array<double, AtomTypesCount> VanRadii;
// Covalent radii, angstrom: the base of the default bond lengths.
extern const std::array<double, AtomTypesCount> MoldenCovAtomRadii;
extern const std::array<bool, AtomTypesCount> AtomIsMetal;
extern const std::array<bool, AtomTypesCount> AtomIsTransMetal;
// Symbols accepted as elements beyond the table ("Rf" ... "Uuo").
extern const std::array<std::string_view, 15> exotatomnames;
// "Single", "Aromatic", "Double", "Triple", "H-bond".
extern const std::array<std::string_view, BondTypesCount> bondstypenames;
// Sort key of the bond records per bond type: triple first, H-bond last (3, 2, 1, 0, 4).
extern const std::array<std::int32_t, BondTypesCount> BondTypesOrder;

// ---------------------------------------------------------------------------------------
// Tables filled at start-up

struct TAtomTypeValenceData {
    std::int32_t MaxValence = 0;
    std::int32_t MaxElParValence = 0;
    std::int32_t GoodValence = 0;
    bool IsMetal = false;
    bool IsTransMetal = false;
};

struct TMendeleevTableItem {
    std::int32_t IupacGroup = 0;  // column 1..18 of the periodic table; 0 for X, La..Yb, Ac..No
};

// The number of bonds an atom of one element may have in the valence checks.
struct TAtomValenceRange {
    std::int32_t MinValence = 0;
    std::int32_t MaxValence = 0;
    std::int32_t SafeMinValence = 0;
};

struct TPossibleAtomValencesData {
    std::array<TAtomValenceRange, AtomTypesCount> FAtoms{};

    // Types 1..105: 0..1 bonds (safe minimum 1); Be 2, B 3, C 4, N 3, O 2 at most.
    // The dummy atom keeps zeros.
    void SetStandard();
    static TPossibleAtomValencesData Standard();
};

// Main-group column 1..8 per atom type (transition metals and f block: 2).
extern std::array<std::int32_t, AtomTypesCount> AtomsGroupsData;
extern std::array<TAtomTypeValenceData, AtomTypesCount> AtomTypesData;
// The order of elements in gross-formula texts: Fr, Cs, ..., C, ..., H, ..., He, X.
extern std::array<TAtomType, AtomTypesCount> AtomTypesOrder;
extern std::array<TMendeleevTableItem, AtomTypesCount> MendeleevTableData;
// Allowed valence ranges; the user may change them for the rest of the session.
extern TPossibleAtomValencesData PossibleAtomValencesData;

// Limits of the enumeration of mass-spectrum fragments.
struct TMassSpecFragsEnumeratorOptions {
    std::int32_t MaxNumbefOfSingleBondsToRem = 4;
    std::int32_t MaxNumbefOfOtherBondsToRem = 4;
    bool RecombineFragments = true;
};
extern TMassSpecFragsEnumeratorOptions MassSpecFragsEnumeratorOptions;

// Source texts kept for the file viewers: the isotope file last read, the radii file.
extern std::vector<std::string> IsotopesDataSourceText;
extern std::vector<std::string> VanRadiiSourceText;
extern std::string VanRadiiSourceFile;
// Scratch counter of the atom naming of the current molecule.
extern std::array<std::int32_t, AtomTypesCount> atomstypecount;

// Start-up fill routines; each one rewrites its table whole.
void SetGroups();           // AtomsGroupsData
void SetValences();         // AtomTypesData
void SetPriors();           // AtomTypesOrder (reads AtomsGroupsData)
void SetVanRadii();         // nothing: the radii are constants
void InitMendeleevTable();  // MendeleevTableData

// ---------------------------------------------------------------------------------------
// Element symbols and names. Symbols and names compare case-insensitively.

// The symbol of the type. Raises qm::Exception("Incorrect atom type") outside 0..105.
std::string AtomTypeName(int type);
// nameformat 0: the symbol (padded to 2 characters when uniformlength); 1: the GAMESS
// name (padded to 11). Any other format, or a type outside 0..105, gives "".
std::string GetAtomName(int type, int nameformat, bool uniformlength);
// The trimmed symbol ("C 1" counts as "C"); "x" gives 0. Raises "Incorrect atom type".
TAtomType AtomTypeNum(std::string_view name);
// 0 for a blank text, the type 1..105 of the trimmed symbol, else -1 (X is not accepted).
int AtomTypeNumSafe(std::string_view name);
// The type whose symbol begins the label, two-letter symbols first ("Cl12" 17, "C12" 6,
// "X1" 0). Raises "Incorrect atom type".
TAtomType AtomTypeNumIgnoreDigits(std::string_view label);
// Element of a PDB atom-name field; 0 when nothing matches. With babelformat a second
// letter counts only when it is lower-case ("CA": calcium, with babelformat carbon).
TAtomType AtomTypeNumInPDB(std::string_view name, bool babelformat);
// Lower-cased, trimmed and cut before its first digit, the text is a symbol of 0..105.
bool StringCanBeAtom(std::string_view text);
// The text is an integer, or (cut before its first digit, untrimmed) a symbol of 0..105.
bool StringIsAtom(std::string_view text);
// The type whose GAMESS name equals the trimmed name (2..15 characters), else -1.
int GamessAtomTypeSafe(std::string_view name);

// ---------------------------------------------------------------------------------------
// Nuclear charges (the charge of an element is its atom type). A charge given as a
// number need not be a valid atom type: callers that index tables check it.

// An integer, a real number (rounded half to even), an element symbol before the first
// digit (a leading "z" dropped except in Zn and Zr) or an 8-character GAMESS-style label.
// False, with charge 0, when nothing applies or a number lies outside -128..127.
bool TryGetAtomCharge(std::string_view label, std::int8_t& charge);
// Raises qm::Exception("Invalid atom name (" + label + ").") when TryGetAtomCharge fails.
int GetAtomCharge(std::string_view label);
// Never raises: 0 for an empty or unknown label, the type of a symbol, -2 for an element
// beyond the table ("Uuo"), for a label beginning with a digit its charge or -1.
int SafeGetAtomCharge(std::string_view label);

// ---------------------------------------------------------------------------------------
// Bond types

// Raises qm::Exception("Incorrect bond type") outside 0..4.
std::string BondTypeName(int type);
// The type whose name equals the text exactly (case-sensitive); raises "Incorrect bond type".
TBondType BondTypeNum(std::string_view name);
// Single 1, aromatic 1, double 2, triple 3, H-bond 0, anything else 0.
int GetBondOrderFromBondType(int type);
// 0 gives H-bond, 2 double, 3 triple, every other order single.
TBondType GetBondTypeFromBondOrder(int order);
// The 2-D line kind (a T2dLineType) of a bond type; any other value comes back unchanged.
int Get2dLineTypeFromBondType(int type);

}  // namespace qm
