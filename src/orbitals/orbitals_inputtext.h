#pragma once
// The orbitals of a step as input text for a new run's initial guess: a GAMESS
// " $GUESS GUESS=MOREAD" group with a " $VEC" group, or a Gaussian input with
// GUESS=(CARDS) and the orbital cards; optionally with the atoms and the basis set, so
// that the text forms a whole input.
//
// Each text is made from a copy of the list: for GAMESS spherical functions are always
// converted into Cartesian ones, for Gaussian when asked; the copy's AOs are then put
// into the target program's order. One set (restricted) or two (alpha, then beta) are
// written: the leading orbitals of each set, as many as its count says.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class TOrbitalsMatrixList;

enum class ttextmoformat : std::int32_t { tmGAMESS = 0, tmGauss = 1 };

// What steers a text (the controls of the input-text window).
struct TMosTextOptions {
    bool printcoords = true;         // "Print atomic coordinates"
    bool printbasis = true;          // "Print the basis set as non-standard"
    bool converttocartesian = true;  // "Convert them into Cartesian" (Gaussian only)
    std::int32_t alphacount = 0;     // "Number of alpha MOs to be printed"
    std::int32_t betacount = 0;      // "Number of beta MOs to be printed"
};

// Why a list cannot be written: "No orbitals found." (no usable orbitals), "These
// orbitals can't be converted into input format" (no ordinary SCF set), "All orbitals
// must be present in the file" (the first set does not start with orbital 1); empty
// when it can.
std::string MosTextRefusal(const TOrbitalsMatrixList& orbitals);

// The spherical functions of a list and what the window offers for them.
struct TMosTextSpherical {
    bool has = false;  // some shell is spherical of type D or higher
    bool has5d = false, has7f = false, has9g = false, has11h = false;
    // "The MOs contain spherical functions (5d, 7f)", or "The MOs contain only
    // Cartesian functions ()".
    std::string caption;
};
TMosTextSpherical MosTextSphericalFunctions(const TOrbitalsMatrixList& orbitals);

// The controls as the window first shows them: both check boxes checked; for GAMESS
// spherical functions are converted, for Gaussian kept; the alpha count the occupied
// count of set 0, the beta count that of set 1 with two ordinary sets (else 0).
TMosTextOptions DefaultMosTextOptions(const TOrbitalsMatrixList& orbitals, ttextmoformat format);
// Whether the beta count applies: the list has two ordinary sets.
bool MosTextHasBetaCount(const TOrbitalsMatrixList& orbitals);

// A count as written: a negative count writes nothing, one beyond the set's orbitals
// writes the whole set.
std::int32_t ClampedMosCount(std::int32_t count, std::int32_t available) noexcept;

// The number in the scientific form of the texts: one digit, the point, `decimals`
// digits, "E", the exponent's sign and two digits; a three-digit exponent is written
// without the "E" ("1.50000000+100").
std::string MosSciNumber(double value, std::int32_t decimals);

// The texts. A list that MosTextRefusal refuses gives its message as qm::Exception.
std::vector<std::string> GetMosTextGAMESS(const TOrbitalsMatrixList& orbitals, const TMosTextOptions& options);
std::vector<std::string> GetMosTextGauss(const TOrbitalsMatrixList& orbitals, const TMosTextOptions& options);
std::vector<std::string> GetMosText(const TOrbitalsMatrixList& orbitals, ttextmoformat format,
                                    const TMosTextOptions& options);

}  // namespace qm
