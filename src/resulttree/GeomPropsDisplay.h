#pragma once
// What a geometry node of the result tree shows of the values read for its geometry:
// per-atom values as atom captions, per-bond values as bond captions, gradient or force
// vectors, the dipole moment, transition dipole vectors of excited states and the
// solvation-model spheres as dummy atoms.
//
// The texts and vectors are worked out by the free functions below from the geometry
// alone (tests and qmprobe read them); TGeomPropsDisplay writes them into the current
// molecule, remembering the captions it replaced so that hiding gives them back. The
// vectors go into the current molecule's list of shown vectors (current/CurShownVectors.h),
// which the shown-vectors unit draws. Nothing here builds the scene or redraws.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/AdvMolData_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

// A per-atom value that was not read.
inline constexpr double cNotReadPropValue = -999999999.9999;
// A whole-number per-atom value that was not read.
inline constexpr std::int32_t cNotReadIntPropValue = -2147483647;
// The longest force arrow drawn without values (angstrom).
inline constexpr double cLongestForceArrow = 1.4285714285714286;
// Transition dipole vectors are multiplied by this when they are not normalised.
inline constexpr double cTDMVectScale = 10.0;
// Transitions listed per spectrum in the tools menu, and the band number of "all".
inline constexpr std::int32_t cMaxListedTransitions = 30;
inline constexpr std::int32_t cAllTransitions = 99999;
// The caption size factor of bond captions that are not drawn in 3D while values show.
inline constexpr double cBondValueCaptionSize = 0.32;

// ---- Texts.

// The caption of a whole-number value: the rounded value; for a layer column 1 "L",
// 2 "M", anything else "H"; "" for cNotReadIntPropValue.
std::string IntegerPropCaption(double value, bool isoniom);
// The caption of a real value with `digits` decimals; "" for cNotReadPropValue.
std::string RealPropCaption(double value, std::int32_t digits);
// The caption texts of property `num` for the first `n` atoms (n is clipped to the
// values held). `shown(i)` tells whether atom i may carry a real-valued caption (with
// some atoms selected only the selected ones); whole-number columns ignore it.
std::vector<std::string> AtomPropCaptions(const TAtomPropRec& prop, std::int32_t n,
                                          const std::function<bool(std::int32_t)>& shown);
// The number of atoms whose captions property `num` gives: the atom count of the job's
// first orientation, or of the property's own orientation for a whole-number column
// that applies to another one.
std::int32_t PropCaptionAtomsCount(const TJobData& job, const TAtomPropRec& prop);
// One text per distinct bond of the geometry (FBriefBonds order) for bond property `num`:
// the values of every entry of the full list with the same atom pair joined by "|",
// "%.2f" for column 0 when the geometry lists duplicated bonds, else "%.3f"; in column 0
// a value <= 0 is shown as its absolute value followed by "*" for a Gaussian output and
// preceded by "-" otherwise.
std::vector<std::string> BondPropTexts(const TStepGeometry& geometry, std::int32_t num, bool gaussian);

// ---- Vectors.

// One force or gradient arrow: the atom, the arrow's start and its vector, and the
// caption of the atom ("%.3e" of the length with values, else "").
struct TGradArrow {
    std::int32_t atom = 0;
    TVect pos;
    TVect vect;
    double length = 0;
};
// The length as "%.3e" ("1.234e-03").
std::string ExpCaption(double value);
// The arrows of the geometry's chosen vector set in the job's gradient orientation, for
// the atoms `visible(i)` passes and whose atom-list entry there is not -1: with values
// each arrow is 1 angstrom long, without them the longest is cLongestForceArrow and the
// others in proportion; vectors shorter than 1e-6 get no arrow. `lengths` receives one
// entry per vector index looked at (the length, or -1 for an atom passed over).
std::vector<TGradArrow> GradientArrows(const TJobData& job, const TStepGeometry& geometry, bool withvalues,
                                       const std::function<bool(std::int32_t)>& visible,
                                       std::vector<double>* lengths = nullptr);
// The transition vectors of spectrum `specnum` to show: band `bandnum` alone or every
// band for cAllTransitions, each scaled (normalised: 0.5 molsize / the longest band
// vector of the spectrum; else cTDMVectScale); zero vectors are left out. Pairs of
// 0-based band number and scaled vector; empty when the spectrum has no vectors or all
// are zero under normalisation.
std::vector<std::pair<std::int32_t, TVect>> TDMVectors(const TSpectrumData& spectrum, std::int32_t specnum,
                                                       std::int32_t bandnum, bool normalize, double molsize);
