#pragma once
// Geometric parameters: the distance of two atoms, the bond angle of three and the
// dihedral angle of four, as values and as texts. Atom numbers are 0-based inside and
// 1-based in every text; angles are radians inside and degrees in every text.
//
// Text forms:
//   name                 "R(1-2)", "A(1-2-3)", "D(1-2-3-4)"
//   name with value      "R(1-2)=1.089", "A(1-2-3)=109.5"
//   name with branches   "a((5,6)-1-2-3-(4))": the atoms moving with the first atom and
//                        with the last one, when the parameter is changed
//   brief name           "R12", "A123", "R1_10", "D3_10_11_12"
//
// The parsers raise qm::Exception("Incorrect parameters string!") on a malformed text;
// a text that names fewer atoms than its type needs, or an atom number below 1, is
// malformed. Number conversion errors propagate as qm::EConvertError.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/arrays.h"

namespace qm {

enum TVariType : std::uint8_t { vtRange, vtAngle, vtAngle2, vtOneAtom, vtUnknown };

// Unit word per parameter type, in enumeration order.
inline constexpr std::array<std::string_view, 5> VariTypeUnitsStGradsStr{"Angs", "Degrees", "Degrees", "?", "?"};

// The number of atoms of a type: 2, 3, 4, and 0 for the last two types.
constexpr std::int32_t VariTypeDigsCount(TVariType typ) noexcept {
    switch (typ) {
        case vtRange: return 2;
        case vtAngle: return 3;
        case vtAngle2: return 4;
        default: return 0;
    }
}

// From the inner value to the printed one: 1 for a distance, degrees per radian otherwise.
double VariPrintoutRecountCoef(TVariType typ) noexcept;

struct TVariInfo {
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;  // angle vertex is num2; a dihedral turns about num2-num3
    std::int32_t num4 = 0;

    bool IsAngle() const noexcept { return typ != vtRange; }
    // The ordinal of the type plus 2.
    std::int32_t sfNumsCount() const noexcept { return static_cast<std::int32_t>(typ) + 2; }
    double GetRadToGradCoefIfNeeded() const noexcept;
    // Same type and the same atoms in the same order.
    bool Equal(const TVariInfo& othervari) const noexcept;
    // "R(1-2)", "A(1-2-3)", "D(1-2-3-4)"; empty for the other types.
    std::string GetName() const;
    // The name, "=" and the value in angstrom ("%.3f") or degrees ("%.1f").
    std::string GetNameWithValue(double value) const;
    // Finds a parameter written anywhere in a line ("scan R(1-2) 10 steps") and takes its
    // type and atoms. On success `begpos` is the 1-based column of the type letter and
    // `lastpos` that of the ")". A text with no "(", no ")" after it or a wrong number of
    // atoms shows "Problems with reading descriptions of a geometrical parameter." when
    // `showerrmessage`; a "(" at the start or after another letter gives false silently.
    // Once the type letter is read it is kept even when the atoms are not.
    bool UpdateFromStringFreeFormat(std::string_view str, bool showerrmessage, std::int32_t& begpos,
                                    std::int32_t& lastpos);
};

// A parameter with the atoms that move with its first atom (branch 1) and with its last
// atom (branch 2) when it is changed.
struct TFullVari {
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;
    std::int32_t num4 = 0;
    TIntArray branch1;
    TIntArray branch2;
};

// The object form of TFullVari.
class TCFullVari {
public:
    TVariType typ = vtRange;
    std::int32_t num1 = 0;
    std::int32_t num2 = 0;
    std::int32_t num3 = 0;
    std::int32_t num4 = 0;
    TIntArray branch1;
    TIntArray branch2;
};

// A parameter with its target: `value` (angstrom or radians), or, when `othervalue` is
// true, the current value of `othervari`.
struct TValuedVari {
    TFullVari vari;
    double value = 0.0;
    bool othervalue = false;
    TFullVari othervari;
};

// Passed where a caller ignores a parameter out-argument.
extern TVariInfo UnusedVariInfo;

// ---- Constructors and copies.

TVariInfo NilVari() noexcept;
TVariInfo RangeVari(std::int32_t num1, std::int32_t num2) noexcept;
TVariInfo AngleVari(std::int32_t num1, std::int32_t num2, std::int32_t num3) noexcept;
TVariInfo Angle2Vari(std::int32_t num1, std::int32_t num2, std::int32_t num3, std::int32_t num4) noexcept;
TVariInfo VariInfo(const TFullVari& vari) noexcept;
TVariInfo VariInfo(const TValuedVari& vari) noexcept;
TVariInfo GetVariInfo(const TFullVari& vari) noexcept;
TVariInfo GetVariInfo(const TValuedVari& vari) noexcept;
// A distance between atoms 0 and 0 with two empty branch lists.
TFullVari NewVari();
// Empties the branch lists of the parameter and, when tied, of the other parameter.
void FreeVari(TValuedVari& vari);

// ---- Queries and texts.

// Same quantity: same type and the same atoms in the same or the reversed order.
bool VariesEqual(const TVariInfo& vari1, const TVariInfo& vari2) noexcept;
std::string VariName(const TVariInfo& vari);
// "r(", "a(" or "d(", with `showbranches` the non-empty branch groups "(5,6)-" before
// and "-(4)" after the atom numbers, then ")".
std::string VariName(const TFullVari& vari, bool showbranches);
// "R12", "A123", "R1_10": "_" stands between two numbers when either is 10 or more; a
// distance is written with its atoms ascending, an angle or dihedral reversed when its
// first atom number is greater than its last.
std::string GetBriefVariName(const TVariInfo& vari);

// ---- Parsers.

// "r(1-2)", "A(1,2,3)", " d(1-2-3-4) ": letter case and surrounding blanks ignored;
// numbers beyond the fourth are ignored.
TVariInfo VariInfoFromString(std::string_view str);
// The same after dropping element symbols in front of atom numbers: "R(C1-H2)".
TVariInfo VariInfoFromStringSkipAtNames(std::string_view str);
// VariInfoFromString that answers false instead of raising; `vari` changes only on success.
bool TryGetVariFromString(std::string_view str, TVariInfo& vari);
// Reads the form VariName writes with branches: "a((5,6)-1-2-3-(4))", "r(1-2-(3,4))".
TFullVari ReadFullVari(std::string_view str);
// "a(1-2-3)=120" (degrees for angles) or a tied form "r(1-2)=r(3-4)"; blanks ignored.
TValuedVari VariFromString(std::string_view str);

}  // namespace qm

