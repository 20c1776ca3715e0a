#pragma once
// TBasisData: the basis set of one job: the contracted Gaussian shells with their
// centres, angular types and primitives (each primitive with both coefficient forms),
// and the facts the orbital code needs about the basis (occupied orbital counts,
// effective core potentials, unsupported i functions, whose conventions it follows).
//
// Every job owns one. The section readers fill it and the orbital sets bind their AOs
// to its shells. This unit holds the model (construction, clearing, appending shells,
// copying and the simple counts, resultdata_basis.cpp) and the steps the readers end
// with (normalisation of the contraction coefficients, the raw-primitive coefficients,
// the source's shell numbers and the copies of symmetry-equivalent atoms,
// resultdata_basis_norm.cpp).
//
// Coefficients: `origcoef` is the contraction coefficient over normalised primitives
// (the form the programs print); `coef` = OrbitalNormCoef(l, alpha) x origcoef is the
// coefficient of the raw primitive x^l e^(-alpha r^2).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "orbitals/QuantMech_u.h"

namespace qm {

class TJobData;

// One primitive: the exponent (bohr^-2), the coefficient of the raw primitive
// x^l e^(-alpha r^2), and the contraction coefficient over normalised primitives as the
// programs print it.
struct TBasisPrimitive {
    double exponent = 0;
    double coef = 0;
    double origcoef = 0;

    friend bool operator==(const TBasisPrimitive&, const TBasisPrimitive&) = default;
};

// One contracted shell.
struct TBasisShell {
    std::int32_t Num = 0;           // the shell's number as the source printed it, 0-based
    std::int32_t AtomNum = 0;       // 0-based atom the shell is centred on
    std::int32_t UnAtomNum = 0;     // 0-based symmetry-unique atom of a GAMESS listing
    std::int32_t OrigShellNum = 0;  // number in the source program's own shell count
    std::int32_t PrimType = 0;      // 0..6 = S, P, D, F, G, H, I
    bool finternal = false;         // spherical (pure) components
    std::int32_t primscount = 0;
    std::vector<TBasisPrimitive> prims;  // primscount entries
    bool IsSpBeg = false;           // the S half of an SP shell; the P half follows

    void SetInternal(bool value) noexcept { finternal = value; }
    // Components of the shell (Cartesian or spherical by finternal); 0 for a type
    // outside S..H.
    std::int32_t ComponentsCount() const noexcept { return ShellComponentsCount(PrimType, finternal); }

    friend bool operator==(const TBasisShell&, const TBasisShell&) = default;
};
using PBasisFunc = TBasisShell*;

// The components of one shell in the order in which the source lists its AOs.
struct TShellComponentList {
    std::int32_t GaussiansCount = 0;
    std::vector<TOrbitalType> Gaussians;

    friend bool operator==(const TShellComponentList&, const TShellComponentList&) = default;
};

class TBasisData {
public:
    explicit TBasisData(TJobData* parent = nullptr) : FParentJob(parent) {}
    TBasisData(const TBasisData& other) { Assign(other); }
    TBasisData& operator=(const TBasisData& other) {
        if (this != &other) Assign(other);
        return *this;
    }
    ~TBasisData() = default;

    // Releases the shells and the component lists (FHasGaussiansOrderData := false);
    // Existing, HadReadProblems and FHasIFuncs := false. The occupied counts, FHasEcp,
    // FOutputType, FAssignedGaussInternal, FInternalFuncs and the source lines stay.
    void Clear();
    // Appends a shell of `primscount` zeroed primitives (finternal and IsSpBeg false,
    // the integer fields 0) and returns it for the caller to fill. A negative count
    // raises "NewCount=".
    TBasisShell& AddFunc(std::int32_t primscount);
    // The same, and the new shell gets a component list of `gaussiansordercount`
    // entries (the lists grow to 400 entries first, then to 5 x their length).
    TBasisShell& AddFunc(std::int32_t primscount, std::int32_t gaussiansordercount);
    // A copy of the other basis: parent job, shells, component lists, flags, counts and
    // source lines. FInternalFuncs is not copied.
    void Assign(const TBasisData& otherbasisdata);
    // A Cartesian twin: every shell copied with finternal and IsSpBeg false; Existing,
    // the occupied counts, FHasEcp and FOutputType copied; no component lists.
    std::unique_ptr<TBasisData> DublicateWithoutInternalFuncs() const;
    // The number of AO components over all shells.
    std::int32_t GetAOsCount() const noexcept;
    // errstr := ""; with i shells errstr := "I functions are not supported yet." and true.
    bool GetInternalFuncError(std::string& errstr) const;

    // ---- The steps the readers end with (resultdata_basis_norm.cpp).

    // Scales the contraction coefficients of every shell so that the contracted x^l
    // function has unit self-overlap (a shell that cannot be normalised gets zeros); a
    // one-primitive shell's coefficient becomes its sign (+1, -1 or 0).
    void NormalizeOrigCoefs();
    // coef := OrbitalNormCoef(PrimType, exponent) x origcoef, for every primitive.
    void CalculateCoefs();
    // The reverse, for sources that give raw-primitive coefficients:
    // origcoef := coef / OrbitalNormCoef(PrimType, exponent).
    void UnderCalculateCoefs();
    // OrigShellNum := the shell's number in the source's own count, in which both halves
    // of an SP shell count once.
    void CalculateOrigShells();
    // A GAMESS listing of the symmetry-unique atoms only: each unique atom's shells are
    // repeated for the atoms its gaps in the shell numbering stand for, and AtomNum
    // numbers the repeated groups (a unique atom without shells counts as one atom).
    // False, with the list unchanged, when the listing is inconsistent (unique atoms not
    // grouped in ascending order, shell numbers running backwards within an atom, or
    // more copies of an atom than any point group has operations).
    bool DublicateUnique();

    std::int32_t ShellsCount() const noexcept { return FFuncs.Count(); }
    TBasisShell& Shell(std::int32_t index) noexcept { return FFuncs[index]; }
    const TBasisShell& Shell(std::int32_t index) const noexcept { return FFuncs[index]; }

    TJobData* FParentJob = nullptr;  // not owned
    TRiAnyStandardArray<TBasisShell> FFuncs;
    std::vector<TShellComponentList> FGaussiansOrderData;
    bool FHasGaussiansOrderData = false;
    std::int32_t FAlphaOccupiedCount = 0;
    std::int32_t FBetaOccupiedCount = 0;
    bool FHasEcp = false;
    bool FHasIFuncs = false;
    bool Existing = false;
    bool HadReadProblems = false;
    TOrbsOutputType FOutputType = TOrbsOutputType::ootGamess;
    bool FAssignedGaussInternal = false;
    TInternalFuncsFlags FInternalFuncs;
    std::int32_t FSourceBeg = 0;
    std::int32_t FSourceLast = 0;
};

// The factor that normalises the contracted function sum_i d_i x^l e^(-alpha_i r^2) of a
// shell, d_i being the `origcoef` values as they stand (NormalizeOrigCoefs has turned
// them into raw-primitive coefficients when it asks); 0 when the self-overlap is below
// 1e-10.
double GetFac(const TBasisShell& shell) noexcept;

}  // namespace qm
