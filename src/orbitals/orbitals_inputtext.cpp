// The orbitals of a step as GAMESS $VEC and Gaussian GUESS=(CARDS) input text.
#include "orbitals/orbitals_inputtext.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "molecule/chemdata_brutto.h"
#include "molecule/chemdata_u.h"
#include "molecule/withtext_atomcoords.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// The gross formula of the list's atoms.
std::string ListFormula(const TOrbitalsMatrixList& orbitals) {
    TIntArray counts;
    // The counts are indexed by atom type, so the array gets its full size before the loop. Atoms
    // without a valid type add nothing to the formula.
    counts.SetCount(AtomTypesCount);
    for (std::int32_t i = 0; i < orbitals.FAtoms.Count(); ++i)
        if (IsValidAtomType(orbitals.FAtoms[i])) ++counts[orbitals.FAtoms[i]];
    return GetBruttoName(counts, false);
}

// The copy a text is made from: converted to Cartesian functions when asked, its AOs in
// the target program's order.
std::unique_ptr<TOrbitalsMatrixList> WorkingCopy(const TOrbitalsMatrixList& orbitals, bool converttocartesian,
                                                 ttextmoformat format) {
    auto copy = std::make_unique<TOrbitalsMatrixList>();
    // The conversion comes before the ordering, so that the order is applied to the functions that
    // are really written. The caller's list stays unchanged.
    copy->Assign(orbitals, converttocartesian);
    if (format == ttextmoformat::tmGAMESS)
        copy->ArrangeAOsInGAMESSOrder();
    else
        copy->ArrangeAOsInGaussOrder();
    return copy;
}

// How many leading orbitals of each written set go into the text.
std::vector<std::int32_t> WrittenCounts(const TOrbitalsMatrixList& copy, const TMosTextOptions& options) {
    // At most two sets are written, and never more than the list holds. A count of 0 still gets
    // its entry, so the size of the result is the number of sets and not of sets with orbitals.
    const std::int32_t sets = std::min(copy.GetNormalMatrixesCount(), copy.Count());
    std::vector<std::int32_t> counts;
    for (std::int32_t s = 0; s < sets && s < 2; ++s)
        counts.push_back(ClampedMosCount(s == 0 ? options.alphacount : options.betacount, copy.GetMatrix(s).FXCount));
    return counts;
}

// Both text makers call this before they copy anything, so their later code can rely on a list
// that has at least one ordinary set.
void CheckWritable(const TOrbitalsMatrixList& orbitals) {
    const std::string refusal = MosTextRefusal(orbitals);
    if (!refusal.empty()) throw Exception(refusal);
}

}  // namespace

// The order of the tests matters: the list must hold a set before GetMatrix(0) is called, and the
// set must hold an orbital before front() is read. orbnum counts from 0, so orbital 1 has orbnum
// 0.
std::string MosTextRefusal(const TOrbitalsMatrixList& orbitals) {
    if (!orbitals.OrbExisting || orbitals.Count() == 0) return "No orbitals found.";
    if (orbitals.GetNormalMatrixesCount() == 0) return "These orbitals can't be converted into input format";
    const TOrbitalsMatrix& first = orbitals.GetMatrix(0);
    if (first.FMolOrbitalsData.empty() || first.FMolOrbitalsData.front().orbnum != 0)
        return "All orbitals must be present in the file";
    return {};
}

TMosTextSpherical MosTextSphericalFunctions(const TOrbitalsMatrixList& orbitals) {
    TMosTextSpherical res;
    res.has = orbitals.HasInternalFuncs(res.has5d, res.has7f, res.has9g, res.has11h);
    if (!res.has) {
        res.caption = "The MOs contain only Cartesian functions ()";
        return res;
    }
    std::string kinds;
    // The separator goes in only when a name is already there: 5d and 9g without 7f give "5d, 9g".
    const auto add = [&](bool present, const char* name) {
        if (!present) return;
        if (!kinds.empty()) kinds += ", ";
        kinds += name;
    };
    add(res.has5d, "5d");
    add(res.has7f, "7f");
    add(res.has9g, "9g");
    add(res.has11h, "11h");
    res.caption = "The MOs contain spherical functions (" + kinds + ")";
    return res;
}

