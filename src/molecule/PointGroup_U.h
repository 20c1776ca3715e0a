#pragma once
// Point groups by Schoenflies name: a group is a short list of generators (what a
// molecule is tested and symmetrised against) and a list of main operations (the
// symmetry elements shown on the molecule), both defined in the group's standard frame
// (z the principal axis). FSpecMatrix places that frame in the molecule: a generator G
// acts on molecule coordinates as FSpecMatrix * G * FSpecMatrix^T, and a molecule point
// p has the standard-frame coordinates FSpecMatrix^T * p.
//
// Also here: the atom-permutation tables of a group fitted to a molecule (TNumsGroup),
// the record of one candidate symmetry (TPointGroupSupplDescr), the table of the 99
// named groups with their rotational symmetry numbers, and the group line of GAMESS
// input.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/geometry.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// One symmetry operation.

enum TPointOperationType : std::uint8_t {
    potNone,     // identity
    potInverse,  // inversion through the origin
    potPlane,    // reflection in the plane through the origin with normal FVect
    potAxis,     // rotation by FAxisAngle about FVect
    potSAxis     // rotation by FAxisAngle about FVect, then reflection in the plane normal to it
};

struct TPointOperation {
    TPointOperationType FType = potNone;
    TVect FVect;              // axis direction or plane normal
    double FAxisAngle = 0.0;  // radians, for potAxis and potSAxis
};

// The matrix of an operation.
TRotMatrix TPointOperation_GetMatrix(const TPointOperation& operation);

// ---------------------------------------------------------------------------------------
// A point group.

struct TPointGroupMainOperation {
    TPointOperation operation;
    TRotMatrix rotmatrix = BlankMatrix();
    bool ShouldBeShown = false;
};

struct TPointGroupGenerator {
    TPointOperation operation;
    TRotMatrix rotmatrix = BlankMatrix();
};

class TPointGroup {
public:
    // The slots a group may fill.
    static constexpr std::int32_t MaxMainOperations = 40;
    static constexpr std::int32_t MaxGenerators = 10;

    TPointGroup() = default;

    const std::string& Name() const noexcept { return FName; }
    void SetName(std::string name) { FName = std::move(name); }
    std::int32_t MainOperationsCount() const noexcept { return static_cast<std::int32_t>(FMainOperations.size()); }
    std::int32_t GeneratorsCount() const noexcept { return static_cast<std::int32_t>(FGenerators.size()); }
    // The operation records; the index is not range-checked.
    const TPointOperation& GetMainOperation(std::int32_t index) const { return FMainOperations[static_cast<std::size_t>(index)].operation; }
    const TPointOperation& GetGeneratorOperation(std::int32_t index) const { return FGenerators[static_cast<std::size_t>(index)].operation; }
    const TPointOperation& MainOperation(std::int32_t index) const { return GetMainOperation(index); }
    const TPointOperation& GeneratorOperation(std::int32_t index) const { return GetGeneratorOperation(index); }
    // The main operation slot with its matrix and display flag.
    const TPointGroupMainOperation& MainOperationSlot(std::int32_t index) const { return FMainOperations[static_cast<std::size_t>(index)]; }

    // Appends an operation; its matrix is computed by RecountMatrixes. Raises
    // "Too many point group operations" beyond the slots.
    void AddMainOperation(const TPointOperation& operation);
    void AddGenerator(const TPointOperation& operation);
    // Empties both lists and sets FSpecMatrix to the identity (the name stays).
    void ClearOperations() noexcept;

    // Copies the name, both lists with their matrices and FSpecMatrix.
    void Assign(const TPointGroup& group) { *this = group; }
    // Recomputes every matrix from its operation record and marks every main operation
    // to be shown.
    void RecountMatrixes();
    // The main operations become a copy of the generators.
    void UpdateMainOperationsFromGenerators();
    // The matrix of a generator in the standard frame.
    const TRotMatrix& GetGenerator(std::int32_t index) const { return FGenerators[static_cast<std::size_t>(index)].rotmatrix; }
    // Sets the standard-frame matrix of a generator (a matrix known exactly).
    void SetGeneratorMatrix(std::int32_t index, const TRotMatrix& matrix) { FGenerators[static_cast<std::size_t>(index)].rotmatrix = matrix; }
    // The same operation in molecule coordinates: FSpecMatrix * G * FSpecMatrix^T.
    TRotMatrix GetRotatedGenerator(std::int32_t index) const;
    // Applies the matrix of a main operation (standard frame) to `vect` in place.
    void PerformOperation(std::int32_t operationnum, TVect& vect) const;

    const TRotMatrix& SpecMatrix() const noexcept { return FSpecMatrix; }
    void SetSpecMatrix(const TRotMatrix& matrix) noexcept { FSpecMatrix = matrix; }
    // FSpecMatrix := matrix * FSpecMatrix (the group turned by `matrix`).
    void Rotate(const TRotMatrix& matrix) noexcept;
    // Rotate by AxesChangeMatrix({newx, newy, newz}).
    void ChangeAxes(std::int32_t newx, std::int32_t newy, std::int32_t newz) noexcept;