// The displacement arrows of mode `freqnum` at the job's reference geometry: for every
// atom `visible(i)` passes, the displacement normalised to 1 angstrom (a zero vector stays
// zero) or, with `scaled`, scaled so that the longest over the visible atoms is 1
// angstrom; only atoms whose unscaled displacement is longer than `threshold` get one.
std::vector<TGradArrow> DisplacementArrows(const TJobData& job, std::int32_t freqnum, bool scaled, double threshold,
                                           const std::function<bool(std::int32_t)>& visible);

// ---- Values by tag. The tools menu tags a value column t >= 0 as atomic property t and a
// vector component as -(1000 + 10 j + c): vector set j, component c (0 x, 1 y, 2 z,
// 3 the length).

inline constexpr std::int32_t VectorComponentTag(std::int32_t set, std::int32_t component) {
    return -(1000 + 10 * set + component);
}
// The value of atom i of the column a tag names (0 where the column has none).
double TaggedValue(const TStepGeometry& geometry, std::int32_t tag, std::int32_t i);
// The molecule "Color atoms by atomic properties" shows: the atoms of the job's first
// orientation with the geometry's coordinates there, each with its value of the column.
TAdvMolData ColorAtomsMolData(const TJobData& job, const TStepGeometry& geometry, std::int32_t tag);

// ---- The display on the current molecule.

class TGeomPropsDisplay {
public:
    TGeomPropsDisplay() = default;
    explicit TGeomPropsDisplay(TStepGeometry* geometry) : FGeom(geometry) {}
    virtual ~TGeomPropsDisplay() = default;
    TGeomPropsDisplay(const TGeomPropsDisplay&) = delete;
    TGeomPropsDisplay& operator=(const TGeomPropsDisplay&) = delete;

    // Puts the geometry into the current molecule (in the orientation in force).
    virtual void ApplyGeom() = 0;
    // The geometry's job (none when the geometry has no job in the store).
    virtual TJobData* DisplayJob() const = 0;

    // Atom captions of property num (nothing when the job's atom count differs from
    // the current molecule's).
    void ShowProps(std::int32_t num);
    void HideProps();
    // Bond captions of bond property num.
    void ShowBondProps(std::int32_t num);
    void HideBondProps();
    // Force or gradient arrows of the chosen vector set, captioned with their lengths
    // (withvalues) or drawn proportionally over half-size atoms without bonds.
    void ShowGradient(bool withvalues);
    void HideGradient();
    // A unit arrow along the dipole from the centre of the atoms.
    void ShowDipole();
    void HideDipole();
    // The transition dipole vectors of a spectrum (nothing more than clearing when
    // `show` is false).
    void ShowHideTDMVect(bool show, std::int32_t specnum, std::int32_t bandnum, bool normalize);
    // One dummy atom per sphere, drawn as the sphere in the scheme's PCM style.
    void ShowPCMSpheres();
    void HidePCMSpheres();
    void HideCharges();
    void RememberCaptions();
    void RestoreCaptions();
    void RememberBondCaptions();
    void RestoreBondCaptions();
    // Removes the atoms added for the spheres.
    void RestoreOldAtoms();

    TStepGeometry* FGeom = nullptr;
    std::vector<std::string> fOldCaptions;
    std::vector<std::string> fOldBondCaptions;
    bool fHasOldCaptions = false;
    bool fHasOldBondCaptions = false;
    std::int32_t FOldAtomsCount = 0;
};

// Atom captions not drawn in 3D take the scheme's value-caption size (the main window's
// smaller captions); bond captions not drawn in 3D take cBondValueCaptionSize.
void DecAtomsCaptions();
void DecBondsCaptions();

// The display of a geometry of a job in a fixed orientation (qmprobe and tests).
class TGeomPropsDisplayOf : public TGeomPropsDisplay {
public:
    TGeomPropsDisplayOf(TJobData& job, TStepGeometry& geometry, TOrient orient)
        : TGeomPropsDisplay(&geometry), FJob(&job), FOrient(orient) {}
    void ApplyGeom() override;
    TJobData* DisplayJob() const override { return FJob; }

private:
    TJobData* FJob;
    TOrient FOrient;
};

}  // namespace qm