// The second test keeps GetMatrix(1) valid for DefaultMosTextOptions, which reads it whenever this
// returns true.
bool MosTextHasBetaCount(const TOrbitalsMatrixList& orbitals) {
    return orbitals.GetNormalMatrixesCount() == 2 && orbitals.Count() >= 2;
}

TMosTextOptions DefaultMosTextOptions(const TOrbitalsMatrixList& orbitals, ttextmoformat format) {
    TMosTextOptions options;
    options.converttocartesian = format == ttextmoformat::tmGAMESS;
    options.alphacount = orbitals.Count() > 0 ? orbitals.GetMatrix(0).GetOccupiedCount() : 0;
    options.betacount = MosTextHasBetaCount(orbitals) ? orbitals.GetMatrix(1).GetOccupiedCount() : 0;
    return options;
}

std::int32_t ClampedMosCount(std::int32_t count, std::int32_t available) noexcept {
    // std::clamp needs an upper bound that is not below the lower one, hence the inner max. With 5
    // orbitals available a count of 7 gives 5 and -3 gives 0; with -1 available the result is 0.
    return std::clamp(count, 0, std::max(available, 0));
}

std::string MosSciNumber(double value, std::int32_t decimals) { return FloatToSciStr(value, decimals, false); }

// The converttocartesian option has no effect here, and printbasis counts only together with
// printcoords, since the basis is written inside the $DATA group.
std::vector<std::string> GetMosTextGAMESS(const TOrbitalsMatrixList& orbitals, const TMosTextOptions& options) {
    CheckWritable(orbitals);
    // GAMESS reads Cartesian functions only.
    const auto copy = WorkingCopy(orbitals, true, ttextmoformat::tmGAMESS);
    std::vector<std::string> lines;
    lines.emplace_back(" $GUESS GUESS=MOREAD $END");
    if (options.printcoords) {
        lines.emplace_back(" $DATA");
        lines.push_back(" " + ListFormula(*copy));
        // C1 is the point group without symmetry, so the atoms that follow must be the whole
        // molecule and not just the symmetry-unique ones.
        lines.emplace_back("C1");
        for (std::string& line : copy->GetGAMESSCoordsAndBasisStrings(options.printbasis))
            lines.push_back(std::move(line));
        lines.emplace_back(" $END");
    }
    const std::vector<std::int32_t> counts = WrittenCounts(*copy, options);
    const std::int32_t aos = copy->GetMatrix(0).FYCount;
    if (!counts.empty()) {
        std::string comment = "---  " + std::to_string(counts[0]);
        if (counts.size() == 2) comment += " alpha, " + std::to_string(counts[1]) + " beta";
        // The word "occupied" appears only if every written set stops exactly at its occupied
        // count. With 5 alpha and 4 beta orbitals occupied, counts of 5 and 4 get it, while 6 and
        // 4 do not.
        bool occupied = true;
        for (std::size_t s = 0; s < counts.size(); ++s)
            occupied = occupied && counts[s] == copy->GetMatrix(static_cast<std::int32_t>(s)).GetOccupiedCount();
        if (occupied) comment += " occupied";
        comment += " orbitals are printed (" + std::to_string(aos) + " AO coefficients in each orbital)  ---";
        lines.push_back(comment);
    }
    lines.emplace_back(" $VEC");
    // The positions are 15 apart, the full width of a value such as -1.50000000E+00, so neighbours
    // may touch but don't overlap. Five values after the five-character head fill 80 columns.
    static constexpr std::int32_t kPoints[5] = {8, 23, 38, 53, 68};
    for (std::size_t s = 0; s < counts.size(); ++s) {
        const TOrbitalsMatrix& set = copy->GetMatrix(static_cast<std::int32_t>(s));
        for (std::int32_t mo = 0; mo < counts[s]; ++mo) {
            const std::int32_t k = mo + 1;
            // The line number starts again at 1 for each orbital: 12 AOs take three lines with 5,
            // 5 and 2 coefficients.
            for (std::int32_t first = 0, linenum = 1; first < set.FYCount; first += 5, ++linenum) {
                char head[16];
                // The remainders keep the head at five characters, which the value positions
                // depend on. Orbital 100 is written as 0 and orbital 101 as 1.
                std::snprintf(head, sizeof head, "%2d%3d", k % 100, linenum % 1000);
                std::string line = head;
                for (std::int32_t q = 0; q < 5 && first + q < set.FYCount; ++q)
                    line = InsertDigitToStr(line, MosSciNumber(set.Coef(first + q, mo), 8), kPoints[q]);
                lines.push_back(std::move(line));
            }
        }
    }
    lines.emplace_back(" $END");
    return lines;
}