    // The highest order (2 pi / angle, rounded) of a rotation or rotation-reflection
    // generator; 1 when there is none.
    std::int32_t MaxAxisOrder() const;
    // True when both groups have as many main operations and each of this group's
    // matches a different one of the other's: the same type, directions (each turned by
    // its group's FSpecMatrix) equal within 0.001 per component, same sense, and equal
    // angles for axes.
    bool MainOperationsEqual(const TPointGroup& othergroup) const;

private:
    std::string FName;
    std::vector<TPointGroupMainOperation> FMainOperations;
    std::vector<TPointGroupGenerator> FGenerators;
    TRotMatrix FSpecMatrix = BlankMatrix();
};

// Builds the group of a Schoenflies name: blanks at both ends are ignored and case does
// not matter; FName keeps the name exactly as passed. Names: "ci", "cs", "t", "td", "th",
// "o", "oh", "i", "ih", and Cn, Cnv, Cnh, Dn, Dnd, Dnh, Sn with a decimal order n >= 1
// that fits the slots. Raises Exception "Incorrect point group name!" for anything else.
TPointGroup GetPointGroupFromName(std::string_view name);

// The families of order n in their standard frame, matrices computed. An order below 1,
// or one whose operations would overflow the slots, raises "Incorrect point group name!".
void GeneratePointGroupCn(TPointGroup& group, std::int32_t n);
void GeneratePointGroupCnh(TPointGroup& group, std::int32_t n);
void GeneratePointGroupCnv(TPointGroup& group, std::int32_t n);
void GeneratePointGroupDn(TPointGroup& group, std::int32_t n);
void GeneratePointGroupDnh(TPointGroup& group, std::int32_t n);
void GeneratePointGroupDnd(TPointGroup& group, std::int32_t n);
void GeneratePointGroupSn(TPointGroup& group, std::int32_t n);

// ---------------------------------------------------------------------------------------
// Atom correspondences of a group fitted to a molecule: list g has one entry per atom,
// entry i being the atom that generator g (in molecule coordinates) carries onto atom i.

class TNumsGroup {
public:
    TNumsGroup() = default;

    std::int32_t GeneratorsCount() const noexcept { return FGeneratorsCount; }
    std::int32_t AtomsCount() const noexcept { return FAtomsCount; }
    TIntArray& Nums(std::int32_t generator) { return farr[static_cast<std::size_t>(generator)]; }
    const TIntArray& Nums(std::int32_t generator) const { return farr[static_cast<std::size_t>(generator)]; }

    // Sets both counts and makes that many lists of `AtomsCount` zeros. Negative counts
    // raise "NewCount=".
    void SetCount(std::int32_t generatorsCount, std::int32_t AtomsCount);
    void Assign(const TNumsGroup& othergroup) { *this = othergroup; }
    // Both counts and every entry agree.
    bool Equal(const TNumsGroup& othernums) const;
    // A quick fingerprint: the sum over generators g and atoms i (both from 1) of
    // g * i * entry in wrapping 32-bit arithmetic, then the remainder modulo 10000000
    // (with the sign of the sum).
    std::int32_t GetNumsDescr() const noexcept;
    // Frees the lists; both counts become 0.
    void Clear() noexcept;
    // True when there is one list per generator of `generatorscount`, each of `atomscount`
    // entries naming atoms 0 .. atomscount - 1.
    bool FitsCounts(std::int32_t generatorscount, std::int32_t atomscount) const;

private:
    std::int32_t FGeneratorsCount = 0;
    std::int32_t FAtomsCount = 0;
    std::vector<TIntArray> farr;
};

// One candidate symmetry of a molecule.
struct TPointGroupSupplDescr {
    TPointGroup group;
    double DisplVal = 0.0;  // mean displacement of the fit, angstrom
    TNumsGroup Nums;
    bool BadBonds = false;  // imposing the group would bring two atoms too close
    bool Deleted = false;   // a mark used while pruning lists

    // An empty group and empty lists.
    void Init();
    void Free() { Init(); }
    // Copies group, DisplVal, BadBonds and Nums; Deleted is not copied.
    void Assign(const TPointGroupSupplDescr& otherdescr);
};

// ---------------------------------------------------------------------------------------
// Group numbers: 0 .. 98 index AllPointGroups; 99 "Cinfv", 100 "Dinfh", 101 "Spher" (a
// single atom) and -1 "C1".

inline constexpr std::int32_t PointGroupsCount = 99;
inline constexpr std::int32_t PointGroupNumC1 = -1;
inline constexpr std::int32_t PointGroupNumCinfv = 99;
inline constexpr std::int32_t PointGroupNumDinfh = 100;
inline constexpr std::int32_t PointGroupNumSpher = 101;

extern const std::array<std::string_view, PointGroupsCount> AllPointGroups;

// The rotational symmetry number of group number k at index k + 1 (k = -1 .. 101);
// -1 for "Spher".
extern const std::array<std::int32_t, 103> AllPointGroupSigmas;
// The same by group number; 1 for a number outside -1 .. 101.
std::int32_t GetPointGroupSigma(std::int32_t groupnum) noexcept;

// The name of a group number; "C1" for a number outside -1 .. 101.
std::string GetAnyPointGroupName(std::int32_t groupnum);
// The number of a name as the table spells it (exact case: "C2v", "Dinfh", "C1");
// "Ci" gives 0. -2 for a name that is not in the table.
std::int32_t GetAnyPointGroupNum(std::string_view groupname) noexcept;

// The point-group line of GAMESS input: "Cnv       2" for "C2v", "S2n       2" for "S4",
// "Td" for "td". Raises "Incorrect point group name!" for an order that is not a number.
std::string GetGAMESSGroupName(std::string_view groupname);

}  // namespace qm