// =====================================================================================
// Setting parameters and symmetric placement.
//
// TVariVectsArray is the list of atom positions the editing commands work on: they copy
// the positions of the current molecule into it, call one operation and write the
// positions back. Positions are indexed 0-based; an element list is a TIntArray of such
// indices. Angles are radians. Operations that name a position outside the list do
// nothing (a branch entry outside the list is passed over).
//
// TotalMove2 sums, over every position changed through ChangeVect since the last reset,
// the squared distance between the old and the new position (A^2). The symmetrising
// commands try several splits of the selection and keep the one that moved least.
// Frame changes (MoveRotateElements, UnderMoveRotateElements), SetElementsToCi,
// SetElementsToC8h and AddMinRandom store positions directly; every other operation
// moves positions through ChangeVect.
// =====================================================================================

namespace qm {

class TVariVectsArray : public TVectsArray {
public:
    using TVectsArray::TVectsArray;

    double TotalMove2 = 0.0;

    // Empties the list and sets TotalMove2 to 0.
    void Clear();

    // ---- Parameter values and targets.

    // The distance, angle or dihedral (CoordsAngle2) of the positions; 0 for any other
    // type or for a parameter naming a position outside the list.
    double VariValue(const TFullVari& vari) const;
    // Sets the distance n1-n2 to newrange: n2 and branch2 move along the line (with
    // `symmetric` both sides move by half the change, n1 and branch1 the other way).
    void SetRange(std::int32_t n1, std::int32_t n2, const TIntArray& branch1, const TIntArray& branch2,
                  double newrange, bool symmetric);
    // Sets the angle n1-n2-n3: n3 and branch2 turn about n2 in the plane of the angle
    // (with `symmetric` each side takes half of the change).
    void SetAngle(std::int32_t n1, std::int32_t n2, std::int32_t n3, const TIntArray& branch1,
                  const TIntArray& branch2, double newangle, bool symmetric);
    // Sets the signed dihedral n1-n2-n3-n4: n4 and branch2 turn about the n2-n3 axis
    // (with `symmetric` n1 and branch1 take half of the turn the other way).
    void SetAngle2(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4, const TIntArray& branch1,
                   const TIntArray& branch2, double newangle, bool symmetric);
    // Sets `vari.vari` to `vari.value`; a tied target (othervalue) sets both parameters
    // to the mean of their two current values, each with the operation of vari's type.
    void SetVari(const TValuedVari& vari, bool symmetric);
    // The mean over the targets of the squared deviation of each parameter from its
    // target (the current value of othervari for a tied one); 0 for no targets.
    double VariesFactor(const TValuedVari* varies, std::int32_t count) const;
    // Satisfies several targets together: cycles through them, setting each one whose
    // squared deviation exceeds 2e-9, while VariesFactor exceeds 1e-8, and gives up
    // once more than 2000 ms (GetTickCount) have passed after a target. True when the
    // targets were met (VariesFactor at most 1e-8).
    bool SetVaries(const TValuedVari* varies, std::int32_t count, bool symmetric);
    // The same with other limits: the loop ends once VariesFactor is at most factordone,
    // and a target is set only when its squared deviation exceeds deviation2.
    bool SetVaries(const TValuedVari* varies, std::int32_t count, bool symmetric, double factordone,
                   double deviation2);
    // The same over a list of targets.
    double VariesFactor(std::span<const TValuedVari> varies) const {
        return VariesFactor(varies.data(), static_cast<std::int32_t>(varies.size()));
    }
    bool SetVaries(std::span<const TValuedVari> varies, bool symmetric) {
        return SetVaries(varies.data(), static_cast<std::int32_t>(varies.size()), symmetric);
    }
    bool SetVaries(std::span<const TValuedVari> varies, bool symmetric, double factordone, double deviation2) {
        return SetVaries(varies.data(), static_cast<std::int32_t>(varies.size()), symmetric, factordone, deviation2);
    }