std::vector<std::string> GetMosTextGauss(const TOrbitalsMatrixList& orbitals, const TMosTextOptions& options) {
    CheckWritable(orbitals);
    const TMosTextSpherical spherical = MosTextSphericalFunctions(orbitals);
    // True when no spherical function is left in the copy, either because there was none or
    // because all get converted. The route keywords below must agree with this, or the
    // coefficients would not match the functions Gaussian sets up.
    const bool cartesian = !spherical.has || options.converttocartesian;
    const auto copy = WorkingCopy(orbitals, spherical.has && options.converttocartesian, ttextmoformat::tmGauss);

    std::string route = " #P";
    if (options.printbasis) route += " ?/GEN";
    route += " GUESS=(CARDS)";
    const std::int32_t maxtype = orbitals.MaxFuncType();
    // D and F functions are judged apart: a list with 7f but no 5d functions that is not converted
    // gets " 6d, 7f". A list with only S and P functions gets neither keyword.
    const std::string d = cartesian || !spherical.has5d ? " 6d" : " 5d";
    const std::string f = cartesian || !spherical.has7f ? ", 10f" : ", 7f";
    if (maxtype == 2)
        route += d;
    else if (maxtype >= 3)  // F, G and H: the D and F keywords
        route += d + f;
    std::vector<std::string> lines{route, ""};

    if (options.printcoords) {
        lines.push_back(ListFormula(*copy));
        lines.emplace_back();
        // Charge and multiplicity are a fixed text here and are not derived from the orbitals.
        lines.emplace_back("0,1?");
        // The loop runs over the centres, which may outnumber the atoms; a centre without an atom
        // entry is written with type 0.
        for (std::int32_t q = 0; q < copy->FCenters.Count(); ++q) {
            const std::int32_t type = q < copy->FAtoms.Count() ? copy->FAtoms[q] : 0;
            lines.push_back(CuttenString(GetFormat1AtomCoord(type, copy->FCenters[q], -1)));
        }
        lines.emplace_back();
        if (options.printbasis) {
            for (std::string& line : copy->GetGaussBasisStrings(true)) lines.push_back(std::move(line));
            lines.emplace_back();
        }
    }
    const std::vector<std::int32_t> counts = WrittenCounts(*copy, options);
    if (counts.empty()) return lines;
    lines.emplace_back("(4E20.8)");
    // The positions are 20 apart to match the four 20-column fields of the format line. A value
    // with ten decimals takes up to 17 characters and so fits; its explicit point overrides the
    // eight decimals named in the format.
    static constexpr std::int32_t kPoints[4] = {6, 26, 46, 66};
    for (std::size_t s = 0; s < counts.size(); ++s) {
        const TOrbitalsMatrix& set = copy->GetMatrix(static_cast<std::int32_t>(s));
        for (std::int32_t mo = 0; mo < counts[s]; ++mo) {
            lines.push_back(std::to_string(mo + 1));
            for (std::int32_t first = 0; first < set.FYCount; first += 4) {
                std::string line;
                for (std::int32_t q = 0; q < 4 && first + q < set.FYCount; ++q)
                    line = InsertDigitToStr(line, MosSciNumber(set.Coef(first + q, mo), 10), kPoints[q]);
                lines.push_back(std::move(line));
            }
        }
        // A blank line closes each set, even one whose count is 0, and so keeps the alpha cards
        // apart from the beta ones.
        lines.emplace_back();
    }
    return lines;
}

std::vector<std::string> GetMosText(const TOrbitalsMatrixList& orbitals, ttextmoformat format,
                                    const TMosTextOptions& options) {
    return format == ttextmoformat::tmGAMESS ? GetMosTextGAMESS(orbitals, options) : GetMosTextGauss(orbitals, options);
}

}  // namespace qm