    // ---- Moving points.

    // Adds the squared move to TotalMove2 and stores the new position.
    void ChangeVect(std::int32_t num, const TVect& newvect);
    void MoveElements(const TIntArray& elements, const TVect& addmove);
    // Moves the first set so that its centre coincides with the centre of the second.
    void CenterElements(const TIntArray& elements, const TIntArray& centerelements);
    // The mean of the listed positions; (0, 0, 0) for an empty list.
    TVect ElementsCenter(const TIntArray& elements) const;
    // Every listed position p becomes R * (p - shift) (into the frame) / R^T * p + shift
    // (out of it).
    void MoveRotateElements(const TIntArray& elements, const TPosition& translation);
    void UnderMoveRotateElements(const TIntArray& elements, const TPosition& translation);
    // Scales the listed positions about their centre; an empty list beeps.
    void MultElements(const TIntArray& elements, double kmult);
    // Adds (r - 0.5) * 1e-10 to every coordinate of every position.
    void AddMinRandom();

    // ---- Fitting.

    // The mean normal of the set (cross products of every triple, each turned to agree
    // with the running sum); (0, 0, 1) for fewer than 3 positions.
    TVect MidNormal(const TIntArray& elements) const;
    // The mean direction of the set (differences of every pair, each turned to agree
    // with the running sum); (0, 0, 1) for fewer than 2 positions.
    TVect MidLine(const TIntArray& elements) const;
    // Projects the listed positions onto the plane through pos with the unit normal norm.
    void SetElementsToPlane(const TIntArray& elements, const TVect& pos, const TVect& norm);
    // With at least 4 positions: onto the plane through their centre with MidNormal.
    void SetElementsToMidPlane(const TIntArray& elements);
    // With at least 3 positions: onto the line through their centre along MidLine.
    void SetElementsToLine(const TIntArray& elements);
    // A regular polygon in list order, the first position staying on its ray from the
    // centre, of the mean former distance from the centre; fewer than 3 positions beep.
    void SetElementsRound(const TIntArray& elements);
    // Position k of branch2 becomes the mirror image of position k of branch1 through
    // the plane (pos, unit norm); lists of different lengths do nothing.
    void SetBranchesEqualToEdge(const TIntArray& branch1, const TIntArray& branch2, const TVect& pos,
                                const TVect& norm);
    // The mirror plane halfway between the first positions of branch1 and branch2:
    // midbranch is projected onto it and the branches are mirrored through it.
    void SetElementsSymToMidEdge(const TIntArray& branch1, const TIntArray& midbranch, const TIntArray& branch2);

    // ---- Symmetrising.

    // Pairs (2i, 2i+1) become inversion images through the centre of all listed
    // positions; an odd last one moves to the centre.
    void SetElementsToCi(const TIntArray& elements);
    // With at least 3 positions: pairs (2i, 2i+1) become symmetric about the centre on
    // the mean line; an odd last one moves to the centre.
    void SetElementsToC8h(const TIntArray& elements);
    // Pairs (2i, 2i+1) become mirror images through a common plane; the last numoflast
    // elements are put into the plane.
    void SetElementsToCs(const TIntArray& elements, std::int32_t numoflast);
    // Groups of elements become n rotated copies about a common axis: element k * G + g
    // is atom g of copy k (G = (count - numoflast) div n), the last numoflast elements
    // go onto the axis. bh adds a horizontal mirror plane, bv vertical planes, srot with
    // bh a rotation-reflection; the last numoflastgroups groups lie in the planes. A
    // split that does not fit (n below 1, no group, more axis atoms than elements) does
    // nothing.
    void SetElementsToCn(const TIntArray& elements, std::int32_t n, std::int32_t numoflast, bool bh, bool bv,
                         bool srot, std::int32_t numoflastgroups);

private:
    bool ValidIndex(std::int32_t index) const noexcept { return index >= 0 && index < Count(); }
    // Moves n and the valid entries of branch by addmove (n < 0: branch only).
    void MoveWithBranch(std::int32_t n, const TIntArray& branch, const TVect& addmove);
    // Turns n and the valid entries of branch by rotmatrix about centre.
    void RotateWithBranch(std::int32_t n, const TIntArray& branch, const TRotMatrix& rotmatrix, const TVect& centre);
    // Sets one parameter of the given type and atoms to value.
    void SetVariOfType(TVariType typ, const TFullVari& vari, double value, bool symmetric);
};

}  // namespace qm
